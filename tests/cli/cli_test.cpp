// SPDX-License-Identifier: GPL-3.0-or-later
// Runs payquell-cli as a process on plan files written by the test.

#include "core/io/clock.h"
#include "core/number/rounding.h"
#include "core/plan/planrecord.h"

#include "cli/clirun.h"
#include "payquell_version.h"
#include "support/testplan.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;
namespace fs = std::filesystem;

namespace {

using Cli = pq::testing::CliTest;
using pq::testing::CliResult;

// The string values of a flat JSON object of this tool's output; empty when it is not one.
std::map<std::string, std::string> jsonFields(const std::string& json)
{
    std::map<std::string, std::string> fields;
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object())
        return fields;
    for (const auto& item : document.items())
        if (item.value().is_string())
            fields[item.key()] = item.value().get<std::string>();
    return fields;
}

PlanValues workedCard()
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Card", 18.0L, 1000.0L, 25.0L, 15.0L);
    return plan;
}

TEST_F(Cli, AnalyzeJsonGivesTheWindowsTextsForEveryPolicy)
{
    const CliResult r =
        run({"analyze", writePlan("card.pql", workedCard()), "--creditor", "1", "--plus", "20", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::map<std::string, std::string> expected = {
        {"StatusBarIndex", "1"},
        {"StatusBarTotal", "1"},
        {"EditRecordName", "Card"},
        {"EditRecordAPR", "18.00%"},
        {"EditRecordBal", "$1,000.00"},
        {"EditRecordPmt", "$25.00"},
        {"EditRecordCap", "$15.00"},
        {"EditRecordPmtPct", "2.50%"},
        {"StdPanelTitle", "Minimum Payment From Statement"},
        {"PlusPanelTitle", "Minimum Payment Plus $20"},
        {"ConstPanelTitle", "Payment Held Constant"},
        {"ConstPlusPanelTitle", "Payment Held Const Plus $20"},
        {"EditStdYr", "9"},
        {"EditStdMo", "5"},
        {"EditStdPayments", "113"},
        {"EditStdInterest", "$925.26"},
        {"EditStdMoney", "$1,925.26"},
        {"EditStdAverage", "$17.03"},
        {"EditPlusYr", "2"},
        {"EditPlusMo", "11"},
        {"EditPlusPayments", "35"},
        {"EditPlusInterest", "$271.33"},
        {"EditPlusMoney", "$1,271.33"},
        {"EditPlusMoneySaved", "$653.93"},
        {"EditPlusYrSaved", "6"},
        {"EditPlusMoSaved", "6"},
        {"EditConstYr", "5"},
        {"EditConstMo", "2"},
        {"EditConstPayments", "62"},
        {"EditConstInterest", "$538.66"},
        {"EditConstMoney", "$1,538.66"},
        {"EditConstMoneySaved", "$386.60"},
        {"EditConstYrSaved", "4"},
        {"EditConstMoSaved", "3"},
        {"EditConstPlusYr", "2"},
        {"EditConstPlusMo", "4"},
        {"EditConstPlusPayments", "28"},
        {"EditConstPlusInterest", "$225.54"},
        {"EditConstPlusMoney", "$1,225.54"},
        {"EditConstPlusMoneySaved", "$699.72"},
        {"EditConstPlusYrSaved", "7"},
        {"EditConstPlusMoSaved", "1"},
        {"PaymentToEnd", ""}};
    EXPECT_EQ(jsonFields(r.out), expected);
    EXPECT_EQ(r.out.front(), '{');
    EXPECT_EQ(r.out.substr(r.out.size() - 2), "}\n");
}

TEST_F(Cli, AnalyzeDefaultsToAPlusAmountOfFiveAndOrdersByStrategyFirst)
{
    PlanValues plan = emptyPlan(1);
    plan.Strategy = strategy::AnnualPercentageRate;
    addCreditor(plan, "Low", 9.9L, 500.0L, 50.0L, 50.0L);
    addCreditor(plan, "High", 24.0L, 1000.0L, 40.0L, 20.0L);
    const std::string path = writePlan("two.pql", plan);
    const CliResult r = run({"analyze", path, "--creditor", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto f = jsonFields(r.out);
    EXPECT_EQ(f["EditRecordName"], "High");
    EXPECT_EQ(f["StatusBarTotal"], "2");
    EXPECT_EQ(f["PlusPanelTitle"], "Minimum Payment Plus $5");

    plan.Strategy = strategy::CustomArrangement;
    const CliResult custom = run({"analyze", writePlan("custom.pql", plan), "--creditor=1", "--json"});
    EXPECT_EQ(jsonFields(custom.out)["EditRecordName"], "Low");
}

TEST_F(Cli, ReduceJsonShowsThePlansSettings)
{
    PlanValues plan = workedCard();
    addCreditor(plan, "Loan", 6.0L, 2000.0L, 100.0L, 100.0L);
    plan.PledgeMoney = 50.0L;
    plan.RepaymentPlan = repayment::Deferred;
    plan.Strategy = strategy::QuickElimination;
    const CliResult r = run({"reduce", writePlan("plan.pql", plan), "--start-year", "2026", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Every panel and the whole layout are compared in the reference-file tests; here the
    // plan's deferred repayment, the quick strategy and the pledge money.
    auto f = jsonFields(r.out);
    EXPECT_EQ(f["CDS_NoOfDebts"], "2");
    EXPECT_EQ(f["CDS_StartMonth"], "Jan 2026");
    EXPECT_EQ(f["CDS_Plan"], "Deferred");
    EXPECT_EQ(f["CDS_Strategy"], "Quick");
    EXPECT_EQ(f["CDS_Balance"], "$3,000");
    EXPECT_EQ(f["CDS_Payments"], "$125");
    EXPECT_EQ(f["CDS_PledgeMoney"], "$50");
    EXPECT_EQ(f["CDS_PmtsPlusPledge"], "$175");
    // The card alone sets MP: 113 months from Jan 2026.
    EXPECT_EQ(f["MP_DebtFreeDate"], "May 2035");
    EXPECT_EQ(f["MP_MonthsRequired"], "113");
    EXPECT_EQ(f["MP_Yr"], "9");
    EXPECT_EQ(f["MP_Mo"], "5");
    EXPECT_EQ(f["FPN_MonthsRequired"].substr(0, 1), " ");
    EXPECT_EQ(f["FPP_MoneySaved"].substr(0, 1), "$");
}

TEST_F(Cli, ReduceTableIsReadableAndTheYearDefaultsToThisYear)
{
    const CliResult r = run({"reduce", writePlan("card.pql", workedCard())});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Debt Free Date"), std::string::npos);
    EXPECT_NE(r.out.find("9 Yr 5 Mo"), std::string::npos);
    EXPECT_NE(r.out.find("$1,925"), std::string::npos);
    EXPECT_NE(r.out.find("Minimum Payment Held Constant"), std::string::npos);
    const int year = SystemClock().today().year;
    EXPECT_NE(r.out.find("Jan " + std::to_string(year)), std::string::npos);
}

TEST_F(Cli, AnalyzeTableShowsTheRecordAndThePolicies)
{
    const CliResult r = run({"analyze", writePlan("card.pql", workedCard()), "--creditor", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Record Number     1 of 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Payment Held Const Plus $5"), std::string::npos);
    EXPECT_NE(r.out.find("$925.26"), std::string::npos);
    EXPECT_NE(r.out.find("9 Yr 5 Mo"), std::string::npos);
}

TEST_F(Cli, ScheduleCsvQuotesNamesAndEndsLinesWithCrLf)
{
    PlanValues plan = emptyPlan(11);
    plan.Strategy = strategy::CustomArrangement;
    addCreditor(plan, "Smith, Jones", 0.0L, 30.0L, 10.0L, 10.0L);
    addCreditor(plan, "Say \"hi\"", 0.0L, 20.0L, 10.0L, 10.0L);
    const CliResult r = run({"schedule", writePlan("s.pql", plan), "--start-year", "1998", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Month,Total Balance,\"Smith, Jones Payment\",\"Smith, Jones Balance\","
                     "\"Say \"\"hi\"\" Payment\",\"Say \"\"hi\"\" Balance\"\r\n"
                     "Nov 1998,30,10,20,10,10\r\n"
                     "Dec 1998,10,10,10,10,0\r\n"
                     "Jan 1999,0,10,0,0,0\r\n");
}

TEST_F(Cli, ScheduleJsonHoldsOneElementPerMonth)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "A", 0.0L, 20.0L, 10.0L, 10.0L);
    const CliResult r = run({"schedule", writePlan("s.pql", plan), "--start-year", "2027", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string compact;
    for (char c : r.out)
        if (c != ' ' && c != '\n')
            compact += c;
    EXPECT_EQ(compact, "{\"months\":[{\"DateLabel\":\"Jan2027\",\"TotalBalance\":10,\"Payments\":[10],"
                       "\"Balances\":[10]},{\"DateLabel\":\"Feb2027\",\"TotalBalance\":0,"
                       "\"Payments\":[10],\"Balances\":[0]}],\"PayoffDates\":[\"Feb2027\"]}");
}

// One payoff date per creditor in the strategy's order (highest rate first here): the month
// of its last payment, "" for a debt that is never paid off.
TEST_F(Cli, ScheduleJsonGivesEachCreditorsPayoffDate)
{
    PlanValues plan = emptyPlan(3);
    addCreditor(plan, "Caf\xE9 & Co", 0.0L, 30.0L, 10.0L, 10.0L);
    addCreditor(plan, "Under", 24.0L, 1000.0L, 10.0L, 10.0L);
    const CliResult r = run({"schedule", writePlan("p.pql", plan), "--start-year", "2027", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json document = nlohmann::json::parse(r.out);
    EXPECT_EQ(document["PayoffDates"], nlohmann::json::parse(R"(["", "May 2027"])"));
    EXPECT_EQ(document["months"].size(), 1200u);
}

TEST_F(Cli, NamesAreWrittenAsUtf8AndEscapedInJson)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Caf\xE9 \"A\"\\", 10.0L, 100.0L, 20.0L, 20.0L);
    const CliResult r = run({"analyze", writePlan("n.pql", plan), "--creditor", "1", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"EditRecordName\": \"Caf\xC3\xA9 \\\"A\\\"\\\\\""), std::string::npos) << r.out;
    EXPECT_EQ(jsonFields(r.out)["EditRecordName"], "Caf\xC3\xA9 \"A\"\\");
}

// A plan whose payment never covers the interest stops at the guard; the tool still ends
// at once with status 0 and shows the guard texts.
TEST_F(Cli, NeverEndingPlansShowTheGuardTexts)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Under", 24.0L, 1000.0L, 10.0L, 10.0L);
    const std::string path = writePlan("never.pql", plan);
    CliResult r = run({"reduce", path, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto f = jsonFields(r.out);
    for (const char* x : {"MP", "MPP", "FPN", "FPP"})
        EXPECT_EQ(f[std::string(x) + "_DebtFreeDate"], "Never") << x;
    EXPECT_EQ(f["FPP_MoneySaved"], "n/a");

    PlanValues level = emptyPlan(1);
    addCreditor(level, "Level", 24.0L, 5000.0L, 103.0L, 10.0L);
    r = run({"analyze", writePlan("level.pql", level), "--creditor", "1", "--plus", "0", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    f = jsonFields(r.out);
    EXPECT_EQ(f["EditStdYr"], "Never");
    EXPECT_EQ(f["EditStdAverage"], "n/a");
    EXPECT_EQ(f["EditConstMoneySaved"], "n/a");
}

// A never-ending plan's balances grow past the 32-bit range, and for a plan at the highest
// rate past what 64-bit whole dollars count, which ends its schedule as never paid off. Every
// month's total is the sum of its balances and no figure is a limit it was pinned to.
TEST_F(Cli, NeverEndingSchedulesKeepTheirTrueBalances)
{
    struct Case {
        const char* name;
        long double apr, balance, payment;
        std::size_t months; // the schedule's length
    };
    // 30% a year is 2.5% a month on $1,000 owing, $25 of interest against a payment of $10:
    // the balances grow for the whole 1,200 months, b(n) = 1.025 b(n-1) - 10, to about
    // $4.4e15 each. At 99.99% the month's rate is 0.083325 and b(n) = (1000 - 10/0.083325)
    // 1.083325^n + 10/0.083325 passes 2^63 / 30 first in month 419 (n >= 418.4): the schedule
    // ends with month 418.
    const Case cases[] = {
        {"grows", 30.0L, 1000.0L, 10.0L, 1200},
        {"outgrows", 99.99L, 1000.0L, 10.0L, 418},
    };
    constexpr std::int64_t int32Limit = 2147483647;
    constexpr std::int64_t int64Limit = 9223372036854775807;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanValues plan = emptyPlan(1);
        for (int i = 0; i < MaxCreditors; ++i)
            addCreditor(plan, "Debt " + std::to_string(i + 1), c.apr, c.balance, c.payment, c.payment);
        const std::string path = writePlan("never.pql", plan);
        const CliResult r = run({"schedule", path, "--start-year", "2027", "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json months = nlohmann::json::parse(r.out)["months"];
        EXPECT_EQ(months.size(), c.months);
        std::int64_t largest = 0;
        for (const nlohmann::json& month : months) {
            std::int64_t sum = 0;
            for (const nlohmann::json& balance : month["Balances"]) {
                const auto b = balance.get<std::int64_t>();
                EXPECT_NE(b, int32Limit);
                EXPECT_NE(b, int64Limit);
                sum += b;
            }
            for (const nlohmann::json& payment : month["Payments"])
                EXPECT_EQ(payment.get<std::int64_t>(), static_cast<std::int64_t>(c.payment));
            const auto total = month["TotalBalance"].get<std::int64_t>();
            ASSERT_EQ(total, sum) << month["DateLabel"];
            largest = std::max(largest, total);
        }
        EXPECT_GT(largest, int32Limit * MaxCreditors);
        EXPECT_EQ(jsonFields(run({"reduce", path, "--json"}).out)["FPP_DebtFreeDate"], "Never");
        // The CSV carries the same figures.
        const CliResult csv = run({"schedule", path, "--start-year", "2027", "--csv"});
        ASSERT_EQ(csv.status, 0) << csv.err;
        EXPECT_NE(csv.out.find("," + std::to_string(months.back()["TotalBalance"].get<std::int64_t>()) + ","),
                  std::string::npos);
    }
}

// Extreme values of a hand-made file run to the end without overflowing anything.
TEST_F(Cli, ExtremePlanFiles)
{
    PlanValues big = emptyPlan(1);
    for (int i = 0; i < MaxCreditors; ++i)
        addCreditor(big, "Big", 29.99L, 99999999.99L, 99999999.99L, 99999999.99L);
    for (const char* command : {"reduce", "schedule"}) {
        const CliResult r = run({command, writePlan("big.pql", big), "--json"});
        EXPECT_EQ(r.status, 0) << command << r.err;
    }
    EXPECT_EQ(jsonFields(run({"reduce", writePlan("big.pql", big), "--json"}).out)["CDS_Balance"],
              "$3,000,000,000");

    // The largest amounts the creditor dialog keeps, thirty times over, at the highest rate:
    // every command runs (nothing ends), the pledge that would end it is found.
    const long double largest = LargestCountedDollars / 30.0L / 1.0001L;
    PlanValues huge = emptyPlan(1);
    for (int i = 0; i < MaxCreditors; ++i)
        addCreditor(huge, "Huge", 100.0L, largest, 1.0L, 10.0L);
    const std::string path = writePlan("huge.pql", huge);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"reduce", path, "--json"},
                                                 {"schedule", path, "--csv"},
                                                 {"analyze", path, "--creditor", "1", "--json"},
                                                 {"analyze", path, "--creditor", "2", "--plus", "9999"}}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 0) << args[0] << r.err;
    }
    EXPECT_EQ(jsonFields(run({"reduce", path, "--json"}).out)["PledgeToEnd"], "n/a");
}

// Amounts no plan can hold are refused as the main window refuses them: status 3, the verdict,
// then the creditor and the field. Every command refuses before it computes anything.
TEST_F(Cli, AmountsNoPlanCanHoldAreRefused)
{
    struct Case {
        long double apr, balance, payment, cap;
        const char* why;
    };
    const Case cases[] = {
        {18.0L, -1.0e30L, 25.0L, 25.0L, "Visa (creditor 2): the Current Balance is below zero."},
        {-1.0e30L, 1000.0L, 25.0L, 25.0L,
         "Visa (creditor 2): the Annual Percentage Rate is outside 0 to 100%."},
        {100.01L, 1000.0L, 25.0L, 25.0L,
         "Visa (creditor 2): the Annual Percentage Rate is outside 0 to 100%."},
        {18.0L, Real6::MaxValue, 25.0L, 25.0L,
         "Visa (creditor 2): the Current Balance is more than a plan can hold."},
        {18.0L, 1000.0L, -0.01L, 25.0L, "Visa (creditor 2): the Monthly Payment is below zero."},
        {18.0L, 1000.0L, 25.0L, -1.0e30L, "Visa (creditor 2): the Payment Cap is below zero."},
        // More than 64-bit whole dollars count of thirty: refused rather than run into a false
        // "Never" or a pinned total.
        {0.0L, 1.0e19L, 1.0e19L, 25.0L,
         "Visa (creditor 2): the Current Balance is more than a plan can hold."},
        {0.0L, 1000.0L, 1.0e19L, 25.0L,
         "Visa (creditor 2): the Monthly Payment is more than a plan can hold."},
    };
    for (const Case& c : cases) {
        PlanValues plan = emptyPlan(1);
        addCreditor(plan, "Card", 18.0L, 1000.0L, 25.0L, 15.0L);
        addCreditor(plan, "Visa", c.apr, c.balance, c.payment, c.cap, 0.025L);
        const std::string path = writePlan("bad.pql", plan);
        for (const std::vector<std::string>& args : {std::vector<std::string>{"reduce", path, "--json"},
                                                     {"analyze", path, "--creditor", "1"},
                                                     {"schedule", path, "--csv"}}) {
            const CliResult r = run(args);
            EXPECT_EQ(r.status, 3) << c.why;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, path + " is not a valid Payquell file.\n" + c.why + "\n");
        }
    }
    // The bounds themselves are kept: a rate of 100 % and amounts of 0.
    PlanValues edge = emptyPlan(1);
    addCreditor(edge, "Edge", 100.0L, 0.0L, 0.0L, 0.0L, 0.0L);
    EXPECT_EQ(run({"reduce", writePlan("edge.pql", edge), "--json"}).status, 0);
}

// "--" ends the options: after it a file name may start with "-", and an option is a file
// name too. Before it, such a name is refused with a hint.
TEST_F(Cli, DoubleDashEndsTheOptions)
{
    const std::string name = "-plan.pql";
    writePlan(name, workedCard());
    const fs::path cwd = fs::current_path();
    fs::current_path(m_dir);
    const CliResult table = run({"reduce", "--start-year", "2026", "--", name});
    const CliResult json = run({"analyze", "--creditor", "1", "--json", "--", name});
    const CliResult refused = run({"reduce", name});
    const CliResult optionAfterEnd = run({"reduce", "--", name, "--json"});
    const CliResult helpAsAFile = run({"reduce", "--", "--help"});
    fs::current_path(cwd);

    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.rfind("Debt Reduction (-plan.pql)\n", 0), 0u) << table.out;
    EXPECT_NE(table.out.find("9 Yr 5 Mo"), std::string::npos) << table.out;
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"EditRecordName\": \"Card\""), std::string::npos) << json.out;

    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("unknown option \"-plan.pql\""), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("goes after \"--\""), std::string::npos) << refused.err;
    EXPECT_EQ(optionAfterEnd.status, 2);
    EXPECT_NE(optionAfterEnd.err.find("--json comes after \"--\""), std::string::npos) << optionAfterEnd.err;
    EXPECT_EQ(helpAsAFile.status, 4) << helpAsAFile.err; // a file named "--help", not the usage
    EXPECT_TRUE(helpAsAFile.out.empty());
}

// The usage text comes from the parser's own definitions: every option any command takes is
// in it, and each command's line names the options that command takes.
TEST_F(Cli, UsageListsEveryOption)
{
    const CliResult r = run({"--help"});
    ASSERT_EQ(r.status, 0);
    for (const char* option :
         {"--start-year YEAR", "--json", "--csv", "--creditor K", "--plus N", "-o, --output OUT.pdf",
          "-h, --help", "--version", "PLAN", "REPORT", "--extra YYYY-MM:AMOUNT",
          "--pledge-from YYYY-MM:AMOUNT", "--rate K:YYYY-MM:APR", "--no-changes"})
        EXPECT_NE(r.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    const std::string changes =
        " [--extra YYYY-MM:AMOUNT] [--pledge-from YYYY-MM:AMOUNT] [--rate K:YYYY-MM:APR] [--no-changes]";
    for (const std::string& line :
         {"payquell-cli reduce PLAN [--start-year YEAR] [--json]" + changes + "\n",
          "payquell-cli analyze PLAN --creditor K [--plus N] [--start-year YEAR] [--json]" + changes + "\n",
          "payquell-cli schedule PLAN [--start-year YEAR]" + changes + " (--json | --csv)\n",
          "payquell-cli print REPORT PLAN -o OUT.pdf [--start-year YEAR] [--creditor K] [--plus N]" +
              changes + "\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    EXPECT_EQ(run({"schedule", "--help"}).out, r.out);
}

// --version names the program, its version and its licence; --help ends with the licence.
// --version is no option of the commands.
TEST_F(Cli, VersionAndLicence)
{
    const CliResult version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.err.empty()) << version.err;
    EXPECT_EQ(version.out.rfind(std::string("payquell-cli ") + ProgramVersion + "\nCopyright (C) 2026 ", 0),
              0u)
        << version.out;
    EXPECT_NE(version.out.find("License GPLv3+: GNU GPL version 3 or later"), std::string::npos)
        << version.out;
    EXPECT_NE(version.out.find("There is NO WARRANTY"), std::string::npos) << version.out;

    const CliResult help = run({"--help"});
    const std::string licence =
        "\nFree software under the GNU GPL, version 3 or later; there is no warranty.\n";
    ASSERT_GE(help.out.size(), licence.size());
    EXPECT_EQ(help.out.substr(help.out.size() - licence.size()), licence) << help.out;

    const CliResult afterCommand = run({"reduce", writePlan("ok.pql", workedCard()), "--version"});
    EXPECT_EQ(afterCommand.status, 2);
    EXPECT_TRUE(afterCommand.out.empty());
    EXPECT_EQ(afterCommand.err.rfind("payquell-cli: --version stands alone: payquell-cli --version\n", 0), 0u)
        << afterCommand.err;
}

TEST_F(Cli, ExitStatusesAndMessages)
{
    const std::string plan = writePlan("ok.pql", workedCard());
    const std::string notPlan = writeBytes("short.pql", "PQL but far too short");
    std::string wrongTag(PlanRecordSize, '\0');
    const std::string noTag = writeBytes("notag.pql", wrongTag);

    CliResult r = run({"reduce", notPlan});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, notPlan + " is not a valid Payquell file.\n");
    EXPECT_EQ(run({"analyze", noTag, "--creditor", "1"}).status, 3);
    // A pipe is no plan either, and is answered at once, not read from.
    const std::string pipe = (m_dir / "pipe.pql").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    r = run({"reduce", pipe});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, pipe + " is not a valid Payquell file.\n");

    const std::string missing = (m_dir / "missing.pql").string();
    r = run({"reduce", missing});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;
    EXPECT_EQ(run({"schedule", m_dir.string(), "--csv"}).status, 4);

    r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage:", 0), 0u);
    EXPECT_TRUE(r.err.empty());

    const std::vector<std::vector<std::string>> wrongUsage = {
        {},
        {"frobnicate", plan},
        {"reduce"},
        {"reduce", plan, "extra.pql"},
        {"reduce", plan, "--start-year", "1899"},
        {"reduce", plan, "--start-year", "10000"},
        {"reduce", plan, "--start-year", "20x6"},
        {"reduce", plan, "--start-year"},
        {"reduce", plan, "--csv"},
        {"reduce", plan, "--verbose"},
        {"analyze", plan},
        {"analyze", plan, "--creditor", "2"}, // the plan has one creditor
        {"analyze", plan, "--creditor", "0"},
        {"analyze", plan, "--creditor", "1", "--plus", "10000"},
        {"analyze", plan, "--creditor", "1", "--plus", "-1"},
        {"analyze", plan, "--creditor", "1", "--start-year", "1899"},
        {"schedule", plan},
        {"schedule", plan, "--json", "--csv"},
    };
    for (const auto& args : wrongUsage) {
        r = run(args);
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << line;
        EXPECT_TRUE(r.out.empty()) << line;
    }
}

} // namespace
