// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look every window shares: colours given in the design's 0x00BBGGRR numbers, the
// design's fonts with metric-compatible faces standing in, raised and sunken panels that show
// one value, filled boxes and their shadows, and the small glyphs of the bitmap buttons.
// Each look comes as a maker and as a function that gives an existing widget (one a layout
// file made) the same look.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace pq {

// A colour given as 0x00BBGGRR: 8404992 is red 0, green 64, blue 128.
QColor designColour(unsigned bgr);

// A face of the design at a pixel height; where it is missing, the first face of the same
// build the desktop has (so captions keep their widths).
QFont designFont(const QString& face, int pixelHeight, bool bold);
// "System": the bold sans of the old desktop, 16 pixels high.
QFont systemFont();
// "Small Fonts": the tiny face of graph labels.
QFont smallFont();
// MS Sans Serif, bold, 11 pixels: the windows' controls, panels and figures.
QFont controlFont();
// The entry dialogs' font: MS Sans Serif at 8 points, so those dialogs follow the desktop's
// scale.
QFont entryDialogFont(bool bold);

// The ground and the text colours of a widget (Window, Button; WindowText, ButtonText, Text):
// a panel's group, its buttons and edits take them over.
void setBackground(QWidget* widget, const QColor& colour);
void setForeground(QWidget* widget, const QColor& colour);
// The ground and the text colour of a widget alone (Window, WindowText): the buttons and
// edits on it keep the desktop's colours.
void setGroundAndText(QWidget* widget, const QColor& ground, const QColor& text = Qt::black);

// A filled panel (a QLabel) with plain text: a name with "&" or "<" shows as it is.
QLabel* makePanel(QWidget* parent, const QString& name, const QString& text, const QColor& background,
                  const QColor& foreground, Qt::Alignment alignment = Qt::AlignCenter,
                  QFrame::Shadow shadow = QFrame::Sunken);
// The same look on an existing label: plain text, a one-pixel raised or sunken panel frame,
// the text aligned and centred from top to bottom, filled with the colours.
void applyPanelLook(QLabel* label, const QColor& background, const QColor& foreground,
                    Qt::Alignment alignment = Qt::AlignCenter, QFrame::Shadow shadow = QFrame::Sunken);
// A panel in the desktop's button colours (the main window's headings, totals and status bar).
QLabel* makeSystemPanel(QWidget* parent, const QString& name, const QString& text, QFrame::Shadow shadow,
                        Qt::Alignment alignment = Qt::AlignCenter);
void applySystemPanelLook(QLabel* label, QFrame::Shadow shadow, Qt::Alignment alignment = Qt::AlignCenter);

// A filled rectangle without a frame (ticks, axes, bars, the gauge, a graph's ground), at
// `geometry` when one is given (a null rectangle leaves it unplaced). Its colours are set as setGroundAndText
// sets them.
QFrame* makeBox(QWidget* parent, const QString& name, const QColor& ground, const QRect& geometry = QRect());
// A black shadow under `caster`, `offset` pixels to the right and down, stacked just below it
// in the caster's parent. Made once the caster has its place; a caster that moves takes its
// shadow along only through placeShadow.
QFrame* makeShadow(QWidget* caster, const QString& name, int offset);
void placeShadow(QWidget* shadow, QWidget* caster, int offset);

// The glyphs of the bitmap buttons.
enum class Glyph {
    Calculate,
    Table,
    Money,
    Clock,
    Printer,
    Help,
    Done,
    First,
    Left,
    Right,
    Last,
    Up,
    Down,
    Align,
    Save,
};
QIcon glyphIcon(Glyph glyph);

// A bitmap button: its glyph, an optional caption, the hint as tooltip. Screen readers are
// told its caption, or its hint when it has no caption; the hint is its description.
QPushButton* makeBitmapButton(QWidget* parent, const QString& name, Glyph glyph, const QString& caption,
                              const QString& hint, bool tabStop = true);

} // namespace pq
