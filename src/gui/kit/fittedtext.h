// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text of a plan as the windows show it. A name from a hand-made file may hold control
// characters, which are not shown; a figure too wide for its place is cut visibly, with an
// ellipsis, and never clipped into what would read as another number. The whole text stays
// in the tooltip and in what a screen reader is told.

#include <QString>

class QFont;
class QFontMetrics;
class QLabel;
class QLineEdit;
class QWidget;

namespace pq {

// The text without its control characters.
QString visibleText(const QString& text);

// The text as it fits `room` pixels: whole when it fits, else its blanks trimmed and, if that
// is still too wide, cut at the end with an ellipsis.
QString fittedText(const QString& text, const QFontMetrics& metrics, int room);

// The room a label gives its text, in pixels.
int textRoom(const QLabel* label);

// Shows a value on a panel: fitted to it, the whole value as tooltip when it had to be cut,
// and "<caption>: <value>" as its accessible name (the value trimmed; `emptyValue` when there
// is none and, when `emptyValue` is given, for a money panel showing its "$" alone).
void showValue(QLabel* panel, const QString& caption, const QString& text,
               const QString& emptyValue = QString());
// The same on a read-only edit, which shows the whole value from its start (one wider than
// the edit is readable whole in its tooltip).
void showValue(QLineEdit* edit, const QString& caption, const QString& text,
               const QString& emptyValue = QString());

// Shows a line of text on a label that keeps to one line (a status line): fitted to the
// label's width now and after every resize or font change, the whole line as tooltip when it
// had to be cut and as the label's accessible name.
void showFittedLine(QLabel* label, const QString& text);
// The whole line a label was last given by showFittedLine.
QString wholeLine(const QLabel* label);

// Sets `face` on a label that wraps its words, at the largest pixel size from the face's own
// down to 9 at which the words fit the label's height (a few more words take a slightly
// smaller face, never an unreadable one); true when they fit.
bool fitWordsToHeight(QLabel* label, QFont face);

// What a screen reader is told for a figure not worked out yet: its panel shows nothing or
// only "$".
QString NotCalculatedYet();
// The figure as a screen reader is told it: the text trimmed, or NotCalculatedYet() for
// nothing or a lone "$".
QString spokenFigure(const QString& text);

} // namespace pq
