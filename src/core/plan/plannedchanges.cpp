// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/plannedchanges.h"

#include "core/entry/creditorinput.h"

#include <algorithm>
#include <cstdio>

namespace pq {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only called on text that isDigit has already accepted, at most four characters, so the sum
// cannot overflow; "0307" gives 307.
int digitsValue(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

std::optional<CalendarMonth> ReadChangeMonth(std::string_view text)
{
    // The shape is checked before any digit: "2024-3" (six characters) and "2024/03" are refused
    // here.
    if (text.size() != 7 || text[4] != '-')
        return std::nullopt;
    const std::string_view year = text.substr(0, 4);
    const std::string_view month = text.substr(5, 2);
    if (!std::all_of(year.begin(), year.end(), isDigit) || !std::all_of(month.begin(), month.end(), isDigit))
        return std::nullopt;
    const int y = digitsValue(year);
    const int m = digitsValue(month);
    // Leading zeros are allowed, so "0999-05" reads as 999 and is refused by the year range, as
    // are months "00" and "13".
    if (y < MinChangeYear || y > MaxChangeYear || m < 1 || m > 12)
        return std::nullopt;
    return CalendarMonth{static_cast<std::int16_t>(y), static_cast<std::int16_t>(m)};
}

std::string ChangeMonthText(const CalendarMonth& month)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d", int{month.Year}, int{month.Month});
    return text;
}

std::optional<Real6> ReadChangeMoney(std::string_view text)
{
    // An empty text and a lone point are refused before ReadAmount is called.
    if (text.empty() || text == "." || !IsNumericFieldText(text))
        return std::nullopt;
    const AmountReading amount = ReadAmount(text);
    if (amount.tooLarge)
        return std::nullopt;
    return Real6(CentsNotBelowZero(amount.value));
}

std::optional<Real6> ReadChangeRate(std::string_view text)
{
    const std::optional<Real6> rate = ReadChangeMoney(text);
    // The bound is inclusive: 100 is accepted, 100.01 is not.
    if (!rate || rate->value() > 100.0L)
        return std::nullopt;
    return rate;
}

std::int32_t RunMonthOf(const CalendarMonth& when, std::int16_t startMonth, std::int16_t startYear)
{
    // Worked example: a run starting March 2024 puts May 2024 at 2 + 1 = 3, and February 2024 at
    // 0.
    return when.Index() - CalendarMonth{startYear, startMonth}.Index() + 1;
}

bool ChangeIsUsed(const PlannedChange& change, std::int16_t startMonth, std::int16_t startYear)
{
    // A pledge change dated in the start month gets run month 1 < 2 and is not used; an extra
    // payment dated then is.
    return RunMonthOf(change.When, startMonth, startYear) >= FirstEffectiveMonth(change.Kind);
}

void DropCreditorChanges(PlannedChanges& changes, std::uint8_t creditorId)
{
    // Only rate changes are matched, so extra payments and pledge changes survive even if their
    // Creditor field held the id.
    std::erase_if(changes, [creditorId](const PlannedChange& c) {
        return c.Kind == ChangeKind::RateChange && c.Creditor == creditorId;
    });
}

} // namespace pq
