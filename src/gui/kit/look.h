// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look every window shares: the design's fonts with metric-compatible faces standing in,
// raised and sunken panels that show one value, filled boxes and their shadows, the notice of
// a plan that never ends, and the small glyphs of the bitmap buttons.
// Each look comes as a maker and as a function that gives an existing widget (one a layout
// file made) the same look.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QRect>
#include <QString>

#include <span>

class QLabel;
class QWidget;

namespace pq {

// A face of the design at a pixel height; where it is missing, the first face of the same
// build the desktop has (so captions keep their widths).
QFont designFont(const QString& face, int pixelHeight, bool bold);

// The design's silver: the ground of its boxes and of a figure that is not the best of its row.
QColor silverColour();
// The ground of the best figure of a row of figures compared (white bold text on it).
QColor bestFigureColour();

// The least contrast a text and its ground are given: 4.5:1, what the accessibility
// guidelines ask of text below 18 points.
inline constexpr double ReadableContrast = 4.5;

// A text colour and its ground that read: as they are when they reach ReadableContrast, else
// the darker of the two darkened, its hue kept, by the least that reaches it (white on the
// olive panel keeps its white on an olive a shade darker; two dark colours end with black).
struct ColourPair {
    QColor ink;
    QColor ground;
};
ColourPair readablePair(const QColor& ink, const QColor& ground);

// How much larger than the design's desktop (9 points at 96 dots an inch) the desktop's
// text is: its font's size times the font resolution, against those; never below 1.
double desktopTextScale();
// The pixel height of a face of the design smaller than the controls' 11 pixels (graph
// labels, the "Yr" and "Mo" captions): the design's height at 100 %, grown with the desktop's
// text, so what the design drew small never stays smaller than the user asked text to be.
// A device pixel ratio of 1.5 or 2 scales it as it scales every font.
int readablePixels(int designPixels);

// The property in which a widget whose face grew with the desktop's text keeps the design's
// pixel height of that face.
inline constexpr const char* DesignPixelsProperty = "designPixels";
// The design's pixel height of the face a widget shows, when that face grew with the
// desktop's text (on the widget or the parent it takes its font from); 0 when it did not.
int grownDesignPixels(const QWidget* widget);

// A label whose text grew with the desktop's: as small again as its box needs across (never
// below the design's size) and as tall as the letters it shows, about its middle (what it
// holds of its line above and below them is blank). A label whose face did not grow, or
// that has a frame, is left as it is.
void fitGrownText(QLabel* label);

// A row of value panels and their unit captions, left to right ("37 Yr 8 Mo"), laid out anew
// in the room they share when a caption's text no longer fits its box: each caption as wide
// as its text, the panels sharing the rest. While every caption fits nothing moves.
void fitCaptionRow(std::span<QLabel* const> row);
// The labels along a graph's scale, one font for all: the largest, from their parent's size
// down to the design's, in which every label's text fits its box, each box as tall as the
// font about its middle and no taller than the step between the labels.
void fitScaleLabels(std::span<QLabel* const> labels);

// The ground and the text colours of a widget (Window, Button; WindowText, ButtonText, Text):
// a panel's group, its buttons and edits take them over.
// Sizes a resizable window to `wanted`, but no larger than the available part of the screen
// it opens on (its frame included), and moves it into that part: at a large scale a window
// scrolls what does not fit rather than putting its buttons off the screen.
void fitToScreen(QWidget* window, const QSize& wanted);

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
// The look of a panel in the desktop's button colours (the main window's headings, totals
// and status bar).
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

// The notice of a plan or a debt that is never paid off (lblNeverEnds): dark red words on a
// pale ground in a thin frame, wrapped from the top left, `margin` pixels inside the frame, at
// `geometry` in `parent`. Made hidden: the window shows it with its words.
QLabel* makeNoticeLabel(QWidget* parent, const QRect& geometry, int margin);

} // namespace pq
