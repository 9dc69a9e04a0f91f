// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plan > Progress...: what was actually paid, month by month, against the plan. The window
// starts tracking (the plan as it stands is kept to measure against), records and edits a
// month's statements, deletes a record and starts the plan anew from the latest record (Plan
// from Here). Each of these is handed to the main window at once as a change of the plan
// (marked modified, one step for Undo); the window then shows the plan the main window gives
// back: the recorded months against the plan, the creditors of the month selected, the plan
// carried on from the latest record (its four scenarios and how far it moves the debt-free
// date) and the chart of all of it.

#include "core/document/planstate.h"
#include "core/progress/progressfigures.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class ProgressWindow;
}

namespace pq {

class ChartWidget;
class CarriedOnModel;
class Platform;
class ProgressRecordDialog;
class RecordedLinesModel;
class RecordedMonthsModel;

class PrintStatusBox;

class ProgressWindow : public QDialog {
    Q_OBJECT

public:
    // What the window asks of the plan.
    enum class Edit { StartTracking, KeepRecord, RemoveRecord, PlanFromHere };
    struct Change {
        Edit What = Edit::StartTracking;
        // The record kept, or (its month) the record removed.
        ProgressRecord Record;
    };
    // Makes the change as one step of the plan named `step` ("Record Feb 2027"); returns the
    // plan as it then stands.
    using ApplyChange = std::function<PlanState(const Change& change, const QString& step)>;

    explicit ProgressWindow(Platform& platform, QWidget* parent = nullptr);
    ~ProgressWindow() override;

    // Shows the plan's progress until Close.
    void Open(const PlanState& plan, ApplyChange apply);

    const RecordedMonthsModel& months() const { return *m_months; }
    const RecordedLinesModel& lines() const { return *m_lines; }
    const CarriedOnModel& carriedOn() const { return *m_carriedOn; }
    ChartWidget& chart();
    // The dialog that records one month (tests drive it).
    ProgressRecordDialog& recordDialog() { return *m_recordDialog; }
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

public slots:
    void StartTrackingBtnClick();
    void RecordBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();
    void PlanFromHereBtnClick();
    // Prints the Progress Report of what the window shows.
    void PrintBtnClick();
    void HelpBtnClick();
    // Another recorded month selected: its creditors are shown.
    void MonthRowChange();

private:
    // The plan's progress shown, the record of `select` (else the latest) selected.
    void showPlan(const PlanState& plan, std::optional<CalendarMonth> select);
    // Records the month (the one after the latest when none), as a new or a replaced record.
    void recordMonth(std::optional<CalendarMonth> month);
    int selectedRow() const;

    Platform& m_platform;
    std::unique_ptr<Ui::ProgressWindow> m_ui;
    RecordedMonthsModel* m_months;
    RecordedLinesModel* m_lines;
    CarriedOnModel* m_carriedOn;
    ProgressRecordDialog* m_recordDialog;
    std::unique_ptr<PrintStatusBox> m_printStatus;
    ModalRunner m_runModal = RunModalLoop;
    ApplyChange m_apply;
    PlanState m_plan;
    ProgressStanding m_standing;
};

} // namespace pq
