// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Creditors from CSV...: a sheet of debts read by the core's CSV reader, shown
// in the import dialog, and its good rows added to the plan as one change.

#include "gui/app/mainwindow.h"

#include "core/plan/planfile.h"
#include "gui/entry/importdialog.h"
#include "gui/platform/platform.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pq {

TImportCreditors& TMainForm::importDialog()
{
    if (!m_importCreditors)
        m_importCreditors = new TImportCreditors(m_platform, this);
    return *m_importCreditors;
}

void TMainForm::menuImportCsvClick()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Import Creditors from CSV");
    request.filter = QStringLiteral(" CSV [*.csv]|*.csv| Text [*.txt]|*.txt");
    request.mustExist = true;
    const std::optional<QString> chosen = m_platform.openFileName(this, request);
    if (!chosen)
        return;
    const QString name = QFileInfo(*chosen).fileName();
    const auto refuse = [&](const QString& why) {
        m_platform.beep(BeepSound::Simple);
        m_platform.messageBox(this, name + QStringLiteral(" cannot be imported.\n") + why, MessageKind::Error,
                              MessageButtons::Ok);
    };

    // The whole file is read once, at most one byte more than a sheet may hold.
    std::optional<std::string> bytes;
    try {
        bytes = ReadPlanFileBytes(QFile::encodeName(*chosen).toStdString(), CreditorCsvMostBytes);
    } catch (const PlanFileError& error) {
        ShowFileError(error);
        return;
    }
    if (!bytes) {
        refuse(QStringLiteral("It is not a regular file."));
        return;
    }
    CreditorSheet sheet;
    try {
        sheet = ReadCreditorCsv(*bytes);
    } catch (const CreditorCsvError& error) {
        refuse(QString::fromUtf8(error.what()) + QLatin1Char('.'));
        return;
    }
    if (sheet.Rows.empty()) {
        refuse(QStringLiteral("The sheet lists no debts below its header row."));
        return;
    }

    const int before = std::clamp<int>(plan().CreditorCount, 0, MaxCreditors);
    TImportCreditors& dialog = importDialog();
    if (!dialog.Execute(name, sheet, static_cast<std::size_t>(MaxCreditors - before)))
        return;
    // One change of the plan, and one step of the history: every creditor that joins, at the
    // end of the list.
    const PlanStep step = beginPlanChange();
    m_document.AddCreditors(dialog.Joining());
    FillGridFromPlan();
    UpdateTotals();
    showModifiedMark();
    EnablePlanCommands();
    selectRow(before);
    endPlanChange(step, QStringLiteral("Import Creditors"));
}

} // namespace pq
