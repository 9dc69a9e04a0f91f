// SPDX-License-Identifier: GPL-3.0-or-later
// The balance charts without pixels: their data taken from the engine, the round ticks, and
// where the layout puts axes, areas, lines, payoff marks and the legend, for plans of one,
// six and thirty creditors and for plans that never end.

#include "core/chart/chartdata.h"
#include "core/chart/chartlayout.h"
#include "core/text/moneytext.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;
using pq::testing::sixDebts;

namespace {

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

const ChartRect frame{0, 0, 1000, 600};

struct FppRun {
    ReductionEngine engine;
    explicit FppRun(const PlanValues& plan)
    {
        engine.Open(plan, 2027);
        engine.CalcFPP();
    }
};

PlanValues thirtyDebts()
{
    PlanValues plan = emptyPlan(4);
    for (int i = 1; i <= 30; ++i)
        addCreditor(plan, "Creditor number " + std::to_string(i), 5.0L + i % 7, 1000.0L * i, 40.0L + 5 * i,
                    40.0L + 5 * i);
    return plan;
}

PlanValues neverEnding()
{
    PlanValues plan = emptyPlan(1);
    plan.Strategy = strategy::CustomArrangement;
    addCreditor(plan, "Quick", 0.0L, 30.0L, 10.0L, 10.0L);
    addCreditor(plan, "Under", 24.0L, 10000.0L, 10.0L, 10.0L);
    addCreditor(plan, "Nothing", 0.0L, 0.0L, 10.0L, 10.0L);
    return plan;
}

struct NiceCase {
    std::int64_t maximum;
    int intervals;
    std::int64_t step, top;
};

TEST(NiceValueScale, RoundStepsThatCoverTheMaximum)
{
    const NiceCase cases[] = {{96500, 5, 20000, 100000},
                              {1, 5, 1, 1},
                              {7, 8, 1, 7},
                              {0, 5, 1, 1},
                              {250, 4, 100, 300},
                              {1234, 6, 250, 1250},
                              {2500000, 5, 500000, 2500000},
                              {19, 2, 10, 20},
                              {101, 8, 20, 120},
                              {6400000000, 8, 1000000000, 7000000000}};
    for (const NiceCase& c : cases) {
        SCOPED_TRACE(c.maximum);
        const NiceScale scale = NiceValueScale(c.maximum, c.intervals);
        EXPECT_EQ(scale.Step, c.step);
        EXPECT_EQ(scale.Top, c.top);
    }
}

TEST(MonthOfPoint, CountsFromTheStartMonth)
{
    EXPECT_EQ(MonthOfPoint({12, 1998}, 1).Month, 12);
    EXPECT_EQ(MonthOfPoint({12, 1998}, 2).Year, 1999);
    EXPECT_EQ(MonthOfPoint({1, 2027}, 0).Month, 12);
    EXPECT_EQ(MonthOfPoint({1, 2027}, 0).Year, 2026);
    EXPECT_EQ(MonthOfPoint({1, 2027}, 13).Month, 1);
    EXPECT_EQ(MonthOfPoint({1, 2027}, 13).Year, 2028);
}

TEST(BalanceChartData, EachCreditorFromItsBalanceToItsPayoff)
{
    const FppRun run(sixDebts());
    const ChartData chart = BalanceChartData(run.engine);
    const PayoffSchedule& s = run.engine.Schedule();
    ASSERT_TRUE(chart.Draws());
    EXPECT_EQ(chart.LastPoint, static_cast<std::int32_t>(s.size()));
    ASSERT_EQ(chart.Series.size(), 6u);
    EXPECT_EQ(chart.Series[1].Name, "Caf\xE9 & Bar \x80");
    EXPECT_EQ(chart.Totals.front(), 96500);
    EXPECT_EQ(chart.Totals.back(), 0);
    for (std::size_t k = 1; k <= s.size(); ++k)
        ASSERT_EQ(chart.Totals[k], s.Month(k)->TotalBalance()) << k;
    const std::vector<std::string> dates = PayoffDates(s, run.engine.Calendar(), 6);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(chart.Series[i].PayoffText, dates[i]);
        EXPECT_EQ(chart.Series[i].Points.size(), s.size() + 1);
    }
    EXPECT_EQ(chart.Series[5].PayoffPoint, chart.LastPoint); // the mortgage is paid last
}

