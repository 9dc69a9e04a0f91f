// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/pageframe.h"

#include "core/reports/textreports.h"
#include "support/recordingcanvas.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

using Kind = CanvasCall::Kind;

TEST(PageGeometry, LandscapeMarginsFollowWholeAndFractionalInches)
{
    // The frame one landscape page size is expected to produce: edges, column unit and line
    // height, all in printer pixels.
    struct Case {
        const char* what;
        int width, height;
        int left, right, top, bottom, unit, line;
    };
    // 600 dpi: a tenth is 60 pixels.
    const Case cases[] = {
        // 10 inches wide: the wider right margin, 0.955 of the width.
        {"10 x 8 in", 6000, 4800, 450, 5730, 360, 4680, 377, 100},
        // 10.5 inches wide: 0.98 of the width. The extended 0.075 lies a hair above 0.075,
        // so 6300 times it is just above 472.5 and rounds up.
        {"10.5 x 8 in", 6300, 4800, 473, 6174, 360, 4680, 407, 100},
        // 7.5 inches high: 9 tenths at the top, 5 tenths above the bottom.
        {"10 x 7.5 in", 6000, 4500, 450, 5730, 540, 4200, 377, 94},
        {"10.5 x 7.5 in", 6300, 4500, 473, 6174, 540, 4200, 407, 94},
    };
    for (const Case& c : cases) {
        // Left is 0.075 of the width (6000 gives 450). On an 8-inch page, Top is 6 tenths and
        // Bottom 2 tenths above the edge: 4800 − 120 = 4680. LineHeight is the height over 48, so
        // 4800 gives 100. ColumnUnit is the span over 14, truncated.
        const PageGeometry g = LandscapeGeometry(c.width, c.height, 600, 600);
        EXPECT_EQ(g.Left, c.left) << c.what;
        EXPECT_EQ(g.Right, c.right) << c.what;
        EXPECT_EQ(g.Top, c.top) << c.what;
        EXPECT_EQ(g.Bottom, c.bottom) << c.what;
        EXPECT_EQ(g.ColumnUnit, c.unit) << c.what; // (5730 - 450) / 14 = 377.1; 5701 / 14 = 407.2
        EXPECT_EQ(g.LineHeight, c.line) << c.what; // 4500 / 48 = 93.75
    }
}

TEST(PageGeometry, TheWholeInchTestUsesEachDirectionsOwnResolution)
{
    // 3000 x 2400 pixels at 300 x 240 dpi: 10 x 10 inches, both whole.
    const PageGeometry g = LandscapeGeometry(3000, 2400, 300, 240);
    EXPECT_EQ(g.Right, 2865); // 3000 * 0.955
    // The tenth comes from the vertical resolution (240 / 10), so Top is 6 tenths (144) and the
    // bottom margin 2 tenths (48).
    EXPECT_EQ(g.Tenth, 24);
    EXPECT_EQ(g.Top, 144);
    EXPECT_EQ(g.Bottom, 2400 - 48);
}

TEST(PageGeometry, PortraitFramesUseFixedFractionsAndTheirUnits)
{
    const PageGeometry summary = PortraitGeometry(4800, 6300, 600, 600, 8);
    // Left is 0.075 of 4800 and Right mirrors it (4800 − 360). ColumnUnit divides the 4080-pixel
    // span by the number of units and truncates. Column(k) is Left + k × ColumnUnit.
    EXPECT_EQ(summary.Left, 360);
    EXPECT_EQ(summary.Right, 4440);
    EXPECT_EQ(summary.Top, 473); // 6300 * 0.075 in extended precision: just above 472.5
    EXPECT_EQ(summary.Bottom, 6142);
    EXPECT_EQ(summary.ColumnUnit, 510); // 4080 / 8
    EXPECT_EQ(summary.LineHeight, 105); // 6300 / 60
    const PageGeometry reduction = PortraitGeometry(4800, 6300, 600, 600, 14);
    EXPECT_EQ(reduction.ColumnUnit, 291); // 4080 / 14 = 291.4
    EXPECT_EQ(reduction.Column(12), 360 + 12 * 291);
}

TEST(PageGeometry, APrinterWithoutPageOrResolutionIsAnErrorNotADivisionByZero)
{
    // A zero resolution or a zero page size throws std::runtime_error before any margin is divided
    // out.
    EXPECT_THROW(LandscapeGeometry(6000, 4800, 0, 600), std::runtime_error);
    EXPECT_THROW(PortraitGeometry(0, 6300, 600, 600, 14), std::runtime_error);
}

TEST(ReportHeader, StrategyNamesAndPledgeText)
{
    // Strategy names are looked up by index 0 to 2. The pledge text is a whole number with no
    // currency sign.
    EXPECT_EQ(ReportStrategyName(0), "Annual Percentage Rate");
    EXPECT_EQ(ReportStrategyName(1), "Quick Elimination");
    EXPECT_EQ(ReportStrategyName(2), "Custom");
    EXPECT_EQ(ReportPledgeText(150.5L), "150"); // halves to the even neighbour
    EXPECT_EQ(ReportPledgeText(151.5L), "152");
    EXPECT_EQ(ReportPledgeText(12345.0L), "12345"); // no separators
}

