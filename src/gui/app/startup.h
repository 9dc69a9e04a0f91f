// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's start: one copy per user, the splash while the windows are created, then
// the main window until the user closes it.

#include <QByteArray>
#include <QString>
#include <cstdint>

class QSettings;

namespace pq {

class Platform;

struct StartupOptions {
    // Where the one-copy lock and socket live (a per-user folder).
    QString instanceFolder;
    // The least time the splash stays up, counted from before any window is created.
    std::uint32_t splashMilliseconds = 3000;
    // A plan file to open once the main window is up (the command line's; what a double
    // click in the file manager gives). When a copy already runs, it is handed to that copy.
    // Bytes, as the file system names the file: decoded, a name that is not UTF-8 would
    // name another file or none.
    QByteArray planPath;
};

// True once the 32-bit tick count has reached the deadline. The two are compared as signed
// distances, so the answer stays right when the count wraps around.
bool tickDeadlinePassed(std::uint32_t now, std::uint32_t deadline);

// Waits until the platform's tick count reaches the deadline. Only the window system's own
// work is done meanwhile (painting, the one-copy socket); what the user types or clicks
// waits until the program's message loop runs.
void waitForTickDeadline(const Platform& platform, std::uint32_t deadline);

// The settings an earlier version kept elsewhere, copied into `to` when `to` has none yet
// (its file does not exist): each key `to` lacks takes its value from `from`. `from` is left
// as it was. True when keys were copied.
bool CarryOverSettings(const QSettings& from, QSettings& to);

// The program's organization and application names (what its settings are stored under:
// ~/.config/Payquell/Payquell.conf), with the settings of versions that stored them under
// Qt's "Unknown Organization" carried over once.
void UseProgramNames();

// Runs the program in an existing QApplication; the exit status.
int runPayquell(Platform& platform, const StartupOptions& options);

} // namespace pq
