// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each dollar buys: the with-pledge run (FPP) of one plan at a range of pledges.

#include "core/plan/planrecord.h"
#include "core/reduction/scenario.h"
#include "core/reduction/scenarios.h"
#include "core/text/texttable.h"

#include <cstdint>
#include <vector>

namespace pq {

struct SweepPoint {
    std::int64_t PledgeCents = 0;
    ScenarioResult Fpp;
    // FPP's texts by the Debt Reduction window's names, FPP_DebtFreeDate ... FPP_MoSaved,
    // exactly as that window (and payquell-cli reduce) shows them with this pledge.
    TextTable Texts;
};

// The largest number of pledges one sweep takes.
constexpr std::int64_t MaxSweepPoints = 100'001;

// FPP of the plan (in its slot order) at the pledges from `fromCents` to `toCents` in steps
// of `stepCents` (all >= 0, step > 0; the last pledge is the last step not beyond `toCents`).
// The baseline the savings are measured by runs once. Throws std::invalid_argument for a
// range without pledges or with more than MaxSweepPoints of them.
std::vector<SweepPoint> SweepPledges(const PlanValues& plan, std::int16_t startYear, std::int64_t fromCents,
                                     std::int64_t toCents, std::int64_t stepCents);

// The point of an engine that has run MP and then FPP with a pledge of `pledgeCents`.
SweepPoint SweepPointOf(const ReductionEngine& engine, std::int64_t pledgeCents);

// The sweep's points with the current pledge's in its place by pledge: instead of the
// sweep's point of the same pledge, or between its neighbours; a current pledge beyond the
// sweep's last is left out (the sweep shows no more than it was asked for). Nothing for an
// empty sweep.
std::vector<SweepPoint> WithCurrentPledge(const std::vector<SweepPoint>& sweep, const SweepPoint& current);

// The largest pledge "what each dollar buys" shows unless the user sets one: $500, or twice
// the plan's pledge rounded up to $50 when that is more.
std::int64_t DefaultSweepMaximum(long double pledge);

// What each dollar buys, in `steps` whole-dollar steps from $0: the step is the maximum
// divided by the steps, rounded up to a whole dollar (at least $1), and the last pledge is
// the last step not beyond the maximum (at least $0).
std::vector<SweepPoint> SweepUpTo(const PlanValues& plan, std::int16_t startYear, std::int64_t maximumDollars,
                                  std::int64_t steps = 10);

} // namespace pq
