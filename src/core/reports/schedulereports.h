// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Payment Schedule and the Balance Report: the whole payoff schedule as calendar-year
// tables on landscape pages, one block per year, a new page whenever a block would not fit.

#include "core/plan/planrecord.h"
#include "core/reduction/schedule.h"
#include "core/reports/pageframe.h"
#include "core/reports/reportcanvas.h"

namespace pq {

struct ScheduleReportInput {
    const PayoffSchedule& Schedule;
    // The plan the schedule was computed on: creditor count and names, start month,
    // strategy and pledge money.
    const PlanValues& Plan;
    std::int16_t StartYear;
    std::string DatePrepared;
    // The run behind the schedule was stopped by the guard: the plan is never paid off.
    // The first page then says so, why, and the pledge that ends it, and the year blocks
    // stop after NeverEndingYears calendar years (sooner where a figure would pass the
    // largest a cell can show); the report says where they stop.
    bool NeverEnds = false;
};

// How many calendar years of blocks a never-ending plan's reports print.
constexpr int NeverEndingYears = 10;

// Each is one print job on `canvas`. Errors of the canvas are thrown on.
void PrintPaymentSchedule(ReportCanvas& canvas, const ScheduleReportInput& input);
void PrintBalanceReport(ReportCanvas& canvas, const ScheduleReportInput& input);

// The header facts of a plan: its strategy name and pledge text, and the date.
HeaderFacts PlanHeaderFacts(const PlanValues& plan, std::string datePrepared);

} // namespace pq
