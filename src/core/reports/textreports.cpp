// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/textreports.h"

#include "core/analysis/analysisnames.h"
#include "core/number/rounding.h"
#include "core/payoff/amounttoend.h"
#include "core/payoff/guard.h"
#include "core/reduction/pledgetoend.h"
#include "core/reduction/reductionnames.h"
#include "core/reports/changetexts.h"
#include "core/reports/pageframe.h"
#include "core/reports/schedulereports.h"
#include "core/text/moneytext.h"

#include <algorithm>
#include <vector>

namespace pq {

namespace {

namespace rn = reductionname;
namespace an = analysisname;

// "2 yr 3 mo"; from blank edits only the bare pieces " yr " and " mo" remain. A run that
// never ends shows its word alone ("Never", "n/a"), not "Never yr n/a mo".
std::string yearsMonths(const ControlTexts& texts, std::string_view yr, std::string_view mo)
{
    // Only the year text is compared with the never-ending words, so when it matches, the month
    // text is not read and cannot add a second word.
    const std::string& years = TextOf(texts, yr);
    if (years == NeverText || years == NotApplicableText)
        return years;
    return years + " yr " + TextOf(texts, mo) + " mo";
}

// A text the window adds for a run that never ends; empty when it has none.
std::string optionalText(const ControlTexts& texts, std::string_view control)
{
    // Has is checked first, so a control the window did not add gives an empty string. Callers
    // test that empty string to drop the cure line or to get no reasons.
    return texts.Has(control) ? texts.Text(control) : std::string();
}

// Under the figures: the run never ends, why, and what would end it.
void printNeverEndingNotice(ReportFrame& frame, const std::string& verdict,
                            const std::vector<std::string>& reasons, const std::string& cure)
{
    // Printing starts two lines below whatever came last, at the left margin: a bold verdict, then
    // each reason indented four spaces on its own line, then the cure only when it is non-empty.
    // The font is left at 9-point regular afterwards.
    const PageGeometry& g = frame.Geometry();
    frame.Down(2);
    frame.SetFont(10, fontstyle::Bold);
    frame.TextAt(g.Left, verdict);
    frame.SetFont(9, fontstyle::Regular);
    for (const std::string& reason : reasons) {
        frame.Down(1);
        frame.TextAt(g.Left, "    " + reason);
    }
    if (!cure.empty()) {
        frame.Down(1);
        frame.TextAt(g.Left, cure);
    }
}

// The reasons of a "NeverEnds" text: NeverEndsLine's list after its "Never ends: ".
std::vector<std::string> reasonsOf(const std::string& line)
{
    std::vector<std::string> reasons;
    // A text starting with the 12-character prefix "Never ends: " has it cut off, and any other
    // text is split whole; for example "Never ends: a; b" gives {"a", "b"}.
    std::string rest = line.rfind("Never ends: ", 0) == 0 ? line.substr(12) : line;
    // A trailing "; " leaves an empty rest and ends the loop without adding an empty reason. An
    // empty line gives no reasons at all, so the notice then prints the verdict alone.
    while (!rest.empty()) {
        const std::size_t cut = rest.find("; ");
        reasons.push_back(rest.substr(0, cut));
        // When no separator remains, the last piece was the whole rest, so the rest is cleared to
        // end the loop.
        rest = cut == std::string::npos ? std::string() : rest.substr(cut + 2);
    }
    return reasons;
}

// A row of two side-by-side blocks: label at `leftLabel`, value ending at `leftValue`; the
// same on the right. An empty label leaves that side out. Printed as left label, right
// label, left value, right value.
struct SideBySide {
    // These are x positions: labels are left-aligned at theirs, and values are right-aligned so
    // their text ends at theirs.
    int leftLabel, leftValue, rightLabel, rightValue;
};

// The four texts of one row, in the same order as the positions of SideBySide.
struct PairRow {
    std::string leftLabel, leftValue, rightLabel, rightValue;
};

// Nothing moves down here and the font is the caller's, so the caller advances the line after each
// row and sets the font for all four texts.
void printPairRow(ReportFrame& frame, const SideBySide& at, const PairRow& row)
{
    if (!row.leftLabel.empty())
        frame.TextAt(at.leftLabel, row.leftLabel);
    if (!row.rightLabel.empty())
        frame.TextAt(at.rightLabel, row.rightLabel);
    if (!row.leftLabel.empty())
        frame.TextRightAt(at.leftValue, row.leftValue);
    if (!row.rightLabel.empty())
        frame.TextRightAt(at.rightValue, row.rightValue);
}

// Rows one line apart, the first at the current line.
void printPairRows(ReportFrame& frame, const SideBySide& at, const std::vector<PairRow>& rows)
{
    // There is no Down after the last row, so the caller's next Down decides the gap that follows
    // it.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            frame.Down(1);
        printPairRow(frame, at, rows[r]);
    }
}

void printBlockTitles(ReportFrame& frame, const SideBySide& at, const std::string& left,
                      const std::string& right)
{
    // Titles are left-aligned at the two label positions. The 12-point bold underlined font stays
    // set, so callers switch back before printing rows.
    frame.SetFont(12, fontstyle::Bold | fontstyle::Underline);
    frame.TextAt(at.leftLabel, left);
    frame.TextAt(at.rightLabel, right);
}

// The portrait reports' one page: the header, then the body while the job is not aborted.
template <typename Body> void printOnePage(ReportFrame& frame, Body body)
{
    // End is called even when the job was aborted, so every Begin is matched. The header and the
    // body are each skipped once Aborted reports true.
    frame.Begin();
    if (!frame.Aborted())
        frame.PageHeader();
    if (!frame.Aborted())
        body();
    frame.End();
}

// A heading, then label and value rows, one line down after each.
void printSummaryBlock(ReportFrame& frame, const std::string& heading,
                       const std::vector<std::pair<std::string, std::string>>& rows)
{
    // Labels sit at column 0 and values end at column 5. There are two lines above the heading and
    // two between heading and rows. The three lines after the last row's own Down leave a wide gap
    // before the next block.
    const PageGeometry& g = frame.Geometry();
    frame.Down(2);
    frame.SetFont(12, fontstyle::Bold | fontstyle::Underline);
    frame.TextAt(g.Column(0), heading);
    frame.Down(2);
    frame.SetFont(10, fontstyle::Regular);
    for (const auto& [label, value] : rows) {
        frame.TextAt(g.Column(0), label);
        frame.TextRightAt(g.Column(5), value);
        frame.Down(1);
    }
    frame.Down(3);
}

} // namespace

