// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/pledgetoend.h"

#include "bench/benchplan.h"
#include "core/payoff/amounttoend.h"
#include "core/reduction/scenarios.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// Two cards whose payments do not cover their interest.
PlanValues underwaterCards(std::uint8_t repaymentPlan = repayment::Immediate)
{
    PlanValues plan = emptyPlan();
    plan.RepaymentPlan = repaymentPlan;
    addCreditor(plan, "Store Card", 24.99L, 1500.0L, 25.0L, 25.0L);
    addCreditor(plan, "Visa", 19.99L, 3000.0L, 45.0L, 25.0L);
    return plan;
}

// The thirty-debt plan with every payment cut to a fifth: it never ends without a pledge.
PlanValues underwaterThirty()
{
    PlanValues plan = pq::bench::fullPlan();
    plan.PledgeMoney = 0.0L;
    for (int i = 1; i <= plan.CreditorCount; ++i)
        plan.Payment[i] = roundToCents(plan.Payment[i] / 5.0L);
    return plan;
}

bool fppEnds(PlanValues plan, std::int64_t pledge)
{
    plan.PledgeMoney = static_cast<long double>(pledge);
    ReductionEngine engine;
    engine.Open(plan, 2026);
    engine.CalcFPP();
    return !engine.Result(Scenario::FPP).NeverEnds;
}

// The pledge found ends the with-pledge scenario as the window runs it, one dollar less does
// not: on small and full plans, with the pledge used at once and deferred, whatever the plan's
// own pledge.
TEST(PledgeToEnd, EndsTheRunAndOneDollarLessDoesNot)
{
    PlanValues withPledge = underwaterCards();
    withPledge.PledgeMoney = 3.0L;
    PlanValues oneLoan = emptyPlan();
    addCreditor(oneLoan, "Low Rate", 1.0L, 10000.0L, 10.0L,
                10.0L); // covers its interest, ends after 100 years
    const PlanValues plans[] = {underwaterCards(), underwaterCards(repayment::Deferred), withPledge,
                                underwaterThirty(), oneLoan};
    for (const PlanValues& plan : plans) {
        ASSERT_FALSE(fppEnds(plan, wholeDollars64(plan.PledgeMoney)));
        const auto pledge = PledgeToEnd(plan, 2026);
        ASSERT_TRUE(pledge.has_value());
        EXPECT_GT(*pledge, 0);
        EXPECT_TRUE(fppEnds(plan, *pledge)) << *pledge;
        EXPECT_FALSE(fppEnds(plan, *pledge - 1)) << *pledge;
    }
}

TEST(PledgeToEnd, ZeroForAPlanThatEndsWithoutAPledge)
{
    PlanValues plan = emptyPlan();
    addCreditor(plan, "Card", 18.0L, 1000.0L, 40.0L, 25.0L);
    EXPECT_EQ(PledgeToEnd(plan, 2026), 0);
    EXPECT_EQ(PledgeToEnd(emptyPlan(), 2026), 0);
}

// The engine works the pledge out when FPP never ends; its text is the pledge as money, ""
// for a plan that ends (and before FPP ran).
TEST(PledgeToEnd, EngineKeepsItAfterANeverEndingRun)
{
    ReductionEngine engine;
    engine.Open(underwaterCards(), 2026);
    engine.CalcMP();
    EXPECT_EQ(AmountToEndText(engine.PledgeNeeded()), "");
    engine.CalcFPP();
    ASSERT_TRUE(engine.PledgeNeeded().Needed);
    const auto pledge = PledgeToEnd(underwaterCards(), 2026);
    ASSERT_EQ(engine.PledgeNeeded().Amount, pledge);
    EXPECT_EQ(AmountToEndText(engine.PledgeNeeded()), "$" + std::to_string(*pledge) + ".00");
    EXPECT_EQ(AmountToEndText(AmountToEnd{true, 1234567}), "$1,234,567.00");
    EXPECT_EQ(AmountToEndText(AmountToEnd{true, std::nullopt}), "n/a");

    PlanValues ends = underwaterCards();
    ends.PledgeMoney = static_cast<long double>(*pledge);
    engine.Open(ends, 2026);
    engine.CalcFPP();
    EXPECT_FALSE(engine.PledgeNeeded().Needed);
    EXPECT_EQ(AmountToEndText(engine.PledgeNeeded()), "");
}

// The reasons name each debt that never ends as the scenario pays it, and why.
TEST(NeverEndingReasons, NameTheDebtsAndWhy)
{
    PlanValues plan = underwaterCards();
    addCreditor(plan, "Car Loan", 6.0L, 8000.0L, 160.0L, 160.0L); // ends
    addCreditor(plan, "", 1.0L, 10000.0L, 10.0L, 10.0L);          // covers its interest, too slowly
    // 19.99 % of 3,000 is 49.975 a month; the 6-byte monthly rate lies just below, so 49.97.
    const std::vector<std::string> held = {
        "Store Card: the $25.00 payment does not cover its $31.24 of monthly interest",
        "Visa: the $45.00 payment does not cover its $49.97 of monthly interest",
        "Creditor 4: the $10.00 payment does not pay off its $10,000.00 within 100 years",
    };
    EXPECT_EQ(NeverEndingReasons(plan, Scenario::MPP, 2026), held);
    EXPECT_EQ(NeverEndingReasons(plan, Scenario::FPP, 2026), held);
    const auto declining = NeverEndingReasons(plan, Scenario::MP, 2026);
    ASSERT_EQ(declining.size(), 3u);
    EXPECT_EQ(declining[0], held[0]);
    EXPECT_EQ(declining[2],
              "Creditor 4: the payment falling with its balance does not pay off its $10,000.00 "
              "within 100 years");
}

// A debt that is paid down until its rate rises is named with the change: a 0 % card of
// 3,000.00 paid 45.00 a month owes 2,730.00 after June 2027; at 24.99 % (0.020825 a month)
// July's interest is 56.85. The pledge that ends the plan is found with the change in place.
TEST(NeverEndingReasons, NameTheRateChangeAfterWhichThePaymentFallsShort)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Visa", 0.0L, 3000.0L, 45.0L, 45.0L);
    plan.Changes.push_back({ChangeKind::RateChange, {2027, 7}, 24.99L, plan.CreditorId[1]});
    plan.Changes.push_back({ChangeKind::RateChange, {2028, 1}, 30.0L, plan.CreditorId[1]});
    const std::vector<std::string> reason = {
        "Visa: from Jul 2027 the $45.00 payment does not cover its $56.85 of monthly interest at 24.99 %"};
    EXPECT_EQ(NeverEndingReasons(plan, Scenario::MPP, 2027), reason);
    EXPECT_EQ(NeverEndingReasons(plan, Scenario::FPP, 2027), reason);
    // The first change after which the payment falls short is named, with or without a later
    // one.
    PlanValues once = plan;
    once.Changes.pop_back();
    EXPECT_EQ(NeverEndingReasons(once, Scenario::MPP, 2027), reason);

    const auto pledge = PledgeToEnd(once, 2027);
    ASSERT_TRUE(pledge.has_value());
    ReductionEngine engine;
    for (const std::int64_t tried : {*pledge, *pledge - 1}) {
        PlanValues with = once;
        with.PledgeMoney = static_cast<long double>(tried);
        engine.Open(with, 2027);
        EXPECT_EQ(engine.RunQuietly(Scenario::FPP).NeverEnds, tried != *pledge) << tried;
    }
}

} // namespace
