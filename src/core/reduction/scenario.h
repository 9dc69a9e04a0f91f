// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four debt-reduction scenarios, the plan totals they start from and what a run leaves
// behind. The engine (scenarios.h) produces these; the window's texts (reductiontexts.h)
// are made from them.

#include <cstdint>

namespace pq {

enum class Scenario { MP = 0, MPP = 1, FPN = 2, FPP = 3 };
constexpr int ScenarioCount = 4;

// Plan totals of the summary panel, in whole dollars. Sums are held in 64 bits, so thirty
// creditors of a hundred million dollars each still add up.
struct PlanTotals {
    std::int16_t CreditorCount = 0;
    std::int16_t StartMonth = 1;
    std::uint8_t RepaymentPlan = 0;
    std::uint8_t Strategy = 0;
    std::int64_t Pledge = 0;
    std::int64_t TotalBalance = 0;
    std::int64_t TotalPayments = 0;
    std::int64_t PaymentsPlusPledge = 0;
};

// What a finished (or guard-stopped) scenario leaves behind.
struct ScenarioResult {
    bool HasRun = false;
    bool NeverEnds = false;    // stopped by the guard: no zero balance within the limit
    std::int32_t Months = 0;   // months required (the month of the last payment)
    std::int64_t Interest = 0; // whole dollars
    std::int64_t MoneyPaid = 0;
};

} // namespace pq
