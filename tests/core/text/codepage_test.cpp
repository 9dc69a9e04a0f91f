// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/codepage.h"

#include <gtest/gtest.h>

using namespace pq;

TEST(CodePage, ConvertsBothWays)
{
    EXPECT_EQ(Cp1252ToUtf8("Visa"), "Visa");
    EXPECT_EQ(Cp1252ToUtf8("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
    // The reverse conversion returns an optional, so the expected side is wrapped in std::string
    // to compare against its value.
    EXPECT_EQ(Utf8ToCp1252("Caf\xC3\xA9 \xE2\x82\xAC"), std::string("Caf\xE9 \x80"));
    // Every one of the 256 single bytes must survive a round trip through UTF-8 and back.
    // Comparing the optional with the string fails on an empty result too, and b is streamed so a
    // failing byte is named.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(one)), one) << b;
    }
}

TEST(CodePage, RefusesWhatTheCodePageCannotHold)
{
    EXPECT_FALSE(Utf8ToCp1252("\xE4\xB8\xAD").has_value());     // a CJK character
    EXPECT_FALSE(Utf8ToCp1252("\xF0\x9F\x98\x80").has_value()); // an emoji
    EXPECT_FALSE(Utf8ToCp1252("\xC3").has_value());             // cut-off sequence
    EXPECT_FALSE(Utf8ToCp1252("\xFF").has_value());             // not UTF-8
    // A lead byte with too few continuation bytes must also give an empty result, not a partial
    // string.
    EXPECT_FALSE(Utf8ToCp1252("\xE2\x82").has_value());
}