// The value axis runs from $0 at the plot's bottom to a round top at its top, in equal
// steps; the month ticks stand inside the plot, their labels apart; each payoff mark sits
// on the total line at its month; the legend names every creditor with its payoff month.
TEST(ChartLayout, SixCreditors)
{
    const FppRun run(sixDebts());
    const ChartData chart = BalanceChartData(run.engine);
    const FixedMeasure measure;
    const ChartLayout layout = LayoutChart(chart, frame, measure);
    ASSERT_TRUE(layout.Axes);

    ASSERT_GE(layout.ValueTicks.size(), 3u);
    EXPECT_EQ(layout.ValueTicks.front().Value, 0);
    EXPECT_EQ(layout.ValueTicks.front().Label, "$0");
    EXPECT_DOUBLE_EQ(layout.ValueTicks.front().Y, layout.Plot.Bottom());
    EXPECT_EQ(layout.ValueTicks.back().Value, layout.Top);
    EXPECT_DOUBLE_EQ(layout.ValueTicks.back().Y, layout.Plot.Y);
    EXPECT_GE(layout.Top, 96500);
    EXPECT_EQ(layout.Top, 100000);
    EXPECT_EQ(layout.ValueTicks[1].Label,
              "$" + std::string(layout.ValueTicks[1].Value == 20000 ? "20,000" : "10,000"));
    const std::int64_t step = layout.ValueTicks[1].Value;
    for (std::size_t k = 1; k < layout.ValueTicks.size(); ++k)
        EXPECT_EQ(layout.ValueTicks[k].Value - layout.ValueTicks[k - 1].Value, step);

    ASSERT_GE(layout.MonthTicks.size(), 2u);
    EXPECT_EQ(layout.MonthStep % 12, 0); // a plan of years is marked by its years
    for (std::size_t k = 0; k < layout.MonthTicks.size(); ++k) {
        const MonthTick& t = layout.MonthTicks[k];
        EXPECT_EQ(MonthOfPoint(chart.Calendar, t.Point).Month, 1);
        EXPECT_EQ(t.Label, std::to_string(MonthOfPoint(chart.Calendar, t.Point).Year));
        EXPECT_GE(t.X, layout.Plot.X);
        EXPECT_LE(t.X, layout.Plot.Right());
        if (k > 0) {
            EXPECT_GT(t.X - layout.MonthTicks[k - 1].X, measure.Width(t.Label, ChartFont::Label));
        }
    }

    ASSERT_EQ(layout.Marks.size(), 6u);
    for (const PayoffMark& m : layout.Marks) {
        EXPECT_EQ(m.Point, chart.Series[static_cast<std::size_t>(m.Series)].PayoffPoint);
        EXPECT_DOUBLE_EQ(m.X, layout.XOf(m.Point));
        EXPECT_DOUBLE_EQ(m.Y, layout.YOf(chart.Totals[static_cast<std::size_t>(m.Point)]));
    }
    EXPECT_DOUBLE_EQ(layout.Marks.back().X, layout.Plot.Right());
    EXPECT_DOUBLE_EQ(layout.Marks.back().Y, layout.Plot.Bottom());

    // Stacked: the top edge of the last band at the start is the total.
    ASSERT_EQ(layout.Areas.size(), 6u);
    EXPECT_DOUBLE_EQ(layout.Areas.back().Polygon.front().Y, layout.YOf(96500));
    EXPECT_DOUBLE_EQ(layout.Areas.front().Polygon.back().Y, layout.Plot.Bottom());
    for (const ChartArea& area : layout.Areas)
        for (const ChartPoint& p : area.Polygon) {
            ASSERT_GE(p.Y, layout.Plot.Y - 1e-9);
            ASSERT_LE(p.Y, layout.Plot.Bottom() + 1e-9);
        }
    ASSERT_EQ(layout.Lines.size(), 1u); // the total
    EXPECT_EQ(layout.Lines[0].Points.size(), static_cast<std::size_t>(chart.LastPoint) + 1);

    ASSERT_EQ(layout.Legend.size(), 6u);
    EXPECT_EQ(layout.Legend[1].Name.Text, "Caf\xE9 & Bar \x80");
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(layout.Legend[i].Date.Text, chart.Series[i].PayoffText);
        EXPECT_GT(layout.Legend[i].Swatch.X, layout.Plot.Right());
        if (i > 0) {
            EXPECT_GE(layout.Legend[i].Name.Y - layout.Legend[i - 1].Name.Y,
                      measure.Height(ChartFont::Label));
        }
    }
    for (std::int32_t k : {0, 1, chart.LastPoint / 2, chart.LastPoint})
        EXPECT_EQ(layout.PointAt(layout.XOf(k)), k);
    EXPECT_EQ(layout.PointAt(-50), 0);
    EXPECT_EQ(layout.PointAt(5000), chart.LastPoint);
}

