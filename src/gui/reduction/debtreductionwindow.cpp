// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/reduction/debtreductionwindow.h"

#include "core/payoff/graphscale.h"
#include "core/reduction/pledgetoend.h"
#include "core/reduction/reductionnames.h"
#include "core/reduction/reductiontable.h"
#include "core/reports/textreports.h"
#include "gui/chart/balancechartwindow.h"
#include "gui/kit/accessibleroles.h"
#include "gui/kit/fittedtext.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/kit/look.h"
#include "gui/kit/printrun.h"
#include "gui/kit/printstatusbox.h"
#include "gui/platform/platform.h"
#include "gui/viewer/paymentsviewer.h"
#include "print/pdfreport.h"
#include "print/qtcodepage.h"
#include "ui_debtreductionwindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace pq {

TNadirIt::TNadirIt(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_engine(this), m_ui(std::make_unique<Ui::TNadirIt>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->setupUi(this);
    applyFormLook(this);
    m_activation.setSingleShot(true);
    m_activation.setInterval(0);
    connect(&m_activation, &QTimer::timeout, this, &TNadirIt::FormActivate);
    const Ui::TNadirIt& u = *m_ui;
    m_scenarioPanels = {u.MP_Panel, u.MPP_Panel, u.FPN_Panel, u.FPP_Panel};
    m_scaleLabels = {u.lblGraph100, u.lblGraph90, u.lblGraph80, u.lblGraph70, u.lblGraph60,
                     u.lblGraph50,  u.lblGraph40, u.lblGraph30, u.lblGraph20, u.lblGraph10};
    m_barAreas = {u.MP_Bg, u.MPC_Bg, u.ZM_Bg, u.ZMP_Bg};
    m_bars = {u.MP_Fg, u.MPC_Fg, u.ZM_Fg, u.ZMP_Fg};
    m_titles = {u.MP_Title, u.MPP_Title, u.FPN_Title, u.FPP_Title};
    makeProgressBar(u.GuageBg);
    u.GuageBg->setAccessibleName(u"Progress"_s);
    m_runStatus = new QLabel(this);
    m_runStatus->setObjectName(u"lblRunStatus"_s);
    makeStatusLine(m_runStatus);
    // The value panels: one for every name of the window's text table (a missing one stops
    // the program here), each with the caption screen readers hear with its figure.
    // The "Yr" and "Mo" captions make room for themselves when the desktop's text is larger.
    fitCaptionRow(std::array{u.MP_Yr, u.MP_Label4, u.MP_Mo, u.MP_Label5});
    fitCaptionRow(std::array{u.MPP_YrSaved, u.MPP_Label7, u.MPP_MoSaved, u.MPP_Label8});
    fitCaptionRow(std::array{u.FPN_YrSaved, u.FPN_Label7, u.FPN_MoSaved, u.FPN_Label8});
    fitCaptionRow(std::array{u.FPP_YrSaved, u.FPP_Label7, u.FPP_MoSaved, u.FPP_Label8});
    std::vector<PanelBinder::Binding> panels;
    for (std::string_view name : reductionname::AllPanels())
        panels.push_back({name, QString()});
    m_panels.bind(this, panels);
    // A plan that never ends: the words in the free space between the Balance Chart...
    // button and Print, and in each bar column of a run stopped by the guard a mark that
    // reads "never" instead of a bar drawn from its partial sums.
    {
        const QRect chart = m_ui->BtnChart->geometry();
        const int top = chart.bottom() + 5;
        m_neverEnds =
            makeNoticeLabel(this, QRect(chart.left(), top, chart.width(), m_ui->PrintBtn->y() - 4 - top), 4);
    }
    for (int s = 0; s < ScenarioCount; ++s) {
        QFrame* area = m_barAreas[static_cast<std::size_t>(s)];
        auto* mark = new QLabel(QStringLiteral("n\ne\nv\ne\nr"), area);
        mark->setObjectName(
            QStringLiteral("NeverMark_") +
            QString::fromLatin1(reductionname::Scenarios[static_cast<std::size_t>(s)].Prefix));
        mark->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        mark->setStyleSheet(QStringLiteral("QLabel { color: #7a0000; font-size: 9px; font-weight: bold; }"));
        mark->setGeometry(0, 0, area->width(), area->height() - 2);
        mark->setAccessibleName(QStringLiteral("Never paid off"));
        mark->hide();
        m_neverMarks[static_cast<std::size_t>(s)] = mark;
    }
    m_printStatus = std::make_unique<PrintStatusBox>(this, u"PrintShadow"_s);
    connectHandlers();
    FormCreate();
}

TNadirIt::~TNadirIt() = default;

void TNadirIt::connectHandlers()
{
    connect(m_ui->BtnCalcMP, &QPushButton::clicked, this, &TNadirIt::BtnCalcMPClick);
    connect(m_ui->BtnCalcMPP, &QPushButton::clicked, this, &TNadirIt::BtnCalcMPPClick);
    connect(m_ui->BtnCalcFPN, &QPushButton::clicked, this, &TNadirIt::BtnCalcFPNClick);
    connect(m_ui->BtnCalcFPP, &QPushButton::clicked, this, &TNadirIt::BtnCalcFPPClick);
    connect(m_ui->BtnShowPmts, &QPushButton::clicked, this, &TNadirIt::BtnShowPmtsClick);
    connect(m_ui->BtnChart, &QPushButton::clicked, this, &TNadirIt::BtnChartClick);
    connect(m_ui->BtnInterest, &QPushButton::clicked, this, &TNadirIt::BtnInterestClick);
    connect(m_ui->BtnTime, &QPushButton::clicked, this, &TNadirIt::BtnTimeClick);
    connect(m_ui->HelpBtn, &QPushButton::clicked, this, &TNadirIt::BitBtn1Click);
    connect(m_ui->PrintBtn, &QPushButton::clicked, this, &TNadirIt::PrintBtnClick);
    connect(m_ui->DoneBtn, &QPushButton::clicked, this, &QDialog::reject); // the Cancel result
    // Print, Help and Done are no tab stops: their keys reach them.
    addWindowKeys(this, {m_ui->HelpBtn, m_ui->PrintBtn, m_ui->DoneBtn});
    // The next steps say what they wait for while they are disabled.
    const QString afterWithPledge = u"Calc of "_s + m_ui->FPP_Title->text();
    explainWhileDisabled(m_ui->BtnShowPmts, afterWithPledge);
    explainWhileDisabled(m_ui->BtnChart, afterWithPledge);
}

// ---- Opening, activation, closing -------------------------------------------------------

void TNadirIt::FormCreate()
{
    for (int s = 0; s < ScenarioCount; ++s)
        setBar(static_cast<Scenario>(s), 0);
    for (QPushButton* b :
         {m_ui->BtnCalcMPP, m_ui->BtnCalcFPN, m_ui->BtnCalcFPP, m_ui->BtnShowPmts, m_ui->BtnChart})
        b->setEnabled(false);
    SetGauge(0);
    m_engine.FreeSchedule();
}

int TNadirIt::Open(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle)
{
    prepareShowing(plan, startYear, planFileTitle);
    return m_runModal(*this);
}

void TNadirIt::prepareShowing(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle)
{
    m_planFileTitle = planFileTitle;
    m_engine.Open(plan, startYear);
    showChangesIncluded(plan, startYear);
    for (int s = 0; s < ScenarioCount; ++s)
        setBar(static_cast<Scenario>(s), 0);
    m_interestMode = true;
    m_returning = false;
    setGaugeColour(Scenario::MP);
}

// The with-pledge scenario takes the plan's planned changes: its title says how many it
// includes ("Payquell With Pledge $, 3 changes"; cut to its panel if need be, whole in the
// tooltip), and a screen reader hears them as planned changes. The design's title alone for a
// plan without them.
void TNadirIt::showChangesIncluded(const PlanValues& plan, std::int16_t startYear)
{
    if (m_withPledgeTitle.isEmpty())
        m_withPledgeTitle = m_ui->FPP_Title->text();
    std::size_t used = 0;
    for (const PlannedChange& change : plan.Changes)
        used += ChangeIsUsed(change, plan.StartMonth, startYear) ? 1U : 0U;
    showFittedLine(m_ui->FPP_Title, used == 0   ? m_withPledgeTitle
                                    : used == 1 ? m_withPledgeTitle + u", 1 change"_s
                                                : m_withPledgeTitle + u", %1 changes"_s.arg(used));
    m_ui->FPP_Title->setAccessibleDescription(
        used == 0
            ? QString()
            : u"Includes the plan's %1 planned %2"_s.arg(used).arg(used == 1 ? u"change"_s : u"changes"_s));
}

void TNadirIt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window becomes active once it is on the screen; a restore from the task bar is no
    // new activation.
    if (!event->spontaneous())
        m_activation.start();
}

