// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chart/chartlayout.h"

#include "core/reduction/reductiontexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pq {

namespace {

constexpr std::int64_t maxInt64 = std::numeric_limits<std::int64_t>::max();

// Cuts a text until it fits `width`, ending it with an ellipsis (0x85 in Windows-1252).
std::string elided(const std::string& text, double width, ChartFont font, const ChartTextMeasure& measure)
{
    if (measure.Width(text, font) <= width)
        return text;
    std::string cut = text;
    while (!cut.empty() && measure.Width(cut + "\x85", font) > width)
        cut.pop_back();
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + "\x85";
}

// Words put on lines no wider than `width` (a word wider than that stands on its own line).
std::vector<std::string> wrapped(const std::string& text, double width, ChartFont font,
                                 const ChartTextMeasure& measure)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        const std::string longer = line.empty() ? word : std::string(line).append(" ").append(word);
        if (!line.empty() && measure.Width(longer, font) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::int64_t pointValue(const std::vector<std::int64_t>& points, std::size_t k)
{
    return k < points.size() ? points[k] : 0;
}

// The points drawn: all of them when the plot is wide enough, else an even sample that keeps
// point 0, the last point and every payoff month.
std::vector<std::int32_t> samplePoints(const ChartData& chart, double plotWidth)
{
    const std::int32_t last = chart.LastPoint;
    const double room = std::max(1.0, plotWidth) * ChartSamplesPerPixel;
    const std::int32_t step = last + 1 <= room ? 1 : static_cast<std::int32_t>(std::ceil((last + 1) / room));
    std::vector<std::int32_t> points;
    for (std::int32_t k = 0; k <= last; k += step)
        points.push_back(k);
    if (points.back() != last)
        points.push_back(last);
    if (step > 1) {
        for (const ChartSeries& s : chart.Series)
            if (s.PayoffPoint > 0 && s.PayoffPoint <= last)
                points.push_back(s.PayoffPoint);
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
    }
    return points;
}

// The month ticks of one step: every `step` months from January (a step below a year) or
// every Jan of a year divisible by step / 12, labelled "Mar 2029" or "2029".
std::vector<MonthTick> monthTicks(const PlanCalendar& calendar, std::int32_t last, std::int32_t step)
{
    std::vector<MonthTick> ticks;
    for (std::int32_t k = 1; k <= last; ++k) {
        const PointMonth m = MonthOfPoint(calendar, k);
        if (step < 12) {
            if ((m.Month - 1) % step == 0)
                ticks.push_back({k, 0, MonthDateText(calendar, k)});
        } else if (m.Month == 1 && m.Year % (step / 12) == 0) {
            ticks.push_back({k, 0, std::to_string(m.Year)});
        }
    }
    return ticks;
}

} // namespace

NiceScale NiceValueScale(std::int64_t maximum, int maxIntervals)
{
    maxIntervals = std::max(1, maxIntervals);
    if (maximum <= 0)
        return {1, 1};
    // Steps in rising order: 1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, ...
    for (std::int64_t power = 1;; power *= 10) {
        std::vector<std::int64_t> steps{power, 2 * power};
        if (power >= 10)
            steps.push_back(power / 10 * 25);
        steps.push_back(5 * power);
        for (const std::int64_t step : steps) {
            const std::int64_t intervals = maximum / step + (maximum % step != 0 ? 1 : 0);
            if (intervals <= maxIntervals)
                return {step, intervals * step};
        }
        if (power > maxInt64 / 100)
            return {maximum, maximum};
    }
}

PointMonth MonthOfPoint(const PlanCalendar& calendar, std::int32_t point)
{
    const std::int64_t a = calendar.StartMonth + static_cast<std::int64_t>(point) - 1;
    std::int64_t q = a / 12;
    std::int64_t r = a % 12;
    if (r < 0) {
        r += 12;
        --q;
    }
    PointMonth m;
    m.Month = r == 0 ? 12 : static_cast<int>(r);
    m.Year = calendar.StartYear + q - (r == 0 ? 1 : 0);
    return m;
}

double ChartLayout::XOf(std::int32_t point) const
{
    if (LastPoint <= 0)
        return Plot.X;
    return Plot.X + Plot.Width * point / LastPoint;
}

double ChartLayout::YOf(std::int64_t value) const
{
    if (Top <= 0)
        return Plot.Bottom();
    return Plot.Bottom() - Plot.Height * static_cast<double>(value) / static_cast<double>(Top);
}

std::int32_t ChartLayout::PointAt(double x) const
{
    if (LastPoint <= 0 || Plot.Width <= 0)
        return 0;
    const double k = std::round((x - Plot.X) / Plot.Width * LastPoint);
    return static_cast<std::int32_t>(std::clamp(k, 0.0, static_cast<double>(LastPoint)));
}

namespace {

// The spacing of a chart, from the height of its labels.
struct ChartSpacing {
    double Label = 0;  // one line of a label
    double Margin = 0; // around the chart
    double Gap = 0;    // between neighbours
};

ChartSpacing spacingOf(const ChartTextMeasure& measure)
{
    ChartSpacing spacing;
    spacing.Label = measure.Height(ChartFont::Label);
    spacing.Margin = std::round(spacing.Label * 0.75);
    spacing.Gap = std::round(spacing.Label * 0.5);
    return spacing;
}

// The payoff (or debt-free) month of a series, "Never", or nothing for a creditor that owed
// nothing.
std::string legendDate(const ChartSeries& s)
{
    if (!s.DotPoints.empty())
        return s.PayoffText;
    if (!s.PayoffText.empty())
        return s.PayoffText;
    if (s.NeverEnds || (!s.Points.empty() && s.Points.front() > 0))
        return NeverText;
    return "";
}

// The legend at the right, from `top` down: one row per series, in as many columns as the
// height needs, at most 40 % of the width (names are elided beyond that), entries beyond
// what the columns hold giving way to one "+ N more". Returns the legend's left edge.
double layoutLegend(ChartLayout& layout, const ChartData& chart, double top, const ChartSpacing& sp,
                    const ChartTextMeasure& measure)
{
    const ChartRect& frame = layout.Frame;
    const double rowHeight = std::round(sp.Label * 1.35);
    const double swatch = std::round(sp.Label * 0.8);
    const double legendHeight = std::max(rowHeight, frame.Bottom() - sp.Margin - top);
    const int count = static_cast<int>(chart.Series.size());
    const int rows = std::max(1, static_cast<int>(legendHeight / rowHeight));
    double nameWidth = 0, dateWidth = 0;
    for (const ChartSeries& s : chart.Series) {
        nameWidth = std::max(nameWidth, measure.Width(s.Name, ChartFont::Label));
        dateWidth = std::max(dateWidth, measure.Width(legendDate(s), ChartFont::Label));
    }
    const double fixed = swatch + sp.Gap + sp.Gap + dateWidth + sp.Gap;
    const double shortest = measure.Width("Mmm\x85", ChartFont::Label);
    const double room = frame.Width * 0.4;
    const int maxColumns = std::max(1, static_cast<int>(room / (fixed + shortest)));
    const int columns = std::min(maxColumns, (count + rows - 1) / rows);
    const int shown = count <= rows * columns ? count : rows * columns - 1;
    nameWidth = columns == 0 ? 0 : std::max(shortest, std::min(nameWidth, room / columns - fixed));
    const double columnWidth = fixed + nameWidth;
    const double legendLeft = frame.Right() - sp.Margin - columns * columnWidth;
    // Entries fill a column before the next.
    auto placeOf = [&](int k) {
        const int column = k / rows;
        return ChartPoint{legendLeft + column * columnWidth, top + (k % rows) * rowHeight};
    };
    for (int k = 0; k < shown; ++k) {
        const ChartSeries& s = chart.Series[static_cast<std::size_t>(k)];
        const ChartPoint at = placeOf(k);
        LegendEntry entry;
        entry.Series = k;
        entry.Colour = s.Colour;
        entry.Swatch = {at.X, at.Y + (sp.Label - swatch) / 2, swatch, swatch};
        entry.Name = {at.X + swatch + sp.Gap, at.Y, elided(s.Name, nameWidth, ChartFont::Label, measure),
                      ChartFont::Label, ChartAlign::Left};
        entry.Date = {at.X + columnWidth - sp.Gap, at.Y, legendDate(s), ChartFont::Label, ChartAlign::Right};
        layout.Legend.push_back(std::move(entry));
    }
    if (shown < count) {
        const ChartPoint at = placeOf(shown);
        LegendEntry more;
        more.Series = -1;
        more.Swatch = {at.X, at.Y, 0, 0};
        more.Name = {at.X + swatch + sp.Gap, at.Y, "+ " + std::to_string(count - shown) + " more",
                     ChartFont::Label, ChartAlign::Left};
        more.Date = {at.X + columnWidth - sp.Gap, at.Y, "", ChartFont::Label, ChartAlign::Right};
        layout.Legend.push_back(std::move(more));
    }
    return legendLeft;
}

// The chart's message in the middle of the plot, wrapped to 90 % of its width.
void layoutMessage(ChartLayout& layout, const ChartData& chart, const ChartTextMeasure& measure)
{
    const std::vector<std::string> lines =
        wrapped(chart.Message, layout.Plot.Width * 0.9, ChartFont::Message, measure);
    const double lineHeight = measure.Height(ChartFont::Message);
    double y = layout.Plot.Y + (layout.Plot.Height - lineHeight * static_cast<double>(lines.size())) / 2;
    for (const std::string& line : lines) {
        layout.Notes.push_back(
            {layout.Plot.X + layout.Plot.Width / 2, y, line, ChartFont::Message, ChartAlign::Centre});
        y += lineHeight;
    }
}

// The largest value the plot shows: the largest total of the creditors' chart, or the
// largest balance of a line.
std::int64_t largestValue(const ChartData& chart)
{
    std::int64_t maximum = 0;
    if (chart.Kind == ChartKind::CreditorBalances)
        for (const std::int64_t v : chart.Totals)
            maximum = std::max(maximum, v);
    else
        for (const ChartSeries& s : chart.Series)
            for (const std::int64_t v : s.Points)
                maximum = std::max(maximum, v);
    return maximum;
}

// The value axis: round steps from 0, as many as the plot's height has room for (2 to 8);
// the plot starts right of the widest value label.
void layoutValueScale(ChartLayout& layout, const ChartData& chart, const ChartSpacing& sp,
                      const ChartTextMeasure& measure)
{
    const int intervals = std::clamp(static_cast<int>(layout.Plot.Height / (sp.Label * 2.2)), 2, 8);
    const NiceScale scale = NiceValueScale(largestValue(chart), intervals);
    layout.Top = scale.Top;
    double valueWidth = 0;
    for (std::int64_t v = 0;; v += scale.Step) {
        ValueTick tick{v, 0, DollarsText(v)};
        valueWidth = std::max(valueWidth, measure.Width(tick.Label, ChartFont::Label));
        layout.ValueTicks.push_back(std::move(tick));
        if (v >= scale.Top || v > maxInt64 - scale.Step)
            break;
    }
    const double plotLeft = layout.Frame.X + sp.Margin + valueWidth + sp.Gap;
    layout.Plot.Width = std::max(1.0, layout.Plot.Right() - plotLeft);
    layout.Plot.X = plotLeft;
    for (ValueTick& tick : layout.ValueTicks)
        tick.Y = layout.YOf(tick.Value);
}

// The month axis: the smallest step whose labels stand apart.
void layoutMonthTicks(ChartLayout& layout, const ChartData& chart, const ChartSpacing& sp,
                      const ChartTextMeasure& measure)
{
    const double perMonth = layout.Plot.Width / chart.LastPoint;
    for (const std::int32_t step : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600}) {
        std::vector<MonthTick> ticks = monthTicks(chart.Calendar, chart.LastPoint, step);
        double widest = 0;
        for (const MonthTick& t : ticks)
            widest = std::max(widest, measure.Width(t.Label, ChartFont::Label));
        layout.MonthTicks = std::move(ticks);
        layout.MonthStep = step;
        if (step * perMonth >= widest + 2 * sp.Gap)
            break;
    }
    for (MonthTick& t : layout.MonthTicks)
        t.X = layout.XOf(t.Point);
}

// The creditors stacked in plan order, the first at the bottom, with the total's line over
// them and a mark on it where each creditor is paid off. A band ends where its creditor is
// paid off: after that it has no height.
void layoutStackedAreas(ChartLayout& layout, const ChartData& chart, const std::vector<std::int32_t>& points)
{
    const int count = static_cast<int>(chart.Series.size());
    std::vector<std::int64_t> below(points.size(), 0);
    for (int k = 0; k < count; ++k) {
        const ChartSeries& s = chart.Series[static_cast<std::size_t>(k)];
        // The band runs to the first sample after its last balance above zero.
        std::size_t end = 0;
        bool owes = false;
        for (std::size_t j = 0; j < points.size(); ++j)
            if (pointValue(s.Points, static_cast<std::size_t>(points[j])) > 0) {
                owes = true;
                end = std::min(j + 1, points.size() - 1);
            }
        ChartArea area{k, s.Colour, {}};
        std::vector<std::int64_t> above = below;
        for (std::size_t j = 0; j < points.size(); ++j)
            above[j] += pointValue(s.Points, static_cast<std::size_t>(points[j]));
        if (owes) {
            for (std::size_t j = 0; j <= end; ++j)
                area.Polygon.push_back({layout.XOf(points[j]), layout.YOf(above[j])});
            for (std::size_t j = end + 1; j-- > 0;)
                area.Polygon.push_back({layout.XOf(points[j]), layout.YOf(below[j])});
            layout.Areas.push_back(std::move(area));
        }
        below = std::move(above);
    }
    ChartLine total{-1, 0x000000, true, {}};
    for (const std::int32_t p : points)
        total.Points.push_back(
            {layout.XOf(p), layout.YOf(pointValue(chart.Totals, static_cast<std::size_t>(p)))});
    layout.Lines.push_back(std::move(total));
    for (int k = 0; k < count; ++k) {
        const ChartSeries& s = chart.Series[static_cast<std::size_t>(k)];
        if (s.PayoffPoint > 0 && s.PayoffPoint <= chart.LastPoint)
            layout.Marks.push_back(
                {k, s.PayoffPoint, layout.XOf(s.PayoffPoint),
                 layout.YOf(pointValue(chart.Totals, static_cast<std::size_t>(s.PayoffPoint))), s.Colour});
    }
}

// One line per series from its first point down to its payoff month, the last one bold, with
// a mark where it reaches 0; a run stopped by the guard has no line to show. A dotted series
// is a dot at each of its figures.
void layoutLines(ChartLayout& layout, const ChartData& chart, const std::vector<std::int32_t>& points)
{
    const int count = static_cast<int>(chart.Series.size());
    for (int k = 0; k < count; ++k) {
        const ChartSeries& s = chart.Series[static_cast<std::size_t>(k)];
        if (!s.DotPoints.empty()) {
            for (std::size_t i = 0; i < s.DotPoints.size() && i < s.Points.size(); ++i)
                if (s.DotPoints[i] >= 0 && s.DotPoints[i] <= chart.LastPoint)
                    layout.Dots.push_back(
                        {k, s.DotPoints[i], layout.XOf(s.DotPoints[i]), layout.YOf(s.Points[i]), s.Colour});
            continue;
        }
        if (s.NeverEnds || s.Points.empty())
            continue;
        ChartLine line{k, s.Colour, k == count - 1, {}};
        const std::int32_t first = s.FirstPoint;
        line.Points.push_back({layout.XOf(first), layout.YOf(s.Points.front())});
        for (const std::int32_t p : points) {
            if (p <= first)
                continue;
            if (p > s.PayoffPoint)
                break;
            line.Points.push_back(
                {layout.XOf(p), layout.YOf(pointValue(s.Points, static_cast<std::size_t>(p - first)))});
        }
        if (line.Points.back().X < layout.XOf(s.PayoffPoint))
            line.Points.push_back({layout.XOf(s.PayoffPoint), layout.YOf(0)});
        layout.Lines.push_back(std::move(line));
        layout.Marks.push_back({k, s.PayoffPoint, layout.XOf(s.PayoffPoint), layout.YOf(0), s.Colour});
    }
}

} // namespace

