// SPDX-License-Identifier: GPL-3.0-or-later
// What the Progress window shows beside its tables: the planned balances a record of a month
// starts from, a difference in words, and the chart of the baselines, the recorded totals and
// the plan carried on from the latest record, laid out by the balance charts' own layout.
#include "core/chart/chartlayout.h"
#include "core/plan/ordering.h"
#include "core/progress/progress.h"
#include "core/progress/progresschart.h"
#include "core/progress/progressfigures.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;

namespace {

constexpr std::int16_t kYear = 2027;

CalendarMonth month(int year, int m)
{
    return CalendarMonth{static_cast<std::int16_t>(year), static_cast<std::int16_t>(m)};
}

// Two loans at 0 % from January 2027 with $100 of pledge, paid in the plan's own order:
// A $1,000 at $100, B $2,000 at $100. A takes $200 a month and is paid in May; B $100 a
// month until then ($1,500 left), then $300 a month, paid in October. Planned totals: 3,000
// before the first payment, 300 less each month: 2,700 (Jan), 2,400, 2,100, 1,800, 1,500
// (May), 1,200, 900, 600, 300, 0 (Oct).
PlanValues twoLoans()
{
    return pq::testing::twoLoansAtZero();
}

// Tracked from January, with Feb $100 ahead (500 + 1,800 against 600 + 1,800), Mar on plan
// (400 + 1,700) and Apr $100 behind (300 + 1,600 against 200 + 1,600).
PlanProgress threeRecords(const PlanValues& plan)
{
    PlanProgress progress;
    progress.Baselines.push_back(BaselineOf(plan, kYear));
    KeepRecord(progress, RecordOfPlan(plan, month(2027, 2), {Real6(500.0L), Real6(1800.0L)}));
    KeepRecord(progress, RecordOfPlan(plan, month(2027, 3), {Real6(400.0L), Real6(1700.0L)}));
    KeepRecord(progress, RecordOfPlan(plan, month(2027, 4), {Real6(300.0L), Real6(1600.0L)}));
    return progress;
}

// Every byte of a label is 7 pixels wide, of the title 9, of the message 8.
class FixedMeasure final : public ChartTextMeasure {
public:
    double Width(const std::string& text, ChartFont font) const override
    {
        return static_cast<double>(text.size()) * (font == ChartFont::Title   ? 9
                                                   : font == ChartFont::Label ? 7
                                                                              : 8);
    }
    double Height(ChartFont font) const override { return font == ChartFont::Title ? 18 : 14; }
};

using Planned = std::vector<std::optional<std::int64_t>>;

TEST(ProgressPrefill, TheBaselineInForceThatMonthGivesEachCreditorsBalance)
{
    PlanValues plan = twoLoans();
    std::int16_t year = kYear;
    PlanProgress progress = threeRecords(plan);
    // Before tracking starts there is nothing to measure against; after the schedule ends
    // nothing is owed.
    EXPECT_EQ(PlannedBalancesOf(plan, progress, month(2026, 12)),
              (Planned{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(PlannedBalancesOf(plan, progress, month(2027, 3)), (Planned{std::nullopt, 400, 1700}));
    EXPECT_EQ(PlannedBalancesOf(plan, progress, month(2028, 2)), (Planned{std::nullopt, 0, 0}));

    // Planned from the April record ($300 and $1,600): in May A takes $200 ($100 left) and B
    // $100 ($1,500). March is still measured against the first plan.
    ASSERT_TRUE(PlanFromHere(plan, year, progress));
    EXPECT_EQ(PlannedBalancesOf(plan, progress, month(2027, 5)), (Planned{std::nullopt, 100, 1500}));
    EXPECT_EQ(PlannedBalancesOf(plan, progress, month(2027, 3)), (Planned{std::nullopt, 400, 1700}));

    // A creditor who joined after the baseline was kept has no planned balance.
    addCreditor(plan, "C", 0.0L, 500.0L, 50.0L, 50.0L);
    const Planned withNewcomer = PlannedBalancesOf(plan, progress, month(2027, 5));
    ASSERT_EQ(withNewcomer.size(), 4u);
    EXPECT_EQ(withNewcomer[3], std::nullopt);
}

TEST(ProgressPrefill, DifferencesInWords)
{
    const struct {
        long double difference;
        const char* words;
    } cases[] = {
        {-100.0L, "$100.00 ahead"}, {100.0L, "$100.00 behind"}, {0.0L, "On plan"},
        {-0.25L, "$0.25 ahead"},    {0.004L, "On plan"},        {1234567.5L, "$1,234,567.50 behind"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DifferenceText(c.difference), c.words) << static_cast<double>(c.difference);
}

TEST(ProgressChart, TheBaselineTheRecordedDotsAndThePlanCarriedOnFromTheLatestRecord)
{
    const PlanValues plan = twoLoans();
    const PlanProgress progress = threeRecords(plan);
    const ChartData chart = ProgressChartData(progress, StandingOf(plan, kYear, progress));

    ASSERT_TRUE(chart.Draws());
    ASSERT_EQ(chart.Series.size(), 3u);
    const ChartSeries& baseline = chart.Series[0];
    EXPECT_EQ(baseline.Name, "Plan of Jan 2027");
    EXPECT_EQ(baseline.FirstPoint, 0);
    EXPECT_EQ(baseline.Points,
              (std::vector<std::int64_t>{3000, 2700, 2400, 2100, 1800, 1500, 1200, 900, 600, 300, 0}));
    EXPECT_EQ(baseline.PayoffText, "Oct 2027");

    const ChartSeries& recorded = chart.Series[1];
    EXPECT_EQ(recorded.DotPoints, (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(recorded.Points, (std::vector<std::int64_t>{2300, 2100, 1900}));

    // From the April record on: A $300 and B $1,600; May leaves $100 and $1,500, June $0 and
    // $1,300, then $300 a month off B until November.
    const ChartSeries& carried = chart.Series[2];
    EXPECT_EQ(carried.FirstPoint, 4);
    EXPECT_EQ(carried.Points, (std::vector<std::int64_t>{1900, 1600, 1300, 1000, 700, 400, 100, 0}));
    EXPECT_EQ(carried.PayoffPoint, 11);
    EXPECT_EQ(carried.PayoffText, "Nov 2027");
    EXPECT_EQ(chart.LastPoint, 11);

    // A month says only the figures it has.
    EXPECT_EQ(ChartPointText(chart, 4),
              "Apr 2027: Plan of Jan 2027 $1,800; Recorded $1,900; Carried on $1,900.");
    EXPECT_EQ(ChartPointText(chart, 5), "May 2027: Plan of Jan 2027 $1,500; Carried on $1,600.");
    EXPECT_EQ(ChartPointText(chart, 1), "Jan 2027: Plan of Jan 2027 $2,700.");
    EXPECT_EQ(ChartSummaryText(chart),
              "Plan of Jan 2027: $3,000 owed before the first payment in Jan 2027, debt-free Oct 2027. "
              "Recorded: Feb 2027 $2,300 ($100.00 ahead), Mar 2027 $2,100 (On plan), Apr 2027 $1,900 "
              "($100.00 behind). Carried on from Apr 2027, debt-free Nov 2027.");

    // Laid out: the carried-on line starts at the April record, each recorded total a dot.
    const ChartLayout layout = LayoutChart(chart, {0, 0, 1000, 600}, FixedMeasure());
    ASSERT_EQ(layout.Dots.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(layout.Dots[i].X, layout.XOf(recorded.DotPoints[i]));
        EXPECT_DOUBLE_EQ(layout.Dots[i].Y, layout.YOf(recorded.Points[i]));
    }
    ASSERT_EQ(layout.Lines.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.Lines[0].Points.front().X, layout.XOf(0));
    EXPECT_DOUBLE_EQ(layout.Lines[1].Points.front().X, layout.XOf(4));
    EXPECT_DOUBLE_EQ(layout.Lines[1].Points.front().Y, layout.YOf(1900));
    EXPECT_DOUBLE_EQ(layout.Lines[1].Points.back().X, layout.XOf(11));
    EXPECT_DOUBLE_EQ(layout.Lines[1].Points.back().Y, layout.YOf(0));
    EXPECT_TRUE(layout.Lines[1].Bold);
    // The records' legend entry has no date; the lines end on their debt-free months.
    ASSERT_EQ(layout.Legend.size(), 3u);
    EXPECT_EQ(layout.Legend[1].Date.Text, "");
    EXPECT_EQ(layout.Legend[2].Date.Text, "Nov 2027");
}

TEST(ProgressChart, AnEarlierBaselineStaysLighterAndAPlanNotTrackedSaysSo)
{
    PlanValues plan = twoLoans();
    std::int16_t year = kYear;
    PlanProgress progress = threeRecords(plan);
    ASSERT_TRUE(PlanFromHere(plan, year, progress));
    const ChartData chart = ProgressChartData(progress, StandingOf(plan, year, progress));
    ASSERT_EQ(chart.Series.size(), 4u);
    EXPECT_EQ(chart.Series[0].Colour, EarlierBaselineColour);
    EXPECT_EQ(chart.Series[1].Name, "Plan of May 2027");
    EXPECT_EQ(chart.Series[1].Colour, BaselineColour);
    // It starts from the April record: its point 0 is April's.
    EXPECT_EQ(chart.Series[1].FirstPoint, 4);
    EXPECT_EQ(chart.Series[1].Points.front(), 1900);
    EXPECT_EQ(chart.Series[1].PayoffText, "Nov 2027");

    const ChartData untracked = ProgressChartData(PlanProgress{}, ProgressStanding{});
    EXPECT_FALSE(untracked.Draws());
    EXPECT_EQ(ChartSummaryText(untracked), NotTrackedChartMessage);
}

} // namespace
