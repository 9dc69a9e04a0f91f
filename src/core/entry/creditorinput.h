// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic behind the creditor dialog's fields: how a numeric field is read, how each
// field is normalised when it is left, and the smallest monthly payment that ever pays a
// debt off. Texts are the fields' single-byte texts.

#include <optional>
#include <string>
#include <string_view>

namespace pq {

// A numeric field's text, read.
struct AmountReading {
    long double value = 0.0L; // 0 for a text that cannot be read
    // The number is well formed but too large to keep: a list of thirty such amounts, rounded
    // to cents, would owe more than the plan's whole-dollar figures count (a 19-digit balance,
    // 1e19). Such a text is refused, never stored, so the list's totals can always be formed.
    bool tooLarge = false;
};
AmountReading ReadAmount(std::string_view text);

// The largest amount the fields keep: thirty of it, rounded to cents and kept as the plan
// keeps it, still lie below LargestCountedDollars (about $307,445,697,911,438,267 each).
// False for anything larger (and for a value that is no number).
bool AmountFitsAList(long double value);

// Digits with at most one point: what the numeric fields can hold.
bool IsNumericFieldText(std::string_view text);

// The rate field as it is left: its first 5 characters read, a negative value taken as 0,
// rounded to cents, written with two decimals and cut to 5 characters (99.99 at most).
std::string NormaliseAprText(std::string_view text);

// The balance and payment fields as they are left: a negative value taken as 0, rounded to
// cents, written with two decimals. Nothing when the text is too large.
std::optional<std::string> NormaliseAmountText(std::string_view text);

// The payment cap as it is left: below 10.00 it is raised to 10.00 (raised is then true);
// rounded to cents and written with two decimals. Nothing when the text is too large.
struct CapText {
    std::string text;
    bool raised = false;
};
std::optional<CapText> NormaliseCapText(std::string_view text);

// One month's interest plus 0.05 % of the balance, cut to whole dollars, plus one dollar;
// 1.00 when the rate is 0 or less. A smaller payment would never pay the debt off.
// 1000 at 18 % gives 16.00.
long double MinimumPayment(long double aprPercent, long double balance);

// A value as the fields keep it: rounded to cents, and 0 (never -0) for anything not above 0.
long double CentsNotBelowZero(long double value);

} // namespace pq
