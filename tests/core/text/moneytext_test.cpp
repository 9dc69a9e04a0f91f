// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/moneytext.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pq;

// ReadDecimal accepts leading spaces but not a trailing space or a tab, an optional sign, and
// digits on either side of an optional point. Either side, or both, may be empty, so "." reads as
// 0. An exponent is accepted only when it has a digit, and refused text reads as 0.
TEST(ReadDecimal, AcceptsAndRefusesAsTheOneReaderOfTheProgram)
{
    struct Case {
        const char* text;
        bool valid;
        // Compared exactly with EXPECT_EQ, so each expected figure is the same long double literal
        // the reader should produce.
        long double value;
    };
    // "1e4999" is beyond the extended range: not a number the program can hold.
    const Case cases[] = {
        {"  9.99", true, 9.99L}, {"9.99 ", false, 0},  {"", false, 0},       {"   ", false, 0},
        {".", true, 0},          {"5.", true, 5},      {".5", true, 0.5L},   {"-.5", true, -0.5L},
        {"+12", true, 12},       {"-", false, 0},      {"+", false, 0},      {"1e3", true, 1000},
        {"1E-2", true, 0.01L},   {"2.5e+1", true, 25}, {"1e", false, 0},     {"1e+", false, 0},
        {"e5", false, 0},        {".e1", true, 0},     {"1e4999", false, 0}, {"1e5000", false, 0},
        {"1e-5000", false, 0},   {"1e-4999", true, 0}, {"12.5x", false, 0},  {"$12.00", false, 0},
        {"1,234", false, 0},     {"0x10", false, 0},   {"1 2", false, 0},    {"\t1", false, 0},
        {"1e39", true, 1e39L},
    };
    for (const auto& c : cases) {
        const DecimalReading r = ReadDecimal(c.text);
        EXPECT_EQ(r.valid, c.valid) << '"' << c.text << '"';
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
    }
    // Only the overflow at 1e4999 is flagged outOfRange; 1e5000 is refused without the flag, and
    // 1e-4999 still reads as a valid 0 while 1e-5000 is refused.
    EXPECT_TRUE(ReadDecimal("1e4999").outOfRange);
    EXPECT_FALSE(ReadDecimal("1e5000").outOfRange);
}

// Commas and spaces anywhere are removed before reading, so "1 234" gives 1234 and ",,,5" gives 5;
// text the reader still refuses, such as "$12.00" or "12.5x", yields zero instead of an error.
TEST(ParseMoneyText, DropsCommasAndSpacesThenReads)
{
    struct Case {
        const char* text;
        long double value;
    };
    const Case cases[] = {
        {"      1,234.56", 1234.56L},    {"1 234", 1234}, {"$12.00", 0}, {"", 0}, {"12.5x", 0},
        {"  1,234,567.89", 1234567.89L}, {",,,5", 5},
    };
    // Expected figures pass through Real6 too, so both sides carry the same rounding.
    for (const auto& c : cases)
        EXPECT_EQ(ParseMoneyText(c.text).value(), Real6(c.value).value()) << c.text;
    // ReadDecimal accepts 1e39, so the throw comes from Real6 when the figure is too large for it,
    // as it is for the 45-digit whole number.
    EXPECT_THROW(ParseMoneyText("1e39"), Real6Overflow);
    EXPECT_THROW(ParseMoneyText("123456789012345678901234567890123456789012345"), Real6Overflow);
}

