// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/creditorlistmodel.h"

#include "core/document/creditorrows.h"
#include "core/document/plandocument.h"
#include "gui/kit/fittedtext.h"
#include "print/qtcodepage.h"

#include <array>

namespace pq {

namespace {

// The headers in column order; headerData picks one by section.
const std::array<QString, CreditorListModel::ColumnCount> ColumnNames = {
    QStringLiteral("Row"),         QStringLiteral("Creditor Name"),
    QStringLiteral("APR"),         QStringLiteral("Current Balance"),
    QStringLiteral("Monthly Pmt"), QStringLiteral("Payment Cap"),
};

} // namespace

// The model keeps a reference to the document and reads it on every call, so the document must
// outlive the model, and refresh must be called after the plan changes.
CreditorListModel::CreditorListModel(const PlanDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document)
{
}

// A brush left as NoBrush gives no value for its role, so the view keeps its own colour.
void CreditorListModel::setNumberColours(const QBrush& ground, const QBrush& text)
{
    m_numberGround = ground;
    m_numberText = text;
}

// Gives the raw text of a cell, before fitting and before visibleText; rows past the plan's
// creditor count, or past MaxCreditors, are blank.
QString CreditorListModel::listText(int row, int column) const
{
    const PlanValues& plan = m_document.Values();
    if (row < 0 || row >= plan.CreditorCount || row >= MaxCreditors)
        return {};
    if (column == NumberColumn)
        return QStringLiteral(" %1").arg(row + 1);
    // ListedCreditorRow counts creditors from 1, so row 0 is creditor 1.
    const CreditorRowTexts texts = ListedCreditorRow(plan, row + 1);
    switch (column) {
    case NameColumn: return fromCp1252(texts.Name);
    case AprColumn: return fromCp1252(texts.Apr);
    case BalanceColumn: return fromCp1252(texts.Balance);
    case PaymentColumn: return fromCp1252(texts.Payment);
    case CapColumn: return fromCp1252(texts.PaymentCap);
    default: return {};
    }
}

// The row count never changes, so every cell, MaxCreditors rows by ColumnCount columns, is
// reported changed at once rather than rows being inserted or removed.
void CreditorListModel::refresh()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int CreditorListModel::rowCount(const QModelIndex& parent) const
{
    // The grid always has MaxCreditors rows, and the rows past the list are blank; CreditorGrid
    // keeps the highlight off them.
    return parent.isValid() ? 0 : MaxCreditors;
}

int CreditorListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CreditorListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    switch (role) {
    case ListTextRole: return listText(index.row(), column);
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        // The display text is cut to the column by m_fit when one is set; the tooltip is the whole
        // trimmed text, but only when the shown text was cut.
        const QString whole = visibleText(listText(index.row(), column));
        const QString shown = m_fit ? m_fit(column, whole) : whole;
        if (role == Qt::DisplayRole)
            return shown;
        return shown == whole ? QVariant() : QVariant(whole.trimmed());
    }
    // Screen readers get the whole text, never the cut one.
    case Qt::AccessibleTextRole: return visibleText(listText(index.row(), column)).trimmed();
    case Qt::TextAlignmentRole:
        // The rate and the amounts are padded with spaces to line up at their right ends;
        // with any font the desktop has, right alignment keeps them lined up.
        return int((column >= AprColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return column == NumberColumn && m_numberGround.style() != Qt::NoBrush ? QVariant(m_numberGround)
                                                                               : QVariant();
    case Qt::ForegroundRole:
        return column == NumberColumn && m_numberText.style() != Qt::NoBrush ? QVariant(m_numberText)
                                                                             : QVariant();
    default: return {};
    }
}

QVariant CreditorListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < ColumnCount
                   ? QVariant(ColumnNames[static_cast<std::size_t>(section)])
                   : QVariant();
    // The vertical header numbers the rows from 1.
    return section + 1;
}

// Only the number column lacks ItemIsSelectable, so a row selection highlights just the creditor's
// own columns.
Qt::ItemFlags CreditorListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The fixed column of row numbers is never selected.
    return index.column() == NumberColumn ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace pq
