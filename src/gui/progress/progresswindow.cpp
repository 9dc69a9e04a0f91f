// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/progress/progresswindow.h"

#include "core/progress/progresschart.h"
#include "core/reports/pageframe.h"
#include "core/reports/progressreport.h"
#include "gui/chart/chartwidget.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/kit/printrun.h"
#include "gui/kit/printstatusbox.h"
#include "gui/platform/platform.h"
#include "gui/progress/progresstables.h"
#include "gui/progress/recorddialog.h"
#include "print/pdfreport.h"
#include "print/qtcodepage.h"
#include "ui_progresswindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace pq {

namespace {

QString monthText(const CalendarMonth& month)
{
    return QString::fromStdString(ProgressMonthText(month));
}

// Searches the records by month. recordMonth asks this of the plan before the change is applied,
// so the Undo step is named "Edit Record of" for a month already recorded and "Record" for a new
// one.
bool isRecorded(const PlanProgress& progress, const CalendarMonth& month)
{
    for (const ProgressRecord& record : progress.Records)
        if (record.When == month)
            return true;
    return false;
}

// What the window says at its top: whether the plan is tracked, since when, and what is recorded.
QString summaryOf(const PlanProgress& progress)
{
    // Only past this check is Baselines.front() read, so the rest relies on a tracked plan having
    // a baseline.
    if (!progress.Tracking())
        return QStringLiteral(
            "Progress is not tracked for this plan yet. Start Tracking keeps the plan as it "
            "stands to measure against; then record what each month's statements say.");
    const TrackingBaseline& first = progress.Baselines.front();
    QString text =
        QStringLiteral("Tracking since ") + monthText(StartOf(first.Values.StartMonth, first.StartYear));
    // A later baseline gives the month the plan was started anew. Only the first and the last
    // baselines are named, however many lie between.
    if (progress.Baselines.size() > 1) {
        const TrackingBaseline& last = progress.Baselines.back();
        text += QStringLiteral(", planned anew from ") +
                monthText(StartOf(last.Values.StartMonth, last.StartYear));
    }
    // The last record is taken as the latest. With three records the text ends "; 3 recorded
    // months, the latest " and that record's month; with one record it says "1 recorded month".
    const std::size_t count = progress.Records.size();
    if (count == 0)
        return text +
               QStringLiteral(". No month is recorded yet: Record Month enters what the statements say.");
    return text + QStringLiteral("; ") +
           (count == 1 ? QStringLiteral("1 recorded month")
                       : QStringLiteral("%1 recorded months").arg(count)) +
           QStringLiteral(", the latest ") + monthText(progress.Records.back().When) + QLatin1Char('.');
}

// Every column is sized to its contents, and the last column takes any room left. The constructor
// turns the stretch off again for the scenarios table.
void fitColumns(QTableView* table)
{
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
}

// The table is at least as wide as its columns need, so that no figure is cut short ("$2,915.73
// beh..."); the chart beside it gives way.
void widenToColumns(QTableView* table)
{
    const QAbstractItemView* view = table; // the table view keeps its column hints to itself
    // The width starts with both frame edges and room for a vertical scroll bar, so the bar does
    // not cover a column when it appears. Each column then adds the larger of its cells' hint and
    // its header's hint. It is called after each reload because the hints follow the texts just
    // set.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < table->model()->columnCount(); ++column)
        width +=
            std::max(view->sizeHintForColumn(column), table->horizontalHeader()->sectionSizeHint(column));
    table->setMinimumWidth(width);
}

} // namespace

