// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven through its controls, found by their design names, with the scripted
// platform answering every dialog.

#include "core/document/creditorrows.h"
#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "gui/app/mainwindow.h"
#include "print/qtcodepage.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/testplan.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

using namespace pq;

namespace {

// Moves a drop-down list to an item with the keyboard, as a user without a mouse does; each
// step is a change of the selection.
void chooseItem(QComboBox* box, int index)
{
    // Each arrow key moves the selection by exactly one item, so the first loop runs only when the
    // target lies below and the second only when it lies above. A box already at the target gets
    // no key press and so fires no change.
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

// This is the tail of the large-amount confirmation. pledgeMoney builds the full text it expects
// by putting "$" and the typed figure in front of it.
const QString LargeAmountQuestion =
    QStringLiteral(" is a large amount. Are you sure you want to pledge this much extra money each and every "
                   "month?");

} // namespace

// Each test function, and each row of a data-driven one, gets a new window built on a new scripted
// platform by init. cleanup then checks that the window asked the platform for nothing the script
// did not expect.
class MainFormTest : public QObject {
    Q_OBJECT

private:
    // The window is built on a reference to this platform, so the platform must be created before
    // the window and destroyed after it. makeForm and cleanup keep that order.
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TMainForm> form;

    // These helpers find a control by its object name under the window, so the tests follow the
    // design names rather than widget positions.
    QLabel* label(const char* name) { return child<QLabel>(form.get(), name); }
    QComboBox* combo(const char* name) { return child<QComboBox>(form.get(), name); }
    QPushButton* button(const char* name) { return child<QPushButton>(form.get(), name); }
    QAction* action(const char* name) { return child<QAction>(form.get(), name); }
    // The status bar reads "Modified" or nothing. Tests compare it with document().Modified() to
    // check that both are always set together.
    QString modifiedMark() { return label("StatusBarModified")->text(); }
    // The new platform's date sets the start month and year the window picks while it is built, so
    // a test that needs another "today" calls this instead of relying on init.
    void makeForm(CalendarDate today)
    {
        // The old window is destroyed first because it still refers to the platform about to be
        // replaced.
        form.reset();
        platform = std::make_unique<FakePlatform>();
        platform->date = today;
        form = std::make_unique<TMainForm>(*platform);
    }

private slots:
    // 14 March 2026 is why creationState expects "Mar" and "2026".
    void init() { makeForm({2026, 3, 14}); }
    void cleanup()
    {
        // The platform collects every call it was not scripted to answer. A non-empty list fails
        // the test and names those calls, joined by commas.
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(u", "_s)));
        form.reset();
        platform.reset();
    }

    // With an empty plan, saving and both analyses are off, while every list-editing command stays
    // on.
    void creationState()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Payquell v1.1"));
        // The control's name is passed as the failure message, so a failing loop says which
        // control broke the rule.
        for (const char* name : {"menuSave", "menuSaveAs"})
            QVERIFY2(!action(name)->isEnabled(), name);
        for (const char* name : {"IndividualBtn", "MultipleBtn"})
            QVERIFY2(!button(name)->isEnabled(), name);
        for (const char* name : {"menuNew", "menuOpen", "menuDelete", "menuExit", "Help1", "menuAbout"})
            QVERIFY2(action(name)->isEnabled(), name);
        for (const char* name :
             {"btnSort", "btnAdd", "btnEdit", "btnDelete", "btnMoveUp", "btnMoveDn", "btnPledgeMoney"})
            QVERIFY2(button(name)->isEnabled(), name);
        // The amount totals carry a trailing space, and the tests keep it in every expected text.
        QCOMPARE(label("TotalBarCreditors")->text(), QStringLiteral("0"));
        QCOMPARE(label("TotalBarBalance")->text(), QStringLiteral("$0.00 "));
        QCOMPARE(label("TotalBarPayment")->text(), QStringLiteral("$0.00 "));
        QCOMPARE(label("TotalBarDescription")->text(), QStringLiteral("Totals"));
        QCOMPARE(modifiedMark(), QString());
        QCOMPARE(label("StatusBarFileName")->text(), QString());
        QCOMPARE(form->document().PlanFileTitle(), std::string());
        QCOMPARE(form->document().Modified(), false);

        // A fresh plan starting this month of this year.
        QCOMPARE(combo("cboxStartMonth")->currentText(), QStringLiteral("Mar"));
        QCOMPARE(form->plan().StartMonth, 3);
        QCOMPARE(combo("cboxStartYear")->currentText(), QStringLiteral("2026"));
        QCOMPARE(form->document().StartYear(), 2026);
        QCOMPARE(combo("cboxStrategy")->currentIndex(), 0);
        QCOMPARE(button("btnPledgeMoney")->text(), QStringLiteral("$0.00"));
        QCOMPARE(combo("cboxPlan")->currentIndex(), 0);
        QCOMPARE(form->plan().CreditorCount, 0);
        // Creditor slots are numbered from 1 up to and including MaxCreditors, and all of them
        // start unused.
        for (int slot = 1; slot <= MaxCreditors; ++slot)
            QCOMPARE(form->plan().CreditorKind[slot], kind::Unused);
        // An empty log shows that building the window opened no dialog and sounded no beep.
        QVERIFY(platform->log.isEmpty());
    }

    void keyboardStartsOnTheFirstRowOfTheGrid()
    {
        // Row 0 is selected when the window opens, so keyboard users have a row to act on at once.
        auto* grid = child<QTableView>(form.get(), "sgridCreditorInfo");
        QCOMPARE(form->selectedRow(), 0);
        // Column 1 is checked because column 0 holds row numbers and cannot be selected (see
        // gridShapeFollowsThePanels).
        QVERIFY(grid->selectionModel()->isSelected(grid->model()->index(0, 1)));
        form->show();
        // The focus widget means anything only once the window is active. Waiting for that
        // prevents a false failure on a slow desktop.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), grid);
    }

    // An empty caption or hint means the control must show none. Captions are checked only for
    // labels and buttons.
    void controlsCarryTheirCaptionsAndHints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        auto row = [](const char* name, const char* caption, const char* hint) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption)
                                << QString::fromLatin1(hint);
        };
        row("Label4", "Start Date", "");
        row("Label5", "Payoff Strategy", "");
        row("Label6", "Pledge Money", "");
        row("Label7", "Repayment Plan", "");
        row("cboxStartMonth", "", "Month you start your repayment plan");
        row("cboxStartYear", "", "Year you start your repayment plan");
        row("cboxStrategy", "", "Entries sorted by annual percentage rate");
        row("btnPledgeMoney", "$0.00", "Click to change Pledge Money amount");
        row("cboxPlan", "", "Pledge Money used immediately");
        row("StringGridLabelCreditorName", "Creditor Name", "");
        row("StringGridLabelAPR", "APR", "");
        row("StringGridLabelCurrentBalance", "Current Balance", "");
        row("StringGridLabelMonthlyPmt", "Monthly Pmt", "");
        row("StringGridLabelPaymentCap", "Payment Cap", "");
        row("btnSort", "Sort", "Sorts records by Payoff Strategy");
        row("btnAdd", "Add...", "Adds a new record");
        row("btnEdit", "Edit...", "Changes the highlited record");
        row("btnDelete", "Delete", "Deletes the highlighted record");
        row("btnMoveUp", "Move Up", "Moves the highlighted record up one row");
        row("btnMoveDn", "Move Dn", "Moves the highlighted record down one row");
        row("Label2",
            "Click this button to perform financial analysis and play \"what-if\" on each debt "
            "listed above.",
            "");
        row("IndividualBtn", "Debt Analysis", "");
        row("Label3",
            "Click this button to formulate a rapid debt repayment plan on the entire group of "
            "debts listed above.",
            "");
        row("MultipleBtn", "Debt Reduction", "");
        row("StatusBarFileLabel", " File:", "");
    }
    void controlsCarryTheirCaptionsAndHints()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        // The row name is the object name, so a renamed control fails the QVERIFY below rather
        // than crashing on a null pointer.
        QWidget* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        // Combo boxes have no caption to compare. For them only the hint and the accessible name
        // are checked.
        if (auto* l = qobject_cast<QLabel*>(control))
            QCOMPARE(l->text(), caption);
        else if (auto* b = qobject_cast<QPushButton*>(control))
            QCOMPARE(b->text(), caption);
        // The hint is compared for every control, so an empty hint in the data asserts that no
        // tooltip is set.
        QCOMPARE(control->toolTip(), hint);
        // Every control can be named by assistive technology.
        if (auto* b = qobject_cast<QPushButton*>(control))
            QVERIFY(!b->accessibleName().isEmpty());
        if (auto* c = qobject_cast<QComboBox*>(control))
            QVERIFY(!c->accessibleName().isEmpty());
    }

    void settingsListsAndFonts()
    {
        QComboBox* month = combo("cboxStartMonth");
        // The list holds all twelve months, and maxVisibleItems of 12 shows them without
        // scrolling.
        QCOMPARE(month->count(), 12);
        QCOMPARE(month->itemText(0), QStringLiteral("Jan"));
        QCOMPARE(month->itemText(11), QStringLiteral("Dec"));
        QCOMPARE(month->maxVisibleItems(), 12);
        QCOMPARE(combo("cboxStartYear")->maxVisibleItems(), 7);
        QCOMPARE(combo("cboxStrategy")->count(), 3);
        QCOMPARE(combo("cboxStrategy")->itemText(1), QStringLiteral("Quick Elimination"));
        QCOMPARE(combo("cboxStrategy")->itemText(2), QStringLiteral("Custom Arrangement"));
        QCOMPARE(combo("cboxPlan")->count(), 2);
        QCOMPARE(combo("cboxPlan")->itemText(1), QStringLiteral("Deferred"));
        // The four choice boxes are pick-only, and their font is set in pixels (11, bold) rather
        // than points, so it does not grow with the screen's DPI.
        for (const char* name : {"cboxStartMonth", "cboxStartYear", "cboxStrategy", "cboxPlan"}) {
            QComboBox* box = combo(name);
            QVERIFY2(!box->isEditable(), name);
            QCOMPARE(box->font().pixelSize(), 11);
            QVERIFY(box->font().bold());
        }
        QCOMPARE(button("btnAdd")->font().pixelSize(), 11);
        // The grid uses a larger 13-pixel face than the other controls.
        QCOMPARE(child<QTableView>(form.get(), "sgridCreditorInfo")->font().pixelSize(), 13);
    }

    void gridShapeFollowsThePanels()
    {
        auto* grid = child<QTableView>(form.get(), "sgridCreditorInfo");
        // The model has 6 columns (row number plus five data columns) and a fixed 30 rows.
        QCOMPARE(grid->model()->columnCount(), 6);
        QCOMPARE(grid->model()->rowCount(), 30);
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(grid->showGrid());
        QVERIFY(grid->verticalScrollBar()->hasTracking());
        QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 20);
        // Column 0 is 28 pixels wide and not selectable, so whole-row selection covers only the
        // data columns.
        QCOMPARE(grid->columnWidth(0), 28);
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsSelectable));

        // Each column starts under its heading and is as wide as it.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const char* headings[5] = {"StringGridLabelCreditorName", "StringGridLabelAPR",
                                   "StringGridLabelCurrentBalance", "StringGridLabelMonthlyPmt",
                                   "StringGridLabelPaymentCap"};
        // Grid column n lines up with heading n - 1 in the array, because column 0 has no heading.
        for (int column = 1; column <= 5; ++column) {
            QLabel* heading = label(headings[column - 1]);
            // columnViewportPosition is in viewport coordinates. Mapping it to the window lets it
            // be compared with the heading's own position mapped the same way.
            const QPoint cellLeft =
                grid->viewport()->mapTo(form.get(), QPoint(grid->columnViewportPosition(column), 0));
            QCOMPARE(cellLeft.x(), heading->mapTo(form.get(), QPoint(0, 0)).x());
            QCOMPARE(grid->columnWidth(column), heading->width());
        }
        // The totals sit under their columns.
        const QPoint balanceLeft =
            grid->viewport()->mapTo(form.get(), QPoint(grid->columnViewportPosition(3), 0));
        QCOMPARE(label("TotalBarBalance")->mapTo(form.get(), QPoint(0, 0)).x(), balanceLeft.x());
        const QPoint paymentLeft =
            grid->viewport()->mapTo(form.get(), QPoint(grid->columnViewportPosition(4), 0));
        QCOMPARE(label("TotalBarPayment")->mapTo(form.get(), QPoint(0, 0)).x(), paymentLeft.x());
        // The central area has a fixed size, so the layout checks above hold at exactly this size.
        QCOMPARE(form->centralWidget()->size(), QSize(632, 434));
    }

    // With the fonts of this desktop no caption is cut off and the widest amounts fit their
    // columns.
    void captionsFit()
    {
        // Font metrics and final widget sizes are only meaningful after the window is exposed.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        for (QLabel* l : form->findChildren<QLabel*>()) {
            // A word-wrapped label must fit its wrapped height. Any other label must fit its text
            // on one line within its contents width.
            if (l->wordWrap()) {
                const QRect needed = l->fontMetrics().boundingRect(
                    l->contentsRect(), Qt::TextWordWrap | int(l->alignment()), l->text());
                QVERIFY2(needed.height() <= l->contentsRect().height(), qPrintable(l->objectName()));
            } else {
                QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                         qPrintable(l->objectName()));
            }
        }
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            // The 8 extra pixels leave room for the button frame around the text.
            const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 8;
            QVERIFY2(needed <= b->width(), qPrintable(b->objectName()));
        }
        // minimumSizeHint accounts for the widest item and the drop-down arrow, so the current
        // width must be at least that.
        for (QComboBox* box : form->findChildren<QComboBox*>())
            QVERIFY2(box->minimumSizeHint().width() <= box->width(), qPrintable(box->objectName()));

        auto* grid = child<QTableView>(form.get(), "sgridCreditorInfo");
        const QFontMetrics cells(grid->font());
        // The margin allows for the focus frame's horizontal margin on both sides plus 2 pixels.
        const int margin = 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2;
        // The widest amount and rate a cell can list are formatted by the same routines the grid
        // uses and turned from code page 1252 into Unicode, so the check measures the exact text
        // shown.
        QVERIFY(cells.horizontalAdvance(fromCp1252(ListedMoneyText(9999999.99L))) + margin <=
                grid->columnWidth(3));
        QVERIFY(cells.horizontalAdvance(fromCp1252(ListedAprText(99.99L))) + margin <= grid->columnWidth(2));
        // " 30" is the widest row number, since the grid has 30 rows.
        QVERIFY(cells.horizontalAdvance(QStringLiteral(" 30")) + margin <= grid->columnWidth(0));
        // The totals hold the largest grand total a full list can reach at the widths shown.
        const QLabel* total = label("TotalBarBalance");
        QVERIFY(total->fontMetrics().horizontalAdvance(QStringLiteral("$99,999,999.99 ")) <=
                total->contentsRect().width());
    }

    // A plan that is never paid off, even with its pledge: a quiet word beside the totals
    // (no message box) with the pledge that ends it in sight, the debts and the reasons too
    // in its hint and its accessible name; a plan that ends shows none.
    void aNeverEndingPlanIsMarkedBesideTheTotals()
    {
        // Both files hold the same two creditors and differ only in the pledge. With $5 the plan
        // never ends; with $10 it does.
        QTemporaryDir dir;
        PlanValues plan = testing::emptyPlan(3);
        testing::addCreditor(plan, "Store Card", 24.99L, 1500.0L, 25.0L, 25.0L);
        testing::addCreditor(plan, "Visa", 19.99L, 3000.0L, 45.0L, 25.0L);
        plan.PledgeMoney = 5.0L;
        const QString never = dir.filePath(u"never.PQL"_s);
        WritePlanFile(never.toStdString(), testing::recordOf(plan));
        plan.PledgeMoney = 10.0L; // the pledge that ends it
        const QString ends = dir.filePath(u"ends.PQL"_s);
        WritePlanFile(ends.toStdString(), testing::recordOf(plan));

        form->show();
        // openPlanFile returns whether the plan loaded, and loading alone must raise the notice
        // without any further action.
        QVERIFY(form->openPlanFile(never));
        QLabel* mark = label("lblNeverEnds");
        QVERIFY(mark->isVisible());
        QVERIFY(mark->text().endsWith(u" Never paid off. A pledge of $10.00 a month ends it."_s));
        // Its sign is one the label's face draws: the warning sign, or "!" where the face has none.
        const char32_t sign = mark->text().toUcs4().first();
        QVERIFY(sign == U'\u26A0' || sign == U'!');
        // inFontUcs4 checks that the label's own font has a glyph for the sign, so it never shows
        // as an empty box.
        QVERIFY(QFontMetrics(mark->font()).inFontUcs4(sign));
        const QString notice =
            u"Never paid off:\nStore Card: the $25.00 payment does not cover its $31.24 of monthly "
            u"interest\nVisa: the $45.00 payment does not cover its $49.97 of monthly interest\n"
            u"A pledge of $10.00 a month ends it."_s;
        // The tooltip lists each debt whose payment falls short of its interest, then the pledge
        // that would end the plan.
        QCOMPARE(mark->toolTip(), notice);
        // Screen readers get the same full notice as the tooltip.
        QCOMPARE(QAccessible::queryAccessibleInterface(mark)->text(QAccessible::Name), notice);
        // The words fit their place, beside the totals and over no other control.
        QVERIFY(mark->heightForWidth(mark->width()) <= mark->height());
        // Only visible siblings under the same parent are checked for overlap, since hidden ones
        // cannot cover the notice.
        for (QWidget* other : mark->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != mark && other->isVisible())
                QVERIFY2(!other->geometry().intersects(mark->geometry()), qPrintable(other->objectName()));
        QVERIFY(mark->parentWidget()->rect().contains(mark->geometry()));
        // An empty message list confirms that no message box was used.
        QVERIFY(platform->messages.empty());
        // The screenshot is saved beside the test program for a person to look at. save returns
        // false if it cannot write, which fails the test.
        QVERIFY(form->grab().save(
            QDir(QCoreApplication::applicationDirPath()).filePath(u"main-window-never.png"_s)));

        QVERIFY(form->openPlanFile(ends));
        // Opening a plan that ends hides the notice left by the previous plan.
        QVERIFY(!mark->isVisible());
    }

    void startMonthMarksModified()
    {
        QComboBox* month = combo("cboxStartMonth");
        // Index 6 is the seventh item. The box is 0-based and StartMonth 1-based, so index 6
        // becomes StartMonth 7.
        chooseItem(month, 6);
        QCOMPARE(form->plan().StartMonth, 7);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        QVERIFY(form->document().Modified());
        // Unlike the strategy and plan boxes, the month box keeps one fixed hint whatever is
        // chosen.
        QCOMPARE(month->toolTip(), QStringLiteral("Month you start your repayment plan"));
    }

    void startYearDoesNotMarkModified()
    {
        // The start year lives on the document, not the plan, and changing it leaves the modified
        // mark off.
        QComboBox* year = combo("cboxStartYear");
        chooseItem(year, year->findText(QStringLiteral("2029")));
        QCOMPARE(form->document().StartYear(), 2029);
        QCOMPARE(modifiedMark(), QString());
        QVERIFY(!form->document().Modified());
    }

    void strategyChangesItsHint_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("hint");
        QTest::newRow("quick elimination")
            << 1 << QStringLiteral("Entries sorted by how fast they can be paid off");
        QTest::newRow("custom arrangement")
            << 2 << QStringLiteral("Entries not sorted.  You determine the order");
    }
    void strategyChangesItsHint()
    {
        QFETCH(int, index);
        QFETCH(QString, hint);
        QComboBox* box = combo("cboxStrategy");
        chooseItem(box, index);
        // The strategy is stored as the same index the box shows.
        QCOMPARE(form->plan().Strategy, index);
        QCOMPARE(box->toolTip(), hint);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        // And back to the first, with its own hint again.
        chooseItem(box, 0);
        QCOMPARE(form->plan().Strategy, 0);
        QCOMPARE(box->toolTip(), QStringLiteral("Entries sorted by annual percentage rate"));
    }

    void repaymentPlanChangesItsHint()
    {
        QComboBox* box = combo("cboxPlan");
        // The repayment plan is stored as the box index, 0 for immediate and 1 for deferred.
        chooseItem(box, 1);
        QCOMPARE(form->plan().RepaymentPlan, 1);
        QCOMPARE(box->toolTip(), QStringLiteral("Pledge Money use deferred by one month"));
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        chooseItem(box, 0);
        QCOMPARE(form->plan().RepaymentPlan, 0);
        QCOMPARE(box->toolTip(), QStringLiteral("Pledge Money used immediately"));
    }

    void pledgeMoney_data()
    {
        // The typed texts answered in turn to the input box (a null one cancels it), the
        // answers to the large-amount question, and what comes of it.
        QTest::addColumn<QStringList>("typed");
        // The answers are kept as ints and cast back to MessageAnswer in pledgeMoney.
        QTest::addColumn<QList<int>>("answers"); // MessageAnswer values
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("pledge");
        QTest::addColumn<int>("questions");
        const int yes = int(MessageAnswer::Yes), no = int(MessageAnswer::No);
        // 199.99 passes without a question and 200 triggers one, so the question starts at exactly
        // 200.
        QTest::newRow("under 200, no question")
            << QStringList{u"199.99"_s} << QList<int>{} << QStringLiteral("$199.99") << 199.99 << 0;
        QTest::newRow("200 asks, Yes takes it")
            << QStringList{u"200"_s} << QList<int>{yes} << QStringLiteral("$200.00") << 200.0 << 1;
        // No does not take the amount; it reopens the box. A null text there cancels, and the
        // pledge stays at its earlier $0.00.
        QTest::newRow("No reopens, then cancel keeps the old amount")
            << QStringList{u"200"_s, QString()} << QList<int>{no} << QStringLiteral("$0.00") << 0.0 << 1;
        QTest::newRow("No reopens, then a smaller amount")
            << QStringList{u"2500"_s, u"25.5"_s} << QList<int>{no} << QStringLiteral("$25.50") << 25.5 << 1;
        QTest::newRow("a dollar sign is taken as on a cheque")
            << QStringList{u"$5"_s} << QList<int>{} << QStringLiteral("$5.00") << 5.0 << 0;
        // Surrounding spaces and the thousands comma are accepted, but the caption shows the
        // amount without the comma, as $1250.50.
        QTest::newRow("a dollar sign and a thousands comma, then Yes")
            << QStringList{u" $1,250.50 "_s} << QList<int>{yes} << QStringLiteral("$1250.50") << 1250.5 << 1;
        QTest::newRow("cancelled at once")
            << QStringList{QString()} << QList<int>{} << QStringLiteral("$0.00") << 0.0 << 0;
        // 12.345 appears as $12.35, while the stored value is compared after the same Real6
        // conversion the plan uses.
        QTest::newRow("three decimals round to two in the caption")
            << QStringList{u"12.345"_s} << QList<int>{} << QStringLiteral("$12.35") << 12.345 << 0;
    }
    void pledgeMoney()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<int>, answers);
        QFETCH(QString, caption);
        QFETCH(double, pledge);
        QFETCH(int, questions);
        // A null QString in the data stands for Cancel and becomes nullopt. An empty but non-null
        // text would be a typed empty answer instead.
        for (const QString& text : typed)
            platform->inputAnswers.push_back(text.isNull() ? std::nullopt : std::optional<QString>(text));
        for (int answer : answers)
            platform->messageAnswers.push_back(MessageAnswer(answer));

        QTest::mouseClick(button("btnPledgeMoney"), Qt::LeftButton);

        QCOMPARE(button("btnPledgeMoney")->text(), caption);
        // Both sides go through Real6 and then double, so the comparison matches the plan's own
        // precision rather than the raw double from the data.
        QCOMPARE(double(form->plan().PledgeMoney), double(Real6(pledge)));
        // Every press marks the plan, also one that is cancelled.
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        // One input box per queued text shows the window used every scripted answer and asked no
        // more.
        QCOMPARE(int(platform->inputs.size()), int(typed.size()));
        for (const auto& input : platform->inputs) {
            QCOMPARE(input.caption, QStringLiteral("New Pledge Money"));
            QCOMPARE(input.prompt, QStringLiteral("Enter Pledge Money Amount"));
            // Reopened after No, the box shows the amount as it was before.
            QCOMPARE(input.initialText, QStringLiteral("0.00"));
        }
        QCOMPARE(int(platform->messages.size()), questions);
        for (const auto& message : platform->messages) {
            // Every question in these rows is about the first typed text. Trimming and dropping a
            // leading "$" leaves the figure the question shows after its own "$". For example, "
            // $1,250.50 " becomes "$1,250.50 is a large amount…", keeping the comma.
            QString figure = typed.front().trimmed(); // the question shows one dollar sign
            if (figure.startsWith(u'$'))
                figure.remove(0, 1);
            QCOMPARE(message.text, QStringLiteral("$") + figure + LargeAmountQuestion);
            QCOMPARE(message.kind, MessageKind::Confirmation);
            QCOMPARE(message.buttons, MessageButtons::YesNo);
        }
        // The default sound comes before each question.
        QCOMPARE(std::count(platform->beeps.begin(), platform->beeps.end(), BeepSound::Default), questions);
        // Checking the log entry just before each message confirms that the beep comes before the
        // question, not merely that both happened.
        for (qsizetype i = 0; i < platform->log.size(); ++i)
            if (platform->log[i].startsWith(QStringLiteral("message: ")))
                QCOMPARE(platform->log[i - 1], QStringLiteral("beep"));
    }

    // The texts a user types into the pledge box: an amount as on a cheque is taken (a large
    // one after the question), what is no amount or below nothing is refused with a word and
    // the box asked again, here answered with 25.
    void pledgeTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty when the text is taken
        QTest::addColumn<double>("pledge");
        QTest::addColumn<QString>("caption");
        // A refused text is followed by the scripted "25", so every refused row ends with a $25.00
        // pledge.
        const QString askedAgain = u"$25.00"_s;
        QTest::newRow("50") << u"50"_s << QString() << 50.0 << u"$50.00"_s;
        QTest::newRow("$50") << u"$50"_s << QString() << 50.0 << u"$50.00"_s;
        QTest::newRow("$1,000.50") << u"$1,000.50"_s << QString() << 1000.5 << u"$1000.50"_s;
        QTest::newRow("-20")
            << u"-20"_s
            << u"\"-20\" is less than nothing. Pledge Money is $0.00 or more, such as 300 or "
               u"$1,250.00."_s
            << 25.0 << askedAgain;
        // The surrounding spaces are trimmed before the refusal quotes the text, so " -1400 " is
        // quoted as "-1400".
        QTest::newRow("-1400")
            << u" -1400 "_s
            << u"\"-1400\" is less than nothing. Pledge Money is $0.00 or more, such as 300 "
               u"or $1,250.00."_s
            << 25.0 << askedAgain;
        QTest::newRow("abc") << u"abc"_s
                             << u"\"abc\" is not an amount of money. Type the pledge in dollars and cents, "
                                u"such as 300 or $1,250.00."_s
                             << 25.0 << askedAgain;
    }
    void pledgeTexts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(double, pledge);
        QFETCH(QString, caption);
        // An empty refusal means the text must be accepted at once.
        const bool refused = !refusal.isEmpty();
        // Assigning replaces the queue, so only this row's answers are in it.
        platform->inputAnswers = {typed};
        if (refused) {
            // A refusal needs an Ok to close the error and a second answer for the reopened box.
            platform->inputAnswers.push_back(u"25"_s);
            platform->messageAnswers.push_back(MessageAnswer::Ok);
        } else if (pledge >= 200.0)
            platform->messageAnswers.push_back(MessageAnswer::Yes);

        QTest::mouseClick(button("btnPledgeMoney"), Qt::LeftButton);

        QCOMPARE(int(platform->inputs.size()), refused ? 2 : 1);
        if (refused) {
            QCOMPARE(int(platform->messages.size()), 1);
            QCOMPARE(platform->messages[0].text, refusal);
            QCOMPARE(platform->messages[0].kind, MessageKind::Error);
            // A refusal sounds exactly one simple beep, unlike the default beep that comes before
            // the large-amount question.
            QCOMPARE(platform->beeps, std::vector<BeepSound>{BeepSound::Simple});
        }
        QCOMPARE(double(form->plan().PledgeMoney), double(Real6(pledge)));
        QCOMPARE(button("btnPledgeMoney")->text(), caption);
    }

    // A pledge that is no number is refused with a word and asked again, never read as $0.
    void aPledgeThatIsNoNumberIsRefused()
    {
        // "3OO" uses letters rather than zeros, so reading only its leading digit as 3 would pass
        // silently. The test expects it refused and the second answer, "$30", taken.
        platform->inputAnswers = {u"3OO"_s, u"$30"_s};
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        QTest::mouseClick(button("btnPledgeMoney"), Qt::LeftButton);
        QCOMPARE(int(platform->inputs.size()), 2);
        QCOMPARE(int(platform->messages.size()), 1);
        QCOMPARE(
            platform->messages[0].text,
            u"\"3OO\" is not an amount of money. Type the pledge in dollars and cents, such as 300 or $1,250.00."_s);
        QCOMPARE(platform->messages[0].kind, MessageKind::Error);
        QCOMPARE(button("btnPledgeMoney")->text(), u"$30.00"_s);
        QCOMPARE(double(form->plan().PledgeMoney), 30.0);
    }

    void pledgeMoneyReopensWithThePreviousAmount()
    {
        // The first press sets $150. clearRecords empties what the platform recorded but leaves
        // the window's pledge alone.
        platform->inputAnswers = {QStringLiteral("150")};
        QTest::mouseClick(button("btnPledgeMoney"), Qt::LeftButton);
        platform->clearRecords();
        // 300 raises the question, No reopens the box, and the null answer cancels. Both boxes
        // must open with the $150 in force before this press.
        platform->inputAnswers = {QStringLiteral("300"), std::nullopt};
        platform->messageAnswers = {MessageAnswer::No};
        QTest::mouseClick(button("btnPledgeMoney"), Qt::LeftButton);
        QCOMPARE(int(platform->inputs.size()), 2);
        QCOMPARE(platform->inputs[0].initialText, QStringLiteral("150.00"));
        QCOMPARE(platform->inputs[1].initialText, QStringLiteral("150.00"));
        QCOMPARE(button("btnPledgeMoney")->text(), QStringLiteral("$150.00"));
    }

    // An amount beyond what a plan can hold is refused instead of stopping the program.
    void pledgeMoneyTooLargeForThePlan()
    {
        // "1e40" is a number but too large for the plan. It is refused with an error, and the box
        // reopens with the old "0.00" before 20 is accepted.
        platform->inputAnswers = {QStringLiteral("1e40"), QStringLiteral("20")};
        platform->messageAnswers = {MessageAnswer::Ok};
        QTest::mouseClick(button("btnPledgeMoney"), Qt::LeftButton);
        QCOMPARE(int(platform->messages.size()), 1);
        // The message quotes the text as typed, after a "$", not as a reformatted number.
        QCOMPARE(platform->messages[0].text, QStringLiteral("$1e40 is too large an amount to pledge."));
        QCOMPARE(platform->messages[0].kind, MessageKind::Error);
        QCOMPARE(platform->inputs[1].initialText, QStringLiteral("0.00"));
        QCOMPARE(button("btnPledgeMoney")->text(), QStringLiteral("$20.00"));
    }

    void selectCurrentYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("lastListed");
        // The list always starts at 1990 and ends at the later of 2025 and ten years past today.
        // For 2003, 2013 is earlier than 2025, so 2025 is last; for 2026, 2036 is last.
        QTest::newRow("in the old list") << 2003 << QStringLiteral("2003") << QStringLiteral("2025");
        QTest::newRow("after the old list") << 2026 << QStringLiteral("2026") << QStringLiteral("2036");
        QTest::newRow("far ahead") << 2091 << QStringLiteral("2091") << QStringLiteral("2101");
        QTest::newRow("first listed year") << 1990 << QStringLiteral("1990") << QStringLiteral("2025");
        // A clock before 1995 still selects 1995, although 1990 is the first year listed.
        QTest::newRow("clock before the list") << 1985 << QStringLiteral("1995") << QStringLiteral("2025");
    }
    void selectCurrentYear()
    {
        QFETCH(int, year);
        QFETCH(QString, selected);
        QFETCH(QString, lastListed);
        makeForm({year, 6, 30});
        QComboBox* box = combo("cboxStartYear");
        QCOMPARE(box->currentText(), selected);
        QCOMPARE(form->document().StartYear(), selected.toInt());
        QCOMPARE(box->itemText(0), QStringLiteral("1990"));
        QCOMPARE(box->itemText(box->count() - 1), lastListed);
        // Each year is one more than the one before, so the list has no gaps however far it was
        // extended.
        for (int i = 1; i < box->count(); ++i)
            QCOMPARE(box->itemText(i).toInt(), box->itemText(i - 1).toInt() + 1);
        // Picking the year while the window is built does not count as a change.
        QCOMPARE(modifiedMark(), QString());
    }

    // The program runs on into a new year: the list grows to hold it.
    void selectCurrentYearAfterTheClockMoves()
    {
        QComboBox* box = combo("cboxStartYear");
        // Starting at 1990 shows that SelectCurrentYear replaces an earlier choice rather than
        // keeping it.
        chooseItem(box, 0);
        QCOMPARE(form->document().StartYear(), 1990);
        platform->date = {2040, 1, 1};
        form->SelectCurrentYear();
        QCOMPARE(box->currentText(), QStringLiteral("2040"));
        QCOMPARE(form->document().StartYear(), 2040);
        QCOMPARE(box->itemText(box->count() - 1), QStringLiteral("2050"));
        // 2040 directly follows 2039, showing the list was extended year by year up to 2050.
        QCOMPARE(box->findText(QStringLiteral("2040")), box->findText(QStringLiteral("2039")) + 1);
        platform->date = {1970, 1, 1};
        form->SelectCurrentYear();
        // A clock set back before 1995 falls to 1995 here as well.
        QCOMPARE(box->currentText(), QStringLiteral("1995"));
        QCOMPARE(form->document().StartYear(), 1995);
    }

    void markAndCommandEnabling()
    {
        // MarkModified and MarkUnmodified set the status text and the document flag together.
        form->MarkModified();
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        QVERIFY(form->document().Modified());
        form->MarkUnmodified();
        QCOMPARE(modifiedMark(), QString());
        QVERIFY(!form->document().Modified());

        // These two calls switch the same four controls: the save commands and both analysis
        // buttons.
        form->EnablePlanCommands();
        for (const char* name : {"menuSave", "menuSaveAs"})
            QVERIFY(action(name)->isEnabled());
        for (const char* name : {"IndividualBtn", "MultipleBtn"})
            QVERIFY(button(name)->isEnabled());
        form->DisablePlanCommands();
        for (const char* name : {"menuSave", "menuSaveAs"})
            QVERIFY(!action(name)->isEnabled());
        for (const char* name : {"IndividualBtn", "MultipleBtn"})
            QVERIFY(!button(name)->isEnabled());
    }

    void menusAndShortcuts()
    {
        auto* file = child<QMenu>(form.get(), "menuFile");
        QCOMPARE(file->title(), QStringLiteral("&File"));
        QStringList items;
        // Separators are recorded as "-", so the expected list fixes both the order and the
        // grouping of the menu.
        for (QAction* a : file->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items,
                 (QStringList{u"&New"_s, u"&Open..."_s, u"-"_s, u"&Save"_s, u"Save &As..."_s, u"-"_s,
                              u"&Import Creditors from CSV..."_s, u"-"_s, u"&Delete"_s, u"-"_s, u"E&xit"_s}));
        auto* help = child<QMenu>(form.get(), "menuHelp");
        QCOMPARE(help->title(), QStringLiteral("&Help"));
        // The help menu holds exactly two items.
        QCOMPARE(help->actions().size(), 2);
        QCOMPARE(help->actions()[0]->text(), QStringLiteral("&Contents"));
        QCOMPARE(help->actions()[1]->text(), QStringLiteral("&About..."));

        QCOMPARE(action("menuNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(action("menuOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(action("menuSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(action("menuExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(action("Help1")->shortcut(), QKeySequence(Qt::Key_F1));
    }

    void f1OpensTheHelpContents()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // F1 and the menu item both ask the platform for help page 1, so each records one entry.
        QTest::keyClick(form.get(), Qt::Key_F1);
        QCOMPARE(platform->helpNumbers, std::vector<int>{1});
        action("Help1")->trigger();
        QCOMPARE(platform->helpNumbers, (std::vector<int>{1, 1}));
    }

    void quitShortcutClosesTheWindow()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
        // QTRY_VERIFY polls because the close may be handled later in the event loop rather than
        // during keyClick.
        QTRY_VERIFY(!form->isVisible());
    }

    void aboutIsShownModally()
    {
        // The about box is supplied by the test, so its state can be read while it is open.
        QDialog about;
        form->setAboutBox(&about);
        bool wasModal = false;
        // A zero-delay timer fires inside the dialog's own event loop while trigger is blocked in
        // it, so wasModal records the dialog as shown and modal. accept then ends that loop and
        // trigger returns.
        QTimer::singleShot(0, &about, [&] {
            wasModal = about.isVisible() && about.isModal();
            about.accept();
        });
        action("menuAbout")->trigger();
        QVERIFY(wasModal);
    }

    void fileMenuEnablesSaveOnlyWithCreditors()
    {
        // Even after the commands are switched on, opening the File menu re-checks them and turns
        // saving off because the plan has no creditors.
        form->EnablePlanCommands();
        form->menuFileClick();
        QVERIFY(!action("menuSave")->isEnabled());
        QVERIFY(!action("menuSaveAs")->isEnabled());
    }

    void bringForwardRestoresAMinimisedWindow()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Minimising is asynchronous on most window systems, so the state is polled before and
        // after bringForward.
        form->showMinimized();
        QTRY_VERIFY(form->isMinimized());
        form->bringForward();
        QTRY_VERIFY(!form->isMinimized());
        QVERIFY(form->isVisible());
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The moc include supplies the meta-object
// code for the Q_OBJECT class declared in this file.
QTEST_MAIN(MainFormTest)
#include "mainwindow_test.moc"
