// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Print Status box: a small box on a black shadow, titled "Print Status", that tells which
// report is being printed. Hidden until a print run shows it. The window gives its place;
// the box makes its own controls (PrintStatus, PrintStatusTitle, lblPrintStatus and the
// shadow), or takes those a window's layout file made.

#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace pq {

class PrintStatusBox {
public:
    enum class Look {
        Raised, // a raised grey box, the title on a sunken highlight panel
        Boxed,  // a white box in a thin black line, the title on the highlight colour
    };
    struct Place {
        QRect box;                                          // in the window's client coordinates
        int shadowOffset = 4;                               // the shadow lies this much to the right and down
        QString shadowName = QStringLiteral("PrintShadow"); // the shadow's objectName
        Look look = Look::Raised;
        // In a window that may be resized: the box is shown in the middle of the window as
        // it is then, `box` giving its size alone.
        bool centred = false;
    };
    // The place of the box in a window that may be resized: a boxed one, 260 by 90 pixels,
    // in the window's middle.
    static Place resizablePlace(const QString& shadowName = QStringLiteral("PrintShadow"));

    // Makes the box and its shadow at the place given.
    PrintStatusBox(QWidget* window, const Place& place);
    // Takes the box a layout file made: PrintStatus, PrintStatusTitle and lblPrintStatus, and
    // the shadow of the name given. Throws std::logic_error naming a control that is missing.
    PrintStatusBox(QWidget* window, const QString& shadowName);

    // Shows the box over everything else with the text, painted at once (a print run keeps
    // the event loop waiting).
    void show(const QString& text);
    void setText(const QString& text);
    void hide();
    bool isVisible() const;

    QFrame* frame() const { return m_box; }
    QLabel* label() const { return m_text; }

private:
    QFrame* m_shadow = nullptr;
    QFrame* m_box = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    bool m_centred = false;
    int m_shadowOffset = 0;
};

} // namespace pq
