// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The smallest whole-dollar amount with which a payoff run ends: the search behind "the
// pledge that ends it" and "the payment that ends it". Any question of the form "the least
// amount with which <a run> does <something>" where more money never hurts can use it: the
// caller says what a run at one amount gives, the search asks as few runs as it can.

#include <cstdint>
#include <functional>
#include <optional>

namespace pq {

// The smallest amount in [floor, ceiling] for which `ends` is true, where `ends` is false
// below some amount and true from it on (more money never makes a run longer). `seed` is
// where the search starts: a good guess (a lower bound worked out from the interest) keeps
// the runs few. The search steps away from the seed by doubling strides until `ends`
// changes its answer, then halves the gap; about 2 log2(distance from the seed) runs in all.
// None when even `ceiling` does not end. Each amount is asked at most once.
std::optional<std::int64_t> SmallestEndingAmount(std::int64_t seed, std::int64_t floor, std::int64_t ceiling,
                                                 const std::function<bool(std::int64_t)>& ends);

} // namespace pq
