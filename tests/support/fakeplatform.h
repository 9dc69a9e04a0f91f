// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scripted platform for tests: dialogs are answered from queues filled by the test, and
// every call is recorded, in order, beeps included. A dialog with no scripted answer is
// recorded as unexpected and answered as if cancelled.

#include "gui/platform/platform.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace pq {

class FakePlatform : public Platform {
public:
    struct Message {
        QString text;
        MessageKind kind;
        MessageButtons buttons;
    };
    struct Input {
        QString caption;
        QString prompt;
        QString initialText;
    };
    struct FileDialog {
        bool save;
        FileDialogRequest request;
    };

    // Scripted answers, taken from the front.
    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> fileAnswers;     // open and save dialogs alike
    std::deque<std::unique_ptr<ReportCanvas>> printers; // nullptr: the print dialog is cancelled

    // What happened.
    std::vector<Message> messages;
    std::vector<Input> inputs;
    std::vector<FileDialog> fileDialogs;
    std::vector<BeepSound> beeps;
    std::vector<int> helpNumbers;
    QStringList helpStrings;
    int printDialogs = 0;
    // Every call in order: "beep", "message: <text>", "input: <caption>", "open: <title>",
    // "save: <title>", "print", "help: <topic>".
    QStringList log;
    // Dialogs that were shown without a scripted answer.
    QStringList unexpected;

    CalendarDate date{2026, 12, 12};
    std::uint32_t ticks = 0;

    MessageAnswer messageBox(QWidget* parent, const QString& text, MessageKind kind,
                             MessageButtons buttons) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                    const QString& initialText) override;
    std::optional<QString> openFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    std::unique_ptr<ReportCanvas> choosePrinter(QWidget* parent) override;
    void beep(BeepSound sound = BeepSound::Simple) override;
    void showHelp(int contextNumber) override;
    void showHelp(const QString& contextString) override;
    CalendarDate today() const override { return date; }
    std::uint32_t tickCount() const override { return ticks; }

    // Forgets what was recorded (the scripts stay).
    void clearRecords();

private:
    std::optional<QString> answerFileDialog(bool save, const FileDialogRequest& request);
};

} // namespace pq
