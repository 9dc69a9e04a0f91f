#pragma once
// The program's rounding primitives. Every money rounding goes through these: halves go to
// the even neighbour, as the bank statements do; nobody calls std::round (halves away from
// zero) for money.

#include <cstdint>

namespace pq {

// Nearest integer value, exact halves to the even neighbour. Works on the whole
// extended-precision range; NaN and infinities are returned unchanged.
inline long double roundHalfEven(long double x)
{
    const long double magnitude = x < 0 ? -x : x;
    // NaN and infinities come back unchanged, and so does any |x| >= 2^63: the 64-bit
    // significand has no fraction bits left there.
    if (!(magnitude < 0x1p63L))
        return x;
    // Below 2^64 the extended type's last bit is worth one, so adding 2^63 leaves the
    // floating-point unit to round the fraction away, halves to the even neighbour. The
    // rounding mode is the one every program starts with and nobody here changes.
    const long double whole = (magnitude + 0x1p63L) - 0x1p63L;
    if (whole == 0.0L)
        return x == 0.0L ? x : 0.0L; // a zero keeps its sign; -0.3 gives +0, as floor(x) + 1
    return x < 0 ? -whole : whole;
}

// Drops the fraction toward zero.
long double truncateToward0(long double x);

// Multiplies by 100, rounds half-even to an integer, divides by 100.
inline long double roundToCents(long double x)
{
    return roundHalfEven(x * 100.0L) / 100.0L;
}

// Whole dollars as a 32-bit integer. Values beyond the 32-bit range saturate at
// INT32_MIN / INT32_MAX (NaN gives 0), so a giant plan shows the largest figure rather
// than wrapping round to a negative one.
std::int32_t wholeDollars(long double x);

// The same saturation for a value already rounded or truncated to a whole number.
std::int32_t saturateToInt32(long double wholeValue);

// A 64-bit product or sum narrowed to 32 bits with saturation.
std::int32_t saturateToInt32(std::int64_t value);

} // namespace pq
