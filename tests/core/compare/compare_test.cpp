// SPDX-License-Identifier: GPL-3.0-or-later
// The four payoff orders side by side, the pledge that reaches a debt-free date and the
// pledge sweep, each checked against the Debt Reduction engine run on its own.
#include "core/compare/comparison.h"
#include "core/compare/pledgegoal.h"
#include "core/compare/pledgesweep.h"
#include "core/payoff/amounttoend.h"
#include "core/payoff/guard.h"
#include "core/reduction/reductiontable.h"
#include "core/reduction/scenarios.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// Four debts whose four orders all differ; the file's own order is none of them.
PlanValues household(std::uint8_t repaymentPlan = repayment::Immediate, long double pledge = 75.0L)
{
    PlanValues plan = emptyPlan(4);
    plan.Strategy = strategy::QuickElimination;
    plan.RepaymentPlan = repaymentPlan;
    plan.PledgeMoney = pledge;
    addCreditor(plan, "Car", 6.5L, 9000.0L, 300.0L, 300.0L);
    addCreditor(plan, "Store", 24.0L, 3000.0L, 90.0L, 25.0L);
    addCreditor(plan, "Clinic", 0.0L, 400.0L, 25.0L, 25.0L);
    addCreditor(plan, "Visa", 19.9L, 800.0L, 40.0L, 15.0L);
    return plan;
}

std::vector<std::string> names(const PlanValues& plan)
{
    std::vector<std::string> out;
    for (int i = 1; i <= plan.CreditorCount; ++i)
        out.push_back(plan.CreditorName[i].str());
    return out;
}

// The Debt Reduction window's table of the plan after all four Calc buttons.
TextTable windowTable(const PlanValues& plan, std::int16_t year = 2027)
{
    ReductionEngine engine;
    engine.Open(plan, year);
    engine.CalcAllScenarios();
    return ReductionTable(engine);
}

// FPP of the plan with this pledge, run as the Debt Reduction window runs it.
ScenarioResult fppWith(PlanValues plan, std::int64_t pledge)
{
    plan.PledgeMoney = static_cast<long double>(pledge);
    ReductionEngine engine;
    engine.Open(plan, 2027);
    engine.CalcFPP();
    return engine.Result(Scenario::FPP);
}

