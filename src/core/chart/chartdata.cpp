// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chart/chartdata.h"

#include "core/number/rounding.h"
#include "core/reduction/pledgetoend.h"
#include "core/reduction/reductiontexts.h"
#include "core/reports/changetexts.h"
#include "core/text/codepage.h"
#include "core/text/outputtext.h"

#include <algorithm>
#include <set>

namespace pq {

namespace {

// A text as the chart shows it, the control characters of the names in it left out: a
// drawing, an SVG file (XML forbids them), its description and a screen reader take them no
// better than a window does.
std::string chartText(const std::string& cp1252)
{
    // Round-trips the text through UTF-8 so the control characters can be stripped there. If the
    // stripped text cannot be turned back into Windows-1252, the result is an empty string rather
    // than a failure.
    return Utf8ToCp1252(TextWithoutControls(Cp1252ToUtf8(cp1252))).value_or("");
}

// Blends each 8-bit channel of `colour` toward `with` by `percent`, with integer truncation toward
// zero. For example, a channel of 0x2E (46) toward 0xFF at 45 % gives 46 + 209*45/100 = 140. The
// same channel toward 0 at 35 % gives 46 - 16 = 30. For percent 0..100, each channel stays within
// 0..255.
std::uint32_t mix(std::uint32_t colour, std::uint32_t with, int percent)
{
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const auto a = static_cast<int>((colour >> shift) & 0xFFu);
        const auto b = static_cast<int>((with >> shift) & 0xFFu);
        out |= static_cast<std::uint32_t>(a + (b - a) * percent / 100) << shift;
    }
    return out;
}

// Reads point k of a series stored from point 0. A negative k or an empty series reads as 0.
std::int64_t pointOf(const std::vector<std::int64_t>& points, std::int32_t k)
{
    if (points.empty() || k < 0)
        return 0;
    const auto i = static_cast<std::size_t>(k);
    return i < points.size() ? points[i] : 0; // after its last point a series is paid
}

} // namespace

// A dotted series is searched for the point, and the first matching entry wins when points repeat.
// A line series is read relative to FirstPoint. For example, FirstPoint 5 and point 7 read
// Points[2], and any point past the end reads 0.
std::optional<std::int64_t> SeriesValueAt(const ChartSeries& series, std::int32_t point)
{
    if (!series.DotPoints.empty()) {
        const auto at = std::find(series.DotPoints.begin(), series.DotPoints.end(), point);
        if (at == series.DotPoints.end())
            return std::nullopt;
        const auto i = static_cast<std::size_t>(at - series.DotPoints.begin());
        // A dot point with no matching figure in Points counts as no value.
        return i < series.Points.size() ? std::optional<std::int64_t>(series.Points[i]) : std::nullopt;
    }
    if (series.Points.empty() || point < series.FirstPoint)
        return std::nullopt;
    return pointOf(series.Points, point - series.FirstPoint);
}

namespace {

// The months of the plan's planned changes that the chart shows, each with its changes in
// words.
std::vector<ChangeMark> changeMarks(const PlanValues& plan, const PlanCalendar& calendar,
                                    std::int32_t lastPoint)
{
    // The set sorts the months and merges them, so several changes in one month give a single
    // mark, and the marks come out in ascending order.
    std::set<std::int32_t> months;
    for (const PlannedChange& change : plan.Changes)
        if (ChangeIsUsed(change, plan.StartMonth, calendar.StartYear))
            months.insert(RunMonthOf(change.When, plan.StartMonth, calendar.StartYear));
    std::vector<ChangeMark> marks;
    // Months outside 1..lastPoint, including month 0, fall outside the drawn months and are
    // dropped.
    for (const std::int32_t month : months)
        if (month >= 1 && month <= lastPoint)
            marks.push_back({month, chartText(ChangesInMonthText(plan, calendar.StartYear, month))});
    return marks;
}

} // namespace

