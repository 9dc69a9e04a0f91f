// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start, run as real processes: one copy per user, the splash time, and a copy
// killed without warning that must not block the next start.

#include "gui/app/startup.h"
#include "support/programcopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

using namespace pq;
using pq::testing::Copy;

namespace {

const QString Listening = QStringLiteral("payquell.instance: listening on");
const QString WindowShown = QStringLiteral("payquell.startup: main window shown");
const QString BroughtForward = QStringLiteral("payquell.startup: main window brought forward");
const QString ComesForward = QStringLiteral("payquell.instance: the running copy comes forward");
const QString PlanOpened = QStringLiteral("payquell.startup: plan file opened: ");

// A plan file of `creditors` creditors in `folder`; its path.
QString writePlan(const QString& folder, const QString& name, int creditors)
{
    return testing::writeCreditorsPlan(folder + QLatin1Char('/') + name, creditors);
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> runtime;
    QProcessEnvironment environment;

    // A later start: it must end by itself with status 0, without a window. (The wait is
    // generous: a start of a sanitizer build on a busy machine takes seconds.)
    void startAgainAndExpectItToEnd()
    {
        Copy later(environment);
        QVERIFY(later.process().waitForFinished(30000));
        QCOMPARE(later.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.process().exitCode(), 0);
        QTest::qWait(0);
        QVERIFY2(later.log().contains(ComesForward), qPrintable(later.log()));
        QVERIFY(!later.log().contains(Listening));
        QVERIFY(!later.log().contains(WindowShown));
    }

private slots:
    void tickDeadlines_data()
    {
        QTest::addColumn<uint>("now");
        QTest::addColumn<uint>("deadline");
        QTest::addColumn<bool>("passed");
        QTest::newRow("before") << 999u << 1000u << false;
        QTest::newRow("at") << 1000u << 1000u << true;
        QTest::newRow("after") << 1001u << 1000u << true;
        QTest::newRow("deadline past the wrap") << 0xFFFFFF00u << 0x00000100u << false;
        QTest::newRow("count wrapped past the deadline") << 0x00000200u << 0xFFFFFF00u << true;
    }
    void tickDeadlines()
    {
        QFETCH(uint, now);
        QFETCH(uint, deadline);
        QFETCH(bool, passed);
        QCOMPARE(tickDeadlinePassed(now, deadline), passed);
    }

    void init()
    {
        runtime = std::make_unique<QTemporaryDir>();
        QFile::setPermissions(runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("payquell.*.debug=true"));
    }
    void cleanup() { runtime.reset(); }

    // Settings an earlier version kept under Qt's default organization go over to the
    // program's own file once: a key the new file lacks is copied, a file that exists is
    // never filled again, and the earlier file is left as it was.
    void earlierSettingsAreCarriedOverOnce()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QSettings earlier(dir.filePath(QStringLiteral("earlier.conf")), QSettings::IniFormat);
        earlier.setValue(QStringLiteral("BalanceChartWindow/size"), QSize(900, 640));
        earlier.setValue(QStringLiteral("Last/plan"), QStringLiteral("house.PQL"));
        earlier.sync();
        QSettings own(dir.filePath(QStringLiteral("own.conf")), QSettings::IniFormat);
        QVERIFY(CarryOverSettings(earlier, own));
        QCOMPARE(own.value(QStringLiteral("BalanceChartWindow/size")).toSize(), QSize(900, 640));
        QCOMPARE(own.value(QStringLiteral("Last/plan")).toString(), QStringLiteral("house.PQL"));
        QVERIFY(QFile::exists(own.fileName()));

        // Once only: what the program stored since is not overwritten, nothing is added.
        own.setValue(QStringLiteral("BalanceChartWindow/size"), QSize(700, 500));
        own.sync();
        earlier.setValue(QStringLiteral("Later/key"), 1);
        earlier.sync();
        QSettings again(own.fileName(), QSettings::IniFormat);
        QVERIFY(!CarryOverSettings(earlier, again));
        QCOMPARE(again.value(QStringLiteral("BalanceChartWindow/size")).toSize(), QSize(700, 500));
        QVERIFY(!again.contains(QStringLiteral("Later/key")));
        QCOMPARE(earlier.allKeys().size(), 3);
    }

