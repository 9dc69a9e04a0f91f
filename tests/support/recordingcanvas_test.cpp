// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recordingcanvas.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pq {
namespace {

using Kind = CanvasCall::Kind;

ReportFont arial(int points, int style = fontstyle::Regular, int ppi = 600)
{
    return ReportFont{"Arial", points, style, ppi};
}

// Each case checks fixedTextWidth as a per-byte width times the byte count: "Payquell" has eight
// bytes and "ab" two, and the empty text gives 0. Italic with Bold still adds the one unit that
// Bold adds, so only the bold bit changes the width.
TEST(RecordingCanvas, FixedMetricIsHalfAnEmPerByteAndOneMoreWhenBold)
{
    struct Case {
        ReportFont font;
        std::string text;
        int width;
    };
    const Case cases[] = {
        {arial(10), "Payquell", 8 * 42},                  // em 83.3 -> 83, half 42
        {arial(10, fontstyle::Bold), "Payquell", 8 * 43}, //
        {arial(10, fontstyle::Bold | fontstyle::Italic), "ab", 2 * 43},
        {arial(14), "x", 59},                             // em 116.7 -> 117, half 59
        {arial(9, fontstyle::Regular, 96), "abc", 3 * 6}, // em 12, half 6
        {arial(10), "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordingCanvas::fixedTextWidth(c.font, c.text), c.width) << c.text;

    // The canvas's textWidth uses the font last set, so arial(14) gives 59 per byte, and "xx"
    // comes to 118.
    RecordingCanvas canvas;
    canvas.setFont(arial(14));
    EXPECT_EQ(canvas.textWidth("xx"), 2 * 59);
}

TEST(RecordingCanvas, LandscapeSwapsThePageAndTheRecordingOutlivesTheCanvas)
{
    // The shared pointer is kept outside the block, so the checks below run after the canvas is
    // destroyed and show that the recording stays usable on its own.
    std::shared_ptr<const Recording> recording;
    {
        RecordingCanvas canvas;
        // At the canvas's 600 dpi the default portrait page is 8 by 10.5 inches; Landscape swaps
        // the two sides and leaves the resolution unchanged.
        EXPECT_EQ(canvas.pageWidth(), 4800);
        EXPECT_EQ(canvas.pageHeight(), 6300);
        // The orientation is set before beginJob because a job in progress refuses it; see the
        // misuse test.
        canvas.setOrientation(PageOrientation::Landscape);
        EXPECT_EQ(canvas.pageWidth(), 6300);
        EXPECT_EQ(canvas.pageHeight(), 4800);
        EXPECT_EQ(canvas.resolutionX(), 600);
        EXPECT_EQ(canvas.resolutionY(), 600);
        canvas.setJobTitle("Payquell - Balance Report");
        canvas.beginJob();
        canvas.setFont(arial(10, fontstyle::Bold));
        // Each textOut takes the font set just before it, so the first text carries Bold at 10
        // points and the second plain 9 points.
        canvas.textOut(360, 540, "Payquell");
        canvas.newPage();
        canvas.setFont(arial(9));
        canvas.textOut(360, 600, "Page 2");
        canvas.endJob();
        recording = canvas.recording();
    }
    EXPECT_EQ(recording->orientation(), PageOrientation::Landscape);
    EXPECT_EQ(recording->jobTitle(), "Payquell - Balance Report");
    // There are two pages but only one NewPage call, so beginJob itself opens page 1.
    EXPECT_EQ(recording->pageCount(), 2);
    EXPECT_EQ(recording->count(Kind::NewPage), 1);
    // The first recorded call is Orientation, which shows that calls made before the job starts
    // are kept too.
    EXPECT_EQ(recording->calls.front().kind, Kind::Orientation);
    EXPECT_EQ(recording->calls.back().kind, Kind::EndJob);

    const auto texts = recording->texts();
    ASSERT_EQ(texts.size(), 2u);
    // Page numbers count from 1.
    EXPECT_EQ(texts[0].page, 1);
    EXPECT_EQ(texts[0].x, 360);
    EXPECT_EQ(texts[0].y, 540);
    EXPECT_EQ(texts[0].font.style, fontstyle::Bold);
    EXPECT_EQ(texts[1].page, 2);
    EXPECT_EQ(texts[1].font.pointSize, 9);

    // textsOnPage filters by page number; find returns an empty optional when no text matches.
    ASSERT_EQ(recording->textsOnPage(2).size(), 1u);
    EXPECT_EQ(recording->textsOnPage(2)[0].text, "Page 2");
    EXPECT_TRUE(recording->find("Payquell").has_value());
    EXPECT_FALSE(recording->find("Page 3").has_value());
}

TEST(RecordingCanvas, MisuseThrowsLikeAPrinter)
{
    RecordingCanvas canvas;
    // Before beginJob, the text, new-page and end-of-job calls each throw std::runtime_error.
    EXPECT_THROW(canvas.textOut(0, 0, "early"), std::runtime_error);
    EXPECT_THROW(canvas.newPage(), std::runtime_error);
    EXPECT_THROW(canvas.endJob(), std::runtime_error);
    canvas.beginJob();
    // A second beginJob while a job is open throws, and so does changing the orientation during a
    // job.
    EXPECT_THROW(canvas.beginJob(), std::runtime_error);
    EXPECT_THROW(canvas.setOrientation(PageOrientation::Landscape), std::runtime_error);
    canvas.endJob();
    // A job that ends without drawing anything records no texts.
    EXPECT_EQ(canvas.recording()->texts().size(), 0u);

    RecordingCanvas failing;
    // failBeginJob arms the next beginJob to throw, and its message comes through unchanged in
    // what().
    failing.failBeginJob("Printer out of paper");
    try {
        failing.beginJob();
        FAIL() << "beginJob did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Printer out of paper");
    }
    // A job that failed to begin leaves the recording with no pages.
    EXPECT_EQ(failing.recording()->pageCount(), 0);
}

TEST(RecordingCanvas, AbortsAfterTheGivenNumberOfTexts)
{
    RecordingCanvas canvas;
    // The abort shows only after the second text, not after the first or at beginJob.
    canvas.abortAfterTexts(2);
    canvas.beginJob();
    EXPECT_FALSE(canvas.aborted());
    canvas.textOut(0, 0, "one");
    EXPECT_FALSE(canvas.aborted());
    canvas.textOut(0, 10, "two");
    EXPECT_TRUE(canvas.aborted());
}

} // namespace
} // namespace pq
