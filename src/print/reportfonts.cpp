// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/reportfonts.h"

#include "print/qtcodepage.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

#ifndef PAYQUELL_REPORT_FONT_DIR
// The folder used when the build defines none; ReportFontFolder falls back to it whenever the
// environment variable is unset or empty.
#define PAYQUELL_REPORT_FONT_DIR "/usr/share/fonts/truetype/liberation2"
#endif

namespace pq {

void RequireGlyphs(const QFont& font, const QString& text, const QString& what)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const bool real = raw.isValid() && !raw.fontTable("cmap").isEmpty();
    for (const QChar c : text) {
        // Control and other unprintable characters, and spaces, need no glyph, so a text made only
        // of these passes even without a real face.
        if (!c.isPrint() || c.isSpace() || (real && raw.supportsCharacter(c)))
            continue;
        throw ReportFontError(
            toCp1252(QStringLiteral("The %1's text cannot be drawn: no font has the character %2 "
                                    "(the report font is loaded from %3; the package "
                                    "fonts-liberation2 installs it).")
                         .arg(what, QString(c), ReportFontFolder())));
    }
}

QString ReportFontFolder()
{
    const QString folder = qEnvironmentVariable("PAYQUELL_REPORT_FONT_DIR");
    // An empty variable is treated like an unset one, so PAYQUELL_REPORT_FONT_DIR= still finds the
    // built-in folder.
    return folder.isEmpty() ? QStringLiteral(PAYQUELL_REPORT_FONT_DIR) : folder;
}

QString ReportFontFamily()
{
    // A function-local static runs the loader once per process; an empty result is kept too, so a
    // failed load is not retried on later calls.
    static const QString family = [] {
        QString loaded;
        for (const char* face : {"Regular", "Bold", "Italic", "BoldItalic"}) {
            const QString file =
                ReportFontFolder() + QStringLiteral("/LiberationSans-%1.ttf").arg(QLatin1String(face));
            const int id = QFontDatabase::addApplicationFont(file);
            const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
            // Returning here leaves any faces added before this one registered with the font
            // database, but the family reported is empty.
            if (families.isEmpty())
                return QString(); // all four or none: a missing face would be made up
            // Only the last face's first family name survives the loop, so all four files must
            // report the same family.
            loaded = families.constFirst();
        }
        return loaded;
    }();
    return family;
}

} // namespace pq