// The three models and the record dialog have the window as their parent, so Qt deletes them with
// it. The form and the print status box are held by unique_ptr.
ProgressWindow::ProgressWindow(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_ui(std::make_unique<Ui::ProgressWindow>()),
      m_months(new RecordedMonthsModel(this)), m_lines(new RecordedLinesModel(this)),
      m_carriedOn(new CarriedOnModel(this)), m_recordDialog(new ProgressRecordDialog(platform, this)),
      m_printStatus(std::make_unique<PrintStatusBox>(this, PrintStatusBox::resizablePlace()))
{
    m_ui->setupUi(this);
    applyFormLook(this, FontSizes::Points);
    setSizeGripEnabled(true);
    m_ui->MonthsGrid->setModel(m_months);
    m_ui->LinesGrid->setModel(m_lines);
    m_ui->CarriedOnGrid->setModel(m_carriedOn);
    for (QTableView* table : {m_ui->MonthsGrid, m_ui->LinesGrid, m_ui->CarriedOnGrid})
        fitColumns(table);
    // The scenarios' names take the room a wide window gives, the figures stay together.
    m_ui->CarriedOnGrid->horizontalHeader()->setStretchLastSection(false);
    m_ui->CarriedOnGrid->horizontalHeader()->setSectionResizeMode(CarriedOnModel::ScenarioColumn,
                                                                  QHeaderView::Stretch);
    // The four scenarios and their header, without a scroll bar.
    const int rowHeight = m_ui->CarriedOnGrid->verticalHeader()->defaultSectionSize();
    m_ui->CarriedOnGrid->setFixedHeight(rowHeight * 4 +
                                        m_ui->CarriedOnGrid->horizontalHeader()->sizeHint().height() +
                                        2 * m_ui->CarriedOnGrid->frameWidth() + 2);
    m_ui->CarriedOnGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui->ProgressChart->SetName(QStringLiteral("Progress chart"));
    // The months grid's list keys are bound to Edit and Delete, the same as the buttons.
    addListKeys(
        m_ui->MonthsGrid, [this] { EditBtnClick(); }, [this] { DeleteBtnClick(); });

    connect(m_ui->StartTrackingBtn, &QPushButton::clicked, this, &ProgressWindow::StartTrackingBtnClick);
    connect(m_ui->RecordBtn, &QPushButton::clicked, this, &ProgressWindow::RecordBtnClick);
    connect(m_ui->EditBtn, &QPushButton::clicked, this, &ProgressWindow::EditBtnClick);
    connect(m_ui->DeleteBtn, &QPushButton::clicked, this, &ProgressWindow::DeleteBtnClick);
    connect(m_ui->PlanFromHereBtn, &QPushButton::clicked, this, &ProgressWindow::PlanFromHereBtnClick);
    connect(m_ui->PrintBtn, &QPushButton::clicked, this, &ProgressWindow::PrintBtnClick);
    connect(m_ui->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->HelpBtn, &QPushButton::clicked, this, &ProgressWindow::HelpBtnClick);
    // A double-click makes its row current before this fires, so Edit works on the row that was
    // clicked.
    connect(m_ui->MonthsGrid, &QAbstractItemView::doubleClicked, this, &ProgressWindow::EditBtnClick);
    // Moving the current row refreshes the creditors table. showPlan also calls MonthRowChange
    // directly, because setCurrentIndex onto the row already current emits no currentRowChanged.
    connect(m_ui->MonthsGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ProgressWindow::MonthRowChange);
    addWindowKeys(this, WindowKeys{m_ui->HelpBtn, m_ui->PrintBtn, nullptr}); // Esc is Close already
}

ProgressWindow::~ProgressWindow() = default;

ChartWidget& ProgressWindow::chart()
{
    return *m_ui->ProgressChart;
}

// m_apply is set before anything else, since every button's change goes through it. Focus goes to
// the months when the plan is tracked; otherwise it goes to Start Tracking, the only button that
// can act then.
void ProgressWindow::Open(const PlanState& plan, ApplyChange apply)
{
    m_apply = std::move(apply);
    showPlan(plan, std::nullopt);
    if (m_plan.Progress.Tracking())
        m_ui->MonthsGrid->setFocus(Qt::OtherFocusReason);
    else
        m_ui->StartTrackingBtn->setFocus(Qt::OtherFocusReason);
    m_runModal(*this);
}

// Every change comes back through here. The copies of the plan and the standing are replaced
// wholesale, and each label, table and the chart are rebuilt from them.
void ProgressWindow::showPlan(const PlanState& plan, std::optional<CalendarMonth> select)
{
    m_plan = plan;
    // The months model is filled from m_standing.Rows, and selectedRow indexes that same vector,
    // so a model row and a standing row are the same month.
    m_standing = StandingOf(plan.Values, plan.StartYear, plan.Progress);
    const bool tracking = plan.Progress.Tracking();

    const QString summary = summaryOf(plan.Progress);
    m_ui->LabelSummary->setText(summary);
    m_ui->LabelSummary->setAccessibleName(summary);
    // An empty shift text hides the label but still gives it a spoken name.
    const QString shift = fromCp1252(DebtFreeShiftText(m_standing));
    m_ui->LabelDebtFree->setText(shift);
    m_ui->LabelDebtFree->setAccessibleName(
        shift.isEmpty() ? QStringLiteral("Debt-free date: nothing recorded yet") : shift);
    m_ui->LabelDebtFree->setVisible(!shift.isEmpty());

    m_months->setRows(m_standing.Rows);
    widenToColumns(m_ui->MonthsGrid);
    m_carriedOn->setStanding(m_standing);
    m_ui->CarriedOnGrid->setAccessibleDescription(
        m_standing.Reprojection ? QStringLiteral("The four scenarios of the plan carried on from ") +
                                      monthText(plan.Progress.Records.back().When)
                                : QStringLiteral("Nothing is recorded yet"));
    m_ui->ProgressChart->SetChart(ProgressChartData(plan.Progress, m_standing));

    // The last row is selected by default. A `select` month matching no row, such as a deleted
    // one, leaves the last row selected. With five rows and `select` matching row 2, row is 2.
    // With no rows, no index is set and MonthRowChange shows no creditors.
    const int rows = m_months->rowCount();
    int row = rows - 1;
    if (select)
        for (int r = 0; r < rows; ++r)
            if (m_standing.Rows[static_cast<std::size_t>(r)].When == *select)
                row = r;
    if (rows > 0)
        m_ui->MonthsGrid->setCurrentIndex(m_months->index(row, 0));
    MonthRowChange();

    // Start Tracking is shown only until tracking starts. Record and Print need tracking; Edit,
    // Delete and Plan from Here need at least one row.
    m_ui->StartTrackingBtn->setVisible(!tracking);
    m_ui->RecordBtn->setEnabled(tracking);
    m_ui->PrintBtn->setEnabled(tracking);
    for (QPushButton* button : {m_ui->EditBtn, m_ui->DeleteBtn, m_ui->PlanFromHereBtn})
        button->setEnabled(rows > 0);
}

// texts lives in this frame and input points at it. The job's lambda holds input by reference, so
// the job has to run before RunPrintJobs returns.
void ProgressWindow::PrintBtnClick()
{
    ControlTexts texts;
    if (m_standing.Reprojection)
        texts = ReprojectionTexts(*m_standing.Reprojection);
    const ProgressReportInput input{m_standing, m_standing.Reprojection ? &texts : nullptr, m_plan.Values,
                                    m_plan.StartYear, ShortDateText(m_platform.today())};
    RunPrintJobs(m_platform, {this, *m_printStatus, m_ui->PrintBtn},
                 {{fromCp1252(IdentityOf(ReportKind::Progress).StatusText),
                   [&input](ReportCanvas& canvas) { PrintProgressReport(canvas, input); }}});
}

// The bounds check keeps an index with no matching standing row away from Rows. A null row empties
// the creditors table and gives the label and spoken name their general wording.
void ProgressWindow::MonthRowChange()
{
    const int row = selectedRow();
    const ProgressRow* shown = row >= 0 && row < static_cast<int>(m_standing.Rows.size())
                                   ? &m_standing.Rows[static_cast<std::size_t>(row)]
                                   : nullptr;
    m_lines->setLines(shown);
    widenToColumns(m_ui->LinesGrid);
    const QString label = shown ? QStringLiteral("Creditors &in ") + monthText(shown->When) + QLatin1Char(':')
                                : QStringLiteral("Creditors &in the selected month:");
    m_ui->LabelLines->setText(label);
    m_ui->LinesGrid->setAccessibleName(shown ? QStringLiteral("Creditors in ") + monthText(shown->When)
                                             : QStringLiteral("Creditors in the selected month"));
}

// Returns -1 when the months grid has no current index; every slot that reads a row checks for
// this.
int ProgressWindow::selectedRow() const
{
    const QModelIndex current = m_ui->MonthsGrid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ProgressWindow::StartTrackingBtnClick()
{
    // These slots are public and can be called while tracking, even though the button is then
    // hidden; they only beep in that case.
    if (m_plan.Progress.Tracking()) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    // No month to select, so the latest row, if any, becomes current.
    showPlan(m_apply(Change{Edit::StartTracking, {}}, QStringLiteral("Start Tracking")), std::nullopt);
    // The button is gone: the keyboard goes to what comes next.
    m_ui->RecordBtn->setFocus(Qt::OtherFocusReason);
}

// The dialog returns nothing on Cancel, and then the plan is left unchanged. After a change, the
// recorded month becomes the current row.
void ProgressWindow::recordMonth(std::optional<CalendarMonth> month)
{
    const std::optional<ProgressRecord> made = m_recordDialog->Execute(m_plan.Values, m_plan.Progress, month);
    if (!made)
        return;
    const QString when = monthText(made->When);
    const QString step = isRecorded(m_plan.Progress, made->When) ? QStringLiteral("Edit Record of ") + when
                                                                 : QStringLiteral("Record ") + when;
    showPlan(m_apply(Change{Edit::KeepRecord, *made}, step), made->When);
    m_ui->MonthsGrid->setFocus(Qt::OtherFocusReason);
}

void ProgressWindow::RecordBtnClick()
{
    if (!m_plan.Progress.Tracking()) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    recordMonth(std::nullopt);
}

void ProgressWindow::EditBtnClick()
{
    const int row = selectedRow();
    if (row < 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    // The selected row's month is passed, so the dialog opens on that month's record rather than
    // the month after the latest.
    recordMonth(m_standing.Rows[static_cast<std::size_t>(row)].When);
}

void ProgressWindow::DeleteBtnClick()
{
    const int row = selectedRow();
    if (row < 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    // Only the month is filled in, since a removal names its record by month.
    ProgressRecord gone;
    gone.When = m_standing.Rows[static_cast<std::size_t>(row)].When;
    // The row after it is selected, or the one before when it was the last.
    const std::optional<CalendarMonth> next =
        row + 1 < static_cast<int>(m_standing.Rows.size())
            ? std::optional(m_standing.Rows[static_cast<std::size_t>(row) + 1].When)
        : row > 0 ? std::optional(m_standing.Rows[static_cast<std::size_t>(row) - 1].When)
                  : std::nullopt;
    // With rows for four months and row 3 deleted, row 2's month is selected. Deleting the only
    // row gives nullopt, and no row is left to select.
    showPlan(
        m_apply(Change{Edit::RemoveRecord, gone}, QStringLiteral("Delete Record of ") + monthText(gone.When)),
        next);
    // With no rows left, focus moves to Record, the next useful button.
    if (!m_ui->MonthsGrid->isEnabled() || m_months->rowCount() == 0)
        m_ui->RecordBtn->setFocus(Qt::OtherFocusReason);
}

void ProgressWindow::PlanFromHereBtnClick()
{
    // Plan from Here needs a record, because the new plan takes the latest record's balances.
    if (m_plan.Progress.Records.empty()) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    const CalendarMonth latest = m_plan.Progress.Records.back().When;
    const QString question =
        QStringLiteral(
            "Start the plan anew in %1 with the balances recorded for %2?\n\nThe plan as it stands is "
            "kept to measure against, and every record stays.")
            .arg(monthText(MonthsAfter(latest, 1)), monthText(latest));
    m_platform.beep(BeepSound::Default);
    if (m_platform.messageBox(this, question, MessageKind::Confirmation, MessageButtons::YesNo) !=
        MessageAnswer::Yes)
        return;
    // The latest record's row is selected once the plan has been started anew.
    showPlan(m_apply(Change{Edit::PlanFromHere, {}}, QStringLiteral("Plan from Here")), latest);
}

void ProgressWindow::HelpBtnClick()
{
    // The help topic is named by this key.
    m_platform.showHelp(QStringLiteral("ProgressScreen"));
}

} // namespace pq