void TNadirIt::FormActivate()
{
    if (m_running)
        return;
    // A file name's control characters are not shown.
    const QString title = visibleText(m_planFileTitle);
    setWindowTitle(title.isEmpty() ? u"Debt Reduction"_s : u"Debt Reduction ("_s + title + u')');
    if (m_returning) {
        // Back from Payments & Balances: the schedule and the runs are unchanged, so the
        // figures, bars and words shown before stay, and Print prints them whole.
        m_returning = false;
        return;
    }
    SetGauge(0);
    resetScenarioPanels();
    fillSummary(); // the totals the engine summed when the plan was handed over
    processPendingMessages();
    for (QPushButton* b :
         {m_ui->BtnCalcMPP, m_ui->BtnCalcFPN, m_ui->BtnCalcFPP, m_ui->BtnShowPmts, m_ui->BtnChart})
        b->setEnabled(false);
    m_engine.FreeSchedule();
    SetGauge(0);
    processPendingMessages();
    runScenario(nullptr, Scenario::MP);
    processPendingMessages();
    for (QPushButton* b : {m_ui->BtnCalcMPP, m_ui->BtnCalcFPN, m_ui->BtnCalcFPP})
        b->setEnabled(true);
}

void TNadirIt::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TNadirIt::FormClose()
{
    m_engine.FreeSchedule();
    for (QPushButton* b :
         {m_ui->BtnCalcMPP, m_ui->BtnCalcFPN, m_ui->BtnCalcFPP, m_ui->BtnShowPmts, m_ui->BtnChart})
        b->setEnabled(false);
}

