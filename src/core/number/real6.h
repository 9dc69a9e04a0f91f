// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 6-byte real of the plan file: every money value, rate and ratio of a plan is held in
// it. Arithmetic is done in 80-bit extended precision (long double) and the result is
// rounded back into the 6-byte format whenever it is assigned to a Real6.
//
// Byte 0 is the exponent E (bias 129, E = 0 means exactly zero); bytes 1 to 5 hold a 39-bit
// fraction F (little-endian) and the sign in the top bit of byte 5.
// Value = (-1)^S * 2^(E - 129) * (1 + F / 2^39).

#include <array>
#include <cstdint>
#include <stdexcept>

namespace pq {

// A value too large for the 6-byte real (or not a number at all). It stops the operation in
// progress; the caller reports it.
class Real6Overflow : public std::overflow_error {
public:
    Real6Overflow();
};

class Real6 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    // The largest value the format holds: (2 - 2^-39) * 2^126.
    static const long double MaxValue;
    // The smallest positive value: 2^-128.
    static const long double MinPositive;

    constexpr Real6() = default;
    // Rounds to the format; throws Real6Overflow when the value does not fit.
    Real6(long double value) : m_value(static_cast<double>(round(value))) {}
    Real6& operator=(long double value)
    {
        m_value = static_cast<double>(round(value));
        return *this;
    }

    operator long double() const { return m_value; }
    long double value() const { return m_value; }

    Bytes toBytes() const { return encode(m_value); }
    static Real6 fromBytes(const std::uint8_t* bytes);

    // The format's own rounding: a 39-bit fraction, one unit added when the first dropped
    // bit is 1 (halves away from zero), a carry into the exponent, magnitudes below 2^-128
    // to zero. Throws Real6Overflow for a value above the largest one.
    static long double round(long double value)
    {
        // Every money value of a plan lies in the range where the rounding can be done in
        // the floating-point unit itself, without taking the value apart into bits: the
        // engine assigns to 6-byte reals in its innermost loops.
        const long double magnitude = value < 0 ? -value : value;
        if (magnitude >= 0x1p-128L && magnitude < 0x1p126L)
            return roundInNormalRange(value, magnitude);
        if (value == 0.0L)
            return 0.0L;
        return roundOutsideNormalRange(value);
    }
    static Bytes encode(long double value);
    static long double decode(const std::uint8_t* bytes);

    // True when the value is representable without overflow.
    static bool fits(long double value);

private:
    // 2^-128 <= |value| < 2^126: no underflow, and a carry cannot overflow.
    static long double roundInNormalRange(long double value, long double magnitude)
    {
        // Splitting with 2^24 + 1 leaves the value rounded to nearest on the 40 bits the
        // format keeps (the 64-bit significand less 24 bits).
        const long double split40 = value * 0x1.000001p24L;
        const long double kept = split40 - (split40 - value);
        if (kept == value)
            return kept;
        // A tie (the dropped 24 bits are exactly one half) must go away from zero, which
        // the split does not promise. The value is a tie exactly when it fits 41 bits.
        const long double split41 = value * 0x1.000002p23L;
        const long double kept41 = split41 - (split41 - value);
        if (kept41 == value && (kept < 0 ? -kept : kept) < magnitude)
            return value + (value - kept);
        return kept;
    }
    // NaN, infinities, magnitudes below 2^-128 and at or above 2^126, taken apart into bits.
    static long double roundOutsideNormalRange(long double value);

    // The rounded value. Its 40 significant bits and its exponent range fit a double
    // exactly, so it is kept in 8 bytes rather than 16: the same number, read back into
    // extended precision for every operation, and far quicker to load and store than the
    // 10-byte extended form. No arithmetic is ever done in double.
    double m_value = 0.0;
};

} // namespace pq
