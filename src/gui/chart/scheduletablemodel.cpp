// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/chart/scheduletablemodel.h"

#include "core/number/rounding.h"
#include "core/reduction/reductiontexts.h"
#include "core/reports/changetexts.h"
#include "print/qtcodepage.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace pq {

ScheduleTableModel::ScheduleTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ScheduleTableModel::SetSchedule(const PlanValues& plan, const PayoffSchedule& schedule,
                                     const PlanCalendar& calendar)
{
    // The model keeps pointers to the plan and the schedule, so both must stay alive until the
    // next SetSchedule or Clear. The creditor count is clamped to 0..MaxCreditors so that no
    // column indexes past the per-creditor arrays.
    beginResetModel();
    m_plan = &plan;
    m_schedule = &schedule;
    m_calendar = calendar;
    m_count = std::clamp<int>(plan.CreditorCount, 0, MaxCreditors);
    endResetModel();
}

void ScheduleTableModel::Clear()
{
    // Without a schedule, rowCount and columnCount are both 0, which empties any view that shows
    // this model.
    beginResetModel();
    m_plan = nullptr;
    m_schedule = nullptr;
    m_count = 0;
    endResetModel();
}

int ScheduleTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_schedule == nullptr ? 0 : static_cast<int>(m_schedule->size());
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const
{
    // The fixed columns come first, then two columns per creditor, payment before balance. With 3
    // creditors there are FirstCreditorColumn + 6 columns.
    return parent.isValid() || m_schedule == nullptr ? 0 : FirstCreditorColumn + 2 * m_count;
}

int ScheduleTableModel::CreditorOf(int column) const
{
    // Creditors are numbered from 1, and 0 marks a fixed column: FirstCreditorColumn and the
    // column after it belong to creditor 1, the next two to creditor 2.
    return column < FirstCreditorColumn ? 0 : (column - FirstCreditorColumn) / 2 + 1;
}

std::int64_t ScheduleTableModel::TotalPaid(int row) const
{
    // Rows count from 0 while schedule months count from 1, hence row + 1; the payments are summed
    // over creditors 1..m_count.
    const TScheduleMonth* m = m_schedule ? m_schedule->Month(static_cast<std::size_t>(row) + 1) : nullptr;
    std::int64_t paid = 0;
    for (int i = 1; m && i <= m_count; ++i)
        paid += m->Payments[static_cast<std::size_t>(i)];
    return paid;
}

std::int64_t ScheduleTableModel::BalanceLeft(int row) const
{
    const TScheduleMonth* m = m_schedule ? m_schedule->Month(static_cast<std::size_t>(row) + 1) : nullptr;
    return m ? m->TotalBalance() : 0;
}

std::int64_t ScheduleTableModel::startBalance() const
{
    std::int64_t owed = 0;
    for (int i = 1; m_plan && i <= m_count; ++i)
        owed += std::max<std::int64_t>(0, wholeDollars64(m_plan->Balance[i]));
    return owed;
}

std::int64_t ScheduleTableModel::Interest(int row) const
{
    // Interest is not stored; it is whatever makes the balances agree. Take a month that starts at
    // 1,000, pays 200 and leaves 815: the interest is 815 + 200 - 1,000 = 15.
    const std::int64_t before = row == 0 ? startBalance() : BalanceLeft(row - 1);
    return BalanceLeft(row) + TotalPaid(row) - before;
}

bool ScheduleTableModel::IsPayoff(int row, int creditor) const
{
    // The fixed columns carry creditor 0, so they are never marked as a payoff.
    return m_schedule && creditor >= 1 && creditor <= m_count && m_schedule->PayoffMonth(creditor) == row + 1;
}

