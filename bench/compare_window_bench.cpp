// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the Compare Orders window on the 30-creditor bench plan, under the offscreen
// platform: one step of the pledge slider with every figure set and the window painted.
// Run: build/bench/compare_window_bench

#include "bench/benchplan.h"
#include "gui/compare/comparisonwindow.h"
#include "support/fakeplatform.h"

#include <QSlider>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace pq;

namespace {

void BM_SliderStepPainted(benchmark::State& state)
{
    FakePlatform platform;
    OrderComparisonWindow window(platform);
    window.Load(pq::bench::fullPlan(), 2026, u"BENCH.PQL"_s);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    auto* slider = window.findChild<QSlider*>(u"PledgeSlider"_s);
    int pledge = 0;
    for (auto _ : state) {
        pledge = pledge >= slider->maximum() ? 0 : pledge + 1;
        slider->setValue(pledge); // every figure of the four orders
        window.repaint();         // and the window painted there and then
    }
}
BENCHMARK(BM_SliderStepPainted)->Unit(benchmark::kMillisecond);

} // namespace
