// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entry/plannedchangeswindow.h"

#include "gui/entry/plannedchangedialog.h"
#include "gui/entry/plannedchangesmodel.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/platform/platform.h"
#include "print/qtcodepage.h"
#include "ui_plannedchangeswindow.h"

#include <QHeaderView>
#include <QPushButton>

namespace pq {

// The model and the change dialog are children of this window, so Qt deletes them with it; the one
// dialog serves every add and edit.
PlannedChangesWindow::PlannedChangesWindow(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_ui(std::make_unique<Ui::PlannedChangesWindow>()),
      m_model(new PlannedChangesModel(this)), m_changeDialog(new PlannedChangeDialog(platform, this))
{
    m_ui->setupUi(this);
    applyFormLook(this, FontSizes::Points);
    setSizeGripEnabled(true);
    m_ui->ChangesGrid->setModel(m_model);
    m_ui->ChangesGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->ChangesGrid->horizontalHeader()->setStretchLastSection(true);
    // Keys on the list call the same edit and delete as the buttons.
    addListKeys(
        m_ui->ChangesGrid, [this] { EditBtnClick(); }, [this] { DeleteBtnClick(); });

    connect(m_ui->AddBtn, &QPushButton::clicked, this, &PlannedChangesWindow::AddBtnClick);
    connect(m_ui->EditBtn, &QPushButton::clicked, this, &PlannedChangesWindow::EditBtnClick);
    connect(m_ui->DeleteBtn, &QPushButton::clicked, this, &PlannedChangesWindow::DeleteBtnClick);
    // Close accepts; every change has already been applied by then, so there is nothing to keep or
    // drop.
    connect(m_ui->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->HelpBtn, &QPushButton::clicked, this, &PlannedChangesWindow::HelpBtnClick);
    connect(m_ui->ChangesGrid, &QAbstractItemView::doubleClicked, this, &PlannedChangesWindow::EditBtnClick);
    addWindowKeys(this, WindowKeys{m_ui->HelpBtn, nullptr, nullptr}); // Esc is Close already
}

PlannedChangesWindow::~PlannedChangesWindow() = default;

void PlannedChangesWindow::Open(const PlanValues& plan, std::int16_t startYear, ApplyChanges apply)
{
    // Kept for the whole session: each add, edit and delete goes through it.
    m_apply = std::move(apply);
    m_startYear = startYear;
    showChanges(plan, 0);
    m_ui->ChangesGrid->setFocus(Qt::OtherFocusReason);
    // Blocks until Close unless setModalRunner replaced the runner.
    m_runModal(*this);
}

void PlannedChangesWindow::showChanges(const PlanValues& plan, int selectRow)
{
    // The window keeps the plan as last handed back, and every edit starts from its changes.
    m_plan = plan;
    m_model->setPlan(plan, m_startYear);
    const int rows = m_model->rowCount();
    const int unused = m_model->unusedCount();
    QString summary;
    // With 3 changes of which 1 is dated before the start, the line reads "3 planned changes; 1
    // dated before the plan starts, not used."
    if (rows == 0)
        summary = QStringLiteral("No planned changes. Add an extra payment, a new pledge or a rate that "
                                 "changes in a month to come.");
    else
        summary = (rows == 1 ? QStringLiteral("1 planned change")
                             : QStringLiteral("%1 planned changes").arg(rows)) +
                  (unused == 0 ? QStringLiteral(", all of them used by the plan.")
                               : QStringLiteral("; %1 dated before the plan starts, not used.").arg(unused));
    m_ui->LabelSummary->setText(summary);
    // The same line names the label and describes the list to screen readers.
    m_ui->LabelSummary->setAccessibleName(summary);
    m_ui->ChangesGrid->setAccessibleDescription(summary);
    // The row is clamped into the list, so deleting the last row selects the new last one.
    if (rows > 0)
        m_ui->ChangesGrid->setCurrentIndex(m_model->index(std::clamp(selectRow, 0, rows - 1), 0));
    // Edit and Delete are off while the list is empty.
    for (QPushButton* button : {m_ui->EditBtn, m_ui->DeleteBtn})
        button->setEnabled(rows > 0);
}

void PlannedChangesWindow::selectChange(std::size_t place)
{
    if (const int row = m_model->rowOf(place); row >= 0)
        m_ui->ChangesGrid->setCurrentIndex(m_model->index(row, 0));
}

int PlannedChangesWindow::selectedRow() const
{
    const QModelIndex current = m_ui->ChangesGrid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void PlannedChangesWindow::AddBtnClick()
{
    const std::optional<PlannedChange> made = m_changeDialog->Execute(m_plan, m_startYear, std::nullopt);
    if (!made)
        return;
    // The window's plan is not changed here; the list given to m_apply is a copy, and the plan it
    // returns is what is shown.
    PlannedChanges changes = m_plan.Changes;
    changes.push_back(*made);
    showChanges(m_apply(changes, QStringLiteral("Add Planned Change")), 0);
    // The new change was appended, so its place is the last of the list given to m_apply.
    selectChange(changes.size() - 1);
}

void PlannedChangesWindow::EditBtnClick()
{
    const int row = selectedRow();
    if (row < 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    // Rows are sorted by month, so the row is mapped to its place in the plan's list before the
    // change is read or replaced.
    const std::size_t place = m_model->changeOf(row);
    const std::optional<PlannedChange> made =
        m_changeDialog->Execute(m_plan, m_startYear, m_plan.Changes[place]);
    if (!made)
        return;
    PlannedChanges changes = m_plan.Changes;
    changes[place] = *made;
    showChanges(m_apply(changes, QStringLiteral("Edit Planned Change")), 0);
    // The edited change may have moved to another row if its month changed, so it is found by its
    // place.
    selectChange(place);
}

void PlannedChangesWindow::DeleteBtnClick()
{
    const int row = selectedRow();
    if (row < 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    PlannedChanges changes = m_plan.Changes;
    changes.erase(changes.begin() + static_cast<std::ptrdiff_t>(m_model->changeOf(row)));
    // The same row is selected again. It now shows the change after the deleted one, or the last
    // row when the deleted one was last.
    showChanges(m_apply(changes, QStringLiteral("Delete Planned Change")), row);
}

void PlannedChangesWindow::HelpBtnClick()
{
    m_platform.showHelp(QStringLiteral("PlannedChangesScreen"));
}

} // namespace pq
