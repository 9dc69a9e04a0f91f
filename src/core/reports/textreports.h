// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three one-page portrait reports that print what a window shows: the Payoff Summary and
// the Debt Reduction Report from the Debt Reduction window's texts, the Individual Debt
// Analysis Report from the Debt Analysis window's. They compute no figure of their own.

#include "core/plan/planrecord.h"
#include "core/reports/controltexts.h"
#include "core/reports/reportcanvas.h"

#include <string>

namespace pq {

struct PayoffSummaryInput {
    // The plan copy of the Debt Reduction window: the creditors as entered, and the
    // strategy and pledge of the header.
    const PlanValues& Plan;
    // The Debt Reduction window's panels: CDS_Balance, MP_InterestPaid, MP_MoneyPaid,
    // MP_MonthsRequired, FPP_InterestPaid, FPP_MoneyPaid, FPP_MonthsRequired, FPP_MoneySaved.
    const ControlTexts& Texts;
    std::string DatePrepared;
    // The year the plan starts in: the calendar of its planned changes.
    std::int16_t StartYear;
};

struct WindowReportInput {
    const ControlTexts& Texts;
    std::string DatePrepared;
};

// Each is one print job on `canvas`. Errors of the canvas are thrown on.
void PrintPayoffSummary(ReportCanvas& canvas, const PayoffSummaryInput& input);
// From the Debt Reduction window's panels: CDS_* and the four scenarios' figures. When FPP
// never ends, a notice under the figures with the optional texts "NeverEnds" (NeverEndsLine)
// and "PledgeToEnd" (AmountToEndText).
void PrintDebtReductionReport(ReportCanvas& canvas, const WindowReportInput& input);
// From the Debt Analysis window's edits and panel titles. When Const never ends, a notice
// with the optional texts "NeverEnds" and "PaymentToEnd".
void PrintIndividualAnalysis(ReportCanvas& canvas, const WindowReportInput& input);
// The Payoff Summary says under its figures when FPP never ends, why and the pledge that
// ends it, worked out from its plan.

} // namespace pq