std::string WithPledgeNeverEndsMessage(const std::string& message, const ReductionEngine& engine)
{
    // Only a never-ending with-pledge (FPP) run adds reasons. Other scenarios never ending leave
    // the message unchanged.
    if (!engine.Result(Scenario::FPP).NeverEnds)
        return message;
    std::string text = message;
    for (std::string reason : NeverEndingReasons(engine.Plan(), Scenario::FPP, engine.Calendar().StartYear)) {
        // Capitalises a leading ASCII lowercase letter so each reason reads as its own sentence
        // after the message.
        if (!reason.empty() && reason.front() >= 'a' && reason.front() <= 'z')
            reason.front() = static_cast<char>(reason.front() - 'a' + 'A');
        text += " " + chartText(reason) + ".";
    }
    const std::string pledge = PledgeToEndSentence(engine.PledgeNeeded());
    // When there is no pledge sentence, no trailing space is added.
    return pledge.empty() ? text : text + " " + pledge;
}

std::uint32_t SeriesColour(int k)
{
    static constexpr std::uint32_t hues[] = {0x2E6FB7, 0xE07B24, 0x3A9A48, 0xC8383C, 0x8A62B8,
                                             0x8C5A48, 0xD873B7, 0x6F6F6F, 0xB0A825, 0x25AFC0};
    const int n = static_cast<int>(std::size(hues));
    // The double modulo keeps the index within 0..9 even for a negative k. Every tenth series
    // moves to a new shade. For example, k = 13 takes hue 3 lightened 45 %, k = 25 takes hue 5
    // darkened 35 %, and k = 31 takes hue 1 plain again.
    const std::uint32_t hue = hues[((k % n) + n) % n];
    switch ((k / n) % 3) {
    case 1: return mix(hue, 0xFFFFFF, 45);
    case 2: return mix(hue, 0x000000, 35);
    default: return hue;
    }
}

std::uint32_t ScenarioColour(Scenario scenario)
{
    switch (scenario) {
    case Scenario::MP: return 0xC8383C;
    case Scenario::MPP: return 0xE07B24;
    case Scenario::FPN: return 0x2E6FB7;
    case Scenario::FPP: return 0x2F8F3E;
    }
    // Reached only for a value outside the four enumerators; such a value is drawn black.
    return 0;
}

ChartData BalanceChartData(const PlanValues& plan, const PlanCalendar& calendar,
                           const PayoffSchedule& schedule, bool neverEnds)
{
    ChartData chart;
    chart.Kind = ChartKind::CreditorBalances;
    chart.Title = BalanceChartTitle;
    chart.Calendar = calendar;
    const int count = plan.CreditorCount;
    for (int i = 1; i <= count; ++i) {
        ChartSeries series;
        series.Name = chartText(plan.CreditorName[i].str());
        series.Colour = SeriesColour(i - 1);
        // PayoffMonth gives 0 for a creditor with no payoff month, which leaves PayoffText empty.
        series.PayoffPoint = schedule.PayoffMonth(i);
        if (series.PayoffPoint > 0)
            series.PayoffText = MonthDateText(calendar, series.PayoffPoint);
        // Point 0 is filled in even when the chart will not draw. This lets the summary tell a
        // creditor that owed nothing (front 0) from one never paid off. Negative balances are
        // shown as 0.
        series.Points.push_back(std::max<std::int64_t>(0, wholeDollars64(plan.Balance[i])));
        chart.Series.push_back(std::move(series));
    }
    // A stopped run is checked before an empty schedule, so a never-ending plan never reads as
    // owing nothing.
    if (neverEnds) {
        chart.Message = NeverPaidOffMessage; // the balances of a stopped run are no plan
        return chart;
    }
    if (schedule.empty()) {
        chart.Message = NothingOwedMessage;
        return chart;
    }
    // Every series gets one point per schedule month after point 0. Points and Totals therefore
    // both hold LastPoint + 1 entries, indexed by point.
    chart.LastPoint = static_cast<std::int32_t>(schedule.size());
    chart.Totals.assign(schedule.size() + 1, 0);
    for (int i = 1; i <= count; ++i) {
        std::vector<std::int64_t>& points = chart.Series[static_cast<std::size_t>(i - 1)].Points;
        points.reserve(schedule.size() + 1);
        for (const TScheduleMonth* m = schedule.Head(); m; m = schedule.Next(m))
            points.push_back(std::max<std::int64_t>(0, m->Balances[static_cast<std::size_t>(i)]));
        // Totals sum the clamped figures, so the total line matches the top of the stacked bands.
        for (std::size_t k = 0; k < points.size(); ++k)
            chart.Totals[k] += points[k];
    }
    chart.Changes = changeMarks(plan, calendar, chart.LastPoint);
    return chart;
}

