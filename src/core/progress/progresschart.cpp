// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/progress/progresschart.h"

#include "core/number/rounding.h"
#include "core/reduction/reductiontexts.h"
#include "core/reduction/scenarios.h"

#include <algorithm>

namespace pq {

namespace {

// The debt-free month of a line, as its legend and the summary say it.
void endLine(ChartData& chart, ChartSeries& line, bool neverEnds)
{
    line.NeverEnds = neverEnds;
    if (neverEnds)
        return;
    // Points holds the opening total and then one total per month. With FirstPoint 0 and 14
    // points, the payoff point is 13.
    line.PayoffPoint = line.FirstPoint + static_cast<std::int32_t>(line.Points.size()) - 1;
    line.PayoffText = PointDateText(chart, line.PayoffPoint);
    // Only lines that end stretch the chart; a never-ending line leaves LastPoint as it was.
    chart.LastPoint = std::max(chart.LastPoint, line.PayoffPoint);
}

// "Plan of Jan 2027: $4,250 owed before the first payment in Jan 2027, debt-free Feb 2028."
std::string lineSentence(const ChartData& chart, const ChartSeries& line)
{
    // A line with no points is read as owing $0.
    const std::string owed = DollarsText(line.Points.empty() ? 0 : line.Points.front());
    // Only the first baseline starts at point 0, where its first value is the total before any
    // payment. A later line's first value is the total after the payment of the month at its
    // FirstPoint.
    const std::string when = line.FirstPoint == 0
                                 ? " owed before the first payment in " + MonthDateText(chart.Calendar, 1)
                                 : " owed after " + PointDateText(chart, line.FirstPoint);
    return line.Name + ": " + owed + when +
           (line.NeverEnds ? ", never debt-free." : ", debt-free " + line.PayoffText + ".");
}

} // namespace

std::int32_t ProgressChartPoint(const ChartData& chart, const CalendarMonth& month)
{
    // Point 1 is the first baseline's start month. On a chart starting January 2027, March 2027 is
    // point 3 and point 0 is December 2026.
    return month.Index() - CalendarMonth{chart.Calendar.StartYear, chart.Calendar.StartMonth}.Index() + 1;
}

ChartData ProgressChartData(const PlanProgress& progress, const ProgressStanding& standing)
{
    ChartData chart;
    chart.Kind = ChartKind::ScenarioTotals;
    chart.Title = ProgressChartTitle;
    // When the plan is not tracked, the message also serves as the summary, since there are no
    // lines to describe.
    if (!progress.Tracking()) {
        chart.Message = NotTrackedChartMessage;
        chart.Summary = chart.Message;
        return chart;
    }
    const TrackingBaseline& first = progress.Baselines.front();
    // Every line is placed on the first baseline's calendar, so all of them share point 0.
    chart.Calendar = PlanCalendar{first.Values.StartMonth, first.StartYear};
    std::string summary;

    for (std::size_t b = 0; b < progress.Baselines.size(); ++b) {
        const TrackingBaseline& baseline = progress.Baselines[b];
        const CalendarMonth start = StartOf(baseline.Values.StartMonth, baseline.StartYear);
        ChartSeries line;
        line.Name = "Plan of " + ProgressMonthText(start);
        // Only the last baseline, the one in force, gets full colour.
        line.Colour = b + 1 == progress.Baselines.size() ? BaselineColour : EarlierBaselineColour;
        // Minus one puts the opening total on the month before the start: a baseline starting
        // March 2027 on a January 2027 chart has FirstPoint 2.
        line.FirstPoint = ProgressChartPoint(chart, start) - 1;
        line.Points = BaselineTotals(baseline);
        // A schedule that still owes at its end was stopped by the never-ending guard.
        endLine(chart, line, !line.Points.empty() && line.Points.back() > 0);
        summary += lineSentence(chart, line) + " ";
        chart.Series.push_back(std::move(line));
    }

    if (!standing.Rows.empty()) {
        ChartSeries recorded;
        recorded.Name = "Recorded";
        recorded.Colour = RecordedColour;
        summary += "Recorded:";
        std::string separator = " ";
        for (const ProgressRow& row : standing.Rows) {
            const std::int32_t point = ProgressChartPoint(chart, row.When);
            // Each record becomes a dot at its own month's point, with the total rounded to whole
            // dollars.
            recorded.DotPoints.push_back(point);
            recorded.Points.push_back(wholeDollars64(row.Actual.value()));
            chart.LastPoint = std::max(chart.LastPoint, point);
            summary += separator + ProgressMonthText(row.When) + " " + DollarsText(recorded.Points.back()) +
                       " (" + DifferenceText(row.Difference()) + ")";
            separator = ", ";
        }
        summary += ". ";
        chart.Series.push_back(std::move(recorded));
    }

    if (standing.Reprojection && !progress.Records.empty()) {
        const CalendarMonth latest = progress.Records.back().When;
        ChartSeries line;
        line.Name = "Carried on";
        line.Colour = CarriedOnColour;
        // The line starts at the latest record's point, because the re-projection begins the month
        // after that record.
        line.FirstPoint = ProgressChartPoint(chart, latest);
        bool neverEnds = false;
        // With no creditors left, a single zero point at the record month shows the plan ending
        // there.
        if (standing.Reprojection->Values.CreditorCount == 0) {
            line.Points = {0}; // every debt recorded as paid
        } else {
            ReductionEngine engine;
            engine.SetBuildsSchedule(false);
            engine.Open(standing.Reprojection->Values, standing.Reprojection->StartYear);
            BalanceTrace trace = engine.TotalBalances(Scenario::FPP);
            neverEnds = trace.NeverEnds;
            line.Points = std::move(trace.Totals);
        }
        endLine(chart, line, neverEnds);
        summary += "Carried on from " + ProgressMonthText(latest) +
                   (neverEnds ? ", never debt-free." : ", debt-free " + line.PayoffText + ".");
        chart.Series.push_back(std::move(line));
    }

    // Nothing reaching past point 0 means there was never a balance to chart.
    if (chart.LastPoint == 0)
        chart.Message = NothingOwedMessage;
    chart.Summary =
        chart.Message.empty() ? summary.substr(0, summary.find_last_not_of(' ') + 1) : chart.Message;
    return chart;
}

} // namespace pq
