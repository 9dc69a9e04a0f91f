// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/scenarios.h"

#include "core/payoff/graphscale.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// Records what a run reports, as the window would show it.
class RecordingView : public ReductionView {
public:
    void SetGauge(int pixels) override { gauge.push_back(pixels); }
    void ShowFigures(Scenario s, const ScenarioFigures& f) override
    {
        figures[static_cast<int>(s)] = f;
        ++showCount[static_cast<int>(s)];
    }
    void ShowScales(std::int32_t i, std::int32_t m) override
    {
        interestScale = i;
        monthsScale = m;
    }
    void ShowBars(Scenario s, std::int16_t i, std::int16_t t) override { bars[static_cast<int>(s)] = {i, t}; }

    std::vector<int> gauge;
    ScenarioFigures figures[4];
    int showCount[4] = {};
    std::int32_t interestScale = -1, monthsScale = -1;
    std::pair<std::int16_t, std::int16_t> bars[4];
};

struct AllScenarios {
    ReductionEngine engine;
    RecordingView view;

    explicit AllScenarios(const PlanValues& plan, std::int16_t year = 2026)
    {
        engine.SetView(&view);
        engine.Open(plan, year);
        engine.CalcAllScenarios();
    }
    const ScenarioResult& r(Scenario s) const { return engine.Result(s); }
    const ScenarioFigures& f(Scenario s) const { return view.figures[static_cast<int>(s)]; }
};

PlanValues cardPlan()
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Card", 18.0L, 1000.0L, 25.0L, 15.0L);
    return plan;
}

// One card alone: MP is the declining statement payment, MPP the payment held constant;
// the single-debt policies of the Debt Analysis window run the same months.
TEST(Scenarios, OneCardUnderEachScenario)
{
    AllScenarios run(cardPlan());
    EXPECT_EQ(run.r(Scenario::MP).Months, 113);
    EXPECT_EQ(run.r(Scenario::MP).Interest, 925);
    EXPECT_EQ(run.r(Scenario::MP).MoneyPaid, 1925);
    EXPECT_EQ(run.f(Scenario::MP).DebtFreeDate, "May 2035");
    EXPECT_EQ(run.f(Scenario::MP).MonthsRequired, "113");
    EXPECT_EQ(*run.f(Scenario::MP).Yr, "9");
    EXPECT_EQ(*run.f(Scenario::MP).Mo, "5");
    EXPECT_EQ(run.f(Scenario::MP).InterestPaid, "$925");
    EXPECT_EQ(run.f(Scenario::MP).MoneyPaid, "$1,925");

    EXPECT_EQ(run.r(Scenario::MPP).Months, 62);
    EXPECT_EQ(run.f(Scenario::MPP).InterestPaid, "$539");
    EXPECT_EQ(run.f(Scenario::MPP).MoneyPaid, "$1,539");
    EXPECT_EQ(*run.f(Scenario::MPP).MoneySaved, "$386");
    EXPECT_EQ(*run.f(Scenario::MPP).YrSaved, "4");
    EXPECT_EQ(*run.f(Scenario::MPP).MoSaved, "3");

    // Roll-over with one debt: the constant whole-dollar payment, interest as paid − balance.
    EXPECT_EQ(run.r(Scenario::FPN).Months, 62);
    EXPECT_EQ(run.f(Scenario::FPN).MonthsRequired, " 62");
    EXPECT_EQ(run.r(Scenario::FPN).Interest, run.r(Scenario::FPN).MoneyPaid - 1000);
    // No pledge: FPP gives FPN's figures.
    EXPECT_EQ(run.r(Scenario::FPP).Months, run.r(Scenario::FPN).Months);
    EXPECT_EQ(run.r(Scenario::FPP).MoneyPaid, run.r(Scenario::FPN).MoneyPaid);
    EXPECT_EQ(run.engine.Schedule().size(), 62u);
}

