// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/progressreport.h"

#include "core/reduction/reductionnames.h"
#include "core/reduction/reductiontable.h"
#include "core/reduction/reductiontexts.h"
#include "core/reduction/scenarios.h"
#include "core/reports/changetexts.h"
#include "core/reports/pageframe.h"
#include "core/text/moneytext.h"

namespace pq {

namespace {

namespace rn = reductionname;

// Section headings are 12-point bold underlined at column 0, the left margin.
void heading(ReportFrame& frame, const std::string& text)
{
    frame.SetFont(12, fontstyle::Bold | fontstyle::Underline);
    frame.TextAt(frame.Geometry().Column(0), text);
}

// The columns of the recorded months.
struct Columns {
    // These are pixel x positions: Month and Words are left edges, while Planned, Actual and
    // Difference are right edges.
    int Month, Planned, Actual, Difference, Words;
};

void columnHeads(ReportFrame& frame, const Columns& at)
{
    frame.SetFont(10, fontstyle::Bold);
    frame.TextAt(at.Month, "Month");
    frame.TextRightAt(at.Planned, "Planned");
    frame.TextRightAt(at.Actual, "Actual");
    frame.TextRightAt(at.Difference, "Difference");
    frame.Down(1);
}

// Whether `lines` more lines fit above the page's bottom margin.
bool fits(const ReportFrame& frame, int lines)
{
    // Example: with Y 2800, LineHeight 50 and Bottom 2900, two lines fit (2900 ≤ 2900) but three
    // do not.
    return frame.Y() + lines * frame.Geometry().LineHeight <= frame.Geometry().Bottom;
}

void newPage(ReportFrame& frame)
{
    // A continuation page gets the header, then two lines of space before the table goes on.
    frame.PageHeader();
    frame.Down(2);
}

} // namespace

ControlTexts ReprojectionTexts(const DatedPlan& reprojection)
{
    ReductionEngine engine;
    // Only the window's texts are wanted, so the engine builds no schedule for the re-projection.
    engine.SetBuildsSchedule(false);
    engine.Open(reprojection.Values, reprojection.StartYear);
    engine.CalcAllScenarios();
    return ReductionTable(engine);
}

void PrintProgressReport(ReportCanvas& canvas, const ProgressReportInput& input)
{
    const ProgressStanding& standing = input.Standing;
    ReportFrame frame(canvas, ReportKind::Progress, HeaderFacts{"", "", input.DatePrepared});
    frame.Begin();
    if (!frame.Aborted())
        frame.PageHeader();
    // Begin or the first header may already have found the job aborted; End then ends nothing and
    // the report stops.
    if (frame.Aborted()) {
        frame.End();
        return;
    }
    const PageGeometry& g = frame.Geometry();

    frame.Down(2);
    heading(frame, "Recorded Months");
    frame.Down(2);
    // Words sits a quarter column unit right of the Difference column's right edge, so the word
    // does not touch the figure.
    const Columns at{g.Column(0), g.Column(5), g.Column(8), g.Column(11), g.Column(11) + g.ColumnUnit / 4};
    if (standing.Rows.empty()) {
        frame.SetFont(10, fontstyle::Regular);
        frame.TextAt(at.Month, "No month is recorded yet.");
        frame.Down(1);
    } else {
        columnHeads(frame, at);
    }
    for (const ProgressRow& row : standing.Rows) {
        if (frame.Aborted())
            break;
        // A row that no longer fits starts a new page and repeats the column heads there.
        if (!fits(frame, 1)) {
            newPage(frame);
            columnHeads(frame, at);
        }
        frame.SetFont(10, fontstyle::Regular);
        const long double difference = row.Difference();
        frame.TextAt(at.Month, ProgressMonthText(row.When));
        frame.TextRightAt(at.Planned, SignedMoneyText(static_cast<long double>(row.Planned)));
        frame.TextRightAt(at.Actual, SignedMoneyText(row.Actual.value()));
        frame.TextRightAt(at.Difference, SignedMoneyText(difference));
        // Difference is actual less planned, so a negative difference means less is owed than
        // planned and prints as ahead; zero prints as on plan.
        frame.TextAt(at.Words, difference < 0.0L ? "ahead" : difference > 0.0L ? "behind" : "on plan");
        frame.Down(1);
    }
    if (!frame.Aborted()) {
        frame.Down(1);
        frame.SetFont(8, fontstyle::Regular);
        frame.TextAt(g.Column(0),
                     "Planned: the plan's balance that month with pledge money, as its schedule shows "
                     "it; Difference: actual less planned.");
        frame.Down(1);
    }

    // The plan carried on from the latest record.
    if (input.Reprojection && standing.Reprojection && !frame.Aborted()) {
        // The carried-on section takes about twelve lines (gaps, heading, four figures, note and
        // shift line) and is kept on one page.
        if (!fits(frame, 12))
            newPage(frame);
        const ControlTexts& t = *input.Reprojection;
        const DatedPlan& ahead = *standing.Reprojection;
        // The figures are the with-pledge scenario's controls, read from the re-projection's
        // texts; TextOf throws if one of them is missing.
        const auto& fpp = rn::Scenarios[static_cast<std::size_t>(Scenario::FPP)];
        frame.Down(2);
        heading(frame,
                "Carried On From " + ProgressMonthText(StartOf(ahead.Values.StartMonth, ahead.StartYear)));
        frame.Down(2);
        frame.SetFont(10, fontstyle::Regular);
        const std::pair<const char*, std::string_view> figures[] = {
            {"Debt Free Date", fpp.DebtFreeDate},
            {"Months Required", fpp.MonthsRequired},
            {"Total Interest Paid", fpp.InterestPaid},
            {"Money Saved", fpp.MoneySaved},
        };
        for (const auto& [caption, control] : figures) {
            frame.TextAt(g.Column(0), caption);
            frame.TextRightAt(g.Column(6), TrimBlanks(TextOf(t, control)));
            frame.Down(1);
        }
        frame.SetFont(8, fontstyle::Regular);
        frame.TextAt(g.Column(0),
                     "The figures of " + ScenarioTitle(Scenario::FPP) + ", from the recorded balances.");
        frame.Down(2);
        frame.SetFont(10, fontstyle::Bold);
        // DebtFreeShiftText gives how far the re-projection moves the debt-free date.
        frame.TextAt(g.Column(0), DebtFreeShiftText(standing));
        frame.Down(1);
    }
    if (!frame.Aborted()) {
        // The planned changes start a new page unless about eight lines remain.
        if (!fits(frame, 8))
            newPage(frame);
        PrintPlannedChanges(frame, input.Plan, input.StartYear, 6);
    }
    // End is called on every path; it does not end an aborted job.
    frame.End();
}

} // namespace pq
