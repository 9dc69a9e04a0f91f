/*
 * Money rounding helpers. roundHalfEven is built on floor, so the FPU's rounding mode does not
 * change its result. Cent rounding and wholeDollars are built on it, alongside plain truncation.
 * Narrowing to int32 clamps at the type's limits instead of overflowing.
 */
#include "plan/rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace pq {

long double roundHalfEven(long double x)
{
    // NaN and the infinities are returned unchanged.
    if (!std::isfinite(x))
        return x;
    // The floor-based form does not depend on the FPU's current rounding mode.
    long double lower = std::floor(x);
    long double diff = x - lower; // exact: x and lower share the binade or lower is smaller
    // 2.5 has floor 2 and diff 0.5, and fmod(2, 2) is 0, so it gives 2. 3.5 gives 4. For -2.5,
    // floor is -3 and fmod(-3, 2) is -1, so it gives -2.
    if (diff < 0.5L)
        return lower;
    if (diff > 0.5L)
        return lower + 1.0L;
    return std::fmod(lower, 2.0L) == 0.0L ? lower : lower + 1.0L;
}

long double truncateToward0(long double x) { return std::trunc(x); }

// 0.125 scales to 12.5, which rounds to 12 and gives 0.12.
long double roundToCents(long double x) { return roundHalfEven(x * 100.0L) / 100.0L; }

std::int32_t saturateToInt32(long double wholeValue)
{
    // NaN becomes 0.
    if (std::isnan(wholeValue))
        return 0;
    // Clamps at either limit, so 3e9 becomes 2147483647.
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

// 2.5 becomes 2, and 1e12 is clamped to 2147483647.
std::int32_t wholeDollars(long double x) { return saturateToInt32(roundHalfEven(x)); }

} // namespace pq
