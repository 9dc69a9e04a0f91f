#include "core/number/rounding.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace pq {

namespace {

// The nearest whole number of a finite |x| < 2^63, as its magnitude, worked out on the bits
// of the extended value. Exact halves go to the even neighbour. Integer arithmetic needs no
// change of the FPU's rounding mode (which would stall every money operation) and does not
// depend on the mode either.
std::uint64_t nearestMagnitude(long double x, bool& negative)
{
    const auto* raw = reinterpret_cast<const unsigned char*>(&x);
    std::uint64_t significand = 0;
    std::uint16_t top = 0;
    std::memcpy(&significand, raw, 8);
    std::memcpy(&top, raw + 8, 2);
    negative = (top & 0x8000) != 0;
    const int exponent = (top & 0x7FFF) - 16383; // |x| lies in [2^exponent, 2^(exponent+1))
    if (exponent < -1)
        return 0; // below one half (zero and the subnormals included)
    if (exponent == -1)
        return significand == (std::uint64_t{1} << 63) ? 0 : 1; // one half goes to 0
    const int shift = 63 - exponent;                            // 1 .. 63 fraction bits
    const std::uint64_t whole = significand >> shift;
    const std::uint64_t fraction = significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const bool up = fraction > half || (fraction == half && (whole & 1) != 0);
    return whole + (up ? 1 : 0);
}

} // namespace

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

std::int32_t wholeDollars(long double x)
{
    if (!(std::fabs(x) < 0x1p63L))
        return saturateToInt32(x); // NaN gives 0, the rest saturates
    bool negative = false;
    const std::uint64_t magnitude = nearestMagnitude(x, negative);
    constexpr std::uint64_t top = std::numeric_limits<std::int32_t>::max();
    if (!negative)
        return magnitude > top ? std::numeric_limits<std::int32_t>::max()
                               : static_cast<std::int32_t>(magnitude);
    return magnitude > top + 1 ? std::numeric_limits<std::int32_t>::min()
                               : static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
}

} // namespace pq
