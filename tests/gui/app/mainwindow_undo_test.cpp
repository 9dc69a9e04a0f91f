// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's Edit menu: every change of the plan, made through the window as a user
// makes it, is taken back by Undo and made again by Redo, with the list, the settings, the
// selection, the bytes a save writes and the modified mark of that moment. The creditor
// dialog and Compare Orders are the real windows with their modal showing scripted; the
// scripted platform answers the questions.

#include "core/document/planjson.h"
#include "core/plan/planfile.h"
#include "gui/app/creditorgrid.h"
#include "gui/app/mainwindow.h"
#include "gui/compare/comparisonwindow.h"
#include "gui/entry/creditordialog.h"
#include "gui/reduction/debtreductionwindow.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/testplan.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUndoStack>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace pq;

namespace {

// One creditor as the user types it into the dialog.
struct Entry {
    QString name, apr, balance, payment, cap;
    bool loan = false;
};

// Everything a user sees of the plan at one moment, and what a save would write then.
struct Moment {
    PlanState state;
    std::vector<std::uint8_t> bytes;
    QStringList picture;
    int row = 0;
    QString mark;
};

// Six debts in no order of their strategy (by rate), with a name holding "&".
PlanValues unsortedPlan()
{
    PlanValues plan = pq::testing::sixDebts();
    plan.Strategy = strategy::AnnualPercentageRate;
    return plan;
}

// Moves a drop-down list one item down with the keyboard: one choice, one change.
void chooseNext(QComboBox* box)
{
    QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

class MainFormUndoTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TMainForm> form;
    std::deque<std::optional<Entry>> entries; // nullopt: the user cancels the dialog
    QString planPath;
    std::vector<std::uint8_t> fileBytes; // the plan file as written before the test

    CreditorGrid* grid() { return child<CreditorGrid>(form.get(), "sgridCreditorInfo"); }
    QAction* action(const char* name) { return child<QAction>(form.get(), name); }
    QComboBox* combo(const char* name) { return child<QComboBox>(form.get(), name); }
    QString label(const char* name) { return child<QLabel>(form.get(), name)->text(); }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(form.get(), name), Qt::LeftButton); }
    void selectRow(int row) { grid()->setCurrentCell(row, 1); }

    static std::vector<std::uint8_t> bytesOfFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = file.readAll();
        return {all.begin(), all.end()};
    }

    // What a save of the plan would write now, in the kind of file it came in, without
    // writing it.
    std::vector<std::uint8_t> bytesASaveWrites()
    {
        if (form->document().Format() == PlanFileFormat::Payquell) {
            const std::string json = PlanJsonText(form->plan(), form->document().StartYear());
            return {json.begin(), json.end()};
        }
        PlanRecord record = form->document().Record();
        StorePlanRecord(form->plan(), record);
        return {record.Bytes.begin(), record.Bytes.end()};
    }

    Moment now()
    {
        Moment m{form->document().State(),
                 bytesASaveWrites(),
                 {},
                 grid()->currentRow(),
                 label("StatusBarModified")};
        // Every row of the grid, the rows below the list included (they must be empty).
        for (int row = 0; row < TMainForm::GridRows; ++row) {
            QStringList cells;
            for (int column = 0; column < TMainForm::GridColumns; ++column)
                cells << form->cellText(column, row);
            m.picture << cells.join(u'|');
        }
        for (const char* name : {"cboxStartMonth", "cboxStartYear", "cboxStrategy", "cboxPlan"})
            m.picture << combo(name)->currentText() + u" / "_s + combo(name)->toolTip();
        m.picture << child<QPushButton>(form.get(), "btnPledgeMoney")->accessibleName();
        for (const char* name : {"TotalBarCreditors", "TotalBarBalance", "TotalBarPayment"})
            m.picture << label(name);
        m.picture << u"commands %1 %2"_s.arg(action("menuSaveAs")->isEnabled())
                         .arg(child<QPushButton>(form.get(), "MultipleBtn")->isEnabled());
        return m;
    }

    // Compares two moments; the mark is compared by the caller.
    void compareMoments(const Moment& have, const Moment& want)
    {
        QCOMPARE(have.picture, want.picture);
        QCOMPARE(have.row, want.row);
        QVERIFY(have.state == want.state);
        QVERIFY(have.bytes == want.bytes);
    }

    // The dialog's showing: types the next entry and presses OK, or presses Cancel.
    int runDialog(QDialog& shown)
    {
        shown.show();
        if (entries.empty()) {
            qWarning("the creditor dialog opened without a scripted entry");
            shown.reject();
            return shown.result();
        }
        const std::optional<Entry> entry = entries.front();
        entries.pop_front();
        if (!entry) {
            QTest::mouseClick(child<QPushButton>(&shown, "CancelBtn"), Qt::LeftButton);
            return shown.result();
        }
        child<QRadioButton>(&shown, entry->loan ? "EntryRadioBtn1" : "EntryRadioBtn0")->click();
        const std::pair<const char*, QString> fields[] = {{"EditName", entry->name},
                                                          {"EditApr", entry->apr},
                                                          {"EditBal", entry->balance},
                                                          {"EditPmt", entry->payment},
                                                          {"EditCap", entry->cap}};
        for (const auto& [name, value] : fields) {
            QLineEdit* field = child<QLineEdit>(&shown, name);
            field->clear();
            QTest::keyClicks(field, value);
        }
        QTest::mouseClick(child<QPushButton>(&shown, "OKBtn"), Qt::LeftButton);
        if (shown.isVisible()) {
            qWarning("the creditor dialog refused a scripted entry");
            shown.reject();
        }
        return shown.result();
    }

    // A change of the plan made through the window, and the step's name it leaves.
    struct Change {
        const char* what;
        std::function<void(MainFormUndoTest&)> make;
        QString name;
        bool marks = true; // the design's mark right after the command
        int row = 0;       // the row the user selected first
    };
    static const std::vector<Change>& changes()
    {
        static const std::vector<Change> table = {
            {"add",
             [](MainFormUndoTest& t) {
                 t.entries.push_back(Entry{u"Boat"_s, u"9.25"_s, u"20000"_s, u"410"_s, u""_s, true});
                 t.click("btnAdd");
             },
             u"Add Creditor \"Boat\""_s, true, 3},
            {"edit",
             [](MainFormUndoTest& t) {
                 t.entries.push_back(Entry{u"Visa Gold"_s, u"19.5"_s, u"6100"_s, u"150"_s, u"61"_s});
                 t.click("btnEdit");
             },
             u"Edit Creditor \"Visa Gold\""_s, true, 2},
            {"delete a middle row by button", [](MainFormUndoTest& t) { t.click("btnDelete"); },
             u"Delete Creditor \"Caf\u00E9 & Bar \u20AC\""_s, true, 1},
            {"delete the last row by key",
             [](MainFormUndoTest& t) { QTest::keyClick(t.grid(), Qt::Key_Delete); },
             u"Delete Creditor \"Mortgage\""_s, true, 5},
            {"delete the first row", [](MainFormUndoTest& t) { t.click("btnDelete"); },
             u"Delete Creditor \"Car Loan\""_s, true, 0},
            {"move up", [](MainFormUndoTest& t) { t.click("btnMoveUp"); }, u"Move Up"_s, true, 3},
            {"move down", [](MainFormUndoTest& t) { t.click("btnMoveDn"); }, u"Move Down"_s, true, 0},
            {"sort", [](MainFormUndoTest& t) { t.click("btnSort"); }, u"Sort by APR"_s, false, 4},
            {"the sort before Debt Reduction", [](MainFormUndoTest& t) { t.click("MultipleBtn"); },
             u"Sort by APR"_s, false},
            {"strategy", [](MainFormUndoTest& t) { chooseNext(t.combo("cboxStrategy")); }, u"Strategy"_s},
            {"start month", [](MainFormUndoTest& t) { chooseNext(t.combo("cboxStartMonth")); },
             u"Start Month"_s},
            {"start year", [](MainFormUndoTest& t) { chooseNext(t.combo("cboxStartYear")); }, u"Start Year"_s,
             false},
            {"repayment plan", [](MainFormUndoTest& t) { chooseNext(t.combo("cboxPlan")); },
             u"Repayment Plan"_s},
            {"pledge",
             [](MainFormUndoTest& t) {
                 t.platform->inputAnswers.push_back(u"150"_s);
                 t.click("btnPledgeMoney");
             },
             u"Pledge Money"_s},
            {"use this order",
             [](MainFormUndoTest& t) {
                 auto* window = new OrderComparisonWindow(*t.platform, t.form.get());
                 window->setModalRunner([](QDialog& shown) {
                     child<QPushButton>(&shown, "UseOrder_Balance")->click();
                     child<QPushButton>(&shown, "DoneBtn")->click();
                     return shown.result();
                 });
                 t.form->setCompareOrders(window);
                 t.action("menuCompareOrders")->trigger();
             },
             u"Use This Order"_s},
        };
        return table;
    }