// Each button's run stands on its own: pressed first, MPP, FPN and FPP measure against the
// same MP baseline as after MP, while the MP panel and bars stay as the opening left them.
TEST(Scenarios, EachRunWithoutMpFirstSavesAgainstTheSameBaseline)
{
    PlanValues plan = cardPlan();
    addCreditor(plan, "Loan", 6.0L, 2000.0L, 100.0L, 100.0L);
    plan.PledgeMoney = 40.0L;
    const AllScenarios reference(plan);
    for (Scenario s : {Scenario::MPP, Scenario::FPN, Scenario::FPP}) {
        SCOPED_TRACE(static_cast<int>(s));
        ReductionEngine engine;
        RecordingView view;
        engine.SetView(&view);
        engine.Open(plan, 2026);
        engine.Calc(s);
        const ScenarioPanel& panel = engine.Panel(s);
        const ScenarioPanel& expected = reference.engine.Panel(s);
        EXPECT_EQ(panel.MoneySaved, expected.MoneySaved);
        EXPECT_EQ(panel.YrSaved, expected.YrSaved);
        EXPECT_EQ(panel.MoSaved, expected.MoSaved);
        EXPECT_EQ(engine.InterestBar(s), reference.engine.InterestBar(s));
        EXPECT_EQ(engine.TimeBar(s), reference.engine.TimeBar(s));
        EXPECT_EQ(engine.Panel(Scenario::MP).MoneyPaid, "$");
        EXPECT_EQ(engine.InterestBar(Scenario::MP), 0);
        EXPECT_EQ(view.showCount[0], 0);
        EXPECT_EQ(view.interestScale, -1);
    }
}

// FPP builds its schedule afresh on every run, and a new opening drops the old plan's one.
TEST(Scenarios, FppReplacesItsScheduleAndOpeningDropsIt)
{
    ReductionEngine engine;
    engine.Open(cardPlan(), 2026);
    engine.CalcFPP();
    engine.CalcFPP();
    EXPECT_EQ(engine.Schedule().size(), 62u);
    EXPECT_EQ(engine.Schedule().Tail()->TotalBalance(), 0);
    engine.Open(emptyPlan(3), 2026);
    EXPECT_TRUE(engine.Schedule().empty());
}

// The scales and bars follow MP: interest 925 → scale 930, months 113 → 120.
TEST(Scenarios, MpSetsTheScalesAndEveryScenarioItsBars)
{
    AllScenarios run(cardPlan());
    EXPECT_EQ(run.view.interestScale, 930);
    EXPECT_EQ(run.view.monthsScale, 120);
    EXPECT_EQ(run.view.bars[0].first, 198 * 925 / 930);
    EXPECT_EQ(run.view.bars[0].second, 198 * 113 / 120);
    EXPECT_EQ(run.view.bars[1].first, 198 * 539 / 930);
    EXPECT_EQ(run.view.bars[1].second, 198 * 62 / 120);
    EXPECT_EQ(run.engine.TimeBar(Scenario::FPP), 198 * 62 / 120);
    EXPECT_EQ(run.view.gauge.back(), 200);
}

TEST(Scenarios, MpMonthsAreTheLongestDebtNotTheSum)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Short", 0.0L, 100.0L, 10.0L, 10.0L); // 10 months
    addCreditor(plan, "Long", 0.0L, 250.0L, 10.0L, 10.0L);  // 25 months
    AllScenarios run(plan);
    EXPECT_EQ(run.r(Scenario::MP).Months, 25);
    EXPECT_EQ(run.r(Scenario::MPP).Months, 25);
    EXPECT_EQ(run.r(Scenario::MP).MoneyPaid, 350);
}

// A loan (cap = payment) pays the same every month but the last; a card whose statement
// payment is below its cap pays the statement first, then at least the cap.
TEST(Scenarios, LoanAndCardBelowItsCap)
{
    PlanValues loan = emptyPlan(1);
    addCreditor(loan, "Loan", 0.0L, 1050.0L, 100.0L, 100.0L);
    AllScenarios loanRun(loan);
    EXPECT_EQ(loanRun.r(Scenario::MP).Months, 11);
    EXPECT_EQ(loanRun.r(Scenario::MPP).Months, 11);
    EXPECT_EQ(loanRun.r(Scenario::MP).MoneyPaid, 1050);

    PlanValues card = emptyPlan(1);
    addCreditor(card, "Card", 0.0L, 100.0L, 5.0L, 20.0L); // 5 first, then 20 a month
    AllScenarios cardRun(card);
    EXPECT_EQ(cardRun.r(Scenario::MP).Months, 6); // 5 + 20*4 + 15
    EXPECT_EQ(cardRun.r(Scenario::MPP).Months, 6);
}

