// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four payoff orders of one plan side by side. Each order has an engine of its own on
// the plan put in that order, so each order's figures are exactly those of the Debt
// Reduction window (and of payquell-cli reduce) for the plan in that order. Moving the
// pledge runs FPP again and nothing else: the other scenarios do not use it.

#include "core/compare/orders.h"
#include "core/reduction/scenarios.h"
#include "core/text/texttable.h"

#include <array>
#include <string>
#include <vector>

namespace pq {

class OrderComparison {
public:
    // Puts the plan in each order and runs the four scenarios of each (FPP without a
    // payoff schedule).
    void Open(const PlanValues& plan, std::int16_t startYear);
    // FPP of every order again with this pledge; the plan handed to Open keeps its own.
    void SetPledgeMoney(const Real6& pledge);

    const ReductionEngine& Engine(PayoffOrder order) const { return m_engines[index(order)]; }
    // The plan in that order, with the pledge last set.
    const PlanValues& Plan(PayoffOrder order) const { return Engine(order).Plan(); }
    const PlanCalendar& Calendar() const { return m_engines[0].Calendar(); }
    bool IsOpen() const { return m_open; }

private:
    static std::size_t index(PayoffOrder order) { return static_cast<std::size_t>(order); }
    std::array<ReductionEngine, PayoffOrderCount> m_engines;
    bool m_open = false;
};

// What the comparison shows of each order, without and with pledge (FPN and FPP).
enum class ComparedFigure { DebtFreeDate, MonthsRequired, InterestPaid, MoneySaved, TimeSaved };
constexpr std::array<ComparedFigure, 5> AllComparedFigures{
    ComparedFigure::DebtFreeDate, ComparedFigure::MonthsRequired, ComparedFigure::InterestPaid,
    ComparedFigure::MoneySaved, ComparedFigure::TimeSaved};

// "Debt Free Date", "Months Required", "Total Interest Paid", "Money Saved", "Time Saved".
std::string ComparedFigureCaption(ComparedFigure figure);

// The control name of one cell: order, scenario and figure, "Quick_FPP_InterestPaid".
std::string ComparisonCellName(PayoffOrder order, Scenario scenario, ComparedFigure figure);

struct ComparisonCell {
    std::string Name;
    std::string Text; // the Debt Reduction window's text, without leading blanks; "2 Yr 3 Mo"
    bool Best = false;
};

// One row: a figure of FPN or FPP, one cell per order in the order of AllPayoffOrders.
// The best cells are those of the fewest months (debt-free date and months), the least
// interest and the most money or time saved; every order that ties for it is best, and a
// run that never ends is never best.
struct ComparisonRow {
    Scenario Run = Scenario::FPN;
    ComparedFigure What = ComparedFigure::DebtFreeDate;
    std::array<ComparisonCell, PayoffOrderCount> Cells;
    // All four orders give the same figure (each cell is then Best): the windows and the
    // report say so (AllOrdersSameText) instead of marking every cell best.
    bool AllSame = false;
};

// "all four orders give the same figures"
inline constexpr const char* AllOrdersSameText = "all four orders give the same figures";

// True when every row's four orders tie: the order makes no difference to this plan.
bool AllOrdersSame(const std::vector<ComparisonRow>& rows);

// What the comparison says when a run it shows never ends: "Never paid off:", the debts and
// why, then for each order whose with-pledge run never ends the pledge that ends it
// ("Quick Elimination: a pledge of $57.00 a month ends it."), or, when only the runs without
// pledge money never end, that the pledge money ends them. One line each; "" when every run
// ends.
std::string ComparisonNeverEndingNotice(const OrderComparison& comparison);

// The ten rows, FPN's five then FPP's five.
std::vector<ComparisonRow> ComparisonRows(const OrderComparison& comparison);

// The rows' texts by control name, for a window or a report.
TextTable ComparisonTable(const std::vector<ComparisonRow>& rows);

// What a screen reader hears before a cell's figure: "Quick Elimination, with pledge, Total
// Interest Paid".
std::string ComparisonCellCaption(PayoffOrder order, Scenario scenario, ComparedFigure figure);

// The accessible description of a cell: "Quick Elimination, with pledge, Total Interest
// Paid: $12,345, the best of the four orders" (", all four orders give the same figures" in
// a row where they tie).
std::string ComparisonCellDescription(const ComparisonRow& row, PayoffOrder order);

} // namespace pq
