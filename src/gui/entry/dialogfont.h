// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry dialogs' font: MS Sans Serif at 8 points, or the first face of the same build the
// desktop has.

#include <QFont>
#include <QStringList>

namespace pq {

inline QFont EntryDialogFont(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

} // namespace pq
