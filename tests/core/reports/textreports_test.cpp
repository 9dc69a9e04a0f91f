// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/textreports.h"

#include "core/reports/pageframe.h"
#include "support/recordingcanvas.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

using Kind = CanvasCall::Kind;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

// The portrait page of the recording canvas: 8 x 10.5 inches at 600 dpi.
const PageGeometry kPage14 = PortraitGeometry(4800, 6300, 600, 600, 14);
// kPage8 differs from kPage14 only in its last argument. The Payoff Summary tests measure against
// kPage8, and the Debt Reduction and Individual Analysis tests measure against kPage14, so a
// layout change to one report has to be matched in the geometry its own tests use.
const PageGeometry kPage8 = PortraitGeometry(4800, 6300, 600, 600, 8);

// Gives the right edge of a drawn text: its x plus the width the recording canvas gives that font
// and string. Right-aligned values are checked by comparing this edge to a column, so it matches
// only while the report measures text the way the canvas does.
int endOf(const CanvasText& t)
{
    return t.x + RecordingCanvas::fixedTextWidth(t.font, t.text);
}

// The texts drawn on one line, in the order drawn.
std::vector<CanvasText> lineAt(const Recording& rec, int y)
{
    std::vector<CanvasText> line;
    // Texts are matched on exact y. A text drawn even one unit off its line drops out and changes
    // the size the tests assert. The order drawn is kept because the tests index into it: labels
    // come before values.
    for (const CanvasText& t : rec.texts())
        if (t.y == y)
            line.push_back(t);
    return line;
}

// The Debt Reduction window after its four runs.
ControlTexts reductionTexts()
{
    // The CDS_ keys fill the eight summary rows and the MP_ keys fill the baseline panel. MP_Yr is
    // "14", and no other value here is "14", so a test can show that the baseline years never
    // print.
    ControlTexts t = {
        {"CDS_NoOfDebts", "3"},
        {"CDS_StartMonth", "Jan 2027"},
        {"CDS_Plan", "Immediate"},
        {"CDS_Strategy", "Annual Percentage Rate"},
        {"CDS_Balance", "$1,234,567"},
        {"CDS_Payments", "$450"},
        {"CDS_PledgeMoney", "$100"},
        {"CDS_PmtsPlusPledge", "$550"},
        {"MP_DebtFreeDate", "Jun 2041"},
        {"MP_MonthsRequired", "174"},
        {"MP_Yr", "14"},
        {"MP_Mo", "6"},
        {"MP_InterestPaid", "$5,880"},
        {"MP_MoneyPaid", "$17,880"},
    };
    // Each row holds a scenario prefix followed by its debt free date, months required, interest
    // paid, money paid, money saved and years saved. The loop stores each value under the prefix
    // plus its suffix. Every prefix gets "3" months saved, so MPP's 7 years reads "7 yr 3 mo".
    const char* figures[][7] = {
        {"MPP", "Mar 2034", "87", "$3,100", "$15,100", "$2,780", "7"},
        {"FPN", "Oct 2032", "70", "$2,500", "$14,500", "$3,380", "8"},
        {"FPP", "May 2031", "53", "$1,900", "$13,900", "$3,980", "2"},
    };
    for (const auto& f : figures) {
        const std::string x = f[0];
        t[x + "_DebtFreeDate"] = f[1];
        t[x + "_MonthsRequired"] = f[2];
        t[x + "_InterestPaid"] = f[3];
        t[x + "_MoneyPaid"] = f[4];
        t[x + "_MoneySaved"] = f[5];
        t[x + "_YrSaved"] = f[6];
        t[x + "_MoSaved"] = "3";
    }
    return t;
}

// Prints the report onto a fresh recording canvas and returns what it recorded. A non-negative
// abortAfter makes the canvas abort the job after that many texts; the default of -1 lets the job
// run to its end.
std::shared_ptr<const Recording> printReduction(const ControlTexts& texts, int abortAfter = -1)
{
    RecordingCanvas canvas;
    if (abortAfter >= 0)
        canvas.abortAfterTexts(abortAfter);
    PrintDebtReductionReport(canvas, {texts, "1/15/2027"});
    return canvas.recording();
}

