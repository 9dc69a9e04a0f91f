// SPDX-License-Identifier: GPL-3.0-or-later
// The Payments & Balances window on schedules built by the engine: rows and months shown,
// the twelve scroll buttons and their refusal beeps, the two alignment buttons, names with
// ampersands, the info row, the report choice hints, help and the CSV export.

#include "core/reduction/reductiontable.h"
#include "core/reduction/schedulecsv.h"
#include "gui/platform/printercanvas.h"
#include "gui/viewer/paymentsviewer.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/probecanvas.h"
#include "support/testplan.h"

#include <sys/stat.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;
using namespace pq;
using namespace pq::testing;

namespace {

// `count` creditors at no interest, each owing 100 * months and paying 100 a month: every
// debt ends in the same month, so the schedule has exactly `months` months. Names are
// "C1", "C2", ... unless given.
PlanValues evenPlan(int count, int months, const QStringList& names = {})
{
    // Each creditor has no interest and pays 100 against a balance of 100 × months, so it takes
    // exactly `months` payments to clear. For example, evenPlan(2, 10) gives two debts of 1,000
    // that both reach $0 in month 10.
    PlanValues p = emptyPlan(1);
    for (int i = 1; i <= count; ++i) {
        // Given names are used first and the rest fall back to "C" plus the position. So
        // evenPlan(7, 14, {"R&D, Inc"}) names them "R&D, Inc", "C2" … "C7", which the CSV header
        // check relies on.
        const QString name = i <= names.size() ? names.at(i - 1) : u"C"_s + QString::number(i);
        addCreditor(p, name.toStdString(), 0.0L, 100.0L * months, 100.0L, 100.0L);
    }
    return p;
}

} // namespace

// Every test function and data row gets a new FakePlatform and viewer from init(). show() then
// builds a new engine on top of them, and cleanup() fails the test if the platform saw a call it
// was not prepared for.
class PaymentsViewerTest : public QObject {
    Q_OBJECT

private:
    // Records the beeps, messages, print dialogs, help topics and file dialogs the viewer asks
    // for, and hands back the answers queued in it in advance.
    std::unique_ptr<FakePlatform> platform;
    // Replaced on each show() call, so the schedule read by monthLabels() is always the one
    // currently on screen.
    std::unique_ptr<ReductionEngine> engine;
    // Built on *platform, so cleanup() resets it before the platform goes.
    std::unique_ptr<TShowPmt1> viewer;

