// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/progress/progressfigures.h"

#include "core/plan/ordering.h"
#include "core/reduction/scenarios.h"
#include "core/reduction/schedule.h"
#include "core/text/moneytext.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace pq {

namespace {

int countOf(const PlanValues& plan)
{
    return std::clamp<int>(plan.CreditorCount, 0, MaxCreditors);
}

// A baseline as its schedule runs it: in its strategy's order, and for each slot then the
// plan creditor it tracks.
struct OrderedBaseline {
    PlanValues Values;
    SlotArray<std::uint8_t> Tracks;
};

OrderedBaseline ordered(const TrackingBaseline& baseline)
{
    OrderedBaseline result{baseline.Values, {}};
    // Tracks is indexed by slot. ApplyStrategyOrder moves the values' slots, so the pairing is
    // saved by creditor id first and then read back by id afterwards.
    std::map<std::uint8_t, std::uint8_t> trackOfId;
    for (int slot = 1; slot <= countOf(baseline.Values); ++slot)
        trackOfId[baseline.Values.CreditorId[slot]] = baseline.Tracks[slot];
    ApplyStrategyOrder(result.Values);
    for (int slot = 1; slot <= countOf(result.Values); ++slot)
        result.Tracks[slot] = trackOfId[result.Values.CreditorId[slot]];
    return result;
}

// The with-pledge run of a baseline, its schedule kept.
class BaselineRun {
public:
    // The engine is not told to skip the schedule, because monthOf and BaselineTotals read the
    // schedule's months.
    explicit BaselineRun(const TrackingBaseline& baseline) : m_baseline(ordered(baseline))
    {
        m_start = StartOf(baseline.Values.StartMonth, baseline.StartYear);
        m_engine.Open(m_baseline.Values, baseline.StartYear);
        m_engine.CalcFPP();
    }

    // The schedule's record of the calendar month, or nullptr after its last month.
    const TScheduleMonth* monthOf(const CalendarMonth& month) const
    {
        // n is 1 for the start month: with a start of March 2027, May 2027 gives 3. Months before
        // the start give nullptr.
        const std::int32_t n = month.Index() - m_start.Index() + 1;
        return n < 1 ? nullptr : m_engine.Schedule().Month(static_cast<std::size_t>(n));
    }
    // The slot of the baseline that tracks the plan creditor, or 0.
    int slotTracking(std::uint8_t creditorId) const
    {
        // Departed lines and untied baseline slots both hold 0, so id 0 must not pair them with
        // each other.
        if (creditorId == 0)
            return 0;
        for (int slot = 1; slot <= countOf(m_baseline.Values); ++slot)
            if (m_baseline.Tracks[slot] == creditorId)
                return slot;
        return 0;
    }
    std::optional<CalendarMonth> debtFree() const
    {
        const ScenarioResult& fpp = m_engine.Result(Scenario::FPP);
        if (fpp.NeverEnds)
            return std::nullopt;
        // Months counts the start month as the first, so 14 months from March 2027 ends in April
        // 2028. A zero count still yields the start month.
        return MonthsAfter(m_start, std::max(fpp.Months, 1) - 1);
    }
    const ReductionEngine& engine() const { return m_engine; }

private:
    OrderedBaseline m_baseline;
    CalendarMonth m_start;
    ReductionEngine m_engine;
};

ProgressRow rowOf(const ProgressRecord& record, const BaselineRun& run)
{
    ProgressRow row;
    row.When = record.When;
    const TScheduleMonth* month = run.monthOf(record.When);
    // Past the schedule's last month the plan owes nothing, so the planned figure is 0.
    row.Planned = month ? month->TotalBalance() : 0;
    Real6 actual;
    for (const RecordedBalance& line : record.Balances) {
        // The actual total counts every line, including those of departed creditors, so a past
        // month's total stays what the statements said.
        actual = actual.value() + line.Balance.value();
        ProgressLine shown{line.Name.str(), std::nullopt, line.Balance, line.Paid};
        // A line gets a planned figure only when some baseline slot tracks its creditor; otherwise
        // Planned stays empty.
        if (const int slot = run.slotTracking(line.Creditor); slot != 0)
            shown.Planned = month ? month->Balances[static_cast<std::size_t>(slot)] : 0;
        row.Lines.push_back(std::move(shown));
    }
    row.Actual = actual;
    return row;
}

// The pledge and the rates in force in `month` of a plan run from its own start: its own,
// then the pledge and rate changes it uses dated in or before that month, the latest month
// counting and, within a month, the last one listed.
void takeValuesInForce(PlanValues& plan, std::int16_t startYear, const CalendarMonth& month)
{
    std::vector<PlannedChange> inForce;
    for (const PlannedChange& change : plan.Changes)
        if (change.Kind != ChangeKind::ExtraPayment && change.When <= month &&
            ChangeIsUsed(change, plan.StartMonth, startYear))
            inForce.push_back(change);
    // A stable sort by month keeps the listed order within a month, so the last change listed in a
    // month is the one applied last and wins.
    std::stable_sort(inForce.begin(), inForce.end(),
                     [](const PlannedChange& a, const PlannedChange& b) { return a.When < b.When; });
    for (const PlannedChange& change : inForce) {
        if (change.Kind == ChangeKind::PledgeChange)
            plan.PledgeMoney = change.Amount;
        else if (const int slot = CreditorSlotOf(plan, change.Creditor); slot != 0)
            plan.Apr[slot] = change.Amount;
    }
}

// The re-projection with every planned change of the plan kept.
std::optional<DatedPlan> carriedOn(const PlanValues& plan, std::int16_t startYear,
                                   const PlanProgress& progress)
{
    if (progress.Records.empty())
        return std::nullopt;
    const ProgressRecord& latest = progress.Records.back();
    // The latest record from June 2027 gives a re-projection starting in July 2027.
    const CalendarMonth start = MonthsAfter(latest.When, 1);

    DatedPlan result{plan, start.Year};
    PlanValues& values = result.Values;
    // Changes are judged against the plan's own start year, while the result carries the new start
    // year.
    takeValuesInForce(values, startYear, start);
    for (int slot = 1; slot <= countOf(values); ++slot)
        if (const RecordedBalance* line = LineOf(latest, values.CreditorId[slot])) {
            // A recorded balance replaces the planned one, so the payoff ratio is computed again
            // from the slot's payment and the new balance. Creditors without a line keep the
            // plan's balance.
            values.Balance[slot] = line->Balance;
            values.PayoffRatio[slot] = PayoffRatioOf(values.Payment[slot], values.Balance[slot]);
        }
    // Slots are removed from the end backwards, so removing one does not shift slots still to be
    // visited.
    for (int slot = countOf(values); slot >= 1; --slot)
        if (const RecordedBalance* line = LineOf(latest, values.CreditorId[slot]);
            line && line->Balance.value() == 0.0L)
            RemoveCreditorSlot(values, slot);
    values.StartMonth = start.Month;
    values.RepaymentPlan = repayment::Immediate;
    ApplyStrategyOrder(values);
    return result;
}

} // namespace

