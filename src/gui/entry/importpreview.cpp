// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entry/importpreview.h"

#include "core/plan/planrecord.h"

#include <QBrush>
#include <QColor>

namespace pq {

namespace {

// A table model that lists each row of a read sheet with its verdict. setSheet copies the rows
// and, in one pass, gives each row a verdict; the verdicts are kept in a vector parallel to the
// rows, and the pass counts joins and refusals. joining and notFitting walk the two vectors
// together. data shows the sheet's trimmed texts plus a verdict column and colours the rows that
// do not join. ColumnTitles, indexed by the Column enum, supplies the headers and the
// screen-reader text.
const char* const ColumnTitles[] = {"Line", "Name", "Type", "APR", "Balance", "Payment", "Minimum", "Import"};

// The marks of the rows that do not join, pale enough for black text.
const QColor RefusedGround(255, 214, 214);
const QColor NotFittingGround(255, 243, 196);

// Builds the last column's text from one of three things: the joining row's kind, the row's own
// refusal reason, or the plan's creditor limit.
QString verdictText(const CreditorCsvRow& row, ImportPreviewModel::Verdict verdict)
{
    switch (verdict) {
    case ImportPreviewModel::Verdict::Joins:
        return row.Creditor.Kind == kind::CreditCard ? QStringLiteral("Yes, a credit card")
                                                     : QStringLiteral("Yes, a loan/mortgage");
    case ImportPreviewModel::Verdict::Refused:
        return QStringLiteral("Refused: ") + QString::fromStdString(row.Reason);
    case ImportPreviewModel::Verdict::DoesNotFit:
        return QStringLiteral("No: the plan holds %1 creditors at most").arg(MaxCreditors);
    }
    // Reached only for a value outside the three verdicts.
    return {};
}

} // namespace

ImportPreviewModel::ImportPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

// Worked case: room 2 and rows good, bad, good, good give Joins, Refused, Joins, DoesNotFit, with
// 2 joining and 1 refused; refused rows never use up room.
void ImportPreviewModel::setSheet(const CreditorSheet& sheet, std::size_t room)
{
    // The reset brackets the change, so attached views drop their old rows before the vectors are
    // replaced.
    beginResetModel();
    m_rows = sheet.Rows;
    m_verdicts.clear();
    m_joining = m_refused = 0;
    for (const CreditorCsvRow& row : m_rows) {
        if (!row.Good) {
            m_verdicts.push_back(Verdict::Refused);
            ++m_refused;
        } else if (m_joining < room) {
            m_verdicts.push_back(Verdict::Joins);
            ++m_joining;
        } else {
            m_verdicts.push_back(Verdict::DoesNotFit);
        }
    }
    endResetModel();
}

ImportPreviewModel::Verdict ImportPreviewModel::verdictOf(int row) const
{
    // at() throws std::out_of_range for a row outside the sheet instead of reading past it.
    return m_verdicts.at(static_cast<std::size_t>(row));
}

std::vector<CreditorEntry> ImportPreviewModel::joining() const
{
    std::vector<CreditorEntry> entries;
    for (std::size_t k = 0; k < m_rows.size(); ++k)
        if (m_verdicts[k] == Verdict::Joins)
            entries.push_back(m_rows[k].Creditor);
    return entries;
}

QStringList ImportPreviewModel::notFitting() const
{
    QStringList names;
    for (std::size_t k = 0; k < m_rows.size(); ++k)
        if (m_verdicts[k] == Verdict::DoesNotFit)
            names << QString::fromStdString(m_rows[k].Name).trimmed();
    return names;
}

int ImportPreviewModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent gets 0, which keeps the model a flat table.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ImportPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportPreviewModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row past the end gives an empty value, for every role.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto k = static_cast<std::size_t>(index.row());
    const CreditorCsvRow& row = m_rows[k];
    const Verdict verdict = m_verdicts[k];
    const auto cell = [&]() -> QString {
        switch (index.column()) {
        case LineColumn: return QString::number(row.Line);
        case NameColumn: return QString::fromStdString(row.Name).trimmed();
        case TypeColumn: return QString::fromStdString(row.Type).trimmed();
        case AprColumn: return QString::fromStdString(row.Apr).trimmed();
        case BalanceColumn: return QString::fromStdString(row.Balance).trimmed();
        case PaymentColumn: return QString::fromStdString(row.Payment).trimmed();
        case MinimumColumn: return QString::fromStdString(row.Minimum).trimmed();
        case VerdictColumn: return verdictText(row, verdict);
        default: return {};
        }
    };
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return cell();
    case Qt::AccessibleTextRole: {
        // A screen reader hears the column with the cell, and an empty cell as such.
        const QString text = cell();
        return QString::fromLatin1(ColumnTitles[index.column()]) + QStringLiteral(": ") +
               (text.isEmpty() ? QStringLiteral("empty") : text);
    }
    case Qt::BackgroundRole:
        if (verdict == Verdict::Refused)
            return QBrush(RefusedGround);
        if (verdict == Verdict::DoesNotFit)
            return QBrush(NotFittingGround);
        return {};
    // Rows that join keep the view's own text colour; marked rows get black to stay readable on
    // the pale grounds.
    case Qt::ForegroundRole: return verdict == Verdict::Joins ? QVariant() : QVariant(QBrush(Qt::black));
    default: return {};
    }
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has titles; a vertical section or one out of range gets an empty
    // value.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromLatin1(ColumnTitles[section]);
    return {};
}

} // namespace pq
