// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/ordering.h"

#include <utility>

namespace pq {

namespace {

// The exchange sort both strategies share. Its loop shape decides which of several equal
// creditors ends up first, so it stays exactly this: for n from the count down to 2, for k
// from 2 up to n, compare neighbours k - 1 and k. Equal pairs are never exchanged.
template <typename BelongsInFront> bool exchangeSort(PlanValues& plan, BelongsInFront inFront)
{
    const int count = plan.CreditorCount;
    if (count < 2)
        return false;
    for (int n = count; n >= 2; --n)
        for (int k = 2; k <= n; ++k)
            if (inFront(k - 1, k))
                SwapCreditors(plan, k);
    return true;
}

} // namespace

void SwapCreditors(PlanValues& plan, int k)
{
    std::swap(plan.CreditorName[k - 1], plan.CreditorName[k]);
    std::swap(plan.Apr[k - 1], plan.Apr[k]);
    std::swap(plan.Balance[k - 1], plan.Balance[k]);
    std::swap(plan.Payment[k - 1], plan.Payment[k]);
    std::swap(plan.PaymentCap[k - 1], plan.PaymentCap[k]);
    std::swap(plan.PayoffRatio[k - 1], plan.PayoffRatio[k]);
    std::swap(plan.CreditorKind[k - 1], plan.CreditorKind[k]);
    std::swap(plan.CreditorId[k - 1], plan.CreditorId[k]);
}

// Comparisons are made on the exact values of the reals (widening loses nothing).
bool SortByApr(PlanValues& plan)
{
    return exchangeSort(plan, [&plan](int front, int back) {
        const long double aprFront = plan.Apr[front];
        const long double aprBack = plan.Apr[back];
        if (aprFront < aprBack)
            return true;
        return aprFront == aprBack && plan.PayoffRatio[front].value() < plan.PayoffRatio[back].value();
    });
}

bool SortByQuickElimination(PlanValues& plan)
{
    return exchangeSort(plan, [&plan](int front, int back) {
        return plan.PayoffRatio[front].value() < plan.PayoffRatio[back].value();
    });
}

bool SortBySmallestBalance(PlanValues& plan)
{
    return exchangeSort(plan, [&plan](int front, int back) {
        return plan.Balance[front].value() > plan.Balance[back].value();
    });
}

bool ApplyStrategyOrder(PlanValues& plan)
{
    switch (plan.Strategy) {
    case strategy::AnnualPercentageRate: return SortByApr(plan);
    case strategy::QuickElimination: return SortByQuickElimination(plan);
    default: return false;
    }
}

} // namespace pq
