// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every window does for a keyboard user, whatever its tab order: F1 opens its help,
// Ctrl+P prints, Esc is Done, the buttons' captions carry their Alt letters, and the control
// with the focus wears a mark that shows on any panel colour.

#include <QColor>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace pq {

// The buttons a window's keys press; any of them may be missing.
struct WindowKeys {
    QAbstractButton* help = nullptr;  // F1
    QAbstractButton* print = nullptr; // Ctrl+P
    QAbstractButton* done = nullptr;  // Esc, when the window is no dialog that has it already
};

// Gives the window its keys. A key presses its button only while the button is enabled and
// shown, as a click would.
void addWindowKeys(QWidget* window, const WindowKeys& keys);

// A list whose rows are edited in a dialog: Enter (either one) calls `edit` and the Delete key
// `remove`, with no other modifier held; every other key is the list's own.
void addListKeys(QWidget* list, std::function<void()> edit, std::function<void()> remove);

// F1 for a window without a Help button: it calls `showHelp`.
void addHelpKey(QWidget* window, std::function<void()> showHelp);

// A key that types characters into a field: printable text, not held with Ctrl, Alt or the
// logo key (an editing, moving or shortcut key types nothing). AltGr is no Alt here.
bool typesCharacters(const QKeyEvent* event);

// Puts an Alt letter into a caption that has none: the first letter that no other button of
// the window uses yet ("Print" becomes "&Print"). A caption with one keeps it.
void giveMnemonic(QAbstractButton* button);

// A button that waits for another step says which while it is disabled: its hint and its
// accessible description end with " (available after <step>)", and its Alt letter shows the
// hint by the button instead of doing nothing. Enabled, the button has its own hint back.
void explainWhileDisabled(QAbstractButton* button, const QString& step);
// The hint of a button disabled until `step`: "<hint> (available after <step>)".
QString hintWhileDisabled(const QString& hint, const QString& step);

// Keeps the keyboard on a button that is disabled while it works: Qt hands the focus of a
// disabled button on to the next control, which would leave a keyboard user on another button
// after each press. Made before the button is disabled; once it is gone and the button is
// usable again, the button has the keyboard back if it had it.
class KeepFocus {
public:
    explicit KeepFocus(QAbstractButton* button);
    ~KeepFocus();
    KeepFocus(const KeepFocus&) = delete;
    KeepFocus& operator=(const KeepFocus&) = delete;

private:
    QPointer<QAbstractButton> m_button;
    bool m_had;
};

// From now on the control with the keyboard focus is drawn with a ring of black inside white,
// which stands out on light and dark faces and panels alike (beside a check box's box, never
// over it), and a button that shows only a picture shows its hint when Tab or its key brings
// the keyboard to it. Once per program; more calls do nothing.
void markKeyboardFocus();

// The contrast ratio of two colours (1 to 21), as the accessibility guidelines define it.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace pq
