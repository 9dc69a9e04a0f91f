// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between the plan's single-byte Windows-1252 texts and UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace pq {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252 bytes; nothing when the text holds a character the code page
// cannot hold, or is not valid UTF-8.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms,
// no surrogates, nothing above U+10FFFF), or npos when the whole text is.
std::size_t FirstInvalidUtf8(std::string_view text);

// The Windows-1252 byte of one Unicode code point, or nothing.
std::optional<char> CodePointToCp1252(char32_t codePoint);

} // namespace pq
