// SPDX-License-Identifier: GPL-3.0-or-later
// payquell-cli compare, goal and sweep as processes, checked against reduce on the plan put
// in each order.

#include "core/compare/orders.h"
#include "core/plan/planrecord.h"

#include "cli/clirun.h"
#include "support/testplan.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

using CompareCli = pq::testing::CliTest;
using pq::testing::CliResult;
using Json = nlohmann::ordered_json;

// Four debts in none of the four orders, two of them with equal balances.
PlanValues household(std::uint8_t strategy, std::uint8_t repaymentPlan)
{
    // Builds a four-creditor plan whose pledge is 60 and whose creditors are added in the order
    // Car, Store, Clinic, Visa; by rate that would be Store, Visa, Car, Clinic, and by balance
    // Clinic first with Store and Visa tied at 800.
    PlanValues plan = emptyPlan(4);
    plan.Strategy = strategy;
    plan.RepaymentPlan = repaymentPlan;
    plan.PledgeMoney = 60.0L;
    addCreditor(plan, "Car", 6.5L, 9000.0L, 300.0L, 300.0L);
    addCreditor(plan, "Store", 24.0L, 800.0L, 30.0L, 25.0L);
    addCreditor(plan, "Clinic", 0.0L, 400.0L, 25.0L, 25.0L);
    addCreditor(plan, "Visa", 19.9L, 800.0L, 40.0L, 15.0L);
    return plan;
}

// EXPECT rather than ASSERT lets the test go on after a failed run; parsing with exceptions off
// yields a discarded value on bad output, so the callers' is_object or is_array checks fail
// instead of a throw.
Json parsed(const CliResult& r)
{
    EXPECT_EQ(r.status, 0) << r.err;
    return Json::parse(r.out, nullptr, false);
}

// compare --json holds, for each order, exactly what reduce --json prints for a plan file
// that holds the creditors in that order, whatever the plan's own strategy and repayment.
TEST_F(CompareCli, EachOrderIsReduceOnThePlanPutInThatOrder)
{
    // Three strategies times two repayment plans gives six cases, each with one compare run and
    // four reduce runs.
    for (const std::uint8_t strategy :
         {strategy::AnnualPercentageRate, strategy::QuickElimination, strategy::CustomArrangement})
        for (const std::uint8_t repaymentPlan : {repayment::Immediate, repayment::Deferred}) {
            const PlanValues plan = household(strategy, repaymentPlan);
            SCOPED_TRACE("strategy " + std::to_string(strategy) + " plan " + std::to_string(repaymentPlan));
            // Every case rewrites the same plan.pql, so each compare reads only its own case's
            // plan.
            const Json compared =
                parsed(run({"compare", writePlan("plan.pql", plan), "--start-year", "2027", "--json"}));
            ASSERT_TRUE(compared.is_object());
            // One member per payoff order, each keyed by OrderKey.
            ASSERT_EQ(compared.size(), 4u);
            for (const PayoffOrder order : AllPayoffOrders) {
                // Each reordered plan gets a file named by its order key, so the four reduce runs
                // never read one another's file.
                const std::string ordered =
                    writePlan(std::string(OrderKey(order)) + ".pql", PlanInOrder(plan, order));
                const Json reduced = parsed(run({"reduce", ordered, "--start-year", "2027", "--json"}));
                EXPECT_EQ(compared[OrderKey(order)], reduced) << OrderKey(order);
            }
            // The orders differ on this plan: a comparison of four copies would not.
            EXPECT_NE(compared["apr"]["FPN_InterestPaid"], compared["custom"]["FPN_InterestPaid"]);
        }
}

