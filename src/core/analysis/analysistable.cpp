// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysistable.h"

#include "core/analysis/analysisnames.h"
#include "core/analysis/analysistexts.h"

#include <string>

namespace pq {

// The record texts come from the plan at the engine's current slot, and the titles depend only on
// the plus amount. A policy that has not run gets a default PolicyTexts, whose strings are all
// empty, so its rows still exist but show blank.
TextTable AnalysisTable(const DebtAnalysis& analysis)
{
    namespace name = analysisname;
    TextTable table;
    const RecordTexts record = RecordPanelTexts(analysis.Plan(), analysis.Index());
    table.Set(name::StatusBarIndex, record.StatusBarIndex);
    table.Set(name::StatusBarTotal, record.StatusBarTotal);
    table.Set(name::RecordName, record.Name);
    table.Set(name::RecordApr, record.Apr);
    table.Set(name::RecordBalance, record.Balance);
    table.Set(name::RecordPayment, record.Payment);
    table.Set(name::RecordCap, record.PaymentCap);
    table.Set(name::RecordPaymentPercent, record.PaymentPercent);
    for (int k = 0; k < PolicyCount; ++k)
        table.Set(name::Policies[static_cast<std::size_t>(k)].Title,
                  PanelTitle(static_cast<Policy>(k), analysis.PlusAmount()));

    // Every policy gets its rows, whether it has run or not, so the table always has the same rows
    // in the same order.
    for (int k = 0; k < PolicyCount; ++k) {
        const Policy policy = static_cast<Policy>(k);
        SetPolicyRows(table, policy,
                      analysis.HasRun(policy) ? ResultTexts(policy, analysis.Result(policy)) : PolicyTexts{});
    }
    return table;
}

// Sets only the names this panel has: Standard's Average, or the other panels' three savings. The
// names missing from a panel are empty in Policies, and this branch never passes them to the
// table.
void SetPolicyRows(TextTable& table, Policy policy, const PolicyTexts& texts)
{
    const analysisname::PolicyPanel& names = analysisname::Of(policy);
    table.Set(names.Yr, texts.Yr);
    table.Set(names.Mo, texts.Mo);
    table.Set(names.Payments, texts.Payments);
    table.Set(names.Interest, texts.Interest);
    table.Set(names.Money, texts.Money);
    if (policy == Policy::Standard) {
        table.Set(names.Average, texts.Average);
    } else {
        table.Set(names.MoneySaved, texts.MoneySaved);
        table.Set(names.YrSaved, texts.YrSaved);
        table.Set(names.MoSaved, texts.MoSaved);
    }
}

} // namespace pq
