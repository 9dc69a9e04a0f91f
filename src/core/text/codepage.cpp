// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/codepage.h"

#include <array>

namespace pq {

namespace {

// Code points of bytes 0x80 to 0x9F; the others are Latin-1.
constexpr std::array<char32_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t toCodePoint(unsigned char byte)
{
    // Only 0x80 to 0x9F go through the table, indexed from 0; every other byte is its own code
    // point.
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighTable[byte - 0x80];
    return byte;
}

void appendUtf8(std::string& out, char32_t cp)
{
    // Code points are encoded in one, two or three bytes, and three is the widest form written
    // here. For 0xE9 this gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // Each input byte yields at least one output byte, so the input size is a lower bound for the
    // reservation.
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, toCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::optional<char> CodePointToCp1252(char32_t cp)
{
    // Code points 0x80 to 0x9F and above 0xFF are accepted only if the linear search finds them,
    // and position i in the table gives byte 0x80 + i.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == cp)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t extra = 0;
        // The lead byte's high bits give the sequence length and its payload bits. A stray
        // continuation byte or a byte of 0xF8 or above falls to the else branch and fails the
        // whole conversion.
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            return std::nullopt;
        }
        // This fails when the sequence would run past the end; for example, a two-byte lead as the
        // last byte has i + 1 equal to the size.
        if (i + extra >= utf8.size() && extra > 0)
            return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80)
                return std::nullopt;
            // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (c & 0x3F);
        }
        // A single unmappable character rejects the whole text; there is no partial result.
        auto byte = CodePointToCp1252(cp);
        if (!byte)
            return std::nullopt;
        out += *byte;
        i += extra + 1;
    }
    return out;
}

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms,
// no surrogates, nothing above U+10FFFF), or npos.
std::size_t FirstInvalidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads from 0xF5 up would
        // pass U+10FFFF, so all of them fall to the else branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            // Only the second byte has a narrowed range. 0xE0 and 0xF0 raise its floor to exclude
            // overlong forms, 0xED lowers its ceiling to exclude surrogates, and 0xF4 lowers it to
            // stop at U+10FFFF.
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        // A truncated sequence is reported at its lead byte.
        if (i + extra >= text.size())
            return i;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            const unsigned char from = k == 1 ? low : 0x80;
            const unsigned char to = k == 1 ? high : 0xBF;
            // The offset returned is that of the lead byte, not of the bad continuation: for "A"
            // followed by E0 80 80 it is 1.
            if (c < from || c > to)
                return i;
        }
        i += extra + 1;
    }
    return std::string_view::npos;
}

} // namespace pq