std::optional<DatedPlan> ReprojectedPlan(const PlanValues& plan, std::int16_t startYear,
                                         const PlanProgress& progress)
{
    std::optional<DatedPlan> result = carriedOn(plan, startYear, progress);
    if (result) {
        const CalendarMonth latest = progress.Records.back().When;
        // Changes dated in or before the latest record are already reflected in the recorded
        // balances and the values in force, so they are dropped. PlanFromHere keeps them.
        std::erase_if(result->Values.Changes, [&](const PlannedChange& c) { return c.When <= latest; });
    }
    return result;
}

ProgressStanding StandingOf(const PlanValues& plan, std::int16_t startYear, const PlanProgress& progress)
{
    ProgressStanding standing;
    if (!progress.Tracking())
        return standing;

    // One run for each baseline, only those a record is measured against, and the one in force.
    std::map<const TrackingBaseline*, std::unique_ptr<BaselineRun>> runs;
    auto runOf = [&](const TrackingBaseline& baseline) -> const BaselineRun& {
        auto& run = runs[&baseline];
        if (!run)
            run = std::make_unique<BaselineRun>(baseline);
        return *run;
    };
    for (const ProgressRecord& record : progress.Records)
        if (const TrackingBaseline* baseline = BaselineFor(progress, record.When))
            standing.Rows.push_back(rowOf(record, runOf(*baseline)));
    // The baseline in force is always run, even when no record is measured against it.
    standing.BaselineDebtFree = runOf(progress.Baselines.back()).debtFree();

    standing.Reprojection = ReprojectedPlan(plan, startYear, progress);
    if (!standing.Reprojection)
        return standing;
    const DatedPlan& ahead = *standing.Reprojection;
    if (ahead.Values.CreditorCount == 0) {
        // Every debt recorded as paid: debt-free in the latest record's month.
        standing.ReprojectedDebtFree = progress.Records.back().When;
    } else {
        ReductionEngine engine;
        // Only the scenario results are read here, so no schedule is built.
        engine.SetBuildsSchedule(false);
        engine.Open(ahead.Values, ahead.StartYear);
        engine.CalcAllScenarios();
        for (int s = 0; s < ScenarioCount; ++s)
            standing.Results[static_cast<std::size_t>(s)] = engine.Result(static_cast<Scenario>(s));
        const ScenarioResult& fpp = engine.Result(Scenario::FPP);
        if (!fpp.NeverEnds)
            standing.ReprojectedDebtFree =
                MonthsAfter(StartOf(ahead.Values.StartMonth, ahead.StartYear), std::max(fpp.Months, 1) - 1);
    }
    if (standing.BaselineDebtFree && standing.ReprojectedDebtFree)
        standing.MonthsEarlier = standing.BaselineDebtFree->Index() - standing.ReprojectedDebtFree->Index();
    return standing;
}