// Two debts without interest, so every month can be followed by hand. A (50, paying 20) is
// paid off in month 3 with 10 to spare, which already goes to B that month; from month 4
// on B receives both payments.
TEST(Scenarios, RollOverHandsFreedMoneyToTheNextDebt)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "A", 0.0L, 50.0L, 20.0L, 20.0L);
    addCreditor(plan, "B", 0.0L, 100.0L, 10.0L, 10.0L);
    AllScenarios run(plan);
    EXPECT_EQ(run.r(Scenario::MP).Months, 10);
    EXPECT_EQ(run.r(Scenario::FPN).Months, 5);
    EXPECT_EQ(run.r(Scenario::FPN).MoneyPaid, 150);
    EXPECT_EQ(run.r(Scenario::FPN).Interest, 0);
    EXPECT_EQ(*run.f(Scenario::FPN).MoneySaved, "$0");
    EXPECT_EQ(*run.f(Scenario::FPN).MoSaved, "5");

    const PayoffSchedule& s = run.engine.Schedule();
    ASSERT_EQ(s.size(), 5u);
    const std::vector<std::array<int, 4>> expected = {// payment A, payment B, balance A, balance B
                                                      {20, 10, 30, 90},
                                                      {20, 10, 10, 80},
                                                      {10, 20, 0, 60},
                                                      {0, 30, 0, 30},
                                                      {0, 30, 0, 0}};
    std::size_t k = 0;
    for (const TScheduleMonth* m = s.Head(); m; m = s.Next(m), ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(m->Payments[1], expected[k][0]);
        EXPECT_EQ(m->Payments[2], expected[k][1]);
        EXPECT_EQ(m->Balances[1], expected[k][2]);
        EXPECT_EQ(m->Balances[2], expected[k][3]);
        EXPECT_EQ(m->TotalBalance(), expected[k][2] + expected[k][3]);
        for (std::size_t i = 3; i <= 30; ++i) {
            EXPECT_EQ(m->Payments[i], 0);
            EXPECT_EQ(m->Balances[i], 0);
        }
    }
    EXPECT_EQ(s.Head()->DateLabel.str(), "Jan 2026");
    EXPECT_EQ(s.Tail()->DateLabel.str(), "May 2026");
}

// The pledge joins the pool from month 1 (Immediate) or month 2 (Deferred).
TEST(Scenarios, PledgeMoneyImmediateOrDeferred)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "A", 0.0L, 50.0L, 20.0L, 20.0L);
    addCreditor(plan, "B", 0.0L, 100.0L, 10.0L, 10.0L);
    plan.PledgeMoney = 5.0L;

    plan.RepaymentPlan = repayment::Immediate;
    AllScenarios immediate(plan);
    EXPECT_EQ(immediate.engine.Schedule().Head()->Payments[1], 25);
    EXPECT_EQ(immediate.engine.Schedule().Head()->Payments[2], 10);

    plan.RepaymentPlan = repayment::Deferred;
    AllScenarios deferred(plan);
    const PayoffSchedule& s = deferred.engine.Schedule();
    EXPECT_EQ(s.Head()->Payments[1], 20);
    EXPECT_EQ(s.Month(2)->Payments[1], 25);
    EXPECT_EQ(deferred.r(Scenario::FPP).MoneyPaid, 150);

    // A deferred plan whose debts all go in month 1 never uses its pledge: FPP = FPN.
    PlanValues quick = emptyPlan(1);
    addCreditor(quick, "A", 12.0L, 50.0L, 60.0L, 60.0L);
    quick.PledgeMoney = 100.0L;
    quick.RepaymentPlan = repayment::Deferred;
    AllScenarios once(quick);
    EXPECT_EQ(once.r(Scenario::FPP).Months, 1);
    EXPECT_EQ(once.r(Scenario::FPP).MoneyPaid, once.r(Scenario::FPN).MoneyPaid);
}

// A payment equal to balance plus interest pays the debt in month 1; under roll-over its
// whole payment joins the pool from month 2. The schedule shows the final payment in the
// month the debt goes, balance 0 from then on and payment 0 after it.
TEST(Scenarios, DebtPaidOffInItsFirstMonth)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Gone", 12.0L, 100.0L, 101.0L, 101.0L); // 100 + 1.00 interest
    addCreditor(plan, "Rest", 0.0L, 300.0L, 50.0L, 50.0L);
    AllScenarios run(plan);
    EXPECT_EQ(run.r(Scenario::MP).Months, 6);
    const PayoffSchedule& s = run.engine.Schedule();
    EXPECT_EQ(s.Month(1)->Payments[1], 101);
    EXPECT_EQ(s.Month(1)->Balances[1], 0);
    EXPECT_EQ(s.Month(2)->Payments[1], 0);
    EXPECT_EQ(s.Month(2)->Payments[2], 151);   // its own 50 and the freed 101
    EXPECT_EQ(run.r(Scenario::FPN).Months, 3); // 50, 151, 99
}

