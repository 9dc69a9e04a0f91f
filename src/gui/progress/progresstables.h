// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tables of the Progress window, each a model over the core's figures: the recorded
// months against the plan, the creditors of one recorded month, and the four scenarios of the
// plan carried on from the latest record. Every cell is the core's text; a screen reader
// hears an empty cell as its column's name and "none", and the whole row on any of its cells.

#include "core/progress/progressfigures.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace pq {

// Rows of texts under column names, the money columns on the right.
class ProgressTextModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ProgressTextModel(QStringList columns, std::vector<int> rightAligned, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The cell's text as shown.
    QString text(int row, int column) const;

protected:
    // Each row's cells, and what a reader hears of the whole row.
    struct Row {
        QStringList Cells;
        QString Whole;
    };
    void setRows(std::vector<Row> rows);

private:
    QStringList m_columns;
    std::vector<int> m_right;
    std::vector<Row> m_rows;
};

// One row a recorded month: Month, Planned, Actual, Difference ("$100.00 ahead").
class RecordedMonthsModel final : public ProgressTextModel {
    Q_OBJECT

public:
    enum Column { MonthColumn, PlannedColumn, ActualColumn, DifferenceColumn };
    explicit RecordedMonthsModel(QObject* parent = nullptr);
    void setRows(const std::vector<ProgressRow>& rows);
};

// The creditors of one recorded month: Creditor, Planned, Actual, Paid, Difference.
class RecordedLinesModel final : public ProgressTextModel {
    Q_OBJECT

public:
    enum Column { CreditorColumn, PlannedColumn, ActualColumn, PaidColumn, DifferenceColumn };
    explicit RecordedLinesModel(QObject* parent = nullptr);
    // The lines of the row; none when no month is chosen.
    void setLines(const ProgressRow* row);
};

// The four scenarios of the plan carried on from the latest record: Scenario, Debt-free,
// Months, Interest, Paid, Saved against the minimum payments.
class CarriedOnModel final : public ProgressTextModel {
    Q_OBJECT

public:
    enum Column { ScenarioColumn, DebtFreeColumn, MonthsColumn, InterestColumn, PaidColumn, SavedColumn };
    explicit CarriedOnModel(QObject* parent = nullptr);
    // The standing's scenarios; no rows without a re-projection.
    void setStanding(const ProgressStanding& standing);
};

} // namespace pq
