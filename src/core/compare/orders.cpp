// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compare/orders.h"

#include "core/plan/ordering.h"

namespace pq {

// These lower-case keys are what OrderOfKey accepts back.
const char* OrderKey(PayoffOrder order)
{
    switch (order) {
    case PayoffOrder::Apr: return "apr";
    case PayoffOrder::Quick: return "quick";
    case PayoffOrder::Balance: return "balance";
    case PayoffOrder::Custom: return "custom";
    }
    return "";
}

std::optional<PayoffOrder> OrderOfKey(std::string_view key)
{
    // The match is exact and case-sensitive; any other key gives no order.
    for (const PayoffOrder order : AllPayoffOrders)
        if (key == OrderKey(order))
            return order;
    return std::nullopt;
}

std::string OrderTitle(PayoffOrder order)
{
    switch (order) {
    case PayoffOrder::Apr: return "Annual Percentage Rate";
    case PayoffOrder::Quick: return "Quick Elimination";
    case PayoffOrder::Balance: return "Smallest Balance";
    case PayoffOrder::Custom: return "Custom Arrangement";
    }
    return "";
}

const char* OrderShortName(PayoffOrder order)
{
    switch (order) {
    case PayoffOrder::Apr: return "APR";
    case PayoffOrder::Quick: return "Quick";
    case PayoffOrder::Balance: return "Balance";
    case PayoffOrder::Custom: return "Custom";
    }
    return "";
}

PayoffOrder OrderOfStrategy(std::uint8_t strategy)
{
    // Any strategy other than APR or Quick Elimination maps to Custom. A plan sorted by balance
    // stores CustomArrangement, so it also comes back as Custom.
    switch (strategy) {
    case strategy::AnnualPercentageRate: return PayoffOrder::Apr;
    case strategy::QuickElimination: return PayoffOrder::Quick;
    default: return PayoffOrder::Custom;
    }
}

PlanValues PlanInOrder(const PlanValues& plan, PayoffOrder order)
{
    // The caller's plan is left untouched; only the copy is sorted.
    PlanValues ordered = plan;
    switch (order) {
    case PayoffOrder::Apr:
        ordered.Strategy = strategy::AnnualPercentageRate;
        SortByApr(ordered);
        break;
    case PayoffOrder::Quick:
        ordered.Strategy = strategy::QuickElimination;
        SortByQuickElimination(ordered);
        break;
    case PayoffOrder::Balance:
        // Smallest Balance has no strategy value of its own, so it is kept as a custom arrangement
        // of the sorted debts.
        ordered.Strategy = strategy::CustomArrangement;
        SortBySmallestBalance(ordered);
        break;
    // Custom keeps the debts in the order the plan already has them.
    case PayoffOrder::Custom: ordered.Strategy = strategy::CustomArrangement; break;
    }
    return ordered;
}

} // namespace pq
