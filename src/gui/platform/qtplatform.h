// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform layer of the desktop program: Qt's message box, input dialog, file dialogs,
// print dialog, the help window, the monotonic clock and the local date.

#include "gui/platform/platform.h"

namespace pq {

// The file dialogs' filter is written "description|patterns" (patterns separated by ";");
// Qt writes the same filter "description (patterns)" with the patterns separated by spaces.
// Several pairs ("a|*.x|b|*.y") become several filters joined by ";;". Each pattern is
// joined by its lower- and upper-case forms, since file names are case-sensitive.
QString qtNameFilter(const QString& filter);

class QtPlatform final : public Platform {
public:
    MessageAnswer messageBox(QWidget* parent, const QString& text, MessageKind kind,
                             MessageButtons buttons) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                    const QString& initialText) override;
    std::optional<QString> openFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::unique_ptr<ReportCanvas> choosePrinter(QWidget* parent) override;
    void beep(BeepSound sound = BeepSound::Simple) override;
    // The help window opens over the window the user is working in.
    void showHelp(int contextNumber) override;
    void showHelp(const QString& contextString) override;
    CalendarDate today() const override;
    // Milliseconds of the monotonic clock (time since the system started), wrapping at 32 bits.
    std::uint32_t tickCount() const override;
};

} // namespace pq