TEST(Scenarios, EmptyPlanReportsNoMonthsAndTheMonthBeforeTheStart)
{
    for (bool zeroBalances : {false, true}) {
        PlanValues plan = emptyPlan(1);
        if (zeroBalances) {
            addCreditor(plan, "Zero", 18.0L, 0.0L, 25.0L, 15.0L);
            addCreditor(plan, "Nil", 9.0L, 0.0L, 10.0L, 10.0L);
        }
        AllScenarios run(plan, 1998);
        for (Scenario sc : {Scenario::MP, Scenario::MPP, Scenario::FPN, Scenario::FPP}) {
            SCOPED_TRACE(static_cast<int>(sc));
            EXPECT_EQ(run.r(sc).Months, 0);
            EXPECT_FALSE(run.r(sc).NeverEnds);
            EXPECT_EQ(run.f(sc).DebtFreeDate, "Dec 1997");
        }
        EXPECT_TRUE(run.engine.Schedule().empty());
        // No whole dollar to repay: the gauge is never divided by zero and ends full.
        EXPECT_EQ(run.view.gauge.back(), 200);
        EXPECT_EQ(run.view.interestScale, 10);
    }
}

// A balance below half a dollar leaves a total of 0 whole dollars: the MP/MPP gauge stays
// empty while it runs instead of dividing by zero.
TEST(Scenarios, GaugeWithAZeroDollarTotal)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Cents", 0.0L, 0.375L, 0.125L, 0.125L);
    AllScenarios run(plan);
    EXPECT_EQ(run.engine.Totals().TotalBalance, 0);
    EXPECT_EQ(run.r(Scenario::MP).Months, 3);
    EXPECT_EQ(run.view.gauge.front(), 0);
}

TEST(Scenarios, ProgressPointsEvery36MonthsPerDebtAndEvery7RollOverMonths)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Loan", 0.0L, 1000.0L, 10.0L, 10.0L); // 100 months
    ReductionEngine engine;
    RecordingView view;
    engine.SetView(&view);
    engine.Open(plan, 2026);
    engine.CalcMP();
    EXPECT_EQ(view.showCount[0], 1 + 2 + 1); // month 1, 36, 72, the end
    engine.CalcFPN();
    EXPECT_EQ(view.showCount[2], 14 + 1); // months 7, 14, ... 98, the end
}

TEST(Summary, TotalsAndTexts)
{
    PlanValues plan = emptyPlan(12);
    plan.Strategy = strategy::CustomArrangement;
    plan.RepaymentPlan = repayment::Deferred;
    plan.PledgeMoney = 49.50L; // half to even: 50
    addCreditor(plan, "A", 18.0L, 1234.50L, 25.50L, 15.0L);
    addCreditor(plan, "B", 9.0L, 1000.25L, 100.50L, 100.50L);
    ReductionEngine engine;
    engine.Open(plan, 1998);
    const SummaryTexts t = SummaryPanelTexts(engine.Totals(), engine.Calendar());
    EXPECT_EQ(t.NoOfDebts, "2");
    EXPECT_EQ(t.StartMonth, "Dec 1998");
    EXPECT_EQ(t.Plan, "Deferred");
    EXPECT_EQ(t.Strategy, "Custom");
    EXPECT_EQ(t.Balance, "$2,235"); // 2234.75
    EXPECT_EQ(t.Payments, "$126");  // 26 + 100, each rounded half-even
    EXPECT_EQ(t.PledgeMoney, "$50");
    EXPECT_EQ(t.PmtsPlusPledge, "$176");
}

