// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/comparisonreport.h"

#include "core/reduction/reductiontable.h"
#include "core/reports/pageframe.h"
#include "support/recordingcanvas.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pq {
namespace {

using pq::testing::addCreditor;
using pq::testing::emptyPlan;

// A three-creditor plan starting in month 4 with $100 of pledge money. Its rates (6.5 %, 24 % and
// 0 %) and balances differ, so the four payoff orders give different figures, which the
// bold-and-star checks below depend on.
PlanValues plan()
{
    PlanValues p = emptyPlan(4);
    p.PledgeMoney = 100.0L;
    addCreditor(p, "Car", 6.5L, 9000.0L, 300.0L, 300.0L);
    addCreditor(p, "Store", 24.0L, 3000.0L, 90.0L, 25.0L);
    addCreditor(p, "Clinic", 0.0L, 400.0L, 25.0L, 25.0L);
    return p;
}

// Prints the comparison report once for plan() and keeps every input it was printed from. Tests
// can then match the drawn texts against the rows, summary and sweep that produced them.
struct Printed {
    OrderComparison comparison;
    std::vector<ComparisonRow> rows;
    ControlTexts summary;
    std::vector<SweepPoint> sweep;
    std::shared_ptr<const Recording> recording;

    // An abortAfter of -1 leaves the recording canvas unlimited. Zero or more makes it abort the
    // job after that many texts have been drawn.
    explicit Printed(const std::string& goal, int abortAfter = -1)
    {
        comparison.Open(plan(), 2027);
        rows = ComparisonRows(comparison);
        summary = ReductionTable(comparison.Engine(PayoffOrder::Apr));
        // A ceiling of 300 gives the eleven points $0 to $300 in $30 steps that the first test
        // expects, so the $100 pledge falls on none of them.
        sweep = SweepUpTo(comparison.Plan(PayoffOrder::Apr), 2027, 300);
        RecordingCanvas canvas;
        if (abortAfter >= 0)
            canvas.abortAfterTexts(abortAfter);
        // The last field is empty here. The never-ending test passes ComparisonNeverEndingNotice's
        // text in that place.
        PrintComparisonReport(canvas,
                              {summary, rows, "Annual Percentage Rate", sweep, 10000, goal, "1/15/2027", ""});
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
    // bold with a star beside them, the others in the regular face (a row where all four
    // orders tie marks none).
    const std::vector<CanvasText> texts = rec.texts();
    int stars = 0, best = 0;
    for (const ComparisonRow& row : p.rows) {
        // The two halves of the page share captions, so a caption is told apart by height: rows of
        // Scenario::FPN must lie above the with-pledge-money heading and all other rows below it.
        const auto caption = std::find_if(texts.begin(), texts.end(), [&](const CanvasText& t) {
            return t.text == ComparedFigureCaption(row.What) &&
                   (row.Run == Scenario::FPN) == (t.y < rec.find("Payquell With Pledge Money")->y);
        });
        ASSERT_NE(caption, texts.end());
        for (std::size_t k = 0; k < row.Cells.size(); ++k) {
            // The search starts at the caption and demands its y, so only cells drawn after the
            // caption on the same line can match.
            const auto cell = std::find_if(caption, texts.end(), [&](const CanvasText& t) {
                return t.y == caption->y && t.text == row.Cells[k].Text;
            });
            ASSERT_NE(cell, texts.end()) << row.Cells[k].Name;
            // A cell counts as marked only when it is Best and its row is not AllSame, because a
            // row where all four orders tie gets no bold.
            const bool marked = row.Cells[k].Best && !row.AllSame;
            EXPECT_EQ((cell->font.style & fontstyle::Bold) != 0, marked) << row.Cells[k].Name;
            best += marked ? 1 : 0;
        }
        // Stars are counted over every text on each caption's line, so the total equals the number
        // of marked cells only if each marked cell gets exactly one star.
        for (const CanvasText& t : texts)
            stars += t.y == caption->y && t.text == "*" ? 1 : 0;
    }
    EXPECT_EQ(stars, best);
    EXPECT_GT(best, 5); // the plan's orders differ, so not all forty
    const bool someTie =
        std::any_of(p.rows.begin(), p.rows.end(), [](const ComparisonRow& row) { return row.AllSame; });
    // The footnote about unmarked rows must appear exactly when at least one row ties, and never
    // otherwise.
    EXPECT_EQ(rec.find("A row without a mark: all four orders give the same figures.").has_value(), someTie);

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
    // With a $500 ceiling the $100 pledge lands on a sweep point, so its line carries the
    // current-pledge mark. With the $300 ceiling of the first test it does not.
    const std::vector<SweepPoint> sweep = SweepUpTo(comparison.Plan(PayoffOrder::Apr), 2027, 500);
    RecordingCanvas canvas;
    PrintComparisonReport(canvas,
                          {summary, rows, "Annual Percentage Rate", sweep, 10000, "", "1/15/2027", ""});
    const Recording& rec = *canvas.recording();
    const auto mark = rec.find("current pledge");
    ASSERT_TRUE(mark);
    const auto pledge = rec.find("$100.00");
    ASSERT_TRUE(pledge);
    // The mark sits on the same printed line as the $100.00 figure, and that figure is bold.
    EXPECT_EQ(pledge->y, mark->y);
    EXPECT_NE(pledge->font.style & fontstyle::Bold, 0);
    // Nothing below the page's bottom line.
    const PageGeometry g = PortraitGeometry(4800, 6300, 600, 600, 14);
    for (const CanvasText& t : rec.texts())
        EXPECT_LE(t.y, g.Bottom) << t.text;
}

// A plan with planned changes lists the first six under its summary, the figures being
// those with the changes, and the page still ends above its bottom line (the sweep's rows
// stop there).
TEST(ComparisonReport, ListsThePlannedChangesUnderTheSummary)
{
    PlanValues withChanges = plan();
    // Eight extra payments, $100 × month in month + 3: $100 in April up to $800 in November 2027.
    // Six are listed and the last two fold into "and 2 more".
    for (int month = 1; month <= 8; ++month)
        withChanges.Changes.push_back(
            {ChangeKind::ExtraPayment, {2027, static_cast<std::int16_t>(month + 3)}, Real6(100.0L * month)});
    OrderComparison comparison;
    comparison.Open(withChanges, 2027);
    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    const ControlTexts summary = ReductionTable(comparison.Engine(PayoffOrder::Apr));
    const std::vector<SweepPoint> sweep = SweepUpTo(comparison.Plan(PayoffOrder::Apr), 2027, 500);
    RecordingCanvas canvas;
    PrintComparisonReport(canvas, {summary, rows, "Annual Percentage Rate", sweep, 10000, "", "1/15/2027", "",
                                   &withChanges, 2027});
    const Recording& rec = *canvas.recording();
    const auto heading = rec.find("Planned changes");
    ASSERT_TRUE(heading);
    // 2000 pixels is about nineteen 105-pixel portrait lines, so the list must start close under
    // the summary.
    EXPECT_LT(heading->y, rec.find("Number of Debts")->y + 2000);
    EXPECT_TRUE(rec.find("    Extra payment of $100.00 in Apr 2027"));
    EXPECT_TRUE(rec.find("    Extra payment of $600.00 in Sep 2027"));
    EXPECT_FALSE(rec.find("    Extra payment of $700.00 in Oct 2027"));
    EXPECT_TRUE(rec.find("    and 2 more"));
    const PageGeometry g = PortraitGeometry(4800, 6300, 600, 600, 14);
    for (const CanvasText& t : rec.texts())
        EXPECT_LE(t.y, g.Bottom) << t.text;
}

// A plan whose runs never end says so under the figures, a line each, the first in bold; a
// plan of one debt, where all four orders tie, marks no figure best and says why.
TEST(ComparisonReport, SaysWhatNeverEndsAndWhenTheOrdersTie)
{
    // $20,000 at 30 % accrues $500 of interest a month (20000 × 0.30 / 12), more than the $100
    // payment, and no pledge money helps. No order ever pays it off.
    PlanValues sinking = emptyPlan(1);
    sinking.PledgeMoney = 0.0L;
    addCreditor(sinking, "Sinking", 30.0L, 20000.0L, 100.0L, 100.0L);
    OrderComparison comparison;
    comparison.Open(sinking, 2027);
    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    const ControlTexts summary = ReductionTable(comparison.Engine(PayoffOrder::Apr));
    const std::string notice = ComparisonNeverEndingNotice(comparison);
    ASSERT_FALSE(notice.empty());
    const std::vector<SweepPoint> noSweep;
    RecordingCanvas canvas;
    PrintComparisonReport(canvas,
                          {summary, rows, "Annual Percentage Rate", noSweep, -1, "", "1/15/2027", notice});
    const Recording& rec = *canvas.recording();
    const auto head = rec.find("Never paid off:");
    ASSERT_TRUE(head);
    EXPECT_NE(head->font.style & fontstyle::Bold, 0);
    const auto reason =
        rec.find("Sinking: the $100.00 payment does not cover its $500.00 of monthly interest");
    ASSERT_TRUE(reason);
    EXPECT_GT(reason->y, head->y);
    // The notice's last line is taken after its final newline. If it had no newline, rfind gives
    // npos and npos + 1 wraps to 0, giving the whole notice. The rfind with position 0 is a prefix
    // test.
    const std::string apr = notice.substr(notice.rfind('\n') + 1);
    EXPECT_EQ(apr.rfind("Custom Arrangement: a pledge of $", 0), 0u) << apr;
    EXPECT_TRUE(rec.find(apr));

    // One debt that ends: every row ties, no star, the words instead.
    PlanValues one = emptyPlan(1);
    one.PledgeMoney = 50.0L;
    addCreditor(one, "Visa", 19.9L, 2400.0L, 60.0L, 15.0L);
    OrderComparison alike;
    alike.Open(one, 2027);
    const std::vector<ComparisonRow> same = ComparisonRows(alike);
    const ControlTexts oneSummary = ReductionTable(alike.Engine(PayoffOrder::Apr));
    RecordingCanvas tied;
    PrintComparisonReport(tied,
                          {oneSummary, same, "Annual Percentage Rate", noSweep, -1, "", "1/15/2027", ""});
    EXPECT_TRUE(tied.recording()->find(
        "All four orders give the same figures: the order makes no difference to this plan."));
    // find matches whole texts, so this checks that no star was drawn on its own.
    EXPECT_FALSE(tied.recording()->find("*"));
    EXPECT_FALSE(tied.recording()->find("Never paid off:"));
}

TEST(ComparisonReport, AnAbortedJobStopsDrawing)
{
    // The canvas aborts after twelve texts. The job is then never ended, so no EndJob is recorded.
    const Printed p("", 12);
    EXPECT_LE(p.recording->texts().size(), 12u);
    EXPECT_EQ(p.recording->count(CanvasCall::Kind::EndJob), 0);
}

} // namespace
} // namespace pq
