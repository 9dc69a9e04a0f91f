// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/entry/creditorinput.h"

#include "core/number/real6.h"
#include "core/number/rounding.h"
#include "core/plan/planrecord.h"
#include "core/text/moneytext.h"

#include <algorithm>

namespace pq {

namespace {

// Both the text read and the text written are cut to this many characters, so the longest rate
// kept is 99.99.
constexpr std::size_t AprTextLength = 5;
// The floor for a payment cap: NormaliseCapText raises anything below it to this and sets raised.
constexpr long double SmallestCap = 10.0L;

} // namespace

AmountReading ReadAmount(std::string_view text)
{
    const DecimalReading reading = ReadDecimal(text);
    AmountReading amount;
    // A well-formed number too big to read leaves value at 0 and only tooLarge set.
    if (reading.outOfRange) {
        amount.tooLarge = true;
        return amount;
    }
    amount.value = reading.value;
    amount.tooLarge = !AmountFitsAList(reading.value);
    return amount;
}

bool AmountFitsAList(long double value)
{
    // The self-comparison is false only for NaN.
    if (!(value == value) || !Real6::fits(roundToCents(value)))
        return false;
    // Rounded to cents and to the plan's own precision before multiplying, and tested on both
    // sides, so a huge negative amount is refused as well.
    const long double thirty = Real6::round(roundToCents(value)) * MaxCreditors; // as the plan keeps it
    return thirty < LargestCountedDollars && thirty > -LargestCountedDollars;
}

bool IsNumericFieldText(std::string_view text)
{
    // Empty text passes, since all_of holds on nothing.
    if (std::count(text.begin(), text.end(), '.') > 1)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

long double CentsNotBelowZero(long double value)
{
    // NaN, negatives and amounts that round to nothing all come out as a literal 0.0L.
    const long double rounded = value > 0 ? roundToCents(value) : 0.0L;
    return rounded > 0 ? rounded : 0.0L;
}

std::string NormaliseAprText(std::string_view text)
{
    // Only the first five characters are read: "123.456" reads as 123.4, is written 123.40 and cut
    // to "123.4".
    const long double rate = CentsNotBelowZero(ReadDecimal(text.substr(0, AprTextLength)).value);
    return TwoDecimalText(rate).substr(0, AprTextLength);
}

std::optional<std::string> NormaliseAmountText(std::string_view text)
{
    const AmountReading amount = ReadAmount(text);
    if (amount.tooLarge)
        return std::nullopt;
    return TwoDecimalText(CentsNotBelowZero(amount.value));
}

std::optional<CapText> NormaliseCapText(std::string_view text)
{
    const AmountReading amount = ReadAmount(text);
    if (amount.tooLarge)
        return std::nullopt;
    CapText cap;
    long double value = amount.value;
    // A cap of 7.50 becomes 10.00, with raised set.
    if (value < SmallestCap) {
        value = SmallestCap;
        cap.raised = true;
    }
    cap.text = TwoDecimalText(roundToCents(value));
    return cap;
}

long double MinimumPayment(long double aprPercent, long double balance)
{
    if (aprPercent <= 0)
        return 1.0L;
    // For 2500 at 12 %: 0.01 + 0.0005 = 0.0105, times 2500 is 26.25, cut to 26, plus one gives
    // 27.00.
    return truncateToward0(balance * (aprPercent / 1200.0L + 0.0005L)) + 1.0L;
}

} // namespace pq
