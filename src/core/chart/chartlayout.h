// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where everything of a balance chart goes in a given frame: the value axis with round
// ticks, the month axis, the stacked areas or the lines, the payoff marks, the legend and
// the texts. Pure arithmetic on the chart's data and the widths of its texts; the print
// layer paints a layout with Qt (onto a window, a page or a file), tests read it directly.

#include "core/chart/chartdata.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pq {

enum class ChartFont { Title, Label, Message };
enum class ChartAlign { Left, Centre, Right };

// The size of texts in the fonts the painter uses. Texts are Windows-1252.
class ChartTextMeasure {
public:
    virtual ~ChartTextMeasure() = default;
    virtual double Width(const std::string& text, ChartFont font) const = 0;
    virtual double Height(ChartFont font) const = 0; // one line, top to bottom
};

struct ChartRect {
    double X = 0, Y = 0, Width = 0, Height = 0;
    double Right() const { return X + Width; }
    double Bottom() const { return Y + Height; }
};

struct ChartPoint {
    double X = 0, Y = 0;
};

// A text whose line starts at Y (its top); X is its left end, centre or right end.
struct ChartText {
    double X = 0, Y = 0;
    std::string Text;
    ChartFont Font = ChartFont::Label;
    ChartAlign Align = ChartAlign::Left;
};

struct ValueTick {
    std::int64_t Value = 0;
    double Y = 0;
    std::string Label; // "$20,000"
};

struct MonthTick {
    std::int32_t Point = 0;
    double X = 0;
    std::string Label; // "2029" or "Mar 2029"
};

struct ChartArea {
    int Series = 0;
    std::uint32_t Colour = 0;
    std::vector<ChartPoint> Polygon; // the top edge left to right, then the bottom edge back
};

struct ChartLine {
    int Series = -1; // -1: the total of the creditors' chart
    std::uint32_t Colour = 0;
    bool Bold = false;
    std::vector<ChartPoint> Points;
};

struct PayoffMark {
    int Series = 0;
    std::int32_t Point = 0;
    double X = 0, Y = 0;
    std::uint32_t Colour = 0;
};

// A month in which planned changes take effect: a mark on the time axis.
struct ChangeTick {
    std::int32_t Point = 0;
    double X = 0;
};

struct LegendEntry {
    int Series = 0;
    ChartRect Swatch;
    std::uint32_t Colour = 0;
    ChartText Name; // elided with "…" when the legend has no room for all of it
    ChartText Date; // the payoff or debt-free month, "never" or ""
};

// Round steps for the value axis: 1, 2, 2.5 or 5 times a power of ten (whole dollars), the
// smallest that covers `maximum` in at most `maxIntervals` steps from 0.
struct NiceScale {
    std::int64_t Step = 1;
    std::int64_t Top = 1; // a whole number of steps, at least `maximum`
};
NiceScale NiceValueScale(std::int64_t maximum, int maxIntervals);

// The calendar month (1..12) and year of point k.
struct PointMonth {
    int Month = 1;
    std::int64_t Year = 0;
};
PointMonth MonthOfPoint(const PlanCalendar& calendar, std::int32_t point);

struct ChartLayout {
    ChartRect Frame, Plot;
    ChartText Title;
    bool Axes = false; // false when the chart draws no balances
    std::vector<ValueTick> ValueTicks;
    std::vector<MonthTick> MonthTicks;
    std::int32_t MonthStep = 0; // months between month ticks
    std::vector<ChartArea> Areas;
    std::vector<ChartLine> Lines;
    std::vector<PayoffMark> Marks;
    std::vector<PayoffMark> Dots;        // the figures of the dotted series
    std::vector<ChangeTick> ChangeTicks; // the months of the plan's planned changes
    std::vector<LegendEntry> Legend;
    std::vector<ChartText> Notes; // the message, wrapped to the plot's width
    std::int32_t LastPoint = 0;
    std::int64_t Top = 1; // the value at the plot's top edge

    double XOf(std::int32_t point) const;
    double YOf(std::int64_t value) const;
    // The point nearest to x, within 0..LastPoint.
    std::int32_t PointAt(double x) const;
};

// At most this many vertices per pixel column of the plot: longer series are sampled
// (keeping every payoff month and the last), which a screen cannot show apart anyway.
inline constexpr int ChartSamplesPerPixel = 2;

ChartLayout LayoutChart(const ChartData& chart, const ChartRect& frame, const ChartTextMeasure& measure);

} // namespace pq