    // Cells, names and panels are all QLabels looked up by object name. Every check reads the text
    // the window shows, not the model behind it.
    QString text(const QString& name) { return child<QLabel>(viewer.get(), name)->text(); }
    QPushButton* button(const char* name) { return child<QPushButton>(viewer.get(), name); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // show() clears the platform's records, so this counts only the moves refused since the latest
    // showing.
    int beeps() { return static_cast<int>(platform->beeps.size()); }
    // The month headings of a view, "P" or "B".
    QStringList headings(const QString& view)
    {
        // Row 0 of the five month columns holds the headings. Cell names read
        // "<view>Cell_<column>_<row>", so "PCell_3_1" is month column 3 of the first creditor row.
        QStringList list;
        for (int c = 1; c <= 5; ++c)
            list << text(view + u"Cell_"_s + QString::number(c) + u"_0"_s);
        return list;
    }
    // The six visible name rows, read top to bottom. Rows past the last creditor read as empty
    // strings.
    QStringList names(const QString& prefix)
    {
        QStringList list;
        for (int r = 1; r <= 6; ++r)
            list << text(prefix + QString::number(r));
        return list;
    }
    // Labels come from the engine's schedule for months first..last, counted from 1. The list is
    // padded with empty strings to the five columns, so monthLabels(1, 3) on a three-month plan
    // also matches the two blank headings.
    QStringList monthLabels(int first, int last)
    {
        QStringList list;
        for (int m = first; m <= last; ++m)
            list << QString::fromStdString(
                engine->Schedule().Month(static_cast<std::size_t>(m))->DateLabel.str());
        while (list.size() < 5)
            list << QString();
        return list;
    }

    // A new engine is opened and runs every scenario, and the viewer is closed first if it is
    // already showing. This is how infoRowCaptionAndReopening and the printing tests can check
    // that each new showing starts again at the top row and month 1.
    void show(const PlanValues& plan, const QString& title = QString())
    {
        engine = std::make_unique<ReductionEngine>();
        engine->Open(plan, 2027);
        engine->CalcAllScenarios();
        if (viewer->isVisible())
            viewer->close();
        // An empty title leaves the caption as plain "Payments & Balances", as
        // infoRowCaptionAndReopening checks.
        viewer->prepareShowing(*engine, ReductionTable(*engine), title);
        viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
        // The showing itself may beep or log calls; clearing the records here keeps the counts in
        // each test down to its own clicks.
        platform->clearRecords();
    }

private slots:
    void init()
    {
        platform = std::make_unique<FakePlatform>();
        viewer = std::make_unique<TShowPmt1>(*platform);
    }
    void cleanup()
    {
        // Any platform call the test did not prepare an answer for ends up in `unexpected`. It is
        // checked before teardown so the names of those calls appear in the failure.
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(u", "_s)));
        // Torn down in reverse order of dependence: the window first, then the engine whose
        // schedule it shows, then the platform it was built on.
        viewer.reset();
        engine.reset();
        platform.reset();
    }

    // The window shows six creditor rows, so only count − 6 downward moves are accepted. For
    // example, 9 creditors allow 3 moves (top rows C1→C4); 4 or 6 creditors allow none.
    void rowsAndTheDownArrow_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("movesDown");
        QTest::newRow("4 creditors") << 4 << 0;
        QTest::newRow("6 creditors") << 6 << 0;
        QTest::newRow("7 creditors") << 7 << 1;
        QTest::newRow("9 creditors") << 9 << 3;
    }
    void rowsAndTheDownArrow()
    {
        QFETCH(int, count);
        QFETCH(int, movesDown);
        // A four-month schedule is short enough that no month move matters here; only rows are
        // under test.
        show(evenPlan(count, 4));
        for (const QString& prefix : {u"Creditor"_s, u"BCreditor"_s}) {
            QStringList expected;
            for (int r = 1; r <= 6; ++r)
                expected << (r <= count ? u"C"_s + QString::number(r) : QString());
            QCOMPARE(names(prefix), expected);
        }
        // Only the four-creditor row leaves rows 5 and 6 empty.
        if (count < 6) {
            // Rows past the plan stay empty in every column.
            QCOMPARE(text(u"MinPmt5"_s), QString());
            QCOMPARE(text(u"PCell_1_5"_s), QString());
            QCOMPARE(text(u"BCell_1_6"_s), QString());
        }
        // The first refusal proves that up is checked at the top row too, not only down at the
        // bottom.
        click("PArrowUp");
        QCOMPARE(beeps(), 1); // already at the top
        // Each accepted move must be silent, so the count stays at 1 through the loop.
        for (int i = 0; i < movesDown; ++i)
            click("PArrowDn");
        QCOMPARE(beeps(), 1);
        // One step past the last possible top row is refused with the standard beep.
        click("PArrowDn");
        QCOMPARE(beeps(), 2);
        QCOMPARE(platform->beeps.back(), BeepSound::Standard);
        // The last creditor is in row 6 (or its own row when fewer), the balance view unmoved.
        QCOMPARE(text(u"Creditor1"_s), u"C"_s + QString::number(1 + movesDown));
        QCOMPARE(text(u"BCreditor1"_s), u"C1"_s);
        // After moving, row 6 holds the last creditor. Its month-1 payment is the 100 every
        // creditor pays.
        if (movesDown > 0) {
            QCOMPARE(text(u"Creditor6"_s), u"C"_s + QString::number(count));
            QCOMPARE(text(u"PCell_1_6"_s), u"$100"_s);
            // Moving back up is accepted without a beep and shifts the top row by exactly one.
            click("PArrowUp");
            QCOMPARE(text(u"Creditor1"_s), u"C"_s + QString::number(movesDown));
            QCOMPARE(beeps(), 2);
        }
    }

    // Three months fit inside the five columns, so the view has nowhere to go. Each of the eight
    // left/right buttons, four per view, must beep once.
    void shortScheduleRefusesEveryMonthMove()
    {
        show(evenPlan(2, 3));
        QCOMPARE(headings(u"P"_s), monthLabels(1, 3));
        QCOMPARE(headings(u"B"_s), monthLabels(1, 3));
        // Month 3 is the last payment: C1 pays $100 and its balance reaches $0. C2's balance after
        // month 1 is 300 − 100 = $200, and the month's total owed is 2 × 200 = $400.
        QCOMPARE(text(u"PCell_3_1"_s), u"$100"_s);
        QCOMPARE(text(u"BCell_3_1"_s), u"$0"_s);
        QCOMPARE(text(u"BCell_1_2"_s), u"$200"_s);
        QCOMPARE(text(u"BalOwed1"_s), u"$400"_s);
        for (const QString& cell :
             {u"PCell_4_1"_s, u"PCell_5_0"_s, u"BCell_4_2"_s, u"BalOwed4"_s, u"BalOwed5"_s})
            QCOMPARE(text(cell), QString());
        for (const char* name :
             {"PArrowL", "PArrowR", "PArrowLL", "PArrowRR", "BArrowL", "BArrowR", "BArrowLL", "BArrowRR"})
            click(name);
        QCOMPARE(beeps(), 8);
        QCOMPARE(headings(u"P"_s), monthLabels(1, 3));
    }

    // Ten months with five columns shown allow first months 1 to 6. A screen move jumps four
    // months but stops at that last start, so 5 → 6 is the "one step only" case.
    void screenMovesGoFourMonths()
    {
        show(evenPlan(2, 10));
        QCOMPARE(headings(u"P"_s), monthLabels(1, 5));
        click("PArrowRR");
        QCOMPARE(headings(u"P"_s), monthLabels(5, 9));
        click("PArrowRR");
        QCOMPARE(headings(u"P"_s), monthLabels(6, 10)); // one step only
        QCOMPARE(beeps(), 0);
        // At month 6 both the screen move and the single move right are refused.
        click("PArrowRR");
        QCOMPARE(beeps(), 1);
        click("PArrowR");
        QCOMPARE(beeps(), 2);
        // Four back from 6 gives 2, one more gives 1, and a further move left is the third
        // refusal.
        click("PArrowLL");
        QCOMPARE(headings(u"P"_s), monthLabels(2, 6));
        click("PArrowL");
        QCOMPARE(headings(u"P"_s), monthLabels(1, 5));
        click("PArrowL");
        QCOMPARE(beeps(), 3);
        // The balance view went nowhere; its own arrows move it alone.
        QCOMPARE(headings(u"B"_s), monthLabels(1, 5));
        click("BArrowR");
        QCOMPARE(headings(u"B"_s), monthLabels(2, 6));
        QCOMPARE(text(u"BalOwed5"_s), u"$800"_s); // month 6: 2 x (1000 - 6 x 100)
        QCOMPARE(headings(u"P"_s), monthLabels(1, 5));
    }

    // Each view answers keys once its title has the focus (after the buttons in the tab
    // order): a key sequence from the start of a 10-month, 8-creditor schedule, where the
    // view then stands, and how many moves were refused.
    void theViewsMoveByKeys_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("firstMonth");
        QTest::addColumn<int>("topRow");
        QTest::addColumn<int>("refused");
        // Short names for the view columns of the rows below.
        const QString P = u"P"_s, B = u"B"_s;
        QTest::newRow("right, left") << P << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << 2 << 1
                                     << 0;
        QTest::newRow("left at the start") << P << QList<int>{Qt::Key_Left} << 1 << 1 << 1;
        QTest::newRow("down, up") << B << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1 << 2 << 0;
        QTest::newRow("down past the last row")
            << P << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 1 << 3 << 1;
        QTest::newRow("page down twice")
            << P << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 6 << 1 << 0;
        QTest::newRow("page down, page up")
            << B << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << 1 << 1 << 0;
        QTest::newRow("end") << P << QList<int>{Qt::Key_End} << 6 << 1 << 0;
        QTest::newRow("end twice") << B << QList<int>{Qt::Key_End, Qt::Key_End} << 6 << 1 << 1;
        QTest::newRow("end, home") << P << QList<int>{Qt::Key_End, Qt::Key_Home} << 1 << 1 << 0;
        QTest::newRow("home at the start") << P << QList<int>{Qt::Key_Home} << 1 << 1 << 1;
    }
    void theViewsMoveByKeys()
    {
        QFETCH(QString, view);
        QFETCH(QList<int>, keys);
        QFETCH(int, firstMonth);
        QFETCH(int, topRow);
        QFETCH(int, refused);
        // The same 8-creditor, 10-month schedule for every row, so the limits traced above hold.
        show(evenPlan(8, 10));
        // Focus and key events only reach the window once it is the active one.
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer.get()));
        // The design's first tab stop keeps the focus a showing starts with.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(viewer.get(), u"BtnCalcMP"_s));
        // Tab from Done reaches the payment view's title, then the balance view's.
        auto* done = child<QPushButton>(viewer.get(), u"BitBtn3"_s);
        // Tab moves on from Done in the tab order, which is why the walk starts from there rather
        // than from the initial focus. The payment view's title is the widget named
        // "BalanceTitle"; the balance view's title, "Panel3", is one more Tab away.
        done->setFocus(Qt::TabFocusReason);
        QTest::keyClick(done, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(viewer.get(), u"BalanceTitle"_s));
        if (view == u"B")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* title = QApplication::focusWidget();
        QCOMPARE(title->objectName(), view == u"P" ? u"BalanceTitle"_s : u"Panel3"_s);
        // Keys go to the title that has the focus, the same widget that answers them in use.
        for (int key : keys)
            QTest::keyClick(title, Qt::Key(key));

        // The view's first month and top row come from the two visible cells that reflect them:
        // the headings and the first name row.
        QCOMPARE(headings(view), monthLabels(firstMonth, firstMonth + 4));
        QCOMPARE(text((view == u"P" ? u"Creditor1"_s : u"BCreditor1"_s)), u"C"_s + QString::number(topRow));
        QCOMPARE(beeps(), refused);
        // The other view stays where it was.
        QCOMPARE(headings(view == u"P" ? u"B"_s : u"P"_s), monthLabels(1, 5));
        // A screen reader hears where the view stands.
        QVERIFY2(title->accessibleName().contains(monthLabels(firstMonth, firstMonth).first() + u" to "_s),
                 qPrintable(title->accessibleName()));
    }

    // A screen reader tells every button from every other (the two views have the same
    // arrows), and Tab goes along the row of buttons under the views from left to right.
    void buttonsAreToldApartAndTabbedInTheirRow()
    {
        // Enough creditors and months that every arrow button is present and can act.
        show(evenPlan(8, 10));
        QStringList names;
        QList<QPushButton*> bottomRow;
        // The bottom row is taken as the buttons at the same height as Print.
        const int rowTop = button("PrintBtn")->y();
        // One full round of the focus chain, ending back at the viewer. Only push buttons that
        // take Tab focus are counted, so labels and hidden widgets are left out.
        for (QWidget* w = viewer->nextInFocusChain(); w != viewer.get(); w = w->nextInFocusChain()) {
            auto* b = qobject_cast<QPushButton*>(w);
            if (!b || !(b->focusPolicy() & Qt::TabFocus))
                continue;
            names << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
            if (b->y() == rowTop)
                bottomRow << b;
        }
        // All 19 tab-stop buttons must have distinct accessible names; on failure the full list is
        // printed.
        QCOMPARE(names.size(), 19);
        QVERIFY2(QSet<QString>(names.begin(), names.end()).size() == names.size(),
                 qPrintable(names.join(u"; "_s)));
        QVERIFY(names.contains(u"Balances: Moves down one row"_s));
        // The five bottom-row buttons, met in tab order, must sit further right each time.
        QCOMPARE(bottomRow.size(), 5);
        for (qsizetype i = 1; i < bottomRow.size(); ++i)
            QVERIFY2(bottomRow[i - 1]->x() < bottomRow[i]->x(), qPrintable(bottomRow[i]->objectName()));
    }

    void alignmentCopiesOneViewsPosition()
    {
        // The payment view goes two rows down (top row C3) and one screen right (months 5–9). The
        // balance view stays at C1 and months 1–5 until it is aligned.
        show(evenPlan(8, 12));
        click("PArrowDn");
        click("PArrowDn");
        click("PArrowRR");
        QCOMPARE(text(u"BCreditor1"_s), u"C1"_s);
        QCOMPARE(headings(u"B"_s), monthLabels(1, 5));
        click("BtnCalcMP"); // balances to payments
        QCOMPARE(names(u"BCreditor"_s), names(u"Creditor"_s));
        QCOMPARE(headings(u"B"_s), headings(u"P"_s));
        // After alignment, the balance view's first cell is C3 at month 5.
        QCOMPARE(text(u"BCell_1_1"_s), u"$700"_s); // C3 after month 5: 1200 - 5 x 100

        // From C3 and month 5 the balance view goes to C2 and month 1, both legal moves. Copying
        // that back puts the payment view there, with no beep at any step.
        click("BArrowUp");
        click("BArrowLL");
        click("BitBtn2"); // payments to balances
        QCOMPARE(text(u"Creditor1"_s), u"C2"_s);
        QCOMPARE(headings(u"P"_s), monthLabels(1, 5));
        QCOMPARE(beeps(), 0);
    }

    void namesShowEveryAmpersand()
    {
        // An ampersand must show as itself, not mark a shortcut. Markup must stay literal, so the
        // label's format is checked to be plain text.
        show(evenPlan(3, 2, {u"R&D"_s, u"A&B&C"_s, u"<b>Bold</b>"_s}));
        QCOMPARE(text(u"Creditor1"_s), u"R&D"_s);
        QCOMPARE(text(u"Creditor2"_s), u"A&B&C"_s);
        QCOMPARE(text(u"BCreditor2"_s), u"A&B&C"_s);
        QCOMPARE(child<QLabel>(viewer.get(), "Creditor3")->textFormat(), Qt::PlainText);
        QCOMPARE(child<QLabel>(viewer.get(), "Creditor2")->accessibleName(), u"Creditor: A&B&C"_s);
    }

    // Eight creditors, more than the six rows shown, so the start total must include the two
    // hidden rows.
    void startBalanceTotalCountsEveryCreditor()
    {
        PlanValues plan = emptyPlan(1);
        for (int i = 1; i <= 8; ++i) // 100.50 rounds to 100, 101.50 to 102, ...
            addCreditor(plan, "D" + std::to_string(i), 10.0L, 100.5L + (i - 1), 50.0L, 50.0L);
        show(plan);
        QCOMPARE(text(u"SBal1"_s), u"$100"_s);
        QCOMPARE(text(u"SBal2"_s), u"$102"_s);
        QCOMPARE(text(u"BalOwed0"_s), u"$832"_s); // 100+102+102+104+104+106+106+108
        // Scrolling the balance view down does not change the total, so it is not summed from the
        // visible rows only.
        click("BArrowDn");
        QCOMPARE(text(u"BalOwed0"_s), u"$832"_s);
        QCOMPARE(text(u"MinPmt1"_s), u"$50"_s);
    }

    void infoRowCaptionAndReopening()
    {
        // Seven creditors over nine months, with a custom order, deferred plan and $25 pledge, so
        // every info panel shows a value that is not the default.
        PlanValues plan = evenPlan(7, 9);
        plan.Strategy = strategy::CustomArrangement;
        plan.RepaymentPlan = repayment::Deferred;
        plan.PledgeMoney = Real6(25.0L);
        show(plan, u"HOME.PQL"_s);
        QCOMPARE(viewer->windowTitle(), u"Payments & Balances (HOME.PQL)"_s);
        QCOMPARE(text(u"DebtsPanel"_s), u"7"_s);
        QCOMPARE(text(u"PlanPanel"_s), u"Deferred"_s);
        QCOMPARE(text(u"StrategyPanel"_s), u"Custom"_s);
        QCOMPARE(text(u"PledgePanel"_s), u"$25"_s);
        QCOMPARE(child<QLabel>(viewer.get(), "PledgePanel")->accessibleName(), u"Pledge $: $25"_s);
        // Both views are moved before reopening to prove the next showing resets them.
        click("PArrowDn");
        click("BArrowRR");
        // Reopening with no title drops the file name from the caption.
        show(plan);
        QCOMPARE(viewer->windowTitle(), u"Payments & Balances"_s);
        QCOMPARE(text(u"Creditor1"_s), u"C1"_s);
        QCOMPARE(headings(u"B"_s), monthLabels(1, 5));
    }

    // No show() is needed: the report choice and its hints exist from construction. The default
    // choice is item 3, all three reports.
    void reportChoiceSetsThePrintHint()
    {
        auto* box = child<QComboBox>(viewer.get(), "ComboBox1");
        QCOMPARE(box->currentIndex(), 3);
        QCOMPARE(box->itemText(0), u" Payment Schedule"_s);
        QCOMPARE(box->toolTip(), u"Select the report(s) to print"_s);
        const QStringList hints = {
            u"Click here to print the Payment Schedule"_s, u"Click here to print the Balance Report"_s,
            u"Click here to print the Summary Report"_s, u"Click here to print All 3 reports"_s};
        // Each choice must set the Print button's tooltip at once, with no other action.
        for (int item : {0, 1, 2, 3}) {
            box->setCurrentIndex(item);
            QCOMPARE(button("PrintBtn")->toolTip(), hints.at(item));
        }
    }

    // For each report choice: the status texts seen while printing, in order, and the job titles
    // sent to the printer.
    void printingKeepsTheViewsWhereTheyWere_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QStringList>("jobs");
        QTest::newRow("Payment Schedule") << 0 << QStringList{u"Printing Payment Schedule"_s}
                                          << QStringList{u"Payquell - Payment Schedule"_s};
        QTest::newRow("Balance Report")
            << 1 << QStringList{u"Printing Balance Report"_s} << QStringList{u"Payquell - Balance Report"_s};
        QTest::newRow("Summary Report")
            << 2 << QStringList{u"Printing Summary Report"_s} << QStringList{u"Payquell - Summary Report"_s};
        QTest::newRow("All Reports") << 3
                                     << QStringList{u"Printing Payment Schedule"_s,
                                                    u"Printing Balance Report"_s,
                                                    u"Printing Summary Report"_s}
                                     << QStringList{u"Payquell - Payment Schedule"_s,
                                                    u"Payquell - Balance Report"_s,
                                                    u"Payquell - Summary Report"_s};
    }
    void printingKeepsTheViewsWhereTheyWere()
    {
        QFETCH(int, item);
        QFETCH(QStringList, statuses);
        QFETCH(QStringList, jobs);
        // Fourteen months so the balance view can move a full screen to months 5–9.
        show(evenPlan(8, 14));
        child<QComboBox>(viewer.get(), "ComboBox1")->setCurrentIndex(item);
        click("PArrowDn");
        click("BArrowRR");
        // The recording is taken before the recorder is moved into the probe, so the calls can
        // still be read after printing.
        auto recorder = std::make_unique<RecordingCanvas>();
        const auto recording = recorder->recording();
        QStringList shown;
        // The probe's callback notes the status text whenever the status frame is visible and
        // Print is disabled. It checks that each report is announced while printing runs and that
        // Print cannot be pressed again meanwhile.
        platform->printers.push_back(std::make_unique<ProbeCanvas>(std::move(recorder), [&] {
            if (child<QFrame>(viewer.get(), "PrintStatus")->isVisible() && !button("PrintBtn")->isEnabled())
                shown << text(u"lblPrintStatus"_s);
        }));
        click("PrintBtn");
        QCOMPARE(shown, statuses);
        QStringList titles;
        for (const CanvasCall& call : recording->calls)
            if (call.kind == CanvasCall::Kind::JobTitle)
                titles << QString::fromStdString(call.text);
        QCOMPARE(titles, jobs);
        // Every job title must come with exactly one begin and one end of a job.
        QCOMPARE(recording->count(CanvasCall::Kind::BeginJob), jobs.size());
        QCOMPARE(recording->count(CanvasCall::Kind::EndJob), jobs.size());
        // After printing, Print is enabled again and the status frame is hidden.
        QVERIFY(button("PrintBtn")->isEnabled());
        QVERIFY(child<QFrame>(viewer.get(), "PrintStatus")->isHidden());
        // The views stay where they were; the next showing starts again at the first month.
        QCOMPARE(text(u"Creditor1"_s), u"C2"_s);
        QCOMPARE(headings(u"B"_s), monthLabels(5, 9));
        show(evenPlan(8, 14));
        QCOMPARE(text(u"Creditor1"_s), u"C1"_s);
        QCOMPARE(headings(u"B"_s), monthLabels(1, 5));
    }

    void printCancelledOrFailed()
    {
        // Moving right first gives the cancelled print a position that could wrongly be kept.
        show(evenPlan(3, 6));
        click("PArrowR");
        // A null printer is the print dialog being cancelled. The dialog is still counted, and the
        // views stay where they were.
        platform->printers.push_back(nullptr);
        click("PrintBtn");
        QCOMPARE(platform->printDialogs, 1);
        QCOMPARE(headings(u"P"_s), monthLabels(2, 6));
        // Cancelling set no mark: the next showing starts at month 1.
        show(evenPlan(3, 6));
        QCOMPARE(headings(u"P"_s), monthLabels(1, 5));

        // Beginning the job fails with this text, which must reach the user unchanged in one
        // message box.
        auto failing = std::make_unique<RecordingCanvas>();
        failing->failBeginJob("The file out.pdf could not be written.");
        platform->printers.push_back(std::move(failing));
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        click("PrintBtn");
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->messages[0].text, u"The file out.pdf could not be written."_s);
        // After a failure, as after success, Print is enabled again and the status frame is
        // hidden.
        QVERIFY(button("PrintBtn")->isEnabled());
        QVERIFY(child<QFrame>(viewer.get(), "PrintStatus")->isHidden());
    }

    // "All Reports": a report that fails is told, and the others still print.
    void allReportsGoOnAfterAFailedReport()
    {
        // All three reports are printed, and the probe throws only while the status names the
        // Balance Report.
        show(evenPlan(3, 6));
        child<QComboBox>(viewer.get(), "ComboBox1")->setCurrentIndex(3);
        auto recorder = std::make_unique<RecordingCanvas>();
        const auto recording = recorder->recording();
        platform->printers.push_back(std::make_unique<ProbeCanvas>(std::move(recorder), [&] {
            if (text(u"lblPrintStatus"_s) == u"Printing Balance Report"_s)
                throw std::runtime_error("The printer is out of paper.");
        }));
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        click("PrintBtn");
        // The jobs that began, by the title each had then.
        QStringList printed;
        QString title;
        // A job title is recorded before its begin call, so each begin is paired with the latest
        // title. The failed report therefore does not appear in `printed` if its job never began.
        for (const CanvasCall& call : recording->calls) {
            if (call.kind == CanvasCall::Kind::JobTitle)
                title = QString::fromStdString(call.text);
            if (call.kind == CanvasCall::Kind::BeginJob)
                printed << title;
        }
        QCOMPARE(printed, (QStringList{u"Payquell - Payment Schedule"_s, u"Payquell - Summary Report"_s}));
        // Two ends for two begins: only the reports that began are finished. The one error message
        // carries the thrown text.
        QCOMPARE(recording->count(CanvasCall::Kind::EndJob), 2);
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->messages[0].text, u"The printer is out of paper."_s);
        QVERIFY(button("PrintBtn")->isEnabled());
    }

    // Qt's print dialog set to a PDF file: "All Reports" writes each report into its own
    // file, the first under the chosen name, the others with the report's name added before
    // ".pdf". A file already under a derived name is replaced, as the chosen one is.
    void allReportsToPdfGiveThreeFiles_data()
    {
        // The chosen file name and the three names expected, in writing order. For example,
        // "my.plan.PDF" keeps its last dot and capital extension for the derived names.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("plan.pdf") << u"plan.pdf"_s
                                  << QStringList{u"plan.pdf"_s, u"plan - Balance Report.pdf"_s,
                                                 u"plan - Summary Report.pdf"_s};
        QTest::newRow("dotted name, capital extension")
            << u"my.plan.PDF"_s
            << QStringList{u"my.plan.PDF"_s, u"my.plan - Balance Report.PDF"_s,
                           u"my.plan - Summary Report.PDF"_s};
        QTest::newRow("no extension")
            << u"plan"_s << QStringList{u"plan"_s, u"plan - Balance Report"_s, u"plan - Summary Report"_s};
    }
    void allReportsToPdfGiveThreeFiles()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        {
            // A file already sits under the first derived name. The checks below prove it is
            // replaced, not kept or written beside.
            QFile old(dir.filePath(files.at(1)));
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older balance report");
        }
        show(evenPlan(3, 14));
        child<QComboBox>(viewer.get(), "ComboBox1")->setCurrentIndex(3);
        // A real PDF printer, not a recorder, so actual files are written and read back.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath(chosen));
        platform->printers.push_back(printerCanvas(std::move(printer)));
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        click("PrintBtn");
        // One message names the folder and every file written, in the order written.
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->messages[0].kind, MessageKind::Information);
        // The folder is shown with the platform's separators, followed by each file name on its
        // own line in writing order.
        QCOMPARE(platform->messages[0].text, u"The reports were written to these files in "_s +
                                                 QDir::toNativeSeparators(dir.path()) + u":\n"_s +
                                                 files.join(u'\n'));

        QDir out(dir.path());
        // Both lists are sorted by name, so any extra or leftover file in the folder fails the
        // check.
        QStringList written = out.entryList(QDir::Files, QDir::Name);
        QStringList expected = files;
        expected.sort();
        QCOMPARE(written, expected);
        const QStringList titles{u"Monthly Payment Schedule"_s, u"Monthly Balance Report"_s,
                                 u"Payoff Summary Report"_s};
        // Text is pulled from each file. File i must hold only title i, which also shows the old
        // text in the derived file was replaced.
        for (int i = 0; i < files.size(); ++i) {
            QProcess pdftotext;
            pdftotext.start(u"pdftotext"_s, {dir.filePath(files.at(i)), u"-"_s});
            QVERIFY2(pdftotext.waitForFinished() && pdftotext.exitCode() == 0,
                     "pdftotext (poppler-utils, installed by scripts/setup) could not read the file");
            const QString textOfFile = QString::fromUtf8(pdftotext.readAllStandardOutput());
            for (int j = 0; j < titles.size(); ++j)
                QCOMPARE(textOfFile.contains(titles.at(j)), i == j);
        }
    }

    // The window stays above the window that opened it, not above every program on the
    // desktop.
    void keptAboveItsParentOnly()
    {
        // A parent window shown first, so the viewer can be checked as transient for it.
        QDialog parent;
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // A second viewer, separate from the member one, built with a parent. It uses the member
        // engine, which cleanup() resets.
        auto* own = new TShowPmt1(*platform, &parent);
        engine = std::make_unique<ReductionEngine>();
        engine->Open(evenPlan(2, 3), 2027);
        engine->CalcAllScenarios();
        own->prepareShowing(*engine, ReductionTable(*engine), QString());
        own->show();
        QVERIFY(QTest::qWaitForWindowExposed(own));
        // No stay-on-top flag, but a transient parent and dialog type: it stays above its parent
        // only.
        QVERIFY(!own->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(own->windowHandle() != nullptr);
        QCOMPARE(own->windowHandle()->transientParent(), parent.windowHandle());
        QCOMPARE(own->windowType(), Qt::Dialog);
    }

    void helpAndDone()
    {
        show(evenPlan(2, 3));
        // Help asks the platform for the "PmtBalScreen" topic once, and Done hides the window.
        click("BitBtn1");
        QCOMPARE(platform->helpStrings, QStringList{u"PmtBalScreen"_s});
        click("BitBtn3");
        QVERIFY(!viewer->isVisible());
    }

    void exportWritesTheWholeScheduleAsCsv()
    {
        // Seven creditors over fourteen months. The first name has a comma, so CSV quoting is
        // needed in the header.
        show(evenPlan(7, 14, {u"R&D, Inc"_s}));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"plan.csv"_s);
        platform->fileAnswers.push_back(path);
        click("ExportBtn");
        // Export asks once for a file to save, with overwrite confirmation turned on.
        QCOMPARE(platform->fileDialogs.size(), std::size_t(1));
        QVERIFY(platform->fileDialogs[0].save);
        QVERIFY(platform->fileDialogs[0].request.confirmOverwrite);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        // The file must hold exactly what ScheduleCsv gives for the same plan and schedule.
        QCOMPARE(written.toStdString(), ScheduleCsv(engine->Plan(), engine->Schedule()));
        QVERIFY(
            written.startsWith("Month,Total Balance,\"R&D, Inc Payment\",\"R&D, Inc Balance\",C2 Payment"));
        // Every line ends in CRLF: one header and 14 month rows give 15.
        QCOMPARE(written.count("\r\n"), 15); // the header and 14 months
        QVERIFY(platform->messages.empty());
    }

    void exportCancelledOrFailedLeavesNothing()
    {
        show(evenPlan(2, 3));
        QTemporaryDir dir;
        // A null answer is the save dialog being cancelled: no file and no message.
        platform->fileAnswers.push_back(std::nullopt);
        click("ExportBtn");
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(platform->messages.empty());

        // A folder that does not exist: the system's reason in an error box, no file anywhere.
        const QString path = dir.filePath(u"missing/plan.csv"_s);
        platform->fileAnswers.push_back(path);
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        click("ExportBtn");
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->messages[0].kind, MessageKind::Error);
        // The error text starts with the native path and has more after it, which carries the
        // system's reason.
        QVERIFY(platform->messages[0].text.startsWith(QDir::toNativeSeparators(path)));
        QVERIFY(platform->messages[0].text.size() > path.size() + 1);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // Export writes as plan saves do: through a dangling link nothing is created, a pipe is
    // refused without waiting on it, and names that look like formulas stay text.
    void exportFollowsTheRulesOfPlanSaves()
    {
        PlanValues plan = emptyPlan(1);
        // A name starting with "=" is what a spreadsheet would read as a formula. 20 owed at 10 a
        // month gives two months.
        addCreditor(plan, "=1+2", 0.0L, 20.0L, 10.0L, 10.0L);
        show(plan);
        QTemporaryDir dir;
        const QString made = dir.filePath(u"made-by-export.csv"_s);
        // The link "dangling.csv" points at a file that does not exist. If export followed the
        // link, it would create "made-by-export.csv".
        QVERIFY(QFile::link(made, dir.filePath(u"dangling.csv"_s)));
        // A named pipe: opening it for writing could block until a reader comes, so it must be
        // refused before that.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(u"pipe.csv"_s)).constData(), 0600) == 0);
        // Each target is refused with one message, and records are cleared between the two.
        for (const QString& name : {u"dangling.csv"_s, u"pipe.csv"_s}) {
            platform->clearRecords();
            platform->fileAnswers.push_back(dir.filePath(name));
            platform->messageAnswers.push_back(MessageAnswer::Ok);
            click("ExportBtn");
            QCOMPARE(platform->messages.size(), std::size_t(1));
            QVERIFY2(platform->messages[0].text.contains(u"nothing is exported"_s),
                     qPrintable(platform->messages[0].text));
        }
        // Neither refusal created the link's target.
        QVERIFY(!QFileInfo::exists(made));

        platform->clearRecords();
        const QString path = dir.filePath(u"plan.csv"_s);
        platform->fileAnswers.push_back(path);
        click("ExportBtn");
        QVERIFY(platform->messages.empty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The formula-like name is written with a leading apostrophe in both header columns, so it
        // stays text.
        QVERIFY(file.readAll().startsWith("Month,Total Balance,'=1+2 Payment,'=1+2 Balance\r\n"));
    }

    // The print dialog's PDF file is written whole by the same writer: a link to nowhere
    // gets nothing, and an error is told once.
    void printingToAPdfFileFollowsTheRulesOfPlanSaves()
    {
        show(evenPlan(2, 3));
        QTemporaryDir dir;
        const QString made = dir.filePath(u"made-by-print.pdf"_s);
        // The PDF output goes through a dangling link, the same case export refuses.
        QVERIFY(QFile::link(made, dir.filePath(u"dangling.pdf"_s)));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath(u"dangling.pdf"_s));
        platform->printers.push_back(printerCanvas(std::move(printer)));
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        click("PrintBtn");
        // One message explains the refusal, and the link's target is never created.
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QVERIFY2(platform->messages[0].text.contains(u"no report is written through it"_s),
                 qPrintable(platform->messages[0].text));
        QVERIFY(!QFileInfo::exists(made));
    }
};

// Builds the application object these widget tests need and runs every private slot in order, with
// init() and cleanup() around each.
QTEST_MAIN(PaymentsViewerTest)
#include "paymentsviewer_test.moc"
