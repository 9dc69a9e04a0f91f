// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/creditorgrid.h"

#include "gui/kit/fittedtext.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

namespace pq {

CreditorGrid::CreditorGrid(QWidget* parent) : QTableView(parent)
{
    setTabKeyNavigation(false);
}

void CreditorGrid::setCurrentCell(int row, int column)
{
    if (model())
        setCurrentIndex(model()->index(row, column));
}

void CreditorGrid::setCurrentCell(int row, int column, QItemSelectionModel::SelectionFlags command)
{
    if (model())
        selectionModel()->setCurrentIndex(model()->index(row, column), command);
}

QString CreditorGrid::fittedCellText(int column, const QString& whole) const
{
    // The text of a cell keeps clear of the grid line and the focus frame on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = columnWidth(column) - 2 * margin - lineWidth();
    return fittedText(whole, fontMetrics(), room);
}

int CreditorGrid::lastUsableRow() const
{
    const int rows = model() ? model()->rowCount() : 0;
    const int inUse = m_rowsInUse ? m_rowsInUse() : rows;
    return std::clamp(inUse - 1, 0, std::max(0, rows - 1));
}

bool CreditorGrid::belowList(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    return index.isValid() && index.row() > lastUsableRow();
}

void CreditorGrid::returnToList()
{
    const int column = std::max(1, currentColumn());
    setCurrentCell(lastUsableRow(), column, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    emit movedBelowList();
}

QModelIndex CreditorGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    if (!next.isValid() || next.row() <= lastUsableRow())
        return next;
    // Down, Page Down or End past the list: the highlight stops on the last creditor.
    if (currentRow() != lastUsableRow() || !selectionModel()->isRowSelected(currentRow(), QModelIndex()))
        return model()->index(lastUsableRow(), std::max(1, next.column()));
    emit movedBelowList();
    return currentIndex();
}

QItemSelectionModel::SelectionFlags CreditorGrid::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const
{
    // One row is always highlighted: Ctrl+click or Ctrl+Space never take the highlight away.
    const auto command = QTableView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void CreditorGrid::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl+Tab leaves the grid, too, as it does from other controls that use Tab.
        focusNextPrevChild(event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return;
    case Qt::Key_Insert:
        if (modifiers == Qt::NoModifier) {
            emit addRequested();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (modifiers == Qt::NoModifier) {
            emit editRequested();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (modifiers == Qt::NoModifier) {
            emit deleteRequested();
            return;
        }
        break;
    default: break;
    }
    QTableView::keyPressEvent(event);
}

void CreditorGrid::mousePressEvent(QMouseEvent* event)
{
    if (!belowList(event->position().toPoint())) {
        QTableView::mousePressEvent(event);
        return;
    }
    // A click on an empty row: the highlight goes back to the last creditor.
    setFocus(Qt::MouseFocusReason);
    returnToList();
    event->accept();
}

void CreditorGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (belowList(event->position().toPoint())) {
        event->accept(); // a drag does not carry the highlight below the list
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void CreditorGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (belowList(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void CreditorGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (belowList(event->position().toPoint())) {
        event->accept(); // the press of the second click has already been answered
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

} // namespace pq
