// SPDX-License-Identifier: GPL-3.0-or-later
// The whole schedule as one table: its rows and columns, the month's totals against the
// engine's figures, the payoff months marked, and the text a copy puts on the clipboard.

#include "gui/chart/scheduletablemodel.h"

#include "core/reduction/scenarios.h"
#include "core/text/moneytext.h"
#include "gui/kit/keyaccess.h"
#include "support/testplan.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// Six debts from $800 to $64,199.45, with cents on two balances, a tab in one name and bytes
// outside ASCII in another, so rounding, header text and copying all get exercised.
PlanValues sixDebts()
{
    PlanValues plan = emptyPlan(1);
    plan.Strategy = strategy::CustomArrangement;
    plan.PledgeMoney = 100.0L;
    addCreditor(plan, "Car Loan", 6.0L, 9000.0L, 300.0L, 300.0L);
    // The header checks below expect this name's bytes outside ASCII to come out as the accented
    // letter and the euro sign.
    addCreditor(plan, "Caf\xE9 & Bar \x80", 21.0L, 2500.55L, 75.0L, 25.0L);
    addCreditor(plan, "Visa", 18.0L, 6000.0L, 150.0L, 60.0L);
    addCreditor(plan, "Store", 24.0L, 800.0L, 40.0L, 20.0L);
    // The tab inside this name is expected to turn into a blank in both the header and the copied
    // text.
    addCreditor(plan, "Student\tLoan", 4.5L, 14000.0L, 160.0L, 160.0L);
    addCreditor(plan, "Mortgage", 5.0L, 64199.45L, 500.0L, 500.0L);
    return plan;
}

} // namespace