// The heading sits six lines below the top. Each of the eight summary rows is one label at Column
// 0 and one regular-weight value whose right edge lies at Column 5.
TEST(DebtReductionReport, SummaryRowsPutLabelsAtColumn0AndValuesEndingAtColumn5)
{
    const auto rec = printReduction(reductionTexts());
    const PageGeometry& g = kPage14;
    const auto heading = rec->find("Complete Debt Summary");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->y, g.Top + 4 * g.LineHeight + 2 * g.LineHeight); // header C ends 4 lines down
    EXPECT_EQ(heading->font.style, fontstyle::Bold | fontstyle::Underline);
    EXPECT_EQ(heading->font.pointSize, 12);
    const char* labels[] = {"Number of Debts", "Start Month",      "Payment Plan", "Payoff Strategy",
                            "Balance Owed",    "Monthly Payments", "Pledge Money", "Payments + Pledge"};
    const char* values[] = {"3",          "Jan 2027", "Immediate", "Annual Percentage Rate",
                            "$1,234,567", "$450",     "$100",      "$550"};
    // Row r is drawn (2 + r) lines under the heading, which leaves one blank line after it. Row 0
    // is at heading y + 2 lines and row 7 is at heading y + 9 lines.
    for (int r = 0; r < 8; ++r) {
        const auto line = lineAt(*rec, heading->y + (2 + r) * g.LineHeight);
        ASSERT_EQ(line.size(), 2u) << r;
        EXPECT_EQ(line[0].text, labels[r]);
        EXPECT_EQ(line[0].x, g.Column(0));
        EXPECT_EQ(line[1].text, values[r]);
        EXPECT_EQ(endOf(line[1]), g.Column(5)); // long money texts stay right-aligned
        EXPECT_EQ(line[1].font.style, fontstyle::Regular);
    }
}

TEST(DebtReductionReport, ScenarioSectionsSideBySideWithSavingsInBold)
{
    const auto rec = printReduction(reductionTexts());
    const PageGeometry& g = kPage14;
    const auto first = rec->find("Minimum Payment From Statement");
    ASSERT_TRUE(first);
    // Eight summary rows, then four lines down in all.
    EXPECT_EQ(first->y, rec->find("Payments + Pledge")->y + 4 * g.LineHeight);
    EXPECT_EQ(rec->find("Minimum Payment Held Constant")->x, g.Column(7));

    // The first data row of the first pair of panels lies two lines under their titles. The
    // savings rows and the second pair of titles are measured from this y.
    const int rows = first->y + 2 * g.LineHeight;
    // Both labels are drawn before both values: left label, then right label at Column 7, then
    // left value ending at Column 5, then right value ending at Column 12.
    const auto debtFree = lineAt(*rec, rows);
    ASSERT_EQ(debtFree.size(), 4u);
    EXPECT_EQ(debtFree[0].text, "Debt Free Date");
    EXPECT_EQ(debtFree[1].text, "Debt Free Date");
    EXPECT_EQ(debtFree[1].x, g.Column(7));
    EXPECT_EQ(debtFree[2].text, "Jun 2041");
    EXPECT_EQ(endOf(debtFree[2]), g.Column(5));
    EXPECT_EQ(debtFree[3].text, "Mar 2034");
    EXPECT_EQ(endOf(debtFree[3]), g.Column(12));

    // MP is the baseline: its side has no savings rows, and its Yr and Mo do not print.
    const auto moneySaved = lineAt(*rec, rows + 4 * g.LineHeight);
    // Only the right panel draws on the Money Saved row (offset 4), so the line holds two texts,
    // with a bold label at Column 7.
    ASSERT_EQ(moneySaved.size(), 2u);
    EXPECT_EQ(moneySaved[0].text, "Money Saved");
    EXPECT_EQ(moneySaved[0].x, g.Column(7));
    EXPECT_EQ(moneySaved[0].font.style, fontstyle::Bold);
    EXPECT_EQ(moneySaved[1].text, "$2,780");
    const auto timeSaved = lineAt(*rec, rows + 5 * g.LineHeight);
    ASSERT_EQ(timeSaved.size(), 2u);
    // Time saved is built from YrSaved and MoSaved as "<yr> yr <mo> mo". MPP's "7" and "3" give "7
    // yr 3 mo", right-aligned to Column 12.
    EXPECT_EQ(timeSaved[1].text, "7 yr 3 mo");
    EXPECT_EQ(endOf(timeSaved[1]), g.Column(12));
    EXPECT_FALSE(rec->find("14"));

    const auto second = rec->find("Payquell Without Pledge Money");
    ASSERT_TRUE(second);
    // The first pair uses data rows at offsets 0 to 5, then two blank lines follow, so the second
    // pair of titles lands eight lines below rows.
    EXPECT_EQ(second->y, rows + 8 * g.LineHeight);
    EXPECT_EQ(rec->find("Payquell With Pledge Money")->x, g.Column(7));
    // FPN and FPP both have savings, so their Time Saved row carries four texts. It sits seven
    // lines under the second titles: two to the first row plus five. FPN's 8 and FPP's 2, each
    // with 3 months, give "8 yr 3 mo" and "2 yr 3 mo".
    const auto savings = lineAt(*rec, second->y + 7 * g.LineHeight);
    ASSERT_EQ(savings.size(), 4u);
    EXPECT_EQ(savings[0].text, "Time Saved");
    EXPECT_EQ(savings[2].text, "8 yr 3 mo");
    EXPECT_EQ(endOf(savings[2]), g.Column(5));
    EXPECT_EQ(savings[3].text, "2 yr 3 mo");
    // The whole report fits on one page and ends its job exactly once.
    EXPECT_EQ(rec->pageCount(), 1);
    EXPECT_EQ(rec->count(Kind::EndJob), 1);
    EXPECT_EQ(rec->jobTitle(), "Payquell - Debt Reduction Report");
}

