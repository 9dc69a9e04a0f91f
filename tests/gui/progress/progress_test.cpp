// SPDX-License-Identifier: GPL-3.0-or-later
// Plan > Progress...: tracking started, months recorded through the record dialog as a user
// types them (filled in with the plan's balances, refused with the creditor dialog's words or
// the record's reason), edited with Enter and deleted with the Delete key, and Plan from Here;
// each a change of the plan that Undo takes back, mark and all. The windows are the real ones,
// their modal showing scripted.
//
// The plan: two loans at 0 % from January 2027 with $100 of pledge, paid in the plan's own
// order. Car Loan $1,000 at $100 takes the pledge too, $200 a month, and is paid in May; Student
// $2,000 at $100 a month until then ($1,500 left), then $300 a month, paid in October. Planned
// balances: Jan 800 + 1,900 = 2,700; Feb 600 + 1,800 = 2,400; Mar 400 + 1,700 = 2,100.

#include "core/chart/chartdata.h"
#include "core/document/planjson.h"
#include "gui/app/mainwindow.h"
#include "gui/chart/chartwidget.h"
#include "gui/progress/progresstables.h"
#include "gui/progress/progresswindow.h"
#include "gui/progress/recorddialog.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/recordingcanvas.h"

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

// What the user does in the record dialog: the month and year chosen, then for each creditor
// the balance and the payment typed (an empty entry keeps what the field shows). `seen` gets
// the fields as the dialog showed them once the month was chosen. `cancel` presses Esc.
struct Typed {
    int month = 1;
    int year = 2027;
    QStringList balances;
    QStringList paid;
    bool cancel = false;
    QStringList* seen = nullptr;
    QString* title = nullptr;
};

} // namespace

class ProgressTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TMainForm> form;
    ProgressWindow* window = nullptr;
    std::deque<Typed> typed;
    // What the test does while the window is shown.
    std::function<void(ProgressWindow&)> inWindow;

    QTableView* monthsGrid() { return child<QTableView>(window, "MonthsGrid"); }
    static QStringList rowsOf(const ProgressTextModel& model)
    {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells << model.text(row, column);
            shown << cells.join(u" | "_s);
        }
        return shown;
    }
    QString undoText() { return child<QAction>(form.get(), "menuUndo")->text(); }
    void undo() { child<QAction>(form.get(), "menuUndo")->trigger(); }
    void openProgress() { child<QAction>(form.get(), "menuProgress")->trigger(); }
    QString label(const char* name) { return child<QLabel>(window, name)->text(); }
    void press(const char* button) { QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton); }

    // The dialog's showing: the keyboard starts on the month; the fields are typed into.
    int runRecordDialog(QDialog& shown)
    {
        shown.show();
        if (typed.empty()) {
            qWarning("a record dialog nobody scripted");
            QTest::keyClick(&shown, Qt::Key_Escape);
            return shown.result();
        }
        const Typed t = typed.front();
        typed.pop_front();
        auto* month = child<QComboBox>(&shown, "MonthChoice");
        if (shown.focusWidget() != month)
            qWarning("the record dialog does not start on the month");
        month->setCurrentIndex(t.month - 1);
        child<QSpinBox>(&shown, "YearEdit")->setValue(t.year);
        auto& dialog = static_cast<ProgressRecordDialog&>(shown);
        for (int slot = 1; dialog.balanceEdit(slot) != nullptr; ++slot) {
            if (t.seen)
                *t.seen << dialog.balanceEdit(slot)->text() + u" / "_s + dialog.paidEdit(slot)->text();
            for (auto [edit, text] : {std::pair{dialog.balanceEdit(slot), t.balances.value(slot - 1)},
                                      std::pair{dialog.paidEdit(slot), t.paid.value(slot - 1)}}) {
                if (text.isEmpty())
                    continue;
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                if (text != u"-"_s) // "-" empties the field
                    QTest::keyClicks(edit, text);
            }
        }
        if (t.title)
            *t.title = shown.windowTitle();
        if (t.cancel) {
            QTest::keyClick(&shown, Qt::Key_Escape);
            return shown.result();
        }
        QTest::keyClick(dialog.balanceEdit(1), Qt::Key_Return); // OK is the default button
        if (shown.isVisible())
            QTest::keyClick(&shown, Qt::Key_Escape); // refused: the test reads the message
        return shown.result();
    }

    // Tracking started, and Jan on plan, Feb $100 ahead (Car Loan $500, $50 paid) and Mar $100
    // behind (Student $1,800) recorded.
    void recordThreeMonths(ProgressWindow& w)
    {
        if (!w.isVisible())
            qWarning("the window is not shown");
        if (child<QPushButton>(window, "StartTrackingBtn")->isVisible())
            press("StartTrackingBtn");
        typed.push_back({1, 2027, {}, {}});
        typed.push_back({2, 2027, {u"500"_s}, {u"50"_s}});
        typed.push_back({3, 2027, {u""_s, u"1800"_s}, {}});
        for (int i = 0; i < 3; ++i)
            press("RecordBtn");
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        platform = std::make_unique<FakePlatform>();
        platform->date = {2027, 4, 13};
        form = std::make_unique<TMainForm>(*platform);
        window = new ProgressWindow(*platform, form.get());
        window->setModalRunner([this](QDialog& shown) {
            shown.show();
            if (inWindow)
                inWindow(*window);
            shown.accept();
            return shown.result();
        });
        window->recordDialog().setModalRunner([this](QDialog& shown) { return runRecordDialog(shown); });
        form->setProgressWindow(window);
        const QString plan = dir->filePath(u"twoloans.payquell"_s);
        QVERIFY(QFile::copy(QStringLiteral(PAYQUELL_SOURCE_DIR "/tests/gui/progress/data/twoloans.payquell"),
                            plan));
        platform->fileAnswers.push_back(plan);
        form->menuOpenClick();
        QCOMPARE(form->plan().CreditorCount, 2);
    }
    void cleanup()
    {
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(u", "_s)));
        QVERIFY2(typed.empty(), "a scripted record was not asked for");
        QVERIFY(platform->messageAnswers.empty());
        inWindow = nullptr;
        form.reset();
        platform.reset();
        dir.reset();
    }

    // A plan not tracked says so and offers Start Tracking, which has the keyboard; Space
    // starts it, one step of the plan.
    void startTrackingKeepsThePlanAsOneStep()
    {
        QCOMPARE(child<QAction>(form.get(), "menuProgress")->shortcut(), QKeySequence(u"Ctrl+G"_s));
        QString before, after, undoAfter;
        bool startShown = false, startHidden = false, recordEnabledBefore = true, recordEnabledAfter = false;
        inWindow = [&](ProgressWindow& w) {
            before = label("LabelSummary");
            auto* start = child<QPushButton>(&w, "StartTrackingBtn");
            startShown = start->isVisible() && w.focusWidget() == start;
            recordEnabledBefore = child<QPushButton>(&w, "RecordBtn")->isEnabled();
            QTest::keyClick(start, Qt::Key_Space);
            after = label("LabelSummary");
            startHidden = !start->isVisible();
            recordEnabledAfter = child<QPushButton>(&w, "RecordBtn")->isEnabled();
            undoAfter = undoText();
        };
        openProgress();
        QVERIFY(before.startsWith(u"Progress is not tracked for this plan yet."_s));
        QVERIFY(startShown);
        QVERIFY(!recordEnabledBefore);
        QCOMPARE(after, u"Tracking since Jan 2027. No month is recorded yet: Record Month enters what the "
                        "statements say."_s);
        QVERIFY(startHidden);
        QVERIFY(recordEnabledAfter);
        QCOMPARE(undoAfter, u"&Undo Start Tracking"_s);
        QVERIFY(form->document().Progress().Tracking());
        QVERIFY(form->document().Modified());

        undo();
        QVERIFY(!form->document().Progress().Tracking());
        QVERIFY(!form->document().Modified());
    }

    // Each month starts from the plan's balances for it; what is typed is kept; the table, the
    // creditors of the month selected, the debt-free words, the scenarios and the chart follow.
    void recordedMonthsAgainstThePlan()
    {
        QStringList janFields, febFields, marFields;
        QStringList months, febLines, marLines, carried, steps;
        QString shift, chartText, linesLabel;
        ChartData chart;
        inWindow = [&](ProgressWindow& w) {
            press("StartTrackingBtn");
            typed.push_back({1, 2027, {}, {}, false, &janFields});
            typed.push_back({2, 2027, {u"500"_s}, {u"50"_s}, false, &febFields});
            typed.push_back({3, 2027, {u""_s, u"1800"_s}, {}, false, &marFields});
            for (int i = 0; i < 3; ++i) {
                press("RecordBtn");
                steps << undoText();
            }
            months = rowsOf(w.months());
            marLines = rowsOf(w.lines()); // the latest record is selected
            monthsGrid()->setCurrentIndex(w.months().index(1, 0));
            febLines = rowsOf(w.lines());
            linesLabel = label("LabelLines");
            carried = rowsOf(w.carriedOn());
            shift = label("LabelDebtFree");
            chart = w.chart().Chart();
            chartText = w.chart().accessibleDescription();
        };
        openProgress();
        QCOMPARE(janFields, (QStringList{u"800.00 / "_s, u"1900.00 / "_s}));
        QCOMPARE(febFields, (QStringList{u"600.00 / "_s, u"1800.00 / "_s}));
        QCOMPARE(marFields, (QStringList{u"400.00 / "_s, u"1700.00 / "_s}));
        QCOMPARE(steps, (QStringList{u"&Undo Record Jan 2027"_s, u"&Undo Record Feb 2027"_s,
                                     u"&Undo Record Mar 2027"_s}));
        QCOMPARE(months, (QStringList{u"Jan 2027 | $2,700.00 | $2,700.00 | On plan"_s,
                                      u"Feb 2027 | $2,400.00 | $2,300.00 | $100.00 ahead"_s,
                                      u"Mar 2027 | $2,100.00 | $2,200.00 | $100.00 behind"_s}));
        QCOMPARE(marLines, (QStringList{u"Car Loan | $400.00 | $400.00 |  | On plan"_s,
                                        u"Student | $1,700.00 | $1,800.00 |  | $100.00 behind"_s}));
        QCOMPARE(febLines, (QStringList{u"Car Loan | $600.00 | $500.00 | $50.00 | $100.00 ahead"_s,
                                        u"Student | $1,800.00 | $1,800.00 |  | On plan"_s}));
        QCOMPARE(linesLabel, u"Creditors &in Feb 2027:"_s);
        // Carried on from March with $400 and $1,800: Car Loan takes $200 a month and is paid in
        // May, Student $100 until then ($1,600 left), then $300 a month: $100 left in October,
        // paid in November, a month after the plan's October.
        QCOMPARE(shift, u"1 month later than planned: Nov 2027 instead of Oct 2027"_s);
        QCOMPARE(carried.size(), 4);
        QVERIFY2(carried.last().contains(u"Nov 2027"_s), qPrintable(carried.last()));
        // The chart: the plan's line, the three recorded totals as dots at months 1 to 3, and the
        // line carried on from March's total.
        QCOMPARE(chart.Series.size(), std::size_t{3});
        QCOMPARE(chart.Series[1].DotPoints, (std::vector<std::int32_t>{1, 2, 3}));
        QCOMPARE(chart.Series[1].Points, (std::vector<std::int64_t>{2700, 2300, 2200}));
        QCOMPARE(chart.Series[2].FirstPoint, 3);
        QCOMPARE(chart.Series[2].Points.front(), std::int64_t{2200});
        QCOMPARE(chart.Series[2].PayoffText, std::string("Nov 2027"));
        QVERIFY2(chartText.contains(u"Recorded: Jan 2027 $2,700 (On plan), Feb 2027 $2,300 ($100.00 ahead), "
                                    "Mar 2027 $2,200 ($100.00 behind)."_s),
                 qPrintable(chartText));

        // Three steps back, the plan is tracked with nothing recorded; a fourth, not tracked.
        for (int i = 0; i < 3; ++i)
            undo();
        QVERIFY(form->document().Progress().Records.empty());
        QVERIFY(form->document().Modified());
        undo();
        QVERIFY(!form->document().Modified());
    }

    // Amounts are refused with the creditor dialog's words, a month the plan cannot take with
    // the reason, and the dialog stays; Cancel leaves no step.
    void badRecordsAreRefused()
    {
        QStringList messages;
        QString undoBefore, undoAfter;
        QStringList rowsAfter;
        inWindow = [&](ProgressWindow& w) {
            press("StartTrackingBtn");
            undoBefore = undoText();
            platform->messageAnswers.push_back(MessageAnswer::Ok);
            typed.push_back({2, 2027, {u"99999999999999999999"_s}, {}});
            platform->messageAnswers.push_back(MessageAnswer::Ok);
            typed.push_back({2, 2027, {u""_s}, {u""_s, u"99999999999999999999"_s}});
            platform->messageAnswers.push_back(MessageAnswer::Ok);
            typed.push_back({2, 2027, {u"-"_s}, {}}); // the balance left empty
            platform->messageAnswers.push_back(MessageAnswer::Ok);
            typed.push_back({12, 2026, {u"1000"_s, u"2000"_s}, {}});
            typed.push_back({2, 2027, {u"1"_s}, {}, true});
            for (int i = 0; i < 5; ++i)
                press("RecordBtn");
            undoAfter = undoText();
            rowsAfter = rowsOf(w.months());
        };
        openProgress();
        for (const auto& m : platform->messages)
            messages << m.text;
        QCOMPARE(
            messages,
            (QStringList{u"The amount you entered is too large.  Please enter a smaller amount."_s,
                         u"The amount you entered is too large.  Please enter a smaller amount."_s,
                         u"Please enter the balance of Car Loan after the payment of Feb 2027 (0 for a debt "
                         "that is paid off)."_s,
                         u"Dec 2026 is before the tracked plan starts (Jan 2027)."_s}));
        QCOMPARE(undoAfter, undoBefore);
        QVERIFY(rowsAfter.isEmpty());
    }

    // Enter edits the selected month's record (the dialog shows it), choosing a recorded month
    // in Record Month edits it too, and the Delete key deletes; each one step.
    void editAndDeleteAreStepsOfThePlan()
    {
        QStringList febShown, rowsAfterEdit, rowsAfterRecordAgain, rowsAfterDelete, steps;
        QString editTitle, againTitle;
        PlanState before;
        inWindow = [&](ProgressWindow& w) {
            recordThreeMonths(w);
            before = form->document().State();
            monthsGrid()->setCurrentIndex(w.months().index(1, 0));
            typed.push_back({2, 2027, {u""_s, u"1750"_s}, {}, false, &febShown, &editTitle});
            QTest::keyClick(monthsGrid(), Qt::Key_Return);
            rowsAfterEdit = rowsOf(w.months());
            steps << undoText();
            // Record Month, then January chosen: its record is shown and replaced.
            typed.push_back({1, 2027, {u"790"_s}, {}, false, nullptr, &againTitle});
            press("RecordBtn");
            rowsAfterRecordAgain = rowsOf(w.months());
            steps << undoText();
            monthsGrid()->setCurrentIndex(w.months().index(2, 0));
            QTest::keyClick(monthsGrid(), Qt::Key_Delete);
            rowsAfterDelete = rowsOf(w.months());
            steps << undoText();
        };
        openProgress();
        QCOMPARE(editTitle, u"Edit Record of Feb 2027"_s);
        QCOMPARE(febShown, (QStringList{u"500.00 / 50.00"_s, u"1800.00 / "_s}));
        QCOMPARE(rowsAfterEdit.at(1), u"Feb 2027 | $2,400.00 | $2,250.00 | $150.00 ahead"_s);
        QCOMPARE(againTitle, u"Edit Record of Jan 2027"_s);
        QCOMPARE(rowsAfterRecordAgain.at(0), u"Jan 2027 | $2,700.00 | $2,690.00 | $10.00 ahead"_s);
        QCOMPARE(rowsAfterDelete.size(), 2);
        QVERIFY(rowsAfterDelete.last().startsWith(u"Feb 2027"_s));
        QCOMPARE(steps, (QStringList{u"&Undo Edit Record of Feb 2027"_s, u"&Undo Edit Record of Jan 2027"_s,
                                     u"&Undo Delete Record of Mar 2027"_s}));
        for (int i = 0; i < 3; ++i)
            undo();
        QVERIFY(form->document().State() == before);
    }

    // Plan from Here asks first; No leaves the plan, Yes starts it in April with March's
    // balances, the main window's start and list follow, and one Undo takes it back.
    void planFromHereAsksAndIsOneStep()
    {
        PlanState before;
        QString summaryAfter, undoAfter;
        std::size_t seriesAfter = 0;
        QString question;
        inWindow = [&](ProgressWindow& w) {
            recordThreeMonths(w);
            before = form->document().State();
            platform->messageAnswers.push_back(MessageAnswer::No);
            platform->messageAnswers.push_back(MessageAnswer::Yes);
            press("PlanFromHereBtn");
            if (!(form->document().State() == before))
                qWarning("No changed the plan");
            question = platform->messages.back().text;
            press("PlanFromHereBtn");
            summaryAfter = label("LabelSummary");
            undoAfter = undoText();
            seriesAfter = w.chart().Chart().Series.size();
        };
        openProgress();
        QCOMPARE(question,
                 u"Start the plan anew in Apr 2027 with the balances recorded for Mar 2027?\n\nThe plan "
                 "as it stands is kept to measure against, and every record stays."_s);
        QCOMPARE(platform->messages.back().buttons, MessageButtons::YesNo);
        QCOMPARE(summaryAfter, u"Tracking since Jan 2027, planned anew from Apr 2027; 3 recorded months, the "
                               "latest Mar 2027."_s);
        QCOMPARE(undoAfter, u"&Undo Plan from Here"_s);
        QCOMPARE(seriesAfter, std::size_t{4}); // both plans, the records, the plan carried on
        QCOMPARE(form->plan().StartMonth, 4);
        QCOMPARE(form->document().StartYear(), 2027);
        QCOMPARE(form->plan().Balance[1].value(), 400.0L);
        QCOMPARE(form->plan().Balance[2].value(), 1800.0L);
        QCOMPARE(child<QComboBox>(form.get(), "cboxStartMonth")->currentText(), u"Apr"_s);

        undo();
        QVERIFY(form->document().State() == before);
        QCOMPARE(child<QComboBox>(form.get(), "cboxStartMonth")->currentText(), u"Jan"_s);
    }

    // Saved as a .PQL, a tracked plan is asked about: the question lists its progress, and No
    // lets go of it as a step of its own.
    void aPqlQuestionListsTheProgress()
    {
        inWindow = [&](ProgressWindow& w) { recordThreeMonths(w); };
        openProgress();
        const QString pql = dir->filePath(u"copy.PQL"_s);
        platform->clearRecords();
        platform->fileAnswers.push_back(pql);
        platform->messageAnswers.push_back(MessageAnswer::No);
        form->menuSaveAsClick();
        QCOMPARE(platform->messages.size(), std::size_t{1});
        QCOMPARE(platform->messages[0].text,
                 u"copy.PQL cannot hold this plan's progress records:\n"
                 "\n    Progress: 3 recorded months, 1 baseline"
                 "\n\nSave the plan as copy.payquell, in Payquell's own file, instead?"
                 "\n(No keeps the .PQL and lets go of the progress records.)"_s);
        QVERIFY(QFile::exists(pql));
        QVERIFY(!form->document().Progress().Tracking());
        QCOMPARE(undoText(), u"&Undo Drop Progress Records"_s);
        undo();
        QCOMPARE(form->document().Progress().Records.size(), std::size_t{3});
    }

    // Print prints the Progress Report of what the window shows; it waits for tracking.
    void printPrintsTheProgressReport()
    {
        bool enabledUntracked = true;
        auto canvas = std::make_unique<RecordingCanvas>();
        const std::shared_ptr<const Recording> recording = canvas->recording();
        QString shift;
        inWindow = [&](ProgressWindow& w) {
            enabledUntracked = child<QPushButton>(window, "PrintBtn")->isEnabled();
            recordThreeMonths(w);
            shift = label("LabelDebtFree");
            platform->printers.push_back(std::move(canvas));
            press("PrintBtn");
        };
        openProgress();
        QVERIFY(!enabledUntracked);
        QCOMPARE(platform->printDialogs, 1);
        QCOMPARE(recording->jobTitle(), std::string("Payquell - Progress Report"));
        QCOMPARE(recording->count(CanvasCall::Kind::EndJob), 1);
        for (const char* month : {"Jan 2027", "Feb 2027", "Mar 2027"})
            QVERIFY2(recording->find(month), month);
        QVERIFY2(recording->find(shift.toStdString()), qPrintable(shift));
    }

    // F1 and Alt+H (the Help button) open the window's page.
    void helpOpensTheProgressPage()
    {
        inWindow = [&](ProgressWindow& w) {
            QApplication::setActiveWindow(&w);
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
            QTest::keySequence(target, QKeySequence(Qt::Key_F1));
            QTest::keySequence(target, QKeySequence(Qt::ALT | Qt::Key_H));
        };
        openProgress();
        QTRY_COMPARE(platform->helpStrings, (QStringList{u"ProgressScreen"_s, u"ProgressScreen"_s}));
    }
};

QTEST_MAIN(ProgressTest)
#include "progress_test.moc"
