// SPDX-License-Identifier: GPL-3.0-or-later
// What the debt-reduction scenarios and the single-debt policies share: the monthly rate
// and the scale of their graphs.

#include "core/payoff/graphscale.h"
#include "core/payoff/monthlyrate.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pq;

namespace {

// Each expected rate is the annual percentage divided by 1200 and kept to seven decimals: 17.99 /
// 1200 = 0.01499166…, which rounds to 0.0149917. Both sides go through Real6, so the comparison is
// made on the stored format, not on the long double literal.
TEST(MonthlyRate, KeepsSevenDecimals)
{
    EXPECT_EQ(MonthlyRateOf(18.0L).value(), Real6(0.015L).value());
    EXPECT_EQ(MonthlyRateOf(17.99L).value(), Real6(0.0149917L).value());
    EXPECT_EQ(MonthlyRateOf(0.0L).value(), 0.0L);
}

struct ScaleCase {
    std::int64_t value;
    std::int32_t scale;
};

class GraphScaleOf : public ::testing::TestWithParam<ScaleCase> {};

// The expected scales follow one rule: take a step of 10 below 1000, and otherwise ten to the
// power of the digit count minus two, then the smallest multiple of that step strictly above the
// value. So 10 gives 20, and 1234 (step 100) gives 1300. Results never exceed 9,900,000, and
// negative values give 10.
TEST_P(GraphScaleOf, RoundsUpAtTheSecondDigitWithinTheCap)
{
    EXPECT_EQ(GraphScale(GetParam().value), GetParam().scale) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphScaleOf,
                         ::testing::Values(ScaleCase{0, 10}, ScaleCase{9, 10}, ScaleCase{10, 20},
                                           ScaleCase{87, 90}, ScaleCase{99, 100}, ScaleCase{100, 110},
                                           ScaleCase{925, 930}, ScaleCase{999, 1000}, ScaleCase{1234, 1300},
                                           ScaleCase{9999, 10000}, ScaleCase{54321, 55000},
                                           ScaleCase{654321, 660000}, ScaleCase{1234567, 1300000},
                                           ScaleCase{9899999, 9900000}, ScaleCase{9900000, 9900000},
                                           ScaleCase{9999999, 9900000},
                                           // eight digits and more: the cap
                                           ScaleCase{10000000, 9900000}, ScaleCase{2147483647, 9900000},
                                           ScaleCase{std::numeric_limits<std::int64_t>::max(), 9900000},
                                           // hand-made plans with negative rates
                                           ScaleCase{-5, 10}, ScaleCase{-123456789, 10}));

// Label i expects scale × (10 − i) / 10 with thousands commas, running from the full scale down to
// one tenth and never reaching zero: 930 gives 837 at index 1. A scale of 0 expects ten empty
// strings rather than zeros.
TEST(ScaleLabels, TenthsOfTheScaleFromTopToBottom)
{
    using L = std::array<std::string, 10>;
    EXPECT_EQ(ScaleLabels(1300),
              (L{"1,300", "1,170", "1,040", "910", "780", "650", "520", "390", "260", "130"}));
    EXPECT_EQ(ScaleLabels(90), (L{"90", "81", "72", "63", "54", "45", "36", "27", "18", "9"}));
    EXPECT_EQ(ScaleLabels(930), (L{"930", "837", "744", "651", "558", "465", "372", "279", "186", "93"}));
    EXPECT_EQ(ScaleLabels(10)[3], "7");
    EXPECT_EQ(ScaleLabels(9900000)[0], "9,900,000");
    EXPECT_EQ(ScaleLabels(0), L{});
}

} // namespace
