// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text that a plan file or a file name supplies (creditor names, paths), made harmless for
// where it is written. Every output that shows such text calls one of these: a terminal
// would obey escape sequences hidden in a name, a spreadsheet would run a cell that starts
// like a formula, and an SVG file would take a name for markup.

#include <string>
#include <string_view>

namespace pq {

// UTF-8 text for a terminal: control characters (U+0000 to U+001F, U+007F and U+0080 to
// U+009F) become visible escapes, "\x1B" and "\u009B", and so does a byte that is not
// UTF-8 ("\xFF"). Everything else stays as it is.
std::string TerminalText(std::string_view utf8);

// UTF-8 text with its control characters (U+0000 to U+001F, U+007F and U+0080 to U+009F)
// and every byte that is not UTF-8 left out: a name as a drawing or a description shows it.
std::string TextWithoutControls(std::string_view utf8);

// UTF-8 text for XML and SVG (a title, a description, a text element): TextWithoutControls,
// which XML needs (it forbids most control characters even as references), then "&", "<",
// ">", '"' and "'" written as entities, so a name is only ever text, never markup.
std::string XmlText(std::string_view utf8);

// UTF-8 text for one CSV cell: control characters are left out, and a cell that then starts
// with "=", "+", "-" or "@" gets an apostrophe in front, so a spreadsheet shows it as text
// instead of running it as a formula. The caller still quotes the cell as CSV needs.
std::string CsvCellText(std::string_view utf8);

} // namespace pq
