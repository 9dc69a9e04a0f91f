// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compare/pledgesweep.h"

#include "core/reduction/reductiontable.h"
#include "core/reduction/scenarios.h"

#include <stdexcept>
#include <string_view>

namespace pq {

std::vector<SweepPoint> SweepPledges(const PlanValues& plan, std::int16_t startYear, std::int64_t fromCents,
                                     std::int64_t toCents, std::int64_t stepCents)
{
    if (fromCents < 0 || toCents < fromCents || stepCents <= 0)
        throw std::invalid_argument("a sweep needs 0 <= FROM <= TO and a STEP above 0");
    if ((toCents - fromCents) / stepCents + 1 > MaxSweepPoints)
        throw std::invalid_argument("a sweep takes at most " + std::to_string(MaxSweepPoints) + " pledges");

    ReductionEngine engine;
    engine.SetBuildsSchedule(false);
    engine.Open(plan, startYear);
    engine.CalcMP();
    std::vector<SweepPoint> points;
    points.reserve(static_cast<std::size_t>((toCents - fromCents) / stepCents + 1));
    for (std::int64_t cents = fromCents; cents <= toCents; cents += stepCents) {
        engine.SetPledgeMoney(Real6(static_cast<long double>(cents) / 100.0L));
        engine.CalcFPP();
        SweepPoint point;
        point.PledgeCents = cents;
        point.Fpp = engine.Result(Scenario::FPP);
        const TextTable all = ReductionTable(engine);
        for (const auto& [name, text] : all.Rows())
            if (std::string_view(name).substr(0, 4) == "FPP_")
                point.Texts.Set(name, text);
        points.push_back(std::move(point));
        if (toCents - cents < stepCents)
            break;
    }
    return points;
}

} // namespace pq
