// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/fittedtext.h"

#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace pq {

namespace {

const char* const WholeLineProperty = "payquellWholeLine";

void refitLine(QLabel* label)
{
    const QString whole = wholeLine(label);
    const QString shown = fittedText(whole, label->fontMetrics(), textRoom(label));
    label->setText(shown);
    label->setToolTip(shown == whole ? QString() : whole);
}

// Fits a label's line again when its room or its font changes.
class LineFitter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            refitLine(static_cast<QLabel*>(watched));
        return false;
    }
};

} // namespace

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

void showFittedLine(QLabel* label, const QString& text)
{
    if (!label->property(WholeLineProperty).isValid())
        label->installEventFilter(new LineFitter(label));
    label->setProperty(WholeLineProperty, text);
    label->setAccessibleName(text);
    refitLine(label);
}

QString wholeLine(const QLabel* label)
{
    return label->property(WholeLineProperty).toString();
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

namespace {

// "<caption>: <value>", as a screen reader is told a value (see showValue).
QString spokenValue(const QString& caption, const QString& whole, const QString& emptyValue)
{
    const QString value = whole.trimmed();
    // A money panel not worked out yet shows its "$" alone: no value either.
    const bool none = value.isEmpty() || (!emptyValue.isEmpty() && value == QLatin1String("$"));
    return caption + QStringLiteral(": ") + (none ? emptyValue : value);
}

} // namespace

void showValue(QLabel* panel, const QString& caption, const QString& text, const QString& emptyValue)
{
    const QString whole = visibleText(text);
    const QString shown = fittedText(whole, panel->fontMetrics(), textRoom(panel));
    panel->setText(shown);
    panel->setToolTip(shown == whole ? QString() : whole.trimmed());
    panel->setAccessibleName(spokenValue(caption, whole, emptyValue));
}

void showValue(QLineEdit* edit, const QString& caption, const QString& text, const QString& emptyValue)
{
    const QString whole = visibleText(text);
    edit->setText(whole);
    edit->setCursorPosition(0);
    // A figure wider than its box (only a hand-made plan has one) is readable in full by
    // pointing at it.
    const int room = edit->contentsRect().width() - 4;
    edit->setToolTip(edit->fontMetrics().horizontalAdvance(whole) > room ? whole : QString());
    edit->setAccessibleName(spokenValue(caption, whole, emptyValue));
}

bool fitWordsToHeight(QLabel* label, QFont face)
{
    const auto fits = [label] { return label->heightForWidth(label->width()) <= label->height(); };
    const int pixels = QFontInfo(face).pixelSize();
    for (int size = pixels; size >= std::min(pixels, 9); --size) {
        face.setPixelSize(size);
        label->setFont(face);
        if (fits())
            return true;
    }
    return fits();
}

} // namespace pq