private slots:
    void init()
    {
        platform = std::make_unique<FakePlatform>();
        form = std::make_unique<TMainForm>(*platform);
        auto* dialog = new TCreditorInfo(*platform, form.get());
        dialog->setModalRunner([this](QDialog& shown) { return runDialog(shown); });
        form->setCreditorInfo(dialog);
        auto* reduction = new TNadirIt(*platform, form.get());
        reduction->setModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        form->setDebtReduction(reduction);
        entries.clear();

        planPath = QDir::temp().filePath(u"payquell-undo-%1.PQL"_s.arg(QCoreApplication::applicationPid()));
        WritePlanFile(QFile::encodeName(planPath).toStdString(), pq::testing::recordOf(unsortedPlan()));
        fileBytes = bytesOfFile(planPath);
        QCOMPARE(fileBytes.size(), PlanRecordSize);
        QVERIFY(form->openPlanFile(planPath));
        selectRow(0);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup()
    {
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(u", "_s)));
        QVERIFY(entries.empty());
        form.reset();
        platform.reset();
        QFile::remove(planPath);
    }

    // The Edit menu stands after File with its Alt letter; Undo and Redo are greyed with
    // nothing to do and answer the desktop's keys.
    void theEditMenu()
    {
        QStringList titles;
        for (QAction* menu : form->menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{u"&File"_s, u"&Edit"_s, u"&Plan"_s, u"&Help"_s}));
        const QList<QAction*> items = child<QMenu>(form.get(), "menuEdit")->actions();
        QCOMPARE(items, (QList<QAction*>{action("menuUndo"), action("menuRedo")}));
        QCOMPARE(action("menuUndo")->text(), u"&Undo"_s);
        QCOMPARE(action("menuRedo")->text(), u"&Redo"_s);
        QVERIFY(!action("menuUndo")->isEnabled());
        QVERIFY(!action("menuRedo")->isEnabled());
        QCOMPARE(action("menuUndo")->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
        QCOMPARE(action("menuRedo")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                      QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    }

    void everyChangeIsUndoneAndRedone_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(changes().size()); ++i)
            QTest::newRow(changes()[std::size_t(i)].what) << i;
    }

    // Do, undo, redo: the plan, the list, the selection, the bytes a save writes and the mark
    // are those before the change after Undo and those after it after Redo.
    void everyChangeIsUndoneAndRedone()
    {
        QFETCH(int, index);
        const Change& change = changes()[std::size_t(index)];
        selectRow(change.row);
        const Moment before = now();
        QCOMPARE(before.mark, QString());
        QVERIFY(before.bytes == fileBytes);

        change.make(*this);
        const Moment after = now();
        QVERIFY2(!(after.state == before.state), "the command changed nothing");
        QCOMPARE(after.mark, change.marks ? u"Modified"_s : QString());
        QCOMPARE(form->history().count(), 1);
        QCOMPARE(action("menuUndo")->text(), u"&Undo "_s + QString(change.name).replace(u'&', u"&&"_s));
        QVERIFY(action("menuUndo")->isEnabled());
        QCOMPARE(action("menuRedo")->text(), u"&Redo"_s);
        QVERIFY(!action("menuRedo")->isEnabled());

        action("menuUndo")->trigger();
        compareMoments(now(), before);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(label("StatusBarModified"), QString()); // the plan is the file again
        QVERIFY(!form->document().NeedsSaveQuestion());
        QVERIFY(!action("menuUndo")->isEnabled());
        QCOMPARE(action("menuRedo")->text(), u"&Redo "_s + QString(change.name).replace(u'&', u"&&"_s));
        QVERIFY(action("menuRedo")->isEnabled());

        action("menuRedo")->trigger();
        compareMoments(now(), after);
        if (QTest::currentTestFailed())
            return;
        // No longer the file, unless the change is one a .PQL does not hold (the start year).
        const bool pqlHoldsIt = change.name != u"Start Year"_s;
        QCOMPARE(label("StatusBarModified"), pqlHoldsIt ? u"Modified"_s : QString());
        QVERIFY(action("menuUndo")->isEnabled());
        QVERIFY(!action("menuRedo")->isEnabled());

        // A save after undoing writes the file exactly as it was.
        action("menuUndo")->trigger();
        QFile::remove(planPath);
        action("menuSave")->trigger();
        QVERIFY(bytesOfFile(planPath) == fileBytes);
    }

    // A command that ends without changing the plan leaves no step; the mark is the design's.
    void aCommandThatChangesNothingLeavesNoStep()
    {
        const std::pair<const char*, std::function<void()>> commands[] = {
            {"cancelled add",
             [this] {
                 entries.push_back(std::nullopt);
                 click("btnAdd");
             }},
            {"cancelled edit",
             [this] {
                 entries.push_back(std::nullopt);
                 click("btnEdit");
             }},
            {"refused move up",
             [this] {
                 selectRow(0);
                 click("btnMoveUp");
             }},
            {"refused move down",
             [this] {
                 selectRow(5);
                 click("btnMoveDn");
             }},
            {"cancelled pledge",
             [this] {
                 platform->inputAnswers.push_back(std::nullopt);
                 click("btnPledgeMoney");
             }},
            {"the same pledge again",
             [this] {
                 platform->inputAnswers.push_back(u"100.00"_s);
                 click("btnPledgeMoney");
             }},
            {"a sort of a sorted list", [this] { click("btnSort"); }},
        };
        click("btnSort"); // the one step
        form->MarkUnmodified();
        const Moment sorted = now();
        for (const auto& [what, command] : commands) {
            command();
            QVERIFY2(form->history().count() == 1, what);
            QVERIFY2(action("menuUndo")->text() == u"&Undo Sort by APR"_s, what);
            QVERIFY2(now().state == sorted.state, what);
        }
        QCOMPARE(label("StatusBarModified"), u"Modified"_s); // the cancels and refusals mark it
        // Undo lands on the plan as opened, which clears that mark too.
        action("menuUndo")->trigger();
        QCOMPARE(label("StatusBarModified"), QString());
    }

    // The save question follows the saved plan: not asked after undoing every change since
    // the save, asked after undoing past it, not asked after redoing back to it.
    void theSaveQuestionFollowsTheSavedPlan()
    {
        platform->inputAnswers.push_back(u"150"_s);
        click("btnPledgeMoney");
        action("menuSave")->trigger(); // 150 saved
        const std::vector<std::uint8_t> saved = bytesOfFile(planPath);
        QVERIFY(saved != fileBytes);
        selectRow(2);
        click("btnMoveUp");
        platform->inputAnswers.push_back(u"175"_s);
        click("btnPledgeMoney");
        QVERIFY(form->document().NeedsSaveQuestion());

        action("menuUndo")->trigger();
        action("menuUndo")->trigger();
        QCOMPARE(label("StatusBarModified"), QString());
        QVERIFY(form->AskToSave());
        QVERIFY(platform->messages.empty());

        action("menuUndo")->trigger(); // past the save: the pledge as opened
        QCOMPARE(label("StatusBarModified"), u"Modified"_s);
        platform->messageAnswers.push_back(MessageAnswer::Cancel);
        QVERIFY(!form->AskToSave());
        QCOMPARE(platform->messages.size(), std::size_t{1});
        QCOMPARE(platform->messages[0].text, u"Save changes to "_s + QFileInfo(planPath).fileName() + u"?"_s);

        action("menuRedo")->trigger(); // back at the saved plan
        QCOMPARE(label("StatusBarModified"), QString());
        QVERIFY(form->AskToSave());
        QCOMPARE(platform->messages.size(), std::size_t{1});
        // Saved again unchanged: the same bytes as the save before.
        action("menuSave")->trigger();
        QVERIFY(bytesOfFile(planPath) == saved);
    }

    // New and Open start a fresh history; the history holds far more than a hundred steps.
    void aLongHistoryThatNewAndOpenStartAfresh()
    {
        const Moment opened = now();
        for (int i = 1; i <= 150; ++i) {
            platform->inputAnswers.push_back(QString::number(i));
            click("btnPledgeMoney");
        }
        QCOMPARE(form->history().count(), 150);
        int undone = 0;
        while (action("menuUndo")->isEnabled() && undone < 200) {
            action("menuUndo")->trigger();
            ++undone;
        }
        QCOMPARE(undone, 150);
        compareMoments(now(), opened);
        QCOMPARE(label("StatusBarModified"), QString());
        action("menuRedo")->trigger();
        QCOMPARE(form->plan().PledgeMoney.value(), 1.0L);

        platform->messageAnswers.push_back(MessageAnswer::No); // the save question of Open
        QVERIFY(form->openPlanFile(planPath));
        QVERIFY(!action("menuUndo")->isEnabled());
        QVERIFY(!action("menuRedo")->isEnabled());
        QCOMPARE(action("menuUndo")->text(), u"&Undo"_s);

        selectRow(0);
        click("btnDelete");
        QVERIFY(action("menuUndo")->isEnabled());
        platform->messageAnswers.push_back(MessageAnswer::No);
        action("menuNew")->trigger();
        QCOMPARE(form->plan().CreditorCount, 0);
        QVERIFY(!action("menuUndo")->isEnabled());
        QCOMPARE(form->history().count(), 0);
    }

    // Ctrl+Z and Ctrl+Y work from the list while the menu is closed.
    void theKeysUndoAndRedo()
    {
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        selectRow(4);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(form->plan().CreditorCount, 5);
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->plan().CreditorCount, 6);
        QCOMPARE(form->cellText(1, 4), u"Student Loan"_s);
        QCOMPARE(grid()->currentRow(), 4);
        QTest::keyClick(grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form->plan().CreditorCount, 5);
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->plan().CreditorCount, 5); // nothing left to redo
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->plan().CreditorCount, 5);
    }
};

QTEST_MAIN(MainFormUndoTest)
#include "mainwindow_undo_test.moc"
