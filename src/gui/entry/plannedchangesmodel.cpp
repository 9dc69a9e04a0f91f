// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entry/plannedchangesmodel.h"

#include "core/payoff/amounttoend.h"
#include "core/reduction/schedule.h"
#include "core/reports/changetexts.h"
#include "core/text/moneytext.h"
#include "print/qtcodepage.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace pq {

namespace {

// Indexed by Column, so the names keep the order of that enum; they also name an empty cell to a
// screen reader.
const std::array<QString, PlannedChangesModel::ColumnCount> ColumnNames = {
    QStringLiteral("Month"),  QStringLiteral("Change"), QStringLiteral("Creditor"),
    QStringLiteral("Amount"), QStringLiteral("Note"),
};

const QString NotUsedText = QStringLiteral("before the plan starts: not used");

} // namespace

// A rate change, and any value outside the three kinds, reads as "Rate change".
QString ChangeKindText(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::ExtraPayment: return QStringLiteral("Extra payment");
    case ChangeKind::PledgeChange: return QStringLiteral("Pledge change");
    case ChangeKind::RateChange: break;
    }
    return QStringLiteral("Rate change");
}

PlannedChangesModel::PlannedChangesModel(QObject* parent) : QAbstractTableModel(parent) {}

void PlannedChangesModel::setPlan(const PlanValues& plan, std::int16_t startYear)
{
    // The whole list is replaced, so views are told of a reset rather than of rows added or
    // removed.
    beginResetModel();
    m_plan = plan;
    m_startYear = startYear;
    // m_order maps each row to a place in Changes. It starts as 0, 1, 2 and so on and is sorted by
    // month. The stable sort keeps changes of one month in list order, so months March, January,
    // March give rows for places 1, 0, 2.
    m_order.resize(m_plan.Changes.size());
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
    std::stable_sort(m_order.begin(), m_order.end(), [this](std::size_t a, std::size_t b) {
        return m_plan.Changes[a].When < m_plan.Changes[b].When;
    });
    endResetModel();
}

// A linear search of the row order; a place not in the list gives -1.
int PlannedChangesModel::rowOf(std::size_t change) const
{
    const auto found = std::find(m_order.begin(), m_order.end(), change);
    return found == m_order.end() ? -1 : static_cast<int>(found - m_order.begin());
}

bool PlannedChangesModel::used(std::size_t change) const
{
    // Whether a run uses it depends on the plan's start month and the year given to setPlan.
    return ChangeIsUsed(m_plan.Changes[change], m_plan.StartMonth, m_startYear);
}

int PlannedChangesModel::unusedCount() const
{
    int count = 0;
    for (std::size_t i = 0; i < m_plan.Changes.size(); ++i)
        count += used(i) ? 0 : 1;
    return count;
}

int PlannedChangesModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

int PlannedChangesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PlannedChangesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Rows are in month order, so the row is mapped to its place in the plan's list first.
    const std::size_t place = changeOf(index.row());
    const PlannedChange& change = m_plan.Changes[place];
    const int column = index.column();
    // The cell's text, shared by the display role and the accessible text role.
    const auto text = [&]() -> QString {
        switch (column) {
        case MonthColumn:
            return QString::fromStdString(MonthName(change.When.Month)) + QLatin1Char(' ') +
                   QString::number(change.When.Year);
        case KindColumn: return ChangeKindText(change.Kind);
        case CreditorColumn: {
            if (change.Kind != ChangeKind::RateChange)
                return {};
            // A slot of 0 or less leaves the cell empty.
            const int slot = CreditorSlotOf(m_plan, change.Creditor);
            return slot > 0 ? fromCp1252(CreditorCaption(m_plan.CreditorName[slot].str(), slot)) : QString();
        }
        case AmountColumn:
            // A rate shows two decimals and a percent sign; money goes through FormatMoney behind
            // a dollar sign.
            return change.Kind == ChangeKind::RateChange
                       ? QString::fromStdString(TwoDecimalText(change.Amount.value())) + QLatin1Char('%')
                       : QLatin1Char('$') + QString::fromStdString(FormatMoney(change.Amount.value()));
        case NoteColumn: return used(place) ? QString() : NotUsedText;
        default: return {};
        }
    };
    switch (role) {
    case Qt::DisplayRole: return text();
    case Qt::AccessibleTextRole: {
        const QString shown = text();
        // An empty cell is read by its column, such as "Creditor: none", rather than as nothing.
        return shown.isEmpty() ? ColumnNames[static_cast<std::size_t>(column)] + QStringLiteral(": none")
                               : shown;
    }
    // A reader hears the whole change on any of its cells.
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: return fromCp1252(ListedChangeText(change, m_plan, m_startYear));
    case Qt::TextAlignmentRole:
        // Amounts are right-aligned so their digits line up; all cells are centred vertically.
        return int((column == AmountColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant PlannedChangesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    return ColumnNames[static_cast<std::size_t>(section)];
}

} // namespace pq