TEST_F(CompareCli, GoalAnswersWithThePledgeOrTheReason)
{
    const std::string plan =
        writePlan("plan.pql", household(strategy::QuickElimination, repayment::Immediate));
    // The plan's own strategy is Quick Elimination, so with no --strategy the goal is worked out
    // for that order.
    Json goal = parsed(run({"goal", plan, "--by", "2028-06", "--start-year", "2027", "--json"}));
    ASSERT_TRUE(goal.is_object());
    EXPECT_EQ(goal["Strategy"], "Quick Elimination"); // the plan's own by default
    EXPECT_EQ(goal["By"], "Jun 2028");
    ASSERT_TRUE(goal["PledgeNeeded"].is_string());
    const std::string pledge = goal["PledgeNeeded"];
    // rfind with position 0 only matches at the start, so this checks that the pledge begins with
    // a dollar sign.
    ASSERT_EQ(pledge.rfind("$", 0), 0u) << pledge;
    EXPECT_FALSE(goal.contains("Reason"));

    // The pledge found, as a plan's pledge, makes reduce's FPP end by June 2028.
    PlanValues with =
        PlanInOrder(household(strategy::QuickElimination, repayment::Immediate), PayoffOrder::Quick);
    // Drops the leading dollar sign and reads the rest as the pledge figure.
    with.PledgeMoney = std::stold(pledge.substr(1));
    const Json reduced =
        parsed(run({"reduce", writePlan("with.pql", with), "--start-year", "2027", "--json"}));
    // The date reduce reaches with that pledge must be the date goal reported.
    EXPECT_EQ(reduced["FPP_DebtFreeDate"], goal["DebtFreeDate"]);

    // A month before the plan's start cannot be reached, so PledgeNeeded is empty and a Reason
    // member is added; --strategy balance shows up as Smallest Balance.
    goal = parsed(
        run({"goal", plan, "--by", "2027-03", "--strategy", "balance", "--start-year", "2027", "--json"}));
    EXPECT_EQ(goal, Json::parse(R"({"Strategy": "Smallest Balance", "By": "Mar 2027", "PledgeNeeded": "",
                                    "Reason": "Mar 2027 is before the plan's start month, Apr 2027."})"));

    // Without --json the same answer is a table, where the empty pledge prints as none and the
    // exit status stays 0.
    const CliResult table = run({"goal", plan, "--by", "2027-03", "--start-year", "2027"});
    EXPECT_EQ(table.status, 0);
    EXPECT_NE(table.out.find("Pledge Needed   none\nReason          Mar 2027 is before"), std::string::npos)
        << table.out;
}

TEST_F(CompareCli, SweepGivesReducesFppFiguresAtEachPledge)
{
    // The plan's pledge is replaced for each row below, so only its other values carry into the
    // sweep.
    const PlanValues plan = household(strategy::AnnualPercentageRate, repayment::Deferred);
    const std::string path = writePlan("plan.pql", plan);
    // The spec reads start:end:step, so 0:100.5:50 gives 0, 50 and 100; the next step, 150, passes
    // 100.5, giving three rows.
    const Json rows =
        parsed(run({"sweep", path, "--pledge", "0:100.5:50", "--start-year", "2027", "--json"}));
    ASSERT_TRUE(rows.is_array());
    ASSERT_EQ(rows.size(), 3u);
    const char* const pledges[] = {"$0.00", "$50.00", "$100.00"};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        PlanValues at = plan;
        // Row k's pledge is 50 times k: 0, 50, 100, matching the labels above.
        at.PledgeMoney = 50.0L * static_cast<long double>(k);
        const Json reduced =
            parsed(run({"reduce", writePlan("at.pql", at), "--start-year", "2027", "--json"}));
        Json expected = Json::object();
        expected["Pledge"] = pledges[k];
        // Only reduce's FPP_ members are kept, after Pledge, so each row must hold exactly those
        // figures at that pledge.
        for (const auto& item : reduced.items())
            if (item.key().rfind("FPP_", 0) == 0)
                expected[item.key()] = item.value();
        EXPECT_EQ(rows[k], expected) << k;
    }

    // 25:25:1 yields a single pledge of 25, and with no --start-year only the header, its CRLF
    // line end and the first cell are checked.
    const CliResult csv = run({"sweep", path, "--pledge", "25:25:1", "--strategy", "custom", "--csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("Pledge,FPP_DebtFreeDate,FPP_MonthsRequired,FPP_InterestPaid,FPP_MoneyPaid,"
                            "FPP_MoneySaved,FPP_YrSaved,FPP_MoSaved\r\n$25.00,",
                            0),
              0u)
        << csv.out;
}

// The pledges are read as the windows read a pledge: a dollar sign and thousands commas are
// taken, and the sweep is the one of the bare figures.
TEST_F(CompareCli, SweepReadsItsPledgesAsTheWindowsDo)
{
    const std::string path =
        writePlan("plan.pql", household(strategy::AnnualPercentageRate, repayment::Deferred));
    // 0:1000:250 gives five pledges, 0 to 1000 in steps of 250, as the output the other spellings
    // must match byte for byte.
    const CliResult bare = run({"sweep", path, "--pledge", "0:1000:250", "--start-year", "2027", "--csv"});
    ASSERT_EQ(bare.status, 0) << bare.err;
    // The second spelling adds spaces round each field and decimals on the figures, and must still
    // give the same sweep.
    for (const char* pledges : {"$0:$1,000:$250", " $0 : 1,000.00 :250.0"}) {
        const CliResult r = run({"sweep", path, "--pledge", pledges, "--start-year", "2027", "--csv"});
        EXPECT_EQ(r.status, 0) << pledges << ": " << r.err;
        EXPECT_EQ(r.out, bare.out) << pledges;
    }
}

