// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/qtplatform.h"

#include "gui/platform/helpviewer.h"
#include "gui/platform/printercanvas.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <chrono>

namespace pq {

// Turns the program's "description|patterns" filter into Qt's form. For example, " Payquell
// [*.PQL]|*.pql" becomes " Payquell [*.PQL] (*.pql *.PQL)". The description is kept as written,
// leading space included. An empty filter has no complete pair, so it gives an empty string.
QString qtNameFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in pairs. A trailing description with no pattern part after it is dropped, so
    // "a|*.x|b" gives only the filter for "a".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // File names are case-sensitive here: "*.pql" also lists the "*.PQL" files other
        // systems wrote, whatever the dialog (some native dialogs match case exactly).
        QStringList patterns;
        for (const QString& part : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString p = part.trimmed();
            // Each pattern is followed by its lower- and upper-case forms, and forms already
            // listed are skipped. "*.Pql" gives "*.Pql *.pql *.PQL", while "*.pql" gives only
            // "*.pql *.PQL".
            for (const QString& variant : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(variant))
                    patterns << variant;
        }
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // Qt separates the filters of one dialog with ";;".
    return filters.join(QStringLiteral(";;"));
}

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    // Reached only for a value outside the four kinds; the box then shows no icon.
    return QMessageBox::NoIcon;
}

QString titleOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Error: return QStringLiteral("Error");
    case MessageKind::Confirmation: return QStringLiteral("Confirm");
    }
    // A value outside the four kinds gets an empty title.
    return {};
}

// Runs a file dialog built from the request; the chosen path, or nothing when cancelled.
std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(parent, request.title);
    dialog.setObjectName(save ? QStringLiteral("saveFileDialog") : QStringLiteral("openFileDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // With mustExist the dialog accepts only a file that is already there; otherwise any name can
    // be typed, including a new one.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(qtNameFilter(request.filter));
    // An empty extension adds nothing. With "pql", a typed "plan" is returned as "plan.pql", while
    // a name that already has a suffix is left alone.
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    // A folder opens the dialog inside it. Any other path, including one that does not exist,
    // opens its parent folder with its file name filled in: "/home/a/plan.pql" opens "/home/a"
    // with "plan.pql" selected.
    if (!request.initialPath.isEmpty()) {
        const QFileInfo initial(request.initialPath);
        if (initial.isDir()) {
            dialog.setDirectory(initial.absoluteFilePath());
        } else {
            dialog.setDirectory(initial.absolutePath());
            dialog.selectFile(initial.fileName());
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog with no selection is treated as cancelled.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.front();
}

} // namespace

MessageAnswer QtPlatform::messageBox(QWidget* parent, const QString& text, MessageKind kind,
                                     MessageButtons buttons)
{
    // The box starts with no buttons; the switch below adds them and sets the default and escape
    // buttons.
    QMessageBox box(iconOf(kind), titleOf(kind), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    // The texts hold file names and typed amounts: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    // Every question box defaults to Yes; Escape gives the negative answer, which is No for YesNo
    // and Cancel for the others.
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MessageButtons::YesCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // The answer is read from the clicked button, not from exec's return value.
    box.exec();
    // A clicked Cancel also falls to the default branch and comes back as Cancel, because Cancel
    // only appears in the YesCancel and YesNoCancel sets.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default:
        // Closed by the window manager: the same as the escape button.
        return buttons == MessageButtons::Ok      ? MessageAnswer::Ok
               : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                  : MessageAnswer::Cancel;
    }
}

std::optional<QString> QtPlatform::inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                            const QString& initialText)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("inputBox"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initialText);
    // A cancelled box gives nothing. An accepted empty field gives an empty string, which callers
    // can tell apart from cancelling.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPlatform::openFileName(QWidget* parent, const FileDialogRequest& request)
{
    return runFileDialog(parent, request, false);
}

std::optional<QString> QtPlatform::saveFileName(QWidget* parent, const FileDialogRequest& request)
{
    return runFileDialog(parent, request, true);
}

std::unique_ptr<ReportCanvas> QtPlatform::choosePrinter(QWidget* parent)
{
    return choosePrinterCanvas(parent);
}

void QtPlatform::beep(BeepSound)
{
    // A desktop session has one bell; the three sounds of the program share it.
    QApplication::beep();
}

void QtPlatform::showHelp(int contextNumber)
{
    // activeWindow() is nullptr when no window of the program has focus, so the help window then
    // opens with no parent window.
    openHelp(QApplication::activeWindow(), contextNumber);
}

void QtPlatform::showHelp(const QString& contextString)
{
    openHelp(QApplication::activeWindow(), contextString);
}

CalendarDate QtPlatform::today() const
{
    // The date follows the system's local time zone.
    const QDate date = QDate::currentDate();
    return CalendarDate{date.year(), date.month(), date.day()};
}

std::uint32_t QtPlatform::tickCount() const
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    // Only the low 32 bits of the millisecond count are kept, so the value wraps to 0 about every
    // 49.7 days (2^32 ms). Callers that compare two ticks must allow for that.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

} // namespace pq
