// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a keyboard user and a screen reader meet it: where the highlight may
// rest, how Tab and the list keys move, what the accessibility tree says, how figures too
// wide for their place are shown, how far the drop-downs open and how a crafted name looks.
// Plans are opened from files written here, the creditor dialog's showing is scripted.

#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "gui/app/creditorgrid.h"
#include "gui/app/mainwindow.h"
#include "gui/entry/creditordialog.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/testplan.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace pq;
using namespace Qt::StringLiterals;

namespace {

// Returns an empty string when Qt has no accessible interface for the object, so a missing
// interface shows up as a failed name comparison rather than a crash.
QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

// Every test slot runs between init and cleanup, which build a new temporary folder, fake
// platform, main form and creditor dialog, so nothing carries over from one test to the next.
class MainFormAccessTest : public QObject {
    Q_OBJECT

private:
    // Holds the plan file that openPlan writes; cleanup releases it last, after the form that read
    // from it.
    std::unique_ptr<QTemporaryDir> dir;
    // The form and dialog are built on this object. Tests queue its answers in fileAnswers and
    // inputAnswers and read its log and inputs. Cleanup fails the test if its unexpected list is
    // not empty.
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TMainForm> form;
    // Set in init and handed to the form. Its modal runner records a line in openings instead of
    // showing the dialog.
    TCreditorInfo* dialog = nullptr;
    QStringList openings; // "<caption>: <name>" of each showing of the creditor dialog

    // Looks the grid up by object name on each call instead of keeping a pointer.
    CreditorGrid* grid() { return child<CreditorGrid>(form.get(), QStringLiteral("sgridCreditorInfo")); }
    // What a cell of the grid gives for a role: what it shows, its tooltip, what a reader hears.
    QString gridCell(int row, int column, int role = Qt::DisplayRole)
    {
        // Reads the grid model's own data for a role. An index outside the model gives an empty
        // QVariant, so the result is an empty string.
        return grid()->model()->index(row, column).data(role).toString();
    }
    QWidget* control(const char* name) { return child<QWidget>(form.get(), QString::fromLatin1(name)); }
    QLabel* label(const char* name) { return child<QLabel>(form.get(), QString::fromLatin1(name)); }
    // Counts from the plan, not from the grid's rows, so the checks cover the data the list
    // commands change.
    int count() { return form->plan().CreditorCount; }
    // selectedRows(1) returns only rows whose every column is selected, so a row with just one
    // highlighted cell is not counted.
    QList<int> highlightedRows()
    {
        QList<int> rows;
        for (const QModelIndex& index : grid()->selectionModel()->selectedRows(1))
            rows << index.row();
        return rows;
    }
    // The rule of the list: the current row and the one highlighted row are the same, and in
    // the list (row 0 when the list is empty).
    void verifyOnRow(int row)
    {
        QCOMPARE(grid()->currentRow(), row);
        // Checking for exactly one row also rules out a leftover highlight beside the current row.
        QCOMPARE(highlightedRows(), QList<int>({row}));
    }

