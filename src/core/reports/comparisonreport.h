// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Order Comparison Report: one portrait page with the plan's summary, the four payoff
// orders side by side without and with pledge money (the best figure of each row marked),
// the answer to "debt-free by" when one was asked, and what each dollar of pledge buys.
// It prints the comparison window's texts and computes no figure of its own.

#include "core/compare/comparison.h"
#include "core/compare/pledgesweep.h"
#include "core/reports/controltexts.h"
#include "core/reports/reportcanvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pq {

struct ComparisonReportInput {
    // The summary panel's texts of the plan: CDS_NoOfDebts, CDS_StartMonth, CDS_Plan,
    // CDS_Balance, CDS_Payments, CDS_PledgeMoney.
    const ControlTexts& Summary;
    const std::vector<ComparisonRow>& Rows;
    // What each dollar buys: the title of the order swept and its points (at most
    // MaxSweepRows are printed, the first ones), the pledge to mark in cents (none: -1).
    std::string SweepOrder;
    const std::vector<SweepPoint>& Sweep;
    std::int64_t CurrentPledgeCents = -1;
    // "Debt-free by Jun 2030: ..." or empty.
    std::string Goal;
    std::string DatePrepared;
    // What the comparison says of runs that never end (ComparisonNeverEndingNotice, one line
    // each), or empty.
    std::string NeverEnds;
    // The plan, for its planned changes (listed under the summary), and the year it starts in;
    // none: no list.
    const PlanValues* Plan = nullptr;
    std::int16_t StartYear = 0;
};

constexpr std::size_t MaxSweepRows = 11;

// One print job on `canvas`. Errors of the canvas are thrown on.
void PrintComparisonReport(ReportCanvas& canvas, const ComparisonReportInput& input);

} // namespace pq
