// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart of progress against the plan, drawn by the balance charts' own layout and painter:
// the total balance of each baseline's with-pledge schedule (the one in force in full colour,
// earlier ones lighter), the recorded totals as dots, and the plan carried on from the latest
// record as a line from that record on. Point 0 is the month before the first baseline starts.

#include "core/chart/chartdata.h"
#include "core/progress/progressfigures.h"

namespace pq {

inline constexpr const char* ProgressChartTitle = "Planned and Recorded Balances";
inline constexpr const char* NotTrackedChartMessage =
    "Progress is not tracked yet: start tracking to keep the plan as it stands and record what "
    "the statements say.";

// The colours: the baseline in force, an earlier one, the records and the plan carried on.
inline constexpr std::uint32_t BaselineColour = 0x2E6FB7;
inline constexpr std::uint32_t EarlierBaselineColour = 0xA9C3E2;
inline constexpr std::uint32_t RecordedColour = 0xC8383C;
inline constexpr std::uint32_t CarriedOnColour = 0x2F8F3E;

// The chart of the plan's progress (standing from StandingOf on the same plan). A plan that is
// not tracked gets a chart that says so. Its summary for a screen reader names each line's
// start and debt-free month and every recorded total.
ChartData ProgressChartData(const PlanProgress& progress, const ProgressStanding& standing);

// The chart's point of a calendar month: the balances after that month's payment.
std::int32_t ProgressChartPoint(const ChartData& chart, const CalendarMonth& month);

} // namespace pq
