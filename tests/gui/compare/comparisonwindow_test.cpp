// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare Orders window by its controls' names: the four orders, the best marks, the
// pledge slider and field, the goal, what each dollar buys, and "Use this order" from the
// main window. Every figure is checked against the Debt Reduction engine run on its own.

#include "core/compare/pledgegoal.h"
#include "core/plan/planfile.h"
#include "core/reduction/reductiontable.h"
#include "core/reduction/scenarios.h"
#include "gui/app/mainwindow.h"
#include "gui/compare/comparisonwindow.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/recordingcanvas.h"
#include "support/testplan.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// Four debts whose four orders all differ; the list's own order is none of them.
PlanValues household()
{
    PlanValues plan = emptyPlan(4);
    plan.Strategy = strategy::QuickElimination;
    plan.PledgeMoney = 75.0L;
    addCreditor(plan, "Car", 6.5L, 9000.0L, 300.0L, 300.0L);
    addCreditor(plan, "Store", 24.0L, 3000.0L, 90.0L, 25.0L);
    addCreditor(plan, "Clinic", 0.0L, 400.0L, 25.0L, 25.0L);
    addCreditor(plan, "Visa", 19.9L, 800.0L, 40.0L, 15.0L);
    return plan;
}

// The Debt Reduction window's texts for the plan in that order with that pledge.
TextTable windowTexts(const PlanValues& plan, PayoffOrder order, long double pledge)
{
    PlanValues ordered = PlanInOrder(plan, order);
    ordered.PledgeMoney = pledge;
    ReductionEngine engine;
    engine.Open(ordered, 2027);
    engine.CalcAllScenarios();
    return ReductionTable(engine);
}

std::string trimmed(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The cell's text as the Debt Reduction window shows the same figure.
QString expectedCell(const TextTable& t, Scenario scenario, ComparedFigure figure)
{
    const std::string x = scenario == Scenario::FPN ? "FPN_" : "FPP_";
    switch (figure) {
    case ComparedFigure::DebtFreeDate: return QString::fromStdString(trimmed(t.Text(x + "DebtFreeDate")));
    case ComparedFigure::MonthsRequired: return QString::fromStdString(trimmed(t.Text(x + "MonthsRequired")));
    case ComparedFigure::InterestPaid: return QString::fromStdString(t.Text(x + "InterestPaid"));
    case ComparedFigure::MoneySaved: return QString::fromStdString(t.Text(x + "MoneySaved"));
    case ComparedFigure::TimeSaved:
        return QString::fromStdString(t.Text(x + "YrSaved") + " Yr " + t.Text(x + "MoSaved") + " Mo");
    }
    return {};
}

} // namespace

class ComparisonWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<OrderComparisonWindow> window;

    QLabel* cell(PayoffOrder order, Scenario scenario, ComparedFigure figure)
    {
        return child<QLabel>(window.get(),
                             QString::fromStdString(ComparisonCellName(order, scenario, figure)));
    }

    // Every cell of every order equals the Debt Reduction window's figure for the plan in
    // that order with the pledge given.
    void checkEveryCell(const PlanValues& plan, long double pledge)
    {
        for (const PayoffOrder order : AllPayoffOrders) {
            const TextTable expected = windowTexts(plan, order, pledge);
            for (const Scenario scenario : {Scenario::FPN, Scenario::FPP})
                for (const ComparedFigure figure : AllComparedFigures)
                    QCOMPARE(cell(order, scenario, figure)->text(), expectedCell(expected, scenario, figure));
        }
    }

