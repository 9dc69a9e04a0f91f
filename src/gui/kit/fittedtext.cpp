// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/fittedtext.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace pq {

QString visibleText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            shown += c;
    return shown;
}

QString fittedText(const QString& text, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    QString trimmed = text.trimmed();
    if (metrics.horizontalAdvance(trimmed) <= room)
        return trimmed;
    return metrics.elidedText(trimmed, Qt::ElideRight, room);
}

int textRoom(const QLabel* label)
{
    // A framed label without an indent of its own keeps half an "x" clear of its frame.
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    return label->contentsRect().width() - 2 * label->margin() - std::max(0, indent);
}

QString NotCalculatedYet()
{
    return QStringLiteral("not calculated yet");
}

QString spokenFigure(const QString& text)
{
    const QString value = visibleText(text).trimmed();
    return value.isEmpty() || value == QLatin1String("$") ? NotCalculatedYet() : value;
}

void showValue(QLabel* panel, const QString& caption, const QString& text, const QString& emptyValue)
{
    const QString whole = visibleText(text);
    const QString shown = fittedText(whole, panel->fontMetrics(), textRoom(panel));
    panel->setText(shown);
    panel->setToolTip(shown == whole ? QString() : whole.trimmed());
    const QString value = whole.trimmed();
    // A money panel not worked out yet shows its "$" alone: no value either.
    const bool none = value.isEmpty() || (!emptyValue.isEmpty() && value == QLatin1String("$"));
    panel->setAccessibleName(caption + QStringLiteral(": ") + (none ? emptyValue : value));
}

} // namespace pq