    // The running program stores its settings under its own names, and takes the earlier
    // ones over.
    void theProgramTakesOverItsEarlierSettings()
    {
        QTemporaryDir config;
        QVERIFY(config.isValid());
        {
            QSettings earlier(config.filePath(QStringLiteral("Unknown Organization/Payquell.conf")),
                              QSettings::IniFormat);
            earlier.setValue(QStringLiteral("BalanceChartWindow/size"), QSize(910, 650));
        }
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        Copy first(environment);
        QVERIFY(first.waitForLog(WindowShown, 10000));
        const QString own = config.filePath(QStringLiteral("Payquell/Payquell.conf"));
        QVERIFY2(QFile::exists(own), qPrintable(first.log()));
        QCOMPARE(
            QSettings(own, QSettings::IniFormat).value(QStringLiteral("BalanceChartWindow/size")).toSize(),
            QSize(910, 650));
        QVERIFY(!QDir(config.path()).exists(QStringLiteral("Unknown Organization/Payquell/Payquell.conf")));
    }

    void theSplashStaysThreeSecondsThenTheMainWindowShows()
    {
        Copy first(environment);
        QVERIFY(first.waitForLog(WindowShown, 10000));
        const auto shownAfter =
            QRegularExpression(QStringLiteral("main window shown (\\d+) ms")).match(first.log());
        QVERIFY(shownAfter.hasMatch());
        QVERIFY2(shownAfter.captured(1).toInt() >= 3000, qPrintable(first.log()));
        QVERIFY(first.process().state() == QProcess::Running);
    }

