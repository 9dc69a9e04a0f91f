// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the printed reports written as PDF files: the longest Payment Schedule there can
// be, thirty creditors over the 1,200 months after which the guard stops a run that never
// ends (one hundred year blocks, a page each), and the Balance Report of the same schedule.
// Run: build/bench/report_bench

#include "core/payoff/guard.h"
#include "core/plan/planrecord.h"
#include "core/reduction/scenarios.h"
#include "core/reports/schedulereports.h"
#include "print/pdfreport.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace pq;

namespace {

// Thirty loans whose payment is exactly their month's interest (12 % a year is 1 % a month):
// no balance ever falls, no pledge money rolls over, and every creditor keeps its row for the
// whole hundred years.
PlanValues neverEndingPlan()
{
    PlanValues plan;
    plan.StartMonth = 1;
    plan.Strategy = strategy::AnnualPercentageRate;
    plan.RepaymentPlan = repayment::Immediate;
    plan.PledgeMoney = 0.0L;
    for (int i = 1; i <= MaxCreditors; ++i) {
        const long double balance = 2000.0L + 1000.0L * i;
        plan.CreditorName[i] = "Creditor " + std::to_string(100 + i);
        plan.Apr[i] = 12.0L;
        plan.Balance[i] = balance;
        plan.Payment[i] = balance / 100.0L;
        plan.PaymentCap[i] = plan.Payment[i].value();
        plan.PayoffRatio[i] = PayoffRatioOf(plan.Payment[i], balance);
        plan.CreditorKind[i] = kind::LoanMortgage;
    }
    plan.CreditorCount = MaxCreditors;
    return plan;
}

struct Fixture {
    ReductionEngine engine;
    QTemporaryDir folder;

    Fixture()
    {
        engine.Open(neverEndingPlan(), 2027);
        engine.CalcFPP();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void printSchedule(benchmark::State& state, bool balances)
{
    Fixture& f = fixture();
    const PayoffSchedule& schedule = f.engine.Schedule();
    if (schedule.size() != static_cast<std::size_t>(NeverEndingGuardMonths)) {
        state.SkipWithError("the plan's schedule did not run to the guard");
        return;
    }
    const ScheduleReportInput input{schedule, f.engine.Plan(), 2027, "12/13/2026"};
    const QString path = f.folder.filePath(QStringLiteral("schedule.pdf"));
    for (auto _ : state) {
        WritePdfReport(QFile::encodeName(path).toStdString(), [&](ReportCanvas& canvas) {
            if (balances)
                PrintBalanceReport(canvas, input);
            else
                PrintPaymentSchedule(canvas, input);
        });
    }
    state.counters["months"] = static_cast<double>(schedule.size());
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
}

void BM_PaymentSchedulePdf1200Months(benchmark::State& state)
{
    printSchedule(state, false);
}
BENCHMARK(BM_PaymentSchedulePdf1200Months)->Unit(benchmark::kMillisecond);

void BM_BalanceReportPdf1200Months(benchmark::State& state)
{
    printSchedule(state, true);
}
BENCHMARK(BM_BalanceReportPdf1200Months)->Unit(benchmark::kMillisecond);

} // namespace

// The PDF writer lays text out with the system's fonts, which takes a GUI application; the
// offscreen platform needs no display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
