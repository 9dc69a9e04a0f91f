// SPDX-License-Identifier: GPL-3.0-or-later
// Where the graph of what each dollar buys puts its plot, scales, lines and current mark,
// worked out by hand for a font whose every character is 7 pixels wide and whose line is 14
// pixels high.
#include "core/compare/dollargraphlayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pq;

namespace {

const DollarTextMeasure SevenWide{[](const std::string& text) { return 7 * static_cast<int>(text.size()); },
                                  14};

// $0: 100 months, $5,000 of interest; $100: 60 months, $3,000; $200: 40 months, $2,000.
std::vector<DollarPoint> threePledges()
{
    return {{0, 100, 5000, true}, {10000, 60, 3000, true}, {20000, 40, 2000, true}};
}

const DollarText* textOf(const DollarGraphLayout& layout, const std::string& text)
{
    for (const DollarText& t : layout.Texts)
        if (t.Text == text)
            return &t;
    return nullptr;
}

} // namespace

// The plot keeps "0000" + 8 at the left, a line + 4 above, two lines + 6 below and the right
// scale's "$000,000" + 8 at the right: 360 x 200 gives x 36..295 (260 wide), y 18..165 (148
// high). The pledge runs $0..$200 across it, each line its own range down it.
TEST(DollarGraphLayout, PlacesThePlotTheLinesAndTheCurrentPledge)
{
    const DollarGraphLayout layout = LayoutDollarGraph(threePledges(), 10000, 360, 200, SevenWide);
    ASSERT_TRUE(layout.Drawn);
    EXPECT_EQ(layout.Plot.Left, 36);
    EXPECT_EQ(layout.Plot.Top, 18);
    EXPECT_EQ(layout.Plot.Width, 260);
    EXPECT_EQ(layout.Plot.Height, 148);

    ASSERT_EQ(layout.MonthsLine.size(), 1u);
    ASSERT_EQ(layout.MonthsLine[0].size(), 3u);
    // $100 is half way across: 36 + 260 / 2; 60 months is a third of the way up from 40 to
    // 100 months: 165 - 148 / 3.
    EXPECT_DOUBLE_EQ(layout.MonthsLine[0][1].X, 166.0);
    EXPECT_DOUBLE_EQ(layout.MonthsLine[0][1].Y, 165.0 - 148.0 / 3.0);
    EXPECT_DOUBLE_EQ(layout.MonthsLine[0][0].Y, 17.0); // the most months a plot's height above the bottom row
    // $3,000 of interest is a third of the way up from $2,000 to $5,000 too.
    EXPECT_DOUBLE_EQ(layout.InterestLine[0][1].Y, 165.0 - 148.0 / 3.0);
    EXPECT_DOUBLE_EQ(layout.InterestLine[0][2].Y, 165.0);

    // The scales' ends, half a line above their lines, in their lines' inks.
    const DollarText* top = textOf(layout, "$5,000");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Box.Left, 299);
    EXPECT_EQ(top->Box.Top, 11);
    EXPECT_EQ(top->Ink, DollarInk::Interest);
    const DollarText* most = textOf(layout, "100");
    ASSERT_NE(most, nullptr);
    EXPECT_EQ(most->Box.Width, 32);
    EXPECT_EQ(most->Align, DollarAlign::Right);
    EXPECT_EQ(most->Ink, DollarInk::Months);
    ASSERT_NE(textOf(layout, "$200"), nullptr);

    // The current pledge's mark, its word centred on it: 166 - 49 / 2.
    EXPECT_TRUE(layout.CurrentShown);
    EXPECT_EQ(layout.CurrentX, 166);
    EXPECT_DOUBLE_EQ(layout.CurrentLabel.X, 142.0);
    EXPECT_DOUBLE_EQ(layout.CurrentLabel.Y, 32.0);
}

// Interest of $10,000,000 and more: the right scale grows to its widest label, so no figure
// is cut at the frame's edge ("$17,185,400" is 77 pixels: the plot ends at 360 - 85 - 1).
TEST(DollarGraphLayout, TheRightScaleMakesRoomForItsWidestLabel)
{
    struct Case {
        std::int64_t high, low;
        int plotRight;
    };
    const Case cases[] = {
        {5000, 2000, 295},           // "$000,000" is the widest: the usual room
        {999999, 2000, 295},         // "$999,999" just as wide
        {17185400, 9000, 274},       // the interest of a never-quite-ending plan
        {1000000000, 17185400, 253}, // "$1,000,000,000": 98 pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        const std::vector<DollarPoint> points = {{0, 300, c.high, true}, {50000, 100, c.low, true}};
        const DollarGraphLayout layout = LayoutDollarGraph(points, 0, 360, 200, SevenWide);
        ASSERT_TRUE(layout.Drawn);
        EXPECT_EQ(layout.Plot.Right(), c.plotRight);
        for (const DollarText& text : layout.Texts)
            if (text.Align == DollarAlign::Left && text.Ink == DollarInk::Interest) {
                EXPECT_LE(text.Box.Left + SevenWide.Width(text.Text), 360) << text.Text;
                EXPECT_GE(text.Box.Left, layout.Plot.Right() + 4) << text.Text;
            }
    }
}

// A pledge with which the plan never ends breaks both lines and leaves the ranges; the mark
// keeps its word inside the plot and is left out past the last pledge; a frame too small or
// no points draws nothing.
TEST(DollarGraphLayout, GapsTheEdgesAndNothingToDraw)
{
    std::vector<DollarPoint> points = threePledges();
    points[1] = {10000, 1200, 900000000, false};
    const DollarGraphLayout gap = LayoutDollarGraph(points, 20000, 360, 200, SevenWide);
    ASSERT_TRUE(gap.Drawn);
    ASSERT_EQ(gap.MonthsLine.size(), 2u);
    EXPECT_EQ(gap.MonthsLine[0].size(), 1u);
    EXPECT_EQ(gap.InterestLine.size(), 2u);
    EXPECT_NE(textOf(gap, "$5,000"), nullptr); // the never-ending point is no scale end
    EXPECT_EQ(gap.CurrentX, 296);
    EXPECT_DOUBLE_EQ(gap.CurrentLabel.X, 246.0); // 295 - 49: the word stays in the plot

    EXPECT_FALSE(LayoutDollarGraph(threePledges(), 30000, 360, 200, SevenWide).CurrentShown);
    EXPECT_FALSE(LayoutDollarGraph(threePledges(), 0, 100, 200, SevenWide).Drawn);
    EXPECT_FALSE(LayoutDollarGraph(threePledges(), 0, 360, 70, SevenWide).Drawn);
    EXPECT_FALSE(LayoutDollarGraph({}, 0, 360, 200, SevenWide).Drawn);
}
