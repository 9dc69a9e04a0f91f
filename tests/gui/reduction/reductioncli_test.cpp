// SPDX-License-Identifier: GPL-3.0-or-later
// The program and the command-line tool show the same figures: a plan file is opened in the
// main window, "Debt Reduction" pressed and every Calc button pressed once; each value panel
// of the Debt Reduction window must then read exactly as the matching key of
// `payquell-cli reduce --json` on the same file.

#include "core/plan/planfile.h"
#include "gui/app/mainwindow.h"
#include "gui/chart/balancechartwindow.h"
#include "gui/chart/scheduletablemodel.h"
#include "gui/chart/scheduletableview.h"
#include "gui/reduction/debtreductionwindow.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/testplan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

using namespace Qt::StringLiterals;
using namespace pq;
using namespace pq::testing;

namespace {

// Custom order: the list stays as typed, the smallest debt last.
PlanValues customOrderPlan()
{
    PlanValues p = emptyPlan(7);
    addCreditor(p, "Mortgage", 5.25L, 98000.0L, 780.0L, 780.0L);
    addCreditor(p, "A&B&C", 19.99L, 3400.55L, 85.0L, 20.0L);
    addCreditor(p, "Store", 26.0L, 410.0L, 25.0L, 10.0L);
    p.Strategy = strategy::CustomArrangement;
    p.PledgeMoney = Real6(75.0L);
    return p;
}

// Deferred pledge under quick elimination, with cents everywhere.
PlanValues deferredPlan()
{
    PlanValues p = emptyPlan(11);
    addCreditor(p, "Visa", 17.4L, 5123.45L, 140.5L, 25.0L);
    addCreditor(p, "Car", 7.9L, 14250.0L, 329.99L, 329.99L);
    addCreditor(p, "Doctor", 0.0L, 600.0L, 50.0L, 50.0L);
    addCreditor(p, "Amex", 23.24L, 1999.99L, 60.0L, 35.0L);
    p.Strategy = strategy::QuickElimination;
    p.RepaymentPlan = repayment::Deferred;
    p.PledgeMoney = Real6(212.5L);
    return p;
}

// A plan file the creditor dialog would never let through: one payment below its interest.
// The guard stops every scenario.
PlanValues guardStoppedPlan()
{
    PlanValues p = emptyPlan(1);
    addCreditor(p, "Payday", 99.0L, 2500.0L, 60.0L, 60.0L);
    addCreditor(p, "Visa", 18.0L, 1200.0L, 40.0L, 15.0L);
    p.PledgeMoney = Real6(0.0L);
    return p;
}

// Thirty debts whose $10 payments never cover their interest (2.5% a month on $1,000): the
// balances grow for all 1,200 months, past the 32-bit range.
PlanValues growingPlan()
{
    PlanValues p = emptyPlan(1);
    for (int i = 1; i <= MaxCreditors; ++i)
        addCreditor(p, "Debt " + std::to_string(i), 30.0L, 1000.0L, 10.0L, 10.0L);
    p.PledgeMoney = Real6(0.0L);
    return p;
}

// A table cell's whole dollars ("$1,234", "-$5"), read back as a number.
qint64 dollarsOf(QString text)
{
    text.remove(u'$');
    text.remove(u',');
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : std::numeric_limits<qint64>::min();
}

} // namespace