TEST(DebtReductionReport, AFreshWindowPrintsItsEmptyPanelsAsTheyStand)
{
    // Sets up a window that has not run yet. Dates, months and times become empty strings and
    // money fields become "$". The report draws these verbatim, so each time saved is "" + " yr "
    // + "" + " mo", which is " yr  mo".
    ControlTexts t = reductionTexts();
    for (const char* x : {"MPP", "FPN", "FPP"}) {
        for (const char* empty : {"_DebtFreeDate", "_MonthsRequired", "_YrSaved", "_MoSaved"})
            t[std::string(x) + empty] = "";
        for (const char* money : {"_InterestPaid", "_MoneyPaid", "_MoneySaved"})
            t[std::string(x) + money] = "$";
    }
    const auto rec = printReduction(t);
    int bareTimes = 0;
    for (const CanvasText& text : rec->texts())
        bareTimes += text.text == " yr  mo" ? 1 : 0;
    // There are three such texts, not four, because the MP baseline has no time-saved row.
    EXPECT_EQ(bareTimes, 3); // MPP, FPN and FPP
    // The last text drawn is FPP's time saved in the right column, ending at Column 12. That row
    // closes the drawing order.
    const auto last = rec->texts().back();
    EXPECT_EQ(last.text, " yr  mo");
    EXPECT_EQ(endOf(last), kPage14.Column(12));
}

TEST(DebtReductionReport, AMissingTextIsAnErrorNotABlank)
{
    ControlTexts t = reductionTexts();
    // With one key removed, the print call must throw std::out_of_range rather than draw a blank
    // field.
    t.erase("FPP_MoneySaved");
    RecordingCanvas canvas;
    EXPECT_THROW(PrintDebtReductionReport(canvas, {t, "d"}), std::out_of_range);
}

ControlTexts analysisTexts()
{
    // The Edit* keys fill the six summary rows and the *PanelTitle keys name four panels.
    // ConstPlusPanelTitle runs past forty characters to reach the truncation path.
    ControlTexts t = {
        {"EditRecordName", "Visa"},
        {"EditRecordAPR", "18.00%"},
        {"EditRecordBal", "$1,000.00"},
        {"EditRecordPmt", "$25.00"},
        {"EditRecordCap", "$15.00"},
        {"EditRecordPmtPct", "2.50%"},
        {"StdPanelTitle", "Minimum Payment From Statement"},
        {"PlusPanelTitle", "Minimum Payment Plus $5"},
        {"ConstPanelTitle", "Payment Held Constant"},
        {"ConstPlusPanelTitle", "Payment Held Const Plus $5 and a title much longer than forty"},
        {"EditStdAverage", "$20.31"},
    };
    // Each panel prefix gets the same years and months. Its texts are built from the prefix, such
    // as "Plus saved", so a value shows which panel it came from. YrSaved is "-1" to show that a
    // negative is printed as typed: "-1 yr 2 mo".
    for (const char* x : {"Std", "Plus", "Const", "ConstPlus"}) {
        const std::string e = std::string("Edit") + x;
        t[e + "Yr"] = "9";
        t[e + "Mo"] = "5";
        t[e + "Payments"] = std::string(x) + " payments";
        t[e + "Interest"] = std::string(x) + " interest";
        t[e + "Money"] = std::string(x) + " money";
        t[e + "MoneySaved"] = std::string(x) + " saved";
        t[e + "YrSaved"] = "-1";
        t[e + "MoSaved"] = "2";
    }
    return t;
}

