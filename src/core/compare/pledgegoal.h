// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pledge a plan needs: the smallest whole-dollar pledge with which the with-pledge run
// (FPP) pays every debt within a number of months, and the calendar question built on it,
// "what must I pledge to be debt-free by June 2030?".

#include "core/compare/orders.h"
#include "core/plan/planrecord.h"
#include "core/reduction/scenario.h"
#include "core/reduction/schedule.h"

#include <cstdint>
#include <string>

namespace pq {

// The largest pledge a search tries: the largest whole-dollar amount the 6-byte real holds
// exactly. A larger pledge pays no debt sooner than one that pays them all at once.
constexpr std::int64_t LargestSearchedPledge = 549'755'813'887; // 2^39 - 1

struct PledgeSearch {
    bool Found = false;
    std::int64_t Pledge = 0; // whole dollars, when found
    // FPP with the pledge found; when none is, FPP with the largest pledge tried.
    ScenarioResult Fpp;
    // The largest pledge tried: enough to pay every debt off in the first month the pledge
    // is paid (or LargestSearchedPledge, when even that is less).
    std::int64_t LargestPledge = 0;
};

// The smallest whole-dollar pledge with which FPP of the plan (in its slot order, under its
// own repayment plan) ends within `months` months, that is with a debt-free date no later
// than month number `months`. A larger pledge never makes FPP longer, so the search halves
// the range between a pledge that does not reach the target and one that does; the pledge
// found ends the run in time and one dollar less does not. With NeverEndingGuardMonths it
// is the smallest pledge with which FPP ends at all.
PledgeSearch SmallestPledgeWithin(const PlanValues& plan, std::int32_t months, std::int16_t startYear);

// Month number n of a calendar month: MonthDateText(calendar, n) is "Mmm year".
std::int32_t MonthNumberOf(const PlanCalendar& calendar, int year, int month);

// The answer to "debt-free by": all texts Windows-1252, ready to show.
struct PledgeGoal {
    PayoffOrder Order = PayoffOrder::Apr;
    std::string By;           // "Jun 2030"
    bool Reached = false;     // a pledge reaches it
    std::string PledgeNeeded; // "$123.00"; empty when none reaches it
    std::string DebtFreeDate; // FPP's debt-free date with that pledge; empty when none
    std::string Reason;       // why no pledge reaches it; empty when one does
    std::int64_t Pledge = 0;  // whole dollars, when reached
};

// The smallest whole-dollar pledge with which FPP of the plan put in `order` is debt-free
// by the month (1..12) and year, or the reason no pledge up to the largest tried is.
PledgeGoal FindPledgeGoal(const PlanValues& plan, PayoffOrder order, std::int16_t startYear, int byYear,
                          int byMonth);

// The goal's question: "Debt-free by Jun 2030".
std::string GoalQuestion(const PledgeGoal& goal);

// The answer as one sentence: "A pledge of $123.00 a month makes the plan debt-free by Jun
// 2030 in the Quick Elimination order: debt-free in May 2030." or "No pledge makes the plan
// debt-free by Jun 2030. " and the reason.
std::string GoalAnswer(const PledgeGoal& goal);

// The question and its answer on one line of a report: "Debt-free by Jun 2030: $123.00 a
// month (Quick Elimination, debt-free in May 2030)" or "Debt-free by Jun 2030: " and the
// reason.
std::string GoalLine(const PledgeGoal& goal);

// "$1,234.00": how the comparison writes a pledge.
std::string PledgeText(long double pledge);

} // namespace pq
