// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compare/pledgegoal.h"

#include "core/payoff/guard.h"
#include "core/payoff/monthlyrate.h"
#include "core/payoff/smallestamount.h"
#include "core/reduction/pledgetoend.h"
#include "core/reduction/scenarios.h"
#include "core/text/moneytext.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

// A pledge that pays every debt in the first month it is paid: everything owed grown by
// two months of the highest rate (a Deferred plan pays its first pledge in month 2).
std::int64_t pledgePayingAllAtOnce(const PlanValues& plan)
{
    long double owed = 0.0L;
    long double highestRate = 0.0L;
    for (int i = 1; i <= plan.CreditorCount; ++i) {
        if (plan.Balance[i] > 0.0L)
            owed += plan.Balance[i];
        highestRate = std::max(highestRate, static_cast<long double>(MonthlyRateOf(plan.Apr[i])));
    }
    const long double bound = std::ceil(owed * (1.0L + highestRate) * (1.0L + highestRate)) + 1.0L;
    if (!std::isfinite(bound) || bound >= static_cast<long double>(LargestSearchedPledge))
        return LargestSearchedPledge;
    return static_cast<std::int64_t>(bound);
}

} // namespace

// One engine is opened once and reused for every trial pledge, and no schedule is built. Each call
// of fpp replaces the engine's FPP result, so the results worth keeping are held in at and atHigh.
PledgeSearch SmallestPledgeWithin(const PlanValues& plan, std::int32_t months, std::int16_t startYear)
{
    ReductionEngine engine;
    engine.SetBuildsSchedule(false);
    engine.Open(plan, startYear); // the calendar dates the planned changes
    auto fpp = [&engine](std::int64_t pledge) {
        engine.SetPledgeMoney(Real6(static_cast<long double>(pledge)));
        engine.CalcFPP();
        return engine.Result(Scenario::FPP);
    };
    // A run counts only if it ends and its month count is at most the target. With a target below
    // 1, no run counts.
    auto inTime = [months](const ScenarioResult& r) { return !r.NeverEnds && r.Months <= months; };

    PledgeSearch search;
    search.LargestPledge = pledgePayingAllAtOnce(plan);
    // A plan that already ends in time with no pledge needs none: Found is set with Pledge 0.
    ScenarioResult at = fpp(0);
    if (inTime(at)) {
        search.Found = true;
        search.Fpp = at;
        return search;
    }
    ScenarioResult atHigh = fpp(search.LargestPledge);
    // If even the largest pledge misses the target, Found stays false and Fpp holds that run.
    // FindPledgeGoal uses it to word its reason.
    if (!inTime(atHigh)) {
        search.Fpp = atHigh;
        return search;
    }
    // 0 does not reach the target, the largest pledge does: the search starts where the
    // pledge just covers the first month's interest and keeps to a few runs around it.
    std::int64_t lastInTime = search.LargestPledge;
    // The search covers pledges 1 to LargestPledge − 1 and is seeded by PledgeSeed, held to the
    // largest pledge. The predicate records the last in-time pledge and its run, so the final
    // rerun can often be skipped.
    const auto found = SmallestEndingAmount(std::min(PledgeSeed(plan), search.LargestPledge), 1,
                                            search.LargestPledge - 1, [&](std::int64_t pledge) {
                                                at = fpp(pledge);
                                                if (!inTime(at))
                                                    return false;
                                                lastInTime = pledge;
                                                atHigh = at;
                                                return true;
                                            });
    search.Found = true;
    // No in-time pledge below the largest leaves the largest itself, which was already shown to
    // reach the target.
    search.Pledge = found.value_or(search.LargestPledge);
    // Rerun only when the answer is not the pledge the predicate last accepted. Either way, atHigh
    // ends up holding FPP at the pledge returned.
    if (search.Pledge != lastInTime)
        atHigh = fpp(search.Pledge);
    search.Fpp = atHigh;
    return search;
}

std::int32_t MonthNumberOf(const PlanCalendar& calendar, int year, int month)
{
    // Month 1 is the start month of the start year. Example: a March 2025 start and a June 2026
    // target give (2026 − 2025) × 12 + 6 − 3 + 1 = 16. The year is widened to 64 bits before
    // multiplying. A month before the start gives 0 or less.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(year) - calendar.StartYear) * 12 + month -
                                     calendar.StartMonth + 1);
}

std::string PledgeText(long double pledge)
{
    return "$" + FormatMoney(pledge);
}

PledgeGoal FindPledgeGoal(const PlanValues& plan, PayoffOrder order, std::int16_t startYear, int byYear,
                          int byMonth)
{
    // The search and every date written use the reordered plan's start month together with the
    // caller's start year.
    const PlanValues ordered = PlanInOrder(plan, order);
    PlanCalendar calendar;
    calendar.StartMonth = ordered.StartMonth;
    calendar.StartYear = startYear;
    const std::int32_t target = MonthNumberOf(calendar, byYear, byMonth);

    PledgeGoal goal;
    goal.Order = order;
    goal.By = MonthName(byMonth) + " " + std::to_string(byYear);
    // Past the guard no run goes on: a target beyond it asks no more than the guard does.
    const PledgeSearch search =
        SmallestPledgeWithin(ordered, std::min(target, NeverEndingGuardMonths), startYear);
    if (search.Found) {
        goal.Reached = true;
        goal.Pledge = search.Pledge;
        goal.PledgeNeeded = PledgeText(static_cast<long double>(search.Pledge));
        goal.DebtFreeDate = MonthDateText(calendar, search.Fpp.Months);
        return goal;
    }
    // Reasons are chosen in order: the target lies before the start; then a Deferred plan whose
    // first pledge month falls after a target of month 1; then the general case, which reports
    // what the largest pledge achieves.
    if (target < 1) {
        goal.Reason = goal.By + " is before the plan's start month, " + MonthDateText(calendar, 1) + ".";
    } else if (target < 2 && ordered.RepaymentPlan == repayment::Deferred) {
        goal.Reason = "Under a Deferred plan the pledge money is first paid in " +
                      MonthDateText(calendar, 2) + ", after " + goal.By + ".";
    } else {
        goal.Reason = "No pledge up to " + PledgeText(static_cast<long double>(search.LargestPledge)) +
                      " a month ends the plan by " + goal.By +
                      (search.Fpp.NeverEnds ? ": even with it the plan is never paid off."
                                            : ": with it the plan is debt-free in " +
                                                  MonthDateText(calendar, search.Fpp.Months) + ".");
    }
    return goal;
}

std::string GoalQuestion(const PledgeGoal& goal)
{
    return "Debt-free by " + goal.By;
}

std::string GoalAnswer(const PledgeGoal& goal)
{
    // An unreached goal's answer names the month again and then appends the stored reason.
    if (!goal.Reached)
        return "No pledge makes the plan debt-free by " + goal.By + ". " + goal.Reason;
    return "A pledge of " + goal.PledgeNeeded + " a month makes the plan debt-free by " + goal.By +
           " in the " + OrderTitle(goal.Order) + " order: debt-free in " + goal.DebtFreeDate + ".";
}

std::string GoalLine(const PledgeGoal& goal)
{
    if (!goal.Reached)
        return GoalQuestion(goal) + ": " + goal.Reason;
    return GoalQuestion(goal) + ": " + goal.PledgeNeeded + " a month (" + OrderTitle(goal.Order) +
           ", debt-free in " + goal.DebtFreeDate + ")";
}

} // namespace pq
