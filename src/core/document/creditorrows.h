// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window's creditor list shows the plan's creditors, and how the plan keeps
// what the list shows. The list shows each figure as text (the rate with two decimals, the
// amounts to the cent); after every change to the list the plan is rebuilt from those texts,
// so it holds the figures the user sees, never more places than the list shows.

#include "core/plan/planrecord.h"

#include <string>
#include <vector>

namespace pq {

// The texts of one row of the list, in the plan's single-byte code page, as the cells hold
// them: name, rate, balance, monthly payment and payment cap.
struct CreditorRowTexts {
    std::string Name, Apr, Balance, Payment, PaymentCap;
};

// Row k becomes slot k + 1: the name as it is; the rate read as a decimal number; the three
// amounts read with their thousands commas and blanks dropped; a text that is not a number
// gives 0. The payoff ratio is payment / balance. The slots after the rows are cleared; the
// creditor count becomes the number of rows; the kind bytes stay as they are. Rows past the
// thirtieth are ignored. Throws Real6Overflow when an amount does not fit a 6-byte real.
void ReadCreditorRows(const std::vector<CreditorRowTexts>& rows, PlanValues& plan);

// The rate as the list shows it: two decimals, with two spaces in front of a 4-character
// text so that 9.50 lines up under 19.50.
std::string ListedAprText(long double apr);
// An amount as the list shows it: padded, with thousands commas (FormatMoneyColumn).
std::string ListedMoneyText(long double amount);
// The texts the list shows for slot `slot` (1-based) of the plan.
CreditorRowTexts ListedCreditorRow(const PlanValues& plan, int slot);
// The texts of every creditor in use, in slot order: what ReadCreditorRows reads back.
std::vector<CreditorRowTexts> ListedCreditorRows(const PlanValues& plan);

} // namespace pq
