// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the order comparison on the 30-creditor plan: the whole comparison (four orders,
// four scenarios each), one pledge step (FPP of the four orders), the goal answer and a
// sweep of 1,000 pledges. Run: build/bench/compare_bench

#include "bench/benchplan.h"
#include "core/compare/comparison.h"
#include "core/compare/pledgegoal.h"
#include "core/compare/pledgesweep.h"

#include <benchmark/benchmark.h>

using namespace pq;

namespace {

const PlanValues& plan30()
{
    static const PlanValues plan = pq::bench::fullPlan();
    return plan;
}

// What the window does when it opens: the four orders, each with its four scenarios, and
// the rows with their best marks.
void BM_WholeComparison(benchmark::State& state)
{
    OrderComparison comparison;
    for (auto _ : state) {
        comparison.Open(plan30(), 2026);
        benchmark::DoNotOptimize(ComparisonRows(comparison));
    }
    state.counters["APR_FPP_months"] = comparison.Engine(PayoffOrder::Apr).Result(Scenario::FPP).Months;
}
BENCHMARK(BM_WholeComparison)->Unit(benchmark::kMicrosecond);

// One step of the pledge slider: FPP of each order again and the rows (the window's repaint
// is measured by compare_window_bench).
void BM_PledgeStep(benchmark::State& state)
{
    OrderComparison comparison;
    comparison.Open(plan30(), 2026);
    long double pledge = 0.0L;
    for (auto _ : state) {
        pledge = pledge >= 1000.0L ? 0.0L : pledge + 10.0L;
        comparison.SetPledgeMoney(pledge);
        benchmark::DoNotOptimize(ComparisonRows(comparison));
    }
}
BENCHMARK(BM_PledgeStep)->Unit(benchmark::kMicrosecond);

// "Debt-free by": a near month (a large pledge), a far one (a small pledge) and one no pledge
// reaches within the guard's months.
void BM_Goal(benchmark::State& state)
{
    const int years = static_cast<int>(state.range(0));
    PledgeGoal goal;
    for (auto _ : state) {
        goal = FindPledgeGoal(plan30(), PayoffOrder::Apr, 2026, 2026 + years, 1);
        benchmark::DoNotOptimize(goal);
    }
    state.counters["pledge"] = static_cast<double>(goal.Pledge);
}
BENCHMARK(BM_Goal)->Arg(1)->Arg(3)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_Sweep1000(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SweepPledges(plan30(), 2026, 0, 99900, 100));
}
BENCHMARK(BM_Sweep1000)->Unit(benchmark::kMillisecond);

} // namespace
