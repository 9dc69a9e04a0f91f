// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's rounding primitives. Every money rounding goes through these: halves go to
// the even neighbour, as the bank statements do; nobody calls std::round (halves away from
// zero) for money.
//
// The engine calls them in its innermost loops, so the common cases are inline and done in
// the floating-point unit itself, in the rounding mode every program starts with (nearest,
// halves to even), which nobody here changes.

#include <cstdint>

namespace pq {

namespace detail {
long double roundHalfEvenOutsideFastRange(long double x);

// A whole value well inside the 64-bit range to the integer it is, without the change of
// the unit's rounding mode a C++ conversion makes (which stalls every money operation).
inline std::int64_t exactWholeToInt64(long double whole)
{
#if defined(__x86_64__) || defined(__i386__)
    std::int64_t result;
    __asm__("fistpll %0" : "=m"(result) : "t"(whole) : "st");
    return result;
#else
    return static_cast<std::int64_t>(whole);
#endif
}
} // namespace detail

// Nearest integer value, exact halves to the even neighbour. Works on the whole
// extended-precision range; NaN and infinities are returned unchanged, a zero keeps its
// sign, and -0.3 gives +0 (as floor(x) + 1 would).
inline long double roundHalfEven(long double x)
{
    // Adding 1.5 * 2^63 brings any |x| < 2^62 into [2^63, 2^64), where the extended type's
    // last bit is worth one: the unit rounds the fraction away, halves to the even neighbour.
    constexpr long double shift = 0x1.8p63L;
    const long double magnitude = x < 0 ? -x : x;
    if (magnitude < 0x1p62L && x != 0.0L)
        return (x + shift) - shift;
    return detail::roundHalfEvenOutsideFastRange(x);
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
inline std::int32_t wholeDollars(long double x)
{
    const long double whole = roundHalfEven(x);
    if (!(whole == whole))
        return 0;
    if (whole >= 2147483647.0L)
        return INT32_MAX;
    if (whole <= -2147483648.0L)
        return INT32_MIN;
    return static_cast<std::int32_t>(detail::exactWholeToInt64(whole));
}

// Whole dollars as a 64-bit integer, rounded half-even; beyond the 64-bit range it
// saturates (NaN gives 0). Sums of a plan's figures may pass the 32-bit range.
inline std::int64_t wholeDollars64(long double x)
{
    const long double whole = roundHalfEven(x);
    if (!(whole == whole))
        return 0;
    if (whole >= 0x1p63L)
        return INT64_MAX;
    if (whole < -0x1p63L)
        return INT64_MIN;
    return detail::exactWholeToInt64(whole);
}

// The largest sum of dollars a plan's figures count in whole dollars: 64 bits, less a margin
// for what a sum of 6-byte reals may lie below the sum of its rounded terms. Thirty creditor
// amounts never add up to more (AmountFitsAList), and a never-ending plan whose balances grow
// past it is never paid off.
constexpr long double LargestCountedDollars = 0x1p63L - 0x1p40L;

// The same saturation for a value already rounded or truncated to a whole number.
std::int32_t saturateToInt32(long double wholeValue);

// A 64-bit product or sum narrowed to 32 bits with saturation.
std::int32_t saturateToInt32(std::int64_t value);

} // namespace pq
