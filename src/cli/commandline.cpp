// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commandline.h"

#ifdef PAYQUELL_PRINT
#include "cli/chartcommand.h"
#include "cli/printcommand.h"
#endif
#include "core/analysis/policies.h"
#include "core/compare/orders.h"
#include "core/plan/planrecord.h"
#include "core/text/moneytext.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <sstream>
#include <tuple>

namespace pq::cli {

namespace {

// The text of a command-line rule broken after CLI11 accepted the parse; check throws it and
// ParseCommandLine turns it into a WrongUsage result carrying this message.
struct UsageError {
    std::string message;
};

// The command line as CLI11 reads it. Numbers are taken as text and checked afterwards, so
// that "010" is ten and "+5" or "0x10" are refused, with the range in the message.
struct Parser {
    // The program itself has an empty description and the name payquell-cli, which the usage text
    // and CLI11's own messages use.
    CLI::App app{"", "payquell-cli"};
    // One field serves every command that takes the option, so the helper that adds an option
    // always binds it to the same string. import binds its CSV positional to plan as well.
    std::string report, plan, output, startYear, creditor, plus, by, order, pledges, start, pledge;
    std::vector<std::string> extras, pledgeChanges, rateChanges, balances, paid;
    std::string month;
    // A flag stays false when it is not given; check copies these values as they are.
    bool json = false, csv = false, scenarios = false, dropExtras = false, noChanges = false;