// ---- The buttons ------------------------------------------------------------------------

void TNadirIt::BtnCalcMPClick()
{
    const KeepFocus keep(m_ui->BtnCalcMP);
    runScenario(m_ui->BtnCalcMP, Scenario::MP);
    processPendingMessages();
    for (QPushButton* b : {m_ui->BtnCalcMPP, m_ui->BtnCalcFPN, m_ui->BtnCalcFPP})
        b->setEnabled(true);
}

void TNadirIt::BtnCalcMPPClick()
{
    const KeepFocus keep(m_ui->BtnCalcMPP);
    runScenario(m_ui->BtnCalcMPP, Scenario::MPP);
}

void TNadirIt::BtnCalcFPNClick()
{
    const KeepFocus keep(m_ui->BtnCalcFPN);
    runScenario(m_ui->BtnCalcFPN, Scenario::FPN);
}

void TNadirIt::BtnCalcFPPClick()
{
    const KeepFocus keep(m_ui->BtnCalcFPP);
    runScenario(m_ui->BtnCalcFPP, Scenario::FPP);
    processPendingMessages();
    m_ui->BtnShowPmts->setEnabled(true);
    m_ui->BtnChart->setEnabled(true);
}

void TNadirIt::BtnShowPmtsClick()
{
    if (!m_viewer)
        m_viewer = new TShowPmt1(m_platform, this);
    m_returning = true;
    m_viewer->Open(m_engine, panelTexts(), m_planFileTitle);
    // Back from the Payments & Balances window: this window is active again.
    FormActivate();
}

// Beyond the design: the with-pledge balances as a chart and the whole schedule as a table.
BalanceChartWindow* TNadirIt::chartWindow()
{
    if (!m_chartWindow)
        m_chartWindow = new BalanceChartWindow(m_platform, this);
    return m_chartWindow;
}

void TNadirIt::BtnChartClick()
{
    chartWindow()->Open(m_engine, m_planFileTitle);
}

void TNadirIt::BtnInterestClick()
{
    if (!m_interestMode) {
        m_interestMode = true;
        drawScaleLabels();
    }
    showBarHeights();
}

void TNadirIt::BtnTimeClick()
{
    if (m_interestMode) {
        m_interestMode = false;
        drawScaleLabels();
    }
    showBarHeights();
}

void TNadirIt::PrintBtnClick()
{
    RunPrintJobs(m_platform, {this, *m_printStatus, m_ui->PrintBtn},
                 {{u"Printing Debt Reduction Report"_s, [this](ReportCanvas& printer) {
                       TextTable texts = panelTexts();
                       AddNeverEndingTexts(texts, m_engine); // what the report says of a plan that never ends
                       PrintDebtReductionReport(printer, {texts, ShortDateText(m_platform.today())});
                   }}});
}

