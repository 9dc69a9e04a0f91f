// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number/real6.h"

#include <cmath>
#include <cstring>

namespace pq {

Real6Overflow::Real6Overflow() : std::overflow_error("Floating point overflow.") {}

const long double Real6::MaxValue = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
const long double Real6::MinPositive = std::ldexp(1.0L, -128);

namespace {

// The x86-64 extended type: a 64-bit significand with an explicit integer bit, then a
// 15-bit biased exponent and the sign.
static_assert(sizeof(long double) >= 10, "long double must be the 80-bit extended type");
constexpr int kExtBias = 16383;
constexpr int kReal6Bias = 129;
constexpr int kDroppedBits = 64 - 40; // significand bits that do not fit 1 + 39 fraction bits

struct Extended {
    std::uint64_t significand;
    int exponent; // biased
    bool negative;
};

Extended unpack(long double x)
{
    // Only the 10 bytes of the format; the padding after them carries nothing.
    const auto* raw = reinterpret_cast<const unsigned char*>(&x);
    Extended e{};
    std::memcpy(&e.significand, raw, 8);
    std::uint16_t top = 0;
    std::memcpy(&top, raw + 8, 2);
    e.exponent = top & 0x7FFF;
    e.negative = (top & 0x8000) != 0;
    return e;
}

long double pack(const Extended& e)
{
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &e.significand, 8);
    std::uint16_t top = static_cast<std::uint16_t>((e.exponent & 0x7FFF) | (e.negative ? 0x8000 : 0));
    std::memcpy(raw + 8, &top, 2);
    long double x;
    std::memcpy(&x, raw, sizeof(long double));
    return x;
}

// Rounds the significand to 40 bits (the hidden 1 and 39 fraction bits). Returns false
// for zero, and for a magnitude below 2^-128, which both become zero.
bool roundExtended(long double value, Extended& e)
{
    if (std::isnan(value) || std::isinf(value))
        throw Real6Overflow();
    if (value == 0.0L)
        return false;
    e = unpack(value);
    if (e.exponent == 0 || (e.significand >> 63) == 0)
        return false; // subnormal extended values lie far below 2^-128
    const int real6Exponent = e.exponent - kExtBias + kReal6Bias;
    if (real6Exponent < 1)
        return false;
    const std::uint64_t firstDropped = std::uint64_t{1} << (kDroppedBits - 1);
    const std::uint64_t keptMask = ~((std::uint64_t{1} << kDroppedBits) - 1);
    const bool roundUp = (e.significand & firstDropped) != 0;
    e.significand &= keptMask;
    if (roundUp) {
        const std::uint64_t unit = std::uint64_t{1} << kDroppedBits;
        if (e.significand > ~std::uint64_t{0} - unit) { // carry out of the fraction
            e.significand = std::uint64_t{1} << 63;
            ++e.exponent;
        } else {
            e.significand += unit;
        }
    }
    if (e.exponent - kExtBias + kReal6Bias > 255)
        throw Real6Overflow();
    return true;
}

} // namespace

long double Real6::roundOutsideNormalRange(long double value)
{
    Extended e;
    if (!roundExtended(value, e))
        return 0.0L;
    return pack(e);
}

bool Real6::fits(long double value)
{
    if (std::isnan(value) || std::isinf(value))
        return false;
    try {
        round(value);
        return true;
    } catch (const Real6Overflow&) {
        return false;
    }
}

Real6::Bytes Real6::encode(long double value)
{
    Bytes bytes{};
    Extended e;
    if (!roundExtended(value, e))
        return bytes;
    bytes[0] = static_cast<std::uint8_t>(e.exponent - kExtBias + kReal6Bias);
    std::uint64_t fraction = (e.significand >> kDroppedBits) & ((std::uint64_t{1} << 39) - 1);
    if (e.negative)
        fraction |= std::uint64_t{1} << 39;
    for (std::size_t i = 0; i < 5; ++i)
        bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    return bytes;
}

long double Real6::decode(const std::uint8_t* bytes)
{
    if (bytes[0] == 0)
        return 0.0L;
    std::uint64_t raw = 0;
    for (int i = 0; i < 5; ++i)
        raw |= std::uint64_t{bytes[1 + i]} << (8 * i);
    const bool negative = (raw >> 39) != 0;
    const std::uint64_t fraction = raw & ((std::uint64_t{1} << 39) - 1);
    Extended e;
    e.significand = (std::uint64_t{1} << 63) | (fraction << kDroppedBits);
    e.exponent = bytes[0] - kReal6Bias + kExtBias;
    e.negative = negative;
    return pack(e);
}

Real6 Real6::fromBytes(const std::uint8_t* bytes)
{
    Real6 r;
    r.m_value = static_cast<double>(decode(bytes)); // exact: 40 bits, exponent in range
    return r;
}

} // namespace pq
