// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/comparisonreport.h"

#include "core/compare/pledgegoal.h"
#include "core/reduction/reductionnames.h"
#include "core/reports/changetexts.h"
#include "core/reports/pageframe.h"
#include "core/text/moneytext.h"

#include <algorithm>

namespace pq {

namespace {

namespace rn = reductionname;

void heading(ReportFrame& frame, const std::string& text)
{
    // The heading's font stays set after the call, so each caller sets its own font before writing
    // the body text.
    frame.SetFont(12, fontstyle::Bold | fontstyle::Underline);
    frame.TextAt(frame.Geometry().Column(0), text);
}

} // namespace

void PrintComparisonReport(ReportCanvas& canvas, const ComparisonReportInput& input)
{
    const ControlTexts& t = input.Summary;
    // Only the date is filled into the page header; the other two header facts are left empty.
    ReportFrame frame(canvas, ReportKind::OrderComparison, HeaderFacts{"", "", input.DatePrepared});
    frame.Begin();
    if (!frame.Aborted())
        frame.PageHeader();
    // An aborted job still gets End, so the canvas is closed whether or not anything was printed.
    if (frame.Aborted()) {
        frame.End();
        return;
    }
    const PageGeometry& g = frame.Geometry();

    // The plan in two columns of three rows.
    frame.Down(2);
    heading(frame, "Plan Summary");
    frame.Down(2);
    frame.SetFont(10, fontstyle::Regular);
    // The pairs are printed in reading order. Entries k and k+1 share one row, so these six
    // entries make three rows. The loop reads k + 1, so the list must hold an even number of
    // entries.
    const std::pair<const char*, std::string_view> summary[] = {
        {"Number of Debts", rn::NoOfDebts}, {"Balance Owed", rn::Balance}, {"Start Month", rn::StartMonth},
        {"Monthly Payments", rn::Payments}, {"Payment Plan", rn::Plan},    {"Pledge Money", rn::PledgeMoney},
    };
    for (std::size_t k = 0; k < std::size(summary) && !frame.Aborted(); k += 2) {
        frame.TextAt(g.Column(0), summary[k].first);
        frame.TextRightAt(g.Column(5), TextOf(t, summary[k].second));
        frame.TextAt(g.Column(7), summary[k + 1].first);
        frame.TextRightAt(g.Column(12), TextOf(t, summary[k + 1].second));
        frame.Down(1);
    }
    // The figures below take the plan's planned changes: the first few of them in words.
    if (input.Plan && !frame.Aborted())
        PrintPlannedChanges(frame, *input.Plan, input.StartYear, 6);

    // The orders side by side: a value column of two units each, a best figure in bold with
    // a star just right of it.
    const int columns[PayoffOrderCount] = {g.Column(6), g.Column(8), g.Column(10), g.Column(12)};
    // The star stands a tenth of a column unit to the right of the right-aligned figure.
    const int starGap = g.ColumnUnit / 10;
    // Each run gets its own section, FPN first and then FPP. A row is printed only in the section
    // whose run it belongs to.
    for (const Scenario scenario : {Scenario::FPN, Scenario::FPP}) {
        if (frame.Aborted())
            break;
        frame.Down(2);
        heading(frame,
                scenario == Scenario::FPN ? "Payquell Without Pledge Money" : "Payquell With Pledge Money");
        frame.Down(2);
        frame.SetFont(10, fontstyle::Bold);
        for (const PayoffOrder order : AllPayoffOrders)
            frame.TextRightAt(columns[static_cast<int>(order)], OrderShortName(order));
        frame.Down(1);
        for (const ComparisonRow& row : input.Rows) {
            if (row.Run != scenario || frame.Aborted())
                continue;
            frame.SetFont(10, fontstyle::Regular);
            frame.TextAt(g.Column(0), ComparedFigureCaption(row.What));
            for (std::size_t k = 0; k < row.Cells.size(); ++k) {
                const ComparisonCell& cell = row.Cells[k];
                // When every order gives the same figure, no cell of that row is bold or starred,
                // even one marked Best.
                const bool best = cell.Best && !row.AllSame;
                frame.SetFont(10, best ? fontstyle::Bold : fontstyle::Regular);
                frame.TextRightAt(columns[k], cell.Text);
                if (best)
                    frame.TextAt(columns[k] + starGap, "*");
            }
            frame.Down(1);
        }
    }
    if (!frame.Aborted()) {
        frame.Down(1);
        frame.SetFont(8, fontstyle::Regular);
        const bool someSame = std::any_of(input.Rows.begin(), input.Rows.end(),
                                          [](const ComparisonRow& row) { return row.AllSame; });
        // If every row is the same, one sentence replaces both the star legend and the note about
        // unmarked rows.
        if (AllOrdersSame(input.Rows)) {
            std::string same = AllOrdersSameText;
            // The shared text's first character is replaced with 'A' so that it can open a
            // sentence.
            same.front() = 'A';
            frame.TextAt(g.Column(0), same + ": the order makes no difference to this plan.");
        } else {
            frame.TextAt(g.Column(0),
                         "* the best of the four orders: the fewest months, the least interest, the most "
                         "saved against Minimum Payment From Statement");
            if (someSame) {
                frame.Down(1);
                frame.TextAt(g.Column(0), std::string("A row without a mark: ") + AllOrdersSameText + ".");
            }
        }
    }
    if (!input.NeverEnds.empty() && !frame.Aborted()) {
        frame.Down(2);
        std::size_t start = 0;
        bool first = true;
        // The NeverEnds text is printed line by line, split at '\n'; the first line is bold. For
        // "A\nB", the first pass prints "A" and moves start to 2, the second prints "B" and moves
        // start to 4. Since 4 is past the length of 3, the loop stops. A text that ends in '\n'
        // prints one more line, an empty one.
        while (start <= input.NeverEnds.size() && !frame.Aborted()) {
            // When no further '\n' is found, find gives npos, and the min turns that into the
            // text's end.
            const std::size_t end = std::min(input.NeverEnds.find('\n', start), input.NeverEnds.size());
            frame.SetFont(10, first ? fontstyle::Bold : fontstyle::Regular);
            frame.TextAt(g.Column(0), input.NeverEnds.substr(start, end - start));
            frame.Down(1);
            first = false;
            start = end + 1;
        }
    }
    if (!input.Goal.empty() && !frame.Aborted()) {
        frame.Down(2);
        frame.SetFont(10, fontstyle::Bold);
        // The goal line is printed as a single bold line.
        frame.TextAt(g.Column(0), input.Goal);
    }

    // What each dollar buys.
    if (!input.Sweep.empty() && !frame.Aborted()) {
        frame.Down(3);
        heading(frame, "What Each Dollar Buys (" + input.SweepOrder + ")");
        frame.Down(2);
        frame.SetFont(10, fontstyle::Bold);
        const int pledgeAt = g.Column(3), dateAt = g.Column(6), monthsAt = g.Column(8),
                  interestAt = g.Column(11);
        frame.TextRightAt(pledgeAt, "Pledge");
        frame.TextRightAt(dateAt, "Debt Free Date");
        frame.TextRightAt(monthsAt, "Months");
        frame.TextRightAt(interestAt, "Total Interest Paid");
        frame.Down(1);
        // At most MaxSweepRows sweep points are printed, however many the input holds.
        const std::size_t rows = std::min(input.Sweep.size(), MaxSweepRows);
        // The FPP panel's field names pick the date, months and interest texts out of each point's
        // stored texts.
        const rn::ScenarioPanel& fpp = rn::Of(Scenario::FPP);
        // The report is one page: the rows end at its bottom line (a plan's planned changes
        // take some of its room).
        for (std::size_t k = 0; k < rows && !frame.Aborted() && frame.Y() <= g.Bottom; ++k) {
            const SweepPoint& p = input.Sweep[k];
            // The pledges are compared as whole cents, so only an exact match marks a row as the
            // current pledge.
            const bool current = p.PledgeCents == input.CurrentPledgeCents;
            frame.SetFont(10, current ? fontstyle::Bold : fontstyle::Regular);
            // The pledge is turned from cents into dollars for display.
            frame.TextRightAt(pledgeAt, PledgeText(static_cast<long double>(p.PledgeCents) / 100.0L));
            frame.TextRightAt(dateAt, TrimBlanks(TextOf(p.Texts, fpp.DebtFreeDate)));
            frame.TextRightAt(monthsAt, TrimBlanks(TextOf(p.Texts, fpp.MonthsRequired)));
            frame.TextRightAt(interestAt, TextOf(p.Texts, fpp.InterestPaid));
            if (current)
                frame.TextAt(interestAt + starGap * 3, "current pledge");
            frame.Down(1);
        }
    }
    // End is reached on every path after the early return, aborted or not.
    frame.End();
}

} // namespace pq
