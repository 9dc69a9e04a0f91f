// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 30-creditor bench plan: 24 cards with declining statement payments and 6 loans, whose
// baseline payoff takes about thirty years (the plan engine_bench measures too).

#include "core/number/rounding.h"
#include "core/plan/planrecord.h"

#include <string>

namespace pq::bench {

inline PlanValues fullPlan()
{
    PlanValues plan;
    plan.StartMonth = 1;
    plan.Strategy = strategy::AnnualPercentageRate;
    plan.RepaymentPlan = repayment::Immediate;
    plan.PledgeMoney = 150.0L;
    for (int i = 1; i <= MaxCreditors; ++i) {
        const bool loan = i % 5 == 0;
        const long double balance = 1500.0L + 650.0L * i;
        const long double payment = loan ? balance / 60.0L + 25.0L : balance * 0.03L;
        plan.CreditorName[i] = (loan ? "Loan " : "Card ") + std::to_string(i);
        plan.Apr[i] = loan ? 6.0L + 0.25L * i : 12.0L + 0.4L * i;
        plan.Balance[i] = balance;
        plan.Payment[i] = roundToCents(payment);
        plan.PaymentCap[i] = loan ? plan.Payment[i].value() : 25.0L;
        plan.PayoffRatio[i] = PayoffRatioOf(plan.Payment[i], balance);
        plan.CreditorKind[i] = loan ? kind::LoanMortgage : kind::CreditCard;
    }
    plan.CreditorCount = MaxCreditors;
    return plan;
}

} // namespace pq::bench
