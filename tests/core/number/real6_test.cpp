// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number/real6.h"
#include "core/number/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using pq::Real6;

namespace {

Real6::Bytes bytesOf(long double v)
{
    return Real6::encode(v);
}

struct EncodeCase {
    long double value;
    Real6::Bytes bytes;
};

} // namespace

// Each value must encode to its bytes, and decoding those bytes must give the value rounded to the
// format, so encode, decode and round agree.
TEST(Real6, EncodesKnownValues)
{
    const EncodeCase cases[] = {
        {0.0L, {0, 0, 0, 0, 0, 0}},
        {1.0L, {0x81, 0, 0, 0, 0, 0}},
        {-1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        {0.5L, {0x80, 0, 0, 0, 0, 0}},
        {1000.0L, {0x8A, 0, 0, 0, 0, 0x7A}},
        // 0.1 = 1.6 * 2^-4; the fraction 0.6 * 2^39 ends in .8 and rounds up.
        {0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {-0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0xCC}},
        // The smallest positive value, 2^-128.
        {std::ldexp(1.0L, -128), {0x01, 0, 0, 0, 0, 0}},
        // The largest: every fraction bit set, exponent 255.
        {Real6::MaxValue, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bytesOf(c.value), c.bytes) << static_cast<double>(c.value);
        EXPECT_EQ(Real6::decode(c.bytes.data()), Real6::round(c.value)) << static_cast<double>(c.value);
    }
}

TEST(Real6, RoundsTheFractionHalvesAwayFromZero)
{
    const long double unit = std::ldexp(1.0L, -39); // one unit of the fraction at 1.0
    // Exactly half a unit above 1 rounds up; just under half rounds down.
    EXPECT_EQ(Real6::round(1.0L + unit / 2), 1.0L + unit);
    // A quantity unit/1024 below the half rounds down.
    EXPECT_EQ(Real6::round(1.0L + unit / 2 - unit / 1024), 1.0L);
    EXPECT_EQ(Real6::round(-(1.0L + unit / 2)), -(1.0L + unit));
    // A carry out of the fraction moves to the next exponent.
    EXPECT_EQ(Real6::round(2.0L - unit / 2), 2.0L);
    // The byte form shows the same carry as round.
    EXPECT_EQ(bytesOf(2.0L - unit / 2), (Real6::Bytes{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real6, UnderflowsToZeroAndOverflowsWithAnError)
{
    // 2^-129 is below the smallest value 2^-128, so it encodes as all-zero bytes.
    EXPECT_EQ(bytesOf(std::ldexp(1.0L, -129)), (Real6::Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real6::round(-std::ldexp(1.5L, -130)), 0.0L);
    EXPECT_EQ(Real6::round(std::numeric_limits<long double>::denorm_min()), 0.0L);

    EXPECT_THROW(Real6::round(std::ldexp(1.0L, 127)), pq::Real6Overflow);
    // Halfway between the largest value and 2^127 rounds up into the overflow.
    EXPECT_THROW(Real6::round(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 86)), pq::Real6Overflow);
    // The extra 2^80 puts the value below the halfway point, so it rounds down to the largest
    // value without throwing.
    EXPECT_NO_THROW(Real6::round(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 86) - std::ldexp(1.0L, 80)));
    EXPECT_THROW(Real6::round(1e39L), pq::Real6Overflow);
    // Infinity and NaN throw too, instead of passing through.
    EXPECT_THROW(Real6::round(std::numeric_limits<long double>::infinity()), pq::Real6Overflow);
    EXPECT_THROW(Real6::round(std::numeric_limits<long double>::quiet_NaN()), pq::Real6Overflow);
    // fits is the check that does not throw.
    EXPECT_FALSE(Real6::fits(-1e39L));
    EXPECT_TRUE(Real6::fits(99999999.99L));
}

TEST(Real6, ExponentZeroIsZeroWhateverTheOtherBytes)
{
    const std::uint8_t bytes[6] = {0, 0xFF, 0x12, 0x34, 0x56, 0xFF};
    EXPECT_EQ(Real6::decode(bytes), 0.0L);
}

TEST(Real6, AssignmentRoundsToTheFormat)
{
    // 1/3 has no exact form, so r keeps the rounded value, equal to what its own bytes decode to.
    Real6 r = 1.0L / 3.0L;
    EXPECT_NE(r.value(), 1.0L / 3.0L);
    EXPECT_EQ(r.value(), Real6::decode(r.toBytes().data()));
    // Every decoded value survives encoding unchanged.
    for (long double v : {18.9L, 1234.56L, 0.015L, 99999999.99L, -7908.95L}) {
        Real6 once = v;
        // Rounding an already rounded value changes nothing.
        EXPECT_EQ(Real6(once.value()).value(), once.value());
    }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        long double in, nearest, cents;
        std::int32_t dollars;
    };
    // Each row gives the nearest whole number, the nearest cent and the int32 dollars; the cents
    // also go to the even neighbour, so 0.125 gives 0.12 and 0.375 gives 0.38.
    const Case cases[] = {{0.5L, 0.0L, 0.5L, 0},     {1.5L, 2.0L, 1.5L, 2},    {2.5L, 2.0L, 2.5L, 2},
                          {-2.5L, -2.0L, -2.5L, -2}, {-0.5L, -0.0L, -0.5L, 0}, {2.4999L, 2.0L, 2.5L, 2},
                          {0.125L, 0.0L, 0.12L, 0},  {0.375L, 0.0L, 0.38L, 0}, {24.75L, 25.0L, 24.75L, 25}};
    for (const auto& c : cases) {
        EXPECT_EQ(pq::roundHalfEven(c.in), c.nearest) << static_cast<double>(c.in);
        EXPECT_EQ(pq::roundToCents(c.in), c.cents) << static_cast<double>(c.in);
        EXPECT_EQ(pq::wholeDollars(c.in), c.dollars) << static_cast<double>(c.in);
    }
    EXPECT_EQ(pq::truncateToward0(-2.7L), -2.0L);
    EXPECT_EQ(pq::truncateToward0(2.7L), 2.0L);
}

TEST(Rounding, WholeDollarsSaturateOutsideThe32BitRange)
{
    // 3e9 lies beyond the int32 range, so it saturates instead of wrapping.
    EXPECT_EQ(pq::wholeDollars(3.0e9L), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(pq::wholeDollars(-3.0e9L), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(pq::wholeDollars(Real6::MaxValue), std::numeric_limits<std::int32_t>::max());
    // The half goes to the even 2147483646, just under the saturation point.
    EXPECT_EQ(pq::wholeDollars(2147483646.5L), 2147483646);
    EXPECT_EQ(pq::saturateToInt32(std::int64_t{1} << 40), std::numeric_limits<std::int32_t>::max());
}

// Assignment rounds with its own fast path; it must give exactly what the byte form holds,
// for exact halves, carries into the exponent and values at both ends of the range.
TEST(Real6, AssignmentAgreesWithTheByteForm)
{
    // A fixed seed makes every run test the same values.
    std::mt19937_64 random(1916);
    for (int i = 0; i < 200000; ++i) {
        // The top bit is set so that the significand is normalised, as in a long double.
        std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        if (i % 4 == 0) // an exact half below the kept bits
            significand = (significand | (std::uint64_t{1} << 23)) & ~((std::uint64_t{1} << 23) - 1);
        if (i % 8 == 1) // every dropped bit set: rounding carries
            significand |= (std::uint64_t{1} << 24) - 1;
        // Exponents from -150 to 129 reach past both 2^-128 and 2^127.
        const int exponent = static_cast<int>(random() % 280) - 150; // beyond both ends too
        // Gives a value in [2^exponent, 2^(exponent+1)).
        long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
        if (random() & 1)
            x = -x;
        bool byteFormFits = true;
        long double viaBytes = 0.0L;
        try {
            viaBytes = Real6::decode(Real6::encode(x).data());
        } catch (const pq::Real6Overflow&) {
            byteFormFits = false;
        }
        // Where the byte form overflows, round must throw as well.
        if (!byteFormFits) {
            EXPECT_THROW(Real6::round(x), pq::Real6Overflow) << static_cast<double>(x);
            continue;
        }
        EXPECT_EQ(Real6::round(x), viaBytes) << static_cast<double>(x);
        EXPECT_EQ(Real6(x).value(), viaBytes) << static_cast<double>(x); // kept as rounded
    }
}

// The rounding primitives work on the bits of the extended value; they must agree with the
// plain floor form of halves-to-even everywhere, signs of zero and saturation included.
TEST(Rounding, AgreesWithTheFloorFormOfHalvesToEven)
{
    auto reference = [](long double x) {
        if (!std::isfinite(x))
            return x;
        const long double lower = std::floor(x);
        const long double diff = x - lower;
        if (diff < 0.5L)
            return lower;
        if (diff > 0.5L)
            return lower + 1.0L;
        // fmod(lower, 2) == 0 picks the even neighbour: 2.5 gives 2 and 1.5 gives 2; -0.3 gives
        // floor -1 plus 1, which is +0, and -0.0 stays -0.0, since floor keeps its sign.
        return std::fmod(lower, 2.0L) == 0.0L ? lower : lower + 1.0L;
    };
    auto referenceDollars = [&](long double x) {
        const long double r = reference(x);
        // NaN counts as 0 dollars; values past the int32 ends saturate.
        if (std::isnan(r))
            return std::int32_t{0};
        if (r >= 2147483647.0L)
            return std::numeric_limits<std::int32_t>::max();
        if (r <= -2147483648.0L)
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(r);
    };
    std::mt19937_64 random(1998);
    std::vector<long double> values = {0.0L,
                                       -0.0L,
                                       0.5L,
                                       -0.5L,
                                       1.5L,
                                       -2.5L,
                                       -0.3L,
                                       0x1p63L,
                                       -0x1p63L,
                                       0x1p62L + 0.5L,
                                       2147483647.5L,
                                       -2147483648.5L,
                                       std::numeric_limits<long double>::denorm_min(),
                                       std::numeric_limits<long double>::infinity()};
    for (int i = 0; i < 300000; ++i) {
        long double x = 0.0L;
        switch (i % 4) {
        case 0: // any magnitude around the fraction bits
            // Magnitudes from about 2^-67 to 2^73, covering values below one and values where no
            // fraction bits remain.
            x = std::ldexp(static_cast<long double>(random() | (std::uint64_t{1} << 63)),
                           static_cast<int>(random() % 140) - 130);
            break;
        case 1: // exact halves
            // A random shift gives integers of every size; the cast to int64 can make them
            // negative.
            x = static_cast<long double>(static_cast<std::int64_t>(random() >> (random() % 64))) + 0.5L;
            break;
        case 2: // cents
            // Up to 10^10 steps of 0.01; since 0.01 is not exact in binary, many products lie just
            // off a cent.
            x = static_cast<long double>(random() % 10000000000ULL) * 0.01L;
            break;
        default: // whole numbers
            x = static_cast<long double>(static_cast<std::int64_t>(random() >> (random() % 64)));
        }
        values.push_back((random() & 1) ? -x : x);
    }
    for (long double x : values) {
        const long double expected = reference(x);
        const long double got = pq::roundHalfEven(x);
        EXPECT_EQ(got, expected) << static_cast<double>(x);
        // EXPECT_EQ treats -0 and +0 as equal, so the signs are compared separately.
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << static_cast<double>(x);
        EXPECT_EQ(pq::wholeDollars(x), referenceDollars(x)) << static_cast<double>(x);
    }
    // NaN stays NaN, while wholeDollars gives 0 for it.
    EXPECT_TRUE(std::isnan(pq::roundHalfEven(std::numeric_limits<long double>::quiet_NaN())));
    EXPECT_EQ(pq::wholeDollars(std::numeric_limits<long double>::quiet_NaN()), 0);
}
