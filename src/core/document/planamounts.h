// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The amounts a plan can hold, as the creditor dialog lets a user type them. A plan file
// whose creditors hold others (made by hand or damaged: a balance of -1e30, a rate of
// 5,000 %) is refused when it is opened, by the main window and by payquell-cli alike.

#include "core/plan/planrecord.h"

#include <optional>
#include <string>

namespace pq {

// The bounds of each creditor's amounts, as the dialog's fields keep them:
//   Annual Percentage Rate  0 to 100 (the field holds 0.00 to 99.99)
//   Current Balance, Monthly Payment, Payment Cap  0 to the largest amount the fields keep
//   (AmountFitsAList: thirty of it, rounded to cents, lie within the plan's whole-dollar
//   figures, so no total of a plan that opens is ever a pinned limit)
// The pledge and the payoff ratio are not creditor fields of the dialog and are not checked.
constexpr long double LargestApr = 100.0L;

// The first amount of a creditor in use (slots 1 to the creditor count, fields in the order
// above) that lies outside its bounds, told as a sentence that names the creditor and the
// field: "Store Card (creditor 2): the Current Balance is below zero." None when every
// amount is in bounds.
std::optional<std::string> AmountNoPlanHolds(const PlanValues& plan);

} // namespace pq