private slots:
    void init()
    {
        platform = std::make_unique<FakePlatform>();
        window = std::make_unique<OrderComparisonWindow>(*platform);
        window->Load(household(), 2027, u"HOME.PQL"_s);
    }
    void cleanup()
    {
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(u", "_s)));
        window.reset();
        platform.reset();
    }

    void showsTheFourOrdersAsDebtReductionWould()
    {
        QCOMPARE(window->windowTitle(), u"Compare Orders (HOME.PQL)"_s);
        checkEveryCell(household(), 75.0L);
        QCOMPARE(child<QLabel>(window.get(), "Head_Balance")->text(), u"Smallest Balance"_s);
        // The orders really differ on this plan.
        QVERIFY(cell(PayoffOrder::Apr, Scenario::FPP, ComparedFigure::InterestPaid)->text() !=
                cell(PayoffOrder::Custom, Scenario::FPP, ComparedFigure::InterestPaid)->text());
    }

    // The best cell of each row is marked in the look and in words, and only it (ties all).
    void marksTheBestOfEachRow()
    {
        for (const Scenario scenario : {Scenario::FPN, Scenario::FPP})
            for (const ComparedFigure figure : AllComparedFigures) {
                std::vector<std::int64_t> score;
                for (const PayoffOrder order : AllPayoffOrders) {
                    PlanValues ordered = PlanInOrder(household(), order);
                    ReductionEngine engine;
                    engine.Open(ordered, 2027);
                    engine.CalcAllScenarios();
                    const ScenarioResult& r = engine.Result(scenario);
                    const ScenarioResult& mp = engine.Result(Scenario::MP);
                    switch (figure) {
                    case ComparedFigure::DebtFreeDate:
                    case ComparedFigure::MonthsRequired: score.push_back(r.Months); break;
                    case ComparedFigure::InterestPaid: score.push_back(r.Interest); break;
                    case ComparedFigure::MoneySaved: score.push_back(r.MoneyPaid - mp.MoneyPaid); break;
                    case ComparedFigure::TimeSaved: score.push_back(r.Months - mp.Months); break;
                    }
                }
                const std::int64_t best = *std::min_element(score.begin(), score.end());
                // A row where all four tie marks none: it says so instead.
                const bool allTie =
                    std::all_of(score.begin(), score.end(), [&](std::int64_t s) { return s == best; });
                for (std::size_t k = 0; k < score.size(); ++k) {
                    QLabel* label = cell(AllPayoffOrders[k], scenario, figure);
                    const bool isBest = score[k] == best && !allTie;
                    QCOMPARE(label->accessibleName().endsWith(u", all four orders give the same figures"_s),
                             allTie);
                    QCOMPARE(label->property("best").toBool(), isBest);
                    QCOMPARE(label->font().bold(), isBest);
                    QCOMPARE(label->accessibleName().endsWith(u", the best of the four orders"_s), isBest);
                    QVERIFY2(label->accessibleName().contains(label->text()),
                             qPrintable(label->accessibleName()));
                }
            }
        // Not every cell is best on this plan.
        QVERIFY(!cell(PayoffOrder::Custom, Scenario::FPP, ComparedFigure::InterestPaid)
                     ->property("best")
                     .toBool());
    }

    // A plan that is never paid off says so under the figures, with the debt, why and the
    // pledge that ends each order, in sight and in its accessible name; a pledge that ends
    // every order takes the words away. The words sit over no control.
    void aNeverEndingPlanSaysSoWithWhatEndsIt()
    {
        PlanValues plan = emptyPlan(1);
        plan.PledgeMoney = 0.0L;
        addCreditor(plan, "Small", 10.0L, 500.0L, 50.0L, 50.0L);
        addCreditor(plan, "Sinking", 30.0L, 20000.0L, 100.0L, 100.0L);
        window->Load(plan, 2027, u"SINK.PQL"_s);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QLabel* words = child<QLabel>(window.get(), "lblNeverEnds");
        QVERIFY(words->isVisible());
        const QString notice = QString::fromStdString(ComparisonNeverEndingNotice(window->comparison()));
        QVERIFY(notice.startsWith(
            u"Never paid off:\nSinking: the $100.00 payment does not cover its $500.00 of monthly interest\n"_s));
        for (const PayoffOrder order : AllPayoffOrders)
            QVERIFY(notice.contains(QString::fromStdString(OrderTitle(order)) + u": a pledge of $"_s));
        QCOMPARE(words->text(), notice);
        QCOMPARE(words->accessibleName(), notice);
        for (QWidget* other : words->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != words && other->isVisible())
                QVERIFY2(!other->geometry().intersects(words->geometry()), qPrintable(other->objectName()));

        // A pledge of $1,000 ends every order: only the runs without it never end.
        auto* field = child<QLineEdit>(window.get(), "PledgeEdit");
        field->setText(u"1000"_s);
        emit field->editingFinished();
        QVERIFY(words->text().endsWith(
            u"Without pledge money it is never paid off; the pledge money shown ends it in every order."_s));
        window->Load(household(), 2027, u"HOME.PQL"_s);
        QVERIFY(!words->isVisible());
    }

    // A plan with planned changes: the title lists them, and says whose pledge the slider
    // moves when a pledge change is among them; the figures are those the engine gives with
    // the changes in place.
    void plannedChangesAreListedWithWhosePledgeMoves()
    {
        PlanValues plan = household();
        plan.Changes = {{ChangeKind::ExtraPayment, {2027, 6}, Real6(1200.0L)},
                        {ChangeKind::PledgeChange, {2028, 1}, Real6(250.0L)}};
        window->Load(plan, 2027, u"HOME.PQL"_s);
        const QString title = child<QLabel>(window.get(), "PlanTitle")->text();
        QVERIFY2(
            title.contains(u"\nWith 2 planned changes: Extra payment of $1,200.00 in Jun 2027; Pledge of "
                           u"$250.00 from Jan 2028. The pledge moved here, and the one a goal finds, is the "
                           u"plan's own before its pledge changes."_s),
            qPrintable(title));
        checkEveryCell(plan, 75.0L);
        window->Load(household(), 2027, u"HOME.PQL"_s);
        QVERIFY(!child<QLabel>(window.get(), "PlanTitle")->text().contains(u"planned change"_s));
    }

    // One debt: the order makes no difference, so no cell is marked best and the legend and
    // every cell say that all four orders give the same figures.
    void allFourOrdersAlikeMarkNoBest()
    {
        PlanValues one = emptyPlan(1);
        one.PledgeMoney = 50.0L;
        addCreditor(one, "Visa", 19.9L, 2400.0L, 60.0L, 15.0L);
        window->Load(one, 2027, u"ONE.PQL"_s);
        for (const Scenario scenario : {Scenario::FPN, Scenario::FPP})
            for (const ComparedFigure figure : AllComparedFigures)
                for (const PayoffOrder order : AllPayoffOrders) {
                    QLabel* label = cell(order, scenario, figure);
                    QVERIFY(!label->property("best").toBool());
                    QVERIFY(!label->font().bold());
                    QVERIFY2(label->accessibleName().endsWith(u", all four orders give the same figures"_s),
                             qPrintable(label->accessibleName()));
                }
        QCOMPARE(child<QLabel>(window.get(), "BestLegend")->text(),
                 u"All four orders give the same figures: the order makes no difference to this plan."_s);
        window->Load(household(), 2027, u"HOME.PQL"_s);
        QVERIFY(child<QLabel>(window.get(), "BestLegend")->text().startsWith(u"Bold on green"_s));
    }

    // The window opens within the screen's available room, its buttons in sight, under the
    // desktop's text and one twice as large (a 200 % desktop): what does not fit scrolls.
    void opensWithinTheScreenItsButtonsInSight_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("the desktop's text") << 1.0;
        QTest::newRow("text twice as large") << 2.0;
    }
    void opensWithinTheScreenItsButtonsInSight()
    {
        QFETCH(double, scale);
        const QFont desktop = QApplication::font();
        QFont larger = desktop;
        larger.setPointSizeF(desktop.pointSizeF() * scale);
        QApplication::setFont(larger);
        auto shown = std::make_unique<OrderComparisonWindow>(*platform);
        QApplication::setFont(desktop);
        shown->Load(household(), 2027, u"HOME.PQL"_s);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QRect room = shown->screen()->availableGeometry();
        QVERIFY2(room.contains(shown->frameGeometry()),
                 qPrintable(u"%1x%2 on %3x%4"_s.arg(shown->frameGeometry().width())
                                .arg(shown->frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
        for (const char* name : {"PrintBtn", "DoneBtn", "HelpBtn"}) {
            auto* button = child<QPushButton>(shown.get(), name);
            QVERIFY2(button->isVisible() &&
                         shown->rect().contains(QRect(button->mapTo(shown.get(), QPoint()), button->size())),
                     name);
        }
        // Every figure can be scrolled into sight.
        auto* scroll = child<QScrollArea>(shown.get(), "CompareScroll");
        QLabel* last =
            child<QLabel>(shown.get(), QString::fromStdString(ComparisonCellName(
                                           PayoffOrder::Custom, Scenario::FPP, ComparedFigure::TimeSaved)));
        scroll->ensureWidgetVisible(last);
        QVERIFY(scroll->viewport()->rect().contains(
            QRect(last->mapTo(scroll->viewport(), QPoint()), last->size())));
        if (scale == 1.0 && room.width() >= 1000 && room.height() >= 640)
            QVERIFY(!scroll->verticalScrollBar()->isVisible() && !scroll->horizontalScrollBar()->isVisible());
    }

    // Each step of the slider, made with the keyboard, moves every figure with pledge money;
    // the plan keeps its own pledge.
    void theSliderMovesEveryFigure()
    {
        long double kept = -1.0L;
        window->setActions({nullptr, [&](long double pledge) { kept = pledge; }});
        auto* slider = child<QSlider>(window.get(), "PledgeSlider");
        QCOMPARE(slider->value(), 75);
        const QString before = cell(PayoffOrder::Apr, Scenario::FPP, ComparedFigure::InterestPaid)->text();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_PageUp); // one page: a twentieth of $500
        QCOMPARE(slider->value(), 100);
        QCOMPARE(child<QLineEdit>(window.get(), "PledgeEdit")->text(), u"100.00"_s);
        checkEveryCell(household(), 100.0L);
        QVERIFY(cell(PayoffOrder::Apr, Scenario::FPP, ComparedFigure::InterestPaid)->text() != before);
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(window->pledge(), 500.0L);
        checkEveryCell(household(), 500.0L);
        QCOMPARE(window->plan().PledgeMoney.value(), 75.0L);
        QCOMPARE(kept, -1.0L);
        QCOMPARE(slider->accessibleName(), u"Pledge Money: $500.00"_s);

        // The dollar table marks the current pledge, with the figures of the chosen order.
        const QAbstractItemModel* table = child<QTableView>(window.get(), "DollarTable")->model();
        const int last = table->rowCount() - 1;
        QCOMPARE(table->index(last, 0).data().toString(), u"$500.00 (current)"_s);
        QVERIFY(table->index(last, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!table->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        const TextTable quick = windowTexts(household(), PayoffOrder::Quick, 500.0L);
        QCOMPARE(table->index(last, 3).data().toString(),
                 QString::fromStdString(quick.Text("FPP_InterestPaid")));

        child<QPushButton>(window.get(), "KeepPledgeBtn")->click();
        QCOMPARE(kept, 500.0L);
        QCOMPARE(window->plan().PledgeMoney.value(), 500.0L);
    }

    void theFieldTakesCentsAndRefusesWhatIsNoPledge()
    {
        auto* edit = child<QLineEdit>(window.get(), "PledgeEdit");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, u"1,234.56"_s);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(window->pledge(), 1234.56L);
        checkEveryCell(household(), 1234.56L);
        QCOMPARE(child<QSlider>(window.get(), "PledgeSlider")->value(), 1234);

        // Read as the main window's box reads a pledge: a dollar sign is taken, what is no
        // amount or below nothing is refused and the field shows the pledge again.
        edit->selectAll();
        QTest::keyClicks(edit, u" $300 "_s);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(window->pledge(), 300.0L);
        QCOMPARE(edit->text(), u"300.00"_s);
        QVERIFY(platform->messages.empty());

        const QString refused[] = {u"lots"_s, u"-20"_s, u"$-1,400"_s, u"100000000.01"_s};
        for (const QString& typed : refused) {
            platform->clearRecords();
            platform->messageAnswers.push_back(MessageAnswer::Ok);
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(platform->beeps.size(), std::size_t{1});
            QCOMPARE(platform->messages.size(), std::size_t{1});
            QCOMPARE(platform->messages[0].text,
                     u"Enter a pledge from $0 to $100,000,000.00, not \"%1\"."_s.arg(typed));
            QCOMPARE(edit->text(), u"300.00"_s);
            QCOMPARE(window->pledge(), 300.0L);
        }
    }

    void theGoalAnswersWithThePledgeOrWhyNot()
    {
        auto* month = child<QComboBox>(window.get(), "GoalMonth");
        auto* year = child<QSpinBox>(window.get(), "GoalYear");
        auto* order = child<QComboBox>(window.get(), "OrderChoice");
        auto* answer = child<QLabel>(window.get(), "GoalAnswer");
        auto* tryIt = child<QPushButton>(window.get(), "TryGoalBtn");
        QCOMPARE(order->currentText(), u"Quick Elimination"_s); // the plan's own strategy
        // No answer yet: nothing for Tab to stop at, nothing for a screen reader to read.
        QVERIFY(!(answer->focusPolicy() & Qt::TabFocus));

        month->setCurrentIndex(11);
        year->setValue(2028);
        order->setCurrentIndex(static_cast<int>(PayoffOrder::Balance));
        child<QPushButton>(window.get(), "GoalBtn")->click();
        const PledgeGoal goal = FindPledgeGoal(household(), PayoffOrder::Balance, 2027, 2028, 12);
        QVERIFY(goal.Reached);
        QCOMPARE(answer->text(),
                 u"A pledge of %1 a month makes the plan debt-free by Dec 2028 in the Smallest Balance "
                 u"order: debt-free in %2."_s.arg(QString::fromStdString(goal.PledgeNeeded),
                                                  QString::fromStdString(goal.DebtFreeDate)));
        QCOMPARE(answer->accessibleName(), answer->text());
        QVERIFY(tryIt->isEnabled());
        tryIt->click();
        QCOMPARE(window->pledge(), static_cast<long double>(goal.Pledge));
        QCOMPARE(cell(PayoffOrder::Balance, Scenario::FPP, ComparedFigure::DebtFreeDate)->text(),
                 QString::fromStdString(goal.DebtFreeDate));

        month->setCurrentIndex(2); // Mar 2027, before the start month
        year->setValue(2027);
        child<QPushButton>(window.get(), "GoalBtn")->click();
        QCOMPARE(answer->text(),
                 u"No pledge makes the plan debt-free by Mar 2027. Mar 2027 is before the plan's "
                 u"start month, Apr 2027."_s);
        QVERIFY(!tryIt->isEnabled());
        QVERIFY(answer->focusPolicy() & Qt::TabFocus);

        // A year is taken as typed, to the last year a plan can reach, and answered for that
        // year: debt-free within the hundred years a plan is worked out for is debt-free by it.
        for (const auto& [typed, by] :
             {std::pair{u"9999"_s, u"Dec 9999"_s}, std::pair{u"1950"_s, u"Dec 1950"_s}}) {
            month->setCurrentIndex(11);
            year->selectAll();
            QTest::keyClicks(year, typed);
            QTest::keyClick(year, Qt::Key_Enter);
            QCOMPARE(year->value(), typed.toInt());
            child<QPushButton>(window.get(), "GoalBtn")->click();
            QVERIFY2(answer->text().contains(u"by "_s + by), qPrintable(answer->text()));
        }
        QVERIFY(answer->text().endsWith(u"Dec 1950 is before the plan's start month, Apr 2027."_s));

        // Opened again, the window has no answer of its last opening, in sight or in its name.
        window->Load(household(), 2027, u"HOME.PQL"_s);
        QVERIFY(answer->text().isEmpty());
        QVERIFY(answer->accessibleName().isEmpty());
        QVERIFY(!(answer->focusPolicy() & Qt::TabFocus));
    }

    // Every Alt letter presses one control only (a letter two controls share only moves the
    // focus between them); Print has its Alt letter and Ctrl+P.
    void altLettersAreOneEachAndPrintHasItsKeys()
    {
        QMap<QChar, QStringList> letters;
        const auto note = [&](const QString& text, const QString& name) {
            const qsizetype at = QString(text).replace(u"&&"_s, u"__"_s).indexOf(u'&');
            if (at >= 0 && at + 1 < text.size())
                letters[text.at(at + 1).toLower()] << name;
        };
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
            note(b->text(), b->objectName());
        for (const QLabel* l : window->findChildren<QLabel*>())
            if (l->buddy())
                note(l->text(), l->objectName());
        for (auto it = letters.cbegin(); it != letters.cend(); ++it)
            QVERIFY2(it.value().size() == 1,
                     qPrintable(u"Alt+"_s + it.key() + u": "_s + it.value().join(u", "_s)));

        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        platform->printers.push_back(nullptr);
        platform->printers.push_back(nullptr);
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QTRY_COMPARE(platform->printDialogs, 1);
        QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(platform->printDialogs, 2);
    }

    // Print prints the Order Comparison Report of what the window shows; a cancelled print
    // dialog prints nothing.
    void printsTheComparisonReport()
    {
        platform->printers.push_back(nullptr);
        child<QPushButton>(window.get(), "PrintBtn")->click();
        QCOMPARE(platform->printDialogs, 1);

        auto canvas = std::make_unique<RecordingCanvas>();
        const std::shared_ptr<const Recording> recording = canvas->recording();
        platform->printers.push_back(std::move(canvas));
        child<QSlider>(window.get(), "PledgeSlider")->setValue(200);
        child<QPushButton>(window.get(), "PrintBtn")->click();
        QCOMPARE(recording->jobTitle(), std::string("Payquell - Order Comparison"));
        QCOMPARE(recording->count(CanvasCall::Kind::EndJob), 1);
        const std::string interest =
            cell(PayoffOrder::Quick, Scenario::FPP, ComparedFigure::InterestPaid)->text().toStdString();
        QVERIFY(recording->find(interest));
        const auto current = recording->find("$200.00");
        QVERIFY(current);
        QVERIFY(recording->find("current pledge"));
        QCOMPARE(recording->find("current pledge")->y, current->y);
        QVERIFY(child<QPushButton>(window.get(), "PrintBtn")->isEnabled());

        // The Print Status box told which report printed, in the middle of the window as it
        // was then, and is gone; a printer that fails is told once the window is back.
        window->resize(window->width() + 200, window->height() + 120);
        auto failing = std::make_unique<RecordingCanvas>();
        failing->failBeginJob("The printer is out of paper.");
        platform->printers.push_back(std::move(failing));
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        child<QPushButton>(window.get(), "PrintBtn")->click();
        QCOMPARE(platform->messages.size(), std::size_t{1});
        QCOMPARE(platform->messages[0].text, u"The printer is out of paper."_s);
        auto* box = child<QFrame>(window.get(), "PrintStatus");
        QVERIFY(!box->isVisible());
        QCOMPARE(child<QLabel>(window.get(), "lblPrintStatus")->text(), u"Printing Order Comparison"_s);
        QVERIFY((box->geometry().center() - window->rect().center()).manhattanLength() <= 2);
        QVERIFY(child<QPushButton>(window.get(), "PrintBtn")->isEnabled());
    }

    // "Use this order" in the window puts the main window's creditors in that order as a
    // Custom Arrangement; the plan is modified, so the save question covers it.
    void useThisOrderRearrangesTheMainWindowsPlan()
    {
        const QString path =
            QDir::temp().filePath(u"payquell-compare-%1.pql"_s.arg(QCoreApplication::applicationPid()));
        WritePlanFile(QFile::encodeName(path).toStdString(), pq::testing::recordOf(household()));
        TMainForm form(*platform);
        QVERIFY(form.openPlanFile(path));
        QFile::remove(path);
        form.setCompareOrders(window.get());
        bool shown = false;
        window->setModalRunner([&](QDialog& dialog) {
            shown = true;
            // The Custom column is the main window's list order.
            const TextTable own = windowTexts(household(), PayoffOrder::Custom, 75.0L);
            if (cell(PayoffOrder::Custom, Scenario::FPN, ComparedFigure::InterestPaid)->text() !=
                QString::fromStdString(own.Text("FPN_InterestPaid")))
                return int(QDialog::Rejected);
            child<QPushButton>(&dialog, "UseOrder_Balance")->click();
            // The plan's own order is now the balance order.
            if (cell(PayoffOrder::Custom, Scenario::FPP, ComparedFigure::InterestPaid)->text() !=
                cell(PayoffOrder::Balance, Scenario::FPP, ComparedFigure::InterestPaid)->text())
                return int(QDialog::Accepted);
            child<QPushButton>(&dialog, "DoneBtn")->click();
            return int(QDialog::Rejected);
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(child<QLabel>(&form, "StatusBarModified")->text(), QString());
        QTest::keyClick(&form, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(shown);
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QCOMPARE(form.cellText(1, 0), u"Clinic"_s);
        QCOMPARE(form.cellText(1, 1), u"Visa"_s);
        QCOMPARE(form.cellText(1, 2), u"Store"_s);
        QCOMPARE(form.cellText(1, 3), u"Car"_s);
        QCOMPARE(child<QComboBox>(&form, "cboxStrategy")->currentIndex(), int(strategy::CustomArrangement));
        QCOMPARE(form.plan().Strategy, strategy::CustomArrangement);
        QCOMPARE(child<QLabel>(&form, "StatusBarModified")->text(), u"Modified"_s);
        QCOMPARE(child<QAction>(&form, "menuCompareOrders")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        form.setCompareOrders(nullptr);
    }
};

QTEST_MAIN(ComparisonWindowTest)
#include "comparisonwindow_test.moc"
