// SPDX-License-Identifier: GPL-3.0-or-later
// Plan > Planned Changes...: the plan's changes listed by month with what a run does not use,
// each added, edited and deleted through the window's dialog as a user types it, every edit a
// change of the plan (the mark, one step for Undo) and the amount refused with the creditor
// dialog's words. The windows are the real ones, their modal showing scripted.

#include "gui/app/mainwindow.h"
#include "gui/entry/plannedchangedialog.h"
#include "gui/entry/plannedchangesmodel.h"
#include "gui/entry/plannedchangeswindow.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace pq;

namespace {

// What the user does in the change dialog: a kind (its place in the list), a month, a year,
// a creditor and the amount typed; an empty kind cancels.
struct Typed {
    int kind = -1;
    int month = 1;
    int year = 2027;
    int creditor = 0;
    QString amount;
};

} // namespace

class PlannedChangesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TMainForm> form;
    PlannedChangesWindow* window = nullptr;
    std::deque<Typed> typed;
    // What the test does while the window is shown.
    std::function<void(PlannedChangesWindow&)> inWindow;

    QTableView* grid() { return child<QTableView>(window, "ChangesGrid"); }
    QStringList rows()
    {
        QStringList shown;
        const auto& model = window->model();
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < PlannedChangesModel::ColumnCount; ++column)
                cells << model.index(row, column).data().toString();
            shown << cells.join(u" | "_s);
        }
        return shown;
    }
    QString undoText() { return child<QAction>(form.get(), "menuUndo")->text(); }

    // The dialog's showing: the keyboard starts on the kind; each field is reached by Tab.
    int runChangeDialog(QDialog& shown)
    {
        shown.show();
        if (typed.empty() || typed.front().kind < 0) {
            if (!typed.empty())
                typed.pop_front();
            QTest::keyClick(&shown, Qt::Key_Escape);
            return shown.result();
        }
        const Typed t = typed.front();
        typed.pop_front();
        auto* kind = child<QComboBox>(&shown, "KindChoice");
        if (shown.focusWidget() != kind)
            qWarning("the change dialog does not start on the kind");
        while (kind->currentIndex() < t.kind)
            QTest::keyClick(kind, Qt::Key_Down);
        while (kind->currentIndex() > t.kind)
            QTest::keyClick(kind, Qt::Key_Up);
        child<QComboBox>(&shown, "MonthChoice")->setCurrentIndex(t.month - 1);
        child<QSpinBox>(&shown, "YearEdit")->setValue(t.year);
        child<QComboBox>(&shown, "CreditorChoice")->setCurrentIndex(t.creditor);
        auto* amount = child<QLineEdit>(&shown, "AmountEdit");
        amount->selectAll();
        QTest::keyClicks(amount, t.amount);
        QTest::keyClick(amount, Qt::Key_Return); // OK is the default button
        if (shown.isVisible())
            QTest::keyClick(&shown, Qt::Key_Escape); // refused: the test reads the message
        return shown.result();
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        platform = std::make_unique<FakePlatform>();
        platform->date = {2026, 12, 13};
        form = std::make_unique<TMainForm>(*platform);
        window = new PlannedChangesWindow(*platform, form.get());
        window->setModalRunner([this](QDialog& shown) {
            shown.show();
            if (inWindow)
                inWindow(*window);
            shown.accept();
            return shown.result();
        });
        window->changeDialog().setModalRunner([this](QDialog& shown) { return runChangeDialog(shown); });
        form->setPlannedChanges(window);
        // Two cards from January 2027, an extra payment in April, the promotion's end in July
        // and a new pledge in January 2028.
        const QString plan = dir->filePath(u"changes.payquell"_s);
        QVERIFY(QFile::copy(QStringLiteral(PAYQUELL_SOURCE_DIR "/tests/core/data/planjson/changes.payquell"),
                            plan));
        platform->fileAnswers.push_back(plan);
        form->menuOpenClick();
        QCOMPARE(form->plan().CreditorCount, 2);
    }
    void cleanup()
    {
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(u", "_s)));
        QVERIFY2(typed.empty(), "a scripted change was not asked for");
        QVERIFY(platform->messageAnswers.empty());
        inWindow = nullptr;
        form.reset();
        platform.reset();
        dir.reset();
    }

    // By month, with the creditor of a rate change, and the window says how many there are.
    void theChangesAreListedByMonth()
    {
        QStringList shown;
        QString summary;
        inWindow = [&](PlannedChangesWindow& w) {
            shown = rows();
            summary = child<QLabel>(&w, "LabelSummary")->text();
        };
        child<QAction>(form.get(), "menuPlannedChanges")->trigger();
        QCOMPARE(shown, (QStringList{u"Apr 2027 | Extra payment |  | $1,200.00 | "_s,
                                     u"Jul 2027 | Rate change | Promo Card | 24.99% | "_s,
                                     u"Jan 2028 | Pledge change |  | $250.00 | "_s}));
        QCOMPARE(summary, u"3 planned changes, all of them used by the plan."_s);
        QCOMPARE(child<QAction>(form.get(), "menuPlannedChanges")->shortcut(), QKeySequence(u"Ctrl+J"_s));
    }

    // Add, Edit (Enter) and Delete (the Delete key): each a change of the plan and a step.
    void eachEditIsAStepOfThePlan()
    {
        const PlannedChanges before = form->plan().Changes;
        QStringList afterAdd, afterEdit, afterDelete;
        QString summaryAfterAdd;
        QStringList steps;
        inWindow = [&](PlannedChangesWindow& w) {
            // A pledge change dated in the plan's first month: kept, and said to be unused.
            typed.push_back({1, 1, 2027, 0, u"75"_s});
            QTest::mouseClick(child<QPushButton>(&w, "AddBtn"), Qt::LeftButton);
            afterAdd = rows();
            summaryAfterAdd = child<QLabel>(&w, "LabelSummary")->text();
            steps << undoText();
            // The promotion ends a month later, at another rate.
            grid()->setCurrentIndex(window->model().index(2, 0));
            typed.push_back({2, 8, 2027, 0, u"19.99"_s});
            QTest::keyClick(grid(), Qt::Key_Return);
            afterEdit = rows();
            steps << undoText();
            grid()->setCurrentIndex(window->model().index(0, 0));
            QTest::keyClick(grid(), Qt::Key_Delete);
            afterDelete = rows();
            steps << undoText();
        };
        child<QAction>(form.get(), "menuPlannedChanges")->trigger();

        QCOMPARE(afterAdd.first(),
                 u"Jan 2027 | Pledge change |  | $75.00 | before the plan starts: not used"_s);
        QCOMPARE(summaryAfterAdd, u"4 planned changes; 1 dated before the plan starts, not used."_s);
        QCOMPARE(afterEdit.at(2), u"Aug 2027 | Rate change | Promo Card | 19.99% | "_s);
        QCOMPARE(afterDelete.size(), 3);
        QCOMPARE(afterDelete.first(), u"Apr 2027 | Extra payment |  | $1,200.00 | "_s);
        QCOMPARE(steps, (QStringList{u"&Undo Add Planned Change"_s, u"&Undo Edit Planned Change"_s,
                                     u"&Undo Delete Planned Change"_s}));
        QVERIFY(form->document().Modified());

        // Three steps back, the plan is the file's again, mark and all.
        for (int i = 0; i < 3; ++i)
            child<QAction>(form.get(), "menuUndo")->trigger();
        QVERIFY(form->plan().Changes == before);
        QVERIFY(!form->document().Modified());
    }

    // An amount the plan cannot take is refused with the creditor dialog's words and the
    // dialog stays; a cancelled dialog leaves no step.
    void badAmountsAreRefusedAndCancelLeavesNothing()
    {
        QStringList messages;
        inWindow = [&](PlannedChangesWindow& w) {
            platform->messageAnswers.push_back(MessageAnswer::Ok);
            typed.push_back({0, 5, 2027, 0, u"0"_s}); // an extra payment of nothing
            platform->messageAnswers.push_back(MessageAnswer::Ok);
            typed.push_back({2, 5, 2027, 1, u"100.5"_s}); // a rate above 100
            platform->messageAnswers.push_back(MessageAnswer::Ok);
            typed.push_back({0, 5, 2027, 0, u"99999999999999999999"_s});
            typed.push_back({}); // Esc
            for (int i = 0; i < 4; ++i)
                QTest::mouseClick(child<QPushButton>(&w, "AddBtn"), Qt::LeftButton);
        };
        child<QAction>(form.get(), "menuPlannedChanges")->trigger();
        for (const auto& m : platform->messages)
            messages << m.text;
        QCOMPARE(
            messages,
            (QStringList{u"The Extra Payment must be greater than $0.00.\n\nPlease enter a new amount."_s,
                         u"The Annual Percentage Rate must be from 0 to 100%.\n\nPlease enter a new rate."_s,
                         u"The amount you entered is too large.  Please enter a smaller amount."_s}));
        QCOMPARE(form->plan().Changes.size(), std::size_t{3});
        QVERIFY(!form->document().Modified());
        QCOMPARE(undoText(), u"&Undo"_s);
    }
};

QTEST_MAIN(PlannedChangesTest)
#include "plannedchanges_test.moc"
