// SPDX-License-Identifier: GPL-3.0-or-later
// Planned changes on random plans: what must hold whatever the plan.

#include "core/analysis/policies.h"
#include "core/number/rounding.h"
#include "core/plan/ordering.h"
#include "core/reduction/scenarios.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

constexpr std::int16_t StartYear = 2026;

// A household's plan: one to eight debts that mostly end, in the order of a random strategy.
PlanValues randomPlan(std::mt19937_64& random)
{
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    PlanValues plan = emptyPlan(1 + below(12));
    plan.Strategy = static_cast<std::uint8_t>(below(3));
    plan.RepaymentPlan = below(2) == 0 ? repayment::Immediate : repayment::Deferred;
    plan.PledgeMoney = static_cast<long double>(below(5) * 50 + below(100));
    const int count = 1 + below(8);
    for (int i = 0; i < count; ++i) {
        const long double apr = below(4) == 0 ? 0.0L : static_cast<long double>(below(3000)) / 100.0L;
        const long double balance = 100.0L + static_cast<long double>(below(2000000)) / 100.0L;
        const bool loan = below(3) == 0;
        // At least a month's interest and a bit, mostly: some plans never end (with a rate
        // change or without), which the properties must survive too.
        const long double payment = std::max(
            10.0L,
            roundToCents(balance * (apr / 1200.0L + static_cast<long double>(1 + below(40)) / 1000.0L)));
        addCreditor(plan, "Debt " + std::to_string(i + 1), apr, balance, payment, loan ? payment : 10.0L);
    }
    ApplyStrategyOrder(plan);
    return plan;
}

CalendarMonth monthOf(const PlanValues& plan, int n)
{
    const int index = StartYear * 12 + (plan.StartMonth - 1) + (n - 1);
    return {static_cast<std::int16_t>(index / 12), static_cast<std::int16_t>(index % 12 + 1)};
}

struct Figures {
    std::array<ScenarioResult, ScenarioCount> results;
    std::vector<std::int32_t> schedule; // FPP's payments and balances, month by month
    std::array<PolicyResult, PolicyCount> policies;
};

Figures figuresOf(const PlanValues& plan)
{
    Figures f;
    ReductionEngine engine;
    engine.Open(plan, StartYear);
    engine.CalcAllScenarios();
    for (int s = 0; s < ScenarioCount; ++s)
        f.results[static_cast<std::size_t>(s)] = engine.Result(static_cast<Scenario>(s));
    const PayoffSchedule& schedule = engine.Schedule();
    for (const TScheduleMonth* m = schedule.Head(); m; m = schedule.Next(m)) {
        f.schedule.insert(f.schedule.end(), m->Balances.begin(), m->Balances.end());
        f.schedule.insert(f.schedule.end(), m->Payments.begin(), m->Payments.end());
    }
    DebtAnalysis analysis;
    analysis.Open(plan, plan.CreditorCount, StartYear);
    for (int p = 0; p < PolicyCount; ++p)
        f.policies[static_cast<std::size_t>(p)] = analysis.RunQuietly(static_cast<Policy>(p));
    return f;
}

void expectSameFigures(const Figures& a, const Figures& b, const std::string& what)
{
    for (std::size_t s = 0; s < a.results.size(); ++s) {
        EXPECT_EQ(a.results[s].Months, b.results[s].Months) << what << ", scenario " << s;
        EXPECT_EQ(a.results[s].Interest, b.results[s].Interest) << what << ", scenario " << s;
        EXPECT_EQ(a.results[s].MoneyPaid, b.results[s].MoneyPaid) << what << ", scenario " << s;
        EXPECT_EQ(a.results[s].NeverEnds, b.results[s].NeverEnds) << what << ", scenario " << s;
    }
    EXPECT_EQ(a.schedule, b.schedule) << what;
    for (std::size_t p = 0; p < a.policies.size(); ++p) {
        EXPECT_EQ(a.policies[p].TotalPayments, b.policies[p].TotalPayments) << what << ", policy " << p;
        EXPECT_EQ(a.policies[p].MoneyPaid.value(), b.policies[p].MoneyPaid.value())
            << what << ", policy " << p;
    }
}

