// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/schedulereports.h"

#include "core/payoff/amounttoend.h"
#include "core/reduction/pledgetoend.h"
#include "core/reports/changetexts.h"
#include "core/text/moneytext.h"

#include <algorithm>
#include <climits>

#include <array>
#include <vector>

namespace pq {

HeaderFacts PlanHeaderFacts(const PlanValues& plan, std::string datePrepared)
{
    // These are the header facts both year-block reports share: the strategy name, the pledge in
    // whole dollars and the given date.
    return HeaderFacts{ReportStrategyName(plan.Strategy), ReportPledgeText(plan.PledgeMoney),
                       std::move(datePrepared)};
}

namespace {

constexpr int Months = 12;
inline constexpr const char* NoMonth = "***"; // before the plan starts, after the schedule ends

// The two year-block reports differ only in what a cell holds, when a creditor's row ends,
// and the Remaining Balance row of the Balance Report.
class YearBlockReport {
public:
    YearBlockReport(ReportCanvas& canvas, const ScheduleReportInput& input, bool balances)
        : m_frame(canvas, balances ? ReportKind::BalanceReport : ReportKind::PaymentSchedule,
                  PlanHeaderFacts(input.Plan, input.DatePrepared)),
          m_input(input), m_balances(balances)
    {
        // A count outside 0 to MaxCreditors is clamped so every array below is indexed in range.
        // Names come from 1-based slots and go into 0-based arrays.
        m_count = std::clamp<int>(input.Plan.CreditorCount, 0, MaxCreditors);
        for (int i = 1; i <= m_count; ++i)
            m_names[index(i)] = input.Plan.CreditorName[i].str(); // at most 12 characters
    }

    void Print()
    {
        m_frame.Begin();
        const PageGeometry& g = m_frame.Geometry();
        // Month j's right edge: December ends at the right margin and each earlier month one
        // column unit further left, so January ends 11 units left of it.
        for (int j = 1; j <= Months; ++j)
            m_columnEdge[index(j)] = g.Right - (Months - j) * g.ColumnUnit;
        m_rowsHeight = g.Bottom; // forces the page header before the first block
        m_totalRowWanted = m_balances && m_count > 1;
        m_cursor = m_input.Schedule.Head();
        if (m_input.NeverEnds)
            findLastShownMonth();
        // This starts one year before the start year, because each block adds one before printing
        // its title.
        int blockYear = m_input.StartYear - 1;
        bool done = false;

        while (!done && !m_frame.Aborted()) {
            // A block needs five lines of its own (three down, the year title and the column
            // heads) plus the height of the rows still shown. When that passes the bottom margin,
            // a new page starts first.
            if (m_frame.Y() + 5 * g.LineHeight + m_rowsHeight > g.Bottom) {
                m_frame.PageHeader();
                // The never-ending notice and the planned changes print only under the first
                // page's header.
                if (m_input.NeverEnds && m_frame.PageCounter() == 1)
                    printNeverEndingNotice();
                if (m_frame.PageCounter() == 1)
                    PrintPlannedChanges(m_frame, m_input.Plan, m_input.StartYear);
            }

            ++blockYear;
            m_frame.Down(3);
            m_frame.SetFont(9, fontstyle::Bold);
            m_frame.TextAt(g.Left, std::to_string(blockYear) + (m_balances ? " Balances" : " Payments"));
            m_frame.Down(1);
            m_frame.SetFont(9, fontstyle::Bold | fontstyle::Underline);
            m_frame.TextAt(g.Left, "Creditor Name");
            for (int j = 1; j <= Months; ++j)
                m_frame.TextRightAt(m_columnEdge[index(j)], MonthName(j));
            m_frame.Down(1);

            fillBlock();

            m_frame.SetFont(9, fontstyle::Regular);
            // Rows found finished in an earlier block are skipped; a creditor that finishes in
            // this block still prints here.
            for (int i = 1; i <= m_count; ++i) {
                if (m_finished[index(i)])
                    continue;
                printRow(m_names[index(i)], m_cells[index(i)]);
            }
            if (m_totalRowWanted) {
                // The total row sits half a line lower than the creditor rows.
                m_frame.DownPixels(g.LineHeight / 2);
                m_frame.SetFont(9, fontstyle::Bold);
                printRow("Remaining Balance", m_remaining);
            }

            // Finished flags found while filling this block take effect from the next block on.
            m_finished = m_nextFinished;
            int remainingRows = 0;
            for (int i = 1; i <= m_count; ++i)
                remainingRows += m_finished[index(i)] ? 0 : 1;
            // This is the height of the next block's rows: with 3 rows left and LineHeight 50 it
            // is 150, and in the Balance Report the total row adds 25 + 50 for 225.
            m_rowsHeight = remainingRows * g.LineHeight;
            if (m_balances) {
                // The Balance Report keeps its total row only while two or more creditors remain.
                m_totalRowWanted = remainingRows >= 2;
                if (m_totalRowWanted)
                    m_rowsHeight += g.LineHeight / 2 + g.LineHeight;
            }
            // The block that used the last month is the last one; any later months in it hold
            // "***".
            done = m_cursor == nullptr;
        }
        m_frame.End();
    }

private:
    using Row = std::array<std::string, Months>;

