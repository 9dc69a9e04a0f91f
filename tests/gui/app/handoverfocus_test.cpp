// SPDX-License-Identifier: GPL-3.0-or-later
// A plan handed over while a dialog is open waits for the dialog without pulling the focus
// back to it: the dialog comes forward once, and the help window (which a dialog does not
// block) keeps the focus while it is read. The program runs in this process, a later start's
// request comes from another thread.

#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "gui/app/mainwindow.h"
#include "gui/app/singleinstance.h"
#include "gui/app/startup.h"
#include "support/fakeplatform.h"
#include "support/testplan.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <thread>

using namespace pq;

class HandOverFocusTest : public QObject {
    Q_OBJECT

private slots:
    void aWaitingPlanLeavesTheFocusWhereTheUserPutsIt()
    {
        QTemporaryDir runtime, plans;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray plan = QFile::encodeName(plans.filePath(QStringLiteral("handed.PQL")));
        PlanValues values = testing::emptyPlan();
        testing::addCreditor(values, "Visa", 10, 1000, 50, 15);
        WritePlanFile(plan.toStdString(), testing::recordOf(values));

        FakePlatform platform;
        StartupOptions options;
        options.instanceFolder = runtime.path();
        options.splashMilliseconds = 0;

        TMainForm* form = nullptr;
        QString focusAfterWait; // the title of the window with the focus
        bool helpShown = false;
        bool waitedWhileOpen = false;
        std::string openedAfter;
        // Once the main window is up, a dialog opens over it.
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* main = qobject_cast<TMainForm*>(w); main && main->isVisible())
                    form = main;
            if (form == nullptr)
                return;
            poll.stop();
            QDialog dialog(form);
            dialog.setWindowTitle(QStringLiteral("A question"));
            dialog.setModal(true);
            QTimer::singleShot(0, &dialog, [&] {
                // A later start hands the plan over while the dialog waits.
                std::atomic<bool> sent{false};
                std::thread later([&] {
                    SingleInstance instance(runtime.path());
                    instance.openInRunningCopy(plan, 5000);
                    sent = true;
                });
                while (!sent)
                    QTest::qWait(20);
                later.join();
                QTest::qWait(100);
                // The help, kept usable beside the dialog, takes the focus.
                QWidget help;
                help.setWindowTitle(QStringLiteral("Payquell Help"));
                help.winId();
                help.windowHandle()->setTransientParent(dialog.windowHandle());
                help.show();
                help.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&help));
                helpShown = true;
                QTest::qWait(1500); // five rounds of a 300 ms wait
                if (QWindow* focus = QGuiApplication::focusWindow())
                    focusAfterWait = focus->title();
                waitedWhileOpen = form->document().PlanFilePath().empty();
                help.close();
                dialog.accept();
            });
            dialog.exec();
            QTest::qWait(500);
            openedAfter = form->document().PlanFilePath();
            form->close();
        });
        poll.start();
        runPayquell(platform, options);

        QVERIFY(helpShown);
        QCOMPARE(focusAfterWait, QStringLiteral("Payquell Help"));
        QVERIFY(waitedWhileOpen);
        QCOMPARE(openedAfter, plan.toStdString());
    }
};

QTEST_MAIN(HandOverFocusTest)
#include "handoverfocus_test.moc"
