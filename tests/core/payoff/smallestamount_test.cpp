// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/payoff/smallestamount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace pq;

namespace {

struct Case {
    std::int64_t threshold, seed, floor, ceiling;
};

// Every threshold is found from a seed below it, at it and above it, at the ends of the range
// and far from the seed, with few runs, none of them repeated.
TEST(SmallestEndingAmount, FindsTheThresholdFromAnySeedWithFewRuns)
{
    const Case cases[] = {
        {57, 12, 0, 1000},
        {57, 57, 0, 1000},
        {57, 56, 0, 1000},
        {57, 58, 0, 1000},
        {57, 900, 0, 1000},
        {0, 0, 0, 1000},
        {0, 500, 0, 1000},
        {1000, 0, 0, 1000},
        {1000, 999, 0, 1000},
        {5, 5, 5, 5},
        {7, -3, 2, 9},
        {7, 50, 2, 9},
        {123456789, 1, 0, 1LL << 39},
        {1LL << 39, 0, 0, 1LL << 39},
        {1, 1LL << 39, 0, 1LL << 39},
    };
    for (const Case& c : cases) {
        std::set<std::int64_t> asked;
        int runs = 0;
        const auto found = SmallestEndingAmount(c.seed, c.floor, c.ceiling, [&](std::int64_t amount) {
            EXPECT_GE(amount, c.floor);
            EXPECT_LE(amount, c.ceiling);
            EXPECT_TRUE(asked.insert(amount).second) << "asked twice: " << amount;
            ++runs;
            return amount >= c.threshold;
        });
        ASSERT_TRUE(found.has_value()) << c.threshold << " from " << c.seed;
        EXPECT_EQ(*found, c.threshold) << "from " << c.seed;
        const double distance = std::abs(static_cast<double>(c.threshold - c.seed)) + 1.0;
        EXPECT_LE(runs, 2 * static_cast<int>(std::ceil(std::log2(distance))) + 3)
            << c.threshold << " from " << c.seed;
    }
}

TEST(SmallestEndingAmount, NoneWhenEvenTheCeilingDoesNotEnd)
{
    int runs = 0;
    const auto never = [&](std::int64_t) {
        ++runs;
        return false;
    };
    EXPECT_FALSE(SmallestEndingAmount(10, 0, 1LL << 39, never).has_value());
    EXPECT_LE(runs, 45);
    EXPECT_FALSE(SmallestEndingAmount(0, 5, 4, never).has_value()); // an empty range
}

} // namespace