QString ScheduleTableModel::cellText(int row, int column) const
{
    const TScheduleMonth* m = m_schedule ? m_schedule->Month(static_cast<std::size_t>(row) + 1) : nullptr;
    if (m == nullptr)
        return {};
    switch (column) {
    case MonthColumn: return fromCp1252(MonthDateText(m_calendar, row + 1));
    case PaidColumn: return fromCp1252(DollarsText(TotalPaid(row)));
    case InterestColumn: return fromCp1252(DollarsText(Interest(row)));
    case BalanceColumn: return fromCp1252(DollarsText(BalanceLeft(row)));
    default: break;
    }
    const auto i = static_cast<std::size_t>(CreditorOf(column));
    // An even offset from the first creditor column is a payment and an odd offset is a balance,
    // matching the order of the header texts.
    const bool payment = (column - FirstCreditorColumn) % 2 == 0;
    return fromCp1252(DollarsText(payment ? m->Payments[i] : m->Balances[i]));
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    const int creditor = CreditorOf(column);
    // This is worked out once per cell and used by the font, colour and tooltip roles alike.
    const bool payoff = IsPayoff(row, creditor);
    switch (role) {
    case Qt::DisplayRole: return cellText(row, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column == MonthColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                         : Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (payoff) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        // Only the month column turns italic, and only for a row in which a planned change takes
        // effect.
        if (column == MonthColumn && !changesIn(row).isEmpty()) {
            QFont italic; // a month in which a planned change takes effect
            italic.setItalic(true);
            return italic;
        }
        return {};
    // A payoff month's pale green ground comes with its dark text, whatever the desktop's
    // colours: a dark desktop's light text would not read on it.
    case Qt::BackgroundRole:
        if (payoff)
            return QBrush(QColor(0xD8, 0xF0, 0xD8));
        return {};
    case Qt::ForegroundRole:
        if (payoff)
            return QBrush(Qt::black);
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The tooltip and the accessible description give the same text, so a screen reader hears
        // what the mouse would show.
        if (payoff)
            return fromCp1252(m_plan->CreditorName[creditor].str()) + u" paid off "_s +
                   cellText(row, MonthColumn);
        if (column == MonthColumn)
            if (const QString changes = changesIn(row); !changes.isEmpty())
                return u"Planned: "_s + changes;
        return {};
    default: return {};
    }
}

// The planned changes that take effect in the month of a row, in words; empty for none.
QString ScheduleTableModel::changesIn(int row) const
{
    if (!m_plan || m_plan->Changes.empty())
        return {};
    return fromCp1252(ChangesInMonthText(*m_plan, m_calendar.StartYear, row + 1));
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Each row header shows the same month text as the month column.
        if (role == Qt::DisplayRole)
            return cellText(section, MonthColumn);
        return {};
    }
    if (section < 0 || section >= columnCount())
        return {};
    const int creditor = CreditorOf(section);
    if (role == Qt::DisplayRole) {
        switch (section) {
        case MonthColumn: return u"Month"_s;
        case PaidColumn: return u"Paid"_s;
        case InterestColumn: return u"Interest"_s;
        case BalanceColumn: return u"Balance Left"_s;
        default: break;
        }
        const QString name = fromCp1252(m_plan->CreditorName[creditor].str());
        return name + ((section - FirstCreditorColumn) % 2 == 0 ? u" Payment"_s : u" Balance"_s);
    }
    if (role == Qt::ToolTipRole && creditor > 0) {
        const std::int32_t month = m_schedule->PayoffMonth(creditor);
        // A payoff month of 0 or less means the creditor is never paid off within the schedule.
        return month > 0 ? u"Paid off "_s + fromCp1252(MonthDateText(m_calendar, month))
                         : u"Never paid off"_s;
    }
    return {};
}

QString ScheduleTableModel::WidestText(int column) const
{
    const int rows = rowCount();
    if (rows == 0 || column < 0 || column >= columnCount())
        return {};
    // The last month stands for the whole month column.
    if (column == MonthColumn)
        return cellText(rows - 1, column);
    std::int64_t widest = 0;
    std::int64_t widestMagnitude = -1;
    for (int row = 0; row < rows; ++row) {
        std::int64_t value = 0;
        switch (column) {
        case PaidColumn: value = TotalPaid(row); break;
        case InterestColumn: value = Interest(row); break;
        case BalanceColumn: value = BalanceLeft(row); break;
        default: {
            const TScheduleMonth* m = m_schedule->Month(static_cast<std::size_t>(row) + 1);
            const auto i = static_cast<std::size_t>(CreditorOf(column));
            value = (column - FirstCreditorColumn) % 2 == 0 ? m->Payments[i] : m->Balances[i];
        }
        }
        const std::int64_t magnitude = value < 0 ? -value : value;
        // The value with the largest magnitude sets the width, and on a tie the negative one wins,
        // because its minus sign makes it wider: between 500 and -500 the result is -500.
        if (magnitude > widestMagnitude || (magnitude == widestMagnitude && value < 0)) {
            widest = value;
            widestMagnitude = magnitude;
        }
    }
    return fromCp1252(DollarsText(widest));
}

QString ScheduleTableModel::TextOf(const QModelIndexList& cells) const
{
    // Ordered sets give table order whatever order the cells were selected in. Every row that
    // holds a selected cell is crossed with every column that holds one, so a ragged selection
    // copies as a full rectangle.
    std::set<int> rows, columns;
    for (const QModelIndex& index : cells)
        if (index.isValid() && index.model() == this) {
            rows.insert(index.row());
            columns.insert(index.column());
        }
    if (rows.empty())
        return {};
    // A tab or line break of a name would split its cell.
    auto cell = [](QString text) {
        for (QChar& c : text)
            if (c == u'\t' || c == u'\n' || c == u'\r')
                c = u' ';
        return text;
    };
    QStringList lines;
    QStringList header;
    for (const int c : columns)
        header << cell(headerData(c, Qt::Horizontal).toString());
    lines << header.join(u'\t');
    for (const int r : rows) {
        QStringList line;
        for (const int c : columns)
            line << cell(cellText(r, c));
        lines << line.join(u'\t');
    }
    // The text has one header line and then one line per row, cells split by tabs, and it ends
    // with a line break.
    return lines.join(u'\n') + u'\n';
}

} // namespace pq
