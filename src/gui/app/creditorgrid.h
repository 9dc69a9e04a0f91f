// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The creditor grid of the main window: a table whose highlight never rests below the list.
// The rows in use are asked of the window each time; a click, an arrow key, Page Down or End
// that would reach an empty row below the list stops at the last creditor (row 0 when the
// list is empty) and is reported, so the window can beep. Tab and Shift+Tab leave the grid
// (the arrow keys move between its cells); Insert, Enter, F2 and Delete are reported as the
// list commands users of list editors expect them to be.

#include <QTableWidget>

#include <functional>

namespace pq {

class CreditorGrid : public QTableWidget {
    Q_OBJECT

public:
    // Made empty, as Qt Designer makes it; the window gives it its rows and columns.
    explicit CreditorGrid(QWidget* parent = nullptr);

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
