// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one reader of an amount of money a user types: a pledge in the main window's box or
// Compare Orders' field, or a pledge of payquell-cli. Written as on a cheque: blanks around
// it, one dollar sign before it and thousands commas are taken ("$300", " $1,250.50 ",
// "1,250"); what is left must be a decimal number. Texts are single-byte (Windows-1252).

#include "core/number/real6.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pq {

enum class AmountVerdict {
    Amount,      // 0 or more, and a plan can hold it
    Empty,       // nothing but blanks (or a lone dollar sign)
    NotAnAmount, // no number: "abc", "3OO", "12$"
    Negative,    // a number below 0: "-20"
    TooLarge,    // more than a plan can hold: "1e40"
};

struct MoneyAmount {
    AmountVerdict Verdict = AmountVerdict::Empty;
    Real6 Value;        // the amount, when Verdict is Amount
    std::string Figure; // the text without the blanks around it and its dollar sign: "1,250.50"
    // The amount in cents when it is written as plain dollars with at most two decimals (no
    // exponent) and is an Amount: "12.5" is 1250, "12.345" and "1e3" have none.
    std::optional<std::int64_t> ExactCents;

    bool IsAmount() const { return Verdict == AmountVerdict::Amount; }
};

// Reads a typed amount of money by the rule above. A minus sign is read as a number below 0
// (Negative), never as an amount: a pledge or a payment is 0 or more.
MoneyAmount ReadMoneyAmount(std::string_view typed);

} // namespace pq
