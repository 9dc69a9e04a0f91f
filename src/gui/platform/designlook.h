// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look the analysis windows share: colours given in the design's 0x00BBGGRR numbers, the
// design's fonts sized in pixels with metric-compatible faces standing in, panels that show
// one value, and the small glyphs of the bitmap buttons.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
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

// A filled panel (a QLabel) with plain text: a name with "&" or "<" shows as it is.
QLabel* makePanel(QWidget* parent, const QString& name, const QString& text, const QColor& background,
                  const QColor& foreground, Qt::Alignment alignment = Qt::AlignCenter,
                  QFrame::Shadow shadow = QFrame::Sunken);
// A plain filled rectangle (ticks, axes, bars, shadows, the gauge).
QFrame* makeBlock(QWidget* parent, const QString& name, const QColor& colour);
void setBackground(QWidget* widget, const QColor& colour);
void setForeground(QWidget* widget, const QColor& colour);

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