TEST(PayoffOrders, PutTheCreditorsInOrderWithAStrategyThatKeepsThem)
{
    const PlanValues plan = household();
    struct Case {
        PayoffOrder order;
        std::vector<std::string> names;
        std::uint8_t strategy;
    };
    const Case cases[] = {
        {PayoffOrder::Apr, {"Store", "Visa", "Car", "Clinic"}, strategy::AnnualPercentageRate},
        {PayoffOrder::Quick, {"Clinic", "Visa", "Car", "Store"}, strategy::QuickElimination},
        {PayoffOrder::Balance, {"Clinic", "Visa", "Store", "Car"}, strategy::CustomArrangement},
        {PayoffOrder::Custom, {"Car", "Store", "Clinic", "Visa"}, strategy::CustomArrangement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(OrderKey(c.order));
        const PlanValues ordered = PlanInOrder(plan, c.order);
        EXPECT_EQ(names(ordered), c.names);
        EXPECT_EQ(ordered.Strategy, c.strategy);
        EXPECT_EQ(ordered.PledgeMoney.value(), plan.PledgeMoney.value());
        EXPECT_EQ(OrderOfKey(OrderKey(c.order)), c.order);
    }
    EXPECT_EQ(OrderOfKey("APR"), std::nullopt);
    EXPECT_EQ(OrderOfStrategy(strategy::AnnualPercentageRate), PayoffOrder::Apr);
    EXPECT_EQ(OrderOfStrategy(strategy::QuickElimination), PayoffOrder::Quick);
    EXPECT_EQ(OrderOfStrategy(strategy::CustomArrangement), PayoffOrder::Custom);
}

// Each order's panels are those of the Debt Reduction window on the plan in that order,
// also after the pledge moved (FPP runs again without a schedule, nothing else does).
TEST(OrderComparison, EachOrderShowsTheWindowsFiguresOfThePlanInThatOrder)
{
    for (const std::uint8_t repaymentPlan : {repayment::Immediate, repayment::Deferred}) {
        const PlanValues plan = household(repaymentPlan);
        OrderComparison comparison;
        comparison.Open(plan, 2027);
        for (const long double pledge : {75.0L, 0.0L, 412.5L}) {
            if (pledge != 75.0L)
                comparison.SetPledgeMoney(pledge);
            for (const PayoffOrder order : AllPayoffOrders) {
                SCOPED_TRACE(std::string(OrderKey(order)) + " pledge " + std::to_string(pledge));
                PlanValues expected = PlanInOrder(plan, order);
                expected.PledgeMoney = pledge;
                EXPECT_EQ(ReductionTable(comparison.Engine(order)).Rows(), windowTable(expected).Rows());
                EXPECT_TRUE(comparison.Engine(order).Schedule().empty());
            }
        }
    }
}

TEST(OrderComparison, MarksTheBestFigureOfEachRowAndTiesAlike)
{
    OrderComparison comparison;
    comparison.Open(household(), 2027);
    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    ASSERT_EQ(rows.size(), 10u);
    for (const ComparisonRow& row : rows) {
        SCOPED_TRACE(ScenarioTitle(row.Run) + " " + ComparedFigureCaption(row.What));
        std::vector<std::int64_t> score;
        for (const PayoffOrder order : AllPayoffOrders) {
            const ScenarioResult& r = comparison.Engine(order).Result(row.Run);
            const ScenarioResult& mp = comparison.Engine(order).Result(Scenario::MP);
            switch (row.What) {
            case ComparedFigure::DebtFreeDate:
            case ComparedFigure::MonthsRequired: score.push_back(r.Months); break;
            case ComparedFigure::InterestPaid: score.push_back(r.Interest); break;
            case ComparedFigure::MoneySaved: score.push_back(-(mp.MoneyPaid - r.MoneyPaid)); break;
            case ComparedFigure::TimeSaved: score.push_back(-(mp.Months - r.Months)); break;
            }
        }
        const std::int64_t best = *std::min_element(score.begin(), score.end());
        for (std::size_t k = 0; k < score.size(); ++k) {
            EXPECT_EQ(row.Cells[k].Best, score[k] == best) << k;
            EXPECT_EQ(row.Cells[k].Name, ComparisonCellName(AllPayoffOrders[k], row.Run, row.What));
        }
    }
    // This plan's orders differ: APR pays the least interest with the pledge, and not every
    // order is best at it.
    const ComparisonRow& interest = rows[7];
    ASSERT_EQ(interest.What, ComparedFigure::InterestPaid);
    EXPECT_TRUE(interest.Cells[0].Best);
    EXPECT_FALSE(interest.Cells[3].Best);
    EXPECT_EQ(ComparisonCellDescription(interest, PayoffOrder::Apr),
              "Annual Percentage Rate, with pledge, Total Interest Paid: " + interest.Cells[0].Text +
                  ", the best of the four orders");
    EXPECT_EQ(ComparisonTable(rows).Text(interest.Cells[3].Name), interest.Cells[3].Text);
}

// A run that never ends is never best; the orders that end are.
TEST(OrderComparison, ARunThatNeverEndsIsNotBest)
{
    PlanValues plan = emptyPlan(1);
    plan.PledgeMoney = 0.0L;
    addCreditor(plan, "Small", 10.0L, 500.0L, 50.0L, 50.0L);
    addCreditor(plan, "Sinking", 30.0L, 20000.0L, 100.0L, 100.0L); // less than its $500 of interest
    OrderComparison comparison;
    comparison.Open(plan, 2027);
    for (const ComparisonRow& row : ComparisonRows(comparison)) {
        for (const ComparisonCell& cell : row.Cells) {
            EXPECT_FALSE(cell.Best) << cell.Name;
            EXPECT_TRUE(cell.Text == NeverText || cell.Text == NotApplicableText)
                << cell.Name << " " << cell.Text;
        }
    }
}

// What the comparison says of runs that never end: the debt and why (Sinking's $100 against
// 2.5 % of $20,000 a month), then for each order whose with-pledge run never ends the pledge
// that ends it (a run with it ends, a dollar less does not); with pledge money that ends
// every order, that the pledge ends what runs without it never do. A plan that ends says
// nothing.
TEST(OrderComparison, SaysWhatNeverEndsAndWhatEndsIt)
{
    PlanValues plan = emptyPlan(1);
    plan.PledgeMoney = 0.0L;
    addCreditor(plan, "Small", 10.0L, 500.0L, 50.0L, 50.0L);
    addCreditor(plan, "Sinking", 30.0L, 20000.0L, 100.0L, 100.0L);
    OrderComparison comparison;
    comparison.Open(plan, 2027);
    std::string expected =
        "Never paid off:\nSinking: the $100.00 payment does not cover its $500.00 of monthly interest";
    for (const PayoffOrder order : AllPayoffOrders) {
        const AmountToEnd& pledge = comparison.Engine(order).PledgeNeeded();
        ASSERT_TRUE(pledge.Amount.has_value());
        EXPECT_FALSE(fppWith(comparison.Plan(order), *pledge.Amount).NeverEnds);
        EXPECT_TRUE(fppWith(comparison.Plan(order), *pledge.Amount - 1).NeverEnds);
        expected +=
            "\n" + OrderTitle(order) + ": a pledge of " + AmountToEndText(pledge) + " a month ends it.";
    }
    EXPECT_EQ(ComparisonNeverEndingNotice(comparison), expected);

    comparison.SetPledgeMoney(1000.0L); // $1,150 a month against $500 of interest
    EXPECT_EQ(ComparisonNeverEndingNotice(comparison),
              "Never paid off:\nSinking: the $100.00 payment does not cover its $500.00 of monthly interest\n"
              "Without pledge money it is never paid off; the pledge money shown ends it in every order.");

    OrderComparison ends;
    ends.Open(household(), 2027);
    EXPECT_EQ(ComparisonNeverEndingNotice(ends), "");
}

// One debt: every order is the same plan, so every row ties in all four and says so rather
// than marking every cell best; a plan whose orders differ has rows that do not.
TEST(OrderComparison, AllFourOrdersAlikeAreToldAsSuch)
{
    PlanValues one = emptyPlan(1);
    one.PledgeMoney = 50.0L;
    addCreditor(one, "Visa", 19.9L, 2400.0L, 60.0L, 15.0L);
    OrderComparison comparison;
    comparison.Open(one, 2027);
    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    EXPECT_TRUE(AllOrdersSame(rows));
    for (const ComparisonRow& row : rows) {
        EXPECT_TRUE(row.AllSame);
        EXPECT_EQ(ComparisonCellDescription(row, PayoffOrder::Quick),
                  ComparisonCellCaption(PayoffOrder::Quick, row.Run, row.What) + ": " + row.Cells[1].Text +
                      ", all four orders give the same figures");
    }

    OrderComparison differ;
    differ.Open(household(), 2027);
    const std::vector<ComparisonRow> mixed = ComparisonRows(differ);
    EXPECT_FALSE(AllOrdersSame(mixed));
    const auto interest = std::find_if(mixed.begin(), mixed.end(), [](const ComparisonRow& row) {
        return row.Run == Scenario::FPP && row.What == ComparedFigure::InterestPaid;
    });
    ASSERT_NE(interest, mixed.end());
    EXPECT_FALSE(interest->AllSame);
}

struct GoalCase {
    const char* what;
    std::uint8_t repaymentPlan;
    PayoffOrder order;
    int byYear, byMonth;
};

// The pledge found ends FPP (run as the window runs it) by the month, and one dollar less
// does not.
TEST(PledgeGoal, ThePledgeFoundEndsByTheMonthAndOneDollarLessDoesNot)
{
    const GoalCase cases[] = {
        {"immediate, APR, two years", repayment::Immediate, PayoffOrder::Apr, 2029, 3},
        {"immediate, smallest balance, twenty-one months", repayment::Immediate, PayoffOrder::Balance, 2028,
         12},
        {"deferred, custom, one year", repayment::Deferred, PayoffOrder::Custom, 2028, 4},
        {"deferred, the second month", repayment::Deferred, PayoffOrder::Quick, 2027, 5},
        {"immediate, the first month", repayment::Immediate, PayoffOrder::Quick, 2027, 4},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PlanValues plan = household(c.repaymentPlan);
        const PledgeGoal goal = FindPledgeGoal(plan, c.order, 2027, c.byYear, c.byMonth);
        ASSERT_TRUE(goal.Reached) << goal.Reason;
        ASSERT_GT(goal.Pledge, 0);
        const PlanValues ordered = PlanInOrder(plan, c.order);
        const PlanCalendar calendar{4, 2027};
        const std::int32_t target = MonthNumberOf(calendar, c.byYear, c.byMonth);
        const ScenarioResult enough = fppWith(ordered, goal.Pledge);
        const ScenarioResult less = fppWith(ordered, goal.Pledge - 1);
        EXPECT_FALSE(enough.NeverEnds);
        EXPECT_LE(enough.Months, target);
        EXPECT_GT(less.Months, target);
        EXPECT_EQ(goal.PledgeNeeded, PledgeText(static_cast<long double>(goal.Pledge)));
        EXPECT_EQ(goal.DebtFreeDate, MonthDateText(calendar, enough.Months));
        EXPECT_EQ(goal.Reason, "");
    }
}

TEST(PledgeGoal, SaysWhyNoPledgeReachesTheMonth)
{
    struct Case {
        const char* what;
        std::uint8_t repaymentPlan;
        int byYear, byMonth;
        const char* reason;
    };
    const Case cases[] = {
        {"before the start", repayment::Immediate, 2027, 3,
         "Mar 2027 is before the plan's start month, Apr 2027."},
        {"a deferred plan's first month", repayment::Deferred, 2027, 4,
         "Under a Deferred plan the pledge money is first paid in May 2027, after Apr 2027."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PledgeGoal goal =
            FindPledgeGoal(household(c.repaymentPlan), PayoffOrder::Apr, 2027, c.byYear, c.byMonth);
        EXPECT_FALSE(goal.Reached);
        EXPECT_EQ(goal.PledgeNeeded, "");
        EXPECT_EQ(goal.DebtFreeDate, "");
        EXPECT_EQ(goal.Reason, c.reason);
    }
}

TEST(PledgeGoal, APlanThatAlreadyEndsInTimeNeedsNoPledge)
{
    const PledgeGoal goal = FindPledgeGoal(household(), PayoffOrder::Apr, 2027, 2060, 1);
    EXPECT_TRUE(goal.Reached);
    EXPECT_EQ(goal.PledgeNeeded, "$0.00");
    EXPECT_EQ(goal.DebtFreeDate,
              MonthDateText({4, 2027}, fppWith(PlanInOrder(household(), PayoffOrder::Apr), 0).Months));
}

// The question and its answer as Compare Orders shows them, the report prints them and the
// command line heads its answer; a goal written out by hand, not found by the search.
TEST(PledgeGoal, IsToldInOneSentenceAndOneLine)
{
    PledgeGoal reached;
    reached.Order = PayoffOrder::Quick;
    reached.By = "Jun 2030";
    reached.Reached = true;
    reached.PledgeNeeded = "$123.00";
    reached.DebtFreeDate = "May 2030";
    reached.Pledge = 123;
    PledgeGoal missed;
    missed.Order = PayoffOrder::Apr;
    missed.By = "Mar 2027";
    missed.Reason = "Mar 2027 is before the plan's start month, Apr 2027.";

    EXPECT_EQ(GoalQuestion(reached), "Debt-free by Jun 2030");
    EXPECT_EQ(GoalAnswer(reached), "A pledge of $123.00 a month makes the plan debt-free by Jun 2030 in the "
                                   "Quick Elimination order: debt-free in May 2030.");
    EXPECT_EQ(GoalLine(reached),
              "Debt-free by Jun 2030: $123.00 a month (Quick Elimination, debt-free in May 2030)");
    EXPECT_EQ(GoalQuestion(missed), "Debt-free by Mar 2027");
    EXPECT_EQ(GoalAnswer(missed), "No pledge makes the plan debt-free by Mar 2027. Mar 2027 is before the "
                                  "plan's start month, Apr 2027.");
    EXPECT_EQ(GoalLine(missed),
              "Debt-free by Mar 2027: Mar 2027 is before the plan's start month, Apr 2027.");
}

// Within the guard's months the search answers "what pledge ends this plan at all": a debt
// whose payment does not cover its interest ends with the pledge found and not with a
// dollar less.
TEST(SmallestPledgeWithin, FindsThePledgeWithWhichANeverEndingPlanEnds)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Sinking", 30.0L, 20000.0L, 100.0L, 100.0L);
    ASSERT_TRUE(fppWith(plan, 0).NeverEnds);
    const PledgeSearch search = SmallestPledgeWithin(plan, NeverEndingGuardMonths, 2026);
    ASSERT_TRUE(search.Found);
    EXPECT_FALSE(fppWith(plan, search.Pledge).NeverEnds);
    EXPECT_TRUE(fppWith(plan, search.Pledge - 1).NeverEnds);
    EXPECT_EQ(search.Fpp.Months, fppWith(plan, search.Pledge).Months);

    // A plan without debts is debt-free already.
    const PledgeSearch none = SmallestPledgeWithin(emptyPlan(1), 0, 2026);
    EXPECT_TRUE(none.Found);
    EXPECT_EQ(none.Pledge, 0);
}

TEST(PledgeSweep, GivesTheWindowsFppTextsAtEachPledge)
{
    const PlanValues plan = household(repayment::Deferred);
    const std::vector<SweepPoint> points = SweepPledges(plan, 2027, 0, 25050, 12500);
    ASSERT_EQ(points.size(), 3u); // 0, 125 and 250 dollars; 250.50 is not a whole step
    for (const SweepPoint& p : points) {
        PlanValues at = plan;
        at.PledgeMoney = static_cast<long double>(p.PledgeCents) / 100.0L;
        const TextTable window = windowTable(at);
        std::vector<TextTable::Row> fpp;
        for (const TextTable::Row& row : window.Rows())
            if (row.first.rfind("FPP_", 0) == 0)
                fpp.push_back(row);
        EXPECT_EQ(p.Texts.Rows(), fpp) << p.PledgeCents;
    }
    EXPECT_EQ(points[2].PledgeCents, 25000);
    EXPECT_LT(points[2].Fpp.Months, points[0].Fpp.Months);

    EXPECT_EQ(SweepPledges(plan, 2027, 500, 500, 1).size(), 1u);
    EXPECT_THROW(SweepPledges(plan, 2027, 10, 0, 1), std::invalid_argument);
    EXPECT_THROW(SweepPledges(plan, 2027, 0, 10, 0), std::invalid_argument);
    EXPECT_THROW(SweepPledges(plan, 2027, 0, MaxSweepPoints, 1), std::invalid_argument);
}

// The current pledge takes its place among the sweep's pledges: instead of the sweep's own
// point of that pledge, between two, first, or not at all beyond the last.
TEST(PledgeSweep, TakesTheCurrentPledgeInItsPlace)
{
    auto sweepOf = [](std::initializer_list<std::int64_t> cents) {
        std::vector<SweepPoint> sweep;
        for (const std::int64_t c : cents) {
            SweepPoint p;
            p.PledgeCents = c;
            p.Texts.Set("FPP_DebtFreeDate", "swept");
            sweep.push_back(p);
        }
        return sweep;
    };
    struct Case {
        std::int64_t current;
        std::vector<std::int64_t> pledges; // in the order given back
        int currentAt;                     // -1: left out
    };
    const Case cases[] = {
        {5000, {0, 5000, 10000}, 1},  {7550, {0, 5000, 7550, 10000}, 2}, {0, {0, 5000, 10000}, 0},
        {10000, {0, 5000, 10000}, 2}, {10001, {0, 5000, 10000}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        SweepPoint current;
        current.PledgeCents = c.current;
        current.Texts.Set("FPP_DebtFreeDate", "current");
        const std::vector<SweepPoint> points = WithCurrentPledge(sweepOf({0, 5000, 10000}), current);
        std::vector<std::int64_t> pledges;
        for (const SweepPoint& p : points)
            pledges.push_back(p.PledgeCents);
        EXPECT_EQ(pledges, c.pledges);
        for (std::size_t k = 0; k < points.size(); ++k)
            EXPECT_EQ(points[k].Texts.Text("FPP_DebtFreeDate"),
                      static_cast<int>(k) == c.currentAt ? "current" : "swept")
                << k;
    }
    EXPECT_TRUE(WithCurrentPledge({}, SweepPoint{}).empty());

    // The current point of an engine is the sweep's point of the same pledge.
    const PlanValues plan = household();
    ReductionEngine engine;
    engine.SetBuildsSchedule(false);
    engine.Open(plan, 2027);
    engine.CalcMP();
    engine.SetPledgeMoney(Real6(125.0L));
    engine.CalcFPP();
    const SweepPoint fromEngine = SweepPointOf(engine, 12500);
    const SweepPoint swept = SweepPledges(plan, 2027, 12500, 12500, 1).front();
    EXPECT_EQ(fromEngine.Texts.Rows(), swept.Texts.Rows());
    EXPECT_EQ(fromEngine.Fpp.Months, swept.Fpp.Months);
}

} // namespace
