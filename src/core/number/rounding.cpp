// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number/rounding.h"

#include <cmath>
#include <limits>

namespace pq {

namespace detail {

// Zeros, |x| >= 2^62, NaN and infinities: what the inline form leaves to this one.
long double roundHalfEvenOutsideFastRange(long double x)
{
    const long double magnitude = std::fabs(x);
    // Zeros keep their sign; NaN, infinities and |x| >= 2^63 have no fraction bits left.
    if (x == 0.0L || !(magnitude < 0x1p63L))
        return x;
    // 2^62 <= |x| < 2^63: one fraction bit. Below 2^64 the last bit is worth one.
    const long double whole = (magnitude + 0x1p63L) - 0x1p63L;
    return x < 0 ? -whole : whole;
}

} // namespace detail

long double truncateToward0(long double x)
{
    return std::trunc(x);
}

std::int32_t saturateToInt32(long double wholeValue)
{
    if (std::isnan(wholeValue))
        return 0;
    if (wholeValue >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (wholeValue <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(wholeValue);
}

std::int32_t saturateToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace pq
