// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of a typed amount of money: what a cheque writer types is taken, what is no
// amount, below nothing or beyond a plan is told apart, and cents are exact where they can be.

#include "core/text/moneyamount.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pq;

namespace {

TEST(ReadMoneyAmount, TakesWhatIsTypedOnACheque)
{
    struct Case {
        const char* typed;
        long double value;
        const char* figure;
        std::optional<std::int64_t> cents;
    };
    // The value is the 6-byte real of the number: 1250.5 and 0.1 are what Real6 makes of them.
    const Case cases[] = {
        {"50", 50, "50", 5000},
        {"$50", 50, "50", 5000},
        {"$1,000.50", 1000.5L, "1,000.50", 100050},
        {" $1,250.50 ", 1250.5L, "1,250.50", 125050},
        {"1,250", 1250, "1,250", 125000},
        {"$ 300", 300, "300", 30000},
        {"\t300\n", 300, "300", 30000},
        {"\xA0"
         "75\xA0",
         75, "75", 7500}, // no-break spaces, as pasted from a web page
        {"0", 0, "0", 0},
        {"-0", 0, "-0", std::nullopt},
        {".5", 0.5L, ".5", std::nullopt}, // no whole dollars written
        {"5.", 5, "5.", 500},
        {"12.345", 12.345L, "12.345", std::nullopt},
        {"1e3", 1000, "1e3", std::nullopt},
        {"+5", 5, "+5", std::nullopt},
        {"999999999.99", 999999999.99L, "999999999.99", 99999999999},
    };
    for (const Case& c : cases) {
        const MoneyAmount amount = ReadMoneyAmount(c.typed);
        EXPECT_EQ(amount.Verdict, AmountVerdict::Amount) << c.typed;
        EXPECT_EQ(amount.Value.value(), Real6(c.value).value()) << c.typed;
        EXPECT_EQ(amount.Figure, c.figure) << c.typed;
        EXPECT_EQ(amount.ExactCents, c.cents) << c.typed;
    }
}

TEST(ReadMoneyAmount, TellsWhatIsNoAmountBelowNothingOrBeyondAPlan)
{
    struct Case {
        const char* typed;
        AmountVerdict verdict;
        const char* figure;
    };
    const Case cases[] = {
        {"", AmountVerdict::Empty, ""},
        {"   ", AmountVerdict::Empty, ""},
        {" $ ", AmountVerdict::Empty, ""},
        {"abc", AmountVerdict::NotAnAmount, "abc"},
        {"3OO", AmountVerdict::NotAnAmount, "3OO"},
        {"$$5", AmountVerdict::NotAnAmount, "$5"}, // one dollar sign only
        {"5$", AmountVerdict::NotAnAmount, "5$"},
        {"1 000", AmountVerdict::NotAnAmount, "1 000"},
        {", 5", AmountVerdict::NotAnAmount, ", 5"},
        {"-$20", AmountVerdict::NotAnAmount, "-$20"},
        {"?", AmountVerdict::NotAnAmount, "?"}, // a character outside the code page
        {"-20", AmountVerdict::Negative, "-20"},
        {"-1400", AmountVerdict::Negative, "-1400"},
        {"$-1,400.00", AmountVerdict::Negative, "-1,400.00"},
        {"-.01", AmountVerdict::Negative, "-.01"},
        {"-1e5000", AmountVerdict::NotAnAmount, "-1e5000"}, // an exponent of 5000 is no number
        {"-1e4999", AmountVerdict::Negative, "-1e4999"},
        {"1e4999", AmountVerdict::TooLarge, "1e4999"},
        {"1e40", AmountVerdict::TooLarge, "1e40"},
    };
    for (const Case& c : cases) {
        const MoneyAmount amount = ReadMoneyAmount(c.typed);
        EXPECT_EQ(amount.Verdict, c.verdict) << '"' << c.typed << '"';
        EXPECT_EQ(amount.Figure, c.figure) << '"' << c.typed << '"';
        EXPECT_FALSE(amount.IsAmount()) << '"' << c.typed << '"';
        EXPECT_EQ(amount.Value.value(), 0.0L) << '"' << c.typed << '"';
        EXPECT_EQ(amount.ExactCents, std::nullopt) << '"' << c.typed << '"';
    }
}

} // namespace
