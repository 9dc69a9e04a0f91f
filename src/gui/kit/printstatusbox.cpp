// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/printstatusbox.h"

#include "gui/kit/look.h"

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace pq {

// Both looks place the title and the text by the box's own width, so only `place.box` decides the
// size; either way the box and its shadow end hidden, and nothing is seen until show() is called.
PrintStatusBox::PrintStatusBox(QWidget* window, const Place& place)
    : m_centred(place.centred), m_shadowOffset(place.shadowOffset)
{
    const QPalette& colours = window->palette();
    const QColor highlight = colours.color(QPalette::Active, QPalette::Highlight);
    const int width = place.box.width();
    if (place.look == Look::Raised) {
        m_box = makeBox(window, u"PrintStatus"_s, silverColour(), place.box);
        m_box->setFrameStyle(QFrame::Panel | QFrame::Raised);
        setBackground(m_box, silverColour());
        m_title = makePanel(m_box, u"PrintStatusTitle"_s, u"Print Status"_s, highlight, Qt::white);
        // The title and the text sit 4 pixels in from each side, so a 260-pixel box gives them 252
        // pixels.
        m_title->setGeometry(4, 4, width - 8, 20);
        m_text = new QLabel(m_box);
        m_text->setObjectName(u"lblPrintStatus"_s);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setAlignment(Qt::AlignCenter);
        m_text->setGeometry(4, 32, width - 8, 30);
    } else {
        m_box = makeBox(window, u"PrintStatus"_s, Qt::white, place.box);
        m_box->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_title = new QLabel(u"Print Status"_s, m_box);
        m_title->setObjectName(u"PrintStatusTitle"_s);
        // The thin line frame takes only 1 pixel, so the title spans the width less 2, flush
        // against the line.
        m_title->setGeometry(1, 1, width - 2, 20);
        m_title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        setGroundAndText(m_title, highlight, colours.color(QPalette::Active, QPalette::HighlightedText));
        m_text = new QLabel(m_box);
        m_text->setObjectName(u"lblPrintStatus"_s);
        m_text->setGeometry(4, 26, width - 8, 30);
        m_text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        // Only this look wraps, so a long report name breaks over the 30-pixel height instead of
        // being cut.
        m_text->setWordWrap(true);
    }
    m_shadow = makeShadow(m_box, place.shadowName, place.shadowOffset);
    m_shadow->hide();
    m_box->hide();
}

// The position 0,0 is only a placeholder: a centred box is moved to the window's middle at each
// show().
PrintStatusBox::Place PrintStatusBox::resizablePlace(const QString& shadowName)
{
    Place place;
    place.box = QRect(0, 0, 260, 90);
    place.shadowName = shadowName;
    place.look = Look::Boxed;
    place.centred = true;
    return place;
}

namespace {

// findChild matches type and name together, so a control of that name but another type counts as
// missing too.
template <typename T> T* required(QWidget* window, const QString& name)
{
    auto* control = window->findChild<T*>(name);
    if (!control)
        throw std::logic_error(window->objectName().toStdString() + " has no " + name.toStdString());
    return control;
}

} // namespace

// Members are filled in the order they are declared, so the first control missing in that order is
// the one the error names; m_centred stays false, leaving the box where the layout put it.
PrintStatusBox::PrintStatusBox(QWidget* window, const QString& shadowName)
    : m_shadow(required<QFrame>(window, shadowName)), m_box(required<QFrame>(window, u"PrintStatus"_s)),
      m_title(required<QLabel>(window, u"PrintStatusTitle"_s)),
      m_text(required<QLabel>(window, u"lblPrintStatus"_s))
{
    m_shadow->hide();
    m_box->hide();
}

void PrintStatusBox::show(const QString& text)
{
    // The parent's size is read at each show, so a resized window still gets the box in its
    // middle: in an 800 by 600 window, a 260 by 90 box gets its top-left at 270, 255.
    if (m_centred) {
        QRect box = m_box->geometry();
        box.moveCenter(m_box->parentWidget()->rect().center());
        m_box->setGeometry(box);
        placeShadow(m_shadow, m_box, m_shadowOffset);
    }
    m_shadow->show();
    m_box->show();
    // The shadow is raised first, so the box then lies above it and both lie above the window's
    // other controls.
    m_shadow->raise();
    m_box->raise();
    m_title->repaint();
    setText(text);
}

void PrintStatusBox::setText(const QString& text)
{
    // Each job runs without returning to the event loop, so the new text is painted here or not
    // until the run ends.
    m_text->setText(text);
    m_text->repaint();
}

void PrintStatusBox::hide()
{
    m_shadow->hide();
    m_box->hide();
}

bool PrintStatusBox::isVisible() const
{
    return m_box->isVisible();
}

} // namespace pq
