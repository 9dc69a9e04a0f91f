// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/payoff/monthlyrate.h"

#include "core/number/rounding.h"

namespace pq {

Real6 MonthlyRateOf(long double apr)
{
    // 19.99 % gives 166,583.33, which rounds to 166,583 and so to a rate of 0.0166583.
    return Real6(roundHalfEven(apr / 12.0L * 100000.0L) / 10000000.0L);
}

} // namespace pq