// One creditor over a few months: month ticks every month or few, labelled with the month.
TEST(ChartLayout, OneCreditorOfAFewMonths)
{
    PlanValues plan = emptyPlan(11);
    addCreditor(plan, "Loan", 0.0L, 500.0L, 100.0L, 100.0L);
    const FppRun run(plan);
    const ChartData chart = BalanceChartData(run.engine);
    const ChartLayout layout = LayoutChart(chart, frame, FixedMeasure());
    EXPECT_EQ(chart.LastPoint, 5);
    EXPECT_EQ(layout.MonthStep, 1);
    ASSERT_EQ(layout.MonthTicks.size(), 5u);
    EXPECT_EQ(layout.MonthTicks.front().Label, "Nov 2027");
    EXPECT_EQ(layout.MonthTicks.back().Label, "Mar 2028");
    EXPECT_EQ(layout.Top, 500);
    ASSERT_EQ(layout.Marks.size(), 1u);
    EXPECT_EQ(layout.Marks[0].Point, 5);
    ASSERT_EQ(layout.Areas.size(), 1u);
    // Five months of balances: 400, 300, 200, 100, 0 under a top of 500.
    EXPECT_DOUBLE_EQ(layout.Areas[0].Polygon[1].Y, layout.YOf(400));
}

// Thirty creditors over a hundred years on a narrow chart: the series are sampled (the
// payoff months kept), the legend takes more columns or elides the names, and nothing
// leaves the frame.
TEST(ChartLayout, ThirtyCreditorsSampledAndLegendFitted)
{
    // Thirty debts falling evenly over a hundred years, the last paid in month 1,200.
    ChartData chart;
    chart.Calendar = {4, 2027};
    chart.LastPoint = 1200;
    chart.Totals.assign(1201, 0);
    for (int k = 0; k < 30; ++k) {
        ChartSeries s;
        s.Name = "Creditor number " + std::to_string(k + 1);
        s.PayoffPoint = 40 * (k + 1);
        s.PayoffText = MonthDateText(chart.Calendar, s.PayoffPoint);
        for (std::int32_t p = 0; p <= 1200; ++p)
            s.Points.push_back(p < s.PayoffPoint ? 1000 * (s.PayoffPoint - p) / s.PayoffPoint : 0);
        for (std::size_t p = 0; p <= 1200; ++p)
            chart.Totals[p] += s.Points[p];
        chart.Series.push_back(std::move(s));
    }
    const FixedMeasure measure;
    const ChartRect narrow{10, 20, 600, 400};
    const ChartLayout layout = LayoutChart(chart, narrow, measure);
    ASSERT_GT(chart.LastPoint, layout.Plot.Width * ChartSamplesPerPixel) << "too short to be sampled";
    EXPECT_EQ(layout.Legend.size(), 30u);
    EXPECT_EQ(layout.Marks.size(), 30u);
    const std::size_t room = static_cast<std::size_t>(layout.Plot.Width * ChartSamplesPerPixel) + 31;
    EXPECT_LE(layout.Lines[0].Points.size(), room);
    for (const ChartArea& area : layout.Areas)
        EXPECT_LE(area.Polygon.size(), 2 * room);
    for (const PayoffMark& m : layout.Marks) // each payoff month is among the samples
        EXPECT_TRUE(std::any_of(layout.Lines[0].Points.begin(), layout.Lines[0].Points.end(),
                                [&](const ChartPoint& p) { return p.X == m.X && p.Y == m.Y; }));
    bool elided = false;
    for (const LegendEntry& e : layout.Legend) {
        elided = elided || e.Name.Text.back() == '\x85';
        EXPECT_GE(e.Swatch.X, narrow.X);
        EXPECT_LE(e.Date.X, narrow.Right());
        EXPECT_LE(e.Name.Y + measure.Height(ChartFont::Label), narrow.Bottom());
        EXPECT_LE(e.Name.X + measure.Width(e.Name.Text, ChartFont::Label),
                  e.Date.X - measure.Width(e.Date.Text, ChartFont::Label));
    }
    EXPECT_TRUE(elided);
    EXPECT_GT(layout.Plot.Width, 100);
    EXPECT_GE(layout.Plot.X, narrow.X);
    for (const MonthTick& t : layout.MonthTicks)
        EXPECT_EQ(t.Label.size(), 4u);

    // The engine's thirty: a mark and a legend date for each payoff.
    const FppRun run(thirtyDebts());
    const ChartData thirty = BalanceChartData(run.engine);
    const ChartLayout full = LayoutChart(thirty, frame, measure);
    const std::vector<std::string> dates = PayoffDates(run.engine.Schedule(), run.engine.Calendar(), 30);
    ASSERT_EQ(full.Marks.size(), 30u);
    ASSERT_EQ(full.Legend.size(), 30u);
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(full.Legend[i].Date.Text, dates[i]);
        EXPECT_EQ(full.Legend[i].Name.Text, thirty.Series[i].Name); // room for the whole name
        EXPECT_EQ(MonthDateText(thirty.Calendar, full.Marks[i].Point), dates[i]);
    }

    // Smaller still: what the legend cannot hold is counted, not drawn outside.
    const ChartRect small{0, 0, 400, 200};
    const ChartLayout tight = LayoutChart(chart, small, measure);
    ASSERT_LT(tight.Legend.size(), 30u);
    EXPECT_EQ(tight.Legend.back().Series, -1);
    EXPECT_EQ(tight.Legend.back().Name.Text, "+ " + std::to_string(31 - tight.Legend.size()) + " more");
    for (const LegendEntry& e : tight.Legend)
        EXPECT_LE(e.Name.Y + measure.Height(ChartFont::Label), small.Bottom());
    EXPECT_GT(tight.Plot.Width, 100);
}