// Halves round away from zero (0.125 gives 0.13, -0.125 gives -0.13), a carry can add a digit
// (999.999 gives 1000.00), and a negative that rounds to zero prints without its minus sign.
TEST(TwoDecimalText, RoundsAtTheSecondDecimalAfter18Digits)
{
    struct Case {
        long double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.00"},
        {0.5L, "0.50"},
        {0.125L, "0.13"},
        {0.124L, "0.12"},
        {-0.125L, "-0.13"},
        {999.999L, "1000.00"},
        {999999.999L, "1000000.00"},
        {1234.5L, "1234.50"},
        {18.9L, "18.90"},
        {Real6(18.9L).value(), "18.90"},
        {Real6(1234.56L).value(), "1234.56"},
        {Real6(0.015L).value(), "0.02"},
        {-1234.5L, "-1234.50"},
        {-0.001L, "0.00"},
        {0.005L, "0.01"},
        {0.0049L, "0.00"},
        {12345678.9L, "12345678.90"},
        {1e20L, "100000000000000000000.00"},
        // 18 significant digits first: 1.0049999999999999999 becomes 1.00500000000000000 and
        // then rounds up.
        {1.0049999999999999999L, "1.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TwoDecimalText(c.value), c.text) << static_cast<double>(c.value);
}

TEST(FormatMoney, PlacesCommasByTheLengthOfTheText)
{
    struct Case {
        long double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.00"},
        {999.99L, "999.99"},
        {1000, "1,000.00"},
        {999.999L, "1,000.00"},
        {1234.56L, "1,234.56"},
        {12345.67L, "12,345.67"},
        {123456.78L, "123,456.78"},
        {1234567.89L, "1,234,567.89"},
        {12345678.90L, "12,345,678.90"},
        {123456789.01L, "123,456,789.01"},
        {1234567890.12L, "1,234,567,890.12"},
        {12345678901.23L, "12,345,678,901.23"},
        {123456789012.34L, "123,456,789,012.34"},
        {1234567890123.45L, "1,234,567,890,123.45"},
        {12345678901234.5L, "12345678901234.50"}, // 17 characters: no commas
        {-1234.56L, "-1,234.56"},
        {-12.5L, "-12.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMoney(c.value), c.text) << static_cast<double>(c.value);
}

// Fewer leading spaces go before longer text, 16 before "0.00" but 2 before "1,234,567.89"; from
// ten million up, as with 12345678.90, the figure has neither commas nor padding.
TEST(FormatMoneyColumn, PadsToTheColumnAndStopsAtTenMillion)
{
    struct Case {
        long double value;
        std::string text;
    };
    const Case cases[] = {
        {0, std::string(16, ' ') + "0.00"},
        {12.34L, std::string(14, ' ') + "12.34"},
        {123.45L, std::string(12, ' ') + "123.45"},
        {1234.5L, std::string(9, ' ') + "1,234.50"},
        {12345.67L, std::string(7, ' ') + "12,345.67"},
        {123456.78L, std::string(5, ' ') + "123,456.78"},
        {1234567.89L, std::string(2, ' ') + "1,234,567.89"},
        {999999.999L, std::string(2, ' ') + "1,000,000.00"},
        {12345678.90L, "12345678.90"},
        {99999999.99L, "99999999.99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMoneyColumn(c.value), c.text) << static_cast<double>(c.value);
}

// The dollar sign stays ahead of the minus sign, and both int32 extremes are grouped in full,
// including the minimum, whose magnitude 2,147,483,648 does not fit in an int32.
TEST(FormatDollars, GroupsWholeDollars)
{
    struct Case {
        std::int32_t value;
        const char* dollars;
        const char* thousands;
    };
    const Case cases[] = {
        {0, "$0", "0"},
        {950, "$950", "950"},
        {999, "$999", "999"},
        {1000, "$1,000", "1,000"},
        {1234, "$1,234", "1,234"},
        {12345, "$12,345", "12,345"},
        {123456, "$123,456", "123,456"},
        {1234567, "$1,234,567", "1,234,567"},
        {12345678, "$12,345,678", "12,345,678"},
        {123456789, "$123,456,789", "123,456,789"},
        {1234567890, "$1,234,567,890", "1,234,567,890"},
        {std::numeric_limits<std::int32_t>::max(), "$2,147,483,647", "2,147,483,647"},
        {-1234, "$-1,234", "-1,234"},
        {std::numeric_limits<std::int32_t>::min(), "$-2,147,483,648", "-2,147,483,648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDollars(c.value), c.dollars);
        EXPECT_EQ(FormatThousands(c.value), c.thousands);
    }
}

// Only the space character counts as blank: a tab at the trimmed end stays.
TEST(TrimBlanks, RemovesOnlySpacesAtOneEnd)
{
    EXPECT_EQ(TrimLeadingBlanks(""), "");
    EXPECT_EQ(TrimLeadingBlanks("    "), "");
    EXPECT_EQ(TrimLeadingBlanks("  a b "), "a b ");
    EXPECT_EQ(TrimLeadingBlanks("\ta"), "\ta");
    EXPECT_EQ(TrimTrailingBlanks(""), "");
    EXPECT_EQ(TrimTrailingBlanks("   "), "");
    EXPECT_EQ(TrimTrailingBlanks(" a b  "), " a b");
    EXPECT_EQ(TrimTrailingBlanks("a\t"), "a\t");
}

// Runs of spaces inside the text, as in "9 Yr  5 Mo", are kept.
TEST(TrimBlanks, DropsSpacesAtBothEndsOnly)
{
    struct Case {
        const char* text;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""}, {"   ", ""}, {"  Jun 2030 ", "Jun 2030"}, {"9 Yr  5 Mo", "9 Yr  5 Mo"}, {"\t1\t", "\t1\t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimBlanks(c.text), c.trimmed) << '"' << c.text << '"';
}
