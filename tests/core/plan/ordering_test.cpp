// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/ordering.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// One creditor of a test plan. planOf gives every creditor a balance of 1000 and a payment of 1000
// × ratio, so the stored ratio agrees with payment over balance.
struct Row {
    std::string name;
    long double apr;
    long double ratio;
};

PlanValues planOf(const std::vector<Row>& rows, std::uint8_t strategy)
{
    PlanValues plan = emptyPlan();
    plan.Strategy = strategy;
    for (const Row& r : rows)
        addCreditor(plan, r.name, r.apr, 1000.0L, 1000.0L * r.ratio, 10.0L, r.ratio);
    return plan;
}

// Slots are read from 1 to CreditorCount, so slot 0 is never part of the result.
std::vector<std::string> names(const PlanValues& plan)
{
    std::vector<std::string> out;
    for (int i = 1; i <= plan.CreditorCount; ++i)
        out.push_back(plan.CreditorName[i].str());
    return out;
}

// One ordering scenario. The rows go into slots in the listed order, expected holds the names
// after ApplyStrategyOrder, and sorted holds its expected return value.
struct OrderCase {
    const char* what;
    std::uint8_t strategy;
    std::vector<Row> rows;
    std::vector<std::string> expected;
    bool sorted; // whether the caller refills its list
};

class StrategyOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(StrategyOrder, PutsTheSlotsInTheStrategysOrder)
{
    const OrderCase& c = GetParam();
    PlanValues plan = planOf(c.rows, c.strategy);
    EXPECT_EQ(ApplyStrategyOrder(plan), c.sorted) << c.what;
    EXPECT_EQ(names(plan), c.expected) << c.what;
}

// Under APR the higher rate comes first, and equal rates fall back to the higher ratio (c before a
// at 18.9). Under Quick Elimination the higher ratio comes first whatever the rate. A plan already
// in order still returns true, so the result says a sort ran, not that anything moved. One
// creditor or a custom arrangement returns false and leaves the slots as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrategyOrder,
    ::testing::Values(
        OrderCase{"rates then ratios",
                  strategy::AnnualPercentageRate,
                  {{"a", 18.9L, 0.03L}, {"b", 21.0L, 0.02L}, {"c", 18.9L, 0.05L}, {"d", 9.9L, 0.10L}},
                  {"b", "c", "a", "d"},
                  true},
        OrderCase{"equal rate and ratio keep their order under APR",
                  strategy::AnnualPercentageRate,
                  {{"x", 12.0L, 0.05L}, {"first", 15.0L, 0.04L}, {"second", 15.0L, 0.04L}},
                  {"first", "second", "x"},
                  true},
        OrderCase{"equal ratio keeps its order under Quick Elimination",
                  strategy::QuickElimination,
                  {{"low", 30.0L, 0.01L}, {"first", 5.0L, 0.04L}, {"second", 25.0L, 0.04L}},
                  {"first", "second", "low"},
                  true},
        OrderCase{
            "ratio above 1 first, zero ratio last",
            strategy::QuickElimination,
            {{"zero", 20.0L, 0.0L}, {"mid", 10.0L, 0.05L}, {"over", 5.0L, 1.25L}, {"small", 1.0L, 0.02L}},
            {"over", "mid", "small", "zero"},
            true},
        OrderCase{"already in order",
                  strategy::AnnualPercentageRate,
                  {{"a", 20.0L, 0.01L}, {"b", 10.0L, 0.02L}, {"c", 5.0L, 0.03L}},
                  {"a", "b", "c"},
                  true},
        OrderCase{"one creditor: nothing to refill",
                  strategy::AnnualPercentageRate,
                  {{"only", 5.0L, 0.01L}},
                  {"only"},
                  false},
        OrderCase{"custom order is left alone",
                  strategy::CustomArrangement,
                  {{"low", 1.0L, 0.01L}, {"high", 30.0L, 0.5L}},
                  {"low", "high"},
                  false}));

