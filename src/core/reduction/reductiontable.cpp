// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/reductiontable.h"

#include "core/reduction/reductiontexts.h"

#include <string>

namespace pq {

namespace {

const char* const scenarioPrefix[ScenarioCount] = {"MP", "MPP", "FPN", "FPP"};

} // namespace

TextTable ReductionTable(const ReductionEngine& engine)
{
    TextTable table;
    const SummaryTexts summary = SummaryPanelTexts(engine.Totals(), engine.Calendar());
    table.Set("CDS_NoOfDebts", summary.NoOfDebts);
    table.Set("CDS_StartMonth", summary.StartMonth);
    table.Set("CDS_Plan", summary.Plan);
    table.Set("CDS_Strategy", summary.Strategy);
    table.Set("CDS_Balance", summary.Balance);
    table.Set("CDS_Payments", summary.Payments);
    table.Set("CDS_PledgeMoney", summary.PledgeMoney);
    table.Set("CDS_PmtsPlusPledge", summary.PmtsPlusPledge);

    for (int s = 0; s < ScenarioCount; ++s) {
        const Scenario scenario = static_cast<Scenario>(s);
        const ScenarioPanel& panel = engine.Panel(scenario);
        const std::string x = std::string(scenarioPrefix[s]) + "_";
        table.Set(x + "DebtFreeDate", panel.DebtFreeDate);
        table.Set(x + "MonthsRequired", panel.MonthsRequired);
        if (scenario == Scenario::MP) {
            // MP shows the time required; it saves nothing against itself.
            table.Set(x + "Yr", panel.Yr);
            table.Set(x + "Mo", panel.Mo);
            table.Set(x + "InterestPaid", panel.InterestPaid);
            table.Set(x + "MoneyPaid", panel.MoneyPaid);
        } else {
            table.Set(x + "InterestPaid", panel.InterestPaid);
            table.Set(x + "MoneyPaid", panel.MoneyPaid);
            table.Set(x + "MoneySaved", panel.MoneySaved);
            table.Set(x + "YrSaved", panel.YrSaved);
            table.Set(x + "MoSaved", panel.MoSaved);
        }
    }
    return table;
}

} // namespace pq
