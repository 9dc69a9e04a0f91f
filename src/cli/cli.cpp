// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include "cli/changeoptions.h"
#include "cli/json.h"
#include "cli/plancommands.h"
#include "cli/progresscommands.h"
#include "cli/reducefields.h"
#ifdef PAYQUELL_PRINT
#include "cli/chartcommand.h"
#include "cli/printcommand.h"
#endif
#include "core/analysis/analysisnames.h"
#include "core/analysis/analysistable.h"
#include "core/analysis/paymenttoend.h"
#include "core/document/plandocument.h"
#include "core/io/wholefile.h"
#include "core/payoff/amounttoend.h"
#include "core/plan/ordering.h"
#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "core/reduction/pledgetoend.h"
#include "core/reduction/reductionnames.h"
#include "core/reduction/reductiontable.h"
#include "core/reduction/reductiontexts.h"
#include "core/reduction/schedulecsv.h"
#include "core/text/codepage.h"
#include "core/text/moneytext.h"
#include "core/text/outputtext.h"
#include "payquell_version.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>

namespace pq::cli {

namespace {

// The program's texts are Windows-1252; the tool writes UTF-8.
std::string utf8(const std::string& cp1252)
{
    return Cp1252ToUtf8(cp1252);
}

// A table's text: what a plan file holds may carry control characters, which reach the
// terminal only as visible escapes (JSON escapes them itself).
std::string shown(const std::string& cp1252)
{
    return TerminalText(Cp1252ToUtf8(cp1252));
}

// The message may quote what was typed (a file name, an option's value): it reaches the
// terminal as visible escapes, like every text the tool did not write itself.
int usageError(const std::string& message, std::ostream& err)
{
    err << "payquell-cli: " << TerminalText(message) << "\n\n" << UsageText();
    return status::Usage;
}

} // namespace

int OpenPlanDocument(const std::string& path, PlanDocument& document, std::ostream& err)
{
    // The window's File > Open decides what is a plan, so both take and refuse the same files.
    try {
        if (!document.Open(path)) {
            err << TerminalText(path) << " is not a valid Payquell file.\n";
            // An amount no plan can hold: the creditor and the field, in the window's words.
            if (!document.OpenRefusal().empty())
                err << TerminalText(utf8(document.OpenRefusal())) << "\n";
            return status::NotAPlanFile;
        }
    } catch (const PlanFileError& e) {
        err << TerminalText(e.what()) << "\n";
        return status::Unreadable;
    }
    return status::Ok;
}

namespace {

// Reads and checks the plan file, then orders the creditors by the plan's strategy and
// stores the plan back into the record, as the main window does before it opens an
// analysis window. Returns an exit status other than Ok on failure.
// `asFiled`, when given, receives the plan in the file's own order; `fileYear` the start year
// of a plan file that holds one (Payquell's own), nothing for a .PQL.
int loadPlan(const std::string& path, PlanRecord& record, PlanValues& plan, std::ostream& err,
             PlanValues* asFiled = nullptr, std::optional<int>* fileYear = nullptr,
             PlanProgress* progress = nullptr)
{
    PlanDocument document;
    if (const int opened = OpenPlanDocument(path, document, err); opened != status::Ok)
        return opened;
    record = document.Record();
    plan = document.Values();
    if (asFiled)
        *asFiled = plan;
    if (fileYear && document.Format() == PlanFileFormat::Payquell)
        *fileYear = document.StartYear();
    if (progress)
        *progress = document.Progress();
    ApplyStrategyOrder(plan);
    StorePlanRecord(plan, record);
    return status::Ok;
}

// ---------------------------------------------------------------- tables

// Columns of fixed width, the first left-aligned, the others right-aligned.
class Table {
public:
    explicit Table(std::vector<int> widths) : m_widths(std::move(widths)) {}
    void Row(std::ostream& out, const std::vector<std::string>& cells) const
    {
        std::string line;
        for (std::size_t c = 0; c < cells.size() && c < m_widths.size(); ++c) {
            const std::string& cell = cells[c];
            const std::size_t width = static_cast<std::size_t>(m_widths[c]);
            const std::size_t pad = cell.size() < width ? width - cell.size() : 0;
            if (c == 0)
                line += cell + std::string(pad, ' ');
            else
                line += "  " + std::string(pad, ' ') + cell;
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << shown(line) << '\n';
    }

private:
    std::vector<int> m_widths;
};

// "9 Yr 5 Mo"; a guard text stands alone.
std::string yearsMonths(const std::string& yr, const std::string& mo)
{
    if (yr.empty() && mo.empty())
        return "";
    if (yr == NeverText || yr == NotApplicableText)
        return yr;
    return yr + " Yr " + mo + " Mo";
}

// ---------------------------------------------------------------- reduce

int reduce(const Options& o, const PlanValues& plan, int startYear, std::ostream& out)
{
    const TextTable texts = ReduceFields(plan, startYear);

    if (o.json) {
        Json document = FieldsObject(texts);
        AddChangesJson(document, plan, startYear);
        out << JsonText(document);
        return status::Ok;
    }

    namespace name = reductionname;
    auto text = [&](std::string_view control) -> const std::string& { return texts.Text(control); };
    out << "Debt Reduction (" << TerminalText(o.plan) << ")\n\nComplete Debt Summary\n";
    const Table summaryTable({16, 16});
    summaryTable.Row(out, {"  No. of Debts", text(name::NoOfDebts)});
    summaryTable.Row(out, {"  Start Month", text(name::StartMonth)});
    summaryTable.Row(out, {"  Plan", text(name::Plan)});
    summaryTable.Row(out, {"  Strategy", text(name::Strategy)});
    summaryTable.Row(out, {"  Balance", text(name::Balance)});
    summaryTable.Row(out, {"  Payments", text(name::Payments)});
    summaryTable.Row(out, {"  Pledge Money", text(name::PledgeMoney)});
    summaryTable.Row(out, {"  Pmts + Pledge", text(name::PmtsPlusPledge)});
    out << '\n';
    std::vector<std::string> prefixes{""};
    for (std::size_t s = 0; s < ScenarioCount; ++s) {
        prefixes.emplace_back(name::Scenarios[s].Prefix);
        out << std::left << std::setw(5) << prefixes.back() << ScenarioTitle(static_cast<Scenario>(s))
            << '\n';
    }
    out << '\n';
    const Table t({20, 14, 14, 14, 14});
    t.Row(out, prefixes);
    // The value of a panel of scenario s, by the figure it shows.
    auto panel = [&](std::size_t s, std::string_view name::ScenarioPanel::*figure) {
        return text(name::Scenarios[s].*figure);
    };
    auto row = [&](const char* caption, auto field) {
        std::vector<std::string> cells{caption};
        for (std::size_t s = 0; s < ScenarioCount; ++s)
            cells.push_back(TrimBlanks(field(s)));
        t.Row(out, cells);
    };
    using Panel = name::ScenarioPanel;
    row("Debt Free Date", [&](std::size_t s) { return panel(s, &Panel::DebtFreeDate); });
    row("Months Required", [&](std::size_t s) { return panel(s, &Panel::MonthsRequired); });
    row("Time Required",
        [&](std::size_t s) { return s == 0 ? yearsMonths(panel(s, &Panel::Yr), panel(s, &Panel::Mo)) : ""; });
    row("Total Interest Paid", [&](std::size_t s) { return panel(s, &Panel::InterestPaid); });
    row("Total Money Paid", [&](std::size_t s) { return panel(s, &Panel::MoneyPaid); });
    row("Money Saved", [&](std::size_t s) { return s == 0 ? std::string() : panel(s, &Panel::MoneySaved); });
    row("Time Saved", [&](std::size_t s) {
        return s == 0 ? std::string() : yearsMonths(panel(s, &Panel::YrSaved), panel(s, &Panel::MoSaved));
    });
    // A with-pledge scenario that never ends: why, and the pledge that ends it.
    if (!text("PledgeToEnd").empty()) {
        out << '\n';
        for (const std::string& reason :
             NeverEndingReasons(plan, Scenario::FPP, static_cast<std::int16_t>(startYear)))
            out << shown("Never ends: " + reason) << '\n';
        t.Row(out, {"Pledge To End", text("PledgeToEnd")});
    }
    return status::Ok;
}

// ---------------------------------------------------------------- analyze

int analyze(const Options& o, const PlanValues& plan, int startYear, std::ostream& out, std::ostream& err)
{
    const int creditorCount = plan.CreditorCount;
    if (creditorCount < 1)
        return usageError("the plan has no creditors to analyze", err);
    if (*o.creditor > creditorCount)
        return usageError("--creditor must be from 1 to " + std::to_string(creditorCount) +
                              " (the plan's creditor count)",
                          err);
    DebtAnalysis analysis;
    analysis.Open(plan, *o.creditor, static_cast<std::int16_t>(startYear));
    analysis.SetPlusAmount(o.plus.value_or(DebtAnalysis::DefaultPlusAmount));
    analysis.RunStandard();
    analysis.RunPlus();
    analysis.RunConst();
    analysis.RunConstPlus();
    TextTable texts = AnalysisTable(analysis);
    texts.Set("PaymentToEnd", AmountToEndText(analysis.PaymentNeeded()));

    if (o.json) {
        Json document = FieldsObject(texts);
        AddChangesJson(document, plan, startYear);
        out << JsonText(document);
        return status::Ok;
    }

    namespace name = analysisname;
    auto text = [&](std::string_view control) -> const std::string& { return texts.Text(control); };
    out << "Debt Analysis (" << TerminalText(o.plan) << ")\n\n";
    const Table recordTable({16, 0});
    recordTable.Row(out, {"Record Number", text(name::StatusBarIndex) + " of " + text(name::StatusBarTotal)});
    auto left = [&](const char* caption, const std::string& value) {
        out << shown(std::string(caption) + std::string(16 - std::string(caption).size(), ' ') + "  " + value)
            << '\n';
    };
    left("Name", text(name::RecordName));
    left("APR", text(name::RecordApr));
    left("Balance", text(name::RecordBalance));
    left("Min Pmt", text(name::RecordPayment));
    left("Pmt Cap", text(name::RecordCap));
    left("Pmt %", text(name::RecordPaymentPercent));
    out << '\n';
    const char* const headers[] = {"Standard", "Plus", "Const", "ConstPlus"};
    for (std::size_t k = 0; k < PolicyCount; ++k)
        out << std::left << std::setw(11) << headers[k] << shown(text(name::Policies[k].Title)) << '\n';
    out << '\n';
    const Table table({16, 13, 13, 13, 13});
    table.Row(out, {"", headers[0], headers[1], headers[2], headers[3]});
    // The edit of policy k showing a figure; Standard has no savings edits and the others no
    // average, which show as empty cells.
    auto edit = [&](std::size_t k, std::string_view name::PolicyPanel::*figure) {
        const std::string_view control = name::Policies[k].*figure;
        return control.empty() ? std::string() : text(control);
    };
    auto row = [&](const char* caption, auto field) {
        std::vector<std::string> cells{caption};
        for (std::size_t k = 0; k < PolicyCount; ++k)
            cells.push_back(field(k));
        table.Row(out, cells);
    };
    row("Payoff Time", [&](std::size_t k) {
        return yearsMonths(edit(k, &name::PolicyPanel::Yr), edit(k, &name::PolicyPanel::Mo));
    });
    row("Total Payments", [&](std::size_t k) { return edit(k, &name::PolicyPanel::Payments); });
    row("Interest Paid", [&](std::size_t k) { return edit(k, &name::PolicyPanel::Interest); });
    row("Money Paid", [&](std::size_t k) { return edit(k, &name::PolicyPanel::Money); });
    row("Avg. Pmt.", [&](std::size_t k) { return edit(k, &name::PolicyPanel::Average); });
    row("Money Saved", [&](std::size_t k) { return edit(k, &name::PolicyPanel::MoneySaved); });
    row("Time Saved", [&](std::size_t k) {
        return k == 0
                   ? std::string()
                   : yearsMonths(edit(k, &name::PolicyPanel::YrSaved), edit(k, &name::PolicyPanel::MoSaved));
    });
    // A held-constant payment that never ends: why, and the payment that ends it.
    if (analysis.Result(Policy::Const).NeverEnds) {
        out << '\n'
            << shown("Never ends: " +
                     PolicyNeverEndsText(plan, *o.creditor, Policy::Const, analysis.PlusAmount()))
            << '\n';
        table.Row(out, {"Payment To End", text("PaymentToEnd")});
    }
    return status::Ok;
}

// ---------------------------------------------------------------- schedule

int schedule(const Options& o, const PlanValues& plan, int startYear, std::ostream& out)
{
    ReductionEngine engine;
    engine.Open(plan, static_cast<std::int16_t>(startYear));
    engine.CalcFPP();
    const PayoffSchedule& s = engine.Schedule();
    const int count = plan.CreditorCount;

    if (o.json) {
        Json months = Json::array();
        for (const TScheduleMonth* m = s.Head(); m; m = s.Next(m)) {
            Json payments = Json::array();
            Json balances = Json::array();
            for (int i = 1; i <= count; ++i) {
                payments.push_back(m->Payments[static_cast<std::size_t>(i)]);
                balances.push_back(m->Balances[static_cast<std::size_t>(i)]);
            }
            Json month = Json::object();
            month["DateLabel"] = utf8(m->DateLabel.str());
            month["TotalBalance"] = m->TotalBalance();
            month["Payments"] = std::move(payments);
            month["Balances"] = std::move(balances);
            months.push_back(std::move(month));
        }
        Json payoffDates = Json::array();
        for (const std::string& date : PayoffDates(s, engine.Calendar(), count))
            payoffDates.push_back(utf8(date));
        Json document = Json::object();
        document["months"] = std::move(months);
        document["PayoffDates"] = std::move(payoffDates);
        AddChangesJson(document, plan, startYear);
        out << JsonText(document);
        return status::Ok;
    }

    // RFC 4180: CRLF line ends, fields quoted where they must be.
    out << ScheduleCsv(plan, s);
    return status::Ok;
}

// ---------------------------------------------------------------- print

// Through a link or a second name too: an output file never takes the place of its plan.
[[maybe_unused]] bool outputIsThePlan(const Options& o, std::ostream& err)
{
    if (!IsSameFile(o.output, o.plan))
        return false;
    err << "payquell-cli: " << TerminalText(o.output)
        << ": this is the plan file itself; nothing is written over it\n";
    return true;
}

int print(const Options& o, const PlanRecord& record, const PlanValues& ordered, const PlanValues& asFiled,
          const PlanProgress& progress, int startYear, const Clock& clock, std::ostream& err)
{
#ifdef PAYQUELL_PRINT
    if (outputIsThePlan(o, err))
        return status::Usage;
    PrintRequest request;
    request.fileOrder = asFiled;
    request.ordered = ordered;
    request.progress = progress;
    request.report = o.report;
    request.output = o.output;
    request.startYear = startYear;
    request.creditor = o.creditor.value_or(1);
    request.plus = o.plus.value_or(DebtAnalysis::DefaultPlusAmount);
    return PrintReport(request, record, clock, err);
#else
    (void)o, (void)record, (void)ordered, (void)asFiled, (void)progress, (void)startYear, (void)clock;
    err << "payquell-cli: this build cannot print (built without PAYQUELL_PRINT)\n";
    return status::Failed;
#endif
}

// ---------------------------------------------------------------- chart

int chart(const Options& o, const PlanValues& plan, int startYear, const Clock& clock, std::ostream& err)
{
#ifdef PAYQUELL_PRINT
    if (outputIsThePlan(o, err))
        return status::Usage;
    return WriteChart({o.output, o.scenarios, startYear}, plan, clock, err);
#else
    (void)o, (void)plan, (void)startYear, (void)clock;
    err << "payquell-cli: this build cannot draw charts (built without PAYQUELL_PRINT)\n";
    return status::Failed;
#endif
}

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Clock& clock)
{
    const CommandLine line = ParseCommandLine(args);
    if (line.ask == CommandLine::Ask::Help) {
        out << UsageText() << '\n' << LicenceSummary << '\n';
        return status::Ok;
    }
    if (line.ask == CommandLine::Ask::Version) {
        out << "payquell-cli " << ProgramVersion << '\n' << LicenceNotice;
        return status::Ok;
    }
    if (line.ask == CommandLine::Ask::WrongUsage)
        return usageError(line.message, err);
    const Options& o = line.options;
    if (o.command == "convert")
        return RunConvert(o, err, clock);
    if (o.command == "import")
        return RunImport(o, err, clock);
    if (o.command == "record")
        return RunRecord(o, err);
    if (o.command == "progress") {
        try {
            return RunProgress(o, out, err);
        } catch (const std::bad_alloc&) {
            err << "payquell-cli: not enough memory\n";
            return status::WriteFailed;
        }
    }

    PlanRecord record;
    PlanValues plan, asFiled;
    std::optional<int> fileYear;
    PlanProgress progress;
    if (const int loaded = loadPlan(o.plan, record, plan, err, &asFiled, &fileYear, &progress);
        loaded != status::Ok)
        return loaded;
    // --start-year first, then the year the plan file holds, then this year.
    const int startYear =
        o.startYear.value_or(fileYear.value_or(std::clamp(clock.today().year, MinStartYear, MaxStartYear)));
    if (const std::string wrong = ApplyChangeOptions(o.changes, o.noChanges, plan, asFiled); !wrong.empty())
        return usageError(wrong, err);

    try {
        if (o.command == "reduce")
            return reduce(o, plan, startYear, out);
        if (o.command == "analyze")
            return analyze(o, plan, startYear, out, err);
        if (IsCompareCommand(o.command))
            return RunCompareCommand(o, asFiled, startYear, out);
        if (o.command == "print")
            return print(o, record, plan, asFiled, progress, startYear, clock, err);
        if (o.command == "chart")
            return chart(o, plan, startYear, clock, err);
        return schedule(o, plan, startYear, out);
    } catch (const std::bad_alloc&) {
        // A table or JSON too large for the memory there is (a sweep of a hundred thousand
        // pledges under a tight limit): told as the documentation says, before its output.
        err << "payquell-cli: not enough memory\n";
        return status::WriteFailed;
    } catch (const std::exception& e) {
        // Nothing in the engine is expected to throw here (its guards end every run), but
        // a failure must not pass for a result.
        err << "payquell-cli: " << e.what() << "\n";
        return status::Failed;
    }
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Clock& clock)
{
    const int result = runCommand(args, out, err, clock);
    // Output that did not all reach its place (a full disk, a size limit, a closed pipe) is a
    // failed write, whatever the command did: the system's message and status 4.
    out.flush();
    if (out)
        return result;
    const int error = errno;
    err << "payquell-cli: standard output: " << (error != 0 ? std::strerror(error) : "write error") << "\n";
    return result == status::Ok ? status::WriteFailed : result;
}

} // namespace pq::cli
