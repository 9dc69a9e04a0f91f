// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan whose scenarios never end: which debts are the cause, and the pledge that ends it.

#include "core/payoff/amounttoend.h"
#include "core/plan/planrecord.h"
#include "core/reduction/scenario.h"
#include "core/text/texttable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pq {

// The smallest whole-dollar pledge with which the with-pledge scenario (FPP) of the plan
// ends within the guard, whatever the plan's own pledge; none when no pledge up to the one
// that pays everything at once ends it. It is SmallestPledgeWithin the guard's months
// (runs of the engine itself): the pledge found ends a run and one dollar less does not.
std::optional<std::int64_t> PledgeToEnd(const PlanValues& plan, std::int16_t startYear);

// Where a pledge search starts: the pledge that only just covers the first month's interest
// beside the plan's payments (0 when the payments cover it). Only a guess near the answer;
// the search itself decides.
std::int64_t PledgeSeed(const PlanValues& plan);

// Why the scenario never ends, one text per debt that never ends when paid on its own as the
// scenario pays it (MP: the declining statement payment; the others: the statement payment
// held constant), in plan order (see DebtNeverEndsText). When no debt alone is the cause, one
// text for the plan: what FPN or FPP (with the pledge) pays each month does not pay it off.
std::vector<std::string> NeverEndingReasons(const PlanValues& plan, Scenario scenario,
                                            std::int16_t startYear);

class ReductionEngine;

// What a window or report says of a with-pledge run that never ends, by name: "NeverEnds"
// (NeverEndsLine of NeverEndingReasons for FPP) and "PledgeToEnd" (AmountToEndText); both ""
// when FPP ends or has not run.
void AddNeverEndingTexts(TextTable& texts, const ReductionEngine& engine);

// What the Debt Reduction window says beside its panels when any of them shows "Never":
// "Never paid off:", the debts that never end and why (those of FPP when it never ends,
// else of the others), and the pledge that ends FPP; one line each, "" when every panel
// that ran ended.
std::string NeverEndingNotice(const ReductionEngine& engine);

// What a window or report of the with-pledge run alone (its schedule, its chart) says when
// that run never ends: "Never paid off:", the debts and why, and the pledge that ends it, one
// line each; "" when FPP ends or has not run.
std::string WithPledgeNeverEndingNotice(const ReductionEngine& engine);

// "A pledge of $57.00 a month ends it." (or that none the program can hold does); "" when no
// pledge is needed.
std::string PledgeToEndSentence(const AmountToEnd& pledge);

// The main window's warning for a plan as it stands: "" when the with-pledge scenario, run on
// the plan put in its strategy's order as Debt Reduction runs it, ends; else the notice of
// NeverEndingNotice for it (the debts and why, then on its last line the pledge that ends it).
std::string PlanNeverEndsWarning(const PlanValues& plan, std::int16_t startYear);

} // namespace pq
