// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/moneytext.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace pq {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The C locale, whatever the program's locale is, so "." is always the decimal point.
locale_t cLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Inserts commas before the given 1-based positions, each counted in the text as it stands
// after the previous insertion.
std::string insertCommas(std::string s, std::initializer_list<std::size_t> positions)
{
    for (std::size_t p : positions)
        s.insert(p - 1, 1, ',');
    return s;
}

// Grouping by the length of the two-decimal text.
std::string groupTwoDecimal(std::string s)
{
    switch (s.size()) {
    case 7: return insertCommas(std::move(s), {2});
    case 8: return insertCommas(std::move(s), {3});
    case 9: return insertCommas(std::move(s), {4});
    case 10: return insertCommas(std::move(s), {2, 6});
    case 11: return insertCommas(std::move(s), {3, 7});
    case 12: return insertCommas(std::move(s), {4, 8});
    case 13: return insertCommas(std::move(s), {2, 6, 10});
    case 14: return insertCommas(std::move(s), {3, 7, 11});
    case 15: return insertCommas(std::move(s), {4, 8, 12});
    case 16: return insertCommas(std::move(s), {2, 6, 10, 14});
    default: return s;
    }
}

// Grouping by the length of a whole number's digits.
std::string groupWhole(std::string s)
{
    switch (s.size()) {
    case 4: return insertCommas(std::move(s), {2});
    case 5: return insertCommas(std::move(s), {3});
    case 6: return insertCommas(std::move(s), {4});
    case 7: return insertCommas(std::move(s), {2, 6});
    case 8: return insertCommas(std::move(s), {3, 7});
    case 9: return insertCommas(std::move(s), {4, 8});
    case 10: return insertCommas(std::move(s), {2, 6, 10});
    default: return s;
    }
}

// Negative amounts (which the program only meets in hand-made plans) are grouped as their
// magnitude and the minus sign put in front: -1,234.56 rather than the length table's
// -1234.56, so a reader sees the same grouping on both sides of zero.
template <typename Group> std::string groupSigned(const std::string& s, Group group)
{
    if (!s.empty() && s[0] == '-')
        return "-" + group(s.substr(1));
    return group(s);
}

} // namespace

DecimalReading ReadDecimal(std::string_view text)
{
    DecimalReading invalid;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return invalid;
    const std::size_t start = i;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    bool sawDigitOrPoint = false;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        sawDigitOrPoint = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        sawDigitOrPoint = true;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    if (!sawDigitOrPoint)
        return invalid;
    const std::size_t mantissaEnd = i;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        if (i == text.size() || !isDigit(text[i]))
            return invalid;
        while (i < text.size() && isDigit(text[i])) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponent >= 5000)
            return invalid;
        if (negative)
            exponent = -exponent;
    }
    if (i != text.size())
        return invalid;

    // The mantissa as strtold reads it: a lone point or a missing integer part gets a 0.
    std::string number(text.substr(start, mantissaEnd - start));
    std::size_t point = number.find('.');
    std::size_t firstDigit = (number[0] == '+' || number[0] == '-') ? 1 : 0;
    if (point == firstDigit)
        number.insert(firstDigit, "0");
    number += 'e' + std::to_string(exponent);

    errno = 0;
    char* end = nullptr;
    long double value = strtold_l(number.c_str(), &end, cLocale());
    if (errno == ERANGE && std::isinf(value)) {
        invalid.outOfRange = true;
        return invalid;
    }
    if (std::isinf(value) || std::isnan(value)) {
        invalid.outOfRange = true;
        return invalid;
    }
    return DecimalReading{value, true, false};
}

Real6 ParseMoneyText(std::string_view text)
{
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text)
        if (c != ',' && c != ' ')
            cleaned += c;
    return Real6(ReadDecimal(cleaned).value);
}

std::string TwoDecimalText(long double value)
{
    if (std::isnan(value) || std::isinf(value))
        return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    // 18 significant digits: d.ddddddddddddddddde±x
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", value);
    const std::string sci(buffer);
    const bool negative = sci[0] == '-';
    const std::size_t digitsAt = negative ? 1 : 0;
    std::string digits;
    digits += sci[digitsAt];
    std::size_t ePos = sci.find('e');
    digits += sci.substr(digitsAt + 2, ePos - (digitsAt + 2));
    const int exponent = std::atoi(sci.c_str() + ePos + 1);

    // Digit k of `digits` (0-based) has weight 10^(exponent - k). Keep the digits down to
    // weight 10^-2 and round at the next one, five and up rounding up in magnitude.
    const int keep = exponent + 3; // number of digits down to the hundredths
    std::string kept;              // whole digits and two decimals, without the point
    if (keep <= 0) {
        const bool up = keep == 0 && digits[0] >= '5';
        kept = up ? "1" : "0";
    } else {
        bool up =
            static_cast<std::size_t>(keep) < digits.size() && digits[static_cast<std::size_t>(keep)] >= '5';
        kept = digits.substr(0, std::min<std::size_t>(static_cast<std::size_t>(keep), digits.size()));
        kept.append(static_cast<std::size_t>(keep) > digits.size()
                        ? static_cast<std::size_t>(keep) - digits.size()
                        : 0,
                    '0');
        for (std::size_t k = kept.size(); up && k-- > 0;) {
            if (kept[k] == '9') {
                kept[k] = '0';
            } else {
                ++kept[k];
                up = false;
            }
        }
        if (up)
            kept.insert(kept.begin(), '1');
    }
    if (kept.size() < 3)
        kept.insert(0, 3 - kept.size(), '0');
    std::string result = kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    const bool zero = kept.find_first_not_of('0') == std::string::npos;
    return negative && !zero ? "-" + result : result;
}

std::string FormatMoney(long double value)
{
    return groupSigned(TwoDecimalText(value), groupTwoDecimal);
}

std::string FormatMoneyColumn(long double value)
{
    std::string s = TwoDecimalText(value);
    std::size_t spaces = 0;
    switch (s.size()) {
    case 4: spaces = 16; break;
    case 5: spaces = 14; break;
    case 6: spaces = 12; break;
    case 7: spaces = 9; break;
    case 8: spaces = 7; break;
    case 9: spaces = 5; break;
    case 10: spaces = 2; break;
    default: return s; // ten million and more: no commas, no padding
    }
    return std::string(spaces, ' ') + groupSigned(s, groupTwoDecimal);
}

std::string FormatThousands(std::int64_t value)
{
    return groupSigned(std::to_string(value), groupWhole);
}

std::string FormatDollars(std::int64_t value)
{
    return "$" + FormatThousands(value);
}

std::string TrimLeadingBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return std::string(text.substr(i));
}

std::string TrimTrailingBlanks(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return std::string(text.substr(0, n));
}

std::string TrimBlanks(std::string_view text)
{
    return TrimTrailingBlanks(TrimLeadingBlanks(text));
}

} // namespace pq
