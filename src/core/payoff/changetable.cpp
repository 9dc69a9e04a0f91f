// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/payoff/changetable.h"

#include "core/payoff/monthlyrate.h"

#include <algorithm>

namespace pq {

ChangeTable::ChangeTable(const PlanValues& plan, std::int16_t startYear)
{
    // With no changes the table stays empty and HasRateChanges stays false.
    if (plan.Changes.empty())
        return;
    // The changes a run uses, with their month of the run, in month order and as listed
    // within a month.
    struct Dated {
        std::int32_t month;
        const PlannedChange* change;
    };
    std::vector<Dated> dated;
    for (const PlannedChange& c : plan.Changes) {
        const std::int32_t n = RunMonthOf(c.When, plan.StartMonth, startYear);
        // Each change is dated as a month of the run; a change dated before the first month its
        // kind can take effect is dropped.
        if (n < FirstEffectiveMonth(c.Kind))
            continue;
        // A rate change whose creditor gets slot 0 is left out, and so is never counted in
        // m_hasRates.
        if (c.Kind == ChangeKind::RateChange && CreditorSlotOf(plan, c.Creditor) == 0)
            continue;
        dated.push_back({n, &c});
    }
    // The sort is stable, so changes of one month keep their listed order, which the "last listed
    // wins" rules below rely on.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const Dated& a, const Dated& b) { return a.month < b.month; });

    for (const Dated& d : dated) {
        // Because the list is sorted, a month needs a new entry only when it differs from the last
        // one, so each month gets one entry.
        if (m_months.empty() || m_months.back().Month != d.month)
            m_months.push_back(ChangeMonth{d.month, std::nullopt, {}, {}});
        ChangeMonth& month = m_months.back();
        const PlannedChange& c = *d.change;
        switch (c.Kind) {
        // Extras add up within a month, while a later pledge change overwrites an earlier one.
        case ChangeKind::ExtraPayment: month.Extras.push_back(c.Amount); break;
        case ChangeKind::PledgeChange: month.Pledge = c.Amount; break;
        case ChangeKind::RateChange: {
            const int slot = CreditorSlotOf(plan, c.Creditor);
            const RateInForce rate{slot, c.Amount, MonthlyRateOf(c.Amount)};
            auto same = std::find_if(month.Rates.begin(), month.Rates.end(),
                                     [slot](const RateInForce& r) { return r.Slot == slot; });
            // A second rate change for a slot in the same month replaces the first; otherwise
            // upper_bound keeps Rates in slot order, so slots 2 then 1 give [1, 2].
            if (same != month.Rates.end())
                *same = rate;
            else
                month.Rates.insert(std::upper_bound(month.Rates.begin(), month.Rates.end(), slot,
                                                    [](int s, const RateInForce& r) { return s < r.Slot; }),
                                   rate);
            m_hasRates = true;
            break;
        }
        }
    }
}

std::vector<std::pair<std::int32_t, RateInForce>> ChangeTable::RatesOf(int slot) const
{
    // Months come in order and each month holds at most one rate per slot, so the result has one
    // entry per month in month order. It is empty for a slot with no rate changes.
    std::vector<std::pair<std::int32_t, RateInForce>> rates;
    for (const ChangeMonth& month : m_months)
        for (const RateInForce& r : month.Rates)
            if (r.Slot == slot)
                rates.emplace_back(month.Month, r);
    return rates;
}

} // namespace pq
