// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Progress against the plan: what the household's statements said, month by month, kept
// beside the plan they are measured against.
//
// Tracking starts by keeping the plan as it stands as the *baseline* (its values, start
// month and year, pledge and planned changes); later edits of the plan do not move it. A
// *record* holds, for one calendar month from the baseline's start on, each creditor's
// balance on that month's statement (after that month's payment) and, if the user gave it,
// what was paid to each. "Plan from here" starts the plan anew after the latest record and
// keeps that plan as a further baseline; the earlier baselines and every record stay.
//
// Creditors are named as planned changes name them: by the plan's creditor id
// (PlanValues::CreditorId), which moves with the creditor. A creditor who leaves the plan
// leaves its entries in the records (with the name they were recorded under, so a past
// month's total stays what the statements said) and in the baselines, no longer tied to any
// creditor of the plan (id 0).
//
// The figures made from all this (planned against actual, the re-projection) are in
// core/progress/progressfigures.h.

#include "core/number/real6.h"
#include "core/plan/plannedchanges.h"
#include "core/plan/planrecord.h"
#include "core/plan/shortstring.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pq {

// One creditor's line of a record.
struct RecordedBalance {
    // The plan's creditor id; 0 once that creditor has left the plan.
    std::uint8_t Creditor = 0;
    // The creditor's name when the month was recorded.
    ShortString<12> Name;
    // The balance on the statement, after the month's payment; 0 for a paid-off creditor.
    Real6 Balance;
    // What was paid to it that month, when the user said.
    std::optional<Real6> Paid;

    friend bool operator==(const RecordedBalance& a, const RecordedBalance& b)
    {
        return a.Creditor == b.Creditor && a.Name == b.Name && a.Balance.value() == b.Balance.value() &&
               a.Paid.has_value() == b.Paid.has_value() && (!a.Paid || a.Paid->value() == b.Paid->value());
    }
};

// One month's statements: a line per creditor of the plan when it was recorded, in the
// plan's order then.
struct ProgressRecord {
    CalendarMonth When;
    std::vector<RecordedBalance> Balances;

    bool operator==(const ProgressRecord&) const = default;
};

// The plan as it stood when tracking started (or at a Plan from here).
struct TrackingBaseline {
    // Its values and planned changes, the creditor ids as the plan had them then.
    PlanValues Values;
    std::int16_t StartYear = 1990;
    // For each slot of the baseline, the id of the plan's creditor it is; 0 once that
    // creditor has left the plan.
    SlotArray<std::uint8_t> Tracks;

    bool operator==(const TrackingBaseline&) const = default;
};

// Everything the plan file keeps about progress. Empty: the plan is not being tracked.
struct PlanProgress {
    // In the order they were taken; the last one is the one in force.
    std::vector<TrackingBaseline> Baselines;
    // By month, one record a month at most.
    std::vector<ProgressRecord> Records;

    bool Tracking() const { return !Baselines.empty(); }
    bool operator==(const PlanProgress&) const = default;
};

// The first month a plan starting in startMonth of startYear runs.
inline CalendarMonth StartOf(std::int16_t startMonth, std::int16_t startYear)
{
    return CalendarMonth{startYear, startMonth};
}
// The calendar month `months` after the given one (a negative count goes back).
CalendarMonth MonthsAfter(const CalendarMonth& month, std::int32_t months);

// The plan as it stands, kept as a baseline: every creditor of the plan tracked by its id.
TrackingBaseline BaselineOf(const PlanValues& plan, std::int16_t startYear);

// The baseline a month is measured against: the latest one that starts in or before it.
// None before the first baseline starts.
const TrackingBaseline* BaselineFor(const PlanProgress& progress, const CalendarMonth& month);

// The months a record can be given for: from the first baseline's start to the month
// before the re-projection would start past the never-ending guard of the baseline in force
// (LatestRecordableMonth), and never in a year past the last one a plan can start in.
CalendarMonth LatestRecordableMonth(const PlanProgress& progress);

// Why the record cannot be kept in the plan, as a sentence for the user; none when it can.
// It must be dated from the first baseline's start to LatestRecordableMonth, and hold one
// line for every creditor of the plan (by id, none twice) and nothing else, each balance and
// payment an amount the creditor dialog keeps. A plan that is not tracked takes no record.
std::optional<std::string> RecordRefusal(const PlanValues& plan, const PlanProgress& progress,
                                         const ProgressRecord& record);

// The record joins the others in month order, replacing one of the same month.
void KeepRecord(PlanProgress& progress, const ProgressRecord& record);
// The record of that month goes; false when there is none.
bool RemoveRecord(PlanProgress& progress, const CalendarMonth& month);

// The creditor with this id left the plan: its lines and baseline slots are no longer tied
// to any creditor of the plan (the id may be given to another creditor later).
void CreditorLeavesProgress(PlanProgress& progress, std::uint8_t creditorId);

// A record of the plan's creditors, each at the given balance by slot (1..CreditorCount),
// without payments.
ProgressRecord RecordOfPlan(const PlanValues& plan, const CalendarMonth& month,
                            const std::vector<Real6>& balances);

// The line of a record for the plan's creditor with this id, or nullptr.
const RecordedBalance* LineOf(const ProgressRecord& record, std::uint8_t creditorId);

} // namespace pq