// Runs that cannot end stop after 1200 months and say so instead of showing numbers.
TEST(Guard, PaymentBelowTheInterestNeverEnds)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Under", 24.0L, 1000.0L, 10.0L, 10.0L); // 20.00 interest a month
    AllScenarios run(plan);
    for (Scenario sc : {Scenario::MP, Scenario::MPP, Scenario::FPN, Scenario::FPP}) {
        SCOPED_TRACE(static_cast<int>(sc));
        EXPECT_TRUE(run.r(sc).NeverEnds);
        EXPECT_EQ(run.f(sc).DebtFreeDate, NeverText);
        EXPECT_EQ(run.f(sc).MonthsRequired, NotApplicableText);
        EXPECT_EQ(run.f(sc).InterestPaid, NotApplicableText);
        EXPECT_EQ(run.f(sc).MoneyPaid, NotApplicableText);
        if (sc != Scenario::MP) {
            EXPECT_EQ(*run.f(sc).MoneySaved, NotApplicableText);
            EXPECT_EQ(*run.f(sc).YrSaved, NotApplicableText);
        }
    }
    EXPECT_EQ(*run.f(Scenario::MP).Yr, NotApplicableText);
    EXPECT_EQ(run.engine.Schedule().size(), 1200u); // the months it computed
    // No run ended: nothing to scale by and no bar drawn from the stopped runs' partial sums.
    EXPECT_EQ(run.view.interestScale, 0);
    EXPECT_EQ(run.view.monthsScale, 0);
    for (int s = 0; s < ScenarioCount; ++s)
        EXPECT_EQ(run.view.bars[s], (std::pair<std::int16_t, std::int16_t>{0, 0})) << s;
}

// MP never ends, the others do: MP has no bar, the runs that ended set the scales, and bars
// drawn before a scale changed are drawn again to it.
TEST(Guard, TheScalesComeFromTheRunsThatEnd)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Level", 24.0L, 5000.0L, 103.0L, 10.0L);
    AllScenarios run(plan);
    ASSERT_TRUE(run.r(Scenario::MP).NeverEnds);
    std::int64_t interest = 0;
    std::int32_t months = 0;
    for (Scenario sc : {Scenario::MPP, Scenario::FPN, Scenario::FPP}) {
        ASSERT_FALSE(run.r(sc).NeverEnds);
        interest = std::max(interest, run.r(sc).Interest);
        months = std::max(months, run.r(sc).Months);
    }
    EXPECT_EQ(run.engine.InterestScale(), GraphScale(interest));
    EXPECT_EQ(run.engine.MonthsScale(), GraphScale(months));
    EXPECT_EQ(run.view.interestScale, run.engine.InterestScale());
    EXPECT_EQ(run.view.bars[0], (std::pair<std::int16_t, std::int16_t>{0, 0}));
    for (int s = 1; s < ScenarioCount; ++s) {
        const auto sc = static_cast<Scenario>(s);
        EXPECT_EQ(run.view.bars[s].first, BarHeight(198, run.r(sc).Interest, run.engine.InterestScale()))
            << s;
        EXPECT_EQ(run.view.bars[s].second, BarHeight(198, run.r(sc).Months, run.engine.MonthsScale())) << s;
        EXPECT_GT(run.view.bars[s].second, 0) << s;
    }
}

TEST(Guard, SavingsAgainstANeverEndingBaselineAreNotApplicable)
{
    // The declining payment levels off near 800, where the 16 paid equals the interest.
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Level", 24.0L, 5000.0L, 103.0L, 10.0L);
    AllScenarios run(plan);
    EXPECT_TRUE(run.r(Scenario::MP).NeverEnds);
    EXPECT_FALSE(run.r(Scenario::MPP).NeverEnds);
    EXPECT_NE(run.f(Scenario::MPP).DebtFreeDate, NeverText);
    EXPECT_EQ(*run.f(Scenario::MPP).MoneySaved, NotApplicableText);
    EXPECT_EQ(*run.f(Scenario::FPP).MoSaved, NotApplicableText);
}

TEST(Guard, NegativePledgeThatEmptiesThePool)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "A", 12.0L, 500.0L, 50.0L, 50.0L);
    plan.PledgeMoney = -200.0L;
    AllScenarios run(plan);
    EXPECT_FALSE(run.r(Scenario::FPN).NeverEnds);
    EXPECT_TRUE(run.r(Scenario::FPP).NeverEnds);
    EXPECT_EQ(run.f(Scenario::FPP).DebtFreeDate, NeverText);
    EXPECT_EQ(run.engine.Schedule().size(), 1200u);
}

// A hand-made file with a negative balance: that creditor owes nothing, and the others are
// still paid off under every scenario.
TEST(Scenarios, NegativeBalanceDoesNotHideTheOtherDebts)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Credit", 0.0L, -5000.0L, 10.0L, 10.0L);
    addCreditor(plan, "Owed", 0.0L, 100.0L, 10.0L, 10.0L);
    AllScenarios run(plan);
    EXPECT_EQ(run.r(Scenario::MP).Months, 10);
    EXPECT_EQ(run.r(Scenario::MPP).Months, 10);
    EXPECT_EQ(run.r(Scenario::FPN).Months, 5); // its own 10 and the 10 freed by the other
    EXPECT_EQ(run.r(Scenario::FPP).Months, 5);
}

