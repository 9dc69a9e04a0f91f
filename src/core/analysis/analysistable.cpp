// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysistable.h"

#include "core/analysis/analysistexts.h"

#include <string>

namespace pq {

namespace {

const char* const policyPrefix[PolicyCount] = {"Std", "Plus", "Const", "ConstPlus"};

} // namespace

TextTable AnalysisTable(const DebtAnalysis& analysis)
{
    TextTable table;
    const RecordTexts record = RecordPanelTexts(analysis.Plan(), analysis.Index());
    table.Set("StatusBarIndex", record.StatusBarIndex);
    table.Set("StatusBarTotal", record.StatusBarTotal);
    table.Set("EditRecordName", record.Name);
    table.Set("EditRecordAPR", record.Apr);
    table.Set("EditRecordBal", record.Balance);
    table.Set("EditRecordPmt", record.Payment);
    table.Set("EditRecordCap", record.PaymentCap);
    table.Set("EditRecordPmtPct", record.PaymentPercent);
    for (int k = 0; k < PolicyCount; ++k)
        table.Set(std::string(policyPrefix[k]) + "PanelTitle",
                  PanelTitle(static_cast<Policy>(k), analysis.PlusAmount()));

    for (int k = 0; k < PolicyCount; ++k) {
        const Policy policy = static_cast<Policy>(k);
        const PolicyTexts t =
            analysis.HasRun(policy) ? ResultTexts(policy, analysis.Result(policy)) : PolicyTexts{};
        const std::string x = std::string("Edit") + policyPrefix[k];
        table.Set(x + "Yr", t.Yr);
        table.Set(x + "Mo", t.Mo);
        table.Set(x + "Payments", t.Payments);
        table.Set(x + "Interest", t.Interest);
        table.Set(x + "Money", t.Money);
        if (policy == Policy::Standard) {
            table.Set(x + "Average", t.Average);
        } else {
            table.Set(x + "MoneySaved", t.MoneySaved);
            table.Set(x + "YrSaved", t.YrSaved);
            table.Set(x + "MoSaved", t.MoSaved);
        }
    }
    return table;
}

} // namespace pq