// The texts drawn by a frame that prints only its header.
struct HeaderRun {
    std::shared_ptr<const Recording> recording;
    PageGeometry geometry;
};

// Runs the order the frame needs (Begin, one PageHeader, End). It returns the geometry the frame
// computed for the recording page, so expectations follow whatever page size the test chose.
HeaderRun printHeaderOnly(ReportKind kind, RecordingPage page = {})
{
    RecordingCanvas canvas(page);
    ReportFrame frame(canvas, kind, HeaderFacts{"Quick Elimination", "150", "12/12/2026"});
    frame.Begin();
    frame.PageHeader();
    frame.End();
    return {canvas.recording(), frame.Geometry()};
}

int width(int points, int style, const std::string& text)
{
    // Uses the recording canvas's own fixed measure at 600 dpi, so expected positions agree
    // exactly with the widths the frame got when it laid out the text.
    return RecordingCanvas::fixedTextWidth(ReportFont{"Arial", points, style, 600}, text);
}

TEST(ReportHeader, FirstLineHasTheProductItsRaisedTrademarkTheNoticeAndTheContact)
{
    const HeaderRun run = printHeaderOnly(ReportKind::DebtReduction);
    const PageGeometry& g = run.geometry;
    const auto texts = run.recording->texts();
    ASSERT_GE(texts.size(), 4u);
    constexpr int boldItalic = fontstyle::Bold | fontstyle::Italic;
    EXPECT_EQ(texts[0].text, "Payquell");
    EXPECT_EQ(texts[0].x, g.Left);
    EXPECT_EQ(texts[0].y, g.Top);
    EXPECT_EQ(texts[0].font.style, boldItalic);
    EXPECT_EQ(texts[0].font.pointSize, 10);
    EXPECT_EQ(texts[0].font.pixelsPerInch, 600); // true points at the printer's resolution

    // The mark is placed right after the name's width and raised by an eighth of a line. The
    // notice then starts after the mark, measured in the same 10-point bold italic.
    const int afterName = g.Left + width(10, boldItalic, "Payquell");
    EXPECT_EQ(texts[1].text, "\xE4");
    EXPECT_EQ(texts[1].font.name, "Symbol");
    EXPECT_EQ(texts[1].x, afterName);
    EXPECT_EQ(texts[1].y, g.Top - g.LineHeight / 8);

    EXPECT_EQ(texts[2].text, MakerNotice);
    EXPECT_EQ(texts[2].font.name, "Arial");
    EXPECT_EQ(texts[2].x, afterName + width(10, boldItalic, "\xE4"));
    EXPECT_EQ(texts[2].y, g.Top);

    EXPECT_EQ(texts[3].text, MakerContact);
    // The contact is right-aligned: its measured width ends exactly at g.Right.
    EXPECT_EQ(texts[3].x + width(10, boldItalic, MakerContact), g.Right);
}

struct Placed {
    std::string text;
    int x, y, points, style;
};

void expectTexts(const std::vector<CanvasText>& texts, std::size_t from, const std::vector<Placed>& expected)
{
    // Asserts the total count too, so no stray text follows the expected ones. The ASSERT only
    // returns from this helper; the calling test goes on.
    ASSERT_EQ(texts.size(), from + expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const CanvasText& t = texts[from + k];
        const Placed& e = expected[k];
        EXPECT_EQ(t.text, e.text);
        EXPECT_EQ(t.x, e.x) << e.text;
        EXPECT_EQ(t.y, e.y) << e.text;
        EXPECT_EQ(t.font.pointSize, e.points) << e.text;
        EXPECT_EQ(t.font.style, e.style) << e.text;
    }
}

// Centred as the frame centres: right / 2 - width / 2 + left / 2.
int centred(const PageGeometry& g, int points, int style, const std::string& text)
{
    // Each term is halved on its own in integer arithmetic, so the result can differ by one pixel
    // from (Left + Right − width) / 2. The expectation has to round the same way.
    return g.Right / 2 - width(points, style, text) / 2 + g.Left / 2;
}

TEST(ReportHeader, VariantAHasStrategyTitleDateThenPledgeAndPage)
{
    const HeaderRun run = printHeaderOnly(ReportKind::PaymentSchedule);
    const PageGeometry& g = run.geometry;
    const int b = fontstyle::Bold;
    // Line two is two line heights under Top, which leaves the product line and one blank line
    // above it.
    const int line2 = g.Top + 2 * g.LineHeight;
    // Strategy, title and date share line two; the "$" is added before the pledge text "150" on
    // the line below.
    const int line3 = line2 + g.LineHeight;
    expectTexts(
        run.recording->texts(), 4,
        {{"Strategy:  Quick Elimination", g.Left, line2, 9, b},
         {"Monthly Payment Schedule", centred(g, 14, b, "Monthly Payment Schedule"), line2, 14, b},
         {"Date Prepared:  12/12/2026", g.Right - width(9, b, "Date Prepared:  12/12/2026"), line2, 9, b},
         {"Pledge Money:  $150", g.Left, line3, 9, b},
         {"Page 1", g.Right - width(9, b, "Page 1"), line3, 9, b}});
    EXPECT_EQ(run.recording->orientation(), PageOrientation::Landscape);
    EXPECT_EQ(run.recording->jobTitle(), "Payquell - Payment Schedule");
}