// An extra payment never makes the with-pledge plan end later. Its interest is what was paid,
// in the whole dollars the schedule pays, beyond the balances: the cents of an extra payment
// rounded into a month's whole-dollar payment can count as a dollar more of it, never more.
TEST(ChangeProperties, AnExtraPaymentNeverMakesTheWithPledgePlanLaterOrDearer)
{
    std::mt19937_64 random(31);
    for (int round = 0; round < 300; ++round) {
        PlanValues plan = randomPlan(random);
        ReductionEngine engine;
        engine.Open(plan, StartYear);
        const ScenarioResult before = engine.RunQuietly(Scenario::FPP);
        if (before.NeverEnds)
            continue;
        const int month = 1 + static_cast<int>(random() % static_cast<unsigned>(before.Months));
        const long double amount = static_cast<long double>(1 + random() % 500000) / 100.0L;
        plan.Changes.push_back({ChangeKind::ExtraPayment, monthOf(plan, month), amount, 0});
        engine.Open(plan, StartYear);
        const ScenarioResult after = engine.RunQuietly(Scenario::FPP);
        const std::string what = "round " + std::to_string(round) + ": " +
                                 std::to_string(static_cast<double>(amount)) + " in month " +
                                 std::to_string(month);
        ASSERT_FALSE(after.NeverEnds) << what;
        EXPECT_LE(after.Months, before.Months) << what;
        EXPECT_LE(after.Interest, before.Interest + 1) << what;
    }
}

// A change to what is already in force changes no figure: a rate change to a creditor's own
// rate (the APR order sorted again on the same rates keeps its order), a pledge change to the
// plan's pledge.
TEST(ChangeProperties, AChangeToTheValueInForceChangesNothing)
{
    std::mt19937_64 random(4711);
    for (int round = 0; round < 200; ++round) {
        const PlanValues plan = randomPlan(random);
        const Figures before = figuresOf(plan);
        PlanValues changed = plan;
        const int months = 2 + static_cast<int>(random() % 40);
        for (int k = 1; k <= plan.CreditorCount; ++k)
            if (random() % 2 == 0)
                changed.Changes.push_back(
                    {ChangeKind::RateChange, monthOf(plan, months + k), plan.Apr[k], plan.CreditorId[k]});
        changed.Changes.push_back({ChangeKind::PledgeChange, monthOf(plan, months), plan.PledgeMoney, 0});
        expectSameFigures(before, figuresOf(changed), "round " + std::to_string(round));
    }
}

// Pledge and rate changes dated in or before the start month and extra payments dated before
// it are kept but not used.
TEST(ChangeProperties, ChangesDatedBeforeTheStartChangeNothing)
{
    std::mt19937_64 random(2027);
    for (int round = 0; round < 200; ++round) {
        const PlanValues plan = randomPlan(random);
        const Figures before = figuresOf(plan);
        PlanValues changed = plan;
        const int back = static_cast<int>(random() % 30); // months before the start month
        changed.Changes.push_back({ChangeKind::ExtraPayment, monthOf(plan, -back), 5000.0L, 0});
        changed.Changes.push_back({ChangeKind::PledgeChange, monthOf(plan, 1 - back), 0.0L, 0});
        changed.Changes.push_back({ChangeKind::RateChange, monthOf(plan, 1), 99.0L, plan.CreditorId[1]});
        for (const PlannedChange& c : changed.Changes)
            EXPECT_FALSE(ChangeIsUsed(c, plan.StartMonth, StartYear));
        expectSameFigures(before, figuresOf(changed), "round " + std::to_string(round));
    }
}

} // namespace
