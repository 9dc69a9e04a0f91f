// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every window and dialog of the program to PNG files, filled from a plan file, to look
// at a layout or to compare two builds pixel by pixel:
//
//   formshots PLAN OUTDIR [START_YEAR]
//
// Run it with QT_QPA_PLATFORM=offscreen and QT_FONT_DPI=96, as the window tests run;
// PAYQUELL_SHOTS_DARK=1 sets a dark desktop's palette first, QT_SCALE_FACTOR=2 gives 200 %,
// PAYQUELL_SHOTS_FONT_POINTS=13.5 a desktop font of that size (the design's desktop has 9).
// Writes main.png, creditor.png, largepayment.png, number.png, reduction.png, payments.png,
// analysis.png, compare.png, chart.png, schedule.png, progress.png (three months recorded, one
// on plan, one ahead and one behind), record.png, help.png and about.png.

#include "core/document/plandocument.h"
#include "core/plan/ordering.h"
#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "core/progress/progressfigures.h"
#include "gui/analysis/debtanalysiswindow.h"
#include "gui/analysis/numberdialog.h"
#include "gui/app/aboutbox.h"
#include "gui/app/mainwindow.h"
#include "gui/chart/balancechartwindow.h"
#include "gui/compare/comparisonwindow.h"
#include "gui/entry/creditordialog.h"
#include "gui/entry/largepaymentdialog.h"
#include "gui/platform/helpviewer.h"
#include "gui/progress/progresswindow.h"
#include "gui/progress/recorddialog.h"
#include "gui/reduction/debtreductionwindow.h"
#include "gui/viewer/paymentsviewer.h"
#include "support/darkpalette.h"
#include "support/fakeplatform.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

bool shoot(QWidget& window, const QDir& out, const QString& name)
{
    // The window must be exposed before it is grabbed; a window that never becomes exposed returns
    // false and writes no file.
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // The 20 ms wait lets the event loop handle pending events before the widget is grabbed.
    QTest::qWait(20);
    const bool saved = window.grab().save(out.filePath(name + u".png"_s));
    // The message names the picture without its .png suffix.
    if (!saved)
        std::fprintf(stderr, "formshots: cannot write %s\n", qPrintable(name));
    return saved;
}

