// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/startup.h"

#include "core/text/outputtext.h"

#include "gui/analysis/debtanalysiswindow.h"
#include "gui/analysis/numberdialog.h"
#include "gui/app/aboutbox.h"
#include "gui/app/mainwindow.h"
#include "gui/app/singleinstance.h"
#include "gui/app/splashwindow.h"
#include "gui/compare/comparisonwindow.h"
#include "gui/entry/creditordialog.h"
#include "gui/platform/artwork.h"
#include "gui/platform/platform.h"
#include "gui/reduction/debtreductionwindow.h"
#include "gui/viewer/paymentsviewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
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

bool CarryOverSettings(const QSettings& from, QSettings& to)
{
    if (QFileInfo::exists(to.fileName()) || !to.allKeys().isEmpty())
        return false;
    const QStringList keys = from.allKeys();
    for (const QString& key : keys)
        to.setValue(key, from.value(key));
    to.sync();
    return !keys.isEmpty();
}

void UseProgramNames()
{
    const QString name = QStringLiteral("Payquell");
    QCoreApplication::setOrganizationName(name);
    QCoreApplication::setApplicationName(name);
    // Before the names were set, Qt stored the settings under its own default organization.
    const QSettings earlier(QSettings::NativeFormat, QSettings::UserScope,
                            QStringLiteral("Unknown Organization"), name);
    QSettings settings;
    if (CarryOverSettings(earlier, settings))
        qCInfo(lcStartup) << "settings carried over from" << earlier.fileName();
}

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

namespace {

// When a copy of the program runs already: hands the start over to it (with the plan file to
// open) and gives the exit status of this copy, which then ends without a window of its own.
// Nothing when this copy goes on as the first.
std::optional<int> handOverToRunningCopy(SingleInstance& instance, const QByteArray& planPath)
{
    if (instance.claim() != SingleInstance::Claim::AlreadyRuns)
        return std::nullopt;
    const SingleInstance::Request request = planPath.isEmpty()
                                                ? instance.activateRunningCopy(ActivationTimeoutMs)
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
    return std::nullopt;
}

// The windows made at the start, each once, in this order; the main window comes first
// because closing it ends the program. Windows that open from other windows join here, in
// turn:
//   1 TMainForm              main window
//   2 TNadirIt               Debt Reduction window
//   3 TShowPmt1              Payments & Balances window
//   4 TWhatif                Debt Analysis window
//   5 TGetIntDlg             number input dialog
//   6 TAboutBox              About box
//   7 TCreditorInfo          creditor entry dialog
//   8 OrderComparisonWindow  Compare Orders window
// The Balance Chart (BalanceChartWindow) is made by Debt Reduction and by Payments & Balances
// when each first opens it; each large-payment question (TLargePayment) is a dialog the
// creditor dialog makes for it.
std::unique_ptr<TMainForm> createWindows(Platform& platform)
{
    auto mainForm = std::make_unique<TMainForm>(platform);
    auto* debtReduction = new TNadirIt(platform, mainForm.get());
    debtReduction->setPaymentsViewer(new TShowPmt1(platform, debtReduction));
    mainForm->setDebtReduction(debtReduction);
    auto* debtAnalysis = new TWhatif(platform, mainForm.get());
    debtAnalysis->setNumberDialog(new TGetIntDlg(platform, debtAnalysis));
    mainForm->setDebtAnalysis(debtAnalysis);
    mainForm->setAboutBox(new TAboutBox(mainForm.get()));
    mainForm->setCreditorInfo(new TCreditorInfo(platform, mainForm.get()));
    mainForm->setCompareOrders(new OrderComparisonWindow(platform, mainForm.get()));
    return mainForm;
}

// Brings the main window forward, and an open dialog over it.
void bringForward(TMainForm& mainForm)
{
    mainForm.bringForward();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

// The first copy's session: from the moment it listens, a later start may hand over a plan
// file at any moment, even while the splash is up; the request is taken at once and kept.
// The plan file to open (the command line's, or the latest one handed over) opens once the
// main window is up and no modal window is open (the question being answered there comes
// first); the save question of a modified plan comes before it.
class StartupSession {
public:
    StartupSession(SingleInstance& instance, QByteArray planPath)
        : m_instance(instance), m_pendingPlan(std::move(planPath))
    {
        m_openPending.setSingleShot(true);
        QObject::connect(&m_instance, &SingleInstance::openRequested, &m_instance,
                         [this](const QByteArray& path) { takeOpenRequest(path); });
    }

    // The splash until the deadline, the windows made meanwhile; then the main window.
    void start(Platform& platform, std::uint32_t splashMilliseconds)
    {
        QElapsedTimer shown;
        shown.start();
        const std::uint32_t splashDeadline = platform.tickCount() + splashMilliseconds;
        auto splash = std::make_unique<TStartFrm>();
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

        UseProgramNames();
        QApplication::setWindowIcon(applicationIcon());
        m_mainForm = createWindows(platform);
        connectRequests();

        waitForTickDeadline(platform, splashDeadline);
        splash->hide();
        splash.reset();

        QObject::connect(m_mainForm.get(), &TMainForm::closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        m_mainForm->show();
        m_windowShown = true;
        qCDebug(lcStartup) << "main window shown" << shown.elapsed() << "ms after the start";
        if (!m_pendingPlan.isEmpty())
            m_openPending.start(0);
    }

private:
    // An open dialog is brought forward once, with the request; the plan then waits for it
    // without taking the focus again (the help may be read meanwhile).
    void takeOpenRequest(const QByteArray& path)
    {
        m_pendingPlan = path;
        if (!m_windowShown)
            return;
        bringForward(*m_mainForm);
        m_openPending.start(0);
    }

    void connectRequests()
    {
        QObject::connect(&m_instance, &SingleInstance::activationRequested, m_mainForm.get(), [this] {
            if (!m_windowShown)
                return; // the window is coming up anyway
            bringForward(*m_mainForm);
            qCDebug(lcStartup) << "main window brought forward";
        });
        QObject::connect(&m_openPending, &QTimer::timeout, m_mainForm.get(), [this] { openPendingPlan(); });
    }

    void openPendingPlan()
    {
        if (m_pendingPlan.isEmpty())
            return;
        if (QApplication::activeModalWidget() != nullptr) {
            m_openPending.start(300);
            return;
        }
        const std::string path = std::exchange(m_pendingPlan, QByteArray()).toStdString();
        const bool opened = m_mainForm->openPlanFile(path);
        qCDebug(lcStartup).noquote() << (opened ? "plan file opened:" : "plan file not opened:")
                                     << QString::fromStdString(TerminalText(path));
    }

    SingleInstance& m_instance;
    std::unique_ptr<TMainForm> m_mainForm;
    bool m_windowShown = false;
    QByteArray m_pendingPlan;
    QTimer m_openPending;
};

} // namespace

int runPayquell(Platform& platform, const StartupOptions& options)
{
    // The running copy has a working folder of its own: a path is handed over whole.
    const QByteArray planPath = absolutePath(options.planPath);
    SingleInstance instance(options.instanceFolder);
    if (const std::optional<int> status = handOverToRunningCopy(instance, planPath))
        return *status;
    StartupSession session(instance, planPath);
    session.start(platform, options.splashMilliseconds);
    return QApplication::exec();
}

} // namespace pq