// Same as printReduction, but for the Individual Analysis report.
std::shared_ptr<const Recording> printAnalysis(const ControlTexts& texts, int abortAfter = -1)
{
    RecordingCanvas canvas;
    if (abortAfter >= 0)
        canvas.abortAfterTexts(abortAfter);
    PrintIndividualAnalysis(canvas, {texts, "1/15/2027"});
    return canvas.recording();
}

TEST(IndividualAnalysisReport, SummaryAndUpperBlockWithTheMixedRow)
{
    const auto rec = printAnalysis(analysisTexts());
    const PageGeometry& g = kPage14;
    const auto summary = rec->find("Individual Debt Summary");
    ASSERT_TRUE(summary);
    // The APR row is three lines under the heading: the rows start two lines down, and APR follows
    // the name row.
    const auto apr = lineAt(*rec, summary->y + 3 * g.LineHeight);
    ASSERT_EQ(apr.size(), 2u);
    EXPECT_EQ(apr[0].text, "Annual Percentage Rate");
    EXPECT_EQ(apr[1].text, "18.00%");
    EXPECT_EQ(endOf(apr[1]), g.Column(5));

    const auto std = rec->find("Minimum Payment From Statement");
    ASSERT_TRUE(std);
    // The upper panel titles follow the heading's two lines, six summary rows and three more
    // lines, which makes eleven line heights in all.
    EXPECT_EQ(std->y, summary->y + (2 + 6 + 3) * g.LineHeight);
    EXPECT_EQ(rec->find("Minimum Payment Plus $5")->x, g.Column(7));
    const auto payoff = lineAt(*rec, std->y + 2 * g.LineHeight);
    ASSERT_EQ(payoff.size(), 4u);
    EXPECT_EQ(payoff[2].text, "9 yr 5 mo");
    EXPECT_EQ(endOf(payoff[2]), g.Column(5));

    // Row 5: left label, right label in bold, left value regular, right value bold.
    const auto mixed = lineAt(*rec, std->y + 6 * g.LineHeight);
    ASSERT_EQ(mixed.size(), 4u);
    EXPECT_EQ(mixed[0].text, "Average Payment");
    EXPECT_EQ(mixed[0].font.style, fontstyle::Regular);
    EXPECT_EQ(mixed[1].text, "Money Saved");
    EXPECT_EQ(mixed[1].font.style, fontstyle::Bold);
    EXPECT_EQ(mixed[2].text, "$20.31");
    EXPECT_EQ(mixed[2].font.style, fontstyle::Regular);
    EXPECT_EQ(mixed[3].text, "Plus saved");
    EXPECT_EQ(mixed[3].font.style, fontstyle::Bold);
    // In the upper block only the right panel has a Time Saved row. The line holds two texts, with
    // the label at Column 7.
    const auto timeSaved = lineAt(*rec, std->y + 7 * g.LineHeight);
    ASSERT_EQ(timeSaved.size(), 2u);
    EXPECT_EQ(timeSaved[0].x, g.Column(7));
    EXPECT_EQ(timeSaved[1].text, "-1 yr 2 mo");
}