// A plan that is never paid off draws no axis, area, line or mark: it says so, why (Under's
// $10 against its 2 % of $10,000 a month) and which pledge ends it, and its legend gives what
// is true (the debt that was paid, "Never" for the other, nothing for the one that owed
// nothing).
TEST(ChartLayout, NeverEndingPlanSaysSoAndDrawsNothing)
{
    const FppRun run(neverEnding());
    const ChartData chart = BalanceChartData(run.engine);
    EXPECT_FALSE(chart.Draws());
    const AmountToEnd& pledge = run.engine.PledgeNeeded();
    ASSERT_TRUE(pledge.Amount.has_value());
    const std::string message = std::string(NeverPaidOffMessage) +
                                " Under: the $10.00 payment does not cover its $200.00 of monthly interest." +
                                " A pledge of $" + FormatMoney(static_cast<long double>(*pledge.Amount)) +
                                " a month ends it.";
    EXPECT_EQ(chart.Message, message);
    const FixedMeasure measure;
    const ChartLayout layout = LayoutChart(chart, frame, measure);
    EXPECT_FALSE(layout.Axes);
    EXPECT_TRUE(layout.ValueTicks.empty());
    EXPECT_TRUE(layout.Areas.empty());
    EXPECT_TRUE(layout.Lines.empty());
    EXPECT_TRUE(layout.Marks.empty());
    ASSERT_GE(layout.Notes.size(), 1u);
    std::string said;
    for (const ChartText& note : layout.Notes) {
        said += (said.empty() ? "" : " ") + note.Text;
        EXPECT_LE(measure.Width(note.Text, ChartFont::Message), layout.Plot.Width);
    }
    EXPECT_EQ(said, message);
    ASSERT_EQ(layout.Legend.size(), 3u);
    EXPECT_EQ(layout.Legend[0].Date.Text, "Feb 2027"); // with Nothing's payment rolled over
    EXPECT_EQ(layout.Legend[1].Date.Text, "Never");
    EXPECT_EQ(layout.Legend[2].Date.Text, "");
    EXPECT_EQ(ChartSummaryText(chart),
              message + " Quick paid off Feb 2027. Under never paid off. Nothing owed nothing.");

    PlanValues empty = emptyPlan(1);
    const FppRun none(empty);
    const ChartData nothing = BalanceChartData(none.engine);
    EXPECT_EQ(nothing.Message, NothingOwedMessage);
    EXPECT_FALSE(LayoutChart(nothing, frame, measure).Axes);
}

