// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where everything of the graph of what each dollar of pledge buys goes in a frame: the plot,
// the ends of its two scales (the months to be debt-free at the left, the total interest at
// the right), the pledge along the bottom, the two lines (a pledge with which the plan never
// ends leaves a gap) and the upright mark of the current pledge. Pure arithmetic on the
// points and the widths of the texts, in whole pixels as a window paints them; the window
// only draws the layout.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pq {

// One pledge of the sweep and what FPP does with it.
struct DollarPoint {
    std::int64_t PledgeCents = 0;
    std::int32_t Months = 0;
    std::int64_t Interest = 0;
    bool Ends = true; // false: the plan never ends with this pledge
};

// A rectangle of whole pixels; Right and Bottom are its last column and row.
struct DollarRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width - 1; }
    int Bottom() const { return Top + Height - 1; }
};

// Which of the graph's three inks a text is written in.
enum class DollarInk { Months, Interest, Plain };
enum class DollarAlign { Left, Centre, Right };

// A text written at the top of its box, aligned in it across.
struct DollarText {
    DollarRect Box;
    std::string Text;
    DollarAlign Align = DollarAlign::Left;
    DollarInk Ink = DollarInk::Plain;
};

struct DollarXY {
    double X = 0, Y = 0;
};

// The widths of texts in the graph's font, and the height of its line.
struct DollarTextMeasure {
    std::function<int(const std::string&)> Width;
    int LineHeight = 0;
};

struct DollarGraphLayout {
    bool Drawn = false; // false: no room or no points, nothing is drawn
    DollarRect Plot;
    std::vector<DollarText> Texts;
    // Each line as runs of points joined; a gap between runs.
    std::vector<std::vector<DollarXY>> MonthsLine, InterestLine;
    bool CurrentShown = false; // the current pledge lies within the pledges drawn
    int CurrentX = 0;
    DollarXY CurrentLabel; // where "current" starts, on its baseline
};

// The layout in a frame of `width` by `height` pixels. The right scale takes the room of its
// widest label, so that no figure of the interest is cut at the frame's edge.
DollarGraphLayout LayoutDollarGraph(const std::vector<DollarPoint>& points, std::int64_t currentCents,
                                    int width, int height, const DollarTextMeasure& measure);

} // namespace pq
