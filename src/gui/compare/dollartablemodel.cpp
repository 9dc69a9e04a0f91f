// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/compare/dollartablemodel.h"

#include "core/compare/pledgegoal.h"
#include "core/reduction/reductionnames.h"
#include "core/text/moneytext.h"
#include "print/qtcodepage.h"

#include <QFont>

namespace pq {

namespace {

// A text of the Debt Reduction window without the blanks it is padded with.
QString figureText(const TextTable& texts, std::string_view name)
{
    // Serves the sweep's points to Qt views as a flat table with one row per point. A valid parent
    // has no rows or columns. setPoints stores the points with the current pledge in cents. text
    // builds each cell on demand from the point's TextTable, under FPP's control names. data adds
    // right alignment and bold for the current row. headerData numbers the rows and names the four
    // columns.
    return fromCp1252(texts.Text(name)).trimmed();
}

} // namespace

DollarTableModel::DollarTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void DollarTableModel::setPoints(std::vector<SweepPoint> points, std::int64_t currentCents)
{
    // An empty list always takes the reset path, because dataChanged on row rowCount()-1 would
    // name an invalid index when there are no rows.
    if (points.size() == m_points.size() && !points.empty()) {
        // The same rows with other figures: the view keeps its place and selection.
        m_points = std::move(points);
        m_currentCents = currentCents;
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    // A different row count resets the model, so views drop their rows and selection.
    beginResetModel();
    m_points = std::move(points);
    m_currentCents = currentCents;
    endResetModel();
}

bool DollarTableModel::isCurrent(int row) const
{
    // The current row is the one whose cents match exactly. If no point matches, no row is bold or
    // marked "(current)".
    return row >= 0 && row < rowCount() &&
           m_points[static_cast<std::size_t>(row)].PledgeCents == m_currentCents;
}

QString DollarTableModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const SweepPoint& p = m_points[static_cast<std::size_t>(row)];
    const reductionname::ScenarioPanel& fpp = reductionname::Of(Scenario::FPP);
    switch (column) {
    case PledgeColumn: {
        // Cents become dollars before formatting: 12345 cents are passed as 123.45.
        QString pledge = fromCp1252(PledgeText(static_cast<long double>(p.PledgeCents) / 100.0L));
        if (isCurrent(row))
            pledge += QStringLiteral(" (current)");
        return pledge;
    }
    case DateColumn: return figureText(p.Texts, fpp.DebtFreeDate);
    case MonthsColumn: return figureText(p.Texts, fpp.MonthsRequired);
    // The interest text is used untrimmed, unlike the date and the months.
    case InterestColumn: return fromCp1252(p.Texts.Text(fpp.InterestPaid));
    default: return {};
    }
}

int DollarTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_points.size());
}

int DollarTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DollarTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return text(index.row(), index.column());
    case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole: {
        QFont font;
        // Cells use the default font, made bold only for the current row.
        font.setBold(isCurrent(index.row()));
        return font;
    }
    default: return {};
    }
}

QVariant DollarTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case PledgeColumn: return QStringLiteral("Pledge");
    case DateColumn: return QStringLiteral("Debt Free Date");
    case MonthsColumn: return QStringLiteral("Months");
    case InterestColumn: return QStringLiteral("Total Interest");
    default: return {};
    }
}

} // namespace pq
