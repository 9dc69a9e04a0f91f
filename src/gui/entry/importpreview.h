// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a sheet of debts as the import dialog lists them: what the sheet says, and
// for each row whether it joins the plan, is refused (with the creditor dialog's reason) or
// does not fit the plan's thirty creditors.

#include "core/entry/creditorcsv.h"

#include <QAbstractTableModel>

#include <vector>

namespace pq {

class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        LineColumn,
        NameColumn,
        TypeColumn,
        AprColumn,
        BalanceColumn,
        PaymentColumn,
        MinimumColumn,
        VerdictColumn,
        ColumnCount
    };
    enum class Verdict { Joins, Refused, DoesNotFit };

    explicit ImportPreviewModel(QObject* parent = nullptr);

    // The sheet's rows; the first `room` good rows join the plan, the good rows after them
    // do not fit.
    void setSheet(const CreditorSheet& sheet, std::size_t room);

    Verdict verdictOf(int row) const;
    // The creditors that join, in the sheet's order.
    std::vector<CreditorEntry> joining() const;
    std::size_t joiningCount() const { return m_joining; }
    std::size_t refusedCount() const { return m_refused; }
    // The names of the good rows that do not fit, as the sheet has them.
    QStringList notFitting() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<CreditorCsvRow> m_rows;
    std::vector<Verdict> m_verdicts;
    std::size_t m_joining = 0;
    std::size_t m_refused = 0;
};

} // namespace pq
