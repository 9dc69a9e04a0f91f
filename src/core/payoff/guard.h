// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The never-ending guard every payoff run shares: the debt-reduction scenarios and the
// single-debt policies stop a run that has not paid every debt after this many months, and
// show these texts for it.

#include <cstdint>

namespace pq {

// A run that has not paid every debt after this many months stops; it never ends.
constexpr std::int32_t NeverEndingGuardMonths = 1200;

// A run stopped by the guard shows NeverText as its debt-free date (or payoff years) and
// NotApplicableText wherever another of its figures would stand; so does every saving
// measured against (or by) such a run.
inline constexpr const char* NeverText = "Never";
inline constexpr const char* NotApplicableText = "n/a";

} // namespace pq
