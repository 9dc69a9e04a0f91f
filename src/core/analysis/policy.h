// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four single-debt payoff policies and what a run of one leaves behind. The engine
// (policies.h) produces these; the window's texts (analysistexts.h) are made from them.

#include "core/number/real6.h"

#include <cstdint>

namespace pq {

enum class Policy { Standard = 0, Plus = 1, Const = 2, ConstPlus = 3 };
constexpr int PolicyCount = 4;

// The result of one policy run. Money values are 6-byte reals like every money value of
// the plan.
struct PolicyResult {
    std::int32_t TotalPayments = 0;
    std::int16_t PayoffYears = 0;
    std::int16_t PayoffMonths = 0;
    Real6 InterestPaid;
    Real6 MoneyPaid;
    Real6 PrincipalPaid;
    Real6 StartBalance;
    std::int32_t PercentPaid = 0;
    Real6 AveragePayment; // Standard only
    Real6 MoneySaved;     // Plus, Const, ConstPlus
    std::int16_t TimeSavedYears = 0;
    std::int16_t TimeSavedMonths = 0;
    // Stopped by the never-ending guard: no zero balance within the limit of months.
    bool NeverEnds = false;
    // The savings were measured against a Standard run that never ended.
    bool BaselineNeverEnds = false;
};

} // namespace pq
