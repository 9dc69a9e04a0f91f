// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reducefields.h"

#include "core/payoff/amounttoend.h"
#include "core/reduction/reductiontable.h"
#include "core/reduction/scenarios.h"
#include "core/text/codepage.h"

namespace pq::cli {

TextTable ReduceFields(const PlanValues& plan, int startYear)
{
    ReductionEngine engine;
    engine.Open(plan, static_cast<std::int16_t>(startYear));
    engine.CalcAllScenarios();
    TextTable fields = ReductionTable(engine);
    // The pledge that would end a with-pledge run that never ends ("" when it ends).
    fields.Set("PledgeToEnd", AmountToEndText(engine.PledgeNeeded()));
    return fields;
}

Json FieldsObject(const TextTable& table)
{
    Json fields = Json::object();
    for (const auto& [key, text] : table.Rows())
        fields[key] = Cp1252ToUtf8(text);
    return fields;
}

} // namespace pq::cli