class ScheduleTableModelTest : public QObject {
    Q_OBJECT

private slots:
    void rowsColumnsAndTotalsAgreeWithTheEngine()
    {
        ReductionEngine engine;
        engine.Open(sixDebts(), 2027);
        engine.CalcFPP();
        const PayoffSchedule& s = engine.Schedule();
        ScheduleTableModel model;
        // The tester checks the model's consistency for the whole test, including the reset that
        // SetSchedule makes from zero rows.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        model.SetSchedule(engine.Plan(), s, engine.Calendar());

        QCOMPARE(model.rowCount(), static_cast<int>(s.size()));
        // Four fixed columns, then a payment and a balance column for each of the six debts, so
        // debt i has its payment in column 2 + 2i and its balance in 3 + 2i.
        QCOMPARE(model.columnCount(), 4 + 2 * 6);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Month"_s);
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), u"Balance Left"_s);
        QCOMPARE(model.headerData(6, Qt::Horizontal).toString(), u"Caf\u00E9 & Bar \u20AC Payment"_s);
        QCOMPARE(model.headerData(7, Qt::Horizontal).toString(), u"Caf\u00E9 & Bar \u20AC Balance"_s);
        QCOMPARE(model.data(model.index(0, 0)).toString(), u"Jan 2027"_s);
        // The last row's vertical header is the month the FPP scenario reports as debt-free.
        QCOMPARE(model.headerData(model.rowCount() - 1, Qt::Vertical).toString(),
                 QString::fromStdString(engine.Panel(Scenario::FPP).DebtFreeDate));

        // The month's payments add up to what the scenario pays; the interest of each month
        // is what the balances and payments say it was.
        std::int64_t paid = 0, interest = 0;
        // Each balance rounded to whole dollars: 2500.55 becomes 2501 and 64199.45 becomes 64199,
        // still $96,500 in all.
        std::int64_t before = 9000 + 2501 + 6000 + 800 + 14000 + 64199; // the balances in whole dollars
        for (int row = 0; row < model.rowCount(); ++row) {
            // Schedule months and creditor slots count from 1, so row 0 is month 1.
            const TScheduleMonth* m = s.Month(static_cast<std::size_t>(row) + 1);
            std::int64_t monthPaid = 0;
            for (std::size_t i = 1; i <= 6; ++i) {
                monthPaid += m->Payments[i];
                QCOMPARE(model.data(model.index(row, 2 + 2 * static_cast<int>(i))).toString(),
                         QString::fromStdString(FormatDollars(m->Payments[i])));
                QCOMPARE(model.data(model.index(row, 3 + 2 * static_cast<int>(i))).toString(),
                         QString::fromStdString(FormatDollars(m->Balances[i])));
            }
            QCOMPARE(model.TotalPaid(row), monthPaid);
            QCOMPARE(model.BalanceLeft(row), static_cast<std::int64_t>(m->TotalBalance()));
            // Interest is whatever raised the balance beyond what was paid: from $96,500, with
            // $1,325 paid and $95,800 left, it is 95,800 + 1,325 − 96,500 = $625.
            QCOMPARE(model.Interest(row), model.BalanceLeft(row) + monthPaid - before);
            // Each of the six balances is rounded to a whole dollar, so a month's derived interest
            // can fall up to about $6 below zero without anything being wrong.
            QVERIFY2(model.Interest(row) >= -6,
                     "a month's interest is never below the rounding of six balances");
            before = model.BalanceLeft(row);
            paid += monthPaid;
            interest += model.Interest(row);
        }
        QCOMPARE(paid, engine.Result(Scenario::FPP).MoneyPaid);
        // The monthly interests telescope to the total paid, less the starting balances, plus the
        // final balance, and the final balance is $0 (checked below).
        QCOMPARE(interest, paid - (9000 + 2501 + 6000 + 800 + 14000 + 64199));
        // The engine's own interest figure may differ from the rounded sum by a dollar.
        QVERIFY(std::abs(interest - engine.Result(Scenario::FPP).Interest) <= 1);
        QCOMPARE(model.data(model.index(model.rowCount() - 1, 3)).toString(), u"$0"_s);
        // The widest texts, found from the amounts: the balance left is largest after the
        // first month; the last month's name stands for the month column.
        QCOMPARE(model.WidestText(3), model.data(model.index(0, 3)).toString());
        QCOMPARE(model.WidestText(0), model.data(model.index(model.rowCount() - 1, 0)).toString());
        // Column 0 is left out; in every other column, no cell's text is longer than that column's
        // widest text.
        for (int c = 1; c < model.columnCount(); ++c)
            for (int row = 0; row < model.rowCount(); ++row)
                QVERIFY(model.data(model.index(row, c)).toString().size() <= model.WidestText(c).size());
    }

    void payoffMonthsAreMarked()
    {
        ReductionEngine engine;
        engine.Open(sixDebts(), 2027);
        engine.CalcFPP();
        ScheduleTableModel model;
        model.SetSchedule(engine.Plan(), engine.Schedule(), engine.Calendar());
        const std::vector<std::string> dates = PayoffDates(engine.Schedule(), engine.Calendar(), 6);
        for (int i = 1; i <= 6; ++i) {
            // PayoffMonth counts from 1, so the row is one less.
            const int row = engine.Schedule().PayoffMonth(i) - 1;
            // The payment column of debt i.
            const int column = 2 + 2 * i;
            QVERIFY(model.IsPayoff(row, i));
            // Only the payoff month is marked, not the month after it.
            QVERIFY(!model.IsPayoff(row + 1, i));
            QVERIFY(model.data(model.index(row, column), Qt::FontRole).value<QFont>().bold());
            QVERIFY(!model.data(model.index(row + 1, column), Qt::FontRole).isValid());
            // Its ground brings its text colour, so it reads under any desktop palette.
            QVERIFY(model.data(model.index(row, column), Qt::ForegroundRole).isValid());
            const QColor ground =
                model.data(model.index(row, column), Qt::BackgroundRole).value<QBrush>().color();
            const QColor ink =
                model.data(model.index(row, column), Qt::ForegroundRole).value<QBrush>().color();
            // The foreground and background colours must differ by a contrast ratio of at least
            // 4.5:1.
            QVERIFY(contrastRatio(ink, ground) >= 4.5);
            QVERIFY(!model.data(model.index(row + 1, column), Qt::ForegroundRole).isValid());
            // The tooltip sits on the balance cell; chopped(8) removes " Payment" from the header,
            // so "Car Loan Payment" becomes "Car Loan".
            QCOMPARE(model.data(model.index(row, column + 1), Qt::ToolTipRole).toString(),
                     model.headerData(column, Qt::Horizontal).toString().chopped(8) + u" paid off "_s +
                         QString::fromStdString(dates[static_cast<std::size_t>(i - 1)]));
            QCOMPARE(model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     u"Paid off "_s + QString::fromStdString(dates[static_cast<std::size_t>(i - 1)]));
        }
    }

    // A month in which planned changes take effect is in italics and says which, to a mouse
    // and to a screen reader; one dated before the plan starts marks no month.
    void monthsWithPlannedChangesAreMarked()
    {
        PlanValues plan = sixDebts(); // from January 2027
        // The extra payment and the rate change fall in March 2027, the third month; the rate
        // change applies to the first creditor, Car Loan.
        plan.Changes = {{ChangeKind::ExtraPayment, {2027, 3}, Real6(500.0L)},
                        {ChangeKind::RateChange, {2027, 3}, Real6(9.99L), plan.CreditorId[1]},
                        {ChangeKind::PledgeChange, {2026, 12}, Real6(0.0L)}};
        ReductionEngine engine;
        engine.Open(plan, 2027);
        engine.CalcFPP();
        ScheduleTableModel model;
        model.SetSchedule(engine.Plan(), engine.Schedule(), engine.Calendar());
        const QString name = u"Car Loan"_s;
        // The tooltip and the accessible description carry the same words, with both of the
        // month's changes joined by a semicolon.
        for (const int role : {int(Qt::ToolTipRole), int(Qt::AccessibleDescriptionRole)})
            QCOMPARE(model.data(model.index(2, 0), role).toString(),
                     u"Planned: Extra payment of $500.00 in Mar 2027; "_s + name +
                         u" at 9.99% from Mar 2027"_s);
        QVERIFY(model.data(model.index(2, 0), Qt::FontRole).value<QFont>().italic());
        // Row 2 is the only one marked; the December 2026 pledge change comes before the first row
        // and so marks nothing.
        for (const int row : {0, 1, 3}) {
            QVERIFY(!model.data(model.index(row, 0), Qt::ToolTipRole).isValid());
            QVERIFY(!model.data(model.index(row, 0), Qt::FontRole).isValid());
        }
    }

    void copiesTheSelectedCellsAsColumns()
    {
        ReductionEngine engine;
        engine.Open(sixDebts(), 2027);
        engine.CalcFPP();
        ScheduleTableModel model;
        model.SetSchedule(engine.Plan(), engine.Schedule(), engine.Calendar());
        // The cells are listed out of order; the copied text still comes out in row order with
        // Month before the payment column.
        const QModelIndexList cells{model.index(1, 0), model.index(0, 12), model.index(1, 12),
                                    model.index(0, 0)};
        const QString text = model.TextOf(cells);
        const QStringList lines = text.split(u'\n');
        // The text ends with a line break, so splitting it gives an empty fourth element.
        QCOMPARE(lines.size(), 4);                            // the headers, two months, the final line break
        QCOMPARE(lines[0], u"Month\tStudent Loan Payment"_s); // the tab of the name is a blank
        // In January the Student Loan payment is its $160 monthly payment.
        QCOMPARE(lines[1], u"Jan 2027\t$160"_s);
        QVERIFY(lines[2].startsWith(u"Feb 2027\t$"_s));
        // An empty selection copies nothing at all, not even the headers.
        QCOMPARE(model.TextOf({}), QString());
        // Clear leaves no columns as well as no rows.
        model.Clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
    }
};

QTEST_MAIN(ScheduleTableModelTest)
#include "scheduletablemodel_test.moc"
