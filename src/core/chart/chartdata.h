// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the balance charts show, taken from the engine: each creditor's balance month by
// month under the plan with pledge money (stacked, with the total), or the total balance of
// each of the four scenarios. Point 0 is what is owed before the first payment, point k what
// is left after month k's payments. Also the texts a screen reader hears of a chart.

#include "core/plan/planrecord.h"
#include "core/reduction/scenarios.h"
#include "core/reduction/schedule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pq {

enum class ChartKind { CreditorBalances, ScenarioTotals };

struct ChartSeries {
    std::string Name;                 // Windows-1252: a creditor's name or a scenario's title
    std::vector<std::int64_t> Points; // whole dollars; empty for a scenario that never ends
    std::int32_t PayoffPoint = 0;     // the month of the last payment; 0 for none
    std::string PayoffText;           // "Mar 2029", "" when never paid off
    bool NeverEnds = false;           // a scenario stopped by the guard: no line is drawn
    std::uint32_t Colour = 0;         // 0xRRGGBB
    // The point Points[0] stands at: a line that starts later than the chart does (a plan
    // carried on from a month of it). PayoffPoint counts from the chart's start all the same.
    std::int32_t FirstPoint = 0;
    // A series of single figures (the balances a user recorded): Points[i] is drawn as a dot
    // at point DotPoints[i], with no line between them. Empty for a line.
    std::vector<std::int32_t> DotPoints;
};

// The value a series has at point k of the chart: none where it has no figure (before a line
// starts, or a month a dotted series does not give); 0 after a line's last point (paid).
std::optional<std::int64_t> SeriesValueAt(const ChartSeries& series, std::int32_t point);

// A month in which planned changes take effect: its point, and the changes in words
// (Windows-1252, ChangesInMonthText).
struct ChangeMark {
    std::int32_t Point = 0;
    std::string Text;
};

struct ChartData {
    ChartKind Kind = ChartKind::CreditorBalances;
    std::string Title;
    PlanCalendar Calendar;
    std::vector<ChartSeries> Series;
    std::vector<std::int64_t> Totals; // the creditors' chart: the sum of the series per point
    std::int32_t LastPoint = 0;       // the last month drawn; 0 when nothing is drawn
    // What the chart says instead of drawing balances ("" when it draws them): a plan that is
    // never paid off, or one with nothing owed.
    std::string Message;
    // The months of the plan's planned changes within 1..LastPoint, by point; none for a plan
    // without changes.
    std::vector<ChangeMark> Changes;
    // What a screen reader hears of the chart as a whole, when its maker says it better than
    // ChartSummaryText would; "" for the usual summary.
    std::string Summary;

    bool Draws() const { return Message.empty() && LastPoint > 0; }
};

inline constexpr const char* BalanceChartTitle = "Balances With Pledge Money";
inline constexpr const char* ScenarioChartTitle = "Total Balance of the Four Scenarios";
inline constexpr const char* NeverPaidOffMessage =
    "Never paid off: balances are still owed after 1,200 months, so no balances are drawn.";
inline constexpr const char* NothingOwedMessage = "Nothing is owed: there are no balances to draw.";

// The colour of series k (0-based): ten hues, then lighter and darker ones.
std::uint32_t SeriesColour(int k);
// The line colour of each scenario.
std::uint32_t ScenarioColour(Scenario scenario);

// `message` and, when the engine's with-pledge run (FPP) never ends, a sentence for each debt
// that never ends and why, and the pledge that ends it: "Never paid off: ... Loan Shark: the
// $100.00 payment does not cover its $4,125.00 of monthly interest. A pledge of $4,126.00 a
// month ends it."
std::string WithPledgeNeverEndsMessage(const std::string& message, const ReductionEngine& engine);

// The creditors' chart of the with-pledge run (FPP) that filled `schedule`; `neverEnds` is
// that run's guard result.
ChartData BalanceChartData(const PlanValues& plan, const PlanCalendar& calendar,
                           const PayoffSchedule& schedule, bool neverEnds);
// The same from an engine after CalcFPP.
ChartData BalanceChartData(const ReductionEngine& engine);
// The four scenarios' totals: each is run quietly on the engine's plan. A chart of an engine
// whose with-pledge run never ends says why and what pledge ends it (see
// WithPledgeNeverEndsMessage).
ChartData ScenarioChartData(const ReductionEngine& engine);

// "Jan 2027" of point k: the month whose payments it follows (point 0: the month before the
// start, as MonthDateText counts).
std::string PointDateText(const ChartData& chart, std::int32_t point);

// One sentence for a screen reader: "Balances fall from $96,500 before the first payment in
// Jan 2027 to $0 in Feb 2037; Car Loan paid off Mar 2029, ..." (or the chart's message).
std::string ChartSummaryText(const ChartData& chart);
// What one month shows: "Mar 2029: $45,210 owed. Car Loan $0, paid off Mar 2029; Visa $3,200; ..."
std::string ChartPointText(const ChartData& chart, std::int32_t point);

} // namespace pq
