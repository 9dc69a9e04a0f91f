// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/changetexts.h"

#include "core/payoff/amounttoend.h"
#include "core/reduction/schedule.h"
#include "core/reports/pageframe.h"
#include "core/text/moneytext.h"

namespace pq {

std::string PlannedChangeText(const PlannedChange& change, const PlanValues& plan)
{
    // The text uses the change's own calendar month and year, not its month number within the run.
    const std::string month = MonthName(change.When.Month) + " " + std::to_string(change.When.Year);
    const long double amount = change.Amount.value();
    // Extra payments and pledge changes return from inside the switch. A rate change breaks out of
    // it and is worded below, with the creditor's name.
    switch (change.Kind) {
    case ChangeKind::ExtraPayment: return "Extra payment of $" + FormatMoney(amount) + " in " + month;
    case ChangeKind::PledgeChange: return "Pledge of $" + FormatMoney(amount) + " from " + month;
    case ChangeKind::RateChange: break;
    }
    const int slot = CreditorSlotOf(plan, change.Creditor);
    // A slot of 0 or less means the change's creditor was not found among the plan's creditors, so
    // the fallback caption is used.
    const std::string name =
        slot > 0 ? CreditorCaption(plan.CreditorName[slot].str(), slot) : "A creditor no longer listed";
    // For a rate change the amount is the annual rate, shown with two decimals and a percent sign.
    return name + " at " + TwoDecimalText(amount) + "% from " + month;
}

std::string ListedChangeText(const PlannedChange& change, const PlanValues& plan, std::int16_t startYear)
{
    std::string text = PlannedChangeText(change, plan);
    if (!ChangeIsUsed(change, plan.StartMonth, startYear))
        text += " (before the plan starts: not used)";
    return text;
}

std::string ChangesInMonthText(const PlanValues& plan, std::int16_t startYear, std::int32_t month)
{
    std::string text;
    // ChangeIsUsed is checked first, so a change dated before the start is never counted in any
    // month. Several changes in one month are joined in plan order.
    for (const PlannedChange& change : plan.Changes)
        if (ChangeIsUsed(change, plan.StartMonth, startYear) &&
            RunMonthOf(change.When, plan.StartMonth, startYear) == month)
            text += (text.empty() ? "" : "; ") + PlannedChangeText(change, plan);
    return text;
}

void PrintPlannedChanges(ReportFrame& frame, const PlanValues& plan, std::int16_t startYear, std::size_t most)
{
    // Returning before Down leaves no blank gap in the report.
    if (plan.Changes.empty())
        return;
    const int left = frame.Geometry().Left;
    frame.Down(2);
    frame.SetFont(10, fontstyle::Bold);
    frame.TextAt(left, "Planned changes");
    frame.SetFont(9, fontstyle::Regular);
    // Only the first `most` changes are listed. With 15 changes and most = 12, twelve lines are
    // printed and then "and 3 more".
    for (std::size_t k = 0; k < plan.Changes.size() && k < most; ++k) {
        frame.Down(1);
        frame.TextAt(left, "    " + ListedChangeText(plan.Changes[k], plan, startYear));
    }
    if (plan.Changes.size() > most) {
        frame.Down(1);
        frame.TextAt(left, "    and " + std::to_string(plan.Changes.size() - most) + " more");
    }
}

} // namespace pq
