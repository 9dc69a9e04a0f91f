// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/reductiontable.h"

#include "core/reduction/reductionnames.h"
#include "core/reduction/reductiontexts.h"

#include <string>

namespace pq {

TextTable ReductionTable(const ReductionEngine& engine)
{
    namespace name = reductionname;
    TextTable table;
    // The summary texts are built from the engine's totals and calendar and set under the CDS
    // names in the window's order.
    const SummaryTexts summary = SummaryPanelTexts(engine.Totals(), engine.Calendar());
    table.Set(name::NoOfDebts, summary.NoOfDebts);
    table.Set(name::StartMonth, summary.StartMonth);
    table.Set(name::Plan, summary.Plan);
    table.Set(name::Strategy, summary.Strategy);
    table.Set(name::Balance, summary.Balance);
    table.Set(name::Payments, summary.Payments);
    table.Set(name::PledgeMoney, summary.PledgeMoney);
    table.Set(name::PmtsPlusPledge, summary.PmtsPlusPledge);

    // The index is cast to Scenario, so enum values must match positions 0..ScenarioCount-1, as
    // name::Of also assumes.
    for (int s = 0; s < ScenarioCount; ++s) {
        const Scenario scenario = static_cast<Scenario>(s);
        // Two types share the name ScenarioPanel: the engine's holds the texts shown, while
        // name::ScenarioPanel holds the control names.
        const ScenarioPanel& panel = engine.Panel(scenario);
        const name::ScenarioPanel& names = name::Of(scenario);
        table.Set(names.DebtFreeDate, panel.DebtFreeDate);
        table.Set(names.MonthsRequired, panel.MonthsRequired);
        // Each branch sets exactly the names that scenario's panel has. MP has no savings names
        // and the others have no Yr or Mo, so no row is set under an empty name.
        if (scenario == Scenario::MP) {
            // MP shows the time required; it saves nothing against itself.
            table.Set(names.Yr, panel.Yr);
            table.Set(names.Mo, panel.Mo);
            table.Set(names.InterestPaid, panel.InterestPaid);
            table.Set(names.MoneyPaid, panel.MoneyPaid);
        } else {
            table.Set(names.InterestPaid, panel.InterestPaid);
            table.Set(names.MoneyPaid, panel.MoneyPaid);
            table.Set(names.MoneySaved, panel.MoneySaved);
            table.Set(names.YrSaved, panel.YrSaved);
            table.Set(names.MoSaved, panel.MoSaved);
        }
    }
    return table;
}

} // namespace pq
