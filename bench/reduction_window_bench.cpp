// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the Debt Reduction and Payments & Balances windows on the 30-creditor bench plan,
// under the offscreen platform:
//   - from the main window's "Debt Reduction" button to the MP figures painted;
//   - the four scenarios through the window (every progress repaint included) beside the
//     engine alone on the same plan;
//   - one column and one screen of scrolling on a schedule the guard stops at 1,200 months.
// Run: build/bench/reduction_window_bench

#include "bench/benchplan.h"
#include "core/plan/planfile.h"
#include "core/reduction/reductiontable.h"
#include "gui/app/mainwindow.h"
#include "gui/reduction/debtreductionwindow.h"
#include "gui/viewer/paymentsviewer.h"
#include "support/fakeplatform.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace pq;

namespace {

void waitUntil(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_ButtonToMpFiguresPainted(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"BENCH.PQL"_s);
    PlanRecord record;
    StorePlanRecord(bench::fullPlan(), record);
    WritePlanFile(file.toStdString(), record);

    FakePlatform platform;
    TMainForm form(platform);
    auto* window = new TNadirIt(platform, &form);
    form.setDebtReduction(window);
    window->setModalRunner([&](QDialog& dialog) {
        dialog.show();
        auto* mpp = dialog.findChild<QPushButton*>(u"BtnCalcMPP"_s);
        // MP has run and painted its final figures when the other Calc buttons come on.
        waitUntil([&] { return mpp->isEnabled(); });
        dialog.reject();
        return int(QDialog::Rejected);
    });
    form.show();
    platform.fileAnswers.push_back(file);
    form.menuOpenClick();
    auto* button = form.findChild<QPushButton*>(u"MultipleBtn"_s);
    for (auto _ : state)
        button->click();
    state.counters["MP_months"] = window->engine().Result(Scenario::MP).Months;
}
BENCHMARK(BM_ButtonToMpFiguresPainted)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FourScenariosThroughWindow(benchmark::State& state)
{
    FakePlatform platform;
    TNadirIt window(platform);
    window.prepareShowing(bench::fullPlan(), 2026, u"BENCH.PQL"_s);
    window.show();
    auto* mpp = window.findChild<QPushButton*>(u"BtnCalcMPP"_s);
    waitUntil([&] { return mpp->isEnabled(); });
    for (auto _ : state) {
        window.BtnCalcMPClick();
        window.BtnCalcMPPClick();
        window.BtnCalcFPNClick();
        window.BtnCalcFPPClick();
    }
    state.counters["FPP_months"] = window.engine().Result(Scenario::FPP).Months;
}
BENCHMARK(BM_FourScenariosThroughWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FourScenariosEngineAlone(benchmark::State& state)
{
    ReductionEngine engine;
    for (auto _ : state) {
        engine.Open(bench::fullPlan(), 2026);
        engine.CalcAllScenarios();
        benchmark::DoNotOptimize(engine.Result(Scenario::FPP));
    }
}
BENCHMARK(BM_FourScenariosEngineAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bench plan with its first card paying less than its interest: FPP never finishes and
// the guard stops it at 1,200 months.
PlanValues neverEndingPlan()
{
    PlanValues plan = bench::fullPlan();
    plan.Apr[1] = 60.0L;
    plan.Payment[1] = 10.0L;
    plan.PaymentCap[1] = 10.0L;
    plan.PledgeMoney = 0.0L;
    for (int i = 2; i <= MaxCreditors; ++i)
        plan.Payment[i] = 0.0L;
    return plan;
}

void BM_ScrollLongSchedule(benchmark::State& state)
{
    FakePlatform platform;
    ReductionEngine engine;
    engine.Open(neverEndingPlan(), 2026);
    engine.CalcAllScenarios();
    TShowPmt1 viewer(platform);
    viewer.prepareShowing(engine, ReductionTable(engine), u"BENCH.PQL"_s);
    viewer.show();
    const bool screens = state.range(0) == 1;
    for (auto _ : state) {
        // Right to the end and back; each move refills and repaints the grid.
        for (int i = 0; i < 40; ++i) {
            screens ? viewer.PArrowRRClick() : viewer.PArrowRClick();
            viewer.repaint();
        }
        for (int i = 0; i < 40; ++i) {
            screens ? viewer.PArrowLLClick() : viewer.PArrowLClick();
            viewer.repaint();
        }
    }
    state.counters["months"] = static_cast<double>(engine.Schedule().size());
    state.counters["moves"] = benchmark::Counter(80, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScrollLongSchedule)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
