// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monthly interest rate every payoff run charges.

#include "core/number/real6.h"

namespace pq {

// The monthly rate of an APR: (APR / 12 * 100000, rounded to an integer) / 10^7, a fraction
// kept to seven decimals; 18 % gives 0.015.
Real6 MonthlyRateOf(long double apr);

} // namespace pq
