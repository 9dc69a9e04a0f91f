// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compare/dollargraphlayout.h"

#include "core/reduction/reductiontexts.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

// The value is rounded to the nearest whole dollar, with halves rounded away from zero, before it
// is formatted.
std::string dollars(double value)
{
    return DollarsText(static_cast<std::int64_t>(std::llround(value)));
}

// Each line spans its own range, so that what a dollar changes shows.
struct Ranges {
    double MonthsLow = 0.0, MonthsHigh = 0.0, InterestLow = 0.0, InterestHigh = 0.0;
};

// Only points that end count toward the ranges; `any` lets the first such point seed both low and
// high. If no point ends, every bound stays 0 and the widening below makes the ranges 0..1.
Ranges rangesOf(const std::vector<DollarPoint>& points)
{
    Ranges r;
    bool any = false;
    for (const DollarPoint& p : points)
        if (p.Ends) {
            const double m = p.Months, i = static_cast<double>(p.Interest);
            r.MonthsLow = any ? std::min(r.MonthsLow, m) : m;
            r.MonthsHigh = any ? std::max(r.MonthsHigh, m) : m;
            r.InterestLow = any ? std::min(r.InterestLow, i) : i;
            r.InterestHigh = any ? std::max(r.InterestHigh, i) : i;
            any = true;
        }
    // A span under 1 is widened to 1 so the y mapping in LayoutDollarGraph never divides by zero.
    // For example, if every point needs 24 months, the month range becomes 24..25.
    if (r.MonthsHigh - r.MonthsLow < 1.0)
        r.MonthsHigh = r.MonthsLow + 1.0;
    if (r.InterestHigh - r.InterestLow < 1.0)
        r.InterestHigh = r.InterestLow + 1.0;
    return r;
}

// The runs of a line through the points that end; a point that never ends breaks the line.
template <typename Y>
std::vector<std::vector<DollarXY>> runsOf(const std::vector<DollarPoint>& points, double left, double width,
                                          double xMax, Y y)
{
    // A point that never ends closes the current run, and the next point that ends opens a new
    // one. x is the pledge in dollars scaled over xMax: 5000 cents with xMax 100 lands at left +
    // width/2.
    std::vector<std::vector<DollarXY>> runs;
    bool open = false;
    for (const DollarPoint& p : points) {
        if (!p.Ends) {
            open = false;
            continue;
        }
        if (!open)
            runs.emplace_back();
        runs.back().push_back({left + width * (static_cast<double>(p.PledgeCents) / 100.0) / xMax, y(p)});
        open = true;
    }
    return runs;
}

} // namespace

DollarGraphLayout LayoutDollarGraph(const std::vector<DollarPoint>& points, std::int64_t currentCents,
                                    int width, int height, const DollarTextMeasure& measure)
{
    DollarGraphLayout layout;
    if (points.empty())
        return layout;
    const int line = measure.LineHeight;
    const Ranges r = rangesOf(points);
    const std::string interestHigh = dollars(r.InterestHigh), interestLow = dollars(r.InterestLow);
    // The right scale is as wide as "$000,000" or its widest label.
    const int rightScale =
        std::max({measure.Width("$000,000"), measure.Width(interestHigh), measure.Width(interestLow)});
    // The left margin fits four digits of months plus a gap. The top leaves one line for the scale
    // names.
    const int left = measure.Width("0000") + 8, top = line + 4;
    DollarRect& plot = layout.Plot;
    // Two lines are kept below the plot for the pledge figures and their caption. If the plot is
    // under 20 pixels either way, the layout is returned undrawn with no texts.
    plot = {left, top, width - left - (rightScale + 8), height - top - (2 * line + 6)};
    if (plot.Width < 20 || plot.Height < 20)
        return layout;
    layout.Drawn = true;

    // The last point's pledge is taken as the axis's right end, so points are expected in rising
    // pledge order. The floor of 1 keeps the division in x from being by zero.
    const double xMax = std::max<double>(1.0, static_cast<double>(points.back().PledgeCents) / 100.0);
    auto x = [&](double dollarsAt) { return plot.Left + plot.Width * dollarsAt / xMax; };

    // The scales at both ends, their names above the plot, and the pledge below it.
    const auto add = [&layout](DollarRect box, std::string text, DollarAlign align, DollarInk ink) {
        layout.Texts.push_back({box, std::move(text), align, ink});
    };
    // The scale ends sit half a line above the plot's top and bottom rows, so each figure is
    // centred on the row it names.
    add({0, plot.Top - line / 2, plot.Left - 4, line}, std::to_string(static_cast<long long>(r.MonthsHigh)),
        DollarAlign::Right, DollarInk::Months);
    add({0, plot.Bottom() - line / 2, plot.Left - 4, line},
        std::to_string(static_cast<long long>(r.MonthsLow)), DollarAlign::Right, DollarInk::Months);
    add({0, 0, width / 2, line}, "Months", DollarAlign::Left, DollarInk::Months);
    add({plot.Right() + 4, plot.Top - line / 2, width, line}, interestHigh, DollarAlign::Left,
        DollarInk::Interest);
    add({plot.Right() + 4, plot.Bottom() - line / 2, width, line}, interestLow, DollarAlign::Left,
        DollarInk::Interest);
    add({width / 2, 0, width / 2 - 2, line}, "Total Interest", DollarAlign::Right, DollarInk::Interest);
    add({plot.Left - 40, plot.Bottom() + 2, 80, line}, "$0", DollarAlign::Centre, DollarInk::Plain);
    add({plot.Right() - 80, plot.Bottom() + 2, 120, line}, dollars(xMax), DollarAlign::Centre,
        DollarInk::Plain);
    add({plot.Left, plot.Bottom() + line + 2, plot.Width, line}, "Pledge Money a month", DollarAlign::Centre,
        DollarInk::Plain);

    const double bottom = plot.Bottom(), high = plot.Height;
    // The low end of the range maps to the bottom row and the high end toward the top. For
    // example, with months 24..48, a height of 100 and a bottom of 120, 36 months gives 120 -
    // 100*12/24 = 70.
    layout.MonthsLine = runsOf(points, plot.Left, plot.Width, xMax, [&](const DollarPoint& p) {
        return bottom - high * (p.Months - r.MonthsLow) / (r.MonthsHigh - r.MonthsLow);
    });
    layout.InterestLine = runsOf(points, plot.Left, plot.Width, xMax, [&](const DollarPoint& p) {
        return bottom -
               high * (static_cast<double>(p.Interest) - r.InterestLow) / (r.InterestHigh - r.InterestLow);
    });

    // The current pledge, its word within the plot.
    const double current = static_cast<double>(currentCents) / 100.0;
    // A current pledge beyond the widest pledge drawn gets no mark.
    if (current <= xMax) {
        layout.CurrentShown = true;
        layout.CurrentX = static_cast<int>(x(current));
        const int word = measure.Width("current");
        // The word is centred on the mark but kept within the plot. If the mark is 5 pixels from
        // the left edge and the word is 40 pixels wide, the word starts at plot.Left.
        const int wordLeft = std::max(plot.Left, std::min(layout.CurrentX - word / 2, plot.Right() - word));
        layout.CurrentLabel = {static_cast<double>(wordLeft), static_cast<double>(plot.Top + line)};
    }
    return layout;
}

} // namespace pq