// Extreme plan files: whole-dollar sums beyond 32 bits and balances near the real's top.
TEST(Extremes, ThirtyCreditorsOfAHundredMillion)
{
    PlanValues plan = emptyPlan(1);
    for (int i = 0; i < MaxCreditors; ++i)
        addCreditor(plan, "Big", 9.99L, 99999999.99L, 5000000.0L, 5000000.0L);
    AllScenarios run(plan);
    EXPECT_EQ(run.engine.Totals().TotalBalance, 3000000000LL);
    EXPECT_EQ(SummaryPanelTexts(run.engine.Totals(), run.engine.Calendar()).Balance, "$3,000,000,000");
    EXPECT_EQ(SummaryPanelTexts(run.engine.Totals(), run.engine.Calendar()).Payments, "$150,000,000");
    for (Scenario sc : {Scenario::MP, Scenario::MPP, Scenario::FPN, Scenario::FPP})
        EXPECT_FALSE(run.r(sc).NeverEnds) << static_cast<int>(sc);
    EXPECT_EQ(run.r(Scenario::MP).Months, 22);              // 20 payments of principal and two of interest
    EXPECT_GT(run.r(Scenario::MP).MoneyPaid, 3000000000LL); // billions, not wrapped round
    EXPECT_GT(run.r(Scenario::FPN).MoneyPaid, 3000000000LL);
    // The first month's records hold the true figures past the 32-bit range: each debt owes
    // 99,999,999.99 + 832,499.99991675 interest (0.008325 a month) - 5,000,000 paid
    // = 95,832,499.99 -> $95,832,500, thirty of them $2,874,975,000.
    const TScheduleMonth& first = *run.engine.Schedule().Head();
    EXPECT_EQ(first.Balances[1], 95832500);
    EXPECT_EQ(first.Payments[1], 5000000);
    EXPECT_EQ(first.TotalBalance(), 2874975000LL);
}

TEST(Extremes, BalancesNearTheLargestRealStopInsteadOfOverflowing)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Huge", 99.0L, Real6::MaxValue, 1.0e37L, 1.0e37L);
    addCreditor(plan, "Also", 50.0L, Real6::MaxValue / 2, 1.0L, 1.0L);
    AllScenarios run(plan);
    for (Scenario sc : {Scenario::MP, Scenario::MPP, Scenario::FPN, Scenario::FPP})
        EXPECT_TRUE(run.r(sc).NeverEnds) << static_cast<int>(sc);
    EXPECT_EQ(run.f(Scenario::FPP).DebtFreeDate, NeverText);
}

// A hand-made file whose balances sum to -2^63 dollars or less: the sum is held at the
// bottom of the 64-bit range, and the roll-over runs, whose interest is measured by it, are
// refused as an overflow of the 6-byte real is, instead of wrapping round to a figure.
TEST(Extremes, BalancesSummingBeyondThe64BitRangeRefuseTheRollOverRuns)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Credit", 10.0L, -1.0e30L, 10.0L, 10.0L);
    AllScenarios run(plan);
    EXPECT_EQ(run.engine.Totals().TotalBalance, std::numeric_limits<std::int64_t>::min());
    for (Scenario sc : {Scenario::FPN, Scenario::FPP}) {
        EXPECT_TRUE(run.r(sc).NeverEnds) << static_cast<int>(sc);
        EXPECT_EQ(run.f(sc).InterestPaid, NotApplicableText) << static_cast<int>(sc);
        EXPECT_EQ(*run.f(sc).MoneySaved, NotApplicableText) << static_cast<int>(sc);
    }
}

// A record whose balances lie far below zero beside one that is owed (the engine fuzzer's
// find; no plan file opens with it): the schedule's month total holds at the bottom of the
// 64-bit range instead of overflowing.
TEST(Extremes, ScheduleTotalsOfBalancesFarBelowZeroHoldAtTheBottom)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Owed", 10.0L, 1000.0L, 100.0L, 100.0L);
    addCreditor(plan, "Below", 0.0L, -5000.0L, 10.0L, 10.0L);
    addCreditor(plan, "Far below", 0.0L, -1.0e30L, 10.0L, 10.0L);
    ReductionEngine engine;
    engine.Open(plan, 2027);
    engine.CalcFPP();
    const TScheduleMonth* first = engine.Schedule().Head();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Balances[3], std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(first->Balances[0], std::numeric_limits<std::int64_t>::min());
}