    static std::size_t index(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

    void printRow(const std::string& name, const Row& cells)
    {
        m_frame.TextAt(m_frame.Geometry().Left, name);
        // A cell keeps a blank's width clear of the figure before it.
        const int room = m_frame.Geometry().ColumnUnit - m_frame.TextWidth(" ");
        for (int j = 1; j <= Months; ++j)
            m_frame.TextRightWithin(m_columnEdge[index(j)], room, cells[index(j)]);
        m_frame.Down(1);
    }

    // A never-ending plan: the months shown end with December of the last year printed, or
    // before the first month with a figure wider than a cell holds ($2,147,483,647 at most:
    // the cells are as wide as the page allows twelve months and a name).
    void findLastShownMonth()
    {
        // Months before the plan's start month in the first year are no schedule months. With
        // StartMonth 4 the count is NeverEndingYears × 12 − 3, so the last month shown is December
        // of the last year printed.
        const int shownMonths =
            NeverEndingYears * Months - (std::clamp<int>(m_input.Plan.StartMonth, 1, Months) - 1);
        // A figure outside the 32-bit int range counts as too wide for a cell.
        auto tooWide = [](std::int64_t figure) { return figure > INT32_MAX || figure < INT32_MIN; };
        // A month is pinned when its total, or any creditor's balance or payment, is too wide.
        // Balances and Payments are read by the 1-based slot.
        auto pinned = [this, &tooWide](const TScheduleMonth& m) {
            if (tooWide(m.TotalBalance()))
                return true;
            for (int i = 1; i <= m_count; ++i) {
                const auto slot = static_cast<std::size_t>(i);
                if (tooWide(m.Balances[slot]) || tooWide(m.Payments[slot]))
                    return true;
            }
            return false;
        };
        int n = 0;
        m_lastShown = nullptr;
        for (const TScheduleMonth* m = m_input.Schedule.Head(); m && n < shownMonths;
             m = m_input.Schedule.Next(m), ++n) {
            // Scanning stops at the first pinned month, so m_lastShown is the month before it.
            if (pinned(*m)) {
                m_stoppedByPinning = true;
                break;
            }
            m_lastShown = m;
        }
        if (m_lastShown == nullptr)
            m_cursor = nullptr; // not one month can be shown
        // An empty label tells printNeverEndingNotice that no month could be shown. In that case
        // the first block prints "***" in every month and the loop ends.
        m_lastShownLabel = m_lastShown ? m_lastShown->DateLabel.str() : std::string();
    }

    // Under the first page's header: the plan is never paid off, why, what ends it, and how
    // far the tables go.
    void printNeverEndingNotice()
    {
        const PageGeometry& g = m_frame.Geometry();
        m_frame.Down(2);
        m_frame.SetFont(10, fontstyle::Bold);
        m_frame.TextAt(g.Left,
                       "This plan is never paid off: with the pledge money it still owes after 100 years.");
        m_frame.SetFont(9, fontstyle::Regular);
        const std::vector<std::string> reasons =
            NeverEndingReasons(m_input.Plan, Scenario::FPP, m_input.StartYear);
        constexpr std::size_t shownReasons = 6;
        // At most six reasons are listed; with nine reasons, six lines follow and then "and 3 more
        // debts".
        for (std::size_t k = 0; k < reasons.size() && k < shownReasons; ++k) {
            m_frame.Down(1);
            m_frame.TextAt(g.Left, "    " + reasons[k]);
        }
        if (reasons.size() > shownReasons) {
            m_frame.Down(1);
            m_frame.TextAt(g.Left,
                           "    and " + std::to_string(reasons.size() - shownReasons) + " more debts");
        }
        m_frame.Down(1);
        AmountToEnd pledge;
        pledge.Needed = true;
        // When PledgeToEnd yields no amount, Amount tests false and the sentence says that no
        // pledge pays the plan off.
        pledge.Amount = PledgeToEnd(m_input.Plan, m_input.StartYear);
        m_frame.TextAt(g.Left, pledge.Amount ? "A pledge of " + AmountToEndText(pledge) +
                                                   " a month would pay it off within 100 years."
                                             : std::string("No pledge the program can hold pays it off."));
        m_frame.Down(1);
        std::string extent;
        // There are three cases: nothing could be shown, a figure too wide stopped the tables, or
        // the tables were cut at the year limit.
        if (m_lastShownLabel.empty())
            extent = "Its balances are too large to print.";
        else if (m_stoppedByPinning)
            extent =
                "The tables stop at " + m_lastShownLabel + ": after it the figures are too large to print.";
        else
            extent = "The tables show its first " + std::to_string(NeverEndingYears) + " years only, to " +
                     m_lastShownLabel + ".";
        m_frame.TextAt(g.Left, extent);
    }

    void fillBlock()
    {
        // Every cell is cleared first, so no text of the previous block is left over.
        for (Row& row : m_cells)
            row.fill(std::string());
        int firstMonth = 1;
        if (m_blockCounter == 0) {
            // Only the first block starts at the plan's start month, and the months before it show
            // "***". The clamp allows 13, which marks all twelve months and fills none.
            firstMonth = std::clamp<int>(m_input.Plan.StartMonth, 1, Months + 1);
            for (int j = 1; j < firstMonth; ++j)
                markNoMonth(j, false);
        }
        for (int j = firstMonth; j <= Months; ++j)
            fillMonth(j);
        ++m_blockCounter;
    }

    // With flagsFollowCells, every creditor is also marked finished from the next block on; the
    // total row gets "***" either way.
    void markNoMonth(int j, bool flagsFollowCells)
    {
        for (int i = 1; i <= m_count; ++i) {
            m_cells[index(i)][index(j)] = NoMonth;
            if (flagsFollowCells)
                m_nextFinished[index(i)] = true;
        }
        m_remaining[index(j)] = NoMonth;
    }

    void fillMonth(int j)
    {
        const bool firstBlock = m_blockCounter == 0;
        // Past the schedule's end, the month shows "***". In the Balance Report after the first
        // block, this also ends every row after this year; the first block's rows keep their own
        // tests.
        if (m_cursor == nullptr) {
            // A Balance Report row ends after a year that shows "***" in it.
            markNoMonth(j, m_balances && !firstBlock);
            return;
        }
        const TScheduleMonth& month = *m_cursor;
        for (int i = 1; i <= m_count; ++i) {
            const std::size_t slot = static_cast<std::size_t>(i);
            const std::int64_t balance = month.Balances[slot];
            const std::int64_t payment = month.Payments[slot];
            std::string& cell = m_cells[index(i)][index(j)];
            cell = FormatThousands(m_balances ? balance : payment);
            bool finished = false;
            // Payment Schedule: a zero balance ends the row after this block, so the block with
            // the last payment still shows it. Balance Report: in the first block a row needs a
            // zero balance and a zero payment; later, the printed cell must read "0".
            if (!m_balances)
                finished = balance == 0;
            else if (firstBlock)
                finished = balance == 0 && payment == 0;
            else
                finished = cell == "0";
            if (finished)
                m_nextFinished[index(i)] = true;
        }
        m_remaining[index(j)] = FormatThousands(month.TotalBalance());
        // For a never-ending plan the cursor stops at m_lastShown. Otherwise m_lastShown is null,
        // never equal to the non-null cursor, and the schedule's Next decides.
        m_cursor = m_cursor == m_lastShown ? nullptr : m_input.Schedule.Next(m_cursor);
    }

    ReportFrame m_frame;
    const ScheduleReportInput& m_input;
    const bool m_balances;
    int m_count = 0;
    std::array<std::string, MaxCreditors> m_names;
    std::array<Row, MaxCreditors> m_cells;
    Row m_remaining;
    // m_finished holds the rows left out of the current block; m_nextFinished collects those found
    // finished while filling it.
    std::array<bool, MaxCreditors> m_finished{};
    std::array<bool, MaxCreditors> m_nextFinished{};
    std::array<int, Months> m_columnEdge{};
    const TScheduleMonth* m_cursor = nullptr;
    const TScheduleMonth* m_lastShown = nullptr; // a never-ending plan's last month printed
    std::string m_lastShownLabel;
    bool m_stoppedByPinning = false;
    // This is 0 while the first block fills; it selects the start-month handling and the first
    // block's finishing test.
    int m_blockCounter = 0;
    // This is the pixel height of the creditor and total rows the next block will print, used in
    // the page-break test.
    int m_rowsHeight = 0;
    bool m_totalRowWanted = false;
};

} // namespace

void PrintPaymentSchedule(ReportCanvas& canvas, const ScheduleReportInput& input)
{
    YearBlockReport(canvas, input, false).Print();
}

void PrintBalanceReport(ReportCanvas& canvas, const ScheduleReportInput& input)
{
    YearBlockReport(canvas, input, true).Print();
}

} // namespace pq
