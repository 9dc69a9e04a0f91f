// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds small plans for the engine, policy and command-line tests.

#include "core/plan/planrecord.h"

#include <string>

namespace pq::testing {

inline PlanValues emptyPlan(int startMonth = 1)
{
    PlanValues plan;
    plan.StartMonth = static_cast<std::int16_t>(startMonth);
    for (int i = 1; i <= MaxCreditors; ++i)
        plan.CreditorName[i] = "";
    return plan;
}

// Appends a creditor; the ratio is payment / balance unless given.
inline int addCreditor(PlanValues& plan, const std::string& name, long double apr, long double balance,
                       long double payment, long double cap, long double ratio = -1.0L)
{
    const int i = ++plan.CreditorCount;
    plan.CreditorName[i] = name;
    plan.Apr[i] = apr;
    plan.Balance[i] = balance;
    plan.Payment[i] = payment;
    plan.PaymentCap[i] = cap;
    plan.PayoffRatio[i] = ratio < 0.0L ? PayoffRatioOf(payment, balance) : ratio;
    plan.CreditorKind[i] = payment == cap ? kind::LoanMortgage : kind::CreditCard;
    return i;
}

// Six debts, cards and loans, in the plan's own order, $100 of pledge: the balance charts'
// plan, with a creditor name in Windows-1252 ("Caf\xE9 & Bar \x80").
inline PlanValues sixDebts()
{
    PlanValues plan = emptyPlan(1);
    plan.Strategy = strategy::CustomArrangement;
    plan.PledgeMoney = 100.0L;
    addCreditor(plan, "Car Loan", 6.0L, 9000.0L, 300.0L, 300.0L);
    addCreditor(plan, "Caf\xE9 & Bar \x80", 21.0L, 2500.0L, 75.0L, 25.0L);
    addCreditor(plan, "Visa", 18.0L, 6000.0L, 150.0L, 60.0L);
    addCreditor(plan, "Store", 24.0L, 800.0L, 40.0L, 20.0L);
    addCreditor(plan, "Student Loan", 4.5L, 14000.0L, 160.0L, 160.0L);
    addCreditor(plan, "Mortgage", 5.0L, 64200.0L, 500.0L, 500.0L);
    return plan;
}

// Two loans at 0 %, paid in the plan's own order with $100 of pledge from January:
//   A $1,000 at $100 a month, B $2,000 at $100 a month.
// Worked by hand: A takes its $100 and the pledge, $200 a month, and is paid in month 5
// (May); B takes $100 a month until then ($1,500 left), then all $300 and is paid in month
// 10 (October). The totals after month n: 3,000 - 300 n up to month 5, then
// 1,500 - 300 (n - 5).
inline PlanValues twoLoansAtZero()
{
    PlanValues plan = emptyPlan(1);
    plan.Strategy = strategy::CustomArrangement;
    plan.PledgeMoney = 100.0L;
    addCreditor(plan, "A", 0.0L, 1000.0L, 100.0L, 100.0L);
    addCreditor(plan, "B", 0.0L, 2000.0L, 100.0L, 100.0L);
    return plan;
}

inline PlanRecord recordOf(const PlanValues& plan)
{
    PlanRecord record;
    StorePlanRecord(plan, record);
    return record;
}

} // namespace pq::testing