TEST(IndividualAnalysisReport, LowerBlockHasBothSavingsAndTitlesAreCutTo40)
{
    const auto rec = printAnalysis(analysisTexts());
    const PageGeometry& g = kPage14;
    const auto constTitle = rec->find("Payment Held Constant");
    ASSERT_TRUE(constTitle);
    // The lower panel titles sit ten lines below the upper ones.
    EXPECT_EQ(constTitle->y, rec->find("Minimum Payment From Statement")->y + 10 * g.LineHeight);
    // A title longer than forty characters is drawn as only its first forty characters.
    EXPECT_TRUE(rec->find(
        std::string("Payment Held Const Plus $5 and a title much longer than forty").substr(0, 40)));
    // In the lower block both panels show Money Saved, six lines under the titles. The right value
    // is bold, as in the upper block.
    const auto saved = lineAt(*rec, constTitle->y + 6 * g.LineHeight);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].text, "Money Saved");
    EXPECT_EQ(saved[2].text, "Const saved");
    EXPECT_EQ(saved[3].text, "ConstPlus saved");
    EXPECT_EQ(saved[3].font.style, fontstyle::Bold);
    EXPECT_EQ(rec->pageCount(), 1);
    EXPECT_EQ(rec->jobTitle(), "Payquell - Individual Debt Analysis");
    EXPECT_EQ(rec->texts().back().text, "-1 yr 2 mo");
}

TEST(TextReports, AnAbortedJobPrintsNothingFurtherAndIsNotEnded)
{
    // For 0, 3 and 20 texts, each report must stop drawing once the canvas aborts and must record
    // no EndJob. An exact count means the report checks after every single text, not once per
    // section.
    for (int after : {0, 3, 20}) {
        const auto reduction = printReduction(reductionTexts(), after);
        EXPECT_EQ(reduction->texts().size(), static_cast<std::size_t>(after));
        EXPECT_EQ(reduction->count(Kind::EndJob), 0);
        const auto analysis = printAnalysis(analysisTexts(), after);
        EXPECT_EQ(analysis->texts().size(), static_cast<std::size_t>(after));
        EXPECT_EQ(analysis->count(Kind::EndJob), 0);
    }
}

PlanValues summaryPlan()
{
    // The two balances sit exactly on half dollars, so the table's rounding can be pinned down.
    // Strategy 1 is printed as "Quick Elimination" further down.
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Visa", 18.0L, 1234.50L, 40.0L, 15.0L);
    addCreditor(plan, "Car loan", 0.0L, 1235.50L, 250.0L, 250.0L);
    plan.Strategy = 1;
    plan.PledgeMoney = 100.0L;
    return plan;
}

TEST(PayoffSummaryReport, CreditorTableRoundsToWholeDollarsAtItsColumns)
{
    RecordingCanvas canvas;
    const PlanValues plan = summaryPlan();
    const ControlTexts texts = reductionTexts();
    PrintPayoffSummary(canvas, {plan, texts, "1/15/2027", 2026});
    const auto rec = canvas.recording();
    const PageGeometry& g = kPage8;
    // The creditor table's columns are placed in whole units of u, counted back from the right
    // margin.
    const int u = g.ColumnUnit;

    const auto creditor = rec->find("Creditor");
    ASSERT_TRUE(creditor);
    EXPECT_EQ(creditor->x, g.Left + u);
    EXPECT_EQ(creditor->y, g.Top + (4 + 3) * g.LineHeight); // header B ends 4 lines down
    const auto starting = lineAt(*rec, creditor->y - g.LineHeight);
    ASSERT_EQ(starting.size(), 3u);
    // The line just above the Creditor header holds three texts. The first ends at Right - 3u, the
    // same edge as the balance column.
    EXPECT_EQ(endOf(starting[0]), g.Right - 3 * u);

    // The Visa row sits two lines under the header. Its five texts are name, rate to two places,
    // whole-dollar balance ending at Right - 3u, then two more amounts, the last ending at Right -
    // u.
    const auto visa = lineAt(*rec, creditor->y + 2 * g.LineHeight);
    ASSERT_EQ(visa.size(), 5u);
    EXPECT_EQ(visa[0].text, "Visa");
    EXPECT_EQ(visa[1].text, "18.00");
    EXPECT_EQ(endOf(visa[1]), g.Right - 4 * u);
    EXPECT_EQ(visa[2].text, "1,234"); // 1234.50: the half goes to the even neighbour
    EXPECT_EQ(endOf(visa[2]), g.Right - 3 * u);
    EXPECT_EQ(visa[3].text, "40");
    EXPECT_EQ(endOf(visa[4]), g.Right - u);
    const auto car = lineAt(*rec, creditor->y + 3 * g.LineHeight);
    ASSERT_EQ(car.size(), 5u);
    EXPECT_EQ(car[1].text, "0.00");
    // 1235.50 rounds up to 1,236 while Visa's 1234.50 rounds down to 1,234. Only
    // round-half-to-even gives both results; half-up or truncation would fail one of the two rows.
    EXPECT_EQ(car[2].text, "1,236");
    EXPECT_TRUE(rec->find("Strategy:  Quick Elimination"));
    EXPECT_TRUE(rec->find("Pledge Money:  $100"));
}