// The four scenarios: a line each from the plan's total to zero at its debt-free month,
// marked there; a scenario stopped by the guard has no line and "Never" in the legend.
TEST(ChartLayout, FourScenarios)
{
    FppRun run(sixDebts());
    const ChartData chart = ScenarioChartData(run.engine);
    ASSERT_TRUE(chart.Draws());
    ASSERT_EQ(chart.Series.size(), 4u);
    const ChartLayout layout = LayoutChart(chart, frame, FixedMeasure());
    ASSERT_EQ(layout.Lines.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        const ChartSeries& s = chart.Series[k];
        run.engine.Calc(static_cast<Scenario>(k));
        EXPECT_EQ(s.PayoffPoint, run.engine.Result(static_cast<Scenario>(k)).Months);
        EXPECT_EQ(s.PayoffText, run.engine.Panel(static_cast<Scenario>(k)).DebtFreeDate);
        EXPECT_EQ(s.Points.front(), 96500);
        EXPECT_DOUBLE_EQ(layout.Lines[k].Points.front().Y, layout.YOf(96500));
        EXPECT_DOUBLE_EQ(layout.Lines[k].Points.back().X, layout.XOf(s.PayoffPoint));
        EXPECT_DOUBLE_EQ(layout.Lines[k].Points.back().Y, layout.Plot.Bottom());
        EXPECT_EQ(layout.Legend[k].Date.Text, s.PayoffText);
    }
    EXPECT_EQ(chart.LastPoint, chart.Series[0].PayoffPoint); // the baseline takes longest
    EXPECT_TRUE(layout.Lines[3].Bold);

    // A plan whose minimum payments never end while the pledge pays everything off.
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Under", 24.0L, 1000.0L, 10.0L, 10.0L);
    plan.PledgeMoney = 50.0L;
    FppRun pledged(plan);
    const ChartData mixed = ScenarioChartData(pledged.engine);
    ASSERT_TRUE(mixed.Draws());
    const ChartLayout mixedLayout = LayoutChart(mixed, frame, FixedMeasure());
    ASSERT_EQ(mixedLayout.Lines.size(), 1u);
    EXPECT_EQ(mixedLayout.Lines[0].Series, 3);
    EXPECT_EQ(mixedLayout.Legend[0].Date.Text, "Never");
    EXPECT_EQ(mixed.LastPoint, mixed.Series[3].PayoffPoint);
}

