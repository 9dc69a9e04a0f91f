// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the engine on a full plan: thirty creditors whose baseline payoff takes about
// thirty years. Run: build/bench/engine_bench

#include "bench/benchplan.h"
#include "core/analysis/paymenttoend.h"
#include "core/analysis/policies.h"
#include "core/number/rounding.h"
#include "core/plan/planrecord.h"
#include "core/reduction/pledgetoend.h"
#include "core/reduction/scenarios.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace pq;

namespace {

const PlanValues& plan30()
{
    static const PlanValues plan = pq::bench::fullPlan();
    return plan;
}

void BM_FourScenarios(benchmark::State& state)
{
    ReductionEngine engine;
    for (auto _ : state) {
        engine.Open(plan30(), 2026);
        engine.CalcAllScenarios();
        benchmark::DoNotOptimize(engine.Result(Scenario::FPP));
    }
    state.counters["MP_months"] = engine.Result(Scenario::MP).Months;
    state.counters["MPP_months"] = engine.Result(Scenario::MPP).Months;
    state.counters["FPN_months"] = engine.Result(Scenario::FPN).Months;
    state.counters["FPP_months"] = engine.Result(Scenario::FPP).Months;
}
BENCHMARK(BM_FourScenarios)->Unit(benchmark::kMicrosecond);

void BM_OneScenario(benchmark::State& state)
{
    const auto scenario = static_cast<Scenario>(state.range(0));
    ReductionEngine engine;
    engine.Open(plan30(), 2026);
    engine.CalcMP();
    for (auto _ : state) {
        switch (scenario) {
        case Scenario::MP: engine.CalcMP(); break;
        case Scenario::MPP: engine.CalcMPP(); break;
        case Scenario::FPN: engine.CalcFPN(); break;
        case Scenario::FPP: engine.CalcFPP(); break;
        }
        benchmark::DoNotOptimize(engine.Result(scenario));
    }
    state.SetLabel(ScenarioTitle(scenario));
    state.counters["months"] = engine.Result(scenario).Months;
}
BENCHMARK(BM_OneScenario)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The full plan with 60 planned changes over its first twenty years: 20 extra payments, 10
// pledge changes and 30 rate changes (each one sorts the APR order again).
const PlanValues& plan30WithChanges()
{
    static const PlanValues plan = [] {
        PlanValues p = plan30();
        auto month = [](int n) {
            const int index = 2026 * 12 + (n - 1);
            return CalendarMonth{static_cast<std::int16_t>(index / 12),
                                 static_cast<std::int16_t>(index % 12 + 1)};
        };
        for (int k = 0; k < 20; ++k)
            p.Changes.push_back({ChangeKind::ExtraPayment, month(3 + 12 * k), 250.0L + 10.0L * k, 0});
        for (int k = 0; k < 10; ++k)
            p.Changes.push_back({ChangeKind::PledgeChange, month(7 + 24 * k), 150.0L + 25.0L * k, 0});
        for (int k = 0; k < 30; ++k)
            p.Changes.push_back({ChangeKind::RateChange, month(2 + 8 * k),
                                 5.0L + static_cast<long double>(k % 7) * 3.5L, p.CreditorId[1 + k]});
        return p;
    }();
    return plan;
}

void BM_FourScenariosWithChanges(benchmark::State& state)
{
    ReductionEngine engine;
    for (auto _ : state) {
        engine.Open(plan30WithChanges(), 2026);
        engine.CalcAllScenarios();
        benchmark::DoNotOptimize(engine.Result(Scenario::FPP));
    }
    state.counters["changes"] = static_cast<double>(plan30WithChanges().Changes.size());
    state.counters["FPP_months"] = engine.Result(Scenario::FPP).Months;
}
BENCHMARK(BM_FourScenariosWithChanges)->Unit(benchmark::kMicrosecond);

// The FPP schedule alone: one record per month, the memory growing with the months.
void BM_FppSchedule(benchmark::State& state)
{
    ReductionEngine engine;
    engine.Open(plan30(), 2026);
    engine.CalcMP();
    for (auto _ : state) {
        engine.CalcFPP();
        benchmark::DoNotOptimize(engine.Schedule().Head());
    }
    const auto months = static_cast<double>(engine.Schedule().size());
    state.counters["months"] = months;
    state.counters["record_bytes"] = sizeof(TScheduleMonth);
    state.counters["schedule_bytes"] = months * sizeof(TScheduleMonth);
}
BENCHMARK(BM_FppSchedule)->Unit(benchmark::kMicrosecond);

// The four policies of the Debt Analysis window for one creditor: the worked card (113
// months of Standard) and a long one that Standard pays off in about 30 years.
void BM_FourPolicies(benchmark::State& state)
{
    PlanValues plan;
    plan.CreditorCount = 1;
    const bool longOne = state.range(0) == 1;
    plan.Apr[1] = longOne ? 21.0L : 18.0L;
    plan.Balance[1] = longOne ? 12000.0L : 1000.0L;
    plan.Payment[1] = longOne ? 300.0L : 25.0L;
    plan.PaymentCap[1] = 15.0L;
    plan.PayoffRatio[1] = PayoffRatioOf(plan.Payment[1], plan.Balance[1]);
    plan.CreditorKind[1] = kind::CreditCard;
    DebtAnalysis analysis;
    analysis.Open(plan, 1, 2026);
    analysis.SetPlusAmount(20);
    for (auto _ : state) {
        analysis.RunStandard();
        analysis.RunPlus();
        analysis.RunConst();
        analysis.RunConstPlus();
        benchmark::DoNotOptimize(analysis.Result(Policy::ConstPlus));
    }
    state.counters["Standard_payments"] = analysis.Result(Policy::Standard).TotalPayments;
}
BENCHMARK(BM_FourPolicies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The full plan with every payment cut to a fifth and no pledge: no scenario ever ends.
const PlanValues& underwater30()
{
    static const PlanValues plan = [] {
        PlanValues p = pq::bench::fullPlan();
        p.PledgeMoney = 0.0L;
        for (int i = 1; i <= p.CreditorCount; ++i)
            p.Payment[i] = roundToCents(p.Payment[i] / 5.0L);
        return p;
    }();
    return plan;
}

// The pledge that ends the never-ending plan: the search over FPP runs (each run that fails
// goes the full 1,200 months).
void BM_PledgeToEnd(benchmark::State& state)
{
    std::int64_t pledge = 0;
    for (auto _ : state) {
        pledge = PledgeToEnd(underwater30(), 2026).value_or(-1);
        benchmark::DoNotOptimize(pledge);
    }
    state.counters["pledge"] = static_cast<double>(pledge);
}
BENCHMARK(BM_PledgeToEnd)->Unit(benchmark::kMillisecond);

// What the window's FPP button costs on that plan: the run itself plus the search.
void BM_NeverEndingFpp(benchmark::State& state)
{
    ReductionEngine engine;
    engine.Open(underwater30(), 2026);
    engine.CalcMP();
    for (auto _ : state) {
        engine.CalcFPP();
        benchmark::DoNotOptimize(engine.PledgeNeeded());
    }
}
BENCHMARK(BM_NeverEndingFpp)->Unit(benchmark::kMillisecond);

// The words beside "Never": each of the thirty debts run on its own.
void BM_NeverEndingReasons(benchmark::State& state)
{
    std::size_t named = 0;
    for (auto _ : state) {
        named = NeverEndingReasons(underwater30(), Scenario::FPP, 2026).size();
        benchmark::DoNotOptimize(named);
    }
    state.counters["debts_named"] = static_cast<double>(named);
}
BENCHMARK(BM_NeverEndingReasons)->Unit(benchmark::kMillisecond);

// The payment that ends the largest debt of that plan under the held-constant policy.
void BM_PaymentToEnd(benchmark::State& state)
{
    std::int64_t payment = 0;
    for (auto _ : state) {
        payment = PaymentToEnd(underwater30(), 29, 2026).value_or(-1);
        benchmark::DoNotOptimize(payment);
    }
    state.counters["payment"] = static_cast<double>(payment);
}
BENCHMARK(BM_PaymentToEnd)->Unit(benchmark::kMillisecond);

} // namespace
