// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's creditor list commands, driven through the buttons and the grid with the
// real creditor dialog; the dialog's modal showing is scripted, and the scripted platform
// answers the message boxes.

#include "core/plan/planfile.h"
#include "core/text/moneytext.h"
#include "gui/app/creditorgrid.h"
#include "gui/app/mainwindow.h"
#include "gui/entry/creditordialog.h"
#include "gui/reduction/debtreductionwindow.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/testplan.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

using namespace pq;

namespace {

// One creditor as the user types it into the dialog.
struct Entry {
    QString name;
    QString apr;
    QString balance;
    QString payment;
    // Typed into EditCap. A card keeps this 15 unless the entry says otherwise; every loan here
    // passes an empty cap, and aLoanTakesItsPaymentAsCap checks that the grid then shows the
    // payment in the cap column.
    QString cap = QStringLiteral("15");
    // Decides which radio button runDialog clicks: EntryRadioBtn1 for a loan, EntryRadioBtn0 for a
    // card.
    bool loan = false;
};

// What the dialog showed when it opened.
struct Opening {
    // The window title, which tells the two uses of the one dialog apart: "Add Creditor
    // Information" or "Edit Creditor Information".
    QString caption;
    QString name, apr, balance, payment, cap;
    // True when EditCap is not hidden. An Edit of a loan opens with it hidden, as
    // editHandsTheSelectedRowToTheDialog checks.
    bool capShown = false;
    bool loanChecked = false;
};

// Compared whole against the platform log, so the two spaces after the first period must stay as
// they are.
const QString MaximumEntries =
    QStringLiteral("The maximum number of entries has already been reached.  You can't enter any more.");

} // namespace

class MainFormListTest : public QObject {
    Q_OBJECT

private:
    // Records beeps, messages and a combined log, and answers message boxes from messageAnswers.
    // cleanup fails the test if anything landed in unexpected.
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TMainForm> form;
    // Made afresh in each init with the form as parent, and handed to the form through
    // setCreditorInfo.
    TCreditorInfo* dialog = nullptr;
    // The creditor names in the order the Debt Reduction window received them, per opening.
    QList<QStringList> reductionOpenings;
    // Consumed front first, one per showing of the dialog. cleanup requires it empty, so a
    // scripted entry that no dialog used fails the test.
    std::deque<std::optional<Entry>> entries; // nullopt: the user cancels
    // One record per showing, appended in the order the dialog opened.
    QList<Opening> openings;

