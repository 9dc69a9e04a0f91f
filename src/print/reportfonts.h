// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font the reports are drawn with, loaded from a known folder instead of whatever the
// machine's font configuration offers: Liberation Sans, which has Arial's widths (the
// reports are laid out for Arial), from the Debian package fonts-liberation2. So a report
// looks the same on every machine, and one without a usable font configuration still prints.

#include <QFont>
#include <QString>
#include <stdexcept>

namespace pq {

// Text the report's font cannot draw: the report fails instead of showing boxes.
class ReportFontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ReportFontError when a printable character of `text` has no glyph in `font`, saying
// so of `what` ("chart"): without a usable font Qt draws every character as a box and calls
// the drawing done. Qt's stand-in when it finds no font at all claims every character; a
// real face has a character map.
void RequireGlyphs(const QFont& font, const QString& text, const QString& what);

// The folder the font files are loaded from: $PAYQUELL_REPORT_FONT_DIR when set (a moved
// installation, the tests), else the package's folder.
QString ReportFontFolder();

// The family name of the loaded report font, loading its four faces on the first call (a
// GUI application must exist). Empty when they cannot be loaded; the machine's own fonts
// are asked for then, and text none of them can draw fails the report.
QString ReportFontFamily();

} // namespace pq
