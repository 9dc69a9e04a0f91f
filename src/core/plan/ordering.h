// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order of the creditors under the plan's payoff strategy. The analysis windows treat
// and list the creditors in slot order, so the main window orders the slots before it hands
// the plan over. Ordering works in place on the slots.

#include "core/plan/planrecord.h"

#include <array>

namespace pq {

// Exchanges slot k - 1 and slot k (2 <= k <= CreditorCount): the name, the five reals, the
// kind byte and the creditor id. Nothing else changes.
void SwapCreditors(PlanValues& plan, int k);

// Strategy 0: Apr from highest to lowest, equal rates by PayoffRatio from highest to lowest.
// Returns false (and moves nothing) when there are fewer than two creditors; the caller then
// leaves its list as it is. True means the caller refills its list from the slots.
bool SortByApr(PlanValues& plan);

// Strategy 1: PayoffRatio from highest to lowest. Returns as SortByApr.
bool SortByQuickElimination(PlanValues& plan);

// Smallest Balance first, the order many households know. Equal balances keep their order.
// No plan strategy value stands for it: the comparison puts a plan in this order and hands
// it on as a Custom Arrangement. Returns as SortByApr.
bool SortBySmallestBalance(PlanValues& plan);

// The plan's own strategy: 0 SortByApr, 1 SortByQuickElimination, 2 nothing at all.
// Returns true when the slots were sorted and the caller's list is to be refilled.
bool ApplyStrategyOrder(PlanValues& plan);

// The slots in the order a run visits them: [1..count] hold the slots, [0] is unused.
using VisitingOrder = std::array<int, MaxCreditors + 1>;

// SortByApr's sort applied to a visiting order instead of the slots themselves: the order is
// sorted from where it stands by the same exchange sort and comparisons, on the rates given
// (in percent, by slot) and the plan's payoff ratios.
void SortVisitingOrderByApr(VisitingOrder& order, int count, const SlotArray<Real6>& apr,
                            const SlotArray<Real6>& ratio);

} // namespace pq
