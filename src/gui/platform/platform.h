// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the windows ask of the system goes through this interface: message boxes, the
// text input box, the file dialogs, the print dialog, the beep, the help viewer, today's
// date and the tick count. The desktop program uses QtPlatform; tests use FakePlatform, which
// answers from a script and records every call.

#include "core/io/clock.h"
#include "core/reports/reportcanvas.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QWidget;

namespace pq {

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, YesNo, YesCancel, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// The three sounds the program makes: the simple beep of a refused action, the standard
// system beep of the entry dialogs and the default sound before a question.
enum class BeepSound { Simple, Standard, Default };

struct FileDialogRequest {
    QString title;
    QString filter = QStringLiteral(" Payquell [*.PQL]|*.pql"); // description|patterns
    QString defaultExtension;                                   // without the dot; empty for none
    bool confirmOverwrite = false;
    bool mustExist = false;
    QString initialPath;
};

class Platform : public Clock {
public:
    ~Platform() override = default;

    virtual MessageAnswer messageBox(QWidget* parent, const QString& text, MessageKind kind,
                                     MessageButtons buttons) = 0;
    // The text input box; nothing when the user cancels it.
    virtual std::optional<QString> inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                            const QString& initialText) = 0;
    // File dialogs; nothing when cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // The print dialog on the default printer; a canvas on the chosen printer, or nothing
    // when the dialog is cancelled.
    virtual std::unique_ptr<ReportCanvas> choosePrinter(QWidget* parent) = 0;

    virtual void beep(BeepSound sound = BeepSound::Simple) = 0;
    virtual void showHelp(int contextNumber) = 0;
    virtual void showHelp(const QString& contextString) = 0;

    // Clock: today's local date.
    CalendarDate today() const override = 0;
    // Milliseconds since some fixed point, wrapping at 32 bits.
    virtual std::uint32_t tickCount() const = 0;
};

} // namespace pq