// Swapping at 2 exchanges slots 1 and 2. Every per-creditor array moves together, kind and cap
// included, while plan-wide values such as the pledge and the count stay put.
TEST(SwapCreditors, ExchangesEveryCreditorFieldAndNothingElse)
{
    PlanValues plan = emptyPlan();
    plan.PledgeMoney = 40.0L;
    addCreditor(plan, "Card", 18.0L, 1000.0L, 25.0L, 15.0L);
    addCreditor(plan, "Car", 6.5L, 9000.0L, 300.0L, 300.0L);
    SwapCreditors(plan, 2);
    EXPECT_EQ(plan.CreditorName[1].str(), "Car");
    // The rate is compared after conversion to Real6 because the stored value is the 6-byte
    // rounding of 6.5, not the literal itself.
    EXPECT_EQ(plan.Apr[1].value(), Real6(6.5L).value());
    EXPECT_EQ(plan.Balance[1].value(), 9000.0L);
    EXPECT_EQ(plan.Payment[1].value(), 300.0L);
    EXPECT_EQ(plan.PaymentCap[1].value(), 300.0L);
    EXPECT_EQ(plan.PayoffRatio[1].value(), Real6(300.0L / 9000.0L).value());
    EXPECT_EQ(plan.CreditorKind[1], kind::LoanMortgage);
    EXPECT_EQ(plan.CreditorName[2].str(), "Card");
    EXPECT_EQ(plan.CreditorKind[2], kind::CreditCard);
    EXPECT_EQ(plan.PaymentCap[2].value(), 15.0L);
    EXPECT_EQ(plan.CreditorCount, 2);
    EXPECT_EQ(plan.PledgeMoney.value(), 40.0L);
}

// The exchange sort compares the stored reals exactly: two rates that print alike but differ
// in the last bit of the 6-byte format are still ordered.
TEST(SortByApr, ComparesTheExactStoredValues)
{
    PlanValues plan = emptyPlan();
    addCreditor(plan, "lower", 18.9L, 1000.0L, 30.0L, 10.0L);
    addCreditor(plan, "higher", 18.9L, 1000.0L, 20.0L, 10.0L);
    plan.Apr[2] = plan.Apr[1].value() + 1e-10L; // a few units of the last place up
    // Without this guard, a difference lost in storage would show up as a wrong order rather than
    // as its real cause.
    ASSERT_GT(plan.Apr[2].value(), plan.Apr[1].value());
    EXPECT_TRUE(SortByApr(plan));
    EXPECT_EQ(names(plan), (std::vector<std::string>{"higher", "lower"}));
}

// Smallest balance first; equal balances keep their plan order; the strategy stays as it was
// (no strategy value stands for this order).
TEST(SortBySmallestBalance, PutsTheSmallestBalanceFirstAndKeepsEqualOnesInOrder)
{
    PlanValues plan = emptyPlan();
    plan.Strategy = strategy::AnnualPercentageRate;
    addCreditor(plan, "big", 30.0L, 9000.0L, 300.0L, 300.0L);
    addCreditor(plan, "tie-first", 10.0L, 500.0L, 25.0L, 15.0L);
    addCreditor(plan, "zero", 5.0L, 0.0L, 25.0L, 15.0L);
    addCreditor(plan, "tie-second", 25.0L, 500.0L, 40.0L, 15.0L);
    addCreditor(plan, "mid", 18.0L, 1200.0L, 30.0L, 15.0L);
    // The zero balance sorts first, and the two 500 balances keep their plan order even though
    // tie-second has the higher rate.
    EXPECT_TRUE(SortBySmallestBalance(plan));
    EXPECT_EQ(names(plan), (std::vector<std::string>{"zero", "tie-first", "tie-second", "mid", "big"}));
    EXPECT_EQ(plan.Strategy, strategy::AnnualPercentageRate);
    // Slot 3 now holds tie-second, whose payment was 40, so the payment travelled with the balance
    // rather than staying in its slot.
    EXPECT_EQ(plan.Payment[3].value(), 40.0L); // the whole creditor moved with its balance

    PlanValues one = emptyPlan();
    addCreditor(one, "only", 5.0L, 10.0L, 5.0L, 5.0L);
    // A single creditor gives false, as ApplyStrategyOrder does for one creditor.
    EXPECT_FALSE(SortBySmallestBalance(one));
}

} // namespace
