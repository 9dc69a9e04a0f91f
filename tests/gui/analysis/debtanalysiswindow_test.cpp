// SPDX-License-Identifier: GPL-3.0-or-later
// The Debt Analysis window and its number dialog, driven by control name under the offscreen
// platform with the scripted platform answering help and messages. The window's showing is
// scripted so that it stays open while the test presses its buttons; the number dialog's
// showing types into it and presses OK or Cancel.

#include "core/plan/ordering.h"
#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"
#include "gui/analysis/debtanalysiswindow.h"
#include "gui/analysis/numberdialog.h"
#include "gui/app/mainwindow.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/probecanvas.h"
#include "support/recordingcanvas.h"
#include "support/testplan.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace pq;

namespace {

// Builds the path for a saved grab inside a screenshots folder next to the test binary; mkpath
// also succeeds when the folder already exists, so each run overwrites images of the same name.
QString screenshotPath(const QString& name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(u"screenshots"_s);
    return dir.filePath(u"screenshots/"_s + name);
}

// Returns what a screen reader would announce as the object's name, or an empty string when Qt has
// no accessible interface for the object.
QString accessibleName(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The card of the worked example: 18 %, $1,000.00, $25.00 a month, a cap of $15.00.
void addCard(PlanValues& plan, const std::string& name = "Visa")
{
    // The arguments follow the order of the comment above: rate, balance, payment, cap. The $25
    // payment is 2.50% of the $1,000 balance, which the record panel is expected to show.
    testing::addCreditor(plan, name, 18.0L, 1000.0L, 25.0L, 15.0L);
}

// Builds a plan of `creditors` copies of the worked-example card, named "Card 1" up to "Card n";
// zero or fewer gives the empty plan. Every creditor has the same figures, so only position and
// count differ.
PlanValues planOf(int creditors)
{
    PlanValues plan = testing::emptyPlan();
    for (int i = 1; i <= creditors; ++i)
        addCard(plan, "Card " + std::to_string(i));
    return plan;
}

// Orders the plan's creditors by its strategy, as the main window hands it over.
PlanValues handedOver(PlanValues plan)
{
    // The plan is taken by value, so the caller's copy keeps its own order; tests that set a
    // strategy go through here to match what the window receives.
    ApplyStrategyOrder(plan);
    return plan;
}

} // namespace

// Each test function gets a fresh platform, window and number dialog from init, and cleanup fails
// the test if the scripted platform recorded any unexpected call.
class DebtAnalysisTest : public QObject {
    Q_OBJECT

private:
    // The scripted platform; tests fill its answer queues (messages, files, printers) before
    // pressing the button that makes the request.
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TWhatif> window;
    // Not owned here: it is created with the window as its Qt parent, so resetting the window
    // deletes it too.
    TGetIntDlg* numberDialog = nullptr;
    // What the next showing of the number dialog does with it; the dialog's result.
    std::function<int(QDialog&)> answerNumber;
    // Counts every showing of the number dialog, including those with no scripted answer, so a
    // test can tell whether the dialog came up again.
    int numberShowings = 0;

    // The tests reach every control by object name only, through these lookups.
    QLineEdit* edit(const QString& name) { return child<QLineEdit>(window.get(), name); }
    QLabel* label(const QString& name) { return child<QLabel>(window.get(), name); }
    QPushButton* button(const QString& name) { return child<QPushButton>(window.get(), name); }
    QFrame* frame(const QString& name) { return child<QFrame>(window.get(), name); }
    QString text(const QString& name) { return edit(name)->text(); }
    // A policy's bar is the frame named after the policy plus "Fg", e.g. "StdFg"; its height is
    // what the graph draws for that policy.
    int barHeight(const char* policy) { return frame(QString::fromLatin1(policy) + u"Fg"_s)->height(); }

    // Opens the window on a plan as the main window hands it over: already in order.
    void openOrdered(const PlanValues& ordered, int index, const QString& title = QString())
    {
        // The window's own showing is scripted in init to return at once, so the window is still
        // visible here and the test can keep pressing its buttons.
        window->OpenDebtAnalysis(index, ordered, 2026, title);
        // A failed check here returns from this helper only; Qt has already marked the test as
        // failed.
        QVERIFY(window->isVisible());
    }
    // For plans whose order the test has not set up itself.
    void open(const PlanValues& plan, int index) { openOrdered(handedOver(plan), index); }

    // The number dialog: types `keys` over the selected amount and presses OK.
    void enterPlusAmount(const QString& keys)
    {
        // keys is captured by value because the lambda outlives this call and runs only when the
        // button below opens the dialog.
        answerNumber = [this, keys](QDialog& dialog) {
            dialog.show();
            QLineEdit* field = child<QLineEdit>(&dialog, u"Edit1"_s);
            // The current amount starts selected, so the typed keys replace it: "20" replaces "5".
            QTest::keyClicks(field, keys);
            QTest::mouseClick(child<QPushButton>(&dialog, u"OKBtn"_s), Qt::LeftButton);
            // Read before hiding, so it is the result that pressing OK left, which the runner
            // hands back to the window.
            const int result = dialog.result();
            dialog.hide();
            return result;
        };
        // The click opens the dialog through its modal runner, which calls the answerNumber set
        // just above.
        QTest::mouseClick(button(u"btnPlusAmount"_s), Qt::LeftButton);
    }

