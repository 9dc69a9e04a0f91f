// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scale of the interest and time graphs of the Debt Reduction and Debt Analysis
// windows.

#include <array>
#include <cstdint>
#include <string>

namespace pq {

// The value at the top of a graph's scale for v: at least 10, strictly above v, rounded up
// in steps of the second digit's place, at most 9,900,000. A value of 8 digits or more (or
// any value whose scale would pass the cap) gets the cap; a negative value gets 10.
std::int32_t GraphScale(std::int64_t v);

// The ten scale labels from top (100 %) to bottom (10 %): s, s * 9 / 10, ... s / 10, each
// truncated toward zero and grouped by thousands. All empty when s is 0.
std::array<std::string, 10> ScaleLabels(std::int32_t scale);

} // namespace pq