    CreditorGrid* grid() { return child<CreditorGrid>(form.get(), "sgridCreditorInfo"); }
    QPushButton* button(const char* name) { return child<QPushButton>(form.get(), name); }
    QString labelText(const char* name) { return child<QLabel>(form.get(), name)->text(); }
    // Rows are 0-based. The columns, as the asserts show, are the number (" 1"), the name, the
    // rate, the balance, the payment and the cap; the number columns are padded with leading
    // spaces.
    QString cell(int column, int row) { return form->cellText(column, row); }
    // 0-based like the grid. The plan's arrays begin at 1, so the selected row r is plan index r +
    // 1.
    int selected() { return grid()->currentRow(); }
    int count() { return form->plan().CreditorCount; }
    QStringList names()
    {
        QStringList list;
        for (int row = 0; row < count(); ++row)
            list << cell(1, row);
        return list;
    }
    // Empty while the document is unmodified, "Modified" once it is changed.
    QString modifiedMark() { return labelText("StatusBarModified"); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // The dialog's showing: records what it opened with, then types the next entry and
    // presses OK, or presses Cancel.
    int runDialog(QDialog& shown)
    {
        auto text = [&](const char* name) { return child<QLineEdit>(&shown, name)->text(); };
        // Taken before anything is typed, so an Edit's record holds the values the form handed
        // over, such as "9000.00".
        openings << Opening{shown.windowTitle(),
                            text("EditName"),
                            text("EditApr"),
                            text("EditBal"),
                            text("EditPmt"),
                            text("EditCap"),
                            !child<QLineEdit>(&shown, "EditCap")->isHidden(),
                            child<QRadioButton>(&shown, "EntryRadioBtn1")->isChecked()};
        // The runner stands in for exec, so it shows the dialog itself. The clicks below then act
        // at once, and OK or Cancel closes the dialog with its result.
        shown.show();
        // Without a scripted entry the dialog is rejected with a warning, so an unplanned showing
        // cannot hang the test.
        if (entries.empty()) {
            qWarning("the creditor dialog opened without a scripted entry");
            shown.reject();
            return shown.result();
        }
        // The entry is copied before pop_front, which would otherwise destroy the front it refers
        // to.
        const std::optional<Entry> entry = entries.front();
        entries.pop_front();
        if (!entry) {
            QTest::mouseClick(child<QPushButton>(&shown, "CancelBtn"), Qt::LeftButton);
            return shown.result();
        }
        // The kind is chosen before any field is typed, since a loan's dialog keeps the cap field
        // hidden.
        child<QRadioButton>(&shown, entry->loan ? u"EntryRadioBtn1"_s : u"EntryRadioBtn0"_s)->click();
        const std::pair<const char*, QString> fields[] = {{"EditName", entry->name},
                                                          {"EditApr", entry->apr},
                                                          {"EditBal", entry->balance},
                                                          {"EditPmt", entry->payment},
                                                          {"EditCap", entry->cap}};
        for (const auto& [name, value] : fields) {
            QLineEdit* field = child<QLineEdit>(&shown, name);
            // Cleared first because Edit opens with the row's values already in the fields.
            field->clear();
            QTest::keyClicks(field, value); // typed: the rate field's length follows its point
        }
        // The entry is accepted only if OK closes the dialog. A dialog still visible afterwards
        // means its checks refused the typed values.
        QTest::mouseClick(child<QPushButton>(&shown, "OKBtn"), Qt::LeftButton);
        // The dialog is rejected so the run goes on; the warning and the unchanged list then show
        // the refusal.
        if (shown.isVisible()) {
            qWarning("the creditor dialog refused a scripted entry");
            shown.reject();
        }
        return shown.result();
    }

    // The entry is queued before the click. If Add opens no dialog, as on a full list, the entry
    // stays queued and cleanup fails.
    void add(const Entry& entry)
    {
        entries.push_back(entry);
        click("btnAdd");
    }
    // n creditors C1, C2, ... at 10 % owing 1000 and paying 50.
    void addMany(int n)
    {
        // Names continue from the current count. With 29 creditors, addMany(1) adds C30;
        // addMany(30) on an empty list totals $30,000.00.
        for (int i = count() + 1; n > 0; ++i, --n)
            add({QStringLiteral("C%1").arg(i), u"10"_s, u"1000"_s, u"50"_s});
    }
    // Visa is a card at 18.9 % owing 1234.5 and paying 40 with cap 15. Car loan is a loan at 7.5 %
    // owing 9000 and paying 300. Store card is a card at 21 % owing 500 and paying 25 with cap 10.
    void addThree()
    {
        add({u"Visa"_s, u"18.9"_s, u"1234.5"_s, u"40"_s});
        add({u"Car loan"_s, u"7.5"_s, u"9000"_s, u"300"_s, u""_s, true});
        add({u"Store card"_s, u"21"_s, u"500"_s, u"25"_s, u"10"_s});
    }
    void selectRow(int row) { form->selectRow(row); }

    // The grid's six cells of every row in use, and the kinds, as one picture.
    QStringList listPicture()
    {
        QStringList rows;
        for (int row = 0; row < count(); ++row) {
            QStringList cells;
            for (int column = 0; column < TMainForm::GridColumns; ++column)
                cells << cell(column, row);
            // row + 1 because the plan's arrays start at index 1.
            cells << QString::number(form->plan().CreditorKind[row + 1]);
            // Joined with '|' so a test can swap the number cell, for example " 3|" into " 2|", in
            // one replace.
            rows << cells.join(u'|');
        }
        return rows;
    }

private slots:
    void init()
    {
        platform = std::make_unique<FakePlatform>();
        form = std::make_unique<TMainForm>(*platform);
        dialog = new TCreditorInfo(*platform, form.get());
        // Each showing runs runDialog instead of a modal loop, so the script drives the real
        // dialog in line with the click.
        dialog->setModalRunner([this](QDialog& shown) { return runDialog(shown); });
        form->setCreditorInfo(dialog);
        // The runner only reads the names from the plan the engine holds, in order, and returns
        // Rejected. No window is shown.
        auto* reduction = new TNadirIt(*platform, form.get());
        reduction->setModalRunner([this, reduction](QDialog&) {
            QStringList received;
            const PlanValues& plan = reduction->engine().Plan();
            // k runs from 1 to CreditorCount, matching the plan's 1-based arrays.
            for (int k = 1; k <= plan.CreditorCount; ++k)
                received << QString::fromStdString(plan.CreditorName[k].str());
            reductionOpenings << received;
            return int(QDialog::Rejected);
        });
        form->setDebtReduction(reduction);
        // Cleared here so nothing from an earlier test function carries over.
        entries.clear();
        openings.clear();
        reductionOpenings.clear();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY2(platform->log.isEmpty(), qPrintable(platform->log.join(u";"_s))); // no beep at start
    }

    void cleanup()
    {
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(u", "_s)));
        // Every scripted entry must have been used by a showing of the dialog.
        QVERIFY(entries.empty());
        form.reset();
        platform.reset();
    }

    // ---- Add ---------------------------------------------------------------------------------

    void addWritesTheRowRebuildsThePlanAndEnablesTheCommands()
    {
        add({u"Visa"_s, u"9.5"_s, u"1234.5"_s, u"40"_s});
        QCOMPARE(openings.size(), 1);
        const Opening& o = openings.at(0);
        QCOMPARE(o.caption, QStringLiteral("Add Creditor Information"));
        // All four fields open empty for Add, so their concatenation is empty.
        QCOMPARE(o.name + o.apr + o.balance + o.payment, QString());
        // The cap field alone opens filled, with 15 shown to two decimals.
        QCOMPARE(o.cap, QStringLiteral("15.00"));
        QVERIFY(o.capShown);
        QVERIFY(!o.loanChecked);

        QCOMPARE(count(), 1);
        QCOMPARE(cell(0, 0), QStringLiteral(" 1"));
        QCOMPARE(cell(1, 0), QStringLiteral("Visa"));
        QCOMPARE(cell(2, 0), QStringLiteral("  9.50"));
        QCOMPARE(cell(3, 0), QString(9, u' ') + u"1,234.50"_s); // nine spaces
        QCOMPARE(cell(4, 0), QString(14, u' ') + u"40.00"_s);
        QCOMPARE(cell(5, 0), QString(14, u' ') + u"15.00"_s);
        // The plan is rebuilt from the grid's text.
        const PlanValues& plan = form->plan();
        QCOMPARE(plan.CreditorName[1].str(), std::string("Visa"));
        QCOMPARE(static_cast<long double>(plan.Balance[1]), static_cast<long double>(Real6(1234.5L)));
        QCOMPARE(static_cast<long double>(plan.Apr[1]), static_cast<long double>(Real6(9.5L)));
        // The ratio is the payment over the balance as Real6 stores it: 40 / 1234.5 ≈ 0.0324, the
        // figure the hand-over test orders by.
        QCOMPARE(static_cast<long double>(plan.PayoffRatio[1]),
                 static_cast<long double>(Real6(40.0L / static_cast<long double>(Real6(1234.5L)))));
        QCOMPARE(plan.CreditorKind[1], kind::CreditCard);
        QCOMPARE(labelText("TotalBarCreditors"), QStringLiteral("1"));
        QCOMPARE(labelText("TotalBarBalance"), QStringLiteral("$1,234.50 "));
        QCOMPARE(labelText("TotalBarPayment"), QStringLiteral("$40.00 "));
        QCOMPARE(selected(), 0);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        QVERIFY(button("IndividualBtn")->isEnabled());
        QVERIFY(button("MultipleBtn")->isEnabled());
        QVERIFY(child<QAction>(form.get(), "menuSave")->isEnabled());
        QVERIFY(child<QAction>(form.get(), "menuSaveAs")->isEnabled());
        // A successful Add neither beeps nor shows a message.
        QVERIFY(platform->log.isEmpty());
    }

    void aLoanTakesItsPaymentAsCap()
    {
        add({u"Mortgage"_s, u"6.25"_s, u"150000"_s, u"1200"_s, u""_s, true});
        // A loan's cap cell holds the same text as its payment cell.
        QCOMPARE(cell(5, 0), cell(4, 0));
        QCOMPARE(form->plan().CreditorKind[1], kind::LoanMortgage);
    }

    void theThirtiethIsAcceptedTheThirtyFirstRefused()
    {
        addMany(30);
        QCOMPARE(count(), 30);
        QCOMPARE(cell(1, 29), QStringLiteral("C30"));
        QCOMPARE(selected(), 29);
        QCOMPARE(labelText("TotalBarBalance"), QStringLiteral("$30,000.00 "));

        // The mark is cleared so the refused Add below can be shown to leave it clear.
        form->MarkUnmodified();
        // Queued answer for the error box that the full list brings up.
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        click("btnAdd");
        // Still 30 openings: the 31st Add never opens the dialog.
        QCOMPARE(openings.size(), 30); // no dialog
        // The beep comes before the message, both in one log.
        QCOMPARE(platform->log, QStringList({u"beep"_s, u"message: "_s + MaximumEntries}));
        QCOMPARE(platform->beeps.at(0), BeepSound::Simple);
        QCOMPARE(platform->messages.at(0).kind, MessageKind::Error);
        QCOMPARE(platform->messages.at(0).buttons, MessageButtons::Ok);
        QCOMPARE(count(), 30);
        QCOMPARE(modifiedMark(), QString());
    }

    void aCancelledAddStillCountsAsAChange()
    {
        // nullopt makes runDialog press Cancel.
        entries.push_back(std::nullopt);
        click("btnAdd");
        QCOMPARE(openings.size(), 1);
        QCOMPARE(count(), 0);
        QCOMPARE(cell(1, 0), QString());
        // The mark is set even though nothing was added.
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        QVERIFY(form->document().Modified());
        // MultipleBtn stays disabled while no creditor exists.
        QVERIFY(!button("MultipleBtn")->isEnabled());
    }

    // ---- Edit --------------------------------------------------------------------------------

    void editHandsTheSelectedRowToTheDialog()
    {
        addThree();
        selectRow(1);
        entries.push_back(Entry{u"Car loan"_s, u"7.5"_s, u"8500"_s, u"300"_s, u""_s, true});
        click("btnEdit");
        const Opening& o = openings.last();
        QCOMPARE(o.caption, QStringLiteral("Edit Creditor Information"));
        QCOMPARE(o.name, QStringLiteral("Car loan"));
        QCOMPARE(o.apr, QStringLiteral("7.50"));
        // Only the balance changes, 9000 to 8500, so the total is 1234.5 + 8500 + 500 = 10,234.50.
        QCOMPARE(o.balance, QStringLiteral("9000.00")); // two decimals, no commas
        QCOMPARE(o.payment, QStringLiteral("300.00"));
        QVERIFY(!o.capShown); // a loan
        QVERIFY(o.loanChecked);

        QCOMPARE(cell(3, 1), QString(9, u' ') + u"8,500.00"_s);
        QCOMPARE(selected(), 1);
        // Plan index 2 is grid row 1.
        QCOMPARE(static_cast<long double>(form->plan().Balance[2]), 8500.0L);
        QCOMPARE(labelText("TotalBarBalance"), QStringLiteral("$10,234.50 "));
        QCOMPARE(names(), QStringList({u"Visa"_s, u"Car loan"_s, u"Store card"_s}));
    }

    void editCanTurnALoanIntoACard()
    {
        addThree();
        selectRow(1);
        // No loan flag and a cap of 25: the same row becomes a card with its own cap.
        entries.push_back(Entry{u"Card now"_s, u"7.5"_s, u"9000"_s, u"300"_s, u"25"_s});
        click("btnEdit");
        QCOMPARE(form->plan().CreditorKind[2], kind::CreditCard);
        QCOMPARE(cell(5, 1), QString(14, u' ') + u"25.00"_s);
    }

    void aCancelledEditChangesNothingButTheMark()
    {
        addThree();
        const QStringList before = listPicture();
        // Cleared after the adds, so the mark checked below comes from the cancelled Edit alone.
        form->MarkUnmodified();
        selectRow(2);
        entries.push_back(std::nullopt);
        click("btnEdit");
        QCOMPARE(listPicture(), before);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
    }

    void commandsOnAnEmptyListBeep_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("marks");
        // marks: Edit and Delete on an empty list leave the document unmarked; Move Up and Move Dn
        // mark it even when they only beep.
        QTest::newRow("Edit") << "btnEdit" << false;
        QTest::newRow("Delete") << "btnDelete" << false;
        QTest::newRow("Move Up") << "btnMoveUp" << true;
        QTest::newRow("Move Dn") << "btnMoveDn" << true;
    }

    void commandsOnAnEmptyListBeep()
    {
        QFETCH(QString, command);
        QFETCH(bool, marks);
        // click takes the object name as a C string.
        click(command.toLatin1().constData());
        QCOMPARE(platform->log, QStringList({u"beep"_s}));
        QCOMPARE(platform->beeps.at(0), BeepSound::Simple);
        QCOMPARE(modifiedMark(), marks ? QStringLiteral("Modified") : QString());
        QVERIFY(openings.isEmpty());
    }

    // ---- Delete ------------------------------------------------------------------------------

    void deletingTheOnlyCreditorEmptiesTheList()
    {
        add({u"Visa"_s, u"18"_s, u"1000"_s, u"40"_s});
        form->MarkUnmodified();
        click("btnDelete");
        QCOMPARE(count(), 0);
        for (int column = 0; column < TMainForm::GridColumns; ++column)
            QCOMPARE(cell(column, 0), QString());
        QCOMPARE(labelText("TotalBarCreditors"), QStringLiteral("0"));
        QCOMPARE(labelText("TotalBarBalance"), QStringLiteral("$0.00 "));
        QCOMPARE(labelText("TotalBarPayment"), QStringLiteral("$0.00 "));
        QVERIFY(!button("IndividualBtn")->isEnabled());
        QVERIFY(!button("MultipleBtn")->isEnabled());
        QVERIFY(!child<QAction>(form.get(), "menuSave")->isEnabled());
        QVERIFY(!child<QAction>(form.get(), "menuSaveAs")->isEnabled());
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        // The freed plan slot loses its name too, not only the grid row.
        QCOMPARE(form->plan().CreditorName[1].str(), std::string());
        QVERIFY2(platform->log.isEmpty(),
                 qPrintable(platform->log.join(u";"_s))); // no confirmation is asked
    }

    void deletingTheLastOfSeveralMovesTheSelectionUp()
    {
        addThree();
        // Deleting the last of three rows moves the selection up to the new last row, 1.
        selectRow(2);
        click("btnDelete");
        QCOMPARE(names(), QStringList({u"Visa"_s, u"Car loan"_s}));
        QCOMPARE(selected(), 1);
        QCOMPARE(cell(0, 2), QString()); // the vacated row loses its number
        QCOMPARE(cell(1, 2), QString());
        // 1234.5 + 9000 = 10,234.50 once the store card is gone.
        QCOMPARE(labelText("TotalBarBalance"), QStringLiteral("$10,234.50 "));
        QVERIFY(button("MultipleBtn")->isEnabled());
    }

    void deletingAMiddleCreditorKeepsTheSelectionOnItsRow()
    {
        addThree();
        const QStringList before = listPicture();
        selectRow(1);
        click("btnDelete");
        QCOMPARE(selected(), 1);
        QCOMPARE(names(), QStringList({u"Visa"_s, u"Store card"_s}));
        // The store card's row moved up whole, its number rewritten and its kind along.
        QCOMPARE(listPicture().at(1), QString(before.at(2)).replace(u" 3|"_s, u" 2|"_s));
        QCOMPARE(form->plan().CreditorKind[2], kind::CreditCard);
        QCOMPARE(static_cast<long double>(form->plan().Balance[2]), 500.0L);
        QCOMPARE(form->plan().CreditorName[3].str(), std::string());
    }

    void deletingTheThirtiethOfAFullList()
    {
        addMany(30);
        selectRow(29);
        click("btnDelete");
        QCOMPARE(count(), 29);
        // The selection falls back from row 29 to 28, the last row left.
        QCOMPARE(selected(), 28);
        QCOMPARE(cell(1, 28), QStringLiteral("C29"));
        for (int column = 0; column < TMainForm::GridColumns; ++column)
            QCOMPARE(cell(column, 29), QString());
        const PlanValues& plan = form->plan();
        QCOMPARE(plan.CreditorName[30].str(), std::string());
        // Slot 30 is cleared completely: empty name, zero balance and kind Unused.
        QCOMPARE(static_cast<long double>(plan.Balance[30]), 0.0L);
        QCOMPARE(plan.CreditorKind[30], kind::Unused);
        QCOMPARE(labelText("TotalBarCreditors"), QStringLiteral("29"));
        QCOMPARE(labelText("TotalBarBalance"), QStringLiteral("$29,000.00 "));
        // There is room again.
        add({u"Again"_s, u"10"_s, u"1000"_s, u"50"_s});
        QCOMPARE(count(), 30);
        QCOMPARE(cell(1, 29), QStringLiteral("Again"));
    }

    void deletingTheFirstOfAFullList()
    {
        // Deleting row 0 shifts every later creditor up one row, so C2 lands at row 0 and C30 at
        // row 28.
        addMany(30);
        selectRow(0);
        click("btnDelete");
        QCOMPARE(count(), 29);
        // The selection stays on row 0, now holding C2.
        QCOMPARE(selected(), 0);
        QCOMPARE(cell(1, 0), QStringLiteral("C2"));
        QCOMPARE(cell(1, 28), QStringLiteral("C30"));
        QCOMPARE(cell(1, 29), QString());
    }

    // ---- Moves -------------------------------------------------------------------------------

    void movesAtTheEndsBeepAndStillMark()
    {
        addThree();
        const QStringList before = listPicture();

        form->MarkUnmodified();
        selectRow(0);
        click("btnMoveUp");
        QCOMPARE(platform->log, QStringList({u"beep"_s}));
        QCOMPARE(listPicture(), before);
        QCOMPARE(selected(), 0);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));

        form->MarkUnmodified();
        // The log is compared whole, so the first half's beep is cleared before the second move.
        platform->clearRecords();
        selectRow(2);
        click("btnMoveDn");
        QCOMPARE(platform->log, QStringList({u"beep"_s}));
        QCOMPARE(listPicture(), before);
        QCOMPARE(selected(), 2);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
    }

    void movesCarryTheWholeRowAndItsKind()
    {
        addThree();
        selectRow(1); // the car loan
        // The selection follows the moved row down to 2, and that row's number is rewritten to "
        // 3".
        click("btnMoveDn");
        QCOMPARE(names(), QStringList({u"Visa"_s, u"Store card"_s, u"Car loan"_s}));
        QCOMPARE(selected(), 2);
        QCOMPARE(form->plan().CreditorKind[3], kind::LoanMortgage);
        QCOMPARE(form->plan().CreditorKind[2], kind::CreditCard);
        QCOMPARE(cell(0, 2), QStringLiteral(" 3"));
        QCOMPARE(static_cast<long double>(form->plan().Balance[3]), 9000.0L);

        // Two moves up carry the car loan from row 2 to the top.
        click("btnMoveUp");
        click("btnMoveUp");
        QCOMPARE(names(), QStringList({u"Car loan"_s, u"Visa"_s, u"Store card"_s}));
        QCOMPARE(selected(), 0);
        QCOMPARE(form->plan().CreditorKind[1], kind::LoanMortgage);
        QCOMPARE(form->plan().Strategy, strategy::AnnualPercentageRate); // moving keeps it
        QVERIFY(platform->log.isEmpty());
    }

    // ---- Selection guard -----------------------------------------------------------------------

    void clickingBelowTheListReturnsToTheLastCreditor()
    {
        addThree();
        selectRow(0);
        CreditorGrid* table = grid();
        // Row 6 lies below the three rows in use; the valid rect shows the grid draws that row.
        const QRect empty = table->visualRect(table->model()->index(6, 1));
        QVERIFY(empty.isValid());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, empty.center());
        // The guard beeps and moves the selection to the last creditor, row 2.
        QCOMPARE(platform->log, QStringList({u"beep"_s}));
        QCOMPARE(platform->beeps.at(0), BeepSound::Simple);
        QCOMPARE(selected(), 2);

        platform->clearRecords();
        // A click on a row in use is taken silently.
        const QRect used = table->visualRect(table->model()->index(1, 3));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, used.center());
        QCOMPARE(selected(), 1);
        QVERIFY(platform->log.isEmpty());
    }

    void clickingAnEmptyGridStaysOnTheFirstRow()
    {
        CreditorGrid* table = grid();
        const QRect empty = table->visualRect(table->model()->index(4, 2));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, empty.center());
        QCOMPARE(platform->log, QStringList({u"beep"_s})); // once, not again for the move back
        QCOMPARE(selected(), 0);
    }

    void theListFitsItsColumns()
    {
        addThree();
        // The widest amounts used in any of these tests: a balance of 1,234,567.89 and a payment
        // of 9,000.
        add({u"Mortgage"_s, u"6.25"_s, u"1234567.89"_s, u"9000"_s, u""_s, true});
        CreditorGrid* table = grid();
        const QFontMetrics metrics(table->font());
        for (int row = 0; row < count(); ++row)
            for (int column = 1; column < TMainForm::GridColumns; ++column)
                QVERIFY2(metrics.horizontalAdvance(cell(column, row).trimmed()) < table->columnWidth(column),
                         qPrintable(cell(column, row)));
        // PAYQUELL_SCREENSHOT_DIR=dir keeps a picture of the list for a look.
        const QString dir = qEnvironmentVariable("PAYQUELL_SCREENSHOT_DIR");
        // The picture is written only when the variable is set.
        if (!dir.isEmpty())
            QVERIFY(form->grab().save(dir + u"/mainform_list.png"_s));
    }

    void wideFiguresFromAFileGoThroughTheCommandsWhole()
    {
        // Only a hand-made plan file holds amounts wider than their columns: the grid cuts
        // them on screen, the commands take them whole from the plan, never from the cells.
        PlanValues plan = testing::emptyPlan();
        testing::addCreditor(plan, "Giant", 18, 10000000000000.0L, 36250000000.0L, 15);
        testing::addCreditor(plan, "Small", 9, 22704.0L, 642.0L, 15);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"wide.PQL"_s);
        // The plan goes through a real file and the form's own open path.
        WritePlanFile(file.toStdString(), testing::recordOf(plan));
        QVERIFY(form->openPlanFile(file));
        // U+2026 is the ellipsis: the balance cell is shown cut.
        QVERIFY(grid()->model()->index(0, 3).data().toString().contains(QChar(0x2026)));

        selectRow(0);
        click("btnMoveDn");
        QCOMPARE(names(), QStringList({u"Small"_s, u"Giant"_s}));
        // The amounts come through the move whole, not as the cut text.
        QCOMPARE(form->plan().Balance[2].value(), 10000000000000.0L);
        QCOMPARE(form->plan().Payment[2].value(), 36250000000.0L);
        QCOMPARE(labelText("TotalBarCreditors"), u"2"_s);

        // A cancelled Edit is enough to read what the dialog was handed.
        entries.push_back(std::nullopt);
        click("btnEdit"); // the selection moved with Giant
        QCOMPARE(openings.last().name, u"Giant"_s);
        // The dialog gets the whole balance with two decimals and no commas.
        QCOMPARE(openings.last().balance, u"10000000000000.00"_s);
        QCOMPARE(openings.last().payment, u"36250000000.00"_s);
        QVERIFY2(platform->log.isEmpty(), qPrintable(platform->log.join(u";"_s)));
    }

    // ---- Sort and the hand-over ----------------------------------------------------------------

    void sortOrdersByTheStrategyWithoutMarking()
    {
        // Rates of 9.9, 21, 18.9 and 18.9. Low pays 100, High and Mid low pay 30, Mid high pays
        // 50.
        add({u"Low"_s, u"9.9"_s, u"1000"_s, u"100"_s});
        add({u"High"_s, u"21"_s, u"1000"_s, u"30"_s});
        add({u"Mid low"_s, u"18.9"_s, u"1000"_s, u"30"_s});
        add({u"Mid high"_s, u"18.9"_s, u"1000"_s, u"50"_s});
        form->MarkUnmodified();
        click("btnSort");
        // The two 18.9 % rows come out Mid high before Mid low, though Mid low was entered first.
        QCOMPARE(names(), QStringList({u"High"_s, u"Mid high"_s, u"Mid low"_s, u"Low"_s}));
        QCOMPARE(cell(2, 0), QStringLiteral("21.00"));
        QCOMPARE(cell(2, 1), QStringLiteral("18.90"));
        // The mark cleared before the sort is still clear: sorting does not mark.
        QCOMPARE(modifiedMark(), QString());
        QCOMPARE(form->plan().CreditorName[1].str(), std::string("High"));
        QVERIFY(platform->log.isEmpty());
    }

    void theAnalysisButtonsOrderAndHandOverThePlan_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("strategyItem");
        QTest::addColumn<QStringList>("order");
        // By rate: Store card at 21, then Visa at 18.9, then Car loan at 7.5.
        const QStringList byRate = {u"Store card"_s, u"Visa"_s, u"Car loan"_s};
        const QStringList byRatio = {u"Store card"_s, u"Car loan"_s, u"Visa"_s}; // 0.05, 0.0333, 0.0324
        const QStringList asEntered = {u"Visa"_s, u"Car loan"_s, u"Store card"_s};
        // strategyItem is the cboxStrategy index. The row names pair 0 with by rate, 1 with quick
        // (by ratio) and 2 with custom (as entered).
        QTest::newRow("Debt Reduction, by rate") << "MultipleBtn" << 0 << byRate;
        QTest::newRow("Debt Analysis, by rate") << "IndividualBtn" << 0 << byRate;
        QTest::newRow("Debt Reduction, quick") << "MultipleBtn" << 1 << byRatio;
        QTest::newRow("Debt Analysis, custom") << "IndividualBtn" << 2 << asEntered;
    }

    void theAnalysisButtonsOrderAndHandOverThePlan()
    {
        QFETCH(QString, command);
        QFETCH(int, strategyItem);
        QFETCH(QStringList, order);
        addThree();
        QComboBox* strategyBox = child<QComboBox>(form.get(), "cboxStrategy");
        strategyBox->setCurrentIndex(strategyItem);
        // The change handler is called right after the item is set, and the mark is then cleared,
        // so any mark seen later comes from the button alone.
        form->cboxStrategyChange();
        form->MarkUnmodified();
        // Kept so the Debt Analysis rows can show the button opens no new top-level window.
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();

        click(command.toLatin1().constData());
        QCOMPARE(names(), order); // the main list stays in the order handed over
        QCOMPARE(modifiedMark(), QString());
        QVERIFY(!form->document().Modified());
        for (int k = 1; k <= order.size(); ++k) // the plan itself is in that order
            QCOMPARE(QString::fromStdString(form->plan().CreditorName[k].str()), order.at(k - 1));
        // Only the Debt Reduction button opens the reduction window, whose runner records the
        // order it received.
        if (command == u"MultipleBtn"_s)
            QCOMPARE(reductionOpenings, QList<QStringList>{order}); // opened on the ordered plan
        else
            QCOMPARE(QApplication::topLevelWidgets(), windowsBefore); // no window of its own yet
        // The hand-over neither beeps nor shows a message.
        QVERIFY(platform->log.isEmpty());
    }
};

// QTEST_MAIN provides the application and runs every private slot, with init before and cleanup
// after each test.
QTEST_MAIN(MainFormListTest)
#include "mainwindow_list_test.moc"