TEST(ChartTexts, SummaryAndOneMonthForAScreenReader)
{
    PlanValues plan = emptyPlan(1);
    plan.Strategy = strategy::CustomArrangement;
    addCreditor(plan, "Car Loan", 0.0L, 300.0L, 100.0L, 100.0L);
    addCreditor(plan, "Caf\xE9", 0.0L, 500.0L, 100.0L, 100.0L);
    const FppRun run(plan);
    const ChartData chart = BalanceChartData(run.engine);
    EXPECT_EQ(ChartSummaryText(chart),
              "Balances fall from $800 before the first payment in Jan 2027 to $0 in Apr "
              "2027; Car Loan paid off Mar 2027, Caf\xE9 paid off Apr 2027.");
    EXPECT_EQ(ChartPointText(chart, 0),
              "Before the first payment in Jan 2027: $800 owed. Car Loan $300; Caf\xE9 $500.");
    EXPECT_EQ(ChartPointText(chart, 3), "Mar 2027: $200 owed. Car Loan $0, paid off Mar 2027; Caf\xE9 $200.");
    EXPECT_EQ(ChartPointText(chart, 99), ChartPointText(chart, 4));

    const ChartData scenarios = ScenarioChartData(run.engine);
    EXPECT_EQ(ChartPointText(scenarios, 4).rfind("Apr 2027: Minimum Payment From Statement $", 0), 0u);
    EXPECT_NE(ChartSummaryText(scenarios).find("Payquell With Pledge $ debt-free Apr 2027."),
              std::string::npos);
}

// The months of planned changes are marked on the time axis of both charts and said with the
// figures: the summary names the months, a month's read-out its changes. A change before the
// plan starts, or after the last month drawn, marks nothing.
TEST(ChartTexts, PlannedChangesAreMarkedAndSaid)
{
    PlanValues plan = emptyPlan(1);
    plan.Strategy = strategy::CustomArrangement;
    addCreditor(plan, "Car Loan", 0.0L, 300.0L, 100.0L, 100.0L);
    addCreditor(plan, "Store", 0.0L, 500.0L, 100.0L, 100.0L);
    plan.Changes = {{ChangeKind::ExtraPayment, {2027, 2}, Real6(100.0L)},
                    {ChangeKind::RateChange, {2027, 2}, Real6(12.0L), plan.CreditorId[2]},
                    {ChangeKind::PledgeChange, {2026, 12}, Real6(50.0L)},
                    {ChangeKind::ExtraPayment, {2030, 1}, Real6(100.0L)}};
    const FppRun run(plan);
    const ChartData chart = BalanceChartData(run.engine);
    ASSERT_EQ(chart.Changes.size(), 1u);
    EXPECT_EQ(chart.Changes[0].Point, 2);
    EXPECT_EQ(ChartPointText(chart, 2).substr(ChartPointText(chart, 2).find(" Planned: ")),
              " Planned: Extra payment of $100.00 in Feb 2027; Store at 12.00% from Feb 2027.");
    EXPECT_EQ(ChartPointText(chart, 1).find("Planned"), std::string::npos);
    EXPECT_NE(ChartSummaryText(chart).find(". Planned changes in Feb 2027."), std::string::npos)
        << ChartSummaryText(chart);

    const ChartLayout layout = LayoutChart(chart, frame, FixedMeasure());
    ASSERT_EQ(layout.ChangeTicks.size(), 1u);
    EXPECT_EQ(layout.ChangeTicks[0].X, layout.XOf(2));
    const ChartData scenarios = ScenarioChartData(run.engine);
    ASSERT_EQ(scenarios.Changes.size(), 1u);
    EXPECT_EQ(LayoutChart(scenarios, frame, FixedMeasure()).ChangeTicks.size(), 1u);

    // Without changes the chart is as it was: no marks, the same words.
    plan.Changes.clear();
    const FppRun plain(plan);
    EXPECT_TRUE(BalanceChartData(plain.engine).Changes.empty());
    EXPECT_EQ(ChartSummaryText(BalanceChartData(plain.engine)).find("Planned"), std::string::npos);
}

} // namespace
