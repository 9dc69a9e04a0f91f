// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the balance chart and the whole-schedule table on a plan of 30 creditors whose
// with-pledge run takes 1,184 months, under the offscreen platform:
//   - the chart's data and layout alone (the core's part);
//   - opening the Balance Chart window: the schedule handed to the chart and the table, and
//     the chart painted once;
//   - one repaint of the chart when another month is pointed at, and one after a resize
//     (which lays the chart out again);
//   - the table paged from the first month to the last (Page Down, each page painted).
// Run: build/bench/chart_bench

#include "core/chart/chartlayout.h"
#include "gui/chart/balancechartwindow.h"
#include "gui/chart/chartwidget.h"
#include "gui/chart/scheduletablemodel.h"
#include "gui/chart/scheduletableview.h"
#include "print/chartpainter.h"
#include "support/fakeplatform.h"

#include <QTabWidget>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace pq;

namespace {

// Thirty loans of $10,000 at 1.3 %, $15 a month each: the roll-over pays the last in month
// 1,184, every creditor's balance falling over most of the hundred years.
PlanValues longPlan()
{
    PlanValues plan;
    plan.StartMonth = 1;
    plan.Strategy = strategy::CustomArrangement;
    for (int i = 1; i <= MaxCreditors; ++i) {
        plan.CreditorName[i] = "Creditor " + std::to_string(i);
        plan.Apr[i] = 1.3L;
        plan.Balance[i] = 10000.0L;
        plan.Payment[i] = 15.0L;
        plan.PaymentCap[i] = 15.0L;
        plan.PayoffRatio[i] = PayoffRatioOf(plan.Payment[i], plan.Balance[i]);
        plan.CreditorKind[i] = kind::LoanMortgage;
    }
    plan.CreditorCount = MaxCreditors;
    return plan;
}

struct LongRun {
    ReductionEngine engine;
    LongRun()
    {
        engine.Open(longPlan(), 2027);
        engine.CalcFPP();
    }
};

const LongRun& longRun()
{
    static const LongRun run;
    return run;
}

void months(benchmark::State& state)
{
    state.counters["months"] = static_cast<double>(longRun().engine.Schedule().size());
}

void BM_ChartDataAndLayout(benchmark::State& state)
{
    const ReductionEngine& engine = longRun().engine;
    const ChartFonts fonts(96);
    for (auto _ : state) {
        const ChartData chart = BalanceChartData(engine);
        benchmark::DoNotOptimize(LayoutChart(chart, {0, 0, 860, 440}, fonts));
    }
    months(state);
}
BENCHMARK(BM_ChartDataAndLayout)->Unit(benchmark::kMillisecond);

void BM_OpenChartWindow(benchmark::State& state)
{
    FakePlatform platform;
    BalanceChartWindow window(platform);
    window.resize(900, 560);
    window.prepareShowing(longRun().engine, u"LONG.PQL"_s);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    for (auto _ : state) {
        window.prepareShowing(longRun().engine, u"LONG.PQL"_s);
        window.chart()->repaint();
    }
    months(state);
}
BENCHMARK(BM_OpenChartWindow)->Unit(benchmark::kMillisecond);

// Arg 0: another month pointed at; arg 1: a new size.
void BM_ChartRepaint(benchmark::State& state)
{
    FakePlatform platform;
    BalanceChartWindow window(platform);
    window.resize(900, 560);
    window.prepareShowing(longRun().engine, u"LONG.PQL"_s);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    ChartWidget& chart = *window.chart();
    const std::int32_t last = chart.Chart().LastPoint;
    std::int32_t month = 0;
    int grow = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            month = (month + 7) % (last + 1);
            chart.PointAt(month);
        } else {
            grow = (grow + 1) % 40;
            chart.resize(840 + grow, 420 + grow);
        }
        chart.repaint();
    }
    months(state);
}
BENCHMARK(BM_ChartRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TablePagedToTheEnd(benchmark::State& state)
{
    FakePlatform platform;
    BalanceChartWindow window(platform);
    window.resize(900, 560);
    window.prepareShowing(longRun().engine, u"LONG.PQL"_s);
    window.findChild<QTabWidget*>(u"Tabs"_s)->setCurrentIndex(1);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    ScheduleTableView& table = *window.table();
    table.setFocus();
    const int lastRow = window.tableModel()->rowCount() - 1;
    int pages = 0;
    for (auto _ : state) {
        QTest::keyClick(&table, Qt::Key_Home);
        pages = 0;
        while (table.currentIndex().row() < lastRow) {
            QTest::keyClick(&table, Qt::Key_PageDown);
            table.viewport()->repaint();
            ++pages;
        }
    }
    months(state);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_TablePagedToTheEnd)->Unit(benchmark::kMillisecond);

} // namespace
