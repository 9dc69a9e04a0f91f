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

inline PlanRecord recordOf(const PlanValues& plan)
{
    PlanRecord record;
    StorePlanRecord(plan, record);
    return record;
}

} // namespace pq::testing