class ReductionCliTest : public QObject {
    Q_OBJECT

private slots:
    void everyPanelReadsAsTheCommandLine_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("custom order") << 0;
        QTest::newRow("deferred") << 1;
        QTest::newRow("guard-stopped") << 2;
    }
    void everyPanelReadsAsTheCommandLine()
    {
        QFETCH(int, which);
        const PlanValues plan = which == 0   ? customOrderPlan()
                                : which == 1 ? deferredPlan()
                                             : guardStoppedPlan();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(u"PLAN.PQL"_s);
        WritePlanFile(file.toStdString(), recordOf(plan));

        FakePlatform platform; // today: 12 Dec 2026, so the start year is 2026
        TMainForm form(platform);
        auto* window = new TNadirIt(platform, &form);
        form.setDebtReduction(window);
        QJsonObject shown;
        QString caption;
        window->setModalRunner([&](QDialog& dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog))
                return int(QDialog::Rejected);
            auto* mpp = child<QPushButton>(&dialog, "BtnCalcMPP");
            if (!QTest::qWaitFor([&] { return mpp->isEnabled(); }))
                return int(QDialog::Rejected);
            for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP"})
                QTest::mouseClick(child<QPushButton>(&dialog, name), Qt::LeftButton);
            const TextTable texts = window->panelTexts();
            for (const auto& [name, text] : texts.Rows()) {
                const QString control = QString::fromStdString(name);
                shown.insert(control, child<QLabel>(&dialog, control)->text());
            }
            caption = dialog.windowTitle();
            QTest::mouseClick(child<QPushButton>(&dialog, "BitBtn3"), Qt::LeftButton);
            return dialog.result();
        });
        form.show();
        platform.fileAnswers.push_back(file);
        form.menuOpenClick();
        QTest::mouseClick(child<QPushButton>(&form, "MultipleBtn"), Qt::LeftButton);
        QCOMPARE(caption, u"Debt Reduction (PLAN.PQL)"_s);

        QProcess cli;
        cli.start(QString::fromUtf8(PAYQUELL_CLI),
                  {u"reduce"_s, file, u"--start-year"_s, u"2026"_s, u"--json"_s});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject expected = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        // 8 summary, 6 of MP, 7 each of MPP, FPN and FPP, and the pledge that ends a plan
        // that never ends (not a value panel of the window)
        QCOMPARE(expected.size(), 36);
        QCOMPARE(shown.size(), expected.size() - 1);
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it.key() == u"PledgeToEnd"_s)
                continue;
            QVERIFY2(shown.contains(it.key()), qPrintable(it.key()));
            QCOMPARE(shown.value(it.key()).toString(), it.value().toString());
        }
        if (which == 2) {
            QCOMPARE(shown.value(u"MP_DebtFreeDate"_s).toString(), u"Never"_s);
            QCOMPARE(shown.value(u"FPP_MoneySaved"_s).toString(), u"n/a"_s);
        }
    }

    // The Balance Chart's schedule table shows, month by month, the figures
    // `payquell-cli schedule --json` gives for the same file, on a plan whose balances never
    // stop growing; each month's Balance Left is the sum of its creditors' balances and the
    // interest the table works out from them never falls while the balances grow.
    void theScheduleTableShowsTheCommandLinesFigures()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(u"GROWING.PQL"_s);
        const PlanValues plan = growingPlan();
        WritePlanFile(file.toStdString(), recordOf(plan));

        QProcess cli;
        cli.start(QString::fromUtf8(PAYQUELL_CLI),
                  {u"schedule"_s, file, u"--start-year"_s, u"2026"_s, u"--json"_s});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonArray months =
            QJsonDocument::fromJson(cli.readAllStandardOutput()).object().value(u"months"_s).toArray();
        QCOMPARE(months.size(), 1200);

        ReductionEngine engine;
        engine.Open(plan, 2026);
        engine.CalcFPP();
        FakePlatform platform;
        BalanceChartWindow window(platform);
        window.prepareShowing(engine, u"GROWING.PQL"_s);
        const QAbstractItemModel* table = window.table()->model();
        QCOMPARE(table->rowCount(), static_cast<int>(months.size()));
        QCOMPARE(table->columnCount(), ScheduleTableModel::FirstCreditorColumn + 2 * MaxCreditors);

        qint64 lastInterest = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QJsonObject month = months.at(row).toObject();
            auto cell = [&](int column) { return dollarsOf(table->index(row, column).data().toString()); };
            QCOMPARE(table->index(row, ScheduleTableModel::MonthColumn).data().toString(),
                     month.value(u"DateLabel"_s).toString());
            const QJsonArray balances = month.value(u"Balances"_s).toArray();
            const QJsonArray payments = month.value(u"Payments"_s).toArray();
            qint64 balanceSum = 0, paid = 0;
            for (int k = 0; k < MaxCreditors; ++k) {
                const int column = ScheduleTableModel::FirstCreditorColumn + 2 * k;
                QCOMPARE(cell(column), payments.at(k).toInteger(-1));
                QCOMPARE(cell(column + 1), balances.at(k).toInteger(-1));
                balanceSum += balances.at(k).toInteger();
                paid += payments.at(k).toInteger();
            }
            const qint64 total = month.value(u"TotalBalance"_s).toInteger(-1);
            QCOMPARE(total, balanceSum);
            QCOMPARE(cell(ScheduleTableModel::BalanceColumn), total);
            QCOMPARE(cell(ScheduleTableModel::PaidColumn), paid);
            const qint64 interest = cell(ScheduleTableModel::InterestColumn);
            QVERIFY2(interest >= lastInterest, qPrintable(month.value(u"DateLabel"_s).toString()));
            lastInterest = interest;
        }
        QVERIFY(lastInterest > std::numeric_limits<qint32>::max());
    }
};

QTEST_MAIN(ReductionCliTest)
#include "reductioncli_test.moc"
