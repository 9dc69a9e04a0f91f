// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A planned change in words, as every list of changes shows it (the save question, the
// windows and the reports).

#include "core/plan/planrecord.h"

#include <cstdint>
#include <string>

namespace pq {

// "Extra payment of $1,200.00 in Apr 2027", "Pledge of $450.00 from Jan 2027",
// "Visa at 24.99% from Jun 2027". Names are in the plan's code page.
std::string PlannedChangeText(const PlannedChange& change, const PlanValues& plan);

// The same, followed by " (before the plan starts: not used)" for a change a run that starts
// in the plan's start month of startYear does not use.
std::string ListedChangeText(const PlannedChange& change, const PlanValues& plan, std::int16_t startYear);

} // namespace pq
