// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each dollar of pledge buys, as a table: a row per pledge of the sweep (the current
// pledge among them, marked "(current)" and bold), with the debt-free date, the months and
// the total interest of FPP in the chosen order. The texts are read from the sweep's points
// when a cell is shown, never kept in cells.

#include "core/compare/pledgesweep.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <vector>

namespace pq {

class DollarTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { PledgeColumn = 0, DateColumn, MonthsColumn, InterestColumn, ColumnCount };

    explicit DollarTableModel(QObject* parent = nullptr);

    // The points in pledge order; the one at `currentCents` is the current pledge.
    void setPoints(std::vector<SweepPoint> points, std::int64_t currentCents);
    const std::vector<SweepPoint>& points() const { return m_points; }
    bool isCurrent(int row) const;
    // The text of a cell, as shown.
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<SweepPoint> m_points;
    std::int64_t m_currentCents = 0;
};

} // namespace pq
