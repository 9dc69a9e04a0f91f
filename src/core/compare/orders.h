// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four payoff orders a household can compare: highest APR first, Quick Elimination,
// smallest balance first, and the plan's own order. Only the first two and the last have a
// strategy value in the plan file; a plan put in smallest-balance order travels as a Custom
// Arrangement, so the file's strategy values keep their meaning.

#include "core/plan/planrecord.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pq {

enum class PayoffOrder { Apr = 0, Quick = 1, Balance = 2, Custom = 3 };
constexpr int PayoffOrderCount = 4;
constexpr std::array<PayoffOrder, PayoffOrderCount> AllPayoffOrders{
    PayoffOrder::Apr, PayoffOrder::Quick, PayoffOrder::Balance, PayoffOrder::Custom};

// "apr", "quick", "balance", "custom": the command line's names and JSON keys.
const char* OrderKey(PayoffOrder order);
std::optional<PayoffOrder> OrderOfKey(std::string_view key);
// "Annual Percentage Rate", "Quick Elimination", "Smallest Balance", "Custom Arrangement".
std::string OrderTitle(PayoffOrder order);
// "APR", "Quick", "Balance", "Custom": column heads and the prefixes of the comparison's
// control names.
const char* OrderShortName(PayoffOrder order);

// The order the plan's own strategy stands for: 0 Apr, 1 Quick, anything else Custom.
PayoffOrder OrderOfStrategy(std::uint8_t strategy);

// The plan with its creditors put in the order, and the strategy that keeps them there
// when it is stored and opened again: 0 for Apr, 1 for Quick, Custom Arrangement (2) for
// Balance and Custom. Custom is the plan's slots as they stand (the main window's list, the
// file's order). Nothing else changes.
PlanValues PlanInOrder(const PlanValues& plan, PayoffOrder order);

} // namespace pq
