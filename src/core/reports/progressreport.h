// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Progress Report: one portrait report with each recorded month against the plan
// (planned and actual total balance, the difference), the plan carried on from the latest
// record with its with-pledge figures, how far that moves the debt-free date, and the
// plan's planned changes. It prints the figures of core/progress/progressfigures.h and
// computes none of its own but the re-projection's texts, as the Debt Reduction window
// would show them.

#include "core/plan/planrecord.h"
#include "core/progress/progressfigures.h"
#include "core/reports/controltexts.h"
#include "core/reports/reportcanvas.h"

#include <cstdint>
#include <string>

namespace pq {

struct ProgressReportInput {
    const ProgressStanding& Standing;
    // The texts of the re-projection as the Debt Reduction window shows them
    // (ReprojectionTexts); none without records.
    const ControlTexts* Reprojection = nullptr;
    // The plan, for its planned changes, and the year it starts in.
    const PlanValues& Plan;
    std::int16_t StartYear = 0;
    std::string DatePrepared;
};

// The Debt Reduction window's texts of the re-projection, every scenario run once.
ControlTexts ReprojectionTexts(const DatedPlan& reprojection);

// One print job on `canvas`; as many pages as the records take. Errors of the canvas are
// thrown on.
void PrintProgressReport(ReportCanvas& canvas, const ProgressReportInput& input);

} // namespace pq
