// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/qtcodepage.h"

#include "core/text/codepage.h"

namespace pq {

QString fromCp1252(std::string_view bytes)
{
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

std::string toCp1252(const QString& text)
{
    // The whole text is converted at once first. Only when that fails is each code point mapped
    // alone, with "?" for any the code page lacks.
    if (auto bytes = Utf8ToCp1252(text.toStdString()))
        return *bytes;
    std::string out;
    for (const char32_t c : text.toStdU32String()) {
        const auto byte = CodePointToCp1252(c);
        out += byte ? *byte : '?';
    }
    return out;
}

// Unlike toCp1252, characters that cannot be held are dropped, not replaced. `dropped` is reset
// first, so a flag reused from an earlier call does not carry over.
std::string cp1252Part(const QString& text, bool& dropped)
{
    std::string bytes;
    dropped = false;
    for (const char32_t codePoint : text.toStdU32String()) {
        if (const auto byte = CodePointToCp1252(codePoint))
            bytes += *byte;
        else
            dropped = true;
    }
    return bytes;
}

bool holdsOnlyCp1252(const QString& text)
{
    return Utf8ToCp1252(text.toStdString()).has_value();
}

} // namespace pq