std::vector<std::int64_t> BaselineTotals(const TrackingBaseline& baseline)
{
    const BaselineRun run(baseline);
    const PayoffSchedule& schedule = run.engine().Schedule();
    std::vector<std::int64_t> totals;
    totals.reserve(schedule.size() + 1);
    // The first entry is the opening total, each balance rounded on its own, followed by one total
    // per scheduled month, so there are months + 1 entries, as endLine expects.
    std::int64_t owed = 0;
    const PlanValues& values = run.engine().Plan();
    for (int slot = 1; slot <= countOf(values); ++slot)
        owed += std::llround(values.Balance[slot].value());
    totals.push_back(owed);
    for (const TScheduleMonth* month = schedule.Head(); month; month = schedule.Next(month))
        totals.push_back(month->TotalBalance());
    return totals;
}

std::vector<std::optional<std::int64_t>>
PlannedBalancesOf(const PlanValues& plan, const PlanProgress& progress, const CalendarMonth& month)
{
    // Indexed by the plan's slot, with index 0 unused. Slots no baseline slot tracks stay empty.
    std::vector<std::optional<std::int64_t>> planned(static_cast<std::size_t>(countOf(plan)) + 1);
    const TrackingBaseline* baseline = BaselineFor(progress, month);
    if (baseline == nullptr)
        return planned;
    // Each call builds and runs a fresh schedule; nothing is cached between calls.
    const BaselineRun run(*baseline);
    const TScheduleMonth* scheduled = run.monthOf(month);
    for (int slot = 1; slot <= countOf(plan); ++slot)
        if (const int tracking = run.slotTracking(plan.CreditorId[slot]); tracking != 0)
            planned[static_cast<std::size_t>(slot)] =
                scheduled ? scheduled->Balances[static_cast<std::size_t>(tracking)] : 0;
    return planned;
}

std::string DifferenceText(long double difference)
{
    // Less than half a cent either way is no difference a statement shows.
    const std::string amount = SignedMoneyText(std::fabs(difference));
    if (amount == "$0.00")
        return "On plan";
    // A negative difference, actual below planned, reads as ahead.
    return amount + (difference < 0.0L ? " ahead" : " behind");
}

std::string ProgressMonthText(const CalendarMonth& month)
{
    return MonthName(month.Month) + " " + std::to_string(month.Year);
}

std::string SignedMoneyText(long double amount)
{
    // The sign goes before the dollar sign, as in -$12.50.
    return (amount < 0.0L ? "-$" : "$") + FormatMoney(std::fabs(amount));
}

std::string DebtFreeShiftText(const ProgressStanding& standing)
{
    if (!standing.Reprojection)
        return {};
    const auto& baseline = standing.BaselineDebtFree;
    const auto& ahead = standing.ReprojectedDebtFree;
    if (!baseline && !ahead)
        return "Neither the plan nor the plan carried on from here is ever paid off.";
    if (!ahead)
        return "Carried on from here, the plan is never paid off (planned: debt-free in " +
               ProgressMonthText(*baseline) + ").";
    if (!baseline)
        return "Debt-free in " + ProgressMonthText(*ahead) + "; the plan as made was never paid off.";
    // Both debt-free months are present here, and StandingOf sets MonthsEarlier whenever both are,
    // so the dereference holds.
    const std::int32_t earlier = *standing.MonthsEarlier;
    if (earlier == 0)
        return "On plan: debt-free in " + ProgressMonthText(*ahead);
    const std::int32_t months = earlier < 0 ? -earlier : earlier;
    // Uses "month" for 1 and "months" otherwise, with earlier or later taken from the sign.
    return std::to_string(months) + (months == 1 ? " month " : " months ") +
           (earlier > 0 ? "earlier" : "later") + " than planned: " + ProgressMonthText(*ahead) +
           " instead of " + ProgressMonthText(*baseline);
}

bool PlanFromHere(PlanValues& plan, std::int16_t& startYear, PlanProgress& progress)
{
    // Uses carriedOn, not ReprojectedPlan, so the new plan keeps every planned change, including
    // those dated in or before the latest record.
    std::optional<DatedPlan> here = carriedOn(plan, startYear, progress);
    if (!here)
        return false;
    // The creditors recorded at 0 have left the plan: their lines stay in the records.
    for (int slot = 1; slot <= countOf(plan); ++slot)
        if (CreditorSlotOf(here->Values, plan.CreditorId[slot]) == 0)
            CreditorLeavesProgress(progress, plan.CreditorId[slot]);
    plan = here->Values;
    startYear = here->StartYear;
    // The new baseline is appended last, which makes it the one in force.
    progress.Baselines.push_back(BaselineOf(plan, startYear));
    return true;
}

} // namespace pq
