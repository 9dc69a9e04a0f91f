// SPDX-License-Identifier: GPL-3.0-or-later
// Plan files named on the command line, with real processes on a real X server: a file that is
// no plan is reported as File > Open reports it and the program runs on with its empty plan;
// a plan handed to a running copy whose own plan has changed waits for the save question, and
// the answer decides. The keys go to the copy's windows through xdotool, as a user's keyboard
// would send them.

#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "support/programcopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using namespace pq;
using pq::testing::Copy;

namespace {

int creditorsIn(const QString& path)
{
    PlanRecord record;
    ReadPlanFile(path.toStdString(), record);
    PlanValues plan;
    LoadPlanRecord(record, plan);
    return plan.CreditorCount;
}

// xdotool's answer (window IDs), empty when it found nothing.
QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(5000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The ID of a visible window with this title, waiting for it to come up.
QString windowTitled(const QString& title, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        const QString ids = xdotool({u"search"_s, u"--onlyvisible"_s, u"--name"_s, title});
        if (!ids.isEmpty())
            return ids.split(u'\n').last();
        QTest::qWait(100);
    }
    return {};
}

// Focuses a window and presses keys in it.
void keysTo(const QString& window, const QStringList& keys)
{
    xdotool({u"windowfocus"_s, u"--sync"_s, window});
    QTest::qWait(200);
    for (const QString& key : keys) {
        xdotool({u"key"_s, key});
        QTest::qWait(200);
    }
}

const QString Opened = u"payquell.startup: plan file opened: "_s;
const QString NotOpened = u"payquell.startup: plan file not opened: "_s;

} // namespace

class HandOverTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
            QFAIL("xdotool is needed (Debian package xdotool); run scripts/setup");
    }

    void aBadPlanOnTheCommandLineIsReportedAndTheProgramRunsOnEmpty()
    {
        QTemporaryDir runtime, plans;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        environment.insert(u"QT_LOGGING_RULES"_s, u"payquell.*.debug=true"_s);
        const QString bad = plans.filePath(u"notes.PQL"_s);
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("shopping list\n");
        file.close();

        Copy running(environment, {bad});
        // File > Open's error, over the main window; Enter closes it.
        const QString error = windowTitled(u"Error"_s, 15000);
        QVERIFY2(!error.isEmpty(), qPrintable(running.log()));
        keysTo(error, {u"Return"_s});
        QVERIFY2(running.waitForLog(NotOpened + bad, 5000), qPrintable(running.log()));
        QVERIFY(running.process().state() == QProcess::Running);
        QVERIFY(!windowTitled(u"Payquell v1.1"_s, 2000).isEmpty());
        // The program runs on with the empty plan: a later start finds it and opens a good plan.
        const QString good = testing::writeCreditorsPlan(plans.filePath(u"good.PQL"_s), 1);
        Copy later(environment, {good});
        QVERIFY(later.process().waitForFinished(5000));
        QVERIFY2(running.waitForLog(Opened + good, 5000), qPrintable(running.log()));
    }

    void aChangedPlanIsAskedAboutBeforeTheHandedPlanOpens_data()
    {
        QTest::addColumn<QString>("answer"); // the key that answers the save question
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("creditorsSaved"); // in the running copy's file afterwards
        QTest::newRow("Yes: saved, then the new plan opens") << u"alt+y"_s << true << 1;
        QTest::newRow("Cancel: the changed plan stays") << u"Escape"_s << false << 2;
    }

    void aChangedPlanIsAskedAboutBeforeTheHandedPlanOpens()
    {
        QFETCH(QString, answer);
        QFETCH(bool, opened);
        QFETCH(int, creditorsSaved);
        QTemporaryDir runtime, plans;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        environment.insert(u"QT_LOGGING_RULES"_s, u"payquell.*.debug=true"_s);
        const QString mine = testing::writeCreditorsPlan(plans.filePath(u"mine.PQL"_s), 2);
        const QString handed = testing::writeCreditorsPlan(plans.filePath(u"handed.PQL"_s), 3);

        Copy running(environment, {mine});
        QVERIFY2(running.waitForLog(Opened + mine, 15000), qPrintable(running.log()));
        const QString mainWindow = windowTitled(u"Payquell v1.1"_s, 5000);
        QVERIFY(!mainWindow.isEmpty());
        keysTo(mainWindow, {u"Delete"_s}); // the list has the focus: the first creditor goes

        Copy later(environment, {handed});
        QVERIFY(later.process().waitForFinished(5000));
        QCOMPARE(later.process().exitCode(), 0);

        const QString question = windowTitled(u"Information"_s, 5000); // the save question
        QVERIFY2(!question.isEmpty(), qPrintable(running.log()));
        QCOMPARE(creditorsIn(mine), 2); // nothing is written before the answer
        keysTo(question, {answer});

        QVERIFY2(running.waitForLog((opened ? Opened : NotOpened) + handed, 5000), qPrintable(running.log()));
        QCOMPARE(creditorsIn(mine), creditorsSaved);
        QCOMPARE(creditorsIn(handed), 3);
        QVERIFY(running.process().state() == QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(HandOverTest)
#include "handover_xcb_test.moc"