    // Opens a plan of `n` creditors C1, C2, ... (or the given plan) through File > Open.
    void openPlan(const PlanValues& plan)
    {
        // Every call uses the same path, so a second openPlan in one test overwrites the first
        // file.
        const QString file = dir->filePath(QStringLiteral("plan.PQL"));
        WritePlanFile(file.toStdString(), testing::recordOf(plan));
        // The fake platform gives this path as the answer to the open-file prompt that
        // menuOpenClick raises.
        platform->fileAnswers.push_back(file);
        form->menuOpenClick();
        QCOMPARE(count(), int(plan.CreditorCount));
        // Clears what opening recorded, so later checks of the platform log see only what the test
        // itself caused.
        platform->clearRecords();
    }
    void openCreditors(int n)
    {
        PlanValues plan = testing::emptyPlan();
        // For n = 3 the names are C1, C2 and C3, with balances 1000, 2000 and 3000. Row r of the
        // grid therefore holds creditor C(r+1).
        for (int i = 1; i <= n; ++i)
            testing::addCreditor(plan, "C" + std::to_string(i), 10, 1000.0L * i, 50, 15);
        openPlan(plan);
    }
    void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, k, modifiers);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        platform = std::make_unique<FakePlatform>();
        form = std::make_unique<TMainForm>(*platform);
        dialog = new TCreditorInfo(*platform, form.get());
        // Records the caption and the name field, then answers Rejected as if the user had
        // cancelled. The plan is left to what the command itself does.
        dialog->setModalRunner([this](QDialog& shown) {
            openings << shown.windowTitle() + QStringLiteral(": ") +
                            child<QLineEdit>(&shown, QStringLiteral("EditName"))->text();
            return int(QDialog::Rejected);
        });
        form->setCreditorInfo(dialog);
        openings.clear();
        // Key clicks and focus moves need an active window. QVERIFY stops the test here if the
        // window never becomes active.
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup()
    {
        // Lists every call the fake platform did not expect, so the failure message names them.
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(QStringLiteral(", "))));
        // The form is released before the platform it was built on, and the folder last.
        form.reset();
        platform.reset();
        dir.reset();
    }

    // ---- The highlight is the row the commands act on -----------------------------------

    void aClickBelowTheListHighlightsTheLastCreditor()
    {
        openCreditors(5);
        // With five creditors the list holds rows 0 to 4. The click lands on a cell past them; it
        // must beep once and move the highlight to row 4.
        grid()->setCurrentCell(1, 1);
        const QRect empty = grid()->visualRect(grid()->model()->index(6, 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, empty.center());
        // Compares the whole log. This works only because openPlan cleared what opening recorded.
        QCOMPARE(platform->log, QStringList({QStringLiteral("beep")}));
        verifyOnRow(4);
        // The later check of openings shows that this double click opened no dialog.
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, empty.center());
        verifyOnRow(4);

        control("btnEdit")->setFocus();
        // Edit acts on the highlighted row 4, which is creditor C5.
        QTest::keyClick(control("btnEdit"), Qt::Key_Space);
        QCOMPARE(openings, QStringList({QStringLiteral("Edit Creditor Information: C5")}));
        verifyOnRow(4);
    }

    void theKeysNeverLeaveTheHighlightBelowTheList_data()
    {
        QTest::addColumn<int>("creditors");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("row");
        // Each row gives the creditor count, the starting row, the key and modifiers pressed three
        // times, and the row expected after. "first, Down" is the only case that stops short of
        // the end: 0 → 1 → 2 → 3.
        QTest::newRow("empty, Down") << 0 << 0 << int(Qt::Key_Down) << 0 << 0;
        QTest::newRow("empty, Page Down") << 0 << 0 << int(Qt::Key_PageDown) << 0 << 0;
        QTest::newRow("empty, End") << 0 << 0 << int(Qt::Key_End) << 0 << 0;
        QTest::newRow("empty, Ctrl+End") << 0 << 0 << int(Qt::Key_End) << int(Qt::ControlModifier) << 0;
        QTest::newRow("last, Down") << 5 << 4 << int(Qt::Key_Down) << 0 << 4;
        // Page Down from row 1 is held at the last row, 4.
        QTest::newRow("middle, Page Down") << 5 << 1 << int(Qt::Key_PageDown) << 0 << 4;
        QTest::newRow("first, Ctrl+End") << 5 << 0 << int(Qt::Key_End) << int(Qt::ControlModifier) << 4;
        QTest::newRow("first, Down") << 5 << 0 << int(Qt::Key_Down) << 0 << 3;
        // Thirty creditors, so the list is longer than the view.
        QTest::newRow("full, Ctrl+End") << 30 << 0 << int(Qt::Key_End) << int(Qt::ControlModifier) << 29;
    }

    void theKeysNeverLeaveTheHighlightBelowTheList()
    {
        QFETCH(int, creditors);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, row);
        if (creditors > 0)
            openCreditors(creditors);
        // Keys go to the focused widget, so the grid needs focus first.
        grid()->setFocus();
        grid()->setCurrentCell(from, 1);
        for (int i = 0; i < 3; ++i) // pressed again at the end of the list, too
            QTest::keyClick(grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        verifyOnRow(row);
    }

    void theScrollBarMovesTheViewNotTheHighlight()
    {
        openCreditors(5);
        grid()->setCurrentCell(3, 1);
        // Scrolling the view to its end must leave the current row where it was. The following
        // Down then moves from row 3 to row 4.
        grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->maximum());
        verifyOnRow(3);
        QTest::keyClick(grid(), Qt::Key_Down);
        verifyOnRow(4);
    }

    // ---- Tab leaves the grid; the list keys run the list commands -------------------------

    // Tab visits every control once in the order they stand on the window: the settings bar
    // from left to right, the grid, the list buttons, the two analysis buttons; Shift+Tab
    // walks it back. Ctrl+Tab leaves the grid as Tab does.
    void tabVisitsEveryControlInLayoutOrder()
    {
        openCreditors(2);
        // Fourteen controls. Each walk presses the key fourteen times and records fifteen names,
        // ending back on the first control.
        const QStringList order = {u"cboxStartMonth"_s, u"cboxStartYear"_s, u"cboxStrategy"_s,
                                   u"btnPledgeMoney"_s, u"cboxPlan"_s,      u"sgridCreditorInfo"_s,
                                   u"btnSort"_s,        u"btnAdd"_s,        u"btnEdit"_s,
                                   u"btnDelete"_s,      u"btnMoveUp"_s,     u"btnMoveDn"_s,
                                   u"IndividualBtn"_s,  u"MultipleBtn"_s};
        // Once round each way, from the first control back to it.
        const auto walk = [this, &order](Qt::Key k, Qt::KeyboardModifiers modifiers) {
            control("cboxStartMonth")->setFocus();
            QStringList visited = {QApplication::focusWidget()->objectName()};
            for (qsizetype i = 0; i < order.size(); ++i) {
                key(QApplication::focusWidget(), k, modifiers);
                visited << QApplication::focusWidget()->objectName();
            }
            return visited;
        };
        QStringList backward = walk(Qt::Key_Backtab, Qt::ShiftModifier);
        // The backward walk visits month, MultipleBtn, …, cboxStartYear, month. Reversed, it reads
        // month, cboxStartYear, …, MultipleBtn, month, which is the same list the forward walk
        // must give.
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(walk(Qt::Key_Tab, Qt::NoModifier), QStringList{order} << order.front());
        QCOMPARE(backward, QStringList{order} << order.front());
        grid()->setFocus();
        // Ctrl+Tab from the grid goes to btnSort, the control after the grid in the order.
        key(grid(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), control("btnSort"));
    }

    // Each setting is reached from the grid by Shift+Tab and changed by its keys, through the
    // same handler as a choice with the mouse: the plan takes the value, and the month, the
    // strategy and the repayment plan mark it modified (the year does not).
    void theSettingsChangeByKeyboard_data()
    {
        QTest::addColumn<QString>("name");
        // From the grid, Shift+Tab reaches cboxPlan once, btnPledgeMoney twice, cboxStrategy three
        // times, the year four times and the month five times.
        QTest::addColumn<int>("backtabs"); // Shift+Tab presses from the grid
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("modified");
        QTest::newRow("start month, Down") << u"cboxStartMonth"_s << 5 << int(Qt::Key_Down) << 2 << 3 << true;
        // Twelve months, so End from index 0 lands on index 11.
        QTest::newRow("start month, End") << u"cboxStartMonth"_s << 5 << int(Qt::Key_End) << 0 << 11 << true;
        QTest::newRow("start year, Up") << u"cboxStartYear"_s << 4 << int(Qt::Key_Up) << 10 << 9 << false;
        QTest::newRow("start year, Down")
            << u"cboxStartYear"_s << 4 << int(Qt::Key_Down) << 10 << 11 << false;
        QTest::newRow("strategy, Down") << u"cboxStrategy"_s << 3 << int(Qt::Key_Down) << 0 << 1 << true;
        QTest::newRow("strategy, Up") << u"cboxStrategy"_s << 3 << int(Qt::Key_Up) << 2 << 1 << true;
        QTest::newRow("repayment plan, Down") << u"cboxPlan"_s << 1 << int(Qt::Key_Down) << 0 << 1 << true;
        QTest::newRow("repayment plan, Home") << u"cboxPlan"_s << 1 << int(Qt::Key_Home) << 1 << 0 << true;
    }
    void theSettingsChangeByKeyboard()
    {
        QFETCH(QString, name);
        QFETCH(int, backtabs);
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, modified);
        auto* box = child<QComboBox>(form.get(), name);
        // Sets the starting value before focus moves.
        box->setCurrentIndex(from);
        grid()->setFocus();
        for (int i = 0; i < backtabs; ++i)
            this->key(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), box);

        this->key(box, Qt::Key(key));

        QCOMPARE(box->currentIndex(), to);
        const auto& plan = form->plan();
        if (name == u"cboxStartMonth")
            QCOMPARE(int(plan.StartMonth), to + 1);
        else if (name == u"cboxStartYear")
            QCOMPARE(int(form->document().StartYear()), box->itemText(to).left(4).toInt());
        else if (name == u"cboxStrategy")
            QCOMPARE(int(plan.Strategy), to);
        else
            QCOMPARE(int(plan.RepaymentPlan), to);
        // The modified state is read from the status bar label's text.
        QCOMPARE(label("StatusBarModified")->text() == u"Modified", modified);
    }

    // Space and Enter on the Pledge Money button ask for the amount as a click does.
    void thePledgeMoneyButtonAnswersTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void thePledgeMoneyButtonAnswersTheKeyboard()
    {
        QFETCH(int, key);
        platform->inputAnswers = {u"150"_s};
        grid()->setFocus();
        // Two Shift+Tabs from the grid pass cboxPlan and stop on btnPledgeMoney.
        for (int i = 0; i < 2; ++i)
            this->key(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), control("btnPledgeMoney"));

        this->key(control("btnPledgeMoney"), Qt::Key(key));

        // Exactly one prompt must have been raised for the key press, with the queued answer
        // "150".
        QCOMPARE(int(platform->inputs.size()), 1);
        QCOMPARE(platform->inputs[0].caption, u"New Pledge Money"_s);
        QCOMPARE(double(form->plan().PledgeMoney), 150.0);
        // The button's accessible name follows the new amount, shown with a dollar sign and two
        // decimals.
        QCOMPARE(accessibleName(control("btnPledgeMoney")), u"Pledge Money: $150.00"_s);
    }

    // Enter on a focused button presses it, as Space does.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        control("btnAdd")->setFocus();
        this->key(control("btnAdd"), Qt::Key(key));
        // No plan is open, and Add opens the dialog with an empty name field.
        QCOMPARE(openings, QStringList({QStringLiteral("Add Creditor Information: ")}));
    }

    void theListKeysRunTheListCommands()
    {
        openCreditors(3);
        grid()->setFocus();
        grid()->setCurrentCell(1, 1);
        // Return and F2 both edit the highlighted row 1 (C2). Insert adds, and each opens the
        // dialog.
        key(grid(), Qt::Key_Return);
        key(grid(), Qt::Key_F2);
        key(grid(), Qt::Key_Insert);
        QCOMPARE(openings, QStringList({QStringLiteral("Edit Creditor Information: C2"),
                                        QStringLiteral("Edit Creditor Information: C2"),
                                        QStringLiteral("Add Creditor Information: ")}));
        // Delete removes row 1 without opening a dialog, so C3 moves up to row 1.
        key(grid(), Qt::Key_Delete);
        QCOMPARE(count(), 2);
        // cellText takes the column first and then the row, the reverse order of gridCell.
        QCOMPARE(form->cellText(1, 1), QStringLiteral("C3"));
        QCOMPARE(label("StatusBarModified")->text(), QStringLiteral("Modified"));
    }

    void everyFileCommandHasAKey()
    {
        // Whatever the desktop's key scheme binds, New, Open, Save, Save As and Exit each have
        // a key: a keyboard user saves under a new name without the mouse.
        for (const char* name : {"menuNew", "menuOpen", "menuSave", "menuSaveAs", "menuExit"}) {
            auto* command = form->findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY(command);
            // The action's name is the failure message, so it shows which command has no key.
            QVERIFY2(!command->shortcuts().isEmpty(), name);
        }
    }

    // ---- What a screen reader hears --------------------------------------------------------

    // The setting boxes are heard by what they set and the value they show, and their hints
    // follow that value, whether it was chosen or a plan's opening set it.
    void settingBoxesAreNamedByWhatTheySetAndTheirValue()
    {
        const auto description = [](QObject* object) {
            return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
        };
        const auto* year = qobject_cast<QComboBox*>(control("cboxStartYear"));
        const auto* startMonth = qobject_cast<QComboBox*>(control("cboxStartMonth"));
        // Compared to whatever text the boxes show, so these two checks hold whatever start month
        // and year a new form has.
        QCOMPARE(accessibleName(control("cboxStartMonth")), u"Start month: "_s + startMonth->currentText());
        QCOMPARE(accessibleName(control("cboxStartYear")), u"Start year: "_s + year->currentText());
        // These are the values of a new form before any plan is opened.
        QCOMPARE(accessibleName(control("cboxStrategy")), u"Payoff Strategy: Annual Percentage Rate"_s);
        QCOMPARE(accessibleName(control("cboxPlan")), u"Repayment Plan: Immediate"_s);
        QCOMPARE(description(control("cboxPlan")), u"Pledge Money used immediately"_s);

        // The 7 sets the start month, which the box shows as "Jul".
        PlanValues plan = testing::emptyPlan(7);
        testing::addCreditor(plan, "Visa", 18, 1234.5L, 40, 15);
        plan.Strategy = strategy::QuickElimination;
        plan.RepaymentPlan = repayment::Deferred;
        openPlan(plan);
        QCOMPARE(accessibleName(control("cboxStartMonth")), u"Start month: Jul"_s);
        QCOMPARE(accessibleName(control("cboxStrategy")), u"Payoff Strategy: Quick Elimination"_s);
        QCOMPARE(description(control("cboxStrategy")), u"Entries sorted by how fast they can be paid off"_s);
        QCOMPARE(accessibleName(control("cboxPlan")), u"Repayment Plan: Deferred"_s);
        QCOMPARE(description(control("cboxPlan")), u"Pledge Money use deferred by one month"_s);

        // Chosen by keys: the name changes with the value and a reader is told.
        QWidget* month = control("cboxStartMonth");
        month->setFocus();
        // Down from Jul gives Aug, and the plan's StartMonth becomes 8.
        key(month, Qt::Key_Down);
        QCOMPARE(accessibleName(month), u"Start month: Aug"_s);
        QCOMPARE(form->plan().StartMonth, 8);
        QCOMPARE(QAccessible::queryAccessibleInterface(month)->role(), QAccessible::ComboBox);
        // A reader gets the value from the Value text as well as from the name.
        QCOMPARE(QAccessible::queryAccessibleInterface(month)->text(QAccessible::Value), u"Aug"_s);
    }

    void valuesReachTheAccessibilityTree()
    {
        QCOMPARE(accessibleName(label("StatusBarModified")), QStringLiteral("Not modified"));
        QCOMPARE(accessibleName(label("StatusBarFileName")), QStringLiteral("File: none"));
        PlanValues plan = testing::emptyPlan();
        testing::addCreditor(plan, "Visa", 18, 1234.5L, 40, 15);
        testing::addCreditor(plan, "Car", 7, 9000, 300, 300);
        plan.PledgeMoney = 125.5L;
        openPlan(plan);
        // The balance total is 1234.50 + 9000 = 10,234.50, and the payment total is 40 + 300 =
        // 340.00.
        QCOMPARE(accessibleName(label("TotalBarCreditors")), QStringLiteral("Number of creditors: 2"));
        QCOMPARE(accessibleName(label("TotalBarBalance")),
                 QStringLiteral("Total Current Balance: $10,234.50"));
        QCOMPARE(accessibleName(label("TotalBarPayment")), QStringLiteral("Total Monthly Pmt: $340.00"));
        // The status bar names only the file, not its folder.
        QCOMPARE(accessibleName(label("StatusBarFileName")), QStringLiteral("File: plan.PQL"));
        QCOMPARE(accessibleName(label("StatusBarModified")), QStringLiteral("Not modified"));
        QCOMPARE(accessibleName(control("btnPledgeMoney")), QStringLiteral("Pledge Money: $125.50"));
        // Calls the month handler directly, which marks the plan modified without any key press.
        form->cboxStartMonthChange();
        QCOMPARE(accessibleName(label("StatusBarModified")), QStringLiteral("Modified"));

        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid());
        QVERIFY(table && table->tableInterface());
        QStringList headers;
        // One header per grid column, read through the first row's cells.
        for (int column = 0; column < TMainForm::GridColumns; ++column) {
            QAccessibleInterface* cell = table->tableInterface()->cellAt(0, column);
            QVERIFY(cell && cell->tableCellInterface());
            const QList<QAccessibleInterface*> header = cell->tableCellInterface()->columnHeaderCells();
            // An empty string stands for a missing header, so the list comparison shows where the
            // gap is.
            headers << (header.isEmpty() ? QString() : header.first()->text(QAccessible::Name));
            // Made for the caller and kept by no one: handed to the cache to be deleted.
            for (QAccessibleInterface* made : header)
                QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(made));
        }
        QCOMPARE(headers, QStringList({QStringLiteral("Row"), QStringLiteral("Creditor Name"),
                                       QStringLiteral("APR"), QStringLiteral("Current Balance"),
                                       QStringLiteral("Monthly Pmt"), QStringLiteral("Payment Cap")}));
        // Row 1 is Car. The grid cell gives the balance with separators but no dollar sign, unlike
        // the total bar.
        QCOMPARE(table->tableInterface()->cellAt(1, 3)->text(QAccessible::Name), QStringLiteral("9,000.00"));
    }

    void everyChildOfTheGridIsValid()
    {
        openCreditors(3);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid());
        QVERIFY(table);
        // Any "Invalid index" warning from Qt while the children are walked fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Invalid index")));
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* cell = table->child(i);
            QVERIFY2(cell, qPrintable(QString::number(i)));
            // Each child must map back to its own index.
            QCOMPARE(table->indexOfChild(cell), i);
        }
    }

    // ---- Figures wider than their place -----------------------------------------------------

    void wideFiguresAreElidedVisiblyAndKeptWhole()
    {
        PlanValues plan = testing::emptyPlan();
        // A name of twelve W's, a balance of ten trillion and a payment of 36.25 billion, all too
        // wide for their columns.
        testing::addCreditor(plan, "WWWWWWWWWWWW", 18, 10000000000000.0L, 36250000000.0L, 15);
        testing::addCreditor(plan, "Small", 9, 22704.0L, 642.0L, 15);
        openPlan(plan);
        const QFontMetrics metrics(grid()->font());
        const QString wholeBalance = form->cellText(3, 0).trimmed();
        // The whole balance has no thousands separators.
        QCOMPARE(wholeBalance, QStringLiteral("10000000000000.00"));
        for (int column = 1; column < TMainForm::GridColumns; ++column) {
            for (int row = 0; row < 2; ++row) {
                const QString whole = form->cellText(column, row).trimmed();
                const QString shown = gridCell(row, column).trimmed();
                // What is painted fits its column, or says it is cut.
                const int room = grid()->columnWidth(column) - 6;
                // U+2026 is the ellipsis character that marks a cut text.
                QVERIFY2(metrics.horizontalAdvance(shown) <= room || shown.contains(QChar(0x2026)),
                         qPrintable(shown));
                if (shown != whole) {
                    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
                    // When the painted text is cut, the tooltip carries the whole text.
                    QCOMPARE(gridCell(row, column, Qt::ToolTipRole), whole);
                }
                // A reader always hears the whole text, cut or not.
                QCOMPARE(gridCell(row, column, Qt::AccessibleTextRole), whole);
            }
        }
        // The row 0 balance, the total balance label and the twelve-W name must each actually be
        // cut.
        QVERIFY(gridCell(0, 3).contains(QChar(0x2026)));
        QVERIFY(label("TotalBarBalance")->text().contains(QChar(0x2026)));
        QVERIFY(gridCell(0, 1).contains(QChar(0x2026)));

        struct Total {
            const char* name;
            const char* caption;
            const char* whole;
        };
        // The totals are 10000000000000 + 22704 = 10000000022704.00 and 36250000000 + 642 =
        // 36,250,000,642.00.
        for (const Total& total : {Total{"TotalBarBalance", "Total Current Balance", "$10000000022704.00"},
                                   Total{"TotalBarPayment", "Total Monthly Pmt", "$36,250,000,642.00"}}) {
            QLabel* panel = label(total.name);
            const QString whole = QString::fromLatin1(total.whole);
            const QString shown = panel->text().trimmed();
            // The label text must fit inside the label's contents rectangle.
            QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                     qPrintable(shown));
            QVERIFY2(shown == whole || shown.contains(QChar(0x2026)), qPrintable(shown));
            // A tooltip is set only when the label shows less than the whole text.
            QCOMPARE(panel->toolTip(), shown == whole ? QString() : whole);
            // The accessible name always carries the caption and the whole value.
            QCOMPARE(accessibleName(panel),
                     QString::fromLatin1(total.caption) + QStringLiteral(": ") + whole);
        }
        // PAYQUELL_SCREENSHOT_DIR=dir keeps a picture of the list for a look.
        const QString shots = qEnvironmentVariable("PAYQUELL_SCREENSHOT_DIR");
        // The picture is taken only when the variable is set.
        if (!shots.isEmpty())
            QVERIFY(form->grab().save(shots + QStringLiteral("/mainform_wide.png")));
    }

    // ---- Drop-downs ---------------------------------------------------------------------------

    void theDropDownsOpenToTheirLines_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lines");
        // Twelve months, seven years, three strategies and two repayment plans.
        QTest::newRow("month") << QStringLiteral("cboxStartMonth") << 12;
        QTest::newRow("year") << QStringLiteral("cboxStartYear") << 7;
        QTest::newRow("strategy") << QStringLiteral("cboxStrategy") << 3;
        QTest::newRow("plan") << QStringLiteral("cboxPlan") << 2;
    }

    void theDropDownsOpenToTheirLines()
    {
        QFETCH(QString, box);
        QFETCH(int, lines);
        auto* combo = child<QComboBox>(form.get(), box);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        // Waits, because the popup may not be visible as soon as showPopup returns.
        QTRY_VERIFY(view->isVisible());
        const int rowHeight = view->sizeHintForRow(0);
        // Rounds the viewport height to the nearest whole row. For example, a height of 236 with
        // rows of 20 gives (236 + 10) / 20 = 12 lines.
        const int shownLines = (view->viewport()->height() + rowHeight / 2) / rowHeight;
        // Hidden before the comparison so a failed QCOMPARE, which returns at once, leaves no
        // popup open.
        combo->hidePopup();
        QCOMPARE(shownLines, lines);
        // The list opens at the box, not from the top of the screen.
        QVERIFY(view->window()->geometry().top() >= combo->mapToGlobal(QPoint(0, 0)).y() - lines * rowHeight);
    }

    // ---- Names from crafted files ---------------------------------------------------------

    void controlCharactersInANameAreNotShownButKept()
    {
        PlanValues plan = testing::emptyPlan();
        // The literal is split after \x1f because "\x1fa" would be read as one hex escape. The
        // length 7 keeps all seven bytes: V, i, \x01, s, \x1f, a and \x7f.
        testing::addCreditor(plan,
                             std::string("Vi\x01s\x1f"
                                         "a\x7f",
                                         7),
                             18, 1000, 40, 15);
        testing::addCreditor(plan, "Car", 7, 9000, 300, 300);
        openPlan(plan);
        // The grid shows "Visa", with the three control bytes dropped.
        QCOMPARE(gridCell(0, 1), QStringLiteral("Visa"));
        QCOMPARE(gridCell(0, 1, Qt::AccessibleTextRole), QStringLiteral("Visa"));
        // The stored bytes stay as they were, also through a list command.
        form->selectRow(0);
        // Moves Visa from row 0 to row 1.
        form->btnMoveDnClick();
        // Plan entry 2 holds the creditor now shown at row 1. Its bytes must be unchanged by the
        // move.
        QCOMPARE(form->plan().CreditorName[2].str(), std::string("Vi\x01s\x1f"
                                                                 "a\x7f",
                                                                 7));
        QCOMPARE(gridCell(1, 1), QStringLiteral("Visa"));
    }
};

// Creates the application and runs each private slot, with init before and cleanup after each one.
// The moc include is needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(MainFormAccessTest)
#include "mainwindow_access_test.moc"
