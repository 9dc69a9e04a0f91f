// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole schedule's table view: the arrow keys and Page Up/Down move through the months,
// Home and End go to the first and the last month, Ctrl+C copies the selected cells with
// their column headers, tab-separated.

#include <QTableView>

namespace pq {

class ScheduleTableView final : public QTableView {
    Q_OBJECT

public:
    explicit ScheduleTableView(QWidget* parent = nullptr);

    // Puts the selected cells (or the current one) on the clipboard.
    void copySelection();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace pq