    // Every command, option and option group is built here, once for each parse or usage text.
    Parser();
    // The options CLI11 holds point into this object's fields. A copy would still fill the
    // original object's fields, so copying is forbidden.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

private:
    // Each option is described once, whichever commands take it.
    void addPlan(CLI::App& command)
    {
        command.add_option("PLAN", plan,
                           "the plan file; a name that starts with \"-\" goes after\n\"--\", "
                           "which ends the options");
    }
    void addStartYear(CLI::App& command)
    {
        command
            .add_option("--start-year", startYear,
                        "1900 to 9899; when not given, the year a .payquell plan holds,\nor the current year")
            ->type_name("YEAR");
    }
    // analyze must have --creditor, but print passes false. For print, check requires it only for
    // the analysis report.
    void addCreditor(CLI::App& command, bool required)
    {
        command
            .add_option("--creditor", creditor,
                        "the creditor, 1 to the creditor count, in the order of the\nplan's strategy")
            ->type_name("K")
            ->required(required);
    }
    void addPlus(CLI::App& command)
    {
        command.add_option("--plus", plus, "the plus amount, 0 to 9999 (5 when not given)")->type_name("N");
    }
    void addCsv(CLI::App& command)
    {
        command.add_flag(
            "--csv", csv,
            "as CSV (RFC 4180): a header, then one row per month\n(schedule) or per pledge (sweep)");
    }
    void addOrder(CLI::App& command)
    {
        command
            .add_option("--strategy", order,
                        "apr, quick, balance or custom: the order of the creditors\n(the plan's own strategy "
                        "when not given)")
            ->type_name("ORDER");
    }
    void addPlanOutput(CLI::App& command)
    {
        command
            .add_option("-o,--output", output,
                        "the plan file convert or import writes (replaced only when\ncomplete)")
            ->type_name("OUT.PQL|OUT.payquell")
            ->required();
    }
    // The planned changes every computing command takes.
    void addChanges(CLI::App& command)
    {
        // expected(1) with TakeAll makes each --extra take exactly one value and keeps every
        // occurrence in the order given. check then reads them one by one.
        command
            .add_option("--extra", extras,
                        "an extra payment of AMOUNT dollars in that month, on top of\nthe pledge "
                        "(repeatable)")
            ->type_name("YYYY-MM:AMOUNT")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        command
            .add_option("--pledge-from", pledgeChanges,
                        "the pledge money is AMOUNT dollars from that month on\n(repeatable)")
            ->type_name("YYYY-MM:AMOUNT")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        command
            .add_option("--rate", rateChanges,
                        "creditor K's APR is APR percent (0 to 100) from that month\non; K as for "
                        "--creditor (repeatable)")
            ->type_name("K:YYYY-MM:APR")
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        // A flag, so it has no type name and is shown with no value in the usage text.
        command.add_flag("--no-changes", noChanges, "leave out the planned changes the plan file holds");
    }
    void addJson(CLI::App& command)
    {
        command.add_flag("--json", json, "the figures as JSON (a table without it)");
    }
};

Parser::Parser()
{
    // Exactly one command must be given. With none, CLI11 throws and explain says "no command
    // given".
    app.require_subcommand(1);
    app.set_help_flag("-h,--help", "this text");
    // The version text is empty here; the caller handles Ask::Version, which ParseCommandLine sets
    // from CLI11's CallForVersion.
    app.set_version_flag("--version", std::string(), "the version and the licence");

    CLI::App* reduce =
        app.add_subcommand("reduce", "the four debt-reduction scenarios of the plan, as the Debt Reduction\n"
                                     "window shows them after each Calc button is pressed once");
    addPlan(*reduce);
    addStartYear(*reduce);
    addJson(*reduce);
    addChanges(*reduce);

    CLI::App* analyze =
        app.add_subcommand("analyze", "the four payment policies for creditor K, as the Debt Analysis\n"
                                      "window shows them after each calculate button is pressed once");
    addPlan(*analyze);
    addCreditor(*analyze, true);
    addPlus(*analyze);
    addStartYear(*analyze);
    addJson(*analyze);
    addChanges(*analyze);

    CLI::App* schedule = app.add_subcommand(
        "schedule", "the month-by-month payments and balances of the plan with pledge\nmoney");
    addPlan(*schedule);
    addStartYear(*schedule);
    addChanges(*schedule);
    // The unnamed option group is a nameless subcommand in CLI11. commandsOf, groupsOf and
    // findOption rely on that empty name.
    CLI::Option_group* format = schedule->add_option_group("format");
    // schedule needs exactly one of --json and --csv. When neither is given, explain names both
    // from this group.
    format->require_option(1);
    addJson(*format);
    addCsv(*format);

    CLI::App* compare =
        app.add_subcommand("compare", "the plan in the four orders side by side: highest APR first, Quick\n"
                                      "Elimination, smallest balance first and the plan's own order, each\n"
                                      "as reduce gives it for the plan put in that order");
    addPlan(*compare);
    addStartYear(*compare);
    addJson(*compare);
    addChanges(*compare);

    CLI::App* goal =
        app.add_subcommand("goal", "the smallest whole-dollar pledge with which the plan is debt-free by\n"
                                   "a month, or why no pledge is");
    addPlan(*goal);
    goal->add_option("--by", by, "the month to be debt-free by, as YYYY-MM")
        ->type_name("YYYY-MM")
        ->required();
    addOrder(*goal);
    addStartYear(*goal);
    addJson(*goal);
    addChanges(*goal);

    CLI::App* sweep = app.add_subcommand(
        "sweep", "the debt-free date and the other figures with pledge money, one row\nper pledge");
    addPlan(*sweep);
    sweep
        ->add_option("--pledge", pledges,
                     "the pledges FROM to TO in steps of STEP, in dollars (cents\nallowed)")
        ->type_name("FROM:TO:STEP")
        ->required();
    addOrder(*sweep);
    addStartYear(*sweep);
    addChanges(*sweep);
    // sweep requires exactly one of --json and --csv, as schedule does. Its group has the same
    // empty name, so findOption finds these flags under sweep too.
    CLI::Option_group* sweepFormat = sweep->add_option_group("format");
    sweepFormat->require_option(1);
    addJson(*sweepFormat);
    addCsv(*sweepFormat);

    CLI::App* print =
        app.add_subcommand("print", "a printed report as a PDF file, written whole or not at all; the\n"
                                    "reduction report shows the runs of reduce, the analysis report\n"
                                    "those of analyze");
    // Added before PLAN, so print's first positional is the report name and its second the plan
    // file.
    print->add_option("REPORT", report,
                      "payment-schedule, balance, summary, reduction, analysis, comparison or progress");
    addPlan(*print);
    print->add_option("-o,--output", output, "the PDF file print writes (replaced only when complete)")
        ->type_name("OUT.pdf")
        ->required();
    addStartYear(*print);
    // Optional here; check enforces that only the analysis report takes --creditor and --plus.
    addCreditor(*print, false);
    addPlus(*print);
    addChanges(*print);

    CLI::App* chart =
        app.add_subcommand("chart", "the balances of the plan with pledge money month by month, as the\n"
                                    "chart window draws them, written whole or not at all as an SVG,\n"
                                    "PNG or PDF file (the Balance Chart report page)");
    addPlan(*chart);
    chart->add_option("-o,--output", output, "the file chart writes, by its extension")
        ->type_name("OUT.svg|OUT.png|OUT.pdf")
        ->required();
    chart->add_flag("--scenarios", scenarios, "the total balance of each of the four scenarios instead");
    addStartYear(*chart);
    addChanges(*chart);

    CLI::App* progress = app.add_subcommand(
        "progress", "each recorded month of a .payquell plan against the plan (planned and\n"
                    "actual total balance, the difference), and the plan carried on\n"
                    "from the latest record with the recorded balances");
    addPlan(*progress);
    CLI::Option_group* progressFormat = progress->add_option_group("format");
    addJson(*progressFormat);
    addCsv(*progressFormat);
    // progress allows --json, --csv or neither (a table). Because the minimum is zero, synopsis
    // puts this choice in brackets.
    progressFormat->require_option(0, 1);

    CLI::App* record =
        app.add_subcommand("record", "adds or replaces a month's statement balances in a .payquell plan,\n"
                                     "written whole; a plan not tracked yet starts tracking, the plan as\n"
                                     "it stands kept as the baseline");
    addPlan(*record);
    // Kept as text; check reads it with ReadChangeMonth and refuses anything that is not a month.
    record->add_option("--month", month, "the month recorded, as YYYY-MM")->type_name("YYYY-MM")->required();
    // Required and repeatable: each --balance takes one K:AMOUNT, and every occurrence is kept for
    // check to read.
    record
        ->add_option("--balance", balances,
                     "creditor K's balance on that month's statement, after its\npayment; every "
                     "creditor once (a paid-off one as 0)")
        ->type_name("K:AMOUNT")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->required();
    record->add_option("--paid", paid, "what was paid to creditor K that month (repeatable)")
        ->type_name("K:AMOUNT")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    CLI::App* convert = app.add_subcommand(
        "convert",
        "the plan as a .PQL or a .payquell file, by OUT's extension, written\nwhole or not at all");
    addPlan(*convert);
    addPlanOutput(*convert);
    addStartYear(*convert);
    convert->add_flag(
        "--drop-extras", dropExtras,
        "to .PQL: let go of what a .PQL cannot hold (planned changes,\nprogress) instead of refusing");

    CLI::App* import =
        app.add_subcommand("import", "a new plan from a sheet of debts (CSV: a header row naming Name,\n"
                                     "Type, APR, Balance, Payment and Minimum Payment); when a row\n"
                                     "is bad, each bad row is listed and nothing is written");
    import->add_option("CSV", plan, "the sheet of debts import reads");
    addPlanOutput(*import);
    import->add_option("--start", start, "the plan's first month (this month when not given)")
        ->type_name("YYYY-MM");
    // For import the strategy is read in check by OrderOfKey, apart from the other commands' use
    // of it.
    addOrder(*import);
    import->add_option("--pledge", pledge, "the new plan's pledge money in dollars (0 when not given)")
        ->type_name("AMOUNT");
}

// ---------------------------------------------------------------- usage text

std::vector<const CLI::App*> commandsOf(const CLI::App& app)
{
    // Option groups are nameless subcommands in CLI11, so keeping only named subcommands leaves
    // the real commands, in the order they were added.
    return app.get_subcommands([](const CLI::App* sub) { return !sub->get_name().empty(); });
}

// The reverse of commandsOf: only a command's option groups, such as schedule's format group.
std::vector<const CLI::App*> groupsOf(const CLI::App& command)
{
    return command.get_subcommands([](const CLI::App* sub) { return sub->get_name().empty(); });
}

// The options of a command in the order they were added, without the help flag.
std::vector<const CLI::Option*> optionsOf(const CLI::App& command)
{
    // Each command's own -h is left out. usageOf adds the program's help flag once at the end.
    const CLI::Option* help = command.get_help_ptr();
    return command.get_options([help](const CLI::Option* o) { return o != help; });
}

bool takesValue(const CLI::Option& option)
{
    return !option.get_type_name().empty(); // flags have none
}

// How an option is written in a synopsis: "--plus N", "-o OUT.pdf", "--json", "PLAN".
std::string synopsisName(const CLI::Option& option)
{
    // A positional is written by its name alone, such as PLAN or REPORT, with no dashes or type.
    if (option.get_positional())
        return option.get_name();
    // The first short name is preferred over the long one, so "-o,--output" appears as "-o
    // OUT.pdf" in a synopsis.
    std::string name =
        option.get_snames().empty() ? "--" + option.get_lnames().front() : "-" + option.get_snames().front();
    if (takesValue(option))
        name += " " + option.get_type_name();
    return name;
}

// How an option is written in the list of options: "-o, --output OUT.pdf".
std::string listName(const CLI::Option& option)
{
    if (option.get_positional())
        return option.get_name();
    std::string name;
    // Every short name, then the first long name: "-o,--output" with type OUT.pdf becomes "-o,
    // --output OUT.pdf".
    for (const std::string& s : option.get_snames())
        name += "-" + s + ", ";
    name += "--" + option.get_lnames().front();
    if (takesValue(option))
        name += " " + option.get_type_name();
    return name;
}

std::string synopsis(const CLI::App& command)
{
    // Positionals come first in the order they were added, so print reads "payquell-cli print
    // REPORT PLAN ...".
    std::string line = "payquell-cli " + command.get_name();
    for (const CLI::Option* o : optionsOf(command))
        if (o->get_positional())
            line += " " + synopsisName(*o);
    for (const CLI::Option* o : optionsOf(command))
        if (!o->get_positional())
            line += o->get_required() ? " " + synopsisName(*o) : " [" + synopsisName(*o) + "]";
    for (const CLI::App* group : groupsOf(command)) {
        std::string choice;
        for (const CLI::Option* o : optionsOf(*group))
            choice += (choice.empty() ? "" : " | ") + synopsisName(*o);
        // A group that needs an option is written in parentheses, "(--json | --csv)". progress's
        // group, whose minimum is zero, gets brackets.
        line += group->get_require_option_min() > 0 ? " (" + choice + ")" : " [" + choice + "]";
    }
    return line;
}

// "  name  text", the text's further lines under its first.
void describe(std::ostream& out, const std::string& name, std::size_t width, const std::string& text)
{
    // The continuation lines of the text start under its first character: two spaces, the name
    // column's width and the two-space gap.
    const std::string indent(2 + width + 2, ' ');
    // width is the longest name in the column, so padding to it plus two spaces lines up every
    // text.
    out << "  " << name << std::string(width - name.size() + 2, ' ');
    for (const char c : text) {
        out << c;
        // The descriptions carry their own line breaks, and each one is followed by the indent so
        // the text stays in its column.
        if (c == '\n')
            out << indent;
    }
    out << '\n';
}

std::string usageOf(const CLI::App& app)
{
    std::ostringstream out;
    out << "Usage:\n";
    const std::vector<const CLI::App*> commands = commandsOf(app);
    for (const CLI::App* command : commands)
        out << "  " << synopsis(*command) << '\n';
    out << "  payquell-cli --help\n";
    out << "  payquell-cli --version\n\n";

    // The command names form their own column, as wide as the longest name.
    std::size_t commandWidth = 0;
    for (const CLI::App* command : commands)
        commandWidth = std::max(commandWidth, command->get_name().size());
    for (const CLI::App* command : commands)
        describe(out, command->get_name(), commandWidth, command->get_description());
    out << '\n';

    // Every file name and option of every command, each once: the file names first.
    std::vector<const CLI::Option*> listed;
    // Options shared by several commands, such as --start-year, are listed once. Two options count
    // as the same when their listed forms match, so the first one met supplies the description.
    auto collect = [&](const CLI::App& command, bool positional) {
        for (const CLI::Option* o : optionsOf(command))
            if (o->get_positional() == positional &&
                std::none_of(listed.begin(), listed.end(),
                             [&](const CLI::Option* seen) { return listName(*seen) == listName(*o); }))
                listed.push_back(o);
    };
    // Two passes over all commands: the first collects only positionals (PLAN, REPORT, CSV), the
    // second the options. Within each pass the order is that of the commands and then of their
    // groups.
    for (const bool positional : {true, false})
        for (const CLI::App* command : commands) {
            collect(*command, positional);
            for (const CLI::App* group : groupsOf(*command))
                collect(*group, positional);
        }
    // The program's help and version flags are added last, outside the dedup, since optionsOf
    // leaves help out.
    listed.push_back(app.get_help_ptr());
    listed.push_back(app.get_version_ptr());
    std::size_t width = 0;
    for (const CLI::Option* o : listed)
        width = std::max(width, listName(*o).size());
    for (const CLI::Option* o : listed)
        describe(out, listName(*o), width, o->get_description());

    // These numbers match the status constants in cli.h: WriteFailed shares 4 with Unreadable, and
    // NotAPlanFile is 3.
    out << "\nExit status: 0 done, 2 wrong usage, 3 not a plan file (import: a sheet that is\n"
           "refused or has bad rows), 4 file cannot be read (or, for print, chart,\n"
           "convert, import and record, the output file, or the standard output,\n"
           "cannot be written), 1 any other failure.\n";
    return out.str();
}

// ---------------------------------------------------------------- wrong usage

const CLI::Option* findOption(const CLI::App& command, const std::string& arg)
{
    // Positionals are skipped, so only a dashed name such as "-o" or "--json" can match.
    for (const CLI::Option* o : optionsOf(command))
        if (!o->get_positional() && o->check_name(arg))
            return o;
    // The flags in option groups (--json, --csv) belong to the group, not the command, so the
    // search recurses into each group.
    for (const CLI::App* group : groupsOf(command))
        if (const CLI::Option* o = findOption(*group, arg))
            return o;
    return nullptr;
}

std::string notThisCommand(const std::string& option, const std::string& command)
{
    return option + " does not belong to the " + command + " command";
}

// What is wrong with a command line CLI11 refused, said in the terms of the usage text.
std::string explain(const Parser& p, const std::vector<std::string>& args, const CLI::ParseError& e)
{
    // The commands CLI11 got as far as parsing; option groups are left out by their empty names.
    const std::vector<const CLI::App*> given =
        p.app.get_subcommands([](const CLI::App* sub) { return sub->parsed() && !sub->get_name().empty(); });
    if (given.empty()) {
        if (args.empty())
            return "no command given";
        // With no command parsed, the first argument CLI11 left is what it could not place. Given
        // "frobnicate", it says unknown command "frobnicate"; given "-x", unknown option "-x".
        const std::vector<std::string> rest = p.app.remaining();
        if (!rest.empty())
            return (rest.front().rfind('-', 0) == 0 ? "unknown option \"" : "unknown command \"") +
                   rest.front() + "\"";
        return e.what();
    }
    const CLI::App& command = *given.front();
    const std::string& name = command.get_name();
    // The first "--" in the arguments as typed, or args.end() when there is none. Both the
    // leftover test and the count of typed options use it.
    const auto end = std::find(args.begin(), args.end(), "--");
    // What neither the command nor the program took: the command's leftovers, then the
    // program's (a second file name after "--" ends up there).
    std::vector<std::string> extras = command.remaining();
    for (const std::string& arg : p.app.remaining())
        extras.push_back(arg);
    for (const std::string& arg : extras) {
        if (arg == "--")
            continue;
        // Whether this leftover also appears after "--", where CLI11 takes anything as a
        // positional even if it starts with "-".
        const bool afterEnd = end != args.end() && std::find(std::next(end), args.end(), arg) != args.end();
        // "--plus=7" is looked up as "--plus"; text with no '=' is kept whole.
        const std::string option = arg.substr(0, arg.find('='));
        if (arg.size() > 1 && arg[0] == '-' && !afterEnd) {
            // The option is one of this command's, so CLI11's own message about it is more exact
            // than any guess here.
            if (findOption(command, option))
                return e.what();
            // For example, "reduce --by X" gives "--by does not belong to the reduce command".
            for (const CLI::App* other : commandsOf(p.app))
                if (findOption(*other, option))
                    return notThisCommand(option, name);
            // --version given after a command is refused with the form it must take alone.
            if (p.app.get_version_ptr()->check_name(option))
                return std::string(option).append(" stands alone: payquell-cli ").append(option);
            return "unknown option \"" + arg + "\" (a file name that starts with \"-\" goes after \"--\")";
        }
        // "schedule PLAN -- --json" gets here: --json came as a second positional after "--", and
        // it names one of the command's options.
        if (afterEnd && findOption(command, option))
            return option + " comes after \"--\", which ends the options";
        // Any other leftover is a second positional, since each command takes only its file names.
        return "more than one plan file given (\"" + arg + "\" is one too many)";
    }
    // A missing required option is named by its synopsis form, such as "goal needs --by YYYY-MM".
    // Failing that, the first option group is what is missing.
    if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        for (const CLI::Option* o : optionsOf(command))
            if (o->get_required() && o->count() == 0)
                return name + " needs " + synopsisName(*o);
        if (const std::vector<const CLI::App*> groups = groupsOf(command); !groups.empty()) {
            std::string choice;
            for (const CLI::Option* o : optionsOf(*groups.front()))
                choice += (choice.empty() ? "" : " and ") + synopsisName(*o);
            return name + " needs exactly one of " + choice;
        }
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        // "--output: 1 required OUT.pdf missing": the option is the text before the colon; it
        // is named as it was typed ("-o" or "--output").
        const std::string what = e.what();
        // what.find(':') is npos when there is no colon; substr then takes the whole message,
        // which names no option and falls through.
        const CLI::Option* option = findOption(command, what.substr(0, what.find(':')));
        if (option != nullptr) {
            // Given twice, each time with its value: the count is what is wrong.
            std::vector<std::string> typed;
            // Only arguments before "--" count, and "=value" is cut off first, so "--by=X --by Y"
            // counts two.
            for (auto arg = args.begin(); arg != end; ++arg)
                if (arg->size() > 1 && (*arg)[0] == '-' && option->check_name(arg->substr(0, arg->find('='))))
                    typed.push_back(arg->substr(0, arg->find('=')));
            if (typed.size() > 1)
                return typed.back() + " is given more than once; give it once";
            // Searched from the end for a dashed argument naming the option as typed, so "-o"
            // given last with no value gives "-o needs a value".
            for (auto arg = args.rbegin(); arg != args.rend(); ++arg)
                if (arg->size() > 1 && (*arg)[0] == '-' && option->check_name(*arg))
                    return *arg + " needs a value";
            return listName(*option) + " needs a value";
        }
    }
    return e.what();
}

// A whole number of at most 9 digits, nothing else, from low to high.
int wholeOption(const std::string& name, const std::string& text, int low, int high)
{
    // At most nine digits keeps stoi within int, and only '0' to '9' are allowed: "010" is 10,
    // while "+5", "-1", "0x10" and "" are refused.
    const bool digits = !text.empty() && text.size() <= 9 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // -1 is never returned; it only stands for a text with no number, which the range check below
    // refuses.
    const int value = digits ? std::stoi(text) : -1;
    if (!digits || value < low || value > high)
        throw UsageError{name + " needs a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not \"" + text + "\""};
    return value;
}

// The rules CLI11 does not know: the ranges of the numbers and what the print reports need.
Options check(const Parser& p, const std::string& command)
{
    Options o;
    o.command = command;
    o.report = p.report;
    o.plan = p.plan;
    o.output = p.output;
    o.json = p.json;
    o.csv = p.csv;
    o.scenarios = p.scenarios;
    // require_subcommand(1) leaves one parsed command, and its name is the one passed in here.
    const CLI::App& given = *p.app.get_subcommand(command);
    // An option the command does not have, or does not receive, gives nullopt rather than being
    // read. This is how, for example, reduce never reads --plus.
    auto number = [&](const char* name, const std::string& text, int low, int high) -> std::optional<int> {
        if (findOption(given, name) == nullptr || findOption(given, name)->count() == 0)
            return std::nullopt;
        return wholeOption(name, text, low, high);
    };
    // The ranges come from MinStartYear and MaxStartYear, MaxCreditors and
    // DebtAnalysis::MaxPlusAmount, and the messages quote them.
    o.startYear = number("--start-year", p.startYear, MinStartYear, MaxStartYear);
    o.creditor = number("--creditor", p.creditor, 1, MaxCreditors);
    o.plus = number("--plus", p.plus, 0, DebtAnalysis::MaxPlusAmount);
    o.noChanges = p.noChanges;
    // Changes are kept grouped by kind, all --extra first, then --pledge-from, then --rate, each
    // kind in the order given.
    for (const auto& [option, texts] :
         {std::pair{"--extra", &p.extras}, std::pair{"--pledge-from", &p.pledgeChanges},
          std::pair{"--rate", &p.rateChanges}})
        for (const std::string& text : *texts) {
            ChangeOption change;
            // ReadChangeOption returns an empty text on success, or the message to refuse with.
            if (const std::string wrong = ReadChangeOption(option, text, change); !wrong.empty())
                throw UsageError{wrong};
            o.changes.push_back(change);
        }

    // get_option needs the name to exist on the command. It is used here only for REPORT under
    // print, for import's own options, and for PLAN on the commands that all add it.
    auto isGiven = [&](const char* name) { return given.get_option(name)->count() > 0; };
    if (command == "print") {
        if (!isGiven("REPORT"))
            throw UsageError{"print needs a report: payment-schedule, balance, summary, reduction, analysis, "
                             "comparison or progress"};
#ifdef PAYQUELL_PRINT
        // This is the only place an unknown report name is refused. A build without PAYQUELL_PRINT
        // skips the test.
        if (!IsPrintReport(o.report))
            throw UsageError{"unknown report \"" + o.report +
                             "\" (payment-schedule, balance, summary, reduction, analysis, comparison or "
                             "progress)"};
#endif
        if (!isGiven("PLAN"))
            throw UsageError{"print needs PLAN"};
        if (o.output.empty())
            throw UsageError{"-o needs a file name"};
        if (o.report == "analysis" && !o.creditor)
            throw UsageError{"the analysis report needs --creditor K"};
        // --creditor or --plus given to any other report is refused, even though print accepts
        // both options.
        if (o.report != "analysis" && (o.creditor || o.plus))
            throw UsageError{"--creditor and --plus belong to the analysis report"};
    }
    const CLI::Option* strategyOption = findOption(given, "--strategy");
    // The order is passed only when --strategy was given to this command, so CheckCompareOptions
    // can tell a missing strategy apart from a given one.
    const std::optional<std::string> order =
        strategyOption != nullptr && strategyOption->count() > 0 ? std::optional(p.order) : std::nullopt;
    // Called for every command; it reads --by, the strategy and --pledge FROM:TO:STEP into
    // o.compare, or returns the message to refuse with.
    if (const std::string wrong = CheckCompareOptions(command, p.by, order, p.pledges, o.compare);
        !wrong.empty())
        throw UsageError{wrong};
    if (command == "chart") {
        if (o.output.empty())
            throw UsageError{"-o needs a file name"};
#ifdef PAYQUELL_PRINT
        if (!IsChartFileName(o.output))
            throw UsageError{"chart writes an .svg, .png or .pdf file, not \"" + o.output + "\""};
#endif
    }
    if (command == "record") {
        const std::optional<CalendarMonth> month = ReadChangeMonth(p.month);
        if (!month)
            throw UsageError{"--month needs a month as YYYY-MM, not \"" + p.month + "\""};
        o.record.month = *month;
        // Each tuple pairs an option name with the texts given and the vector they fill, so
        // --balance and --paid share one reading loop.
        for (const auto& [option, texts, into] : {std::tuple{"--balance", &p.balances, &o.record.balances},
                                                  std::tuple{"--paid", &p.paid, &o.record.paid}})
            for (const std::string& text : *texts) {
                const std::size_t colon = text.find(':');
                const std::string k = text.substr(0, colon);
                // K must be one or two digits before a colon, so "2:1250.50" gives creditor 2 and
                // 1250.50 dollars, while "12345:5" or ":5" is refused.
                const bool digits =
                    colon != std::string::npos && !k.empty() && k.size() <= 2 &&
                    std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; });
                const std::optional<Real6> amount =
                    colon == std::string::npos ? std::nullopt : ReadChangeMoney(text.substr(colon + 1));
                if (!digits || !amount)
                    throw UsageError{std::string(option) +
                                     " needs K:AMOUNT, the creditor's number and dollars "
                                     "(2:1250.50), not \"" +
                                     text + "\""};
                // The creditor's number is not matched against the plan's count here.
                into->push_back({std::stoi(k), *amount});
            }
    }
    if (command == "convert" || command == "import") {
        if (o.output.empty())
            throw UsageError{"-o needs a file name"};
        // ASCII-only lowercasing, so "PLAN.PQL" and "plan.Payquell" are both taken whatever the
        // locale.
        const std::string lower = [&] {
            std::string l = o.output;
            std::transform(l.begin(), l.end(), l.begin(), [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            });
            return l;
        }();
        const auto endsWith = [&](std::string_view end) {
            // The name must be longer than its extension, so a name that is only ".pql" is
            // refused.
            return lower.size() > end.size() &&
                   lower.compare(lower.size() - end.size(), end.size(), end) == 0;
        };
        if (!endsWith(".pql") && !endsWith(".payquell"))
            throw UsageError{command + " writes a .PQL or a .payquell file, not \"" + o.output + "\""};
        // Copied for import as well as convert.
        o.dropExtras = p.dropExtras;
    }
    if (command == "import") {
        // An empty --strategy text counts as not given, and the order stays as CheckCompareOptions
        // left it.
        if (!p.order.empty()) {
            o.compare.order = OrderOfKey(p.order);
            if (!o.compare.order)
                throw UsageError{"--strategy needs apr, quick, balance or custom, not \"" + p.order + "\""};
        }
        if (isGiven("--start")) {
            const std::string& t = p.start;
            // Exactly seven characters as four digits, '-', two digits. "9999-01" passes this test
            // but is refused below, because the year is above MaxStartYear.
            const bool digits =
                t.size() == 7 && t[4] == '-' &&
                std::all_of(t.begin(), t.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }) &&
                std::all_of(t.begin() + 5, t.end(), [](char c) { return c >= '0' && c <= '9'; });
            const int year = digits ? std::stoi(t.substr(0, 4)) : 0;
            const int month = digits ? std::stoi(t.substr(5)) : 0;
            if (!digits || month < 1 || month > 12 || year < MinStartYear || year > MaxStartYear)
                throw UsageError{"--start needs a month as YYYY-MM, from " + std::to_string(MinStartYear) +
                                 "-01 to " + std::to_string(MaxStartYear) + "-12, not \"" + t + "\""};
            o.startMonth = std::make_pair(year, month);
        }
        if (isGiven("--pledge")) {
            // Dollars as the pledge box takes them: "$150", "1,250.50", "-20".
            std::string digits;
            // "$1,250.50" is read as "1250.50". The dollar signs and commas are dropped wherever
            // they stand, and a sign such as "-20" is kept.
            std::copy_if(p.pledge.begin(), p.pledge.end(), std::back_inserter(digits),
                         [](char c) { return c != '$' && c != ','; });
            const DecimalReading reading = ReadDecimal(digits);
            // Exponent forms are refused even when ReadDecimal would accept them, as are values
            // Real6 cannot hold.
            if (!reading.valid || digits.find_first_of("eE") != std::string::npos ||
                !Real6::fits(reading.value))
                throw UsageError{"--pledge needs an amount in dollars (150, $1,250.50), not \"" + p.pledge +
                                 "\""};
            o.pledge = reading.value;
        }
        if (!isGiven("CSV"))
            throw UsageError{"import needs CSV"};
        // A CSV given as "" was typed, so it passes isGiven, but it has no name to open.
        if (o.plan.empty())
            throw UsageError{"the sheet's file name is empty"};
        // import returns here, so the PLAN tests below apply to every other command.
        return o;
    }
    if (!isGiven("PLAN"))
        throw UsageError{command + " needs PLAN"};
    if (o.plan.empty())
        throw UsageError{"the plan file name is empty"};
    return o;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    Parser p;
    CommandLine result;
    try {
        // CLI11 takes the arguments last first.
        p.app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
        // The command's name is the first parsed subcommand, and check, working on it, can throw
        // UsageError.
        result.options = check(p, p.app.get_subcommands().front()->get_name());
    } catch (const CLI::CallForHelp&) {
        result.ask = CommandLine::Ask::Help;
    } catch (const CLI::CallForVersion&) {
        result.ask = CommandLine::Ask::Version;
    } catch (const CLI::ParseError& e) {
        result.ask = CommandLine::Ask::WrongUsage;
        // explain reads the Parser as the failed parse left it, including the arguments CLI11
        // could not place.
        result.message = explain(p, args, e);
    } catch (const UsageError& e) {
        result.ask = CommandLine::Ask::WrongUsage;
        result.message = e.message;
    }
    return result;
}

std::string UsageText()
{
    // A new Parser is built only for its commands and descriptions; nothing is parsed.
    const Parser p;
    return usageOf(p.app);
}

} // namespace pq::cli
