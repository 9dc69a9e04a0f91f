// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One debt that never ends: why, and the monthly payment that ends it.

#include "core/analysis/policy.h"
#include "core/plan/planrecord.h"
#include "core/text/texttable.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pq {

// The smallest whole-dollar monthly payment with which the payment-held-constant policy
// (Const) pays creditor `index` off within the guard, whatever its own payment; none when no
// payment up to MaxAmountToEnd does. Found by runs of the policy itself
// (SmallestEndingAmount), starting from the first month's interest: the payment found ends a
// run and one dollar less does not.
std::optional<std::int64_t> PaymentToEnd(const PlanValues& plan, int index, std::int16_t startYear);

// Why the policy never ends for creditor `index` (see DebtNeverEndsText): Standard and Plus
// pay the declining payment, Const and ConstPlus the payment held constant (Plus and
// ConstPlus with the plus amount added).
std::string PolicyNeverEndsText(const PlanValues& plan, int index, Policy policy, int plusAmount);

class DebtAnalysis;

// What a window or report says of a Const run that never ends, by name: "NeverEnds"
// (NeverEndsLine of PolicyNeverEndsText) and "PaymentToEnd" (AmountToEndText); both "" when
// Const ends or has not run.
void AddNeverEndingTexts(TextTable& texts, const DebtAnalysis& analysis);

// What the Debt Analysis window says beside its graph when a policy that ran never ends:
// "Never paid off:", why (for Const when it never ends, else for the first such policy) and
// the payment that ends Const; "" when every policy that ran ended.
std::string PolicyNeverEndingNotice(const DebtAnalysis& analysis);

} // namespace pq
