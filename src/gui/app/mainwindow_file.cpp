// SPDX-License-Identifier: GPL-3.0-or-later
// The File menu of the main window, the save question and the file name in the status bar.
//
// A plan on screen is only ever replaced by a complete one: Open reads and checks the whole
// file before it touches the grid, the path or the mark, and the save question lets a plan go
// only when the user said No or the save really wrote the file.

#include "gui/app/mainwindow.h"

#include "core/reports/changetexts.h"
#include "gui/platform/platform.h"
#include "print/qtcodepage.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>

namespace pq {

namespace {

const QString ChangesMadeQuestion =
    QStringLiteral("Changes have been made.  Do you wish to save these changes?");
const QString NothingToSaveText = QStringLiteral("There are no records to save at this time.");
const QString NothingToSaveAsText = QStringLiteral("There are no records to save.");
const QString NotAPlanText = QStringLiteral(" is not a valid Payquell file.");
const QString DeleteQuestion = QStringLiteral("Are you sure you want to delete ");
// Asked when the plan extension turns the confirmed name into that of another existing file;
// worded as the Save File As dialog asks about the name it was given.
const QString ReplaceQuestion = QStringLiteral(" already exists.\nDo you want to replace it?");

// The plan's path holds the bytes the file system names the file with.
std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString displayPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The file-name part of a path: what follows the last folder separator.
QString fileNameOf(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

// The two kinds of plan file, as the file dialogs list them.
const QString PqlFilter = QStringLiteral(" Payquell [*.PQL]|*.pql");
const QString OwnFilter = QStringLiteral(" Payquell plan [*.payquell]|*.payquell");

FileDialogRequest planFileDialog(const QString& title)
{
    FileDialogRequest request;
    request.title = title;
    request.filter = PqlFilter;
    return request;
}

} // namespace

QString TMainForm::planFileTitle() const
{
    return displayPath(m_document.PlanFileTitle());
}

void TMainForm::ShowFileName()
{
    const QString title = planFileTitle();
    m_ui->StatusBarFileName->setText(title);
    m_ui->StatusBarFileName->setAccessibleName(QStringLiteral("File: ") +
                                               (title.isEmpty() ? QStringLiteral("none") : title));
}

void TMainForm::ShowFileError(const PlanFileError& error)
{
    m_platform.beep(BeepSound::Simple);
    m_platform.messageBox(this, QString::fromLocal8Bit(error.what()), MessageKind::Error, MessageButtons::Ok);
}

// --- The save question ---

bool TMainForm::AskToSave()
{
    // Changes to an empty plan are let go without a question.
    if (!m_document.NeedsSaveQuestion())
        return true;
    const QString question = m_document.PlanFilePath().empty()
                                 ? ChangesMadeQuestion
                                 : QStringLiteral("Save changes to ") + planFileTitle() + QStringLiteral("?");
    switch (m_platform.messageBox(this, question, MessageKind::Information, MessageButtons::YesNoCancel)) {
    case MessageAnswer::No: return true;
    case MessageAnswer::Yes:
        // The plan is let go only when it is safely on disk: a cancelled Save As dialog or
        // a failed write stops the command as Cancel does.
        return SavePlan();
    default: return false;
    }
}

// --- New and Open ---

void TMainForm::menuNewClick()
{
    if (!AskToSave())
        return;
    selectRow(0);
    m_document.New(m_platform);
    FillGridFromPlan(); // empty
    ShowPlanSettings();
    ShowTotals(); // no creditors: "0", "$0.00 " and "$0.00 "
    SelectCurrentYear();
    ShowFileName();
    showModifiedMark(); // cleared
    DisablePlanCommands();
    startHistory();
}

void TMainForm::menuOpenClick()
{
    if (!AskToSave())
        return;

    // The dialog opens without a file name, in the folder of the current plan.
    FileDialogRequest request = planFileDialog(QStringLiteral("Open File"));
    // Either kind of plan file opens; which kind it is, its content says.
    request.filter = QStringLiteral(" Payquell plans [*.PQL;*.payquell]|*.pql;*.payquell|") + PqlFilter +
                     QLatin1Char('|') + OwnFilter;
    request.mustExist = true;
    if (!m_document.PlanFilePath().empty())
        request.initialPath = QFileInfo(displayPath(m_document.PlanFilePath())).absolutePath();
    const std::optional<QString> chosen = m_platform.openFileName(this, request);
    if (!chosen)
        return;
    loadPlanFile(nativePath(*chosen));
}

bool TMainForm::openPlanFile(const std::string& path)
{
    if (!AskToSave())
        return false;
    return loadPlanFile(path);
}

bool TMainForm::openPlanFile(const QString& path)
{
    return openPlanFile(nativePath(path));
}

bool TMainForm::loadPlanFile(const std::string& path)
{

    // The document reads and checks the whole file first: until it is in, the plan on screen,
    // its path and its mark stay exactly as they were.
    try {
        if (!m_document.Open(path)) {
            // An amount no plan can hold is named, creditor and field, below the verdict.
            const std::string& why = m_document.OpenRefusal();
            m_platform.beep(BeepSound::Simple);
            m_platform.messageBox(
                this, displayPath(path) + NotAPlanText + (why.empty() ? QString() : u'\n' + fromCp1252(why)),
                MessageKind::Error, MessageButtons::Ok);
            return false;
        }
    } catch (const PlanFileError& error) {
        ShowFileError(error);
        return false;
    }

    selectRow(0);
    // A .PQL holds no year: the plan starts in this one. Payquell's own file holds its year.
    if (m_document.Format() == PlanFileFormat::Payquell)
        SelectStartYear(m_document.StartYear());
    else
        SelectCurrentYear();
    ShowPlanSettings();
    FillGridFromPlan();
    ShowTotals(); // formed when the file was read
    ShowFileName();
    showModifiedMark(); // cleared
    EnablePlanCommands();
    startHistory();
    return true;
}

// --- Save and Save As ---

void TMainForm::menuSaveClick()
{
    SavePlan();
}

void TMainForm::menuSaveAsClick()
{
    SavePlanAs();
}

bool TMainForm::SavePlan()
{
    if (!m_document.CanSave()) {
        m_platform.beep(BeepSound::Simple);
        m_platform.messageBox(this, NothingToSaveText, MessageKind::Error, MessageButtons::Ok);
        return false;
    }
    if (m_document.PlanFilePath().empty())
        return SavePlanAs();
    return WritePlan(m_document.PlanFilePath()); // the bytes it was opened or saved under
}

bool TMainForm::SavePlanAs()
{
    if (!m_document.CanSave()) {
        m_platform.beep(BeepSound::Simple);
        m_platform.messageBox(this, NothingToSaveAsText, MessageKind::Error, MessageButtons::Ok);
        return false;
    }
    // Both kinds are offered, the plan's own kind first; the name's extension decides.
    const bool own = m_document.Format() == PlanFileFormat::Payquell;
    FileDialogRequest request = planFileDialog(QStringLiteral("Save File As"));
    request.filter =
        own ? OwnFilter + QLatin1Char('|') + PqlFilter : PqlFilter + QLatin1Char('|') + OwnFilter;
    request.defaultExtension = own ? QStringLiteral("payquell") : QStringLiteral("PQL");
    request.confirmOverwrite = true;
    request.initialPath = m_saveDialogName;
    const std::optional<QString> chosen = m_platform.saveFileName(this, request);
    if (!chosen)
        return false;
    m_saveDialogName = *chosen;

    // The dialog asked about the name as given; when the extension makes it the name of
    // another file that exists, that file is not replaced without asking too.
    const PlanFileFormat format = PlanDocument::FormatOfName(nativePath(*chosen), m_document.Format());
    const QString path = displayPath(PlanDocument::WithExtensionOf(nativePath(*chosen), format));
    if (path != *chosen && QFileInfo::exists(path)) {
        m_platform.beep(BeepSound::Default);
        const MessageAnswer answer = m_platform.messageBox(this, fileNameOf(path) + ReplaceQuestion,
                                                           MessageKind::Warning, MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes)
            return false;
    }
    return WritePlan(nativePath(path), format);
}

// Writes the plan to the file. The write replaces the file only once all of it is on disk, so
// a failure leaves the previous file as it was; the plan then keeps its path and its mark.
bool TMainForm::WritePlan(const std::string& path)
{
    return WritePlan(path, m_document.Format()); // the kind of file the plan came in
}

bool TMainForm::WritePlan(const std::string& path, PlanFileFormat format)
{
    if (format == PlanFileFormat::Pql && !m_document.PqlHoldsAll())
        return writePlanAPqlCannotHold(path);
    try {
        m_document.Save(path, format);
    } catch (const PlanFileError& error) {
        ShowFileError(error);
        return false;
    }
    ShowFileName();
    showModifiedMark(); // cleared
    return true;
}

// A plan that holds more than a .PQL can (its planned changes, its progress records) is about
// to be saved as one: the user chooses Payquell's own file (Yes, the default: the same name
// with its extension), the .PQL without what it cannot hold (No, listed in the question), or
// nothing (Cancel).
bool TMainForm::writePlanAPqlCannotHold(const std::string& path)
{
    const PlanValues& values = plan();
    const std::string ownPath = PlanDocument::WithExtensionOf(path, PlanFileFormat::Payquell);
    const std::size_t count = values.Changes.size();
    const bool progress = m_document.Progress().Tracking();
    const QString changes = count == 0   ? QString()
                            : count == 1 ? QStringLiteral("planned change")
                                         : QString::number(count) + QStringLiteral(" planned changes");
    // "3 planned changes", "progress records", or both joined: "1 planned change and its progress records".
    const QString what = !progress           ? changes
                         : changes.isEmpty() ? QStringLiteral("progress records")
                                             : changes + QStringLiteral(" and its progress records");
    const QString letGo = !progress    ? QStringLiteral("the planned changes")
                          : count == 0 ? QStringLiteral("the progress records")
                                       : QStringLiteral("the planned changes and the progress records");
    QString question = fileNameOf(displayPath(path)) + QStringLiteral(" cannot hold this plan's ") + what +
                       QStringLiteral(":\n");
    for (const std::string& line : m_document.WhatPqlCannotHold())
        question += QStringLiteral("\n    ") + fromCp1252(line);
    question += QStringLiteral("\n\nSave the plan as ") + fileNameOf(displayPath(ownPath)) +
                QStringLiteral(", in Payquell's own file, instead?\n(No keeps the .PQL and lets go of ") +
                letGo + QStringLiteral(".)");
    m_platform.beep(BeepSound::Default);
    switch (m_platform.messageBox(this, question, MessageKind::Warning, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        if (ownPath != path && QFileInfo::exists(displayPath(ownPath))) {
            m_platform.beep(BeepSound::Default);
            if (m_platform.messageBox(this, fileNameOf(displayPath(ownPath)) + ReplaceQuestion,
                                      MessageKind::Warning, MessageButtons::YesNo) != MessageAnswer::Yes)
                return false;
        }
        return WritePlan(ownPath, PlanFileFormat::Payquell);
    case MessageAnswer::No: {
        // Letting go of the changes is a step of its own, which Undo takes back; a save that
        // fails leaves the plan as it was.
        const PlanStep step = beginPlanChange();
        m_document.DropWhatPqlCannotHold();
        if (!WritePlan(path, PlanFileFormat::Pql)) {
            m_document.RestoreState(step.before);
            showModifiedMark();
            return false;
        }
        endPlanChange(step, !progress    ? QStringLiteral("Drop Planned Changes")
                            : count == 0 ? QStringLiteral("Drop Progress Records")
                                         : QStringLiteral("Drop Planned Changes and Progress Records"));
        return true;
    }
    default: return false;
    }
}

// --- Delete, Exit and the menu ---

void TMainForm::menuDeleteClick()
{
    FileDialogRequest request = planFileDialog(QStringLiteral("Delete File"));
    request.mustExist = true;
    const std::optional<QString> chosen = m_platform.openFileName(this, request);
    if (!chosen)
        return;
    m_platform.beep(BeepSound::Simple);
    if (m_platform.messageBox(this, DeleteQuestion + fileNameOf(*chosen), MessageKind::Warning,
                              MessageButtons::YesCancel) != MessageAnswer::Yes)
        return;
    // The plan on screen stays, with its path, even when this was its file: a later Save
    // writes the file again. A file that cannot be deleted is reported, not passed over.
    try {
        DeletePlanFile(nativePath(*chosen));
    } catch (const PlanFileError& error) {
        ShowFileError(error);
    }
}

void TMainForm::menuExitClick()
{
    close(); // runs the close query
}

void TMainForm::FormCloseQuery(bool& canClose)
{
    canClose = AskToSave();
}

void TMainForm::menuFileClick()
{
    const bool anyCreditors = m_document.CanSave();
    m_ui->menuSave->setEnabled(anyCreditors);
    m_ui->menuSaveAs->setEnabled(anyCreditors);
}

} // namespace pq
