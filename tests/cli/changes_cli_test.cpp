// SPDX-License-Identifier: GPL-3.0-or-later
// The planned-change options of the computing commands.

#include "core/analysis/analysistable.h"
#include "core/analysis/policies.h"
#include "core/plan/ordering.h"
#include "core/plan/planrecord.h"
#include "core/reduction/reductiontable.h"
#include "core/reduction/scenarios.h"

#include "cli/clirun.h"
#include "support/testplan.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace pq;
using Changes = pq::testing::CliTest;
using pq::testing::CliResult;

namespace {

nlohmann::json parsed(const CliResult& r)
{
    // Parsing with exceptions off gives a discarded value for output that is not JSON; the later
    // at() calls on it throw, and the test fails there.
    return nlohmann::json::parse(r.out, nullptr, false);
}

// The six debts in their Custom Arrangement, starting in January 2027.
PlanValues plan()
{
    return pq::testing::sixDebts();
}

// The same changes as options and as the plan's own: the same figures, in every scenario and
// in the analysis of the creditor whose rate changes.
TEST_F(Changes, OptionsGiveTheFiguresOfTheSameChangesInThePlan)
{
    const std::string file = writePlan("six.pql", plan());
    // Two extra payments fall in the same month, 1500 and 250.50, and both must count. The rate
    // options are K:YYYY-MM:APR, giving creditor 3 24.99% from July and creditor 2 5% from
    // December 2026.
    const std::vector<std::string> options = {"--extra",       "2027-03:1500", "--extra", "2027-03:250.50",
                                              "--pledge-from", "2027-06:40",   "--rate",  "3:2027-07:24.99",
                                              "--rate",        "2:2026-12:5"};
    PlanValues changed = plan();
    // The plan's own changes, in the order the options give them; --rate K maps to
    // changed.CreditorId[K].
    changed.Changes = {
        {ChangeKind::ExtraPayment, {2027, 3}, 1500.0L, 0},
        {ChangeKind::ExtraPayment, {2027, 3}, 250.5L, 0},
        {ChangeKind::PledgeChange, {2027, 6}, 40.0L, 0},
        {ChangeKind::RateChange, {2027, 7}, 24.99L, changed.CreditorId[3]},
        {ChangeKind::RateChange, {2026, 12}, 5.0L, changed.CreditorId[2]}, // before the start
    };
    ReductionEngine engine;
    // The start year matches the command's --start-year 2027. Without it the two sides could start
    // in different years and disagree.
    engine.Open(changed, 2027);
    engine.CalcAllScenarios();
    const TextTable want = ReductionTable(engine);

    std::vector<std::string> args = {"reduce", file, "--start-year", "2027", "--json"};
    args.insert(args.end(), options.begin(), options.end());
    const CliResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json got = parsed(r);
    // The JSON values are compared as texts with the table's formatted texts, so rounding and
    // money formatting must match too.
    for (const char* key : {"MP_InterestPaid", "MPP_MonthsRequired", "FPN_InterestPaid", "FPP_DebtFreeDate",
                            "FPP_InterestPaid", "FPP_MoneyPaid", "FPP_MoneySaved"})
        EXPECT_EQ(got.at(key), want.Text(key)) << key;
    // The changes did move FPP: the test would not see a lost option otherwise.
    ReductionEngine without;
    without.Open(plan(), 2027);
    without.CalcAllScenarios();
    // If FPP came out the same without the changes, a dropped option would go unnoticed; this
    // check proves the options move the figures.
    EXPECT_NE(ReductionTable(without).Text("FPP_InterestPaid"), want.Text("FPP_InterestPaid"));

    DebtAnalysis analysis;
    // Creditor 3 and the default plus amount match --creditor 3 and the missing --plus. All four
    // policies run so that every compared key is filled.
    analysis.Open(changed, 3, 2027);
    analysis.SetPlusAmount(DebtAnalysis::DefaultPlusAmount);
    for (Policy p : {Policy::Standard, Policy::Plus, Policy::Const, Policy::ConstPlus})
        analysis.Run(p);
    const TextTable wantAnalysis = AnalysisTable(analysis);
    args = {"analyze", file, "--creditor", "3", "--start-year", "2027", "--json"};
    args.insert(args.end(), options.begin(), options.end());
    const CliResult a = run(args);
    ASSERT_EQ(a.status, 0) << a.err;
    for (const char* key : {"EditStdPayments", "EditStdInterest", "EditConstInterest", "EditConstPlusMoney"})
        EXPECT_EQ(parsed(a).at(key), wantAnalysis.Text(key)) << key;
}

TEST_F(Changes, JsonListsTheChangesUsedOnlyWhenThereAreAny)
{
    const std::string file = writePlan("six.pql", plan());
    const CliResult plain = run({"schedule", file, "--start-year", "2027", "--json"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // A run without change options has no "Changes" key at all, rather than an empty list.
    EXPECT_FALSE(parsed(plain).contains("Changes"));

    // The options are given rate first, then pledge, then extra. The expected list is ordered by
    // kind, so the output's order comes from the kind and not from the command line.
    const CliResult r = run({"schedule", file, "--start-year", "2027", "--json", "--rate", "3:2027-07:24.99",
                             "--pledge-from", "2027-01:0", "--extra", "2027-01:10"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json changes = parsed(r).at("Changes");
    ASSERT_EQ(changes.size(), 3u);
    // Extra payments first, then pledge changes, then rate changes, each kind as given.
    EXPECT_EQ(changes[0].at("Kind"), "extra payment");
    EXPECT_EQ(changes[0].at("Month"), "2027-01");
    EXPECT_EQ(changes[0].at("Used"), true); // paid in month 1
    EXPECT_EQ(changes[1].at("Kind"), "pledge change");
    EXPECT_EQ(changes[1].at("Used"), false); // the start month keeps the plan's pledge
    EXPECT_EQ(changes[2].at("Kind"), "rate change");
    // The creditor is named in the output, not numbered as it was on the command line.
    EXPECT_EQ(changes[2].at("Creditor"), "Visa");
    EXPECT_DOUBLE_EQ(changes[2].at("Amount").get<double>(), 24.99);
    EXPECT_EQ(changes[2].at("Used"), true);
}

TEST_F(Changes, WrongValuesAreWrongUsageNamingTheOptionAndTheReason)
{
    const std::string file = writePlan("six.pql", plan());
    // Each case holds one change option with its value, and a piece of the expected error text.
    // Some pieces include the option and its quoted value, to show the message names both.
    const struct {
        std::vector<std::string> change;
        const char* reason;
    } cases[] = {
        {{"--extra", "2027-13:500"}, "--extra \"2027-13:500\": the month is not YYYY-MM"},
        {{"--extra", "27-01:500"}, "the month is not YYYY-MM"},
        {{"--extra", "2027-01:$500"}, "--extra \"2027-01:$500\": the amount is not money"},
        {{"--extra", "2027-01:0"}, "an extra payment must be above 0"},
        {{"--extra", "2027-01"}, "needs YYYY-MM:AMOUNT"},
        {{"--pledge-from", "2027-01:-5"}, "--pledge-from \"2027-01:-5\": the amount is not money"},
        {{"--rate", "7:2027-07:24.99"}, "--rate \"7:2027-07:24.99\": K must be from 1 to 6"},
        {{"--rate", "0:2027-07:24.99"}, "K is not a creditor number"},
        {{"--rate", "2:2027-07:100.01"}, "--rate \"2:2027-07:100.01\": the APR is outside 0 to 100"},
        {{"--rate", "2:2027-07:abc"}, "the APR is not a number"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"reduce", file, "--json"};
        args.insert(args.end(), c.change.begin(), c.change.end());
        const CliResult r = run(args);
        // Status 2 is wrong usage. Empty output shows the command stopped before computing or
        // printing anything.
        EXPECT_EQ(r.status, 2) << c.change.back();
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << c.change.back();
    }
}

} // namespace
