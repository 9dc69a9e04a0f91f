// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the main window's creditor list becomes the plan's creditors. The list holds texts;
// the plan is rebuilt from them after every change to the list.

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

} // namespace pq
