// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan's single-byte Windows-1252 texts as Qt strings and back: the one adapter every
// window, the report canvas and the PDF writer use at their edge to the core.

#include <QString>

#include <string>
#include <string_view>

namespace pq {

// Windows-1252 bytes as a Qt string (the five undefined bytes become the control characters
// of the same number).
QString fromCp1252(std::string_view bytes);

// A Qt string as Windows-1252 bytes; a character the code page cannot hold becomes "?"
// (which reads as no number and is no stored name).
std::string toCp1252(const QString& text);

// The Windows-1252 characters of a text, the others left out; `dropped` tells whether any
// character was left out.
std::string cp1252Part(const QString& text, bool& dropped);

// Whether every character of the text has a Windows-1252 byte.
bool holdsOnlyCp1252(const QString& text);

} // namespace pq
