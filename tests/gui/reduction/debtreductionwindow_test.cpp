// SPDX-License-Identifier: GPL-3.0-or-later
// The Debt Reduction window driven by its controls, with the scripted platform: the opening
// run, the Calc buttons and their enabling, the graph modes, the return from the Payments &
// Balances window, captions, help and closing.

#include "core/payoff/graphscale.h"
#include "core/reduction/reductiontable.h"
#include "core/text/codepage.h"
#include "core/text/moneytext.h"
#include "gui/chart/balancechartwindow.h"
#include "gui/kit/fittedtext.h"
#include "gui/reduction/debtreductionwindow.h"
#include "gui/viewer/paymentsviewer.h"
#include "support/darkpalette.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/probecanvas.h"
#include "support/testplan.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;
using namespace pq;
using namespace pq::testing;

namespace {

const char* const BarNames[] = {"MP_Fg", "MPC_Fg", "ZM_Fg", "ZMP_Fg"};
const char* const Prefixes[] = {"MP", "MPP", "FPN", "FPP"};

// Three cards and a loan, strategy and plan as given.
PlanValues householdPlan(std::uint8_t strategyValue = strategy::AnnualPercentageRate,
                         std::uint8_t plan = repayment::Immediate)
{
    PlanValues p = emptyPlan(3);
    addCreditor(p, "Visa", 18.9L, 4200.0L, 120.0L, 15.0L);
    addCreditor(p, "R&D Store", 21.0L, 900.0L, 40.0L, 10.0L);
    addCreditor(p, "Car", 6.5L, 9800.0L, 310.0L, 310.0L);
    addCreditor(p, "Dept", 24.0L, 650.0L, 30.0L, 15.0L);
    p.Strategy = strategyValue;
    p.RepaymentPlan = plan;
    p.PledgeMoney = Real6(150.0L);
    return p;
}

// A card whose payment never covers its interest: the guard stops every scenario.
PlanValues neverEndingPlan()
{
    PlanValues p = emptyPlan(1);
    addCreditor(p, "Loan Shark", 99.0L, 50000.0L, 100.0L, 100.0L);
    addCreditor(p, "Visa", 18.0L, 1000.0L, 50.0L, 15.0L);
    return p;
}

QString screenshotPath(const QString& name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(u"screenshots"_s);
    return dir.filePath(u"screenshots/"_s + name);
}

QString fromCp1252(const std::string& s)
{
    return QString::fromStdString(Cp1252ToUtf8(s));
}

// Records the text a label shows each time it is painted.
class PaintRecorder : public QObject {
public:
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted << static_cast<QLabel*>(watched)->text();
        return false;
    }
};

} // namespace

class DebtReductionWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TNadirIt> window;
    TShowPmt1* viewer = nullptr;
    int viewerShowings = 0;

    QPushButton* button(const char* name) { return child<QPushButton>(window.get(), name); }
    QLabel* label(const QString& name) { return child<QLabel>(window.get(), name); }
    QString text(const QString& name) { return label(name)->text(); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    int barHeight(int s) { return child<QFrame>(window.get(), BarNames[s])->height(); }

    // Opens the window as the main window does and waits for the opening run.
    void open(const PlanValues& plan, const QString& title = QString())
    {
        window->prepareShowing(plan, 2027, title);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(button("BtnCalcMPP")->isEnabled());
    }

    // Every value panel equals the engine's table.
    void expectPanelsShowTable()
    {
        const TextTable table = ReductionTable(window->engine());
        for (const auto& [name, value] : table.Rows())
            QCOMPARE(text(QString::fromStdString(name)), fromCp1252(value));
    }

private slots:
    void init()
    {
        platform = std::make_unique<FakePlatform>();
        window = std::make_unique<TNadirIt>(*platform);
        viewer = new TShowPmt1(*platform, window.get());
        viewerShowings = 0;
        viewer->setModalRunner([this](QDialog& shown) {
            ++viewerShowings;
            shown.show();
            shown.close();
            return int(QDialog::Rejected);
        });
        window->setPaymentsViewer(viewer);
    }
    void cleanup()
    {
        window.reset();
        platform.reset();
    }

    void createdWithOnlyMpEnabled()
    {
        for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP", "BtnShowPmts"})
            QVERIFY2(!button(name)->isEnabled(), name);
        QVERIFY(button("BtnCalcMP")->isEnabled());
        QCOMPARE(child<QFrame>(window.get(), "GuageFg")->width(), 0);
        QVERIFY(button("PrintBtn")->isEnabled());
    }

    void openingRunsMpAndEnablesTheOtherCalcButtons()
    {
        open(householdPlan());
        QVERIFY(window->engine().Result(Scenario::MP).HasRun);
        QVERIFY(!window->engine().Result(Scenario::MPP).HasRun);
        QVERIFY(!text(u"MP_DebtFreeDate"_s).isEmpty());
        QCOMPARE(text(u"MPP_DebtFreeDate"_s), QString());
        QCOMPARE(text(u"MPP_InterestPaid"_s), u"$"_s);
        QVERIFY(!button("BtnShowPmts")->isEnabled());
        // The gauge is full after the run, the MP bar drawn, the others at 0.
        QCOMPARE(child<QFrame>(window.get(), "GuageFg")->width(), 198);
        QVERIFY(barHeight(0) > 0);
        QCOMPARE(barHeight(1), 0);
        expectPanelsShowTable();

        click("BtnCalcMPP");
        click("BtnCalcFPN");
        QVERIFY(!button("BtnShowPmts")->isEnabled());
        click("BtnCalcFPP");
        QVERIFY(button("BtnShowPmts")->isEnabled());
        QVERIFY(!window->engine().Schedule().empty());
        expectPanelsShowTable();
        for (int s = 0; s < 4; ++s) {
            QVERIFY(barHeight(s) > 0);
            QVERIFY(barHeight(s) <= 198);
        }
        // The accelerated runs finish sooner than the baseline.
        QVERIFY(barHeight(3) <= barHeight(0));
    }

    void summaryNamesStrategyAndPlan_data()
    {
        QTest::addColumn<int>("strategyValue");
        QTest::addColumn<int>("planValue");
        QTest::addColumn<QString>("strategyText");
        QTest::addColumn<QString>("planText");
        QTest::newRow("APR, immediate") << 0 << 0 << u"APR"_s << u"Immediate"_s;
        QTest::newRow("quick, deferred") << 1 << 1 << u"Quick"_s << u"Deferred"_s;
        QTest::newRow("custom") << 2 << 0 << u"Custom"_s << u"Immediate"_s;
    }
    void summaryNamesStrategyAndPlan()
    {
        QFETCH(int, strategyValue);
        QFETCH(int, planValue);
        QFETCH(QString, strategyText);
        QFETCH(QString, planText);
        open(householdPlan(static_cast<std::uint8_t>(strategyValue), static_cast<std::uint8_t>(planValue)));
        QCOMPARE(text(u"CDS_Strategy"_s), strategyText);
        QCOMPARE(text(u"CDS_Plan"_s), planText);
        QCOMPARE(text(u"CDS_NoOfDebts"_s), u"4"_s);
        QCOMPARE(text(u"CDS_StartMonth"_s), u"Mar 2027"_s);
        QCOMPARE(text(u"CDS_Balance"_s), u"$15,550"_s);
        QCOMPARE(text(u"CDS_Payments"_s), u"$500"_s);
        QCOMPARE(text(u"CDS_PledgeMoney"_s), u"$150"_s);
        QCOMPARE(text(u"CDS_PmtsPlusPledge"_s), u"$650"_s);
        // Screen readers hear the caption and the value.
        QCOMPARE(label(u"CDS_Strategy"_s)->accessibleName(), u"Strategy: "_s + strategyText);
    }

    void captionCarriesThePlanFileTitle()
    {
        open(householdPlan());
        QCOMPARE(window->windowTitle(), u"Debt Reduction"_s);
        window->reject();
        open(householdPlan(), u"HOME.PQL"_s);
        QCOMPARE(window->windowTitle(), u"Debt Reduction (HOME.PQL)"_s);
    }

    // The with-pledge title says how many planned changes the run includes (those dated
    // before the plan starts are not counted); a plan without them shows the design's title.
    void theWithPledgeTitleCountsThePlannedChanges()
    {
        PlanValues plan = householdPlan();
        plan.Changes = {{ChangeKind::ExtraPayment, {2027, 4}, Real6(500.0L)},
                        {ChangeKind::PledgeChange, {2027, 9}, Real6(50.0L)},
                        {ChangeKind::ExtraPayment, {2020, 1}, Real6(500.0L)}};
        open(plan);
        QCOMPARE(wholeLine(label(u"FPP_Title"_s)), u"Payquell With Pledge $, 2 changes"_s);
        QCOMPARE(label(u"FPP_Title"_s)->accessibleDescription(), u"Includes the plan's 2 planned changes"_s);
        window->reject();
        open(householdPlan());
        QCOMPARE(text(u"FPP_Title"_s), u"Payquell With Pledge $"_s);
        QCOMPARE(label(u"FPP_Title"_s)->accessibleDescription(), QString());
    }

    void graphModesRedrawLabelsAndBars()
    {
        open(householdPlan());
        click("BtnCalcMPP");
        const auto interestLabels = ScaleLabels(window->engine().InterestScale());
        const auto monthLabels = ScaleLabels(window->engine().MonthsScale());
        const char* const names[] = {"lblGraph100", "lblGraph90", "lblGraph80", "lblGraph70", "lblGraph60",
                                     "lblGraph50",  "lblGraph40", "lblGraph30", "lblGraph20", "lblGraph10"};
        for (int k = 0; k < 10; ++k)
            QCOMPARE(text(QString::fromLatin1(names[k])),
                     fromCp1252(interestLabels[static_cast<std::size_t>(k)]));
        QCOMPARE(text(u"lblGraphTitle"_s), u"Interest Cost"_s);
        QCOMPARE(barHeight(1), int(window->engine().InterestBar(Scenario::MPP)));

        click("BtnTime");
        QCOMPARE(text(u"lblGraphTitle"_s), u"Time in Months"_s);
        for (int k = 0; k < 10; ++k)
            QCOMPARE(text(QString::fromLatin1(names[k])),
                     fromCp1252(monthLabels[static_cast<std::size_t>(k)]));
        QCOMPARE(barHeight(0), int(window->engine().TimeBar(Scenario::MP)));
        QCOMPARE(barHeight(1), int(window->engine().TimeBar(Scenario::MPP)));
        QCOMPARE(barHeight(2), 0); // FPN has not run

        // A run in time mode shows its time bar.
        click("BtnCalcFPN");
        QCOMPARE(barHeight(2), int(window->engine().TimeBar(Scenario::FPN)));

        click("BtnInterest");
        click("BtnInterest"); // already in interest mode: labels stay, bars are set again
        QCOMPARE(text(u"lblGraphTitle"_s), u"Interest Cost"_s);
        QCOMPARE(text(u"lblGraph100"_s), fromCp1252(interestLabels[0]));
        QCOMPARE(barHeight(2), int(window->engine().InterestBar(Scenario::FPN)));
    }

    void scaleLabelsOfTheBaseline()
    {
        // A loan whose baseline takes 87 months and costs $1,234 in interest.
        PlanValues plan = emptyPlan(1);
        addCreditor(plan, "Loan", 3.0L, 10843.0L, 139.0L, 139.0L);
        open(plan);
        QCOMPARE(text(u"MP_MonthsRequired"_s), u"87"_s);
        QCOMPARE(text(u"MP_InterestPaid"_s), u"$1,234"_s);
        const char* const names[] = {"lblGraph100", "lblGraph90", "lblGraph80", "lblGraph70", "lblGraph60",
                                     "lblGraph50",  "lblGraph40", "lblGraph30", "lblGraph20", "lblGraph10"};
        QStringList labels;
        for (const char* name : names)
            labels << text(QString::fromLatin1(name));
        QCOMPARE(labels, QStringList({u"1,300"_s, u"1,170"_s, u"1,040"_s, u"910"_s, u"780"_s, u"650"_s,
                                      u"520"_s, u"390"_s, u"260"_s, u"130"_s}));
        QCOMPARE(barHeight(0), 198 * 1234 / 1300);
        click("BtnTime");
        labels.clear();
        for (const char* name : names)
            labels << text(QString::fromLatin1(name));
        QCOMPARE(labels, QStringList({u"90"_s, u"81"_s, u"72"_s, u"63"_s, u"54"_s, u"45"_s, u"36"_s, u"27"_s,
                                      u"18"_s, u"9"_s}));
        QCOMPARE(barHeight(0), 198 * 87 / 90);
    }

    // Back from Payments & Balances the window shows what it showed before, recomputes
    // nothing, and Print prints those figures, for a plan that ends and one that never does.
    void returnFromPaymentsKeepsTheFiguresWithoutRecomputing_data()
    {
        QTest::addColumn<bool>("never");
        QTest::newRow("a plan that ends") << false;
        QTest::newRow("a plan that never ends") << true;
    }
    void returnFromPaymentsKeepsTheFiguresWithoutRecomputing()
    {
        QFETCH(bool, never);
        open(never ? neverEndingPlan() : householdPlan());
        for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP"})
            click(name);
        click("BtnTime");
        const TextTable before = window->panelTexts();
        std::array<int, 4> bars{};
        for (int s = 0; s < 4; ++s)
            bars[static_cast<std::size_t>(s)] = barHeight(s);
        const QString words = text(u"lblNeverEnds"_s);
        const std::size_t months = window->engine().Schedule().size();
        const TScheduleMonth* head = window->engine().Schedule().Head();

        click("BtnShowPmts");
        QCOMPARE(viewerShowings, 1);
        QCOMPARE(window->panelTexts().Rows(), before.Rows());
        expectPanelsShowTable();
        for (int s = 0; s < 4; ++s)
            QCOMPARE(barHeight(s), bars[static_cast<std::size_t>(s)]);
        QCOMPARE(text(u"lblNeverEnds"_s), words);
        QCOMPARE(label(u"lblNeverEnds"_s)->isVisible(), never);
        QVERIFY(!window->interestMode());
        // Nothing recomputed: the same schedule, the buttons as they were.
        QCOMPARE(window->engine().Schedule().size(), months);
        QCOMPARE(window->engine().Schedule().Head(), head);
        for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP", "BtnShowPmts", "BtnChart"})
            QVERIFY2(button(name)->isEnabled(), name);

        // Print prints the figures shown, none of them blank.
        auto recorder = std::make_unique<RecordingCanvas>();
        const auto recording = recorder->recording();
        platform->printers.push_back(std::move(recorder));
        click("PrintBtn");
        QCOMPARE(recording->count(CanvasCall::Kind::BeginJob), 1);
        for (const char* name :
             {"FPP_DebtFreeDate", "FPP_InterestPaid", "MP_MoneyPaid", "FPN_MonthsRequired"}) {
            const std::string shown = before.Text(name);
            QVERIFY2(!shown.empty() && shown != "$", name);
            QVERIFY2(recording->find(shown).has_value(), name);
        }
        QVERIFY(platform->messages.empty());
    }

    void guardStoppedRunsShowNeverAndKeepBarsInTheirColumns()
    {
        open(neverEndingPlan());
        for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP"})
            click(name);
        QCOMPARE(text(u"MP_DebtFreeDate"_s), u"Never"_s);
        QCOMPARE(text(u"FPP_DebtFreeDate"_s), u"Never"_s);
        expectPanelsShowTable();
        // No bar from a stopped run's partial sums: a "never" mark in its column instead, and
        // no scale while no run ended.
        for (const bool time : {false, true}) {
            click(time ? "BtnTime" : "BtnInterest");
            for (int s = 0; s < 4; ++s) {
                QCOMPARE(barHeight(s), 0);
                QVERIFY(
                    child<QLabel>(window.get(), u"NeverMark_"_s + QLatin1String(Prefixes[s]))->isVisible());
            }
            QCOMPARE(text(u"lblGraph100"_s), QString());
        }
        // The words beside "Never": the debt that never ends, why, and the pledge that ends it
        // (the engine's own search: a run with it ends).
        QLabel* words = label(u"lblNeverEnds"_s);
        QVERIFY(words->isVisible());
        // Drawn over no control: every other control of the window stays in sight and can be
        // clicked, the Balance Chart... button above the words included; the words fit.
        for (QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != words && other->isVisible())
                QVERIFY2(!other->geometry().intersects(words->geometry()), qPrintable(other->objectName()));
        QVERIFY(words->heightForWidth(words->width()) <= words->height());
        QCOMPARE(window->childAt(button("BtnChart")->geometry().center()), button("BtnChart"));
        const auto pledge = window->engine().PledgeNeeded().Amount;
        QVERIFY(pledge.has_value());
        QCOMPARE(words->text(),
                 u"Never paid off:\nLoan Shark: the $100.00 payment does not cover its $4,125.00 of monthly "
                 u"interest\nA pledge of "_s +
                     u"$"_s + fromCp1252(FormatMoney(static_cast<long double>(*pledge))) +
                     u" a month ends it."_s);
        QVERIFY(window->grab().save(screenshotPath(u"debt-reduction-never.png"_s)));

        // Show Payments says the schedule is no payoff.
        click("BtnShowPmts");
        QCOMPARE(viewerShowings, 1);
        QVERIFY(viewer->windowTitle().endsWith(u" - never paid off: the first 100 years"_s));
    }

    // Two debts under water: the words, the reasons and the pledge, fit their place whole.
    void theNeverEndingWordsFitTheirPlace()
    {
        PlanValues plan = emptyPlan(3);
        addCreditor(plan, "Store Card", 24.99L, 1500.0L, 25.0L, 25.0L);
        addCreditor(plan, "Visa", 19.99L, 3000.0L, 45.0L, 25.0L);
        plan.PledgeMoney = Real6(5.0L);
        open(plan);
        click("BtnCalcFPP");
        QLabel* words = label(u"lblNeverEnds"_s);
        QVERIFY(words->isVisible());
        QVERIFY(words->text().endsWith(u"A pledge of $10.00 a month ends it."_s));
        QVERIFY(words->heightForWidth(words->width()) <= words->height());
        QVERIFY(QFontInfo(words->font()).pixelSize() >= 9);
        QCOMPARE(words->toolTip(), QString());
    }

    // A plan that ends shows neither the words nor a mark, and Show Payments its plain title.
    void aPlanThatEndsShowsNoNeverWords()
    {
        open(householdPlan());
        for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP"})
            click(name);
        QVERIFY(!label(u"lblNeverEnds"_s)->isVisible());
        for (int s = 0; s < 4; ++s)
            QVERIFY(barHeight(s) > 0);
        click("BtnShowPmts");
        QVERIFY(!viewer->windowTitle().contains(u"never"_s));
    }

    void emptyPlanRunsWithoutFault()
    {
        open(emptyPlan(5));
        for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP"})
            click(name);
        expectPanelsShowTable();
        QCOMPARE(text(u"MP_MonthsRequired"_s), u"0"_s);
        QCOMPARE(text(u"lblGraph100"_s), u"10"_s);
        for (int s = 0; s < 4; ++s)
            QCOMPARE(barHeight(s), 0);
    }

    void figuresArePaintedWhileTheRunGoesOn()
    {
        open(householdPlan());
        QTest::qWait(20);
        PaintRecorder recorder;
        label(u"MP_MoneyPaid"_s)->installEventFilter(&recorder);
        click("BtnCalcMP");
        // Painted before the run returned with the figure of its first progress point (the
        // first month of the first debt), and at the end with the final figure.
        QVERIFY2(recorder.painted.size() >= 2, qPrintable(recorder.painted.join(u", "_s)));
        QCOMPARE(recorder.painted.first(), u"$120"_s);
        QCOMPARE(recorder.painted.last(), text(u"MP_MoneyPaid"_s));
    }

    void printingTheReport()
    {
        open(householdPlan());
        click("BtnCalcFPP");
        auto* status = child<QFrame>(window.get(), "PrintStatus");
        const QString before = text(u"FPP_MoneySaved"_s);

        // Cancelled in the print dialog: nothing printed, nothing changed.
        platform->printers.push_back(nullptr);
        click("PrintBtn");
        QCOMPARE(platform->printDialogs, 1);
        QVERIFY(status->isHidden());
        QVERIFY(button("PrintBtn")->isEnabled());

        // Printed: the status box and a disabled Print during the job, the panels' texts on
        // the page, the window as before afterwards.
        auto recorder = std::make_unique<RecordingCanvas>();
        const auto recording = recorder->recording();
        QString duringJob;
        platform->printers.push_back(std::make_unique<ProbeCanvas>(std::move(recorder), [&] {
            duringJob =
                QStringList{status->isVisible() ? u"status shown"_s : u"status hidden"_s,
                            button("PrintBtn")->isEnabled() ? u"Print enabled"_s : u"Print disabled"_s,
                            child<QLabel>(status, "lblPrintStatus")->text()}
                    .join(u", "_s);
        }));
        click("PrintBtn");
        QCOMPARE(duringJob, u"status shown, Print disabled, Printing Debt Reduction Report"_s);
        QCOMPARE(recording->jobTitle(), std::string("Payquell - Debt Reduction Report"));
        QCOMPARE(recording->count(CanvasCall::Kind::BeginJob), 1);
        QVERIFY(recording->find(Utf8ToCp1252(before.toStdString()).value()).has_value());
        QVERIFY(status->isHidden());
        QVERIFY(button("PrintBtn")->isEnabled());
        QCOMPARE(text(u"FPP_MoneySaved"_s), before);
        QVERIFY(platform->messages.empty());

        // A printer that fails: its own text in an error box, the window restored first.
        auto failing = std::make_unique<RecordingCanvas>();
        failing->failBeginJob("The printer Office could not be started.");
        platform->printers.push_back(std::move(failing));
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        click("PrintBtn");
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->messages[0].text, u"The printer Office could not be started."_s);
        QCOMPARE(platform->messages[0].kind, MessageKind::Error);
        QVERIFY(status->isHidden());
        QVERIFY(button("PrintBtn")->isEnabled());
        QVERIFY(platform->unexpected.isEmpty());
    }

    void helpOpensTheDebtReductionTopic()
    {
        click("BitBtn1");
        QCOMPARE(platform->helpStrings, QStringList{u"DebtReductionScreen"_s});
    }

    void closingFreesTheScheduleAndDisablesTheCalcButtons_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Done") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }
    void closingFreesTheScheduleAndDisablesTheCalcButtons()
    {
        QFETCH(int, how);
        open(householdPlan());
        click("BtnCalcFPP");
        QVERIFY(!window->engine().Schedule().empty());
        QSignalSpy finished(window.get(), &QDialog::finished);
        if (how == 0)
            click("BitBtn3");
        else if (how == 1)
            QTest::keyClick(window.get(), Qt::Key_Escape);
        else
            window->close();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
        QVERIFY(window->engine().Schedule().empty());
        for (const char* name : {"BtnCalcMPP", "BtnCalcFPN", "BtnCalcFPP", "BtnShowPmts"})
            QVERIFY2(!button(name)->isEnabled(), name);
    }

    void bitmapButtonsAreNamedByTheirHints()
    {
        QCOMPARE(button("BtnCalcMPP")->accessibleName(), u"Calculates Minimum Payment Held Const"_s);
        QCOMPARE(button("BtnShowPmts")->toolTip(),
                 u"Go to Show the Payments & Balances... (available after Calc of Payquell With Pledge $)"_s);
        QCOMPARE(button("BtnTime")->accessibleName(), u"Show Time in Months"_s);
        QCOMPARE(button("BitBtn3")->accessibleName(), u"Done"_s);
        QCOMPARE(button("BitBtn3")->toolTip(), u"All done.  Click here to go back."_s);
        QVERIFY(button("BitBtn3")->focusPolicy() == Qt::ClickFocus);
    }

    // The next steps before the with-pledge run: drawn disabled (greyed, never in the ink of
    // a usable button) under the design's palette and a dark one, their hint and accessible
    // description saying what they wait for, and Alt+C showing that hint instead of doing
    // nothing; after the run, usable with their own hints.
    void nextStepsSayWhatTheyWaitFor_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("design's palette") << false;
        QTest::newRow("dark palette") << true;
    }
    void nextStepsSayWhatTheyWaitFor()
    {
        QFETCH(bool, dark);
        const QPalette desktop = QApplication::palette();
        if (dark)
            QApplication::setPalette(darkPalette());
        window = std::make_unique<TNadirIt>(*platform);
        QApplication::setPalette(desktop);
        open(householdPlan());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QPushButton* chart = button("BtnChart");
        const QString hint =
            u"Shows the balances with pledge money month by month as a chart, and the whole schedule as one table"_s;
        const QString waiting = hint + u" (available after Calc of Payquell With Pledge $)"_s;
        QVERIFY(!chart->isEnabled());
        QCOMPARE(chart->toolTip(), waiting);
        QCOMPARE(QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description), waiting);
        QCOMPARE(button("BtnShowPmts")->accessibleDescription(),
                 u"Go to Show the Payments & Balances... (available after Calc of Payquell With Pledge $)"_s);

        // The caption's pixels: none in the ink of a usable button while disabled.
        const QColor ink = chart->palette().color(QPalette::Active, QPalette::ButtonText);
        const auto inkPixels = [&ink](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    count += std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
                                         std::abs(c.blue() - ink.blue()) <
                                     24
                                 ? 1
                                 : 0;
                }
            return count;
        };
        const QImage disabled = chart->grab().toImage();
        QVERIFY(window->grab().save(screenshotPath(dark ? u"debt-reduction-chart-disabled-dark.png"_s
                                                        : u"debt-reduction-chart-disabled.png"_s)));
        QCOMPARE(inkPixels(disabled), 0);

        QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), waiting);
        QToolTip::hideText();
        QVERIFY(platform->unexpected.isEmpty());

        click("BtnCalcFPP");
        QVERIFY(chart->isEnabled());
        QCOMPARE(chart->toolTip(), hint);
        QCOMPARE(QAccessible::queryAccessibleInterface(chart)->text(QAccessible::Description), hint);
        QVERIFY(inkPixels(chart->grab().toImage()) > 0);
        // Alt+C is the button's own key again.
        int chartShowings = 0;
        window->chartWindow()->setModalRunner([&chartShowings](QDialog&) {
            ++chartShowings;
            return int(QDialog::Rejected);
        });
        QTest::keyClick(window.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(chartShowings, 1); // a button's letter clicks it as the mouse would, a moment later
    }

    // ---- What a screen reader hears ----------------------------------------------------------

    // Space on a calculate button runs its scenario and leaves the keyboard on that button,
    // though the button is disabled while the run lasts.
    void theKeyboardStaysOnTheButtonThatRan()
    {
        open(householdPlan());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        for (const char* name : {"BtnCalcMPP", "BtnCalcFPP", "BtnCalcMP"}) {
            button(name)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button(name), Qt::Key_Space);
            QTRY_VERIFY(button(name)->isEnabled());
            QCOMPARE(QApplication::focusWidget(), button(name));
        }
        QVERIFY(!text(u"FPP_DebtFreeDate"_s).trimmed().isEmpty());
    }

    // The gauge is a progress bar with its value; the end of each run is said on the status
    // line (a notification whose name changes); each bar tells its scenario and figure; a
    // figure not worked out yet says so.
    void runsAreHeardAndFiguresNamed()
    {
        open(householdPlan());
        QAccessibleInterface* gauge =
            QAccessible::queryAccessibleInterface(child<QFrame>(window.get(), "GuageBg"));
        QCOMPARE(gauge->role(), QAccessible::ProgressBar);
        QVERIFY(gauge->valueInterface());
        QCOMPARE(gauge->valueInterface()->currentValue().toInt(), 100);
        QCOMPARE(gauge->valueInterface()->maximumValue().toInt(), 100);

        const auto name = [](QObject* object) {
            return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
        };
        QCOMPARE(name(label(u"FPN_InterestPaid"_s)), u"Total Interest Paid: not calculated yet"_s);
        QCOMPARE(name(label(u"FPN_DebtFreeDate"_s)), u"Debt Free Date: not calculated yet"_s);
        QAccessibleInterface* status = QAccessible::queryAccessibleInterface(label(u"lblRunStatus"_s));
        QCOMPARE(status->role(), QAccessible::Notification);
        QVERIFY2(status->text(QAccessible::Name).startsWith(u"Minimum Payment From Statement: debt free "_s),
                 qPrintable(status->text(QAccessible::Name)));

        click("BtnCalcMPP");
        QCOMPARE(name(label(u"FPN_InterestPaid"_s)), u"Total Interest Paid: not calculated yet"_s);
        const QString mpp = u"Minimum Payment Held Constant: debt free "_s + text(u"MPP_DebtFreeDate"_s) +
                            u", interest "_s + text(u"MPP_InterestPaid"_s).trimmed();
        QVERIFY(!text(u"MPP_DebtFreeDate"_s).isEmpty());
        QCOMPARE(status->text(QAccessible::Name), mpp);

        QCOMPARE(name(child<QFrame>(window.get(), "MPC_Fg")),
                 u"Minimum Payment Held Constant: interest "_s + text(u"MPP_InterestPaid"_s).trimmed());
        QCOMPARE(name(child<QFrame>(window.get(), "ZM_Fg")),
                 u"Payquell Without Pledge $: interest not calculated yet"_s);
        click("BtnTime");
        QCOMPARE(name(child<QFrame>(window.get(), "ZM_Fg")),
                 u"Payquell Without Pledge $: not calculated yet"_s);
        QCOMPARE(name(child<QFrame>(window.get(), "MP_Fg")), u"Minimum Payment From Statement: "_s +
                                                                 text(u"MP_MonthsRequired"_s).trimmed() +
                                                                 u" months"_s);
    }
};

QTEST_MAIN(DebtReductionWindowTest)
#include "debtreductionwindow_test.moc"
