// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/reductionnames.h"

namespace pq::reductionname {

std::vector<std::string_view> ScenarioPanel::Names() const
{
    // Names that a scenario's panel does not have are empty and dropped, so MP yields six names
    // and each other scenario seven.
    std::vector<std::string_view> names;
    for (std::string_view name :
         {DebtFreeDate, MonthsRequired, Yr, Mo, InterestPaid, MoneyPaid, MoneySaved, YrSaved, MoSaved})
        if (!name.empty())
            names.push_back(name);
    return names;
}

std::vector<std::string_view> AllPanels()
{
    // The eight summary names come first, then each scenario's names, which gives 8 + 6 + 3 × 7 =
    // 35 in all.
    std::vector<std::string_view> names(Summary.begin(), Summary.end());
    for (const ScenarioPanel& panel : Scenarios)
        for (std::string_view name : panel.Names())
            names.push_back(name);
    return names;
}

} // namespace pq::reductionname
