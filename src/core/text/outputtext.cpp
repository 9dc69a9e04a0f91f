// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/outputtext.h"

#include <cstdint>
#include <cstdio>

namespace pq {

namespace {

// The next character of UTF-8 text: its code point and length, or length 0 for a byte that
// does not begin a well-formed character.
struct Character {
    std::uint32_t code = 0;
    std::size_t length = 0;
};

// Decodes one character at `at`, which the caller keeps below the text's size. The lead-byte
// ranges already refuse C0, C1 and F5 to FF, which can only begin overlong or too-large forms.
// Example: "\xC3\xA9" gives 0x03 from the lead and 0x29 from the next byte, (0x03 << 6) | 0x29 =
// 0xE9, length 2.
Character nextCharacter(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char first = byte(0);
    if (first < 0x80)
        return {first, 1};
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, code = first & 0x1Fu, least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, code = first & 0x0Fu, least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, code = first & 0x07u, least = 0x10000;
    } else {
        return {};
    }
    // A character cut off by the end of the text is not well formed, so its lead byte is handled
    // alone.
    if (at + length > text.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        code = (code << 6) | (byte(i) & 0x3Fu);
    }
    // `least` refuses overlong encodings such as E0 80 80 for U+0000; surrogate halves are no
    // characters in UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return {code, length};
}

bool isControl(std::uint32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::string escape(const char* format, unsigned value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

std::string TerminalText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Character c = nextCharacter(utf8, at);
        if (c.length == 0) {
            // Only the bad byte is escaped; the following byte is read afresh, so a well-formed
            // character right after it is kept.
            out += escape("\\x%02X", static_cast<unsigned char>(utf8[at]));
            ++at;
            continue;
        }
        if (isControl(c.code))
            out += escape(c.code < 0x80 ? "\\x%02X" : "\\u%04X", c.code);
        else
            out.append(utf8.substr(at, c.length));
        at += c.length;
    }
    return out;
}

std::string TextWithoutControls(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Character c = nextCharacter(utf8, at);
        if (c.length == 0) {
            ++at; // not text: left out with the controls
            continue;
        }
        // U+FFFE and U+FFFF are no characters to XML either.
        if (!isControl(c.code) && c.code != 0xFFFE && c.code != 0xFFFF)
            out.append(utf8.substr(at, c.length));
        at += c.length;
    }
    return out;
}

std::string XmlText(std::string_view utf8)
{
    // Escaping byte by byte cannot split a character: the five escaped bytes are below 0x80, and
    // UTF-8 continuation bytes never are.
    const std::string text = TextWithoutControls(utf8);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string CsvCellText(std::string_view utf8)
{
    std::string out = TextWithoutControls(utf8);
    // Checked after the controls are gone, so "\t=SUM(A1)" still becomes "'=SUM(A1)".
    if (!out.empty() &&
        (out.front() == '=' || out.front() == '+' || out.front() == '-' || out.front() == '@'))
        out.insert(out.begin(), '\'');
    return out;
}

} // namespace pq
