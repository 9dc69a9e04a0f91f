// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/progress/progress.h"

#include "core/entry/creditorinput.h"
#include "core/payoff/guard.h"
#include "core/plan/planyears.h"
#include "core/reduction/schedule.h"

#include <algorithm>
#include <set>

namespace pq {

namespace {

std::string monthText(const CalendarMonth& month)
{
    return MonthName(month.Month) + " " + std::to_string(month.Year);
}

// The creditor's name for a sentence: "Visa", or "creditor 3" for one without a name.
std::string creditorCalled(const PlanValues& plan, int slot)
{
    const std::string name = plan.CreditorName[slot].str();
    return name.empty() ? "creditor " + std::to_string(slot) : name;
}

} // namespace

// Inverts a month index of Year*12 + (Month-1): March 2027 is 24326, and 10 months on gives 24336,
// which is year 2028 and remainder 0, so January 2028.
CalendarMonth MonthsAfter(const CalendarMonth& month, std::int32_t months)
{
    const std::int32_t index = month.Index() + months;
    return CalendarMonth{static_cast<std::int16_t>(index / 12), static_cast<std::int16_t>(index % 12 + 1)};
}

// Each tracked slot takes the creditor's id as it is now, so the slot keeps following that
// creditor until CreditorLeavesProgress unties it.
TrackingBaseline BaselineOf(const PlanValues& plan, std::int16_t startYear)
{
    TrackingBaseline baseline;
    baseline.Values = plan;
    baseline.StartYear = startYear;
    // The clamp keeps a CreditorCount outside 0..MaxCreditors from indexing past the slot arrays.
    for (int slot = 1; slot <= std::clamp<int>(plan.CreditorCount, 0, MaxCreditors); ++slot)
        baseline.Tracks[slot] = plan.CreditorId[slot];
    return baseline;
}

// Walks every baseline and keeps the last one in vector order whose start is in or before the
// month; nullptr when the month comes before all of them.
const TrackingBaseline* BaselineFor(const PlanProgress& progress, const CalendarMonth& month)
{
    const TrackingBaseline* found = nullptr;
    for (const TrackingBaseline& baseline : progress.Baselines)
        if (StartOf(baseline.Values.StartMonth, baseline.StartYear) <= month)
            found = &baseline;
    return found;
}

CalendarMonth LatestRecordableMonth(const PlanProgress& progress)
{
    // The re-projection starts the month after the record: neither past the guard of the
    // baseline in force nor in a year no plan starts in.
    const CalendarMonth lastStart{static_cast<std::int16_t>(LastStartYear), 12};
    // With no baseline only the last-start-year cap applies; RecordRefusal never gets here
    // untracked, because it checks Tracking first.
    if (progress.Baselines.empty())
        return MonthsAfter(lastStart, -1);
    const TrackingBaseline& current = progress.Baselines.back();
    const CalendarMonth guard =
        MonthsAfter(StartOf(current.Values.StartMonth, current.StartYear), NeverEndingGuardMonths - 1);
    // Whichever bound comes first wins. The cap is November of LastStartYear, so the re-projection
    // starting the month after still starts in December of LastStartYear.
    return std::min(guard, MonthsAfter(lastStart, -1));
}

std::optional<std::string> RecordRefusal(const PlanValues& plan, const PlanProgress& progress,
                                         const ProgressRecord& record)
{
    // This check must come first, because front() below is only valid when there is a baseline.
    if (!progress.Tracking())
        return "Progress is not being tracked for this plan; start tracking first.";
    const TrackingBaseline& first = progress.Baselines.front();
    const CalendarMonth firstMonth = StartOf(first.Values.StartMonth, first.StartYear);
    // The lower bound is the first baseline's start, not the one in force, so months recorded
    // before a later Plan from here stay acceptable.
    if (record.When < firstMonth)
        return monthText(record.When) + " is before the tracked plan starts (" + monthText(firstMonth) + ").";
    if (const CalendarMonth latest = LatestRecordableMonth(progress); latest < record.When)
        return monthText(record.When) + " is too far ahead: the plan carried on from it would start past " +
               std::to_string(NeverEndingGuardMonths) + " months of the plan (the last month is " +
               monthText(latest) + ").";

    // Ids already seen. Together with the check for ids not in the plan and the completeness loop
    // below, a record that passes holds exactly one line per plan creditor.
    std::set<std::uint8_t> given;
    for (const RecordedBalance& line : record.Balances) {
        const int slot = CreditorSlotOf(plan, line.Creditor);
        if (slot == 0)
            return "The record names a creditor that is not in the plan.";
        if (!given.insert(line.Creditor).second)
            return "The record gives " + creditorCalled(plan, slot) + " twice.";
        // The checks run line by line, balance before payment, and the first failure is the only
        // one reported.
        const long double balance = line.Balance.value();
        if (balance < 0.0L)
            return creditorCalled(plan, slot) + ": the balance is below zero.";
        if (!AmountFitsAList(balance))
            return creditorCalled(plan, slot) + ": the balance is more than a plan can hold.";
        if (line.Paid && line.Paid->value() < 0.0L)
            return creditorCalled(plan, slot) + ": the payment is below zero.";
        if (line.Paid && !AmountFitsAList(line.Paid->value()))
            return creditorCalled(plan, slot) + ": the payment is more than a plan can hold.";
    }
    // Run only after every line passed, so a missing creditor is reported only when nothing else
    // was wrong.
    for (int slot = 1; slot <= std::clamp<int>(plan.CreditorCount, 0, MaxCreditors); ++slot)
        if (!given.contains(plan.CreditorId[slot]))
            return "The record has no balance for " + creditorCalled(plan, slot) +
                   "; every creditor of the plan is recorded (a paid-off one as 0).";
    return std::nullopt;
}

void KeepRecord(PlanProgress& progress, const ProgressRecord& record)
{
    auto& records = progress.Records;
    // lower_bound keeps Records sorted by month. A record for an existing month overwrites it, so
    // there is never more than one record a month.
    const auto at =
        std::lower_bound(records.begin(), records.end(), record.When,
                         [](const ProgressRecord& r, const CalendarMonth& m) { return r.When < m; });
    if (at != records.end() && at->When == record.When)
        *at = record;
    else
        records.insert(at, record);
}

bool RemoveRecord(PlanProgress& progress, const CalendarMonth& month)
{
    // Removes every record with that month; KeepRecord allows at most one.
    return std::erase_if(progress.Records, [&](const ProgressRecord& r) { return r.When == month; }) > 0;
}

void CreditorLeavesProgress(PlanProgress& progress, std::uint8_t creditorId)
{
    // Id 0 already marks a departed creditor, so there is nothing to untie.
    if (creditorId == 0)
        return;
    for (ProgressRecord& record : progress.Records)
        for (RecordedBalance& line : record.Balances)
            if (line.Creditor == creditorId)
                line.Creditor = 0;
    for (TrackingBaseline& baseline : progress.Baselines)
        for (int slot = 1; slot <= MaxCreditors; ++slot)
            if (baseline.Tracks[slot] == creditorId)
                baseline.Tracks[slot] = 0;
}

ProgressRecord RecordOfPlan(const PlanValues& plan, const CalendarMonth& month,
                            const std::vector<Real6>& balances)
{
    ProgressRecord record;
    record.When = month;
    const int count = std::clamp<int>(plan.CreditorCount, 0, MaxCreditors);
    // Balances are read by slot-1 and the loop stops at the shorter of the creditor count and the
    // vector. Slots without a balance get no line, so RecordRefusal would refuse such a record.
    for (int slot = 1; slot <= count && static_cast<std::size_t>(slot) <= balances.size(); ++slot)
        record.Balances.push_back({plan.CreditorId[slot], plan.CreditorName[slot],
                                   balances[static_cast<std::size_t>(slot - 1)], std::nullopt});
    return record;
}

const RecordedBalance* LineOf(const ProgressRecord& record, std::uint8_t creditorId)
{
    // Lines of departed creditors carry id 0 and must never match a lookup.
    if (creditorId == 0)
        return nullptr;
    for (const RecordedBalance& line : record.Balances)
        if (line.Creditor == creditorId)
            return &line;
    return nullptr;
}

} // namespace pq
