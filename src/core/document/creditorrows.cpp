// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/creditorrows.h"

#include "core/text/moneytext.h"

#include <algorithm>

namespace pq {

void ReadCreditorRows(const std::vector<CreditorRowTexts>& rows, PlanValues& plan)
{
    // Every slot is cleared first, so slots past the new count keep nothing from before. Rows past
    // MaxCreditors are dropped.
    const int count = static_cast<int>(std::min<std::size_t>(rows.size(), MaxCreditors));
    for (int slot = 1; slot <= MaxCreditors; ++slot)
        ClearCreditorSlot(plan, slot);
    plan.CreditorCount = static_cast<std::int16_t>(count);
    for (int slot = 1; slot <= count; ++slot) {
        const CreditorRowTexts& row = rows[static_cast<std::size_t>(slot - 1)];
        plan.CreditorName[slot] = row.Name;
        plan.Apr[slot] = ReadDecimal(row.Apr).value;
        plan.Balance[slot] = ParseMoneyText(row.Balance);
        plan.Payment[slot] = ParseMoneyText(row.Payment);
        plan.PaymentCap[slot] = ParseMoneyText(row.PaymentCap);
        // The ratio is taken from the parsed values as stored, not from the row's texts.
        plan.PayoffRatio[slot] = PayoffRatioOf(plan.Payment[slot], plan.Balance[slot]);
    }
}

std::string ListedAprText(long double apr)
{
    std::string text = TwoDecimalText(apr);
    // Only a 4-character text such as "9.50" gets the two leading spaces; "19.50" or "100.00" stay
    // as they are.
    if (text.size() == 4)
        text = "  " + text;
    return text;
}

std::string ListedMoneyText(long double amount)
{
    return FormatMoneyColumn(amount);
}

CreditorRowTexts ListedCreditorRow(const PlanValues& plan, int slot)
{
    return {plan.CreditorName[slot].str(), ListedAprText(plan.Apr[slot]), ListedMoneyText(plan.Balance[slot]),
            ListedMoneyText(plan.Payment[slot]), ListedMoneyText(plan.PaymentCap[slot])};
}

std::vector<CreditorRowTexts> ListedCreditorRows(const PlanValues& plan)
{
    // The count is clamped to 0..MaxCreditors, so a stored count out of range never indexes past
    // the slots.
    const int count = std::clamp<int>(plan.CreditorCount, 0, MaxCreditors);
    std::vector<CreditorRowTexts> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int slot = 1; slot <= count; ++slot)
        rows.push_back(ListedCreditorRow(plan, slot));
    return rows;
}

} // namespace pq
