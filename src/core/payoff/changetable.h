// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plan's planned changes made ready for a run: before the first month, the changes become a
// table of the months in which something takes effect, in month order, so a run only looks at
// the next entry when its month comes and a plan without changes has an empty table.

#include "core/number/real6.h"
#include "core/plan/planrecord.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pq {

// A creditor's rate from a month of the run on.
struct RateInForce {
    int Slot = 0;
    Real6 Apr;         // in percent
    Real6 MonthlyRate; // MonthlyRateOf(Apr)
};

// What takes effect in one month of a run.
struct ChangeMonth {
    std::int32_t Month = 0; // month n of the run, 1 or later
    // The pledge from this month on (the last pledge change of the month listed).
    std::optional<Real6> Pledge;
    // The extra payments of the month, as listed.
    std::vector<Real6> Extras;
    // The rates from this month on, one per creditor (the last of the month listed), in slot
    // order.
    std::vector<RateInForce> Rates;
};

class ChangeTable {
public:
    ChangeTable() = default;
    // The changes of the plan for a run that starts in the plan's start month of startYear.
    // Changes dated before they can take effect, and rate changes of a creditor the plan no
    // longer has in use, are left out.
    ChangeTable(const PlanValues& plan, std::int16_t startYear);

    bool empty() const { return m_months.empty(); }
    bool HasRateChanges() const { return m_hasRates; }
    // In month order, one entry per month with something in it.
    const std::vector<ChangeMonth>& Months() const { return m_months; }
    // The rate changes of one creditor, in month order (one per month at most): for the runs
    // that pay a debt on its own.
    std::vector<std::pair<std::int32_t, RateInForce>> RatesOf(int slot) const;

private:
    std::vector<ChangeMonth> m_months;
    bool m_hasRates = false;
};

// Walks a run through a change table month by month: Take(n) gives the entry of month n, or
// nothing; months must be asked in rising order.
class ChangeCursor {
public:
    explicit ChangeCursor(const ChangeTable& table) : m_months(&table.Months()) {}
    const ChangeMonth* Take(std::int32_t month)
    {
        if (m_next < m_months->size() && (*m_months)[m_next].Month == month)
            return &(*m_months)[m_next++];
        return nullptr;
    }

private:
    const std::vector<ChangeMonth>* m_months;
    std::size_t m_next = 0;
};

} // namespace pq
