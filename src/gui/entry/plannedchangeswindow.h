// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plan > Planned Changes...: the plan's extra payments, pledge changes and rate changes by
// month, added, edited and deleted here. Each edit is handed to the main window at once as a
// change of the plan (marked modified, one step for Undo); the list then shows the plan the
// main window gives back.

#include "core/plan/planrecord.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class PlannedChangesWindow;
}

namespace pq {

class Platform;
class PlannedChangeDialog;
class PlannedChangesModel;

class PlannedChangesWindow : public QDialog {
    Q_OBJECT

public:
    // Makes the plan's changes the ones given, as one step named `step` ("Add Planned
    // Change"); returns the plan as it then stands.
    using ApplyChanges = std::function<PlanValues(const PlannedChanges& changes, const QString& step)>;

    explicit PlannedChangesWindow(Platform& platform, QWidget* parent = nullptr);
    ~PlannedChangesWindow() override;

    // Shows the changes of the plan, which starts in its start month of startYear, until Close.
    void Open(const PlanValues& plan, std::int16_t startYear, ApplyChanges apply);

    const PlannedChangesModel& model() const { return *m_model; }
    // The dialog that adds and edits one change (tests drive it).
    PlannedChangeDialog& changeDialog() { return *m_changeDialog; }
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

public slots:
    void AddBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();
    void HelpBtnClick();

private:
    // The plan's changes listed, the row given (kept within the list) selected.
    void showChanges(const PlanValues& plan, int selectRow);
    // Selects the row of the change at this place of the plan's list.
    void selectChange(std::size_t place);
    int selectedRow() const;

    Platform& m_platform;
    std::unique_ptr<Ui::PlannedChangesWindow> m_ui;
    PlannedChangesModel* m_model;
    PlannedChangeDialog* m_changeDialog;
    ModalRunner m_runModal = RunModalLoop;
    ApplyChanges m_apply;
    PlanValues m_plan;
    std::int16_t m_startYear = 1990;
};

} // namespace pq
