// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A planned change in words, as every list of changes shows it (the save question, the
// windows and the reports).

#include "core/plan/planrecord.h"

#include <cstdint>
#include <string>

namespace pq {

class ReportFrame;

// "Extra payment of $1,200.00 in Apr 2027", "Pledge of $450.00 from Jan 2027",
// "Visa at 24.99% from Jun 2027". Names are in the plan's code page.
std::string PlannedChangeText(const PlannedChange& change, const PlanValues& plan);

// The same, followed by " (before the plan starts: not used)" for a change a run that starts
// in the plan's start month of startYear does not use.
std::string ListedChangeText(const PlannedChange& change, const PlanValues& plan, std::int16_t startYear);

// The changes a run that starts in the plan's start month of startYear uses in its month n
// (1 is the start month), in words (PlannedChangeText) joined by "; "; empty for none.
std::string ChangesInMonthText(const PlanValues& plan, std::int16_t startYear, std::int32_t month);

// A report's "Planned changes" block: the heading and each change in words (ListedChangeText),
// at most `most` of them and then how many more. Nothing for a plan without changes, so a
// report of such a plan is as it always was.
void PrintPlannedChanges(ReportFrame& frame, const PlanValues& plan, std::int16_t startYear,
                         std::size_t most = 12);

} // namespace pq