void TNadirIt::BitBtn1Click()
{
    m_platform.showHelp(u"DebtReductionScreen"_s);
}

// ---- What the engine shows --------------------------------------------------------------

int TNadirIt::GaugeFullWidth() const
{
    return m_ui->GuageBg->width();
}

int TNadirIt::BarAreaHeight(Scenario scenario) const
{
    return m_barAreas[static_cast<std::size_t>(scenario)]->height();
}

void TNadirIt::SetGauge(int pixels)
{
    const int inner = m_ui->GuageBg->width() - 2;
    const int width = std::clamp(pixels, 0, m_ui->GuageBg->width());
    setProgressValue(m_ui->GuageBg, m_ui->GuageBg->width() > 0 ? width * 100 / m_ui->GuageBg->width() : 0);
    if (m_ui->GuageFg->width() == std::min(width, inner))
        return;
    // During a run the gauge is painted with the figures of the same progress point.
    m_ui->GuageFg->setGeometry(1, 1, std::min(width, inner), m_ui->GuageBg->height() - 2);
}

void TNadirIt::ShowFigures(Scenario scenario, const ScenarioFigures& figures)
{
    const reductionname::ScenarioPanel& name = reductionname::Of(scenario);
    setPanel(name.DebtFreeDate, figures.DebtFreeDate);
    setPanel(name.MonthsRequired, figures.MonthsRequired);
    if (figures.Yr)
        setPanel(name.Yr, *figures.Yr);
    if (figures.Mo)
        setPanel(name.Mo, *figures.Mo);
    setPanel(name.InterestPaid, figures.InterestPaid);
    setPanel(name.MoneyPaid, figures.MoneyPaid);
    if (figures.MoneySaved)
        setPanel(name.MoneySaved, *figures.MoneySaved);
    if (figures.YrSaved)
        setPanel(name.YrSaved, *figures.YrSaved);
    if (figures.MoSaved)
        setPanel(name.MoSaved, *figures.MoSaved);
    if (m_running)
        paintProgress();
}

void TNadirIt::ShowScales(std::int32_t, std::int32_t)
{
    drawScaleLabels();
}

void TNadirIt::ShowBars(Scenario scenario, std::int16_t interestBar, std::int16_t timeBar)
{
    setBar(scenario, m_interestMode ? interestBar : timeBar);
    showNeverEnding();
}

void TNadirIt::showNeverEnding()
{
    const QString notice = fromCp1252(NeverEndingNotice(m_engine));
    m_neverEnds->setText(notice);
    m_neverEnds->setAccessibleName(notice);
    m_neverEnds->setVisible(!notice.isEmpty());
    // The words fit their place: several debts take a slightly smaller face, and what still
    // does not fit is whole in the hint.
    m_neverEnds->setToolTip(fitWordsToHeight(m_neverEnds, font()) ? QString() : notice);
    for (int s = 0; s < ScenarioCount; ++s) {
        const auto scenario = static_cast<Scenario>(s);
        m_neverMarks[static_cast<std::size_t>(s)]->setVisible(
            m_engine.Panel(scenario).DebtFreeDate == NeverText && m_engine.Result(scenario).NeverEnds);
    }
}

// ---- Helpers ----------------------------------------------------------------------------

void TNadirIt::paintProgress(bool force)
{
    // The first progress point of a run and then one in every screen refresh are painted
    // there and then; points in between only change the texts, which the next paint shows.
    // A long run thus shows its figures moving without spending its time on painting.
    if (!force && m_paintClock.isValid() && m_paintClock.elapsed() < ProgressPaintInterval)
        return;
    m_paintClock.start();
    m_panels.showPending(true);
    m_ui->GuageBg->repaint();
}

TextTable TNadirIt::panelTexts() const
{
    return m_panels.texts();
}

void TNadirIt::setPanel(std::string_view name, const std::string& text)
{
    // During a run the panel takes its text when the run paints; otherwise at once.
    m_panels.set(name, text, m_running);
}

void TNadirIt::fillSummary()
{
    // The table gives the summary and every scenario panel as the engine holds them.
    const TextTable table = ReductionTable(m_engine);
    for (std::string_view name : reductionname::Summary)
        setPanel(name, table.Text(name));
}

