// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"

namespace pq {

// The message is recorded before an answer is chosen, so even unscripted calls appear in messages
// and log. With no scripted answer left, a box offering only Ok is answered Ok, and any other
// button set is answered Cancel.
MessageAnswer FakePlatform::messageBox(QWidget*, const QString& text, MessageKind kind,
                                       MessageButtons buttons)
{
    messages.push_back({text, kind, buttons});
    log << QStringLiteral("message: ") + text;
    if (messageAnswers.empty()) {
        unexpected << QStringLiteral("message: ") + text;
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
    MessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

// A scripted nullopt answers the input as cancelled without counting as unexpected; an empty queue
// also yields nullopt, but is noted in unexpected.
std::optional<QString> FakePlatform::inputBox(QWidget*, const QString& caption, const QString& prompt,
                                              const QString& initialText)
{
    inputs.push_back({caption, prompt, initialText});
    log << QStringLiteral("input: ") + caption;
    if (inputAnswers.empty()) {
        unexpected << QStringLiteral("input: ") + caption;
        return std::nullopt;
    }
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

// Open and save dialogs draw from the single fileAnswers queue, so its answers must be scripted in
// the order the dialogs appear, whatever their kind.
std::optional<QString> FakePlatform::openFileName(QWidget*, const FileDialogRequest& request)
{
    return answerFileDialog(false, request);
}

std::optional<QString> FakePlatform::saveFileName(QWidget*, const FileDialogRequest& request)
{
    return answerFileDialog(true, request);
}

std::optional<QString> FakePlatform::answerFileDialog(bool save, const FileDialogRequest& request)
{
    fileDialogs.push_back({save, request});
    // The same entry goes to log and, when nothing is scripted, to unexpected, so a test can
    // compare the two lists directly.
    const QString entry = (save ? QStringLiteral("save: ") : QStringLiteral("open: ")) + request.title;
    log << entry;
    if (fileAnswers.empty()) {
        unexpected << entry;
        return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// Ownership of the scripted canvas passes to the caller. A scripted nullptr counts as a cancelled
// print dialog, while an empty queue also returns nullptr but is noted in unexpected.
std::unique_ptr<ReportCanvas> FakePlatform::choosePrinter(QWidget*)
{
    ++printDialogs;
    log << QStringLiteral("print");
    if (printers.empty()) {
        unexpected << QStringLiteral("print");
        return nullptr;
    }
    auto canvas = std::move(printers.front());
    printers.pop_front();
    return canvas;
}

// Beeps consume no script; the sound is kept only in beeps, and log just says "beep".
void FakePlatform::beep(BeepSound sound)
{
    beeps.push_back(sound);
    log << QStringLiteral("beep");
}

void FakePlatform::showHelp(int contextNumber)
{
    helpNumbers.push_back(contextNumber);
    log << QStringLiteral("help: %1").arg(contextNumber);
}

void FakePlatform::showHelp(const QString& contextString)
{
    helpStrings << contextString;
    log << QStringLiteral("help: ") + contextString;
}

// Only the records and the print counter are reset; the answer queues, date and ticks stay as they
// are.
void FakePlatform::clearRecords()
{
    messages.clear();
    inputs.clear();
    fileDialogs.clear();
    beeps.clear();
    helpNumbers.clear();
    helpStrings.clear();
    printDialogs = 0;
    log.clear();
    unexpected.clear();
}

} // namespace pq