void PrintPayoffSummary(ReportCanvas& canvas, const PayoffSummaryInput& input)
{
    const PlanValues& plan = input.Plan;
    const ControlTexts& t = input.Texts;
    // Unlike the other two reports, this header carries the plan's own strategy and pledge facts
    // through PlanHeaderFacts.
    ReportFrame frame(canvas, ReportKind::PayoffSummary, PlanHeaderFacts(plan, input.DatePrepared));
    printOnePage(frame, [&] {
        const PageGeometry& g = frame.Geometry();
        // The five table columns are laid out from the right margin in steps of one ColumnUnit,
        // with values right-aligned on them. The cap column therefore ends at the right margin
        // itself, and the creditor name starts one unit inside the left margin.
        const int u = g.ColumnUnit;
        const int nameColumn = g.Left + u;
        const int aprColumn = g.Right - 4 * u;
        const int balanceColumn = g.Right - 3 * u;
        const int paymentColumn = g.Right - 2 * u;
        const int capColumn = g.Right - u;
        const int centre = g.Left + g.PrintableWidth() / 2;
        // The two profile panels are split around the page centre with a gap of 3 * (ResolutionX /
        // 10) on each side. With ResolutionX 600 each side loses 180, leaving 360 between the
        // panels; the integer division drops any remainder below 10.
        const int leftPanelRight = centre - 3 * (g.ResolutionX / 10);
        const int rightPanelLeft = centre + 3 * (g.ResolutionX / 10);

        // The headings take two lines: "Starting Balance", "Monthly Payment" and "Payment Cap" are
        // split over them, while "Creditor" and "APR" appear only on the second.
        frame.Down(2);
        frame.SetFont(10, fontstyle::Bold);
        frame.TextRightAt(balanceColumn, "Starting");
        frame.TextRightAt(paymentColumn, "Monthly");
        frame.TextRightAt(capColumn, "Payment");
        frame.Down(1);
        frame.TextAt(nameColumn, "Creditor");
        frame.TextRightAt(aprColumn, "APR");
        frame.TextRightAt(balanceColumn, "Balance");
        frame.TextRightAt(paymentColumn, "Payment");
        frame.TextRightAt(capColumn, "Cap");
        frame.Down(2);

        frame.SetFont(10, fontstyle::Regular);
        // Creditor slots are read from index 1 up to the count. Clamping turns a negative count
        // into zero rows and caps a larger one at MaxCreditors rows. The loop also stops as soon
        // as the job is aborted.
        const int count = std::clamp<int>(plan.CreditorCount, 0, MaxCreditors);
        for (int i = 1; i <= count && !frame.Aborted(); ++i) {
            frame.TextAt(nameColumn, plan.CreditorName[i].str());
            frame.TextRightAt(aprColumn, TwoDecimalText(plan.Apr[i]));
            // Balances, payments and caps go through wholeDollars and FormatThousands, while the
            // APR goes through TwoDecimalText.
            frame.TextRightAt(balanceColumn, FormatThousands(wholeDollars(plan.Balance[i])));
            frame.TextRightAt(paymentColumn, FormatThousands(wholeDollars(plan.Payment[i])));
            frame.TextRightAt(capColumn, FormatThousands(wholeDollars(plan.PaymentCap[i])));
            frame.Down(1);
        }
        // The planned changes follow the creditor rows on the same page, dated from StartYear.
        PrintPlannedChanges(frame, plan, input.StartYear);

        frame.Down(2);
        frame.SetFont(12, fontstyle::Bold | fontstyle::Underline);
        frame.TextCentred(g.Left, leftPanelRight, "Normal Financial Profile");
        frame.TextCentred(rightPanelLeft, g.Right, "Financial Profile Using Payquell");
        frame.Down(2);

        frame.SetFont(10, fontstyle::Regular);
        // The left panel spans the left margin to leftPanelRight, and the right panel spans
        // rightPanelLeft to the right margin. Labels start at each panel's left edge and values
        // end at its right edge.
        const SideBySide at{g.Left, leftPanelRight, rightPanelLeft, g.Right};
        const rn::ScenarioPanel& normal = rn::Of(Scenario::MP);
        const rn::ScenarioPanel& withPlan = rn::Of(Scenario::FPP);
        // Each row pairs one label with the control names read for the MP (normal) and FPP (with
        // plan) panels. The debt row names rn::Balance on both sides, so both panels show the same
        // figure.
        const struct {
            const char* label;
            std::string_view normal;
            std::string_view withPlan;
        } rows[] = {
            {"Total Outstanding Debt", rn::Balance, rn::Balance},
            {"Total Interest Paid", normal.InterestPaid, withPlan.InterestPaid},
            {"Total Money Paid", normal.MoneyPaid, withPlan.MoneyPaid},
            {"Number of Months Required", normal.MonthsRequired, withPlan.MonthsRequired},
        };
        for (const auto& row : rows) {
            // The same label is passed for both sides, so both halves of every row are printed.
            printPairRow(frame, at, {row.label, TextOf(t, row.normal), row.label, TextOf(t, row.withPlan)});
            frame.Down(1);
        }

        frame.Down(1);
        frame.SetFont(10, fontstyle::Bold);
        // Savings are printed for the plan panel only, under the four paired rows and in bold.
        frame.TextAt(rightPanelLeft, "Total Savings Realized");
        frame.TextRightAt(g.Right, TextOf(t, withPlan.MoneySaved));
        // The run counts as never-ending when the FPP debt-free date text is exactly NeverText.
        // The reasons and the pledge are then worked out from the plan and StartYear rather than
        // read from window texts. When PledgeToEnd yields nothing, the cure line is left out.
        if (TextOf(t, rn::Of(Scenario::FPP).DebtFreeDate) == NeverText) {
            const auto pledge = PledgeToEnd(plan, input.StartYear);
            printNeverEndingNotice(
                frame, "This plan is never paid off: with the pledge money it still owes after 100 years.",
                NeverEndingReasons(plan, Scenario::FPP, input.StartYear),
                pledge ? "A pledge of " + AmountToEndText(AmountToEnd{true, pledge}) +
                             " a month would pay it off within 100 years."
                       : std::string());
        }
    });
}

