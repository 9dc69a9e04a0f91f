// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/schedule.h"

#include <gtest/gtest.h>

using namespace pq;

namespace {

// One row per case: the plan calendar starts at startMonth/startYear, and month is a plan month
// index in which 1 is the start month itself and 0 is the month before it.
struct DateCase {
    int startMonth;
    int startYear;
    std::int32_t month;
    const char* text;
};

class MonthDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(MonthDate, CountsFromTheStartMonth)
{
    const DateCase& c = GetParam();
    const PlanCalendar calendar{static_cast<std::int16_t>(c.startMonth),
                                static_cast<std::int16_t>(c.startYear)};
    EXPECT_EQ(MonthDateText(calendar, c.month), c.text);
}

// Example: start Jul 2026 and month 1200 is 1199 months on, which is 99 years and 11 months, so
// Jun 2126; the last case shows that years beyond four digits are printed in full.
INSTANTIATE_TEST_SUITE_P(
    Cases, MonthDate,
    ::testing::Values(DateCase{12, 1998, 1, "Dec 1998"}, DateCase{12, 1998, 2, "Jan 1999"},
                      DateCase{12, 1998, 13, "Dec 1999"}, DateCase{12, 1998, 0, "Nov 1998"},
                      DateCase{1, 1998, 0, "Dec 1997"}, DateCase{1, 1998, 12, "Dec 1998"},
                      DateCase{1, 1998, 13, "Jan 1999"}, DateCase{7, 2026, 1200, "Jun 2126"},
                      DateCase{3, 9999, 1200, "Feb 10099"}));

// Index 0 and index 12 both expect "Dec".
TEST(MonthName, GivesThreeLettersAndDecemberForZeroAndTwelve)
{
    const char* expected[] = {"Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m <= 12; ++m)
        EXPECT_EQ(MonthName(m), expected[m]) << m;
}

// The walk test reads this value back through TotalBalance(), so it is the only nonzero figure in
// the image.
TScheduleMonth monthWithTotal(std::int32_t total)
{
    TScheduleMonth image;
    ClearMonthImage(image);
    image.Balances[0] = total;
    return image;
}

TEST(PayoffSchedule, WalksForwardAndBackwardAndFreesEverything)
{
    PayoffSchedule schedule;
    EXPECT_EQ(schedule.Head(), nullptr);
    schedule.FreeSchedule(); // on an empty schedule: nothing happens
    EXPECT_TRUE(schedule.empty());

    for (std::int32_t total : {300, 200, 100})
        schedule.AppendScheduleMonth(monthWithTotal(total));
    ASSERT_EQ(schedule.size(), 3u);

    std::vector<std::int32_t> forward;
    // The loop ends when Next returns null after the last month; Prev does the same backwards from
    // Tail.
    for (const TScheduleMonth* r = schedule.Head(); r; r = schedule.Next(r))
        forward.push_back(r->TotalBalance());
    EXPECT_EQ(forward, (std::vector<std::int32_t>{300, 200, 100}));

    std::vector<std::int32_t> backward;
    for (const TScheduleMonth* r = schedule.Tail(); r; r = schedule.Prev(r))
        backward.push_back(r->TotalBalance());
    EXPECT_EQ(backward, (std::vector<std::int32_t>{100, 200, 300}));

    // Month() counts from 1, so 2 is the second month appended; 0 and 4, past the three months,
    // give null.
    EXPECT_EQ(schedule.Month(2)->TotalBalance(), 200);
    EXPECT_EQ(schedule.Month(0), nullptr);
    EXPECT_EQ(schedule.Month(4), nullptr);

    schedule.FreeSchedule();
    EXPECT_EQ(schedule.Head(), nullptr);
    EXPECT_EQ(schedule.Tail(), nullptr);
}

TEST(ClearMonthImage, EmptiesTheLabelAndEveryFigure)
{
    TScheduleMonth image;
    image.DateLabel = "Jan 1998";
    image.Balances.fill(7);
    image.Payments.fill(9);
    ClearMonthImage(image);
    EXPECT_TRUE(image.DateLabel.empty());
    // The loop checks indices 0 through 30 inclusive of both arrays.
    for (std::size_t i = 0; i <= 30; ++i) {
        EXPECT_EQ(image.Balances[i], 0);
        EXPECT_EQ(image.Payments[i], 0);
    }
}

} // namespace
