#pragma once
// The program's rounding primitives. Every money rounding goes through these: halves go to
// the even neighbour, as the bank statements do; nobody calls std::round (halves away from
// zero) for money.

#include <cstdint>

namespace pq {

// Nearest integer value, exact halves to the even neighbour. Works on the whole
// extended-precision range; NaN and infinities are returned unchanged.
long double roundHalfEven(long double x);

// Drops the fraction toward zero.
long double truncateToward0(long double x);

// Multiplies by 100, rounds half-even to an integer, divides by 100.
long double roundToCents(long double x);

// Whole dollars as a 32-bit integer. Values beyond the 32-bit range saturate at
// INT32_MIN / INT32_MAX (NaN gives 0), so a giant plan shows the largest figure rather
// than wrapping round to a negative one.
std::int32_t wholeDollars(long double x);

// The same saturation for a value already rounded or truncated to a whole number.
std::int32_t saturateToInt32(long double wholeValue);

// A 64-bit product or sum narrowed to 32 bits with saturation.
std::int32_t saturateToInt32(std::int64_t value);

} // namespace pq
