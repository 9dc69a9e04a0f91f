// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/reductiontexts.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pq;

namespace {

TEST(GraphTitle, ByMode)
{
    // True picks the interest cost chart's title and false the months chart's.
    EXPECT_EQ(GraphTitle(true), "Interest Cost");
    EXPECT_EQ(GraphTitle(false), "Time in Months");
}

TEST(BarHeight, ProportionalTruncatedAndNeverUndefined)
{
    // 198 × 925 / 930 is 196.9, which is cut down to 196 rather than rounded.
    EXPECT_EQ(BarHeight(198, 925, 930), 196);
    EXPECT_EQ(BarHeight(198, 930, 930), 198);
    EXPECT_EQ(BarHeight(198, 2000, 930), 425); // taller than its column: the window clips it
    EXPECT_EQ(BarHeight(198, 500, 0), 0);      // no scale yet
    EXPECT_EQ(BarHeight(198, -40, 930), 0);
    // Heights past the 16-bit range are held at 32767; 198 × 3,000,000,000 / 9,900,000 is 60,000,
    // so it is held too.
    EXPECT_EQ(BarHeight(198, std::numeric_limits<std::int64_t>::max(), 10), 32767);
    EXPECT_EQ(BarHeight(198, 3000000000LL, 9900000), 32767);
}

TEST(DollarsText, GroupsByThousandsBeyondThirtyTwoBits)
{
    EXPECT_EQ(DollarsText(0), "$0");
    EXPECT_EQ(DollarsText(950), "$950");
    EXPECT_EQ(DollarsText(1234567890), "$1,234,567,890");
    // A negative sum keeps its minus sign after the dollar sign.
    EXPECT_EQ(DollarsText(-1234), "$-1,234");
    EXPECT_EQ(DollarsText(3000000000LL), "$3,000,000,000");
    EXPECT_EQ(DollarsText(-12345678901LL), "$-12,345,678,901");
    EXPECT_EQ(DollarsText(std::numeric_limits<std::int64_t>::max()), "$9,223,372,036,854,775,807");
}

TEST(GaugePixels, RoundedAndHeldWithinTheGauge)
{
    // The pixels are the amount's share of the total times the gauge width: 500 / 1000 × 200 =
    // 100.
    EXPECT_EQ(GaugePixels(500.0L, 1000.0L, 200), 100);
    EXPECT_EQ(GaugePixels(1.0L, 400.0L, 200), 0); // 0.5 to the even neighbour
    EXPECT_EQ(GaugePixels(3.0L, 400.0L, 200), 2); // 1.5 to the even neighbour
    // A zero total gives an empty gauge instead of dividing by zero.
    EXPECT_EQ(GaugePixels(5.0L, 0.0L, 200), 0);
    // Five times the total would be 1000 pixels, so it is held at the gauge's 200.
    EXPECT_EQ(GaugePixels(5000.0L, 1000.0L, 200), 200);
    EXPECT_EQ(GaugePixels(-5.0L, 1000.0L, 200), 0);
}

TEST(ScenarioTitle, AsThePanelsShowThem)
{
    EXPECT_EQ(ScenarioTitle(Scenario::MP), "Minimum Payment From Statement");
    EXPECT_EQ(ScenarioTitle(Scenario::MPP), "Minimum Payment Held Constant");
    EXPECT_EQ(ScenarioTitle(Scenario::FPN), "Payquell Without Pledge $");
    EXPECT_EQ(ScenarioTitle(Scenario::FPP), "Payquell With Pledge $");
}

} // namespace
