// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What `reduce` prints for a plan, made in one place: `reduce --json` prints this object and
// `compare --json` prints one of them per payoff order, so both always carry the same keys.

#include "cli/json.h"
#include "core/plan/planrecord.h"
#include "core/text/texttable.h"

namespace pq::cli {

// The Debt Reduction window's texts of the plan (in its slot order) after each Calc button
// has been pressed once, by control name, and last PledgeToEnd.
TextTable ReduceFields(const PlanValues& plan, int startYear);

// A table as one JSON object, one key per control, the texts converted to UTF-8.
Json FieldsObject(const TextTable& table);

} // namespace pq::cli
