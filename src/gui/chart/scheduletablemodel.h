// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole payoff schedule as one table: a row per month; the month, what was paid that
// month in all, the interest charged and the balance left, then each creditor's payment and
// balance. Read from the engine's schedule and plan copy when a cell is shown, never copied;
// a creditor's payoff month is marked (bold, tinted, and said in its tool tip and to screen
// readers), and so is a month in which a planned change takes effect (in italics).

#include "core/plan/planrecord.h"
#include "core/reduction/schedule.h"

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QString>
#include <cstdint>

namespace pq {

class ScheduleTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { MonthColumn = 0, PaidColumn, InterestColumn, BalanceColumn, FirstCreditorColumn };

    explicit ScheduleTableModel(QObject* parent = nullptr);

    // Shows the schedule of a with-pledge run on the plan copy it was computed on; both must
    // outlive the model's use of them (until the next SetSchedule or Clear).
    void SetSchedule(const PlanValues& plan, const PayoffSchedule& schedule, const PlanCalendar& calendar);
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The figures of a row (0-based month index), in whole dollars.
    std::int64_t TotalPaid(int row) const;
    std::int64_t Interest(int row) const; // balance left + paid - the balance before the month
    std::int64_t BalanceLeft(int row) const;
    // The creditor (1-based) of a column, 0 for the month's columns.
    int CreditorOf(int column) const;
    bool IsPayoff(int row, int creditor) const;

    // The widest text of a column, to size it without measuring every row: the text of its
    // largest amount (or of its last month).
    QString WidestText(int column) const;

    // The cells as tab-separated text with the column headers first (a spreadsheet pastes
    // it into columns): the rows and columns that hold any of `cells`, in order.
    QString TextOf(const QModelIndexList& cells) const;

private:
    QString cellText(int row, int column) const;
    QString changesIn(int row) const;
    std::int64_t startBalance() const;

    const PlanValues* m_plan = nullptr;
    const PayoffSchedule* m_schedule = nullptr;
    PlanCalendar m_calendar;
    int m_count = 0;
};

} // namespace pq