// The command line's schedule runs FPP alone: its savings are measured against a baseline
// worked out for them, and a rate of -1e30 % (whose payments sum past the 64-bit range)
// gives defined figures.
TEST(Extremes, FppAloneOnAHugeNegativeRateMeasuresAgainstARealBaseline)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Odd", -1.0e30L, 1.0L, 0.0L, 0.0L);
    ReductionEngine engine;
    engine.Open(plan, 2026);
    engine.CalcFPP();
    EXPECT_TRUE(engine.Result(Scenario::MP).HasRun);
    EXPECT_TRUE(engine.Result(Scenario::FPP).NeverEnds);
    EXPECT_EQ(engine.Panel(Scenario::FPP).MoneySaved, NotApplicableText);
}

// Savings are differences of two runs: none without a baseline that ran, and "n/a" where the
// difference lies beyond the range of the figures.
TEST(Extremes, SavingsOnlyAgainstARunBaselineAndWithinRange)
{
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    constexpr auto bottom = std::numeric_limits<std::int64_t>::min();
    const PlanCalendar calendar{1, 2026};
    auto ran = [](std::int64_t paid, std::int32_t months) {
        ScenarioResult r;
        r.HasRun = true;
        r.MoneyPaid = paid;
        r.Months = months;
        return r;
    };
    struct Case {
        const char* what;
        ScenarioResult baseline, result;
        std::optional<std::string> moneySaved, yrSaved;
    };
    const Case cases[] = {
        {"a plain saving", ran(5000, 30), ran(4000, 17), "$1,000", "1"},
        {"baseline not run", ScenarioResult{}, ran(4000, 17), std::nullopt, std::nullopt},
        {"saving above the range", ran(top, 30), ran(-1, 17), NotApplicableText, NotApplicableText},
        {"saving below the range", ran(bottom, 30), ran(1, 17), NotApplicableText, NotApplicableText},
        {"the whole range, held", ran(top, 30), ran(0, 17), "$9,223,372,036,854,775,807", "1"},
    };
    for (const Case& c : cases) {
        const ScenarioFigures f = FinalFigures(Scenario::FPN, calendar, c.result, c.baseline);
        EXPECT_EQ(f.MoneySaved, c.moneySaved) << c.what;
        EXPECT_EQ(f.YrSaved, c.yrSaved) << c.what;
    }
}

// A run without a window takes all debts of MP and MPP side by side; a run with one takes
// them one by one. Both must leave the same result, down to the guard and the overflow
// cases of hand-made files (balances and rates near the real's top, negative amounts).
TEST(Scenarios, QuietRunsAgreeWithRunsShownInAWindow)
{
    std::mt19937_64 random(4711);
    auto pick = [&](std::initializer_list<long double> values) {
        return *(values.begin() + static_cast<long>(random() % values.size()));
    };
    for (int round = 0; round < 400; ++round) {
        PlanValues plan = emptyPlan(1);
        const int count = 1 + static_cast<int>(random() % MaxCreditors);
        for (int i = 0; i < count; ++i) {
            const long double balance =
                pick({0.0L, -250.0L, 1234.56L, 98765.43L, 1.0e30L, Real6::MaxValue / 3, Real6::MaxValue}) *
                (1.0L + static_cast<long double>(random() % 1000) / 997.0L);
            const long double payment = pick({0.0L, 10.0L, 25.0L, 480.0L, 1.0e29L, 1.0e37L});
            const long double cap = random() % 3 == 0 ? payment : pick({0.0L, 10.0L, 15.0L, 1.0e28L});
            const long double apr = pick({0.0L, 9.9L, 18.0L, 29.99L, 400.0L, -20.0L, 1.0e30L});
            if (!Real6::fits(balance))
                continue;
            addCreditor(plan, "Debt", apr, balance, payment, cap);
        }
        ReductionEngine quiet;
        quiet.Open(plan, 2026);
        RecordingView view;
        ReductionEngine shown(&view);
        shown.Open(plan, 2026);
        for (Scenario sc : {Scenario::MP, Scenario::MPP}) {
            quiet.Calc(sc);
            shown.Calc(sc);
            const ScenarioResult& a = quiet.Result(sc);
            const ScenarioResult& b = shown.Result(sc);
            EXPECT_EQ(a.Months, b.Months) << round;
            EXPECT_EQ(a.Interest, b.Interest) << round;
            EXPECT_EQ(a.MoneyPaid, b.MoneyPaid) << round;
            EXPECT_EQ(a.NeverEnds, b.NeverEnds) << round;
        }
    }
}

} // namespace

