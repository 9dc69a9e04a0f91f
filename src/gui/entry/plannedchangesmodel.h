// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan's planned changes as the Planned Changes window lists them: by month (changes of
// one month in the order they were made), each with its kind, its creditor, its amount or
// rate, and whether a run of the plan uses it.

#include "core/plan/planrecord.h"

#include <QAbstractTableModel>

#include <vector>

namespace pq {

class PlannedChangesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { MonthColumn, KindColumn, CreditorColumn, AmountColumn, NoteColumn, ColumnCount };

    explicit PlannedChangesModel(QObject* parent = nullptr);

    // The plan whose changes are listed, and the year it starts in.
    void setPlan(const PlanValues& plan, std::int16_t startYear);

    // The place in the plan's list of changes of the change a row shows.
    std::size_t changeOf(int row) const { return m_order[static_cast<std::size_t>(row)]; }
    // The row that shows the change at this place of the plan's list; -1 for none.
    int rowOf(std::size_t change) const;
    // How many changes a run of the plan does not use (dated before it starts).
    int unusedCount() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    bool used(std::size_t change) const;

    PlanValues m_plan;
    std::int16_t m_startYear = 1990;
    std::vector<std::size_t> m_order; // row -> place in m_plan.Changes
};

// "Extra payment", "Pledge change" or "Rate change".
QString ChangeKindText(ChangeKind kind);

} // namespace pq
