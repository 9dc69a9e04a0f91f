// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File > Import Creditors from CSV...: the rows of a sheet of debts as creditors before they
// join the plan. Each row that would be refused is marked with the creditor dialog's reason;
// the good rows join the plan, as many as its thirty creditors leave room for, when the user
// presses Import.

#include "core/entry/creditorcsv.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class TImportCreditors;
}

namespace pq {

class ImportPreviewModel;
class Platform;

class TImportCreditors : public QDialog {
    Q_OBJECT

public:
    explicit TImportCreditors(Platform& platform, QWidget* parent = nullptr);
    ~TImportCreditors() override;

    // Shows the sheet read from the file named `fileName` (as the status bar would name it);
    // `room` creditors still fit the plan. True when the user pressed Import; the creditors
    // to add are then in Joining().
    bool Execute(const QString& fileName, const CreditorSheet& sheet, std::size_t room);
    std::vector<CreditorEntry> Joining() const;
    // The names of good rows that do not fit the plan.
    QStringList NotFitting() const;

    const ImportPreviewModel& model() const { return *m_model; }
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

public slots:
    void HelpBtnClick();

protected:
    // The keyboard starts in the list of rows.
    void showEvent(QShowEvent* event) override;

private:
    Platform& m_platform;
    std::unique_ptr<Ui::TImportCreditors> m_ui;
    ImportPreviewModel* m_model;
    ModalRunner m_runModal = RunModalLoop;
};

} // namespace pq
