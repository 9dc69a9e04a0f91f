// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/entry/creditorinput.h"

#include <gtest/gtest.h>

#include <string>

using namespace pq;

TEST(MinimumPayment, InterestPlusAHalfPerMilleCutToDollarsPlusOne)
{
    struct Case {
        long double apr;
        long double balance;
        long double minimum;
    };
    // The minimum is a month's interest, balance x APR / 1200, plus half a per mille of the
    // balance, with the cents dropped and one dollar added.
    const Case cases[] = {
        {18, 1000, 16},    // 15.00 interest + 0.50, cut to 15, plus 1
        {0, 1000, 1},      // no interest: one dollar
        {-3, 1000, 1},     // a rate below zero counts as none
        {18.9L, 400, 7},   // 6.30 + 0.20 = 6.50, cut to 6, plus 1
        {12, 99.99L, 2},   // 0.9999 + 0.049995 = 1.049895, cut to 1, plus 1
        {24, 50, 2},       // 1.00 + 0.025: cut, not rounded
        {24, 1e6L, 20501}, // 20000 + 500, plus 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinimumPayment(c.apr, c.balance), c.minimum) << c.apr << "% on " << c.balance;
}

TEST(NormaliseFields, RateKeepsFiveCharacters)
{
    // Only the first five characters are read and the result is printed with two decimals but kept
    // to five characters, which is why 250 loses a decimal.
    const std::pair<const char*, const char*> cases[] = {
        {"12.5", "12.50"},
        {"", "0.00"},
        {".", "0.00"},
        {"9", "9.00"},
        {"18.9", "18.90"},
        {"1.005", "1.00"}, // halves to even
        {"1.015", "1.02"},
        {"99.99", "99.99"},
        {"12.345", "12.34"}, // only the first five
                             // characters are read: 12.34
        {"250", "250.0"},    // three whole digits cannot be typed, but a plan file can hold them
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(NormaliseAprText(text), expected) << '"' << text << '"';
}

TEST(NormaliseFields, AmountsAreCentsNeverBelowZero)
{
    // Leading spaces are skipped, but trailing ones make the text unreadable, so it falls to 0.00
    // like blank or "abc"; negatives are lifted to 0.00 and an exponent is read, and every text
    // here yields a value.
    const std::pair<const char*, const char*> cases[] = {
        {"1234.5", "1234.50"}, {"", "0.00"},      {"abc", "0.00"},   {"-5", "0.00"},
        {"-0", "0.00"},        {"0.004", "0.00"}, {"0.005", "0.00"}, {"0.015", "0.02"},
        {"1e3", "1000.00"},    {"  7", "7.00"},   {"7 ", "0.00"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(NormaliseAmountText(text), std::optional<std::string>(expected)) << '"' << text << '"';
}

TEST(NormaliseFields, CapIsRaisedToTenDollars)
{
    struct Case {
        const char* text;
        const char* expected;
        bool raised;
    };
    // 9.999 and 10.004 both print as 10.00, yet only the first is marked raised, so the flag
    // follows the value read, below ten, not its rounded text.
    const Case cases[] = {
        {"5", "10.00", true},       {"", "10.00", true},    {"9.999", "10.00", true}, {"10", "10.00", false},
        {"10.004", "10.00", false}, {"15", "15.00", false}, {"-20", "10.00", true},
    };
    for (const Case& c : cases) {
        const auto cap = NormaliseCapText(c.text);
        ASSERT_TRUE(cap) << c.text;
        EXPECT_EQ(cap->text, c.expected) << c.text;
        EXPECT_EQ(cap->raised, c.raised) << c.text;
    }
}

TEST(ReadAmount, NumbersBeyondThePlansWholeDollarsAreTooLarge)
{
    const std::string fortyFiveDigits = "1" + std::string(44, '0');
    // Thirty of an amount must lie below 2^63 - 2^40 whole dollars, so list totals never
    // overflow: (9,223,372,036,854,775,808 - 1,099,511,627,776) / 30 = 307,445,697,911,438,267.7.
    const char* const tooLarge[] = {"1e39",   "-1e39",  "1e4999", "1e4998",  "1e38",
                                    "5.7e36", "5.6e36", "1e19",   "3.075e17"};
    // The sign does not help: -1e39 is as too large as 1e39, and both normalisers return nothing
    // for each such text.
    for (const char* text : tooLarge) {
        EXPECT_TRUE(ReadAmount(text).tooLarge) << text;
        EXPECT_FALSE(NormaliseAmountText(text)) << text;
        EXPECT_FALSE(NormaliseCapText(text)) << text;
    }
    EXPECT_TRUE(ReadAmount(fortyFiveDigits).tooLarge);
    EXPECT_FALSE(NormaliseAmountText(fortyFiveDigits));

    // Blank and unreadable texts are not too large; only the size of a readable number sets the
    // flag.
    const char* const fine[] = {"3.074e17", "0", "", "x", "123456789012.34"};
    for (const char* text : fine)
        EXPECT_FALSE(ReadAmount(text).tooLarge) << text;
    EXPECT_EQ(ReadAmount("123456789012.34").value, 123456789012.34L);
}

TEST(IsNumericFieldText, DigitsAndOnePoint)
{
    // Only digits and at most one point pass, so the empty text and a lone point are accepted, and
    // both normalise to 0.00; signs, exponents, spaces and currency symbols are refused, though
    // ReadAmount or the sheet reader accept some of them.
    EXPECT_TRUE(IsNumericFieldText(""));
    EXPECT_TRUE(IsNumericFieldText("12.50"));
    EXPECT_TRUE(IsNumericFieldText("."));
    EXPECT_FALSE(IsNumericFieldText("1.2.3"));
    EXPECT_FALSE(IsNumericFieldText("-5"));
    EXPECT_FALSE(IsNumericFieldText("1e3"));
    EXPECT_FALSE(IsNumericFieldText("1 000"));
    EXPECT_FALSE(IsNumericFieldText("$5"));
}
