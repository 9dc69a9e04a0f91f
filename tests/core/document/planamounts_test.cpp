// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/planamounts.h"

#include "core/entry/creditorinput.h"
#include "core/number/rounding.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// Every value the dialog can produce is held; anything beyond is refused, naming the first
// creditor and field at fault in slot and field order.
TEST(AmountNoPlanHolds, RefusesWhatTheDialogCannotProduce)
{
    // Just below the largest amount the dialog's fields keep.
    const long double largest = Real6::round(LargestCountedDollars / MaxCreditors / 1.0001L);
    ASSERT_TRUE(AmountFitsAList(largest));
    ASSERT_FALSE(AmountFitsAList(largest * 1.001L));
    PlanValues plan = emptyPlan();
    addCreditor(plan, "Zero", 0.0L, 0.0L, 0.0L, 0.0L, 0.0L);
    addCreditor(plan, "Top", 100.0L, largest, largest, largest);
    addCreditor(plan, "Usual", 99.99L, 1500.0L, 25.0L, 10.0L);
    EXPECT_EQ(AmountNoPlanHolds(plan), std::nullopt);

    struct Case {
        long double apr, balance, payment, cap;
        const char* why;
    };
    const Case cases[] = {
        {-0.01L, 1.0L, 1.0L, 1.0L, "the Annual Percentage Rate is outside 0 to 100%."},
        {100.01L, 1.0L, 1.0L, 1.0L, "the Annual Percentage Rate is outside 0 to 100%."},
        {-1.0e30L, -1.0e30L, 1.0L, 1.0L, "the Annual Percentage Rate is outside 0 to 100%."},
        {18.0L, -1.0e30L, 1.0L, 1.0L, "the Current Balance is below zero."},
        {18.0L, Real6::MaxValue, 1.0L, 1.0L, "the Current Balance is more than a plan can hold."},
        {0.0L, 1.0e19L, 1.0e19L, 1.0L, "the Current Balance is more than a plan can hold."},
        {18.0L, 1.0L, -0.01L, 1.0L, "the Monthly Payment is below zero."},
        {18.0L, 1.0L, 1.0e37L, 1.0L, "the Monthly Payment is more than a plan can hold."},
        {18.0L, 1.0L, 1.0L, -1.0e30L, "the Payment Cap is below zero."},
    };
    for (const Case& c : cases) {
        PlanValues bad = plan;
        bad.Apr[2] = c.apr;
        bad.Balance[2] = c.balance;
        bad.Payment[2] = c.payment;
        bad.PaymentCap[2] = c.cap;
        EXPECT_EQ(AmountNoPlanHolds(bad), std::string("Top (creditor 2): ") + c.why);
        bad.CreditorName[2] = "";
        EXPECT_EQ(AmountNoPlanHolds(bad), std::string("Creditor 2: ") + c.why);
        bad.CreditorCount = 1; // slots not in use are not looked at
        EXPECT_EQ(AmountNoPlanHolds(bad), std::nullopt);
    }
}

} // namespace
