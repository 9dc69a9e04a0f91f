// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/outputtext.h"

#include <gtest/gtest.h>

#include <string>

using namespace pq;

namespace {

TEST(OutputText, ControlCharactersReachATerminalOnlyAsVisibleEscapes)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"Visa", "Visa"},
        {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"\x1B[2J\x1B]0;x\x07", "\\x1B[2J\\x1B]0;x\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\n", "tab\\x09here\\x0D\\x0A"},
        {"del\x7F", "del\\x7F"},
        {"csi\xC2\x9B"
         "31m",
         "csi\\u009B31m"},
        {"bad\xFF\xC3", "bad\\xFF\\xC3"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"}, // a surrogate is no character
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalText(c.in), c.out) << c.in;
}

// Controls are dropped first, then an apostrophe goes before a cell whose text starts with =, +, -
// or @, so a control in front cannot hide a formula; an = elsewhere is left alone.
TEST(OutputText, CsvCellsCarryNoControlsAndNoFormula)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"Visa Payment", "Visa Payment"},
        {"=HYPERLINK(\"x\") Balance", "'=HYPERLINK(\"x\") Balance"},
        {"+1 Payment", "'+1 Payment"},
        {"-2+3 Payment", "'-2+3 Payment"},
        {"@SUM(A1) Balance", "'@SUM(A1) Balance"},
        {"\x1B=1+1", "'=1+1"}, // a control in front hides nothing
        {std::string("\0\t=x", 4), "'=x"},
        {"a=b", "a=b"},
        {"Caf\xC3\xA9\xC2\x9D\x07", "Caf\xC3\xA9"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvCellText(c.in), c.out) << c.in;
}

} // namespace
