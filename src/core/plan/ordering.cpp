// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/ordering.h"

#include <utility>

namespace pq {

namespace {

// The exchange sort both strategies share. Its loop shape decides which of several equal
// creditors ends up first, so it stays exactly this: for n from the count down to 2, for k
// from 2 up to n, compare neighbours k - 1 and k. Equal pairs are never exchanged.
template <typename BelongsInFront, typename Exchange>
void exchangeSortOf(int count, BelongsInFront inFront, Exchange exchange)
{
    for (int n = count; n >= 2; --n)
        for (int k = 2; k <= n; ++k)
            if (inFront(k - 1, k))
                exchange(k);
}

template <typename BelongsInFront> bool exchangeSort(PlanValues& plan, BelongsInFront inFront)
{
    const int count = plan.CreditorCount;
    if (count < 2)
        return false;
    exchangeSortOf(count, inFront, [&plan](int k) { SwapCreditors(plan, k); });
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
namespace {

// The APR strategy's comparison: the creditor behind belongs in front when its rate is
// higher, or equal with a higher payoff ratio.
bool aprBelongsInFront(long double aprFront, long double ratioFront, long double aprBack,
                       long double ratioBack)
{
    if (aprFront < aprBack)
        return true;
    return aprFront == aprBack && ratioFront < ratioBack;
}

} // namespace

bool SortByApr(PlanValues& plan)
{
    return exchangeSort(plan, [&plan](int front, int back) {
        return aprBelongsInFront(plan.Apr[front], plan.PayoffRatio[front].value(), plan.Apr[back],
                                 plan.PayoffRatio[back].value());
    });
}

void SortVisitingOrderByApr(VisitingOrder& order, int count, const SlotArray<Real6>& apr,
                            const SlotArray<Real6>& ratio)
{
    const auto slot = [&order](int k) { return order[static_cast<std::size_t>(k)]; };
    exchangeSortOf(
        count,
        [&](int front, int back) {
            return aprBelongsInFront(apr[slot(front)], ratio[slot(front)].value(), apr[slot(back)],
                                     ratio[slot(back)].value());
        },
        [&order](int k) {
            std::swap(order[static_cast<std::size_t>(k - 1)], order[static_cast<std::size_t>(k)]);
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
