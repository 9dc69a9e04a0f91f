// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/changetexts.h"

#include "core/payoff/amounttoend.h"
#include "core/reduction/schedule.h"
#include "core/text/moneytext.h"

namespace pq {

std::string PlannedChangeText(const PlannedChange& change, const PlanValues& plan)
{
    const std::string month = MonthName(change.When.Month) + " " + std::to_string(change.When.Year);
    const long double amount = change.Amount.value();
    switch (change.Kind) {
    case ChangeKind::ExtraPayment: return "Extra payment of $" + FormatMoney(amount) + " in " + month;
    case ChangeKind::PledgeChange: return "Pledge of $" + FormatMoney(amount) + " from " + month;
    case ChangeKind::RateChange: break;
    }
    const int slot = CreditorSlotOf(plan, change.Creditor);
    const std::string name = slot > 0 ? CreditorCaption(plan.CreditorName[slot].str(), slot) : "A creditor no longer listed";
    return name + " at " + TwoDecimalText(amount) + "% from " + month;
}

std::string ListedChangeText(const PlannedChange& change, const PlanValues& plan, std::int16_t startYear)
{
    std::string text = PlannedChangeText(change, plan);
    if (!ChangeIsUsed(change, plan.StartMonth, startYear))
        text += " (before the plan starts: not used)";
    return text;
}

} // namespace pq