ChartData BalanceChartData(const ReductionEngine& engine)
{
    ChartData chart = BalanceChartData(engine.Plan(), engine.Calendar(), engine.Schedule(),
                                       engine.Result(Scenario::FPP).NeverEnds);
    // The pledge details are added only for the never-paid-off message, which is recognised by its
    // text.
    if (chart.Message == NeverPaidOffMessage)
        chart.Message = WithPledgeNeverEndsMessage(chart.Message, engine);
    return chart;
}

ChartData ScenarioChartData(const ReductionEngine& engine)
{
    ChartData chart;
    chart.Kind = ChartKind::ScenarioTotals;
    chart.Title = ScenarioChartTitle;
    chart.Calendar = engine.Calendar();
    bool anyEnds = false;
    // The series keep this order, and the chart layout draws the last of them (FPP) bold.
    for (const Scenario s : {Scenario::MP, Scenario::MPP, Scenario::FPN, Scenario::FPP}) {
        ChartSeries series;
        series.Name = ScenarioTitle(s);
        series.Colour = ScenarioColour(s);
        BalanceTrace trace = engine.TotalBalances(s);
        series.NeverEnds = trace.NeverEnds;
        // A never-ending scenario keeps empty Points and PayoffPoint 0, so it is named but not
        // drawn.
        if (!trace.NeverEnds) {
            anyEnds = true;
            // Totals run from point 0 to the payoff month. For example, 121 totals put the payoff
            // at month 120.
            series.PayoffPoint = static_cast<std::int32_t>(trace.Totals.size()) - 1;
            series.PayoffText = MonthDateText(chart.Calendar, series.PayoffPoint);
            series.Points = std::move(trace.Totals);
            // The chart's width is the latest payoff among the scenarios that end.
            chart.LastPoint = std::max(chart.LastPoint, series.PayoffPoint);
        }
        chart.Series.push_back(std::move(series));
    }
    chart.Changes = changeMarks(engine.Plan(), chart.Calendar, chart.LastPoint);
    if (!anyEnds)
        chart.Message = WithPledgeNeverEndsMessage(
            "Never paid off: no scenario pays the debts within 1,200 months, so no balances are drawn.",
            engine);
    else if (chart.LastPoint == 0)
        chart.Message = NothingOwedMessage;
    return chart;
}

std::string PointDateText(const ChartData& chart, std::int32_t point)
{
    return MonthDateText(chart.Calendar, point);
}

namespace {

// "Car Loan paid off Mar 2029", "... never paid off", "... owed nothing".
std::string payoffPhrase(const ChartSeries& s)
{
    // A payoff date takes precedence. Without one, a zero starting balance means the creditor owed
    // nothing, and anything else means it was never paid off.
    if (!s.PayoffText.empty())
        return s.Name + " paid off " + s.PayoffText;
    if (!s.Points.empty() && s.Points.front() == 0)
        return s.Name + " owed nothing";
    return s.Name + " never paid off";
}

// " Planned changes in Apr 2027 and Jul 2027." for the months the chart marks; "" for none.
std::string changesPhrase(const ChartData& chart)
{
    // A chart that shows only its message names no change months.
    if (!chart.Draws() || chart.Changes.empty())
        return "";
    std::string text = " Planned changes in ";
    for (std::size_t k = 0; k < chart.Changes.size(); ++k) {
        const bool last = k + 1 == chart.Changes.size();
        // The months are joined as "A", "A and B", or "A, B and C".
        text += (k == 0 ? "" : last ? " and " : ", ") + PointDateText(chart, chart.Changes[k].Point);
    }
    return text + ".";
}

} // namespace

