// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "The payment that ends it": what a never-ending run would need, and how it is told.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pq {

// The largest whole-dollar amount the searches try: 2^39 dollars. Every whole dollar up to it
// is held exactly by the 6-byte real, so a run at the amount found is a run at that amount.
constexpr std::int64_t MaxAmountToEnd = std::int64_t{1} << 39;

// What a run that never ends would need.
struct AmountToEnd {
    // The run never ends as the plan stands.
    bool Needed = false;
    // The smallest whole-dollar amount with which it ends; none when no amount up to
    // MaxAmountToEnd does (only plans of amounts far beyond any household's get there).
    std::optional<std::int64_t> Amount;
};

// The amount as the windows, reports and the command line show it: "$57.00" (thousands
// grouped), "" when nothing is needed, NotApplicableText when no amount ends the run.
std::string AmountToEndText(const AmountToEnd& amount);

// A creditor's name as the never-ending texts show it: the name, or "Creditor N" when the
// slot's name is empty.
std::string CreditorCaption(const std::string& name, int slot);

// Why one debt never ends when it is paid on its own:
//   "Store Card: the $25.00 payment does not cover its $31.25 of monthly interest"
// when its first payment is no more than its first month's interest, else
//   "Store Card: the $40.00 payment does not pay off its $9,000.00 within 100 years"
// (with `declining`, the payment that falls with the balance:
//   "Store Card: the payment falling with its balance does not pay off its $9,000.00 within
//   100 years").
std::string DebtNeverEndsText(const std::string& caption, long double apr, long double balance,
                              long double payment, bool declining);

// Why one debt never ends once a rate change takes effect:
//   "Visa: from Jul 2027 the $45.00 payment does not cover its $62.10 of monthly interest at
//   24.99 %"
// (`month` the change's "Mmm yyyy", `apr` the new rate in percent).
std::string DebtNeverEndsAfterRateChangeText(const std::string& caption, const std::string& month,
                                             long double payment, long double interest, long double apr);

// The plan's own reason when no debt alone is the cause:
//   "the $1,234.00 paid each month does not pay off the plan within 100 years"
std::string PlanNeverEndsText(long double monthlyMoney);

// "Never ends: " and the reasons joined by "; " — the line the windows show beside "Never".
std::string NeverEndsLine(const std::vector<std::string>& reasons);

} // namespace pq