TEST(ReportHeader, VariantBHasTheTitleAboveStrategyDatePledgeAndPage)
{
    // The payoff summary puts its title alone on line two. Its frame is portrait with 8 column
    // units.
    const HeaderRun run = printHeaderOnly(ReportKind::PayoffSummary);
    const PageGeometry& g = run.geometry;
    const int b = fontstyle::Bold;
    const int line2 = g.Top + 2 * g.LineHeight;
    const int line3 = line2 + g.LineHeight;
    const int line4 = line3 + g.LineHeight;
    expectTexts(
        run.recording->texts(), 4,
        {{"Payoff Summary Report", centred(g, 14, b, "Payoff Summary Report"), line2, 14, b},
         {"Strategy:  Quick Elimination", g.Left, line3, 9, b},
         {"Date Prepared:  12/12/2026", g.Right - width(9, b, "Date Prepared:  12/12/2026"), line3, 9, b},
         {"Pledge Money:  $150", g.Left, line4, 9, b},
         {"Page 1", g.Right - width(9, b, "Page 1"), line4, 9, b}});
    EXPECT_EQ(run.recording->orientation(), PageOrientation::Portrait);
    EXPECT_EQ(g.ColumnUnit, 510); // 8 units
}

TEST(ReportHeader, VariantCHasOnlyTheTitleAndTheDate)
{
    for (ReportKind kind : {ReportKind::DebtReduction, ReportKind::IndividualAnalysis}) {
        const HeaderRun run = printHeaderOnly(kind);
        const PageGeometry& g = run.geometry;
        const int b = fontstyle::Bold;
        const std::string title = IdentityOf(kind).PageTitle;
        // Both kinds print their title three lines under Top and the date one line lower. Both use
        // the 14-unit portrait frame.
        const int line4 = g.Top + 3 * g.LineHeight;
        expectTexts(run.recording->texts(), 4,
                    {{title, centred(g, 14, b, title), line4, 14, b},
                     {"Date Prepared:  12/12/2026", g.Right - width(9, b, "Date Prepared:  12/12/2026"),
                      line4 + g.LineHeight, 9, b}});
        EXPECT_EQ(g.ColumnUnit, 291); // 14 units
    }
}

TEST(ReportFrame, SecondHeaderStartsANewPageAndCountsIt)
{
    RecordingCanvas canvas;
    ReportFrame frame(canvas, ReportKind::BalanceReport, HeaderFacts{"Custom", "0", "1/2/2027"});
    frame.Begin();
    frame.PageHeader();
    // The second header call issues one NewPage, and texts drawn after it are tagged page 2. End
    // still ends the job only once.
    frame.PageHeader();
    frame.End();
    const auto rec = canvas.recording();
    EXPECT_EQ(rec->count(Kind::NewPage), 1);
    ASSERT_TRUE(rec->find("Page 2"));
    EXPECT_EQ(rec->find("Page 2")->page, 2);
    EXPECT_EQ(rec->find("Page 1")->page, 1);
    EXPECT_EQ(rec->count(Kind::EndJob), 1);
}

TEST(ReportFrame, AnAbortedJobDrawsNothingMoreAndIsNotEndedAgain)
{
    RecordingCanvas canvas;
    // The abort comes within the first header's texts. The second header then issues no NewPage,
    // and End does not end the aborted job.
    canvas.abortAfterTexts(2);
    ReportFrame frame(canvas, ReportKind::PaymentSchedule, HeaderFacts{"Custom", "0", "1/2/2027"});
    frame.Begin();
    frame.PageHeader();
    frame.PageHeader();
    frame.End();
    const auto rec = canvas.recording();
    EXPECT_EQ(rec->texts().size(), 2u);
    EXPECT_EQ(rec->count(Kind::NewPage), 0);
    EXPECT_EQ(rec->count(Kind::EndJob), 0);
}

TEST(ReportFrame, APrinterThatFailsToStartIsReportedToTheCaller)
{
    RecordingCanvas canvas;
    // Begin must rethrow the canvas's failure as std::runtime_error with its message unchanged.
    // FAIL catches a Begin that returns normally.
    canvas.failBeginJob("No printer is installed.");
    ReportFrame frame(canvas, ReportKind::DebtReduction, HeaderFacts{});
    try {
        frame.Begin();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No printer is installed.");
    }
}

} // namespace
} // namespace pq