// The payoff month is the month of the last payment, taken from the unrounded balances: a
// last payment of 40 cents shows as $0 in the schedule but is still the payoff. A debt that
// never ends and one that owed nothing have none.
TEST(PayoffDates, MonthOfTheLastPaymentOrNone)
{
    PlanValues plan = emptyPlan(11);
    plan.Strategy = strategy::CustomArrangement;
    addCreditor(plan, "Cents", 0.0L, 20.40L, 10.0L, 10.0L);
    addCreditor(plan, "Nothing", 0.0L, 0.0L, 10.0L, 10.0L);
    addCreditor(plan, "Loan", 0.0L, 45.0L, 10.0L, 10.0L);
    ReductionEngine engine;
    engine.Open(plan, 2026);
    engine.CalcFPP();
    const PayoffSchedule& s = engine.Schedule();
    ASSERT_EQ(s.size(), 3u);
    // Nothing's payment rolls over to Cents in month 1 (20 of 20.40), the 40 cents follow.
    EXPECT_EQ(s.Month(1)->Payments[1], 20);
    EXPECT_EQ(s.Month(2)->Payments[1], 0);
    EXPECT_EQ(PayoffDates(s, engine.Calendar(), 3), (std::vector<std::string>{"Dec 2026", "", "Jan 2027"}));

    PlanValues never = emptyPlan(1);
    addCreditor(never, "Quick", 0.0L, 30.0L, 10.0L, 10.0L);
    addCreditor(never, "Under", 24.0L, 1000.0L, 10.0L, 10.0L);
    never.Strategy = strategy::CustomArrangement;
    engine.Open(never, 2027);
    engine.CalcFPP();
    EXPECT_TRUE(engine.Result(Scenario::FPP).NeverEnds);
    EXPECT_EQ(PayoffDates(engine.Schedule(), engine.Calendar(), 2),
              (std::vector<std::string>{"Mar 2027", ""}));
    engine.FreeSchedule();
    EXPECT_EQ(PayoffDates(engine.Schedule(), engine.Calendar(), 2), (std::vector<std::string>{"", ""}));
}

// The month-by-month totals of each scenario: the plan's balance at point 0, zero at the
// scenario's last month; FPP's agree with its schedule to the dollar each creditor rounds.
TEST(BalanceTrace, EachScenarioFromTheTotalToZero)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Card", 18.0L, 1000.0L, 25.0L, 15.0L);
    addCreditor(plan, "Loan", 6.0L, 2400.0L, 110.0L, 110.0L);
    AllScenarios all(plan);
    for (const Scenario s : {Scenario::MP, Scenario::MPP, Scenario::FPN, Scenario::FPP}) {
        SCOPED_TRACE(static_cast<int>(s));
        const BalanceTrace trace = all.engine.TotalBalances(s);
        EXPECT_FALSE(trace.NeverEnds);
        ASSERT_EQ(trace.Totals.size(), static_cast<std::size_t>(all.r(s).Months) + 1);
        EXPECT_EQ(trace.Totals.front(), 3400);
        EXPECT_EQ(trace.Totals.back(), 0);
        EXPECT_GT(trace.Totals[1], 0);
    }
    const BalanceTrace fpp = all.engine.TotalBalances(Scenario::FPP);
    const PayoffSchedule& schedule = all.engine.Schedule();
    for (std::size_t k = 1; k <= schedule.size(); ++k)
        EXPECT_NEAR(fpp.Totals[k], schedule.Month(k)->TotalBalance(), 2) << k;
    // MP on its own: the card's declining payment outlasts the loan, whose months end first.
    const BalanceTrace mp = all.engine.TotalBalances(Scenario::MP);
    EXPECT_EQ(mp.Totals[1], 1000 + 15 - 25 + 2400 + 12 - 110);

    PlanValues never = emptyPlan(1);
    addCreditor(never, "Under", 24.0L, 1000.0L, 10.0L, 10.0L);
    ReductionEngine engine;
    engine.Open(never, 2027);
    for (const Scenario s : {Scenario::MP, Scenario::FPN}) {
        const BalanceTrace trace = engine.TotalBalances(s);
        EXPECT_TRUE(trace.NeverEnds);
        EXPECT_EQ(trace.Totals.size(), static_cast<std::size_t>(NeverEndingGuardMonths) + 1);
    }
    EXPECT_FALSE(engine.Result(Scenario::MP).HasRun); // the trace leaves the results alone
}
