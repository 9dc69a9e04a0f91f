// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/paymenttoend.h"

#include "core/analysis/policies.h"
#include "core/number/rounding.h"
#include "core/payoff/amounttoend.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

PlanValues storeCard(long double apr, long double balance, long double payment)
{
    PlanValues plan = emptyPlan();
    addCreditor(plan, "Car Loan", 6.0L, 8000.0L, 160.0L, 160.0L);
    addCreditor(plan, "Store Card", apr, balance, payment, 25.0L);
    return plan;
}

bool constEnds(PlanValues plan, int index, std::int64_t payment)
{
    plan.Payment[index] = static_cast<long double>(payment);
    DebtAnalysis analysis;
    analysis.Open(plan, index, 2026);
    analysis.RunConst();
    return !analysis.Result(Policy::Const).NeverEnds;
}

// The payment found ends the held-constant policy as the window runs it, one dollar less does
// not: a payment below the interest, one that covers it but too slowly, a large balance.
TEST(PaymentToEnd, EndsTheRunAndOneDollarLessDoesNot)
{
    const PlanValues plans[] = {storeCard(24.99L, 1500.0L, 25.0L), storeCard(1.0L, 10000.0L, 10.0L),
                                storeCard(29.99L, 2500000.0L, 100.0L), storeCard(99.99L, 800.0L, 0.0L)};
    for (const PlanValues& plan : plans) {
        ASSERT_FALSE(constEnds(plan, 2, wholeDollars64(plan.Payment[2])));
        const auto payment = PaymentToEnd(plan, 2, 2026);
        ASSERT_TRUE(payment.has_value());
        EXPECT_TRUE(constEnds(plan, 2, *payment)) << *payment;
        EXPECT_FALSE(constEnds(plan, 2, *payment - 1)) << *payment;
    }
    EXPECT_FALSE(PaymentToEnd(storeCard(24.99L, 1500.0L, 25.0L), 3, 2026).has_value()); // no such creditor
}

// Const that never ends leaves the payment in the engine; one that ends, "".
TEST(PaymentToEnd, AnalysisKeepsItAfterANeverEndingRun)
{
    const PlanValues plan = storeCard(24.99L, 1500.0L, 25.0L);
    DebtAnalysis analysis;
    analysis.Open(plan, 2, 2026);
    analysis.RunStandard();
    EXPECT_EQ(AmountToEndText(analysis.PaymentNeeded()), "");
    analysis.RunConst();
    const auto payment = PaymentToEnd(plan, 2, 2026);
    ASSERT_TRUE(payment.has_value());
    EXPECT_EQ(analysis.PaymentNeeded().Amount, payment);
    EXPECT_EQ(AmountToEndText(analysis.PaymentNeeded()), "$" + std::to_string(*payment) + ".00");

    analysis.SetIndex(1); // the loan ends: nothing needed
    analysis.RunConst();
    EXPECT_EQ(AmountToEndText(analysis.PaymentNeeded()), "");
}

TEST(PolicyNeverEndsText, SaysWhyForEachPolicy)
{
    const PlanValues plan = storeCard(24.99L, 1500.0L, 25.0L);
    EXPECT_EQ(PolicyNeverEndsText(plan, 2, Policy::Const, 5),
              "Store Card: the $25.00 payment does not cover its $31.24 of monthly interest");
    EXPECT_EQ(PolicyNeverEndsText(plan, 2, Policy::ConstPlus, 5),
              "Store Card: the $30.00 payment does not cover its $31.24 of monthly interest");
    EXPECT_EQ(PolicyNeverEndsText(plan, 2, Policy::Standard, 5),
              PolicyNeverEndsText(plan, 2, Policy::Const, 5));
}

} // namespace