    // A limit on file sizes must not end the program in the middle of a save (taking the
    // unsaved plan with it): the running copy ignores the limit's signal, so the write fails
    // and the save reports it.
    void aFileSizeLimitDoesNotEndTheProgram()
    {
        Copy first(environment);
        QVERIFY(first.waitForLog(Listening, 5000));
        QFile status(QStringLiteral("/proc/%1/status").arg(first.process().processId()));
        QVERIFY(status.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(status.readAll());
        const auto ignored = QRegularExpression(QStringLiteral("SigIgn:\\s*([0-9a-f]+)")).match(text);
        QVERIFY2(ignored.hasMatch(), qPrintable(text));
        const qulonglong mask = ignored.captured(1).toULongLong(nullptr, 16);
        QVERIFY2(mask & (1ull << (SIGXFSZ - 1)), qPrintable(ignored.captured(0)));
    }

    void aSecondStartBringsTheFirstForwardAndEnds()
    {
        Copy first(environment);
        QVERIFY(first.waitForLog(WindowShown, 10000));
        startAgainAndExpectItToEnd();
        QVERIFY2(first.waitForLog(BroughtForward, 10000), qPrintable(first.log()));
        // And again: the first copy keeps answering.
        startAgainAndExpectItToEnd();
        QVERIFY(first.process().state() == QProcess::Running);
    }

    void aStartDuringTheSplashIsAnsweredAtOnce()
    {
        Copy first(environment);
        QVERIFY(first.waitForLog(Listening, 5000));
        QVERIFY(!first.log().contains(WindowShown));
        startAgainAndExpectItToEnd();
        QVERIFY(first.waitForLog(WindowShown, 10000));
    }

    void aPlanOnTheCommandLineOpensAndALaterStartHandsItsPlanOver()
    {
        QTemporaryDir plans;
        const QString first = writePlan(plans.path(), QStringLiteral("first.PQL"), 2);
        QDir(plans.path()).mkdir(QStringLiteral("sub"));
        const QString second =
            writePlan(plans.path() + QStringLiteral("/sub"), QStringLiteral("second plan.pql"), 3);

        Copy running(environment, {first});
        QVERIFY2(running.waitForLog(PlanOpened + first, 10000), qPrintable(running.log()));
        QVERIFY(running.log().indexOf(WindowShown) < running.log().indexOf(PlanOpened));

        // A later start in another folder names its plan relative to that folder; it ends
        // (its time is not measured here) and the running copy opens the plan.
        Copy later(environment, {QStringLiteral("sub/second plan.pql")}, plans.path());
        QVERIFY(later.process().waitForFinished(5000));
        QCOMPARE(later.process().exitCode(), 0);
        QVERIFY2(running.waitForLog(PlanOpened + second, 5000), qPrintable(running.log()));
        QVERIFY(running.process().state() == QProcess::Running);
    }

    // A name that is not UTF-8 (byte FF) opens its own file, not the one its decoded text
    // names (the replacement character's bytes), on a first start and handed over.
    void aPlanNamedByBytesThatAreNotUtf8OpensItsOwnFile()
    {
        QTemporaryDir plans;
        const std::string folder = QFile::encodeName(plans.path()).toStdString();
        WritePlanFile(folder + "/bad\xFF.PQL", testing::recordOf(testing::emptyPlan()));
        WritePlanFile(folder + "/bad\xEF\xBF\xBD.PQL", testing::recordOf(testing::emptyPlan()));
        // The shell hands the byte over as it is; a QString argument could not hold it.
        const QStringList byName = {QStringLiteral("-c"),
                                    QStringLiteral("exec \"$0\" \"$(printf 'bad\\377.PQL')\""),
                                    QStringLiteral(PAYQUELL_EXE)};
        const QString shown = plans.path() + QStringLiteral("/bad\\xFF.PQL"); // as the log shows the byte
        const QString twin = plans.path() + QStringLiteral("/bad\uFFFD.PQL");

        Copy running(environment, byName, plans.path(), QStringLiteral("sh"));
        QVERIFY2(running.waitForLog(PlanOpened + shown, 10000), qPrintable(running.log()));
        Copy other(environment, {twin});
        QVERIFY(other.process().waitForFinished(5000));
        QVERIFY2(running.waitForLog(PlanOpened + twin, 5000), qPrintable(running.log()));
        Copy later(environment, byName, plans.path(), QStringLiteral("sh"));
        QVERIFY(later.process().waitForFinished(5000));
        QCOMPARE(later.process().exitCode(), 0);
        QElapsedTimer waited;
        waited.start();
        while (running.log().count(PlanOpened + shown) < 2 && waited.elapsed() < 5000)
            QTest::qWait(20);
        QCOMPARE(running.log().count(PlanOpened + shown), 2);
    }

    void aPlanHandedOverDuringTheSplashOpensAfterIt()
    {
        QTemporaryDir plans;
        const QString plan = writePlan(plans.path(), QStringLiteral("late.PQL"), 1);
        Copy running(environment);
        QVERIFY(running.waitForLog(Listening, 5000));
        Copy later(environment, {plan});
        QVERIFY(later.process().waitForFinished(5000));
        QCOMPARE(later.process().exitCode(), 0);
        QVERIFY2(running.waitForLog(PlanOpened + plan, 10000), qPrintable(running.log()));
        QVERIFY(running.log().indexOf(WindowShown) < running.log().indexOf(PlanOpened));
    }

    void aKilledCopyDoesNotBlockTheNextStart()
    {
        auto first = std::make_unique<Copy>(environment);
        QVERIFY(first->waitForLog(Listening, 5000));
        first->process().kill(); // SIGKILL: no chance to clean up
        QVERIFY(first->process().waitForFinished(5000));
        first.reset();
        QVERIFY(QFile::exists(runtime->filePath(QStringLiteral("payquell.lock"))));

        Copy next(environment);
        QVERIFY2(next.waitForLog(Listening, 5000), qPrintable(next.log()));
        startAgainAndExpectItToEnd();
        QVERIFY(next.process().state() == QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "startup_test.moc"