ChartLayout LayoutChart(const ChartData& chart, const ChartRect& frame, const ChartTextMeasure& measure)
{
    ChartLayout layout;
    layout.Frame = frame;
    const ChartSpacing sp = spacingOf(measure);
    layout.Title = {frame.X + frame.Width / 2, frame.Y + sp.Margin, chart.Title, ChartFont::Title,
                    ChartAlign::Centre};
    const double top = frame.Y + sp.Margin + measure.Height(ChartFont::Title) + sp.Gap;
    const double legendLeft = layoutLegend(layout, chart, top, sp, measure);

    // The plot: the value labels at its left, the month labels under it.
    const double right = chart.Series.empty() ? frame.Right() - sp.Margin : legendLeft - 2 * sp.Gap;
    const double bottom = frame.Bottom() - sp.Margin - sp.Label - sp.Gap;
    layout.Plot = {frame.X + sp.Margin, top + sp.Label / 2, std::max(1.0, right - frame.X - sp.Margin),
                   std::max(1.0, bottom - top - sp.Label / 2)};
    if (!chart.Draws()) {
        layoutMessage(layout, chart, measure);
        return layout;
    }

    layout.Axes = true;
    layout.LastPoint = chart.LastPoint;
    layoutValueScale(layout, chart, sp, measure);
    layoutMonthTicks(layout, chart, sp, measure);
    const std::vector<std::int32_t> points = samplePoints(chart, layout.Plot.Width);
    if (chart.Kind == ChartKind::CreditorBalances)
        layoutStackedAreas(layout, chart, points);
    else
        layoutLines(layout, chart, points);
    for (const ChangeMark& mark : chart.Changes)
        if (mark.Point >= 1 && mark.Point <= chart.LastPoint)
            layout.ChangeTicks.push_back({mark.Point, layout.XOf(mark.Point)});
    return layout;
}

} // namespace pq
