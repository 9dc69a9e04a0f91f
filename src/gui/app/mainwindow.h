// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the plan settings bar, the creditor grid with its totals, the list
// buttons, the two analysis buttons, the status bar and the menus.
//
// The layout lives in mainwindow.ui; the code of the class in these files: mainwindow.cpp
// (creation, settings, grid, totals, help), mainwindow_list.cpp (the creditor list commands),
// mainwindow_file.cpp (the File menu and the save question), mainwindow_compare.cpp (Plan >
// Compare Orders) and mainwindow_undo.cpp (the Edit menu's Undo and Redo).

#include "core/document/plandocument.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QUndoStack;

namespace Ui {
class TMainForm;
}

namespace pq {

class CreditorGrid;
class CreditorListModel;
class Platform;
class TCreditorInfo;
class TImportCreditors;
class TWhatif;
class TNadirIt;
class OrderComparisonWindow;
class PlannedChangesWindow;
class ProgressWindow;

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int GridColumns = 6;
    static constexpr int GridRows = MaxCreditors;
    // The start-year box always lists years from this one on.
    static constexpr int FirstListedYear = 1990;

    // The window takes today's date and every dialog from the platform.
    explicit TMainForm(Platform& platform, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The values of the plan being edited, as the list shows them.
    const PlanValues& plan() const { return m_document.Values(); }
    // The plan with its file: the start year, the path and title, the modified mark.
    const PlanDocument& document() const { return m_document; }
    // The plan file's title as the status bar, the save question and the analysis windows
    // show it: the file-name part of the path, decoded as the file system names files; empty
    // for an untitled plan.
    QString planFileTitle() const;

    // Windows created at start-up after this one and opened from it. The About box is shown
    // modally by Help > About....
    void setAboutBox(QDialog* aboutBox) { m_aboutBox = aboutBox; }
    // The creditor dialog of Add and Edit; without one, the window makes its own when first
    // needed.
    void setCreditorInfo(TCreditorInfo* creditorInfo) { m_creditorInfo = creditorInfo; }
    void setImportCreditors(TImportCreditors* importCreditors) { m_importCreditors = importCreditors; }
    // The Debt Analysis window that "Debt Analysis" opens.
    void setDebtAnalysis(TWhatif* debtAnalysis) { m_debtAnalysis = debtAnalysis; }
    // The Debt Reduction window of "Debt Reduction"; without one, the window makes its own
    // when first needed.
    void setDebtReduction(TNadirIt* debtReduction) { m_debtReduction = debtReduction; }
    // Brings the window to the user when another start of the program asks for it: restored
    // when minimised, then raised and activated.
    void bringForward();

    // --- Operations on the window and the plan ---
    void ShowPlanSettings();
    // The grid shows the plan again (after any change of it).
    void FillGridFromPlan();
    // The plan keeps what the grid shows of its creditors: the rate to two decimals, the
    // amounts to the cent (PlanDocument::KeepListedFigures).
    void ReadGridIntoPlan();
    // Forms the totals of the list again and shows them.
    void UpdateTotals();
    // Shows the totals as last formed, and the row numbers.
    void ShowTotals();
    // The "Modified" mark, set or cleared in the plan and shown in the status bar. The plan's
    // changes set it themselves; the window sets it for a command the user began that may end
    // without a change (a cancelled dialog, a refused move, a cancelled pledge).
    void MarkModified();
    void MarkUnmodified();
    void EnablePlanCommands();
    void DisablePlanCommands();
    void SelectCurrentYear();
    // The year a plan file holds (Payquell's own), added to the list when it is not in it.
    void SelectStartYear(int year);
    // The status bar shows the plan file's title.
    void ShowFileName();
    // The save question before a changed plan is discarded: true to go on, false to stop.
    bool AskToSave();

    // --- The grid, addressed (column, row) from 0 as the grid numbers them ---
    // The text the list shows in a cell, whole (the cell cuts it with an ellipsis when it is
    // wider than its column): shown from the plan, never kept in the grid.
    QString cellText(int column, int row) const;
    int selectedRow() const;
    void selectRow(int row);

    // --- Settings bar ---
    void cboxStartMonthChange();
    void cboxStartYearChange();
    void cboxStrategyChange();
    void btnPledgeMoneyClick();
    void cboxPlanChange();
    // --- Help menu ---
    void Help1Click();
    void menuAboutClick();
    // --- Creditor list commands (mainwindow_list.cpp) ---
    void sgridCreditorInfoClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnMoveUpClick();
    void btnMoveDnClick();
    void btnSortClick();
    void IndividualBtnClick(); // "Debt Analysis"
    void MultipleBtnClick();   // "Debt Reduction"
    // --- Plan > Compare Orders (mainwindow_compare.cpp) ---
    void CompareOrdersClick();
    // The Compare Orders window; without one the main window makes its own when first asked.
    void setCompareOrders(OrderComparisonWindow* window) { m_compareOrders = window; }
    // --- Plan > Planned Changes (mainwindow_changes.cpp) ---
    void PlannedChangesClick();
    // The Planned Changes window; without one the main window makes its own when first asked.
    void setPlannedChanges(PlannedChangesWindow* window) { m_plannedChanges = window; }
    // --- Plan > Progress (mainwindow_progress.cpp) ---
    void ProgressClick();
    // The Progress window; without one the main window makes its own when first asked.
    void setProgressWindow(ProgressWindow* window) { m_progressWindow = window; }
    // --- File menu (mainwindow_file.cpp) ---
    void menuNewClick();
    void menuOpenClick();
    void menuSaveClick();
    void menuSaveAsClick();
    void menuDeleteClick();
    void menuImportCsvClick();
    void menuExitClick();
    void menuFileClick();
    void FormCloseQuery(bool& canClose);

    // Opens a plan file named outside the File menu (the command line, a later start of the
    // program): the save question first, then File > Open's checks and messages. True when
    // the plan was opened. The path is bytes, as the file system names the file (a name that
    // is not UTF-8 names that file, never one whose decoded name merely looks the same).
    bool openPlanFile(const std::string& path);
    bool openPlanFile(const QString& path);

    // --- Edit menu: Undo and Redo (mainwindow_undo.cpp) ---
    // Every change of the plan is one step of the history that Edit > Undo takes back and
    // Redo makes again; New and Open start a fresh history.
    //
    // A command that changes the plan takes a PlanStep before it may change anything and
    // hands it to endPlanChange with the step's name once it is done ("Delete Creditor
    // "Visa"", as Undo and Redo will say it). A command that returns early (a cancelled
    // dialog, a refused move) simply never ends its step; nor is a step kept when the plan
    // came out as it went in, or was replaced meanwhile by New or Open.
    struct PlanStep {
        PlanState before;
        int rowBefore = 0;
        int history = 0; // which history the step began in
    };
    PlanStep beginPlanChange() const;
    void endPlanChange(const PlanStep& step, const QString& name);
    // The same for a change made in one go: `change` runs as the command would run it
    // (dialogs, grid, mark) and returns the step's name, or an empty name for no step.
    void recordPlanChange(const std::function<QString()>& change);
    QUndoStack& history() const { return *m_history; }

signals:
    // The window closed after the close query let it: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpGrid();
    void fitGridToStyle();
    void setUpMenuKeys();
    // The grid's column headings, left to right (the first column, of row numbers, has none).
    std::array<QLabel*, GridColumns - 1> headings() const;
    bool loadPlanFile(const std::string& path);
    void connectHandlers();
    void FormCreate();
    // The start-year box lists 1990 through the given year + 10 (at least through 2025).
    void fillStartYears(int currentYear);
    void readStartYear();
    // The totals bar's three panels, each told to screen readers with its caption.
    void showTotals(const QString& count, const QString& balance, const QString& payment);
    void showPlanWarning();
    // The strategy's and the repayment plan's hints, by the item each box shows.
    void showSettingHints();
    // The status bar shows the plan's mark.
    void showModifiedMark();
    // The Pledge Money button's caption, hint and accessible name for an amount.
    void showPledge(long double amount);
    // The creditor list commands' helpers (mainwindow_list.cpp).
    TCreditorInfo& creditorDialog();
    TImportCreditors& importDialog();
    int currentCreditorRow() const;
    // A change of the list, then its totals formed again and the grid showing the plan; an
    // amount too large to total is told, not fatal.
    void changeList(const std::function<void()>& change);
    void tellOverflow(const Real6Overflow& overflow);
    void orderByStrategy();
    QString creditorStepName(const char* verb, int row) const;
    // The Edit menu's history (mainwindow_undo.cpp).
    void setUpHistory();
    void startHistory();
    void showHistory();
    // The plan taken back or forth by the history, shown whole: the settings, the list, its
    // totals, the commands, the mark, and the selection on the row the step left it on.
    void restorePlan(const PlanState& state, int row);
    // The document's plan shown whole, as restorePlan shows it (a change of the plan that
    // touches the list, the start or the totals at once, as Plan from Here does).
    void showWholePlan(int row);
    friend class PlanChangeCommand;

    Platform& m_platform;

    QLabel* m_neverEnds = nullptr; // lblNeverEnds beside the totals
    // The plan and its file. The list and settings commands change it through its
    // operations, which mark it modified.
    PlanDocument m_document;
    CreditorListModel* m_list = nullptr; // what the grid shows of the document
    QDialog* m_aboutBox = nullptr;
    TCreditorInfo* m_creditorInfo = nullptr;
    TImportCreditors* m_importCreditors = nullptr;
    TWhatif* m_debtAnalysis = nullptr;
    TNadirIt* m_debtReduction = nullptr;
    OrderComparisonWindow* m_compareOrders = nullptr;
    PlannedChangesWindow* m_plannedChanges = nullptr;
    ProgressWindow* m_progressWindow = nullptr;

    // The controls and menus of mainwindow.ui, named as the design names them (the plain
    // labels Label2 to Label7 too).
    std::unique_ptr<Ui::TMainForm> m_ui;
    static constexpr int VisibleRows = 10; // the grid's rows on show

    // The File menu's own steps (mainwindow_file.cpp). Each save returns true only when the
    // plan was written.
    bool SavePlan();
    bool SavePlanAs();
    bool WritePlan(const std::string& path);
    bool WritePlan(const std::string& path, PlanFileFormat format);
    bool writePlanAPqlCannotHold(const std::string& path);
    void ShowFileError(const PlanFileError& error);
    // The Save As dialog starts with the name it was given last time.
    QString m_saveDialogName;

    // The history of the plan's changes, and which one it is: New and Open start another.
    QUndoStack* m_history = nullptr;
    int m_historyNumber = 0;
};

} // namespace pq
