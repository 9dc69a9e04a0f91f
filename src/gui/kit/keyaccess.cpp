// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/keyaccess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

void pressWith(QWidget* window, const QKeySequence& key, QAbstractButton* button)
{
    if (!button)
        return;
    auto* shortcut = new QShortcut(key, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled() && button->isVisibleTo(button->window()))
            button->click();
    });
}

// Paints the focus ring over the focused control once the control has painted itself.
class FocusMark : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_painting || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->hasFocus())
            return false;
        m_painting = true;
        QCoreApplication::sendEvent(widget, event); // the control paints itself first
        m_painting = false;
        QPainter painter(widget);
        const QRect r = widget->rect();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(QRectF(r).adjusted(2, 2, -2, -2));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(r.adjusted(3, 3, -4, -4));
        return true;
    }

private:
    bool m_painting = false;
};

// A focus change repaints the control that lost the mark and the one that gains it.
void repaintOnFocusChange(QWidget* old, QWidget* now)
{
    if (old)
        old->update();
    if (now)
        now->update();
}

double luminance(const QColor& colour)
{
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

KeepFocus::KeepFocus(QAbstractButton* button) : m_button(button), m_had(button && button->hasFocus()) {}

KeepFocus::~KeepFocus()
{
    if (m_had && m_button && m_button->isEnabled() && m_button->isVisible() && !m_button->hasFocus())
        m_button->setFocus(Qt::OtherFocusReason);
}

void addWindowKeys(QWidget* window, const WindowKeys& keys)
{
    pressWith(window, QKeySequence::HelpContents, keys.help);
    pressWith(window, QKeySequence::Print, keys.print);
    if (!qobject_cast<QDialog*>(window))
        pressWith(window, QKeySequence(Qt::Key_Escape), keys.done);
    for (QAbstractButton* button : {keys.help, keys.print, keys.done})
        if (button)
            giveMnemonic(button);
}

void addHelpKey(QWidget* window, std::function<void()> showHelp)
{
    auto* shortcut = new QShortcut(QKeySequence::HelpContents, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(showHelp));
}

void giveMnemonic(QAbstractButton* button)
{
    const QString text = button->text();
    if (text.isEmpty() || text.contains(QLatin1Char('&')))
        return;
    QString taken;
    for (const QAbstractButton* other : button->window()->findChildren<QAbstractButton*>()) {
        if (other->window() != button->window())
            continue; // a window of its own, with its own keys
        const QString caption = other->text();
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        if (other != button && at >= 0 && at + 1 < caption.size())
            taken += caption.at(at + 1).toLower();
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i).isLetter() && !taken.contains(text.at(i).toLower())) {
            const QString accessible = button->accessibleName();
            button->setText(text.left(i) + QLatin1Char('&') + text.mid(i));
            if (!accessible.isEmpty())
                button->setAccessibleName(accessible);
            return;
        }
}

void markKeyboardFocus()
{
    static QPointer<FocusMark> mark;
    if (mark || !qApp)
        return;
    mark = new FocusMark(qApp);
    qApp->installEventFilter(mark);
    QObject::connect(qApp, &QApplication::focusChanged, mark, repaintOnFocusChange);
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace pq
