// SPDX-License-Identifier: GPL-3.0-or-later
// What payquell-cli writes on its standard output when the output fails, when a plan file's
// names hold control characters or formulas, and when a file name is not UTF-8.

#include "core/plan/planrecord.h"

#include "cli/clirun.h"
#include "support/testplan.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;
namespace fs = std::filesystem;

namespace {

using CliOutput = pq::testing::CliTest;
using pq::testing::CliResult;

PlanValues cards(int count, const std::string& name = "Card")
{
    PlanValues plan = emptyPlan(1);
    for (int i = 1; i <= count; ++i)
        addCreditor(plan, name + std::to_string(i), 12.0L, 1000.0L + i, 40.0L, 40.0L);
    return plan;
}

TEST_F(CliOutput, AnOutputThatCannotBeWrittenIsStatus4WithTheSystemsMessage)
{
    const std::string plan = writePlan("p.pql", cards(30));
    const std::vector<std::vector<std::string>> commands = {
        {"reduce", plan},
        {"reduce", plan, "--json"},
        {"analyze", plan, "--creditor", "1"},
        {"schedule", plan, "--csv"},
        {"schedule", plan, "--json"},
        {"--help"},
    };
    for (const auto& command : commands) {
        std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" >/dev/full", PAYQUELL_CLI};
        args.insert(args.end(), command.begin(), command.end());
        const CliResult r = runProgram("sh", args);
        EXPECT_EQ(r.status, 4) << command.front();
        EXPECT_EQ(r.err, "payquell-cli: standard output: No space left on device\n") << command.front();
    }
    // Cut at the size limit, far into the schedule.
    const CliResult full = run({"schedule", plan, "--csv"});
    ASSERT_EQ(full.status, 0);
    ASSERT_GT(full.out.size(), 4096u);
    const CliResult cut = run({"schedule", plan, "--csv"}, 1024);
    EXPECT_EQ(cut.status, 4);
    EXPECT_EQ(cut.err, "payquell-cli: standard output: File too large\n");
}

