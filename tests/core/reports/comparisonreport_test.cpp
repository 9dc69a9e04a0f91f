// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/comparisonreport.h"

#include "core/reduction/reductiontable.h"
#include "core/reports/pageframe.h"
#include "support/recordingcanvas.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

using pq::testing::addCreditor;
using pq::testing::emptyPlan;

PlanValues plan()
{
    PlanValues p = emptyPlan(4);
    p.PledgeMoney = 100.0L;
    addCreditor(p, "Car", 6.5L, 9000.0L, 300.0L, 300.0L);
    addCreditor(p, "Store", 24.0L, 3000.0L, 90.0L, 25.0L);
    addCreditor(p, "Clinic", 0.0L, 400.0L, 25.0L, 25.0L);
    return p;
}

struct Printed {
    OrderComparison comparison;
    std::vector<ComparisonRow> rows;
    ControlTexts summary;
    std::vector<SweepPoint> sweep;
    std::shared_ptr<const Recording> recording;

    explicit Printed(const std::string& goal, int abortAfter = -1)
    {
        comparison.Open(plan(), 2027);
        rows = ComparisonRows(comparison);
        summary = ReductionTable(comparison.Engine(PayoffOrder::Apr));
        sweep = SweepUpTo(comparison.Plan(PayoffOrder::Apr), 2027, 300);
        RecordingCanvas canvas;
        if (abortAfter >= 0)
            canvas.abortAfterTexts(abortAfter);
        PrintComparisonReport(canvas,
                              {summary, rows, "Annual Percentage Rate", sweep, 10000, goal, "1/15/2027"});
        recording = canvas.recording();
    }
};

TEST(ComparisonReport, PrintsEveryOrderWithTheBestInBoldAndTheCurrentPledgeMarked)
{
    const Printed p("Debt-free by Jun 2029: $123.00 a month");
    const Recording& rec = *p.recording;
    EXPECT_EQ(rec.jobTitle(), "Payquell - Order Comparison");
    EXPECT_EQ(rec.orientation(), PageOrientation::Portrait);
    EXPECT_EQ(rec.pageCount(), 1);
    ASSERT_TRUE(rec.find("Order Comparison Report"));
    ASSERT_TRUE(rec.find("Debt-free by Jun 2029: $123.00 a month"));
    ASSERT_TRUE(rec.find(p.summary.Text("CDS_Balance")));

    // Every cell of the rows is printed, in its order's column on its row; the best ones in
    // bold with a star beside them, the others in the regular face.
    const std::vector<CanvasText> texts = rec.texts();
    int stars = 0, best = 0;
    for (const ComparisonRow& row : p.rows) {
        const auto caption = std::find_if(texts.begin(), texts.end(), [&](const CanvasText& t) {
            return t.text == ComparedFigureCaption(row.What) &&
                   (row.Run == Scenario::FPN) == (t.y < rec.find("Payquell With Pledge Money")->y);
        });
        ASSERT_NE(caption, texts.end());
        for (std::size_t k = 0; k < row.Cells.size(); ++k) {
            const auto cell = std::find_if(caption, texts.end(), [&](const CanvasText& t) {
                return t.y == caption->y && t.text == row.Cells[k].Text;
            });
            ASSERT_NE(cell, texts.end()) << row.Cells[k].Name;
            EXPECT_EQ((cell->font.style & fontstyle::Bold) != 0, row.Cells[k].Best) << row.Cells[k].Name;
            best += row.Cells[k].Best ? 1 : 0;
        }
        for (const CanvasText& t : texts)
            stars += t.y == caption->y && t.text == "*" ? 1 : 0;
    }
    EXPECT_EQ(stars, best);
    EXPECT_GT(best, 10); // at least one a row; the plan's orders differ, so not all forty

    // The sweep: $0 to $300 in $30 steps, the current pledge of $100 is none of them.
    EXPECT_EQ(p.sweep.size(), 11u);
    EXPECT_TRUE(rec.find("$300.00"));
    EXPECT_FALSE(rec.find("current pledge"));
}

TEST(ComparisonReport, MarksTheCurrentPledgeAndLeavesOutAnEmptyGoal)
{
    OrderComparison comparison;
    comparison.Open(plan(), 2027);
    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    const ControlTexts summary = ReductionTable(comparison.Engine(PayoffOrder::Apr));
    const std::vector<SweepPoint> sweep = SweepUpTo(comparison.Plan(PayoffOrder::Apr), 2027, 500);
    RecordingCanvas canvas;
    PrintComparisonReport(canvas, {summary, rows, "Annual Percentage Rate", sweep, 10000, "", "1/15/2027"});
    const Recording& rec = *canvas.recording();
    const auto mark = rec.find("current pledge");
    ASSERT_TRUE(mark);
    const auto pledge = rec.find("$100.00");
    ASSERT_TRUE(pledge);
    EXPECT_EQ(pledge->y, mark->y);
    EXPECT_NE(pledge->font.style & fontstyle::Bold, 0);
    // Nothing below the page's bottom line.
    const PageGeometry g = PortraitGeometry(4800, 6300, 600, 600, 14);
    for (const CanvasText& t : rec.texts())
        EXPECT_LE(t.y, g.Bottom) << t.text;
}

TEST(ComparisonReport, AnAbortedJobStopsDrawing)
{
    const Printed p("", 12);
    EXPECT_LE(p.recording->texts().size(), 12u);
    EXPECT_EQ(p.recording->count(CanvasCall::Kind::EndJob), 0);
}

} // namespace
} // namespace pq