std::string ChartSummaryText(const ChartData& chart)
{
    // A summary set by the chart's maker replaces the generated one.
    if (!chart.Summary.empty())
        return chart.Summary;
    if (!chart.Draws()) {
        std::string text = chart.Message;
        // Only the creditors' chart keeps point 0 for each series, so only it can still say each
        // creditor's outcome under the message.
        if (chart.Kind == ChartKind::CreditorBalances)
            for (const ChartSeries& s : chart.Series)
                text += " " + payoffPhrase(s) + ".";
        return text;
    }
    const std::string start = MonthDateText(chart.Calendar, 1);
    if (chart.Kind == ChartKind::CreditorBalances) {
        // Totals.front() is point 0 and Totals.back() is LastPoint, because BalanceChartData sizes
        // Totals to LastPoint + 1.
        std::string text = "Balances fall from " + DollarsText(chart.Totals.front()) +
                           " before the first payment in " + start + " to " +
                           DollarsText(chart.Totals.back()) + " in " + PointDateText(chart, chart.LastPoint);
        std::string separator = "; ";
        for (const ChartSeries& s : chart.Series) {
            text += separator + payoffPhrase(s);
            separator = ", ";
        }
        return text + "." + changesPhrase(chart);
    }
    std::string text = "Total balances from the first payment in " + start;
    std::string separator = ": ";
    for (const ChartSeries& s : chart.Series) {
        // A scenario that never ends has an empty PayoffText, so it is named as never debt-free
        // instead.
        text += separator + s.Name + (s.NeverEnds ? " never debt-free" : " debt-free " + s.PayoffText);
        separator = "; ";
    }
    return text + "." + changesPhrase(chart);
}

namespace {

// The figures of one point, as ChartPointText says them before the planned changes.
std::string pointFigures(const ChartData& chart, std::int32_t point)
{
    // A chart that draws nothing answers every point with its message.
    if (!chart.Draws())
        return chart.Message;
    // A point outside the chart reads as its nearest end. For example, −3 reads as point 0 and
    // LastPoint + 5 reads as LastPoint.
    point = std::clamp(point, 0, chart.LastPoint);
    std::string text = point == 0 ? "Before the first payment in " + MonthDateText(chart.Calendar, 1)
                                  : PointDateText(chart, point);
    std::string separator;
    if (chart.Kind == ChartKind::CreditorBalances) {
        // The creditors' chart states the total first, then each creditor after a space. The
        // scenario chart lists its series after a colon.
        text += ": " + DollarsText(pointOf(chart.Totals, point)) + " owed.";
        separator = " ";
    } else {
        separator = ": ";
    }
    for (const ChartSeries& s : chart.Series) {
        // A creditor always has a figure, which is 0 once paid. A scenario can have none, at a
        // point before its line starts or a month with no recorded figure.
        const std::optional<std::int64_t> value = chart.Kind == ChartKind::CreditorBalances
                                                      ? std::optional<std::int64_t>(pointOf(s.Points, point))
                                                      : SeriesValueAt(s, point);
        if (!s.NeverEnds && !value)
            continue; // a line that starts later, or a month without a recorded figure
        text += separator + s.Name;
        if (s.NeverEnds)
            text += " never debt-free";
        else {
            text += " " + DollarsText(*value);
            // The payoff note appears from the payoff month onward, but not before it.
            if (s.PayoffPoint > 0 && s.PayoffPoint <= point)
                text += chart.Kind == ChartKind::CreditorBalances ? ", paid off " + s.PayoffText
                                                                  : ", debt-free " + s.PayoffText;
        }
        separator = "; ";
    }
    return text + ".";
}

} // namespace

std::string ChartPointText(const ChartData& chart, std::int32_t point)
{
    // The figures use the clamped point, while the change marks below compare the point as given.
    // A point outside 0..LastPoint therefore gets no planned changes.
    std::string text = pointFigures(chart, point);
    if (chart.Draws())
        for (const ChangeMark& mark : chart.Changes)
            if (mark.Point == point)
                text += " Planned: " + mark.Text + ".";
    return text;
}

} // namespace pq
