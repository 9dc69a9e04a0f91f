// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the Debt Reduction, Payments & Balances, Balance Chart and Compare Orders windows of
// a plan file to PNG files, after every scenario has run, for the README and for looking at
// a layout:
//
//   windowshots PLAN OUTDIR [START_YEAR]
//
// Run it with QT_QPA_PLATFORM=offscreen; QT_SCALE_FACTOR=2 gives the 200 % pictures.

#include "core/plan/ordering.h"
#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "gui/chart/balancechartwindow.h"
#include "gui/chart/chartwidget.h"
#include "gui/compare/comparisonwindow.h"
#include "gui/reduction/debtreductionwindow.h"
#include "gui/viewer/paymentsviewer.h"
#include "support/fakeplatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: windowshots PLAN OUTDIR [START_YEAR]\n", stderr);
        return 2;
    }
    const QString planPath = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // Without a third argument the year is 2027.
    const auto startYear = static_cast<std::int16_t>(argc > 3 ? std::atoi(argv[3]) : 2027);

    pq::PlanRecord record;
    // The result of the read is not checked here; the loaded values are reordered by strategy
    // before any window sees them.
    pq::ReadPlanFile(planPath.toStdString(), record);
    pq::PlanValues plan;
    pq::LoadPlanRecord(record, plan);
    pq::ApplyStrategyOrder(plan);

    pq::FakePlatform platform;
    pq::TNadirIt window(platform);
    // The viewer is given the window as its parent, so the window deletes it.
    auto* viewer = new pq::TShowPmt1(platform, &window);
    window.setPaymentsViewer(viewer);
    // The suffix names the scale in each file, so QT_SCALE_FACTOR=2 writes debt-reduction-2x.png;
    // without the variable the suffix is empty.
    const QString suffix = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                               ? u"-"_s + qEnvironmentVariable("QT_SCALE_FACTOR") + u"x"_s
                               : QString();
    viewer->setModalRunner([&](QDialog& shown) {
        shown.show();
        if (!QTest::qWaitForWindowExposed(&shown))
            return int(QDialog::Rejected);
        // When the payments dialog is exposed, the arrows are clicked and it is saved; otherwise
        // it is left without a picture. Either way it returns Rejected.
        viewer->findChild<QPushButton*>(u"PArrowDn"_s)->click();
        viewer->findChild<QPushButton*>(u"BArrowR"_s)->click();
        shown.grab().save(out.filePath(u"payments-balances"_s + suffix + u".png"_s));
        return int(QDialog::Rejected);
    });
    const QString title = QFileInfo(planPath).fileName().toUpper();
    window.prepareShowing(plan, startYear, title);
    window.show();
    // Unlike the dialogs, a main window that is never exposed ends the run with exit code 1.
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QTest::qWait(50);
    // The scenario buttons run after a 50 ms wait, and the grab follows another 20 ms later.
    for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP"})
        window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    QTest::qWait(20);
    window.grab().save(out.filePath(u"debt-reduction"_s + suffix + u".png"_s));
    // The chart dialog is resized to a fixed 900 by 560 before it is shown, so its pictures have
    // the same size from run to run.
    window.chartWindow()->setModalRunner([&](QDialog& shown) {
        auto& chart = static_cast<pq::BalanceChartWindow&>(shown);
        shown.resize(900, 560);
        shown.show();
        if (!QTest::qWaitForWindowExposed(&shown))
            return int(QDialog::Rejected);
        // The pointer is placed a third of the way along, by integer division: a LastPoint of 120
        // gives point 40.
        chart.chart()->PointAt(chart.chart()->Chart().LastPoint / 3);
        shown.grab().save(out.filePath(u"balance-chart"_s + suffix + u".png"_s));
        // Clicking the box toggles the scenarios, so the second picture differs from the first
        // only by that box.
        chart.findChild<QCheckBox*>(u"ScenariosBox"_s)->click();
        shown.grab().save(out.filePath(u"balance-chart-scenarios"_s + suffix + u".png"_s));
        chart.findChild<QTabWidget*>(u"Tabs"_s)->setCurrentIndex(1);
        shown.grab().save(out.filePath(u"balance-schedule"_s + suffix + u".png"_s));
        return int(QDialog::Rejected);
    });
    // The chart is clicked before the payments, so balance-chart pictures are written before
    // payments-balances.
    window.findChild<QPushButton*>(u"BtnChart"_s)->click();
    window.findChild<QPushButton*>(u"BtnShowPmts"_s)->click();

    // Compare Orders with a goal asked two years out.
    pq::OrderComparisonWindow comparison(platform);
    comparison.Load(plan, startYear, title);
    // The goal year is two years after the start, 2029 by default, and GoalBtn asks for it before
    // the window is shown.
    comparison.findChild<QSpinBox*>(u"GoalYear"_s)->setValue(startYear + 2);
    comparison.findChild<QPushButton*>(u"GoalBtn"_s)->click();
    comparison.show();
    if (!QTest::qWaitForWindowExposed(&comparison))
        return 1;
    QTest::qWait(20);
    comparison.grab().save(out.filePath(u"compare-orders"_s + suffix + u".png"_s));
    // Save failures are not checked, so the exit code is 0 even when a picture could not be
    // written.
    return 0;
}
