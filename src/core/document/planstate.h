// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the user can change in a plan, as one value: what the plan document gives for
// the Edit menu's history to keep and takes back on Undo and Redo, and what it compares with
// the plan as last opened or saved.
//
// A new part of the plan joins here, as a member with its own ==, and nowhere else: the
// document holds its plan as one PlanState, hands it out and takes it back whole, and the
// history, the comparison with the saved plan and the modified mark follow without a change.

#include "core/plan/planrecord.h"
#include "core/progress/progress.h"

#include <cstdint>

namespace pq {

struct PlanState {
    // The plan's values, its planned changes and creditor ids among them.
    PlanValues Values;
    // The year the plan starts in.
    std::int16_t StartYear = 1990;
    // What was actually paid, and the baselines it is measured against.
    PlanProgress Progress;

    bool operator==(const PlanState&) const = default;
};

} // namespace pq
