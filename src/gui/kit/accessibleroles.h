// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Roles screen readers know for controls the windows draw themselves: a gauge made of two
// frames is a progress bar with its value, and a status line tells the end of a run.
//
// The status line is how a run's end is announced on this Qt: the accessibility bridge
// forwards a name change (accessible-name) and a showing change of any object, and a reader
// presents a notification when it is shown. So the line is a notification whose name is the
// message; each message hides and shows it again and changes its name.

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace pq {

// The frame reads as a progress bar from 0 to 100 to screen readers.
void makeProgressBar(QWidget* frame);
// Sets the progress bar's value (clamped to 0..100) and tells screen readers when it changed.
void setProgressValue(QWidget* frame, int percent);

// The combo box reads to screen readers as what it sets and the item it shows: its
// accessible name, a colon and the current item ("Start month: Jan"), told again each time
// the item changes; its value is the item. (Qt's own combo box on this platform reads the
// item alone, so a reader hears "Jan" and not what the box is for.)
void nameBySetting(QComboBox* box);

// The label reads as a notification to screen readers; it is not drawn.
void makeStatusLine(QLabel* label);
// Says `message` on the status line.
void announce(QLabel* label, const QString& message);

} // namespace pq
