// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/progress/progresstables.h"

#include "core/reduction/reductiontexts.h"
#include "core/text/moneytext.h"
#include "print/qtcodepage.h"

#include <algorithm>

namespace pq {

namespace {

QString money(long double amount)
{
    return QString::fromStdString(SignedMoneyText(amount));
}

QString monthText(const CalendarMonth& month)
{
    return QString::fromStdString(ProgressMonthText(month));
}

// "Feb 2027: planned $2,400.00, recorded $2,300.00, $100.00 ahead."
QString wholeRow(const QStringList& columns, const QStringList& cells)
{
    // The first cell leads the sentence and empty cells are left out. With the columns used for
    // lines and cells {"Visa", "", "$60.00", "", ""}, the result is "Visa: recorded $60.00.".
    // columns must have at least as many entries as cells.
    QString text = cells.value(0);
    QString separator = QStringLiteral(": ");
    for (int c = 1; c < cells.size(); ++c) {
        if (cells[c].isEmpty())
            continue;
        // Column names are lower-cased to read inside the sentence.
        text += separator + columns[c].toLower() + QLatin1Char(' ') + cells[c];
        separator = QStringLiteral(", ");
    }
    return text + QLatin1Char('.');
}

} // namespace

// rightAligned holds column indices, not flags; every column not listed is left-aligned.
ProgressTextModel::ProgressTextModel(QStringList columns, std::vector<int> rightAligned, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_right(std::move(rightAligned))
{
}

void ProgressTextModel::setRows(std::vector<Row> rows)
{
    // Rows are replaced as a whole: the reset makes attached views drop their selection and reread
    // every row.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ProgressTextModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for children, and there are none, which keeps the model a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ProgressTextModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QString ProgressTextModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // A column past the row's cells reads as an empty string.
    return m_rows[static_cast<std::size_t>(row)].Cells.value(column);
}

QVariant ProgressTextModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int column = index.column();
    const QString shown = text(index.row(), column);
    switch (role) {
    case Qt::DisplayRole: return shown;
    case Qt::AccessibleTextRole:
        // Screen readers hear "Planned: none" rather than silence for an empty cell.
        return shown.isEmpty() ? m_columns[column] + QStringLiteral(": none") : shown;
    case Qt::ToolTipRole:
    // The tooltip and the accessible description both carry the whole row as one sentence, so the
    // row can be understood from any of its cells.
    case Qt::AccessibleDescriptionRole: return m_rows[static_cast<std::size_t>(index.row())].Whole;
    case Qt::TextAlignmentRole: {
        const bool right = std::find(m_right.begin(), m_right.end(), column) != m_right.end();
        return int((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default: return {};
    }
}

QVariant ProgressTextModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers have text; vertical headers and other roles get nothing.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return m_columns[section];
}

RecordedMonthsModel::RecordedMonthsModel(QObject* parent)
    : ProgressTextModel({QStringLiteral("Month"), QStringLiteral("Planned"), QStringLiteral("Actual"),
                         QStringLiteral("Difference")},
                        {PlannedColumn, ActualColumn, DifferenceColumn}, parent)
{
}

void RecordedMonthsModel::setRows(const std::vector<ProgressRow>& rows)
{
    std::vector<Row> shown;
    for (const ProgressRow& row : rows) {
        // Every recorded month has all four cells filled, so its sentence uses a fixed pattern
        // instead of wholeRow.
        const QStringList cells{monthText(row.When), money(static_cast<long double>(row.Planned)),
                                money(row.Actual.value()),
                                QString::fromStdString(DifferenceText(row.Difference()))};
        // "Feb 2027: planned $2,400.00, recorded $2,300.00, $100.00 ahead."
        shown.push_back({cells, QStringLiteral("%1: planned %2, recorded %3, %4.")
                                    .arg(cells[0], cells[1], cells[2], cells[3].toLower())});
    }
    ProgressTextModel::setRows(std::move(shown));
}

RecordedLinesModel::RecordedLinesModel(QObject* parent)
    : ProgressTextModel({QStringLiteral("Creditor"), QStringLiteral("Planned"), QStringLiteral("Actual"),
                         QStringLiteral("Paid"), QStringLiteral("Difference")},
                        {PlannedColumn, ActualColumn, PaidColumn, DifferenceColumn}, parent)
{
}

void RecordedLinesModel::setLines(const ProgressRow* row)
{
    std::vector<Row> shown;
    // A null row (nothing selected) leaves the table empty.
    if (row != nullptr)
        for (const ProgressLine& line : row->Lines) {
            const QString name = fromCp1252(line.Name);
            // A line without a plan leaves its Planned and Difference cells blank, and one without
            // a payment leaves Paid blank; wholeRow then leaves them out of the sentence. The
            // difference is actual minus planned: 60 recorded against 50 planned passes 10.
            const QStringList cells{
                name.isEmpty() ? QStringLiteral("(no name)") : name,
                line.Planned ? money(static_cast<long double>(*line.Planned)) : QString(),
                money(line.Actual.value()), line.Paid ? money(line.Paid->value()) : QString(),
                line.Planned ? QString::fromStdString(DifferenceText(line.Actual.value() -
                                                                     static_cast<long double>(*line.Planned)))
                             : QString()};
            shown.push_back(
                {cells, wholeRow({QString(), QStringLiteral("Planned"), QStringLiteral("Recorded"),
                                  QStringLiteral("Paid"), QStringLiteral("Difference")},
                                 cells)});
        }
    ProgressTextModel::setRows(std::move(shown));
}

CarriedOnModel::CarriedOnModel(QObject* parent)
    : ProgressTextModel({QStringLiteral("Scenario"), QStringLiteral("Debt-free"), QStringLiteral("Months"),
                         QStringLiteral("Interest"), QStringLiteral("Paid"), QStringLiteral("Saved")},
                        {MonthsColumn, InterestColumn, PaidColumn, SavedColumn}, parent)
{
}

void CarriedOnModel::setStanding(const ProgressStanding& standing)
{
    std::vector<Row> shown;
    // With no reprojection, or one with no creditors, the table is left empty.
    if (standing.Reprojection && standing.Reprojection->Values.CreditorCount > 0) {
        const PlanCalendar calendar{standing.Reprojection->Values.StartMonth,
                                    standing.Reprojection->StartYear};
        // The minimum-payment result is the baseline that each scenario's saving is measured
        // against. Results is indexed by the scenario's enum value.
        const ScenarioResult& minimum = standing.Results[static_cast<std::size_t>(Scenario::MP)];
        for (const Scenario s : {Scenario::MP, Scenario::MPP, Scenario::FPN, Scenario::FPP}) {
            const ScenarioFigures figures =
                FinalFigures(s, calendar, standing.Results[static_cast<std::size_t>(s)], minimum);
            const QStringList cells{fromCp1252(ScenarioTitle(s)),
                                    fromCp1252(figures.DebtFreeDate),
                                    fromCp1252(figures.MonthsRequired),
                                    fromCp1252(figures.InterestPaid),
                                    fromCp1252(figures.MoneyPaid),
                                    figures.MoneySaved ? fromCp1252(*figures.MoneySaved) : QString()};
            shown.push_back(
                {cells, wholeRow({QString(), QStringLiteral("Debt-free"), QStringLiteral("Months"),
                                  QStringLiteral("Interest"), QStringLiteral("Paid"),
                                  QStringLiteral("Saved against the minimum payments")},
                                 cells)});
        }
    }
    ProgressTextModel::setRows(std::move(shown));
}

} // namespace pq