void PrintDebtReductionReport(ReportCanvas& canvas, const WindowReportInput& input)
{
    const ControlTexts& t = input.Texts;
    // The strategy and pledge fields of the header are left empty here; the Payment Plan and
    // Payoff Strategy rows below show the window's texts for them.
    ReportFrame frame(canvas, ReportKind::DebtReduction, HeaderFacts{"", "", input.DatePrepared});
    printOnePage(frame, [&] {
        const PageGeometry& g = frame.Geometry();
        printSummaryBlock(frame, "Complete Debt Summary",
                          {{"Number of Debts", TextOf(t, rn::NoOfDebts)},
                           {"Start Month", TextOf(t, rn::StartMonth)},
                           {"Payment Plan", TextOf(t, rn::Plan)},
                           {"Payoff Strategy", TextOf(t, rn::Strategy)},
                           {"Balance Owed", TextOf(t, rn::Balance)},
                           {"Monthly Payments", TextOf(t, rn::Payments)},
                           {"Pledge Money", TextOf(t, rn::PledgeMoney)},
                           {"Payments + Pledge", TextOf(t, rn::PmtsPlusPledge)}});
        // The body is a lambda, so returning here skips the remaining sections while printOnePage
        // still ends the page.
        if (frame.Aborted())
            return;

        // Labels sit at columns 0 and 7, and values end at columns 5 and 12.
        const SideBySide at{g.Column(0), g.Column(5), g.Column(7), g.Column(12)};
        // Two scenarios side by side: the four result rows, then the savings in bold (the
        // baseline MP has none).
        using Panel = rn::ScenarioPanel;
        auto section = [&](const Panel& left, const Panel& right, const char* leftTitle,
                           const char* rightTitle, bool leftHasSavings) {
            // v reads the text of the control that a panel names, through a pointer to one of the
            // panel's fields, so one row list serves every panel.
            auto v = [&](const Panel& panel, std::string_view Panel::*figure) {
                return TextOf(t, panel.*figure);
            };
            printBlockTitles(frame, at, leftTitle, rightTitle);
            frame.SetFont(10, fontstyle::Regular);
            frame.Down(2);
            std::vector<PairRow> rows;
            for (const auto& [label, figure] : {std::pair{"Debt Free Date", &Panel::DebtFreeDate},
                                                std::pair{"Months Required", &Panel::MonthsRequired},
                                                std::pair{"Total Interest Paid", &Panel::InterestPaid},
                                                std::pair{"Total Money Paid", &Panel::MoneyPaid}})
                rows.push_back({label, v(left, figure), label, v(right, figure)});
            printPairRows(frame, at, rows);
            frame.Down(1);
            frame.SetFont(10, fontstyle::Bold);
            // Time saved joins the panel's year and month texts through yearsMonths, so a
            // never-ending run shows its word alone.
            auto saved = [&](const Panel& panel) { return yearsMonths(t, panel.YrSaved, panel.MoSaved); };
            const std::string noLabel;
            // For the baseline, the left label is empty and its value is "", so printPairRow skips
            // the whole left side while the right side is still printed.
            printPairRow(frame, at,
                         {leftHasSavings ? "Money Saved" : noLabel,
                          leftHasSavings ? v(left, &Panel::MoneySaved) : "", "Money Saved",
                          v(right, &Panel::MoneySaved)});
            frame.Down(1);
            printPairRow(frame, at,
                         {leftHasSavings ? "Time Saved" : noLabel, leftHasSavings ? saved(left) : "",
                          "Time Saved", saved(right)});
        };
        // The first section sets MP beside MPP with no savings on the left; the second sets FPN
        // beside FPP with savings on both sides.
        section(rn::Of(Scenario::MP), rn::Of(Scenario::MPP), "Minimum Payment From Statement",
                "Minimum Payment Held Constant", false);
        // There are three lines between the two sections, and the abort check keeps a cancelled
        // job from printing the second.
        frame.Down(3);
        if (frame.Aborted())
            return;
        section(rn::Of(Scenario::FPN), rn::Of(Scenario::FPP), "Payquell Without Pledge Money",
                "Payquell With Pledge Money", true);
        // Here the reasons and the pledge come from the optional texts the window adds, not from a
        // plan. A missing or not-applicable pledge text leaves the cure line out, and a missing
        // NeverEnds text gives a verdict with no reasons.
        if (TextOf(t, rn::Of(Scenario::FPP).DebtFreeDate) == NeverText) {
            const std::string pledge = optionalText(t, "PledgeToEnd");
            printNeverEndingNotice(
                frame, "This plan is never paid off: with the pledge money it still owes after 100 years.",
                reasonsOf(optionalText(t, "NeverEnds")),
                pledge.empty() || pledge == NotApplicableText
                    ? std::string()
                    : "A pledge of " + pledge + " a month would pay it off within 100 years.");
        }
    });
}

