// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of progress against the plan (core/progress/progress.h): each recorded month
// against its baseline, the plan carried on from the latest record (the re-projection), and
// how far that moves the debt-free date.
//
// Exactly:
//   - The planned balance of a creditor in a month is its balance in the with-pledge
//     schedule of the baseline in force that month (run in the baseline's strategy order),
//     in whole dollars as the schedule shows it, and 0 after the schedule's last month. The
//     planned total is the schedule's total balance.
//   - The re-projection is the plan run anew from the month after the latest record: that
//     month and its year start it; each creditor keeps its APR, payment and payment floor,
//     takes its recorded balance and its payoff ratio is formed again as payment / recorded
//     balance (as the plan record stores it); the repayment plan is Immediate (the pledge is
//     already being paid) and the strategy orders the creditors anew. A creditor recorded at
//     0 takes no part; one the latest record does not hold (it joined the plan since) keeps
//     its balance and ratio. The pledge and the rates are the ones in force in that month
//     (the plan's own, then its pledge and rate changes dated in or before it), and the
//     planned changes dated after the latest record are kept.

#include "core/plan/planrecord.h"
#include "core/progress/progress.h"
#include "core/reduction/scenario.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pq {

// One creditor of a recorded month.
struct ProgressLine {
    std::string Name;
    // Its balance in the baseline's schedule; none for a creditor the baseline does not have.
    std::optional<std::int64_t> Planned;
    Real6 Actual;
    std::optional<Real6> Paid;
};

// One recorded month against the baseline in force then.
struct ProgressRow {
    CalendarMonth When;
    // The baseline's total balance that month, whole dollars.
    std::int64_t Planned = 0;
    // The recorded balances added up as 6-byte reals.
    Real6 Actual;
    std::vector<ProgressLine> Lines;

    // Above 0: more is owed than planned (behind); below 0: ahead.
    long double Difference() const { return Actual.value() - static_cast<long double>(Planned); }
};

// A plan with the year it starts in.
struct DatedPlan {
    PlanValues Values;
    std::int16_t StartYear = 1990;
};

// Where the plan stands: the rows, and with at least one record the re-projection.
struct ProgressStanding {
    std::vector<ProgressRow> Rows;
    // The plan carried on from the latest record; none without records.
    std::optional<DatedPlan> Reprojection;
    // The re-projection's four scenarios (MP, MPP, FPN, FPP).
    std::array<ScenarioResult, ScenarioCount> Results{};
    // The debt-free month of the baseline in force (with pledge) and of the re-projection;
    // none for a plan that never ends. The re-projection of a plan whose every creditor is
    // recorded at 0 is debt-free in the latest record's month.
    std::optional<CalendarMonth> BaselineDebtFree;
    std::optional<CalendarMonth> ReprojectedDebtFree;
    // How many months earlier the re-projection is debt-free than the baseline (negative:
    // later); none unless both end.
    std::optional<std::int32_t> MonthsEarlier;
};

// The plan carried on from the latest record, as above; none without records.
std::optional<DatedPlan> ReprojectedPlan(const PlanValues& plan, std::int16_t startYear,
                                         const PlanProgress& progress);

// Every figure of the plan's progress. A plan that is not tracked has none.
ProgressStanding StandingOf(const PlanValues& plan, std::int16_t startYear, const PlanProgress& progress);

// The total balances of a baseline's with-pledge schedule: point 0 what is owed at its
// start, point k what is left after month k (the chart's line).
std::vector<std::int64_t> BaselineTotals(const TrackingBaseline& baseline);

// What the baseline in force in `month` planned for each creditor of the plan that month, by
// slot (index 1..CreditorCount; index 0 unused): its balance in whole dollars, as a record
// of that month would be measured against, 0 after the baseline's schedule ends; none for a
// creditor the baseline does not have. All none before the first baseline starts.
std::vector<std::optional<std::int64_t>>
PlannedBalancesOf(const PlanValues& plan, const PlanProgress& progress, const CalendarMonth& month);

// A recorded month's difference in words: "$100.00 ahead" (less owed than planned),
// "$100.00 behind" (more owed), "On plan".
std::string DifferenceText(long double difference);

// "Jun 2027".
std::string ProgressMonthText(const CalendarMonth& month);
// "$12,345.67"; "-$120.00" below zero.
std::string SignedMoneyText(long double amount);
// In words, how the re-projection moves the debt-free date against the baseline's:
// "3 months earlier than planned: Nov 2036 instead of Feb 2037", "1 month later than
// planned: …", "On plan: debt-free in Feb 2037", or what never ends. Empty without records.
std::string DebtFreeShiftText(const ProgressStanding& standing);

// Plan from here: the plan becomes its re-projection, every planned change kept (those
// dated before its new start are kept but not used), and that plan becomes the baseline in
// force; the records and the earlier baselines stay. The new start year is given back.
// False, with nothing changed, without records.
bool PlanFromHere(PlanValues& plan, std::int16_t& startYear, PlanProgress& progress);

} // namespace pq