    // The texts of every result edit, to tell what changed.
    QStringList resultTexts()
    {
        // Each entry is "name=text", so a failed comparison names the control that changed.
        QStringList texts;
        // The findChild check skips names that do not exist, so the snapshot holds only the edits
        // the window actually has.
        for (const char* policy : {"Std", "Plus", "Const", "ConstPlus"})
            for (const char* field :
                 {"Yr", "Mo", "Payments", "Interest", "Money", "Average", "MoneySaved", "YrSaved", "MoSaved"})
                if (auto* e = window->findChild<QLineEdit*>(u"Edit"_s + QString::fromLatin1(policy) +
                                                            QString::fromLatin1(field)))
                    texts << e->objectName() + u"="_s + e->text();
        return texts;
    }
    // The four bar heights in a fixed order, for before-and-after comparisons alongside
    // resultTexts.
    QList<int> barHeights()
    {
        return {barHeight("Std"), barHeight("Plus"), barHeight("Const"), barHeight("ConstPlus")};
    }

private slots:
    void init()
    {
        // Created first because the window and the dialog are both built on it.
        platform = std::make_unique<FakePlatform>();
        window = std::make_unique<TWhatif>(*platform);
        // The window stays open after its opening so the test can press its buttons.
        window->setModalRunner([](QDialog& dialog) {
            dialog.show();
            // Lets pending show and layout events run before the opening call returns.
            QCoreApplication::processEvents();
            // Rejected is returned without waiting for the user, so OpenDebtAnalysis comes back
            // while the window stays shown.
            return int(QDialog::Rejected);
        });
        // Parented to the window, so its lifetime follows the window's.
        numberDialog = new TGetIntDlg(*platform, window.get());
        numberDialog->setModalRunner([this](QDialog& dialog) {
            ++numberShowings;
            // With no answer scripted, a showing is counted and cancelled, so an unplanned showing
            // cannot block the test.
            return answerNumber ? answerNumber(dialog) : int(QDialog::Rejected);
        });
        // Hands the window this dialog, so asking for a plus amount goes through the runner above.
        window->setNumberDialog(numberDialog);
        // Reset after the runners are installed, so each test starts with zero showings and no
        // scripted answer.
        numberShowings = 0;
        answerNumber = nullptr;
    }
    void cleanup()
    {
        // Checked while the platform still exists; the join puts every unexpected call into the
        // failure message.
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(u", "_s)));
        // The window goes first, before the platform it was built on.
        window.reset();
        platform.reset();
    }

    // ---- The record panel and moving through the creditors --------------------------------

    void openingShowsTheRecordAndRunsStandard()
    {
        PlanValues plan = planOf(5);
        // With CustomArrangement the test expects the record opened at index 3 to be the one
        // renamed at [3].
        plan.Strategy = strategy::CustomArrangement;
        plan.CreditorName[3] = "Mastercard";
        // The title passed in is the file name, shown in brackets after the caption.
        openOrdered(handedOver(plan), 3, u"house.PQL"_s);

        QCOMPARE(window->windowTitle(), u"Debt Analysis (house.PQL)"_s);
        QCOMPARE(label(u"StatusBarLabel"_s)->text(), u"Record Number"_s);
        // Index, "of" and total together read "3 of 5".
        QCOMPARE(label(u"StatusBarIndex"_s)->text(), u"3"_s);
        QCOMPARE(label(u"StatusBarOf"_s)->text(), u"of"_s);
        QCOMPARE(label(u"StatusBarTotal"_s)->text(), u"5"_s);
        QCOMPARE(text(u"EditRecordName"_s), u"Mastercard"_s);
        QCOMPARE(text(u"EditRecordAPR"_s), u"18.00%"_s);
        QCOMPARE(text(u"EditRecordBal"_s), u"$1,000.00"_s);
        QCOMPARE(text(u"EditRecordPmt"_s), u"$25.00"_s);
        QCOMPARE(text(u"EditRecordCap"_s), u"$15.00"_s);
        // 2.50% is the $25 payment over the $1,000 balance.
        QCOMPARE(text(u"EditRecordPmtPct"_s), u"2.50%"_s);
        QVERIFY(button(u"btnPrev"_s)->isEnabled());
        QVERIFY(button(u"btnNext"_s)->isEnabled());

        // Standard has run; the other three wait for their buttons, which are usable.
        QCOMPARE(text(u"EditStdYr"_s), u"9"_s);
        // Years and months split the 113 payments checked below: 9 × 12 + 5 = 113.
        QCOMPARE(text(u"EditStdMo"_s), u"5"_s);
        QCOMPARE(text(u"EditStdPayments"_s), u"113"_s);
        QCOMPARE(text(u"EditStdInterest"_s), u"$925.26"_s);
        // Money paid is balance plus interest: $1,000.00 + $925.26 = $1,925.26.
        QCOMPARE(text(u"EditStdMoney"_s), u"$1,925.26"_s);
        QCOMPARE(text(u"EditStdAverage"_s), u"$17.03"_s);
        for (const char* calc : {"BtnCalcStandard", "BtnCalcPlus", "BtnCalcConst", "BtnCalcConstPlus"})
            QVERIFY2(button(QString::fromLatin1(calc))->isEnabled(), calc);
        // A sample of edits from each policy that has not run, saved fields included, must still
        // be empty.
        for (const char* blank :
             {"EditPlusYr", "EditPlusMoneySaved", "EditConstPayments", "EditConstPlusMoSaved"})
            QCOMPARE(text(QString::fromLatin1(blank)), QString());
        // A full gauge: once Standard has finished, the foreground spans the whole background.
        QCOMPARE(frame(u"GuageFg"_s)->width(), frame(u"GuageBg"_s)->width());

        QImage picture = window->grab().toImage();
        // The check passes only if the screenshots folder could be written.
        QVERIFY(picture.save(screenshotPath(u"debt-analysis.png"_s)));
    }

    void untitledPlanHasThePlainCaption()
    {
        open(planOf(1), 1);
        // No title given, so the caption has no brackets.
        QCOMPARE(window->windowTitle(), u"Debt Analysis"_s);
        // A control character in a file's name is not shown.
        QTest::mouseClick(button(u"BitBtn3"_s), Qt::LeftButton);
        openOrdered(handedOver(planOf(1)), 1, u"tab\tbed.PQL"_s);
        // The tab is dropped, leaving "tabbed.PQL".
        QCOMPARE(window->windowTitle(), u"Debt Analysis (tabbed.PQL)"_s);
    }

    // Each row gives the creditor count, the opened index and whether Prev and Next should be
    // enabled: Prev only after the first record, Next only before the last.
    void prevAndNextEnabling_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        QTest::newRow("first of five") << 5 << 1 << false << true;
        QTest::newRow("middle of five") << 5 << 3 << true << true;
        QTest::newRow("last of five") << 5 << 5 << true << false;
        QTest::newRow("single creditor") << 1 << 1 << false << false;
    }
    void prevAndNextEnabling()
    {
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(bool, prev);
        QFETCH(bool, next);
        // All creditors are alike, so the ordering done by open does not change which buttons are
        // expected.
        open(planOf(count), index);
        QCOMPARE(button(u"btnPrev"_s)->isEnabled(), prev);
        QCOMPARE(button(u"btnNext"_s)->isEnabled(), next);
    }

    void nextAndPrevShowTheNeighbourAndClearTheResults()
    {
        PlanValues plan = planOf(3);
        plan.Strategy = strategy::CustomArrangement;
        // The second record gets twice the balance, so moving to it visibly changes the figures.
        plan.Balance[2] = 2000.0L;
        openOrdered(handedOver(plan), 1);
        QTest::mouseClick(button(u"BtnCalcConst"_s), Qt::LeftButton);
        // 62 payments: $25 held at 1.5% a month (18% / 12) pays off $1,000 in about 61.5 months,
        // and the partial last month makes 62.
        QCOMPARE(text(u"EditConstPayments"_s), u"62"_s);

        QTest::mouseClick(button(u"btnNext"_s), Qt::LeftButton);
        QCOMPARE(label(u"StatusBarIndex"_s)->text(), u"2"_s);
        QCOMPARE(text(u"EditRecordBal"_s), u"$2,000.00"_s);
        QCOMPARE(text(u"EditConstPayments"_s), QString()); // cleared, not rerun
        QVERIFY(!text(u"EditStdPayments"_s).isEmpty());    // rerun for the new creditor
        // The $2,000 balance must give a different Standard count from the first record's 113.
        QVERIFY(text(u"EditStdPayments"_s) != u"113"_s);
        QVERIFY(button(u"BtnCalcConst"_s)->isEnabled());
        // Clearing a run also empties its bar.
        QCOMPARE(barHeight("Const"), 0);

        QTest::mouseClick(button(u"btnNext"_s), Qt::LeftButton);
        QCOMPARE(label(u"StatusBarIndex"_s)->text(), u"3"_s);
        // Two moves from record 1 reach the last of three, so Next turns off.
        QVERIFY(!button(u"btnNext"_s)->isEnabled());
        QTest::mouseClick(button(u"btnPrev"_s), Qt::LeftButton);
        // Two moves back return to record 1, where Standard is rerun with the first record's 113
        // payments.
        QTest::mouseClick(button(u"btnPrev"_s), Qt::LeftButton);
        QCOMPARE(label(u"StatusBarIndex"_s)->text(), u"1"_s);
        QCOMPARE(text(u"EditStdPayments"_s), u"113"_s);
        QVERIFY(!button(u"btnPrev"_s)->isEnabled());
    }

    void aZeroRateHidesTheGraph()
    {
        PlanValues plan = testing::emptyPlan();
        // A zero-rate creditor: $600 at $50 a month ends in 600 / 50 = 12 payments with no
        // interest.
        testing::addCreditor(plan, "Family", 0.0L, 600.0L, 50.0L, 50.0L);
        addCard(plan);
        plan.Strategy = strategy::CustomArrangement;
        open(plan, 1);
        // With no interest to draw, the graph and its shadow are expected hidden.
        QVERIFY(!frame(u"Graph1"_s)->isVisible());
        QVERIFY(!frame(u"Shadow"_s)->isVisible());
        QCOMPARE(text(u"EditStdPayments"_s), u"12"_s);
        QCOMPARE(text(u"EditStdInterest"_s), u"$0.00"_s);

        // The second creditor charges interest again, so the graph comes back.
        QTest::mouseClick(button(u"btnNext"_s), Qt::LeftButton);
        QVERIFY(frame(u"Graph1"_s)->isVisible());
        QVERIFY(frame(u"Shadow"_s)->isVisible());
    }

    // ---- The graph -------------------------------------------------------------------------

    void theScaleAndTheStandardBar()
    {
        open(planOf(1), 1);
        // The scale labels step down by a tenth of the top value: 930, then 930 − 93 = 837, and so
        // on down to 93.
        const QStringList expected = {u"930"_s, u"837"_s, u"744"_s, u"651"_s, u"558"_s,
                                      u"465"_s, u"372"_s, u"279"_s, u"186"_s, u"93"_s};
        QStringList shown;
        // Labels are named by percent of the top, lblGraph100 down to lblGraph10.
        for (int percent = 100; percent >= 10; percent -= 10)
            shown << label(u"lblGraph%1"_s.arg(percent))->text();
        QCOMPARE(shown, expected);
        // The height the window is expected to draw for Standard's $925.26 against a 930 top.
        QCOMPARE(barHeight("Std"), 196);
        // The bar stands on its column's foot.
        QFrame* bar = frame(u"StdFg"_s);
        // A QRect's bottom() is top + height − 1, so this puts the bar's last row on the column's
        // last pixel row.
        QCOMPARE(bar->geometry().bottom(), frame(u"StdBg"_s)->height() - 1);
        // The bar is drawn in its panel's colour.
        QCOMPARE(bar->palette().color(QPalette::Window),
                 frame(u"StdPanel"_s)->palette().color(QPalette::Window));
    }

    // A payment cap above the statement payment: Standard pays the cap from the second month
    // and spends less on interest than Const, whose bar is cut at the column's top.
    void aConstBarTallerThanItsColumnIsCut()
    {
        PlanValues plan = testing::emptyPlan();
        // A $40 cap above the $20 payment, as the comment above describes.
        testing::addCreditor(plan, "Store", 18.0L, 1000.0L, 20.0L, 40.0L);
        open(plan, 1);
        QTest::mouseClick(button(u"BtnCalcConst"_s), Qt::LeftButton);
        // Either way of writing the sign is accepted; the saving is negative because Const pays
        // more interest than Standard here.
        QVERIFY(text(u"EditConstMoneySaved"_s).startsWith(u"$-"_s) ||
                text(u"EditConstMoneySaved"_s).startsWith(u"-"_s));
        // The shown bar is clipped to the column's height and starts at its top, while the
        // analysis's own height is larger.
        QCOMPARE(barHeight("Const"), TWhatif::BarColumnPixels);
        QCOMPARE(frame(u"ConstFg"_s)->y(), 0);
        QVERIFY(window->analysis().BarHeight(Policy::Const) > TWhatif::BarColumnPixels);
    }

    // A payment below the interest: no interest bar for "n/a", and over the graph why it never
    // ends and the payment that ends it (the engine's search: a run with it ends); a debt that
    // ends shows no words.
    void aConstRunThatNeverEndsSaysWhyAndWhatEndsIt()
    {
        PlanValues plan = testing::emptyPlan();
        // Monthly interest is $1,500 × 24.99% / 12 = $31.2375, shown as $31.24, more than the $25
        // payment.
        testing::addCreditor(plan, "Store Card", 24.99L, 1500.0L, 25.0L, 10.0L);
        open(plan, 1);
        // Standard (the declining payment) never ends either: the words at once, without a
        // payment until Const has run.
        const QString why =
            u"Never paid off:\nStore Card: the $25.00 payment does not cover its $31.24 of monthly "
            u"interest"_s;
        QLabel* words = child<QLabel>(window.get(), u"lblNeverEnds"_s);
        QVERIFY(words->isVisible());
        QCOMPARE(words->text(), why);
        // A run that never ends gets no interest bar.
        QCOMPARE(barHeight("Std"), 0);
        QTest::mouseClick(button(u"BtnCalcConst"_s), Qt::LeftButton);
        // Holding the $25 constant never ends either.
        QCOMPARE(text(u"EditConstYr"_s), u"Never"_s);
        QCOMPARE(barHeight("Const"), 0);
        // Once Const has run, the words gain the payment that ends it.
        QCOMPARE(words->text(),
                 u"Never paid off:\nStore Card: the $25.00 payment does not cover its $31.24 of "
                 u"monthly interest\nA payment of $32.00 a month, held constant, ends it."_s);
        // The engine's answer in whole dollars, matching the $32.00 in the words.
        QCOMPARE(window->analysis().PaymentNeeded().Amount, std::optional<std::int64_t>(32));
        QVERIFY(window->grab().save(screenshotPath(u"debt-analysis-never-const.png"_s)));

        PlanValues ends = testing::emptyPlan();
        // A Const run that ends: $40 covers the $15.00 of monthly interest on $1,000 at 18%.
        testing::addCreditor(ends, "Card", 18.0L, 1000.0L, 40.0L, 15.0L);
        open(ends, 1);
        QTest::mouseClick(button(u"BtnCalcConst"_s), Qt::LeftButton);
        // The label is the same object across openings, so it must be hidden again here.
        QVERIFY(!words->isVisible());
        QVERIFY(barHeight("Const") > 0);
    }

    // Standard interest of ten million or more: the scale stays at its top value and every
    // bar within its column.
    void interestOfTenMillionKeepsTheGraphInBounds()
    {
        PlanValues plan = testing::emptyPlan();
        // Interest here runs into millions, so the scale labels carry thousands separators.
        testing::addCreditor(plan, "Mortgage", 12.0L, 9000000.0L, 100000.0L, 100000.0L);
        open(plan, 1);
        // The top label stays at 9,900,000, and the bottom one is a tenth of it, 990,000.
        QCOMPARE(label(u"lblGraph100"_s)->text(), u"9,900,000"_s);
        QCOMPARE(label(u"lblGraph10"_s)->text(), u"990,000"_s);
        // Standard's bar is cut to the column's height.
        QCOMPARE(barHeight("Std"), TWhatif::BarColumnPixels);
        QTest::mouseClick(button(u"BtnCalcConstPlus"_s), Qt::LeftButton);
        QVERIFY(barHeight("ConstPlus") <= TWhatif::BarColumnPixels);
        QVERIFY(window->grab().save(screenshotPath(u"debt-analysis-millions.png"_s)));
    }

    // Each run fills the gauge in the colour of its panel.
    void theGaugeTakesTheColourOfTheRunningPolicy()
    {
        open(planOf(1), 1);
        QFrame* gauge = frame(u"GuageFg"_s);
        // Compares the Window colour of the palettes, which is the fill being checked.
        auto colourOf = [](QWidget* w) { return w->palette().color(QPalette::Window); };
        QCOMPARE(colourOf(gauge), colourOf(frame(u"StdPanel"_s)));
        // "Standard" runs last, so the gauge must change back to the colour it had after the
        // opening.
        for (const char* policy : {"Plus", "Const", "ConstPlus", "Standard"}) {
            const QString name = QString::fromLatin1(policy);
            QTest::mouseClick(button(u"BtnCalc"_s + name), Qt::LeftButton);
            // The button names spell out "Standard", but the panel is "StdPanel".
            const QString panel = (name == u"Standard"_s ? u"Std"_s : name) + u"Panel"_s;
            QCOMPARE(colourOf(gauge), colourOf(frame(panel)));
            // Every finished run leaves the gauge full.
            QCOMPARE(gauge->width(), frame(u"GuageBg"_s)->width());
        }
    }

    // ---- The plus amount -------------------------------------------------------------------

    void aNewPlusAmountClearsPlusAndConstPlusOnly()
    {
        open(planOf(1), 1);
        // Runs the other three policies so that every panel has figures before the amount changes.
        for (const char* calc : {"BtnCalcPlus", "BtnCalcConst", "BtnCalcConstPlus"})
            QTest::mouseClick(button(QString::fromLatin1(calc)), Qt::LeftButton);
        QVERIFY(barHeight("Plus") > 0);
        // Snapshots of Standard and Const, which the new amount must leave alone.
        const QString std = text(u"EditStdInterest"_s), constMoney = text(u"EditConstMoney"_s);
        const int stdBar = barHeight("Std"), constBar = barHeight("Const");

        enterPlusAmount(u"20"_s);
        // No other input request went through the platform.
        QCOMPARE(platform->inputs.size(), size_t(0));
        const QString caption = button(u"btnPlusAmount"_s)->text();
        // The button shows the amount as whole dollars.
        QCOMPARE(caption, u"$20"_s);
        // Both plus panel titles end with the button's caption.
        QCOMPARE(label(u"PlusPanelTitle"_s)->text(), u"Minimum Payment Plus "_s + caption);
        QCOMPARE(label(u"ConstPlusPanelTitle"_s)->text(), u"Payment Held Const Plus "_s + caption);
        for (const char* blank : {"EditPlusYr", "EditPlusMo", "EditPlusPayments", "EditPlusInterest",
                                  "EditPlusMoney", "EditPlusMoneySaved", "EditPlusYrSaved", "EditPlusMoSaved",
                                  "EditConstPlusYr", "EditConstPlusMoney", "EditConstPlusMoSaved"})
            QCOMPARE(text(QString::fromLatin1(blank)), QString());
        QCOMPARE(barHeight("Plus"), 0);
        QCOMPARE(barHeight("ConstPlus"), 0);
        QCOMPARE(text(u"EditStdInterest"_s), std);
        QCOMPARE(text(u"EditConstMoney"_s), constMoney);
        QCOMPARE(barHeight("Std"), stdBar);
        QCOMPARE(barHeight("Const"), constBar);

        // Run again with the new amount: the worked example's figures.
        QTest::mouseClick(button(u"BtnCalcPlus"_s), Qt::LeftButton);
        // With $20 added, the card ends in 35 payments.
        QCOMPARE(text(u"EditPlusPayments"_s), u"35"_s);
        QCOMPARE(text(u"EditPlusInterest"_s), u"$271.33"_s);
        // The saving is Standard's interest less Plus's: $925.26 − $271.33 = $653.93.
        QCOMPARE(text(u"EditPlusMoneySaved"_s), u"$653.93"_s);
        // Time saved is 113 − 35 = 78 payments, which is 6 years and 6 months.
        QCOMPARE(text(u"EditPlusYrSaved"_s), u"6"_s);
        QCOMPARE(text(u"EditPlusMoSaved"_s), u"6"_s);
        QTest::mouseClick(button(u"BtnCalcConstPlus"_s), Qt::LeftButton);
        // ConstPlus holds $25 + $20 = $45: at 1.5% a month, $1,000 takes about 27.2 months, so 28
        // payments.
        QCOMPARE(text(u"EditConstPlusPayments"_s), u"28"_s);
        // Its interest is therefore $925.26 − $699.72 = $225.54.
        QCOMPARE(text(u"EditConstPlusMoneySaved"_s), u"$699.72"_s);
    }

    void theNumberDialogIsAskedWithTheDesignsWords()
    {
        open(planOf(1), 1);
        QString caption, prompt, shown;
        int maxLength = 0;
        // Captures by reference: the lambda runs inside the button click below, while these locals
        // still exist.
        answerNumber = [&](QDialog& dialog) {
            dialog.show();
            caption = dialog.windowTitle();
            prompt = child<QLabel>(&dialog, u"Label1"_s)->text();
            auto* field = child<QLineEdit>(&dialog, u"Edit1"_s);
            // The current amount, 5, is shown selected, so typing replaces it.
            shown = field->selectedText();
            maxLength = field->maxLength();
            dialog.grab().save(screenshotPath(u"number-dialog.png"_s));
            dialog.hide();
            // Cancelled, so nothing in the window changes.
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(button(u"btnPlusAmount"_s), Qt::LeftButton);
        QCOMPARE(caption, u"New Plus Amount"_s);
        QCOMPARE(prompt, u"&Enter a number between 0 and 9999"_s); // E: the edit's Alt letter
        QCOMPARE(shown, u"5"_s);
        // Four characters, which matches the prompt's upper bound of 9999.
        QCOMPARE(maxLength, 4);
    }

    // Cancel, OK on the same amount and OK on an empty box leave the window as it was.
    void leavingTheNumberDialogWithoutANewAmountChangesNothing_data()
    {
        // Each row gives the keys typed, whether OK is pressed, and how many error messages are
        // expected.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("messages");
        QTest::newRow("cancel after typing") << u"77"_s << false << 0;
        QTest::newRow("OK on the same amount") << u"5"_s << true << 0;
        // "0005" reads as the same amount 5, so nothing changes.
        QTest::newRow("OK on 0005") << u"0005"_s << true << 0;
        // Empty keys mean one Backspace on the selected "5", leaving the box empty; OK then raises
        // one error and the dialog stays up.
        QTest::newRow("OK on an empty box, then cancel") << QString() << true << 1;
    }
    void leavingTheNumberDialogWithoutANewAmountChangesNothing()
    {
        QFETCH(QString, keys);
        QFETCH(bool, ok);
        QFETCH(int, messages);
        open(planOf(1), 1);
        for (const char* calc : {"BtnCalcPlus", "BtnCalcConst", "BtnCalcConstPlus"})
            QTest::mouseClick(button(QString::fromLatin1(calc)), Qt::LeftButton);
        const QStringList before = resultTexts();
        const QList<int> bars = barHeights();
        const QString plusTitle = label(u"PlusPanelTitle"_s)->text();

        bool stayedOpen = false;
        // Captures by reference, because it runs inside the click below while the row's values are
        // still in scope.
        answerNumber = [&](QDialog& dialog) {
            dialog.show();
            auto* field = child<QLineEdit>(&dialog, u"Edit1"_s);
            if (keys.isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, keys);
            if (ok) {
                QTest::mouseClick(child<QPushButton>(&dialog, u"OKBtn"_s), Qt::LeftButton);
                // Recorded right after OK, to show whether the error kept the dialog up.
                stayedOpen = dialog.isVisible();
            }
            // Cancel is pressed whenever the dialog is still up: in a Cancel row or after an
            // error.
            if (dialog.isVisible())
                QTest::mouseClick(child<QPushButton>(&dialog, u"CancelBtn"_s), Qt::LeftButton);
            return dialog.result();
        };
        // One Ok answer is queued for each expected message box.
        for (int m = 0; m < messages; ++m)
            platform->messageAnswers.push_back(MessageAnswer::Ok);
        QTest::mouseClick(button(u"btnPlusAmount"_s), Qt::LeftButton);

        QCOMPARE(int(platform->messages.size()), messages);
        if (messages) {
            QVERIFY(stayedOpen); // the user may type the amount or cancel
            QCOMPARE(platform->messages[0].kind, MessageKind::Error);
            QVERIFY(platform->messages[0].text.contains(u"Enter a number between 0 and 9999"_s));
        }
        // The amount stays $5 in every row.
        QCOMPARE(button(u"btnPlusAmount"_s)->text(), u"$5"_s);
        QCOMPARE(label(u"PlusPanelTitle"_s)->text(), plusTitle);
        QCOMPARE(resultTexts(), before);
        QCOMPARE(barHeights(), bars);
    }

    void theNumberDialogRefusesAllButDigits()
    {
        // A standalone dialog, not the window's, with its own runner.
        TGetIntDlg dialog(*platform);
        int value = 12;
        dialog.setModalRunner([&](QDialog& d) {
            d.show();
            auto* field = child<QLineEdit>(&d, u"Edit1"_s);
            // End moves the cursor past the shown "12", so typing appends to it.
            QTest::keyClick(field, Qt::Key_End);
            // Seven keys that are not digits, each to be refused.
            for (const QString& refused : {u"a"_s, u"Z"_s, u" "_s, u"-"_s, u"."_s, u","_s, u"+"_s})
                QTest::keyClicks(field, refused);
            QTest::keyClick(field, Qt::Key_Backspace); // passes: "1"
            QTest::keyClicks(field, u"23456"_s);       // four digits at most: "1234"
            // Typing on the OK button is filtered as well.
            QTest::keyClicks(child<QPushButton>(&d, u"OKBtn"_s), u"x"_s);
            QTest::mouseClick(child<QPushButton>(&d, u"OKBtn"_s), Qt::LeftButton);
            return d.result();
        });
        dialog.AskNumber(u"Title"_s, u"Prompt"_s, 4, value);
        // AskNumber writes the accepted number back through value.
        QCOMPARE(value, 1234);
        // The expected number of beeps for all the refused input above.
        QCOMPARE(int(platform->beeps.size()), 8);
        QCOMPARE(dialog.windowTitle(), u"Title"_s);
    }

    void aPastedTextKeepsOnlyDigits()
    {
        TGetIntDlg dialog(*platform);
        int value = 7;
        dialog.setModalRunner([&](QDialog& d) {
            d.show();
            auto* field = child<QLineEdit>(&d, u"Edit1"_s);
            field->selectAll();
            field->insert(u"-3"_s); // what a paste does; the edit refuses it
            QTest::mouseClick(child<QPushButton>(&d, u"OKBtn"_s), Qt::LeftButton);
            return d.result();
        });
        dialog.AskNumber(u"Title"_s, u"Prompt"_s, 4, value);
        // The value stays 7 because the pasted text was refused.
        QCOMPARE(value, 7);
    }

    // ---- Opening again, dialogs over the window --------------------------------------------

    void closingTheNumberDialogDoesNotReopenTheWindow()
    {
        open(planOf(1), 1);
        QTest::mouseClick(button(u"BtnCalcConst"_s), Qt::LeftButton);
        // The dialog is shown and hidden, with events processed around each step, before the
        // window is activated below.
        answerNumber = [](QDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            dialog.hide();
            QCoreApplication::processEvents();
            return int(QDialog::Rejected);
        };
        QTest::mouseClick(button(u"btnPlusAmount"_s), Qt::LeftButton);
        window->activateWindow();
        QCoreApplication::processEvents();
        // Exactly one showing: activating the window did not bring the dialog back.
        QCOMPARE(numberShowings, 1);
        // Const's 62 payments survive the cancelled dialog.
        QCOMPARE(text(u"EditConstPayments"_s), u"62"_s);
    }

    // Space on a calculate button runs its policy and leaves the keyboard on that button,
    // though the button is disabled while the run lasts.
    void theKeyboardStaysOnTheButtonThatRan()
    {
        open(planOf(2), 1);
        window->activateWindow();
        // Keyboard focus needs an active window, so the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        for (const char* name : {"BtnCalcStandard", "BtnCalcPlus", "BtnCalcConstPlus"}) {
            QPushButton* calc = button(QString::fromLatin1(name));
            // A button is disabled while its run lasts, so each step waits until it can be used
            // again.
            QTRY_VERIFY(calc->isEnabled());
            // TabFocusReason makes the focus look as if it came from the keyboard.
            calc->setFocus(Qt::TabFocusReason);
            QTest::keyClick(calc, Qt::Key_Space);
            QTRY_VERIFY(calc->isEnabled());
            QCOMPARE(QApplication::focusWidget(), calc);
        }
    }

    void thePlusAmountSurvivesBetweenOpenings()
    {
        open(planOf(2), 1);
        enterPlusAmount(u"20"_s);
        QTest::mouseClick(button(u"BtnCalcConst"_s), Qt::LeftButton);
        QTest::mouseClick(button(u"BitBtn3"_s), Qt::LeftButton); // Done
        QVERIFY(!window->isVisible());
        // Done ends the showing with Rejected.
        QCOMPARE(window->result(), int(QDialog::Rejected));

        // A fresh plan opened at index 2.
        open(planOf(2), 2);
        QCOMPARE(button(u"btnPlusAmount"_s)->text(), u"$20"_s);
        QCOMPARE(label(u"ConstPlusPanelTitle"_s)->text(), u"Payment Held Const Plus $20"_s);
        QCOMPARE(label(u"StatusBarIndex"_s)->text(), u"2"_s);
        QCOMPARE(text(u"EditConstPayments"_s), QString()); // a new opening starts blank
        QCOMPARE(text(u"EditStdPayments"_s), u"113"_s);
        QTest::mouseClick(button(u"BtnCalcPlus"_s), Qt::LeftButton);
        QCOMPARE(text(u"EditPlusPayments"_s), u"35"_s); // with 20, not 5
    }

    void helpOpensTheWindowsTopic()
    {
        open(planOf(1), 1);
        QTest::mouseClick(button(u"BitBtn1"_s), Qt::LeftButton);
        // Help asks for this one topic string, exactly once.
        QCOMPARE(platform->helpStrings, QStringList{u"DebtAnalysisScreen"_s});
    }

    // ---- Printing --------------------------------------------------------------------------

    void cancellingThePrintDialogChangesNothing()
    {
        open(planOf(1), 1);
        QTest::mouseClick(button(u"BtnCalcConst"_s), Qt::LeftButton);
        const QStringList before = resultTexts();
        // A null printer, which this test relies on to mean that the print dialog was cancelled.
        platform->printers.push_back(nullptr);
        QTest::mouseClick(button(u"PrintBtn"_s), Qt::LeftButton);
        // Exactly one print dialog was asked for.
        QCOMPARE(platform->printDialogs, 1);
        QVERIFY(button(u"PrintBtn"_s)->isEnabled());
        QVERIFY(!frame(u"PrintStatus"_s)->isVisible());
        QVERIFY(platform->messages.empty());
        QCOMPARE(resultTexts(), before);
    }

    // While the report prints, Print is disabled and the status box stands over the graph; the
    // report prints what the panels show, the new plus amount included.
    void printingShowsTheStatusAndPrintsWhatTheWindowShows()
    {
        PlanValues plan = planOf(1);
        plan.CreditorName[1] = "Caf\xe9 Card"; // a Windows-1252 name
        open(plan, 1);
        enterPlusAmount(u"20"_s);
        // Plus runs with $20; Const does not run, so its figures must be missing from the report.
        QTest::mouseClick(button(u"BtnCalcPlus"_s), Qt::LeftButton);

        bool printDisabled = false, statusShown = false;
        QString status;
        auto recorder = std::make_unique<RecordingCanvas>();
        // Taken before the canvas is moved into the probe, so the test can read the recorded calls
        // after printing.
        const auto recording = recorder->recording();
        // The probe's callback runs while the report prints and captures the window's state at
        // that moment.
        platform->printers.push_back(std::make_unique<ProbeCanvas>(std::move(recorder), [&] {
            printDisabled = !button(u"PrintBtn"_s)->isEnabled();
            statusShown = frame(u"PrintStatus"_s)->isVisible() && frame(u"PrintShadow"_s)->isVisible();
            status = label(u"lblPrintStatus"_s)->text();
            window->grab().save(screenshotPath(u"debt-analysis-printing.png"_s));
        }));
        QTest::mouseClick(button(u"PrintBtn"_s), Qt::LeftButton);

        // During printing, Print was disabled and both status frames were visible.
        QVERIFY(printDisabled);
        QVERIFY(statusShown);
        QCOMPARE(status, u"Printing Individual Debt Analysis"_s);
        QCOMPARE(label(u"PrintStatusTitle"_s)->text(), u"Print Status"_s);
        // Once printing is over, the window is back as it was.
        QVERIFY(button(u"PrintBtn"_s)->isEnabled());
        QVERIFY(!frame(u"PrintStatus"_s)->isVisible());
        QVERIFY(!frame(u"PrintShadow"_s)->isVisible());
        QVERIFY(platform->messages.empty());

        QCOMPARE(recording->jobTitle(), std::string("Payquell - Individual Debt Analysis"));
        // Exactly one job was ended.
        QCOMPARE(recording->count(CanvasCall::Kind::EndJob), 1);
        // The name, Standard's interest, the Plus title with the new amount, and Plus's figures
        // all reach the printout.
        for (const char* shown :
             {"Caf\xe9 Card", "$925.26", "Minimum Payment Plus $20", "$271.33", "$653.93"})
            QVERIFY2(recording->find(shown).has_value(), shown);
        // Const has not run: its figures are not printed.
        QVERIFY(!recording->find("$538.66").has_value());
    }

    void aPrinterErrorIsToldWithTheWindowBackAsItWas()
    {
        // The message is shown after the status box is gone and Print works again.
        struct WatchingPlatform : FakePlatform {
            // Called before the base class answers, to see the window as it is at the moment the
            // message appears.
            std::function<void()> onMessage;
            MessageAnswer messageBox(QWidget* parent, const QString& text, MessageKind kind,
                                     MessageButtons buttons) override
            {
                if (onMessage)
                    onMessage();
                return FakePlatform::messageBox(parent, text, kind, buttons);
            }
        };
        auto watching = std::make_unique<WatchingPlatform>();
        WatchingPlatform& fake = *watching;
        // Reset first, because the old window was built on the platform that is being replaced.
        window.reset();
        platform = std::move(watching);
        // A new window on the watching platform; no number dialog is set, since this test never
        // opens it.
        window = std::make_unique<TWhatif>(*platform);
        // The same runner as in init, so the window stays open.
        window->setModalRunner([](QDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            return int(QDialog::Rejected);
        });
        open(planOf(1), 1);
        const QStringList before = resultTexts();

        // These start at the opposite of the expected values, so a callback that never fires fails
        // the checks.
        bool statusShownAtMessage = true, printEnabledAtMessage = false;
        fake.onMessage = [&] {
            statusShownAtMessage = frame(u"PrintStatus"_s)->isVisible();
            printEnabledAtMessage = button(u"PrintBtn"_s)->isEnabled();
        };
        auto failing = std::make_unique<RecordingCanvas>();
        // BeginJob fails with this text, which the window is expected to show word for word.
        failing->failBeginJob("The printer is out of paper.");
        fake.printers.push_back(std::move(failing));
        fake.messageAnswers.push_back(MessageAnswer::Ok);
        QTest::mouseClick(button(u"PrintBtn"_s), Qt::LeftButton);

        QCOMPARE(int(fake.messages.size()), 1);
        QCOMPARE(fake.messages[0].text, u"The printer is out of paper."_s);
        QCOMPARE(fake.messages[0].kind, MessageKind::Error);
        QCOMPARE(fake.messages[0].buttons, MessageButtons::Ok);
        // At the moment of the message, the status box was already gone and Print was enabled
        // again.
        QVERIFY(!statusShownAtMessage);
        QVERIFY(printEnabledAtMessage);
        QVERIFY(!frame(u"PrintStatus"_s)->isVisible());
        QCOMPARE(resultTexts(), before);
    }

    // ---- Screen readers --------------------------------------------------------------------

    void screenReadersHearTheTextsAndTheHints()
    {
        open(planOf(1), 1);
        QCOMPARE(accessibleName(edit(u"EditStdInterest"_s)), u"Interest Paid: $925.26"_s);
        QCOMPARE(accessibleName(edit(u"EditRecordBal"_s)), u"Balance: $1,000.00"_s);
        // A field that has not been calculated reads "not calculated yet" rather than nothing.
        QCOMPARE(accessibleName(edit(u"EditPlusMoneySaved"_s)), u"Money Saved: not calculated yet"_s);
        QCOMPARE(accessibleName(label(u"StdPanelTitle"_s)), u"Minimum Payment From Statement"_s);
        QCOMPARE(accessibleName(frame(u"PlusPanel"_s)), u"Minimum Payment Plus $5"_s);
        // The index is read together with its label.
        QCOMPARE(accessibleName(label(u"StatusBarIndex"_s)), u"Record Number 1"_s);
        QCOMPARE(accessibleName(button(u"BtnCalcConst"_s)), u"Calculates Payment Held Constant"_s);
        QCOMPARE(accessibleName(button(u"btnPlusAmount"_s)), u"Plus Amount: $5"_s);
        QCOMPARE(accessibleName(button(u"BitBtn3"_s)), u"Done"_s);
        // The gauge is a progress bar with its value; a bar tells its policy and figure.
        QAccessibleInterface* gauge = QAccessible::queryAccessibleInterface(frame(u"GuageBg"_s));
        QCOMPARE(gauge->role(), QAccessible::ProgressBar);
        QCOMPARE(gauge->text(QAccessible::Name), u"Progress"_s);
        QVERIFY(gauge->valueInterface());
        // 100 because Standard ran during the opening.
        QCOMPARE(gauge->valueInterface()->currentValue().toInt(), 100);
        QCOMPARE(accessibleName(frame(u"StdFg"_s)), u"Minimum Payment From Statement: interest $925.26"_s);
    }

    // The four calculate buttons differ by more than their icons' colour: each has its words
    // beside the icon, and a tooltip and a name for screen readers that tell them apart.
    void theCalcButtonsDifferByMoreThanColour()
    {
        open(planOf(1), 1);
        QSet<QString> texts, names;
        for (const char* name : {"BtnCalcStandard", "BtnCalcPlus", "BtnCalcConst", "BtnCalcConstPlus"}) {
            QPushButton* b = button(QString::fromLatin1(name));
            QVERIFY2(!b->text().isEmpty(), name);
            QVERIFY2(!b->toolTip().isEmpty(), name);
            // The screen-reader name equals the tooltip.
            QCOMPARE(accessibleName(b), b->toolTip());
            texts << b->text();
            names << accessibleName(b);
        }
        // Sets drop duplicates, so a size of 4 means all four differ.
        QCOMPARE(texts.size(), 4);
        QCOMPARE(names.size(), 4);
    }

    // ---- The main window's "Debt Analysis" button ------------------------------------------

    // The window opens at the selected row's position after the strategy's sort, on the sorted
    // plan, with the file's name in its caption; the plan stays unmodified.
    void theMainWindowOpensTheWindowAtTheSelectedRow()
    {
        PlanValues plan = testing::emptyPlan();
        testing::addCreditor(plan, "Low", 9.0L, 500.0L, 25.0L, 15.0L);
        testing::addCreditor(plan, "High", 24.0L, 800.0L, 30.0L, 15.0L);
        testing::addCreditor(plan, "Middle", 15.0L, 300.0L, 20.0L, 15.0L);
        // The APR strategy puts higher rates first, as this test expects: High 24%, Middle 15%,
        // Low 9%.
        plan.Strategy = strategy::AnnualPercentageRate;
        QTemporaryDir dir;
        const QString file = dir.filePath(u"family.PQL"_s);
        // Written to a temporary file, so the main window opens it through its file menu.
        WritePlanFile(file.toStdString(), testing::recordOf(plan));

        TMainForm form(*platform);
        form.setDebtAnalysis(window.get());
        // The queued answer to the main window's open-file request.
        platform->fileAnswers.push_back(file);
        form.menuOpenClick();
        form.selectRow(0); // "Low", which the sort moves to the end
        QTest::mouseClick(child<QPushButton>(&form, u"IndividualBtn"_s), Qt::LeftButton);

        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), u"Debt Analysis (family.PQL)"_s);
        // After the sort, the window opens at position 1 of 3.
        QCOMPARE(label(u"StatusBarIndex"_s)->text(), u"1"_s);
        QCOMPARE(label(u"StatusBarTotal"_s)->text(), u"3"_s);
        QCOMPARE(text(u"EditRecordName"_s), u"High"_s);
        // The main form's grid is expected to show "High" in cell (1, 0) too.
        QCOMPARE(form.cellText(1, 0), u"High"_s);
        // Sorting for the analysis leaves the document unmodified.
        QVERIFY(!form.document().Modified());
        QVERIFY(!text(u"EditStdPayments"_s).isEmpty());
    }

    // ---- The same texts as the command-line tool -------------------------------------------

    void theWindowShowsWhatTheCommandLineToolPrints_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("creditor");
        QTest::addColumn<int>("plus");
        // The folder of sample plan files, given by a build macro.
        const QString data = QStringLiteral(PAYQUELL_CLI_DATA);
        QTest::newRow("household 1, plus 5") << data + u"/household.pql"_s << 1 << 5;
        QTest::newRow("household 2, plus 0") << data + u"/household.pql"_s << 2 << 0;
        QTest::newRow("sixdebts 4, plus 20") << data + u"/sixdebts.pql"_s << 4 << 20;
        QTest::newRow("sixdebts 6, plus 0") << data + u"/sixdebts.pql"_s << 6 << 0;
        // The "never" rows build their plan inside the test.
        QTest::newRow("never paid off, plus 0") << u"never"_s << 1 << 0;
        QTest::newRow("never paid off, plus 20") << u"never"_s << 1 << 20;
    }
    void theWindowShowsWhatTheCommandLineToolPrints()
    {
        QFETCH(QString, file);
        QFETCH(int, creditor);
        QFETCH(int, plus);
        QTemporaryDir dir;
        if (file == u"never"_s) {
            // The declining payment levels off at the month's interest: Standard and Plus with
            // nothing added are stopped by the guard.
            PlanValues plan = testing::emptyPlan();
            // Monthly interest is $5,000 × 24% / 12 = $100.
            testing::addCreditor(plan, "Level", 24.0L, 5000.0L, 103.0L, 10.0L);
            file = dir.filePath(u"never.PQL"_s);
            WritePlanFile(file.toStdString(), testing::recordOf(plan));
        }

        QProcess cli;
        cli.start(QStringLiteral(PAYQUELL_CLI),
                  {u"analyze"_s, file, u"--creditor"_s, QString::number(creditor), u"--plus"_s,
                   QString::number(plus), u"--json"_s});
        // Waits at most 30 seconds for the tool.
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        // Each key is a control's object name, and its value is the text that control should show.
        const QJsonObject expected = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        // At least 40 keys, so an empty or cut-short output fails here instead of passing an empty
        // loop.
        QVERIFY(expected.size() >= 40);

        PlanRecord record;
        // Reads the same file the tool read.
        ReadPlanFile(file.toStdString(), record);
        PlanValues plan;
        LoadPlanRecord(record, plan);
        openOrdered(handedOver(plan), creditor);
        // 5 is the window's starting amount, so the dialog is used only for other amounts.
        if (plus != 5)
            enterPlusAmount(QString::number(plus));
        for (const char* calc : {"BtnCalcPlus", "BtnCalcConst", "BtnCalcConstPlus"})
            QTest::mouseClick(button(QString::fromLatin1(calc)), Qt::LeftButton);

        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (it.key() == u"PaymentToEnd"_s) // the payment that ends a Const run that never ends
                continue;
            // Every other key must name a control in the window.
            QObject* control = window->findChild<QObject*>(it.key());
            QVERIFY2(control, qPrintable(it.key()));
            QString shown;
            if (auto* e = qobject_cast<QLineEdit*>(control))
                shown = e->text();
            else if (auto* l = qobject_cast<QLabel*>(control))
                shown = l->text();
            else
                QFAIL(qPrintable(u"not a text control: "_s + it.key()));
            QCOMPARE(shown, it.value().toString());
        }
        if (file.endsWith(u"never.PQL"_s)) {
            QVERIFY(window->grab().save(screenshotPath(u"debt-analysis-never.png"_s)));
            // The word is seen whole in its box.
            QLineEdit* years = edit(u"EditStdYr"_s);
            // "Never" must fit inside the edit's contents with 2 pixels to spare.
            QVERIFY(years->fontMetrics().horizontalAdvance(years->text()) <=
                    years->contentsRect().width() - 2);
            QCOMPARE(text(u"EditStdYr"_s), u"Never"_s);
            QCOMPARE(text(u"EditConstPayments"_s).isEmpty(), false);
        }
    }
};

// Creates the application and runs each private slot as a test function, with init before and
// cleanup after each one.
QTEST_MAIN(DebtAnalysisTest)
#include "debtanalysiswindow_test.moc"
