// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/startup.h"

#include "core/text/outputtext.h"

#include "gui/analysis/debtanalysiswindow.h"
#include "gui/analysis/numberdialog.h"
#include "gui/app/aboutbox.h"
#include "gui/app/mainwindow.h"
#include "gui/app/singleinstance.h"
#include "gui/app/splashwindow.h"
#include "gui/entry/creditordialog.h"
#include "gui/entry/largepaymentdialog.h"
#include "gui/platform/artwork.h"
#include "gui/platform/platform.h"
#include "gui/reduction/debtreductionwindow.h"
#include "gui/viewer/paymentsviewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

namespace pq {

Q_LOGGING_CATEGORY(lcStartup, "payquell.startup", QtWarningMsg)

namespace {

// A later start gets its answer within this time, well inside the two seconds it may take.
constexpr int ActivationTimeoutMs = 1500;

// The path as an absolute one, its bytes kept: relative to the working folder.
QByteArray absolutePath(const QByteArray& path)
{
    if (path.isEmpty() || path.startsWith('/'))
        return path;
    std::string folder(4096, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr && errno == ERANGE)
        folder.resize(folder.size() * 2);
    folder.resize(std::strlen(folder.c_str()));
    return QByteArray::fromStdString(folder) + '/' + path;
}

} // namespace

bool tickDeadlinePassed(std::uint32_t now, std::uint32_t deadline)
{
    return static_cast<std::int32_t>(now - deadline) >= 0;
}

void waitForTickDeadline(const Platform& platform, std::uint32_t deadline)
{
    for (;;) {
        const std::uint32_t now = platform.tickCount();
        if (tickDeadlinePassed(now, deadline))
            return;
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(deadline - now), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

int runPayquell(Platform& platform, const StartupOptions& options)
{
    // The running copy has a working folder of its own: a path is handed over whole.
    const QByteArray planPath = absolutePath(options.planPath);
    SingleInstance instance(options.instanceFolder);
    switch (instance.claim()) {
    case SingleInstance::Claim::AlreadyRuns: {
        // Another copy runs: bring it forward (with the plan file to open) and end, without
        // a window of our own.
        const SingleInstance::Request request =
            planPath.isEmpty() ? instance.activateRunningCopy(ActivationTimeoutMs)
                               : instance.openInRunningCopy(planPath, ActivationTimeoutMs);
        if (request == SingleInstance::Request::Refused) {
            std::fprintf(stderr, "Payquell is already running and cannot take the plan file %s\n",
                         TerminalText(planPath.toStdString()).c_str());
            return 1;
        }
        if (request != SingleInstance::Request::NotReached)
            return 0;
        // The other copy ended in the meantime, or hangs: try once more to be the first.
        if (instance.claim() == SingleInstance::Claim::AlreadyRuns) {
            std::fputs("Payquell is already running but does not answer.\n", stderr);
            return 1;
        }
        break;
    }
    case SingleInstance::Claim::First:
    case SingleInstance::Claim::Unguarded: break;
    }

    // From here on this copy listens, and a later start may hand over a plan file at any
    // moment, even while the splash is up: the request is taken at once and kept.
    // A plan file to open: the command line's, or the latest one a later start handed over.
    // It opens once the main window is up and no modal window is open (the question being
    // answered there comes first); the save question of a modified plan comes before it.
    std::unique_ptr<TMainForm> mainForm;
    bool windowShown = false; // a later start during the splash finds the window coming up anyway
    QByteArray pendingPlan = planPath;
    QTimer openPending;
    openPending.setSingleShot(true);
    QObject::connect(&instance, &SingleInstance::openRequested, &instance, [&](const QByteArray& path) {
        pendingPlan = path;
        if (!windowShown)
            return;
        mainForm->bringForward();
        // An open dialog is brought forward once, with the request; the plan then waits for
        // it without taking the focus again (the help may be read meanwhile).
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->raise();
            modal->activateWindow();
        }
        openPending.start(0);
    });

    QElapsedTimer shown;
    shown.start();
    const std::uint32_t splashDeadline = platform.tickCount() + options.splashMilliseconds;
    auto splash = std::make_unique<TStartFrm>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QApplication::setApplicationName(QStringLiteral("Payquell"));
    QApplication::setWindowIcon(applicationIcon());

    // The windows, each created once, in this order; the main window comes first because
    // closing it ends the program. Windows that open from other windows join here, in turn:
    //   1 TMainForm      main window
    //   2 TNadirIt       Debt Reduction window
    //   3 TShowPmt1      Payments & Balances window
    //   4 TWhatif        Debt Analysis window
    //   5 TGetIntDlg     number input dialog
    //   6 TAboutBox      About box
    //   7 TCreditorInfo  creditor entry dialog
    //   8 TLargePayment  large-payment verification dialog
    mainForm = std::make_unique<TMainForm>(platform);
    auto* debtReduction = new TNadirIt(platform, mainForm.get());
    debtReduction->setPaymentsViewer(new TShowPmt1(platform, debtReduction));
    mainForm->setDebtReduction(debtReduction);
    auto* debtAnalysis = new TWhatif(platform, mainForm.get());
    debtAnalysis->setNumberDialog(new TGetIntDlg(platform, debtAnalysis));
    mainForm->setDebtAnalysis(debtAnalysis);
    auto* aboutBox = new TAboutBox(mainForm.get());
    mainForm->setAboutBox(aboutBox);
    auto* creditorInfo = new TCreditorInfo(platform, mainForm.get());
    mainForm->setCreditorInfo(creditorInfo);
    // The creditor dialog asks each large-payment question with a dialog of its own; this
    // one is kept with the others.
    new TLargePayment(platform, mainForm.get());

    QObject::connect(&instance, &SingleInstance::activationRequested, mainForm.get(), [&] {
        if (!windowShown)
            return;
        mainForm->bringForward();
        qCDebug(lcStartup) << "main window brought forward";
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->raise();
            modal->activateWindow();
        }
    });

    QObject::connect(&openPending, &QTimer::timeout, mainForm.get(), [&] {
        if (pendingPlan.isEmpty())
            return;
        if (QApplication::activeModalWidget() != nullptr) {
            openPending.start(300);
            return;
        }
        const std::string path = std::exchange(pendingPlan, QByteArray()).toStdString();
        const bool opened = mainForm->openPlanFile(path);
        qCDebug(lcStartup).noquote() << (opened ? "plan file opened:" : "plan file not opened:")
                                     << QString::fromStdString(TerminalText(path));
    });

    waitForTickDeadline(platform, splashDeadline);
    splash->hide();
    splash.reset();

    QObject::connect(mainForm.get(), &TMainForm::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    mainForm->show();
    windowShown = true;
    qCDebug(lcStartup) << "main window shown" << shown.elapsed() << "ms after the start";
    if (!pendingPlan.isEmpty())
        openPending.start(0);
    return QApplication::exec();
}

} // namespace pq