void TNadirIt::resetScenarioPanels()
{
    m_engine.ResetPanels();
    const TextTable table = ReductionTable(m_engine);
    for (const reductionname::ScenarioPanel& panel : reductionname::Scenarios)
        for (std::string_view name : panel.Names())
            setPanel(name, table.Text(name));
    for (int s = 0; s < ScenarioCount; ++s)
        setBar(static_cast<Scenario>(s), 0);
    showNeverEnding();
}

void TNadirIt::drawScaleLabels()
{
    m_ui->lblGraphTitle->setText(fromCp1252(GraphTitle(m_interestMode)));
    const std::int32_t scale = m_interestMode ? m_engine.InterestScale() : m_engine.MonthsScale();
    if (scale == 0) {
        // No run that ended to scale by (MP never ended, nothing else yet): no figures.
        if (m_engine.Result(Scenario::MP).HasRun)
            for (QLabel* label : m_scaleLabels)
                label->setText(QString());
        return;
    }
    const auto labels = ScaleLabels(scale);
    for (std::size_t k = 0; k < labels.size(); ++k)
        m_scaleLabels[k]->setText(fromCp1252(labels[k]));
    fitScaleLabels(m_scaleLabels);
}

void TNadirIt::showBarHeights()
{
    for (int s = 0; s < ScenarioCount; ++s) {
        const Scenario scenario = static_cast<Scenario>(s);
        setBar(scenario, m_interestMode ? m_engine.InterestBar(scenario) : m_engine.TimeBar(scenario));
    }
}

void TNadirIt::setBar(Scenario scenario, int height)
{
    QFrame* area = m_barAreas[static_cast<std::size_t>(scenario)];
    QFrame* bar = m_bars[static_cast<std::size_t>(scenario)];
    // A bar never reaches beyond its column, whatever the scale made of it.
    const int h = std::clamp(height, 0, area->height());
    bar->setGeometry(0, area->height() - h, area->width(), h);
    bar->setVisible(h > 0);
    nameBar(scenario);
}

// A screen reader hears a bar's scenario and the figure it stands for; a scenario not run yet
// says so, never a lone "$".
// A scenario's title whole, also where its panel shows it cut.
QString TNadirIt::titleOf(Scenario scenario) const
{
    const QLabel* title = m_titles[static_cast<std::size_t>(scenario)];
    const QString whole = wholeLine(title);
    return whole.isEmpty() ? title->text() : whole;
}

void TNadirIt::nameBar(Scenario scenario)
{
    const QString title = titleOf(scenario);
    const QString interest = spokenFigure(panelText(reductionname::Of(scenario).InterestPaid));
    const QString months = panelText(reductionname::Of(scenario).MonthsRequired);
    m_bars[static_cast<std::size_t>(scenario)]->setAccessibleName(
        m_interestMode     ? title + u": interest "_s + interest
        : months.isEmpty() ? title + u": "_s + NotCalculatedYet()
                           : title + u": "_s + months + u" months"_s);
}

QString TNadirIt::panelText(std::string_view name) const
{
    return fromCp1252(m_panels.text(name)).trimmed();
}

void TNadirIt::setGaugeColour(Scenario scenario)
{
    // The gauge takes the colour of the running scenario's panel, as the window's look gave it.
    setBackground(m_ui->GuageFg,
                  m_scenarioPanels[static_cast<std::size_t>(scenario)]->palette().color(QPalette::Window));
}

void TNadirIt::runScenario(QPushButton* button, Scenario scenario)
{
    if (button)
        button->setEnabled(false);
    SetGauge(0);
    setGaugeColour(scenario);
    m_running = true;
    m_runningScenario = scenario;
    m_paintClock.invalidate();
    switch (scenario) {
    case Scenario::MP: m_engine.CalcMP(); break;
    case Scenario::MPP: m_engine.CalcMPP(); break;
    case Scenario::FPN: m_engine.CalcFPN(); break;
    case Scenario::FPP:
        m_engine.FreeSchedule();
        m_engine.CalcFPP();
        break;
    }
    paintProgress(true); // the final figures and the full gauge, at once
    m_running = false;
    for (int other = 0; other < ScenarioCount; ++other)
        nameBar(static_cast<Scenario>(other));
    announce(m_runStatus, titleOf(scenario) + u": debt free "_s +
                              panelText(reductionname::Of(scenario).DebtFreeDate) + u", interest "_s +
                              panelText(reductionname::Of(scenario).InterestPaid));
    if (button)
        button->setEnabled(true);
}

void TNadirIt::processPendingMessages()
{
    // Paint what is pending; the user's clicks and keys wait until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace pq
