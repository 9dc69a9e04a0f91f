// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compare/pledgesweep.h"

#include "core/reduction/reductionnames.h"
#include "core/reduction/reductiontable.h"
#include "core/reduction/scenarios.h"

#include "core/compare/pledgegoal.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace pq {

std::vector<SweepPoint> SweepPledges(const PlanValues& plan, std::int16_t startYear, std::int64_t fromCents,
                                     std::int64_t toCents, std::int64_t stepCents)
{
    // Example: 0 to 1000 cents in steps of 300 gives 1000 / 300 + 1 = 4 pledges: 0, 300, 600 and
    // 900 cents.
    if (fromCents < 0 || toCents < fromCents || stepCents <= 0)
        throw std::invalid_argument("a sweep needs 0 <= FROM <= TO and a STEP above 0");
    if ((toCents - fromCents) / stepCents + 1 > MaxSweepPoints)
        throw std::invalid_argument("a sweep takes at most " + std::to_string(MaxSweepPoints) + " pledges");

    ReductionEngine engine;
    engine.SetBuildsSchedule(false);
    engine.Open(plan, startYear);
    // MP runs once before the loop; each CalcFPP after it measures its savings against that same
    // baseline.
    engine.CalcMP();
    std::vector<SweepPoint> points;
    points.reserve(static_cast<std::size_t>((toCents - fromCents) / stepCents + 1));
    for (std::int64_t cents = fromCents; cents <= toCents; cents += stepCents) {
        engine.SetPledgeMoney(Real6(static_cast<long double>(cents) / 100.0L));
        engine.CalcFPP();
        points.push_back(SweepPointOf(engine, cents));
        // The loop stops once another step would pass toCents, so cents never steps beyond it or
        // overflows near the top of the range.
        if (toCents - cents < stepCents)
            break;
    }
    return points;
}

SweepPoint SweepPointOf(const ReductionEngine& engine, std::int64_t pledgeCents)
{
    SweepPoint point;
    point.PledgeCents = pledgeCents;
    point.Fpp = engine.Result(Scenario::FPP);
    // Only rows whose names begin with FPP's prefix and an underscore are kept from the engine's
    // full table.
    const std::string prefix = std::string(reductionname::Of(Scenario::FPP).Prefix) + "_";
    const TextTable all = ReductionTable(engine);
    for (const auto& [name, text] : all.Rows())
        if (name.starts_with(prefix))
            point.Texts.Set(name, text);
    return point;
}

std::vector<SweepPoint> WithCurrentPledge(const std::vector<SweepPoint>& sweep, const SweepPoint& current)
{
    std::vector<SweepPoint> points;
    if (sweep.empty())
        return points;
    points.reserve(sweep.size() + 1);
    bool placed = false;
    for (const SweepPoint& p : sweep) {
        // The current point goes before the first sweep point at or above its pledge, and an equal
        // one is replaced. If the current pledge is above every point, it is never placed.
        if (!placed && p.PledgeCents >= current.PledgeCents) {
            points.push_back(current);
            placed = true;
            if (p.PledgeCents == current.PledgeCents)
                continue;
        }
        points.push_back(p);
    }
    return points;
}

std::int64_t DefaultSweepMaximum(long double pledge)
{
    // Example: a $260 pledge gives ceil(520 / 50) × 50 = 550, which beats 500; a $100 pledge gives
    // 200, so 500 is used. A negative pledge counts as 0. Anything not below 1e12, NaN included,
    // gives LargestSearchedPledge.
    const long double twice = std::ceil(std::max(pledge, 0.0L) * 2.0L / 50.0L) * 50.0L;
    if (!(twice < 1e12L))
        return LargestSearchedPledge;
    return std::max<std::int64_t>(500, static_cast<std::int64_t>(twice));
}

std::vector<SweepPoint> SweepUpTo(const PlanValues& plan, std::int16_t startYear, std::int64_t maximumDollars,
                                  std::int64_t steps)
{
    // Example: a maximum of 550 in 10 steps gives a step of (550 + 9) / 10 = 55, so there are 11
    // pledges from $0 to $550. A maximum of 7 gives a $1 step and 8 pledges.
    const std::int64_t top = std::max<std::int64_t>(maximumDollars, 0);
    const std::int64_t stepDollars =
        std::max<std::int64_t>(1, (top + steps - 1) / std::max<std::int64_t>(steps, 1));
    return SweepPledges(plan, startYear, 0, top * 100, stepDollars * 100);
}

} // namespace pq