TEST_F(CompareCli, RefusesWrongOptionsWithTheUsage)
{
    const std::string plan =
        writePlan("plan.pql", household(strategy::AnnualPercentageRate, repayment::Immediate));
    // Each command line here must be refused with exit status 2, a usage text on stderr and
    // nothing on stdout.
    const std::vector<std::vector<std::string>> wrongUsage = {
        {"compare"},
        {"compare", plan, "--csv"},
        {"compare", plan, "--by", "2030-01"},
        {"goal", plan},
        {"goal", plan, "--by", "2030-13"},
        {"goal", plan, "--by", "2030-6"},
        {"goal", plan, "--by", "1899-12"},
        {"goal", plan, "--by", "2030-01", "--strategy", "fast"},
        {"goal", plan, "--by", "2030-01", "--strategy", ""}, // not the plan's own order
        {"goal", plan, "--by", "10000-01"},
        {"sweep", plan, "--pledge", "0:100:10", "--strategy", "", "--json"},
        {"goal", plan, "--by", "2030-01", "--csv"},
        {"sweep", plan, "--pledge", "0:100:10"},
        {"sweep", plan, "--json"},
        {"sweep", plan, "--pledge", "100:0:10", "--json"},
        {"sweep", plan, "--pledge", "0:100:0", "--json"},
        {"sweep", plan, "--pledge", "0:100", "--json"},
        {"sweep", plan, "--pledge", "0:1.005:1", "--json"},
        {"sweep", plan, "--pledge", "-5:10:1", "--json"},
        {"sweep", plan, "--pledge", "0:$-10:1", "--json"},
        {"sweep", plan, "--pledge", "0:1e3:1", "--json"},
        {"sweep", plan, "--pledge", "0:1000000000:1000000", "--json"},
        {"sweep", plan, "--pledge", "0:1000000:1", "--json"}, // over a hundred thousand pledges
        {"sweep", plan, "--pledge", "0:10:1", "--json", "--csv"},
        {"reduce", plan, "--strategy", "apr"},
    };
    for (const auto& args : wrongUsage) {
        const CliResult r = run(args);
        std::string line;
        // The arguments are joined so a failure names the command line that caused it.
        for (const auto& a : args)
            line += a + " ";
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << line;
        EXPECT_TRUE(r.out.empty()) << line;
    }
    // rfind at position 0 checks that stderr starts with this exact message, ahead of the usage
    // text.
    const CliResult r = run({"goal", plan, "--by", "2030-13"});
    EXPECT_EQ(r.err.rfind("payquell-cli: --by needs a month as YYYY-MM (2030-06), not \"2030-13\"\n", 0), 0u)
        << r.err;
    EXPECT_EQ(run({"goal", plan, "--by", "1899-12"})
                  .err.rfind("payquell-cli: --by needs a year from 1900 to 9999\n", 0),
              0u);
    EXPECT_EQ(run({"goal", plan, "--by", "2030-01", "--strategy", ""})
                  .err.rfind("payquell-cli: --strategy needs apr, quick, balance or custom, not \"\"\n", 0),
              0u);
}

// A plan that starts in the last start year can be debt-free by any month its schedule
// reaches, to the last year of all: goal takes those dates as the documentation says.
TEST_F(CompareCli, GoalTakesEveryYearAScheduleReaches)
{
    const std::string plan =
        writePlan("plan.pql", household(strategy::AnnualPercentageRate, repayment::Immediate));
    // With a start year of 9899 both a mid-range month and the very last month 9999-12 must be
    // accepted and answered.
    for (const char* by : {"9950-01", "9999-12"}) {
        const CliResult r = run({"goal", plan, "--by", by, "--start-year", "9899", "--json"});
        EXPECT_EQ(r.status, 0) << by << r.err;
        EXPECT_FALSE(r.out.empty()) << by;
    }
}

} // namespace
