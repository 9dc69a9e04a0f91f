// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/keyaccess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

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

// Where the ring goes: round the whole control, but beside the box of a check box or the
// circle of a radio button, so the ring never hides whether it is ticked.
QRect focusRingRect(const QWidget* widget)
{
    const QRect r = widget->rect();
    const auto* check = qobject_cast<const QCheckBox*>(widget);
    const auto* radio = qobject_cast<const QRadioButton*>(widget);
    if (!check && !radio)
        return r;
    QStyleOptionButton option;
    option.initFrom(widget);
    const QRect box = widget->style()->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, widget);
    if (widget->layoutDirection() == Qt::RightToLeft)
        return QRect(r.topLeft(), QPoint(box.left() - 1, r.bottom()));
    return QRect(QPoint(box.right() + 1, r.top()), r.bottomRight());
}

// A button that shows only a picture tells what it does when the keyboard reaches it, as
// the mouse pointer resting on it does: its hint appears under it. The button, or none.
QAbstractButton* pictureButtonToHint(QWidget* widget, Qt::FocusReason reason)
{
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button || !button->text().isEmpty() || button->toolTip().isEmpty())
        return nullptr;
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
        return nullptr;
    return button;
}

// Paints the focus ring over the focused control once the control has painted itself.
class FocusMark : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            if (QAbstractButton* button = pictureButtonToHint(static_cast<QWidget*>(watched),
                                                              static_cast<QFocusEvent*>(event)->reason())) {
                // Once the focus has settled: a tip shown during the focus change is hidden by
                // it. The mark tells itself to show it when the events of the change are done.
                m_hinted = button;
                QCoreApplication::postEvent(this, new QEvent(ShowHintEvent));
            }
        if (event->type() != QEvent::Paint || m_painting || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->hasFocus())
            return false;
        m_painting = true;
        QCoreApplication::sendEvent(widget, event); // the control paints itself first
        m_painting = false;
        QPainter painter(widget);
        const QRect r = focusRingRect(widget);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(QPen(Qt::black, 2));
        painter.drawRect(QRectF(r).adjusted(2, 2, -2, -2));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(r.adjusted(3, 3, -4, -4));
        return true;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != ShowHintEvent)
            return QObject::event(event);
        if (m_hinted && m_hinted->hasFocus())
            QToolTip::showText(m_hinted->mapToGlobal(QPoint(0, m_hinted->height())), m_hinted->toolTip(),
                               m_hinted);
        return true;
    }

private:
    static constexpr QEvent::Type ShowHintEvent = static_cast<QEvent::Type>(QEvent::User + 1);
    bool m_painting = false;
    QPointer<QAbstractButton> m_hinted; // the picture button whose hint is due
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

// Keeps a button's hint and accessible description telling why it is disabled, and answers
// its Alt letter while it is.
class DisabledReason : public QObject {
public:
    DisabledReason(QAbstractButton* button, QString step)
        : QObject(button), m_button(button), m_hint(button->toolTip()),
          m_description(button->accessibleDescription()), m_step(std::move(step)),
          m_letter(QKeySequence::mnemonic(button->text()))
    {
        button->installEventFilter(this);
        show();
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            show();
        return false;
    }

private:
    void show()
    {
        const bool enabled = m_button->isEnabled();
        m_button->setToolTip(enabled ? m_hint : hintWhileDisabled(m_hint, m_step));
        m_button->setAccessibleDescription(
            enabled ? m_description
                    : hintWhileDisabled(m_description.isEmpty() ? m_hint : m_description, m_step));
        // The button's own letter while it works; this one only while it does not, so the
        // letter never has two owners at once.
        if (enabled) {
            delete m_key;
            m_key = nullptr;
        } else if (!m_key && !m_letter.isEmpty()) {
            m_key = new QShortcut(m_letter, m_button->window());
            m_key->setContext(Qt::WindowShortcut);
            connect(m_key, &QShortcut::activated, this, [this] {
                QToolTip::showText(m_button->mapToGlobal(QPoint(0, m_button->height())), m_button->toolTip(),
                                   m_button);
            });
        }
    }

    QAbstractButton* m_button;
    QString m_hint;
    QString m_description;
    QString m_step;
    QKeySequence m_letter;
    QShortcut* m_key = nullptr;
};

} // namespace

QString hintWhileDisabled(const QString& hint, const QString& step)
{
    return hint + QStringLiteral(" (available after ") + step + QLatin1Char(')');
}

void explainWhileDisabled(QAbstractButton* button, const QString& step)
{
    new DisabledReason(button, step);
}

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

namespace {

// Enter and Delete on a list, handed to what edits and deletes its row.
class ListKeys : public QObject {
public:
    ListKeys(QWidget* list, std::function<void()> edit, std::function<void()> remove)
        : QObject(list), m_edit(std::move(edit)), m_remove(std::move(remove))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Delete) {
            m_remove();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_edit();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_edit;
    std::function<void()> m_remove;
};

} // namespace

void addListKeys(QWidget* list, std::function<void()> edit, std::function<void()> remove)
{
    new ListKeys(list, std::move(edit), std::move(remove));
}

void addHelpKey(QWidget* window, std::function<void()> showHelp)
{
    auto* shortcut = new QShortcut(QKeySequence::HelpContents, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, std::move(showHelp));
}

bool typesCharacters(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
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