TEST(PayoffSummaryReport, ProfilesCompareTheBaselineWithThePlanAcrossTheGap)
{
    RecordingCanvas canvas;
    const PlanValues plan = summaryPlan();
    const ControlTexts texts = reductionTexts();
    PrintPayoffSummary(canvas, {plan, texts, "1/15/2027", 2026});
    const auto rec = canvas.recording();
    const PageGeometry& g = kPage8;
    // The centre is the midpoint of the printable width. The left panel ends 180 units before it
    // and the right panel begins 180 units after it.
    const int centre = g.Left + g.PrintableWidth() / 2;
    const int panelRight = centre - 180; // 0.3 inch either side of the centre
    const int panelLeft = centre + 180;

    const auto normal = rec->find("Normal Financial Profile");
    ASSERT_TRUE(normal);
    // Each profile heading is centred in its panel: half the panel's left edge plus half its right
    // edge, minus half the text width. Each term is halved separately, so the expected x follows
    // that integer rounding exactly.
    EXPECT_EQ(normal->x,
              panelRight / 2 - RecordingCanvas::fixedTextWidth(normal->font, normal->text) / 2 + g.Left / 2);
    const auto using_ = rec->find("Financial Profile Using Payquell");
    EXPECT_EQ(using_->x,
              g.Right / 2 - RecordingCanvas::fixedTextWidth(using_->font, using_->text) / 2 + panelLeft / 2);

    const struct {
        const char* label;
        const char* normal;
        const char* plan;
    } rows[] = {{"Total Outstanding Debt", "$1,234,567", "$1,234,567"},
                {"Total Interest Paid", "$5,880", "$1,900"},
                {"Total Money Paid", "$17,880", "$13,900"},
                {"Number of Months Required", "174", "53"}};
    // In each row the label sits at Left and is repeated at panelLeft. The baseline value ends at
    // panelRight and the plan value ends at Right. The plan figures are FPP's, so the interest
    // paid compares "$5,880" with "$1,900".
    for (int r = 0; r < 4; ++r) {
        const auto line = lineAt(*rec, normal->y + (2 + r) * g.LineHeight);
        ASSERT_EQ(line.size(), 4u) << r;
        EXPECT_EQ(line[0].text, rows[r].label);
        EXPECT_EQ(line[0].x, g.Left);
        EXPECT_EQ(line[1].x, panelLeft);
        EXPECT_EQ(line[2].text, rows[r].normal);
        EXPECT_EQ(endOf(line[2]), panelRight);
        EXPECT_EQ(line[3].text, rows[r].plan);
        EXPECT_EQ(endOf(line[3]), g.Right);
    }
    // Rows occupy offsets 2 to 5, then one blank line, so the savings row is at offset 7. It has a
    // bold label and FPP's money saved.
    const auto savings = lineAt(*rec, normal->y + 7 * g.LineHeight);
    ASSERT_EQ(savings.size(), 2u);
    EXPECT_EQ(savings[0].text, "Total Savings Realized");
    EXPECT_EQ(savings[0].font.style, fontstyle::Bold);
    EXPECT_EQ(savings[1].text, "$3,980");
    EXPECT_EQ(rec->jobTitle(), "Payquell - Summary Report");
}

TEST(PayoffSummaryReport, ThirtyCreditorsStillFitOnOnePage)
{
    PlanValues plan = emptyPlan(1);
    for (int i = 1; i <= 30; ++i)
        addCreditor(plan, "Creditor " + std::to_string(i), 9.99L, 99999.0L, 999.0L, 99.0L);
    RecordingCanvas canvas;
    const ControlTexts texts = reductionTexts();
    PrintPayoffSummary(canvas, {plan, texts, "d", 2026});
    const auto rec = canvas.recording();
    EXPECT_EQ(rec->pageCount(), 1);
    // Every text's line must end at or above Bottom, that is, y + LineHeight <= Bottom, even with
    // thirty wide rows.
    for (const CanvasText& t : rec->texts())
        EXPECT_LE(t.y + kPage8.LineHeight, kPage8.Bottom) << t.text;
}

} // namespace
} // namespace pq
