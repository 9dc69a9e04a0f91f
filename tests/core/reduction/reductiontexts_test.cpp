#include "core/reduction/reductiontexts.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pq;

namespace {

struct ScaleCase {
    std::int64_t value;
    std::int32_t scale;
};

class GraphScaleOf : public ::testing::TestWithParam<ScaleCase> {};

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

TEST(GraphTitle, ByMode)
{
    EXPECT_EQ(GraphTitle(true), "Interest Cost");
    EXPECT_EQ(GraphTitle(false), "Time in Months");
}

TEST(BarHeight, ProportionalTruncatedAndNeverUndefined)
{
    EXPECT_EQ(BarHeight(198, 925, 930), 196);
    EXPECT_EQ(BarHeight(198, 930, 930), 198);
    EXPECT_EQ(BarHeight(198, 2000, 930), 425); // taller than its column: the window clips it
    EXPECT_EQ(BarHeight(198, 500, 0), 0);      // no scale yet
    EXPECT_EQ(BarHeight(198, -40, 930), 0);
    EXPECT_EQ(BarHeight(198, std::numeric_limits<std::int64_t>::max(), 10), 32767);
    EXPECT_EQ(BarHeight(198, 3000000000LL, 9900000), 32767);
}

TEST(DollarsText, GroupsByThousandsBeyondThirtyTwoBits)
{
    EXPECT_EQ(DollarsText(0), "$0");
    EXPECT_EQ(DollarsText(950), "$950");
    EXPECT_EQ(DollarsText(1234567890), "$1,234,567,890");
    EXPECT_EQ(DollarsText(-1234), "$-1,234");
    EXPECT_EQ(DollarsText(3000000000LL), "$3,000,000,000");
    EXPECT_EQ(DollarsText(-12345678901LL), "$-12,345,678,901");
    EXPECT_EQ(DollarsText(std::numeric_limits<std::int64_t>::max()), "$9,223,372,036,854,775,807");
}

TEST(GaugePixels, RoundedAndHeldWithinTheGauge)
{
    EXPECT_EQ(GaugePixels(500.0L, 1000.0L, 200), 100);
    EXPECT_EQ(GaugePixels(1.0L, 400.0L, 200), 0); // 0.5 to the even neighbour
    EXPECT_EQ(GaugePixels(3.0L, 400.0L, 200), 2); // 1.5 to the even neighbour
    EXPECT_EQ(GaugePixels(5.0L, 0.0L, 200), 0);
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
