// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/chart/scheduletableview.h"

#include "gui/chart/scheduletablemodel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

namespace pq {

ScheduleTableView::ScheduleTableView(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false); // Tab leaves the table for the window's buttons
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(true);
    setWordWrap(false);
}

QModelIndex ScheduleTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the first and the last month (in the same column), as Ctrl+Home and
    // Ctrl+End do; a table of months is read top to bottom.
    const QModelIndex current = currentIndex();
    if (model() != nullptr && (cursorAction == MoveHome || cursorAction == MoveEnd) &&
        model()->rowCount() > 0) {
        const int column = current.isValid() ? current.column() : 0;
        return model()->index(cursorAction == MoveHome ? 0 : model()->rowCount() - 1, column);
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void ScheduleTableView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ScheduleTableView::copySelection()
{
    const auto* schedule = qobject_cast<const ScheduleTableModel*>(model());
    if (schedule == nullptr || selectionModel() == nullptr)
        return;
    QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid())
        cells << currentIndex();
    const QString text = schedule->TextOf(cells);
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

} // namespace pq
