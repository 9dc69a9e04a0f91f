// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The creditor grid of the main window: a table whose highlight never rests below the list.
// The rows in use are asked of the window each time; a click, an arrow key, Page Down or End
// that would reach an empty row below the list stops at the last creditor (row 0 when the
// list is empty) and is reported, so the window can beep. Tab and Shift+Tab leave the grid
// (the arrow keys move between its cells); Insert, Enter, F2 and Delete are reported as the
// list commands users of list editors expect them to be. It shows a CreditorListModel.

#include <QTableView>

#include <functional>

namespace pq {

class CreditorGrid : public QTableView {
    Q_OBJECT

public:
    // Made empty, as Qt Designer makes it; the window gives it its model.
    explicit CreditorGrid(QWidget* parent = nullptr);

    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    // Makes the cell current, selected as a click would select it, or with `command`.
    void setCurrentCell(int row, int column);
    void setCurrentCell(int row, int column, QItemSelectionModel::SelectionFlags command);
    // A text as the column shows it: whole when it fits between the grid lines and the focus
    // frame, else cut with an ellipsis (fittedText).
    QString fittedCellText(int column, const QString& whole) const;

    // How many rows the list has in use.
    void setRowsInUse(std::function<int()> rowsInUse) { m_rowsInUse = std::move(rowsInUse); }
    // The last row the highlight may rest on.
    int lastUsableRow() const;

signals:
    // The user tried to move the highlight below the list; it stayed on the last creditor.
    void movedBelowList();
    void addRequested();
    void editRequested();
    void deleteRequested();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool belowList(const QPoint& position) const;
    void returnToList();

    std::function<int()> m_rowsInUse;
};

} // namespace pq