// A dialog's modal showing that takes its picture and closes it.
pq::ModalRunner shootAndClose(const QDir& out, const QString& name, bool& ok)
{
    // out and ok are captured by reference, so both must outlive the runner; they are locals of
    // main, which outlives every dialog. The name is copied. Returning Rejected makes the dialog's
    // caller treat it as cancelled.
    return [&out, name, &ok](QDialog& dialog) {
        ok = shoot(dialog, out, name) && ok;
        dialog.hide();
        return int(QDialog::Rejected);
    };
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("PAYQUELL_SHOTS_DARK"))
        QApplication::setPalette(pq::testing::darkPalette());
    // The font size is applied only when the variable parses to a positive number, so an unset or
    // non-numeric value leaves the desktop font alone.
    if (const double points = qEnvironmentVariable("PAYQUELL_SHOTS_FONT_POINTS").toDouble(); points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    // The palette and font are set before the arguments are checked; a short command line exits
    // with 2.
    if (argc < 3) {
        std::fputs("usage: formshots PLAN OUTDIR [START_YEAR]\n", stderr);
        return 2;
    }
    const QString planPath = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // Without a third argument the year is 2027; a non-numeric year goes through atoi and becomes
    // 0.
    const auto startYear = static_cast<std::int16_t>(argc > 3 ? std::atoi(argv[3]) : 2027);
    const QString title = QFileInfo(planPath).fileName().toUpper();
    bool ok = true;

    // A plan file of either kind, as the main window opens it.
    pq::PlanDocument document;
    if (!document.Open(planPath.toStdString())) {
        std::fputs("formshots: PLAN is no plan file\n", stderr);
        return 2;
    }
    // asFiled is copied before ApplyStrategyOrder changes plan's order, so only the analysis
    // window sees the file's own order.
    pq::PlanValues plan = document.Values();
    const pq::PlanValues asFiled = plan; // Debt Analysis is shown on the file's own order
    pq::ApplyStrategyOrder(plan);

    pq::FakePlatform platform;
    {
        pq::TMainForm form(platform);
        // A failed open only prints a warning; the main window is still shot, in whatever state it
        // is in.
        if (!form.openPlanFile(planPath))
            std::fputs("formshots: the main window did not open the plan\n", stderr);
        // shoot runs before the && test, so an earlier failure never skips a later picture; ok
        // only remembers that something failed.
        ok = shoot(form, out, u"main"_s) && ok;
    }
    {
        pq::TCreditorInfo dialog(platform);
        dialog.setWindowTitle(u"Edit Creditor Information"_s);
        pq::CreditorFields fields;
        fields.addMode = false;
        // The fields come from slot 1, the first creditor in the strategy's order, because the
        // creditor arrays start at index 1.
        fields.name = QString::fromLatin1(plan.CreditorName[1].str());
        fields.apr = plan.Apr[1];
        fields.balance = plan.Balance[1];
        fields.payment = plan.Payment[1];
        fields.cap = plan.PaymentCap[1];
        fields.kind = plan.CreditorKind[1];
        dialog.setFields(fields);
        dialog.setModalRunner(shootAndClose(out, u"creditor"_s, ok));
        dialog.Execute();
    }
    {
        pq::TLargePayment question(platform);
        question.setModalRunner(shootAndClose(out, u"largepayment"_s, ok));
        // The large-payment question is filled with fixed sample figures, not with figures from
        // the plan.
        question.VerifyLargePayment(u"Visa Gold"_s, 18.9L, 400.0L, 500.0L);
    }
    {
        pq::TGetIntDlg dialog(platform);
        dialog.setModalRunner(shootAndClose(out, u"number"_s, ok));
        int value = 25;
        dialog.AskNumber(u"Plus Amount"_s, u"Enter the plus amount"_s, 5, value);
    }
    {
        pq::TNadirIt window(platform);
        // The viewer is given the window as its parent, so the window deletes it at the end of
        // this block.
        auto* viewer = new pq::TShowPmt1(platform, &window);
        window.setPaymentsViewer(viewer);
        viewer->setModalRunner([&](QDialog& shown) {
            shown.show();
            if (QTest::qWaitForWindowExposed(&shown)) {
                // The two arrow clicks move the viewer's display before the picture is taken. If
                // the dialog is never exposed, the clicks are skipped and shoot reports the
                // failure.
                viewer->findChild<QPushButton*>(u"PArrowDn"_s)->click();
                viewer->findChild<QPushButton*>(u"BArrowR"_s)->click();
            }
            ok = shoot(shown, out, u"payments"_s) && ok;
            return int(QDialog::Rejected);
        });
        window.prepareShowing(plan, startYear, title);
        window.show();
        if (QTest::qWaitForWindowExposed(&window)) {
            QTest::qWait(50);
            // The three scenario buttons are clicked only once the window is exposed and 50 ms
            // have passed, so the reduction picture shows their results.
            for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP"})
                window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        }
        ok = shoot(window, out, u"reduction"_s) && ok;
        // This click comes after the reduction shot. When the payments viewer is shown, its runner
        // above takes payments.png.
        window.findChild<QPushButton*>(u"BtnShowPmts"_s)->click();
    }
    {
        pq::TWhatif window(platform);
        // This runner only shows any dialog the analysis buttons open and returns at once, so no
        // dialog blocks the run and none is shot.
        window.setModalRunner([](QDialog& shown) {
            shown.show();
            return int(QDialog::Rejected);
        });
        // The analysis opens on the file's order with a fixed year of 2026, not with startYear.
        window.OpenDebtAnalysis(1, asFiled, 2026, title);
        if (QTest::qWaitForWindowExposed(&window))
            for (const char* name : {"BtnCalcPlus", "BtnCalcConst", "BtnCalcConstPlus"})
                window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        ok = shoot(window, out, u"analysis"_s) && ok;
    }
    {
        pq::OrderComparisonWindow window(platform);
        window.Load(plan, startYear, title);
        ok = shoot(window, out, u"compare"_s) && ok;
    }
    {
        pq::ReductionEngine engine;
        engine.Open(plan, startYear);
        // All scenarios are calculated before the chart window reads the engine.
        engine.CalcAllScenarios();
        pq::BalanceChartWindow window(platform);
        window.prepareShowing(engine, title);
        ok = shoot(window, out, u"chart"_s) && ok;
        // Tab index 1 is the schedule; the chart is the first tab.
        window.findChild<QTabWidget*>(u"Tabs"_s)->setCurrentIndex(1);
        ok = shoot(window, out, u"schedule"_s) && ok;
    }
    {
        // Tracked from the plan's start: the first month on plan, the second 4 % ahead, the
        // third 3 % behind.
        pq::PlanDocument tracked;
        // The plan file is opened a second time so that the tracking records below change only
        // this document.
        tracked.Open(planPath.toStdString());
        if (!tracked.Progress().Tracking())
            tracked.StartTracking();
        const pq::TrackingBaseline& first = tracked.Progress().Baselines.front();
        const pq::CalendarMonth start = pq::StartOf(first.Values.StartMonth, first.StartYear);
        // Each pair is months after the start and a percentage of the planned balances. For
        // example, a planned 1,000 at 96 % is recorded as 960, below plan and so ahead; at 103 %
        // it is 1,030, behind.
        for (const auto& [months, percent] : {std::pair{0, 100}, std::pair{1, 96}, std::pair{2, 103}}) {
            const pq::CalendarMonth when = pq::MonthsAfter(start, months);
            const auto planned = pq::PlannedBalancesOf(tracked.Values(), tracked.Progress(), when);
            std::vector<pq::Real6> balances;
            // Slot 0 is skipped because the slots count from 1; a slot with no planned value is
            // recorded as 0.
            for (std::size_t slot = 1; slot < planned.size(); ++slot)
                balances.emplace_back(static_cast<long double>(planned[slot].value_or(0)) * percent / 100);
            tracked.KeepProgressRecord(pq::RecordOfPlan(tracked.Values(), when, balances));
        }
        pq::ProgressWindow window(platform);
        window.recordDialog().setModalRunner(shootAndClose(out, u"record"_s, ok));
        // The progress runner shoots first and then presses Record, so the record dialog's own
        // runner takes record.png. It then hides the progress window and returns Accepted.
        window.setModalRunner([&](QDialog& shown) {
            ok = shoot(shown, out, u"progress"_s) && ok;
            window.RecordBtnClick();
            shown.hide();
            return int(QDialog::Accepted);
        });
        window.Open(tracked.State(),
                    [&](const pq::ProgressWindow::Change&, const QString&) { return tracked.State(); });
    }
    {
        // The help opens without a parent; the viewer it creates is shot and then deleted here.
        pq::openHelp(nullptr, u"CompareOrdersScreen"_s);
        ok = shoot(*pq::helpViewer(), out, u"help"_s) && ok;
        delete pq::helpViewer();
    }
    {
        pq::TAboutBox about;
        ok = shoot(about, out, u"about"_s) && ok;
    }
    // The exit code is 1 when any picture failed and 0 when all were written.
    return ok ? 0 : 1;
}