TEST_F(CliOutput, ControlCharactersOfAPlanReachNeitherTheTerminalNorTheCsv)
{
    PlanValues plan = emptyPlan(1);
    plan.Strategy = strategy::CustomArrangement;
    addCreditor(plan, std::string("\x1B[2J\x07Q\0Z", 8), 0.0L, 30.0L, 10.0L, 10.0L);
    addCreditor(plan, "=1+2", 0.0L, 20.0L, 10.0L, 10.0L);
    addCreditor(plan, "-cmd|' /C", 0.0L, 20.0L, 10.0L, 10.0L);
    addCreditor(plan, "@SUM(A1)", 0.0L, 20.0L, 10.0L, 10.0L);
    addCreditor(plan, "+x", 0.0L, 20.0L, 10.0L, 10.0L);
    const std::string file = writePlan("evil\x1B]0;title\x07.pql", plan);

    CliResult r = run({"analyze", file, "--creditor", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find_first_of(std::string("\x1B\x07\0", 3)), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\\x1B[2J\\x07Q\\x00Z"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("evil\\x1B]0;title\\x07.pql"), std::string::npos) << r.out;
    r = run({"reduce", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find('\x1B'), std::string::npos) << r.out;

    r = run({"schedule", file, "--csv", "--start-year", "2030"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string header = r.out.substr(0, r.out.find("\r\n"));
    EXPECT_EQ(header, "Month,Total Balance,[2JQZ Payment,[2JQZ Balance,'=1+2 Payment,'=1+2 Balance,"
                      "'-cmd|' /C Payment,'-cmd|' /C Balance,'@SUM(A1) Payment,'@SUM(A1) Balance,"
                      "'+x Payment,'+x Balance");
    for (const char c : r.out)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\r' || c == '\n') << int(c);

    // Why a plan never ends names its creditor: escaped too.
    PlanValues endless = emptyPlan(1);
    addCreditor(endless, "\x1B]0;x\x07", 30.0L, 10000.0L, 10.0L, 10.0L);
    r = run({"reduce", writePlan("endless.pql", endless)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Never ends: \\x1B]0;x\\x07"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1B'), std::string::npos) << r.out;

    // JSON keeps the name as it is, escaped as JSON escapes it.
    r = run({"analyze", file, "--creditor", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["EditRecordName"], std::string("\x1B[2J\x07Q\0Z", 8));
}

// The output's reader goes away before the output is written (payquell-cli ... | head -c0):
// the write fails with the system's message and status 4, as the documentation promises,
// instead of the tool being ended by the signal (status 141 in a shell).
TEST_F(CliOutput, AReaderThatWentAwayIsAFailedWrite)
{
    PlanValues endless = emptyPlan(1);
    for (int i = 0; i < MaxCreditors; ++i)
        addCreditor(endless, "Debt", 30.0L, 1000.0L, 10.0L, 10.0L); // 1,200 months of figures
    const std::string file = writePlan("endless.pql", endless);
    const CliResult r =
        runProgram("bash", {"-c", "exec 3>&1; \"$0\" \"$@\" 2>&3 | true; echo \"status ${PIPESTATUS[0]}\"",
                            PAYQUELL_CLI, "schedule", file, "--json"});
    EXPECT_NE(r.out.find("payquell-cli: standard output: Broken pipe\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("status 4\n"), std::string::npos) << r.out;
}

// What the tool quotes back (the plan's file name in a table's title, the reason a goal
// cannot be met, an argument it refuses) reaches the terminal as visible escapes: no escape
// sequence retitles or clears it, and a byte that is not UTF-8 is shown, not written.
TEST_F(CliOutput, TablesAndUsageErrorsQuoteOnlyVisibleText)
{
    const std::string hostile = "\x1B]0;t\x07\xFF";
    const std::string shown = "\\x1B]0;t\\x07\\xFF";
    PlanValues endless = emptyPlan(1);
    addCreditor(endless, "Card", 30.0L, 10000.0L, 10.0L, 10.0L);
    const std::string file = writePlan("plan" + hostile + ".pql", endless);
    const std::string out = (m_dir / ("out" + hostile + ".txt")).string();
    struct Case {
        std::vector<std::string> args;
        bool usage; // refused: the quote is in the usage error
    };
    const Case cases[] = {
        {{"compare", file, "--start-year", "2030"}, false},
        {{"goal", file, "--by", "2031-01", "--start-year", "2030"}, false},
        {{"chart", file, "-o", out}, true},
        {{"goal", file, "--by", "20" + hostile}, true},
        {{"sweep", file, "--pledge", "1:" + hostile, "--csv"}, true},
        {{"goal", file, "--by", "2031-01", "--strategy", hostile}, true},
        {{"reduce", file, "--x" + hostile}, true},
        {{"print", "report" + hostile, file, "-o", out}, true},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        EXPECT_EQ(r.status, c.usage ? 2 : 0) << r.err;
        for (const std::string* text : {&r.out, &r.err}) {
            EXPECT_EQ(text->find_first_of("\x1B\x07\xFF"), std::string::npos) << *text;
        }
        EXPECT_NE((c.usage ? r.err : r.out).find(shown), std::string::npos) << r.out << r.err;
    }
}

TEST_F(CliOutput, AFileNameIsTheBytesGivenNotItsUtf8Look)
{
    // Two names that decode to the same text: byte FF, and the replacement character for it.
    const std::string latin = writePlan("bad\xFF.pql", cards(6));
    const std::string twin = writePlan("bad\xEF\xBF\xBD.pql", cards(30));
    for (const auto& [file, count] : {std::pair{latin, "6"}, std::pair{twin, "30"}}) {
        const CliResult r = run({"reduce", file, "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)["CDS_NoOfDebts"], count);
    }
    const std::string lone = writePlan("caf\xE9.pql", cards(2));
    const CliResult r = run({"reduce", lone, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["CDS_NoOfDebts"], "2");
}

TEST_F(CliOutput, WrongUsageIsToldInTheTermsOfTheUsageText)
{
    const std::string plan = writePlan("p.pql", cards(1));
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"reduce", plan, "--start-year", "2000", "--start-year", "2001"},
         "--start-year is given more than once; give it once"},
        {{"analyze", plan, "--creditor", "1", "--creditor=1"},
         "--creditor is given more than once; give it once"},
        {{"reduce", plan, "--", "--json"}, "--json comes after \"--\", which ends the options"},
        {{"reduce", plan, "--start-year"}, "--start-year needs a value"},
    };
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "payquell-cli: " + c.message);
    }
}

TEST_F(CliOutput, APlanTheWindowRefusesIsRefusedHereToo)
{
    // Thirty balances at the largest 6-byte value: more than the creditor dialog keeps (their
    // total could not be formed either), and the window says the file is no plan, naming the
    // first creditor and the field.
    PlanRecord record = pq::testing::recordOf(cards(30));
    for (std::size_t slot = 0; slot < 30; ++slot)
        for (std::size_t b = 0; b < 6; ++b)
            record.Bytes[offset::Balance + slot * 6 + b] = b == 5 ? 0x7F : 0xFF;
    const std::string file = writeBytes("huge.pql", std::string(record.Bytes.begin(), record.Bytes.end()));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"reduce", file},
          {"schedule", file, "--csv"},
          {"analyze", file, "--creditor", "1"},
          {"print", "summary", file, "-o", (m_dir / "r.pdf").string()}}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 3) << args.front();
        EXPECT_EQ(r.err,
                  file + " is not a valid Payquell file.\nCard1 (creditor 1): the Current Balance is more "
                         "than a plan can hold.\n");
    }
    EXPECT_FALSE(fs::exists(m_dir / "r.pdf"));
}

TEST_F(CliOutput, EveryMonthLabelHasAFourDigitYear)
{
    // Never ends: the schedule runs the whole 1200-month guard from December.
    PlanValues plan = emptyPlan(12);
    addCreditor(plan, "Endless", 30.0L, 10000.0L, 10.0L, 10.0L);
    const std::string file = writePlan("endless.pql", plan);
    EXPECT_EQ(run({"schedule", file, "--csv", "--start-year", "9900"}).status, 2);
    const CliResult r = run({"schedule", file, "--csv", "--start-year", "9899"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line, last;
    std::getline(lines, line); // the header
    int months = 0;
    while (std::getline(lines, line)) {
        ++months;
        last = line.substr(0, line.find(','));
        const int year = std::stoi(last.substr(4));
        EXPECT_TRUE(year >= 9899 && year <= 9999) << last;
    }
    EXPECT_EQ(months, 1200);
    EXPECT_EQ(last, "Nov 9999");
}

} // namespace