void PrintIndividualAnalysis(ReportCanvas& canvas, const WindowReportInput& input)
{
    const ControlTexts& t = input.Texts;
    ReportFrame frame(canvas, ReportKind::IndividualAnalysis, HeaderFacts{"", "", input.DatePrepared});
    printOnePage(frame, [&] {
        const PageGeometry& g = frame.Geometry();
        printSummaryBlock(frame, "Individual Debt Summary",
                          {{"Creditor Name", TextOf(t, an::RecordName)},
                           {"Annual Percentage Rate", TextOf(t, an::RecordApr)},
                           {"Start Balance", TextOf(t, an::RecordBalance)},
                           {"Monthly Payment", TextOf(t, an::RecordPayment)},
                           {"Payment Cap", TextOf(t, an::RecordCap)},
                           {"Payment Percent", TextOf(t, an::RecordPaymentPercent)}});
        if (frame.Aborted())
            return;

        // Left labels start at the margin itself rather than at column 0, while the value
        // positions match the Debt Reduction report.
        const SideBySide at{g.Left, g.Column(5), g.Column(7), g.Column(12)};
        using Panel = an::PolicyPanel;
        const Panel& standard = an::Of(Policy::Standard);
        const Panel& plus = an::Of(Policy::Plus);
        const Panel& constant = an::Of(Policy::Const);
        const Panel& constPlus = an::Of(Policy::ConstPlus);
        // Each panel title is cut to its first 40 characters.
        auto title = [&](const Panel& panel) { return TextOf(t, panel.Title).substr(0, 40); };
        auto v = [&](const Panel& panel, std::string_view Panel::*figure) {
            return TextOf(t, panel.*figure);
        };
        // With saved set, the YrSaved and MoSaved pair is used instead of Yr and Mo; both go
        // through yearsMonths.
        auto time = [&](const Panel& panel, bool saved) {
            return saved ? yearsMonths(t, panel.YrSaved, panel.MoSaved) : yearsMonths(t, panel.Yr, panel.Mo);
        };
        // The four rows every policy shows.
        auto resultRows = [&](const Panel& left, const Panel& right) {
            // Payoff Time comes first, built from the year and month texts, and the three money
            // rows follow through v.
            std::vector<PairRow> rows = {
                {"Payoff Time", time(left, false), "Payoff Time", time(right, false)}};
            for (const auto& [label, figure] :
                 {std::pair{"Total Payments", &Panel::Payments}, std::pair{"Interest Paid", &Panel::Interest},
                  std::pair{"Money Paid", &Panel::Money}})
                rows.push_back({label, v(left, figure), label, v(right, figure)});
            return rows;
        };

        printBlockTitles(frame, at, title(standard), title(plus));
        frame.SetFont(10, fontstyle::Regular);
        frame.Down(2);
        printPairRows(frame, at, resultRows(standard, plus));
        // Standard's average beside Plus's savings: the left side regular, the right bold.
        frame.Down(1);
        // This row is printed by hand because its two sides use different labels and fonts. As in
        // printPairRow, both labels go first and then both values, each in its side's font.
        frame.TextAt(at.leftLabel, "Average Payment");
        frame.SetFont(10, fontstyle::Bold);
        frame.TextAt(at.rightLabel, "Money Saved");
        frame.SetFont(10, fontstyle::Regular);
        frame.TextRightAt(at.leftValue, v(standard, &Panel::Average));
        frame.SetFont(10, fontstyle::Bold);
        frame.TextRightAt(at.rightValue, v(plus, &Panel::MoneySaved));
        frame.Down(1);
        // Only the right side has a Time Saved line; the empty left label keeps printPairRow off
        // the left side.
        printPairRow(frame, at, {"", "", "Time Saved", time(plus, true)});
        frame.Down(3);
        if (frame.Aborted())
            return;

        printBlockTitles(frame, at, title(constant), title(constPlus));
        frame.SetFont(10, fontstyle::Regular);
        frame.Down(2);
        printPairRows(frame, at, resultRows(constant, constPlus));
        frame.Down(1);
        // Both constant-payment policies show savings, so both sides of the two rows are filled,
        // in bold.
        frame.SetFont(10, fontstyle::Bold);
        printPairRows(frame, at,
                      {{"Money Saved", v(constant, &Panel::MoneySaved), "Money Saved",
                        v(constPlus, &Panel::MoneySaved)},
                       {"Time Saved", time(constant, true), "Time Saved", time(constPlus, true)}});
        frame.Down(3);
        // Never-ending is read from the constant policy's year edit alone. The cure offers a
        // payment rather than a pledge and is left out when the PaymentToEnd text is missing or
        // not applicable.
        if (TextOf(t, "EditConstYr") == NeverText) {
            const std::string payment = optionalText(t, "PaymentToEnd");
            printNeverEndingNotice(frame, "With the payment held constant this debt is never paid off.",
                                   reasonsOf(optionalText(t, "NeverEnds")),
                                   payment.empty() || payment == NotApplicableText
                                       ? std::string()
                                       : "A payment of " + payment +
                                             " a month would pay it off within 100 years.");
        }
    });
}

} // namespace pq
