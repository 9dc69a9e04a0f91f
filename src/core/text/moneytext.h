// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading decimal text and writing money, percent and whole-dollar text. Every amount the
// program shows or prints passes through these functions; each is pure. Texts are
// single-byte (Windows-1252) strings.

#include "core/number/real6.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pq {

struct DecimalReading {
    long double value = 0.0L; // 0 when the text is not valid
    bool valid = false;
    // The text is a well-formed number whose value lies beyond the extended range
    // (for example 1e4999); it is not valid and reads as 0.
    bool outOfRange = false;
};

// Leading spaces, an optional sign, digits with an optional point, an optional exponent of
// fewer than 5000; nothing after it, not even a space.
DecimalReading ReadDecimal(std::string_view text);

// Commas and spaces removed, then ReadDecimal (0 when not valid), as a 6-byte real.
// Throws Real6Overflow when the number does not fit the 6-byte real.
Real6 ParseMoneyText(std::string_view text);

// Plain fixed point with exactly two decimals: 18 significant digits first, then the digits
// rounded at the second decimal, a following 5 or more rounding up in magnitude.
std::string TwoDecimalText(long double value);

// TwoDecimalText with thousands commas: 1,234,567.89.
std::string FormatMoney(long double value);

// FormatMoney padded with leading spaces for the creditor grid's money columns. Ten
// million dollars and more are shown plainly, without commas or padding.
std::string FormatMoneyColumn(long double value);

// "$" and the comma-grouped whole number: $1,234,567,890.
std::string FormatDollars(std::int64_t value);

// FormatDollars without the dollar sign.
std::string FormatThousands(std::int64_t value);

// Removes spaces (only the space character) from the start or the end.
std::string TrimLeadingBlanks(std::string_view text);
std::string TrimTrailingBlanks(std::string_view text);
// Both: "  Jun 2030 " is "Jun 2030".
std::string TrimBlanks(std::string_view text);

} // namespace pq
