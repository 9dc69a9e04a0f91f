// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/moneyamount.h"

#include "core/text/moneytext.h"

#include <algorithm>

namespace pq {

namespace {

// The blanks a typed text may have around it: spaces, tabs, line ends and the no-break space
// (0xA0 in Windows-1252) that a text pasted from a web page brings.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' ||
           static_cast<unsigned char>(c) == 0xA0;
}

std::string_view withoutBlanksAround(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Whole dollars and at most two decimals as cents, or none: at most 15 digits before the
// point, so that the cents fit any figure a sweep counts in.
std::optional<std::int64_t> exactCents(std::string_view digits)
{
    const std::size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    auto allDigits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 15 || fraction.size() > 2 || !allDigits(whole) ||
        !allDigits(fraction))
        return std::nullopt;
    std::int64_t cents = 0;
    for (const char c : whole)
        cents = cents * 10 + (c - '0');
    cents *= 100;
    if (!fraction.empty())
        cents += (fraction[0] - '0') * 10 + (fraction.size() == 2 ? fraction[1] - '0' : 0);
    return cents;
}

} // namespace

MoneyAmount ReadMoneyAmount(std::string_view typed)
{
    MoneyAmount amount;
    std::string_view figure = withoutBlanksAround(typed);
    if (!figure.empty() && figure.front() == '$')
        figure = withoutBlanksAround(figure.substr(1));
    amount.Figure = std::string(figure);
    if (figure.empty()) {
        amount.Verdict = AmountVerdict::Empty;
        return amount;
    }
    std::string digits(figure);
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    const DecimalReading reading = ReadDecimal(digits);
    if (reading.outOfRange) {
        amount.Verdict = digits.front() == '-' ? AmountVerdict::Negative : AmountVerdict::TooLarge;
        return amount;
    }
    // ReadDecimal takes leading spaces, which a comma between blanks ("1 ,5") would leave.
    if (!reading.valid || digits.front() == ' ') {
        amount.Verdict = AmountVerdict::NotAnAmount;
        return amount;
    }
    if (reading.value < 0.0L) { // "-0" is no less than nothing
        amount.Verdict = AmountVerdict::Negative;
        return amount;
    }
    try {
        amount.Value = Real6(reading.value);
    } catch (const Real6Overflow&) {
        amount.Verdict = AmountVerdict::TooLarge;
        return amount;
    }
    amount.Verdict = AmountVerdict::Amount;
    amount.ExactCents = exactCents(digits);
    return amount;
}

} // namespace pq
