// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/reduction/debtreductionwindow.h"

#include "core/payoff/graphscale.h"
#include "core/reduction/reductiontable.h"
#include "core/reports/textreports.h"
#include "core/text/codepage.h"
#include "gui/platform/designlook.h"
#include "gui/platform/fittedtext.h"
#include "gui/platform/platform.h"
#include "gui/viewer/paymentsviewer.h"
#include "print/pdfreport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

namespace pq {

namespace {

// Colours of the design (0x00BBGGRR).
const QColor WindowColour = designColour(8421440);
const QColor SummaryColour = designColour(8553090);
const QColor PanelColours[ScenarioCount] = {QColor(128, 0, 0), designColour(8404992), designColour(4227200),
                                            designColour(4210688)};
const QColor Silver(192, 192, 192);

const char* const Prefix[ScenarioCount] = {"MP", "MPP", "FPN", "FPP"};
const char* const BarAreaNames[ScenarioCount] = {"MP_Bg", "MPC_Bg", "ZM_Bg", "ZMP_Bg"};
const char* const BarNames[ScenarioCount] = {"MP_Fg", "MPC_Fg", "ZM_Fg", "ZMP_Fg"};

// Where things sit, in pixels at 100 %.
constexpr int LeftX = 8, CentreX = 216, RightX = 424, PanelWidth = 200;
constexpr int RowHeight = 18, ValueX = 104, ValueWidth = 90;
constexpr int GraphX = 218, GraphY = 164, GraphWidth = 196, GraphHeight = 248;
constexpr int BarAreaTop = 16, BarHeightFull = 198, BarAreaWidth = 14, TickStep = 20;
constexpr int GaugeX = 216, GaugeY = 424, GaugeWidth = 200, GaugeHeight = 12;

// The panels' captions and figures: MS Sans Serif at 8 points.
QFont panelFont()
{
    return designFont(u"MS Sans Serif"_s, 11, true);
}

QString fromCp1252(const std::string& bytes)
{
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

QLabel* makeCaption(QWidget* parent, const QString& name, const QString& text, int x, int y, int w)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(x, y, w, RowHeight - 2);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setForeground(label, Qt::white);
    return label;
}

QLabel* makeTitle(QWidget* parent, const QString& name, const QString& text, int width)
{
    auto* title = makePanel(parent, name, text, parent->palette().color(QPalette::Window), Qt::white,
                            Qt::AlignCenter, QFrame::Raised);
    title->setGeometry(4, 4, width, 20);
    return title;
}

QFrame* makeGroup(QWidget* parent, const QString& name, const QString& title, const QColor& colour)
{
    auto* group = new QFrame(parent);
    group->setObjectName(name);
    group->setFrameStyle(QFrame::Panel | QFrame::Raised);
    group->setLineWidth(2);
    setBackground(group, colour);
    group->setAccessibleName(title);
    group->setFont(panelFont());
    return group;
}

} // namespace

TNadirIt::TNadirIt(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_engine(this)
{
    setObjectName(u"NadirIt"_s);
    createControls();
    connectHandlers();
    FormCreate();
}

TNadirIt::~TNadirIt() = default;

// ---- Controls ---------------------------------------------------------------------------

void TNadirIt::createControls()
{
    setWindowTitle(u"Debt Reduction"_s);
    setFont(systemFont());
    setFixedSize(ClientWidth, ClientHeight);
    setBackground(this, WindowColour);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    createSummary(this);
    createScenarioPanels(this);
    createGraph(this);
    createButtons(this);
}

void TNadirIt::createSummary(QWidget* client)
{
    CDS_Panel = makeGroup(client, u"CDS_Panel"_s, u"Complete Debt Summary"_s, SummaryColour);
    CDS_Panel->setGeometry(LeftX, 8, PanelWidth, 28 + 8 * 20 + 4);
    makeTitle(CDS_Panel, u"CDS_Title"_s, u"Complete Debt Summary"_s, PanelWidth - 8);
    struct Row {
        const char* label;
        const char* caption;
        const char* value;
        const char* designText;
    };
    const Row rows[] = {
        {"CSD_Label1", "No. of Debts", "CDS_NoOfDebts", ""},
        {"CDS_Label2", "Start Month", "CDS_StartMonth", ""},
        {"CDS_Label3", "Plan", "CDS_Plan", ""},
        {"CDS_Label4", "Strategy", "CDS_Strategy", ""},
        {"CDS_Label5", "Balance", "CDS_Balance", "$"},
        {"CDS_Label6", "Payments", "CDS_Payments", "$"},
        {"CDS_Label7", "Pledge Money", "CDS_PledgeMoney", "$"},
        {"CDS_Label8", "Pmts + Pledge", "CDS_PmtsPlusPledge", "$"},
    };
    int y = 30;
    for (const Row& r : rows) {
        makeCaption(CDS_Panel, QString::fromLatin1(r.label), QString::fromLatin1(r.caption), 8, y, 94);
        auto* value = makePanel(CDS_Panel, QString::fromLatin1(r.value), QString::fromLatin1(r.designText),
                                Silver, Qt::black, Qt::AlignRight);
        value->setGeometry(ValueX, y, ValueWidth, RowHeight);
        addValuePanel(r.value, value, QString::fromLatin1(r.caption), r.designText);
        showValue(value, QString::fromLatin1(r.caption), QString::fromLatin1(r.designText));
        y += 20;
    }
}

void TNadirIt::createScenarioPanels(QWidget* client)
{
    struct Item {
        const char* value; // after the prefix
        const char* caption;
        const char* designText;
    };
    for (int s = 0; s < ScenarioCount; ++s) {
        const Scenario scenario = static_cast<Scenario>(s);
        const QString prefix = QString::fromLatin1(Prefix[s]) + u'_';
        const QString title = fromCp1252(ScenarioTitle(scenario));
        QFrame* group = makeGroup(client, prefix + u"Panel"_s, title, PanelColours[s]);
        m_scenarioPanels[static_cast<std::size_t>(s)] = group;
        const bool mp = scenario == Scenario::MP;
        if (mp)
            group->setGeometry(CentreX, 8, PanelWidth, 148);
        else
            group->setGeometry(RightX, 8 + (s - 1) * 148, PanelWidth, 144);
        makeTitle(group, prefix + u"Title"_s, title, PanelWidth - 8);

        // One row: the caption at the left, a value panel (or the Yr/Mo pair) at the right.
        int y = mp ? 30 : 25;
        const int step = mp ? 19 : 16;
        int labelNo = 1;
        auto caption = [&](const char* text) {
            return makeCaption(group, prefix + u"Label"_s + QString::number(labelNo++),
                               QString::fromLatin1(text), 6, y, ValueX - 8);
        };
        auto value = [&](const char* name, const QString& spoken, const char* designText, int x, int w) {
            const std::string full = std::string(Prefix[s]) + "_" + name;
            auto* panel = makePanel(group, QString::fromStdString(full), QString::fromLatin1(designText),
                                    Silver, Qt::black, Qt::AlignRight);
            panel->setGeometry(x, y, w, step - 1);
            addValuePanel(full, panel, spoken, designText);
            showValue(panel, spoken, QString::fromLatin1(designText));
        };
        auto yrMo = [&](const char* yrName, const char* moName, const QString& spoken) {
            // [Yr] " Yr " [Mo] " Mo "
            value(yrName, spoken + u" Yr"_s, "", ValueX, 29);
            auto* yr = makeCaption(group, prefix + u"Label"_s + QString::number(labelNo++), u" Yr "_s,
                                   ValueX + 29, y, 16);
            value(moName, spoken + u" Mo"_s, "", ValueX + 45, 29);
            auto* mo = makeCaption(group, prefix + u"Label"_s + QString::number(labelNo++), u" Mo "_s,
                                   ValueX + 74, y, 16);
            yr->setFont(smallFont());
            mo->setFont(smallFont());
        };
        auto row = [&](const char* text, const char* name, const char* designText) {
            caption(text);
            value(name, QString::fromLatin1(text), designText, ValueX, ValueWidth);
            y += step;
        };
        if (mp) {
            row("Debt Free Date", "DebtFreeDate", "");
            row("Months Required", "MonthsRequired", "");
            caption("Time Required");
            yrMo("Yr", "Mo", u"Time Required"_s);
            y += step;
            row("Total Interest Paid", "InterestPaid", "$");
            row("Total Money Paid", "MoneyPaid", "$");
        } else {
            row("Debt Free Date", "DebtFreeDate", "");
            row("Months Required", "MonthsRequired", "");
            row("Total Interest Paid", "InterestPaid", "$");
            row("Total Money Paid", "MoneyPaid", "$");
            row("Money Saved *", "MoneySaved", "$");
            caption("Time Saved *");
            yrMo("YrSaved", "MoSaved", u"Time Saved"_s);
        }
    }
}

void TNadirIt::createGraph(QWidget* client)
{
    auto* shadow = makeBlock(client, u"Shadow"_s, Qt::black);
    shadow->setGeometry(GraphX + 4, GraphY + 4, GraphWidth, GraphHeight);

    Graph1 = new QFrame(client);
    Graph1->setObjectName(u"Graph1"_s);
    Graph1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Graph1->setLineWidth(1);
    setBackground(Graph1, Qt::white);
    setForeground(Graph1, Qt::black);
    Graph1->setFont(smallFont());
    Graph1->setGeometry(GraphX, GraphY, GraphWidth, GraphHeight);
    Graph1->setAccessibleName(u"Graph"_s);

    const int axisX = 50;
    for (int k = 0; k < 10; ++k) {
        const int percent = 100 - 10 * k;
        const int y = BarAreaTop + k * TickStep;
        auto* label = new QLabel(Graph1);
        label->setObjectName(u"lblGraph"_s + QString::number(percent));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(2, y - 6, axisX - 9, 12);
        m_scaleLabels[static_cast<std::size_t>(k)] = label;
        auto* dash = makeBlock(Graph1, u"Dash"_s + QString::number(percent), Qt::black);
        dash->setGeometry(axisX - 5, y, 5, 1);
    }
    auto* vertical = makeBlock(Graph1, u"VertBar"_s, Qt::black);
    vertical->setGeometry(axisX, BarAreaTop, 1, BarHeightFull + 1);
    auto* horizontal = makeBlock(Graph1, u"HorizBar"_s, Qt::black);
    horizontal->setGeometry(axisX, BarAreaTop + BarHeightFull, GraphWidth - axisX - 8, 1);

    for (int s = 0; s < ScenarioCount; ++s) {
        auto* area = makeBlock(Graph1, QString::fromLatin1(BarAreaNames[s]), QColor(236, 236, 236));
        area->setGeometry(axisX + 12 + s * 30, BarAreaTop, BarAreaWidth, BarHeightFull);
        area->setAccessibleName(fromCp1252(ScenarioTitle(static_cast<Scenario>(s))));
        auto* bar = makeBlock(area, QString::fromLatin1(BarNames[s]), PanelColours[s]);
        bar->setGeometry(0, BarHeightFull, BarAreaWidth, 0);
        m_barAreas[static_cast<std::size_t>(s)] = area;
        m_bars[static_cast<std::size_t>(s)] = bar;
    }

    lblGraphTitle = new QLabel(u"Interest Cost"_s, Graph1);
    lblGraphTitle->setObjectName(u"lblGraphTitle"_s);
    lblGraphTitle->setTextFormat(Qt::PlainText);
    lblGraphTitle->setAlignment(Qt::AlignCenter);
    lblGraphTitle->setFont(designFont(u"Small Fonts"_s, 11, true));
    lblGraphTitle->setGeometry(4, BarAreaTop + BarHeightFull + 6, GraphWidth - 8, 16);

    GuageBg = new QFrame(client);
    GuageBg->setObjectName(u"GuageBg"_s);
    GuageBg->setFrameStyle(QFrame::Box | QFrame::Plain);
    GuageBg->setLineWidth(1);
    setBackground(GuageBg, Qt::white);
    GuageBg->setGeometry(GaugeX, GaugeY, GaugeWidth, GaugeHeight);
    GuageBg->setAccessibleName(u"Progress"_s);
    GuageFg = makeBlock(GuageBg, u"GuageFg"_s, PanelColours[0]);
    GuageFg->setGeometry(1, 1, 0, GaugeHeight - 2);

    // The print status box, hidden until a print run shows it.
    PrintShadow = makeBlock(client, u"PrintShadow"_s, Qt::black);
    PrintShadow->setGeometry(ClientWidth / 2 - 116, ClientHeight / 2 - 36, 240, 76);
    PrintStatus = new QFrame(client);
    PrintStatus->setObjectName(u"PrintStatus"_s);
    PrintStatus->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setBackground(PrintStatus, Silver);
    PrintStatus->setGeometry(ClientWidth / 2 - 120, ClientHeight / 2 - 40, 240, 76);
    PrintStatusTitle = makePanel(PrintStatus, u"PrintStatusTitle"_s, u"Print Status"_s,
                                 palette().color(QPalette::Active, QPalette::Highlight), Qt::white);
    PrintStatusTitle->setGeometry(4, 4, 232, 20);
    lblPrintStatus = new QLabel(PrintStatus);
    lblPrintStatus->setObjectName(u"lblPrintStatus"_s);
    lblPrintStatus->setTextFormat(Qt::PlainText);
    lblPrintStatus->setAlignment(Qt::AlignCenter);
    lblPrintStatus->setGeometry(4, 32, 232, 30);
    PrintShadow->hide();
    PrintStatus->hide();
}

void TNadirIt::createButtons(QWidget* client)
{
    struct Calc {
        QPushButton*& button;
        const char* name;
        const char* hint;
    };
    const Calc calcs[ScenarioCount] = {
        {BtnCalcMP, "BtnCalcMP", "Calculates Minimum Payment From Statement"},
        {BtnCalcMPP, "BtnCalcMPP", "Calculates Minimum Payment Held Const"},
        {BtnCalcFPN, "BtnCalcFPN", "Calculates Payquell Without Pledge Money"},
        {BtnCalcFPP, "BtnCalcFPP", "Calculates Payquell With Pledge Money"},
    };
    for (int s = 0; s < ScenarioCount; ++s) {
        QFrame* group = m_scenarioPanels[static_cast<std::size_t>(s)];
        calcs[s].button = makeBitmapButton(group, QString::fromLatin1(calcs[s].name), Glyph::Calculate,
                                           QString(), QString::fromLatin1(calcs[s].hint));
        calcs[s].button->setGeometry(PanelWidth - 40, group->height() - 22, 36, 19);
    }

    const int row1 = CDS_Panel->geometry().bottom() + 14;
    BtnShowPmts = makeBitmapButton(client, u"BtnShowPmts"_s, Glyph::Table, QString(),
                                   u"Go to Show the Payments & Balances..."_s);
    BtnShowPmts->setGeometry(LeftX, row1, 64, 34);
    BtnShowPmts->setIconSize(QSize(24, 24));
    BtnInterest =
        makeBitmapButton(client, u"BtnInterest"_s, Glyph::Money, QString(), u"Show Interest Cost"_s);
    BtnInterest->setGeometry(LeftX + 68, row1, 64, 34);
    BtnInterest->setIconSize(QSize(24, 24));
    BtnTime = makeBitmapButton(client, u"BtnTime"_s, Glyph::Clock, QString(), u"Show Time in Months"_s);
    BtnTime->setGeometry(LeftX + 136, row1, 64, 34);
    BtnTime->setIconSize(QSize(24, 24));

    const int row2 = ClientHeight - 8 - 30;
    PrintBtn = makeBitmapButton(client, u"PrintBtn"_s, Glyph::Printer, u"Print"_s,
                                u"Print Debt Reduction Report"_s, false);
    PrintBtn->setGeometry(LeftX, row2, 64, 30);
    BitBtn1 = makeBitmapButton(client, u"BitBtn1"_s, Glyph::Help, u"Help"_s, u"Click here for help"_s, false);
    BitBtn1->setGeometry(LeftX + 68, row2, 64, 30);
    BitBtn3 = makeBitmapButton(client, u"BitBtn3"_s, Glyph::Done, u"Done"_s,
                               u"All done.  Click here to go back."_s, false);
    BitBtn3->setGeometry(LeftX + 136, row2, 64, 30);
}

void TNadirIt::connectHandlers()
{
    connect(BtnCalcMP, &QPushButton::clicked, this, &TNadirIt::BtnCalcMPClick);
    connect(BtnCalcMPP, &QPushButton::clicked, this, &TNadirIt::BtnCalcMPPClick);
    connect(BtnCalcFPN, &QPushButton::clicked, this, &TNadirIt::BtnCalcFPNClick);
    connect(BtnCalcFPP, &QPushButton::clicked, this, &TNadirIt::BtnCalcFPPClick);
    connect(BtnShowPmts, &QPushButton::clicked, this, &TNadirIt::BtnShowPmtsClick);
    connect(BtnInterest, &QPushButton::clicked, this, &TNadirIt::BtnInterestClick);
    connect(BtnTime, &QPushButton::clicked, this, &TNadirIt::BtnTimeClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TNadirIt::BitBtn1Click);
    connect(PrintBtn, &QPushButton::clicked, this, &TNadirIt::PrintBtnClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject); // the Cancel result
}

// ---- Opening, activation, closing -------------------------------------------------------

void TNadirIt::FormCreate()
{
    for (int s = 0; s < ScenarioCount; ++s)
        setBar(static_cast<Scenario>(s), 0);
    for (QPushButton* b : {BtnCalcMPP, BtnCalcFPN, BtnCalcFPP, BtnShowPmts})
        b->setEnabled(false);
    SetGauge(0);
    m_engine.FreeSchedule();
}

int TNadirIt::Open(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle)
{
    prepareShowing(plan, startYear, planFileTitle);
    return finishShowing(m_runModal(*this));
}

void TNadirIt::prepareShowing(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle)
{
    m_planFileTitle = planFileTitle;
    m_engine.Open(plan, startYear);
    for (int s = 0; s < ScenarioCount; ++s)
        setBar(static_cast<Scenario>(s), 0);
    m_interestMode = true;
    m_returning = false;
    setGaugeColour(Scenario::MP);
}

int TNadirIt::finishShowing(int result)
{
    return result;
}

void TNadirIt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window becomes active once it is on the screen; a restore from the task bar is no
    // new activation.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, &TNadirIt::FormActivate);
}

void TNadirIt::FormActivate()
{
    if (m_running)
        return;
    // A file name's control characters are not shown.
    const QString title = visibleText(m_planFileTitle);
    setWindowTitle(title.isEmpty() ? u"Debt Reduction"_s : u"Debt Reduction ("_s + title + u')');
    SetGauge(0);
    resetScenarioPanels();
    fillSummary(); // the totals the engine summed when the plan was handed over
    if (!m_returning) {
        processPendingMessages();
        for (QPushButton* b : {BtnCalcMPP, BtnCalcFPN, BtnCalcFPP, BtnShowPmts})
            b->setEnabled(false);
        m_engine.FreeSchedule();
        SetGauge(0);
        processPendingMessages();
        runScenario(nullptr, Scenario::MP);
        processPendingMessages();
        for (QPushButton* b : {BtnCalcMPP, BtnCalcFPN, BtnCalcFPP})
            b->setEnabled(true);
    }
    m_returning = false;
}

void TNadirIt::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TNadirIt::FormClose()
{
    m_engine.FreeSchedule();
    for (QPushButton* b : {BtnCalcMPP, BtnCalcFPN, BtnCalcFPP, BtnShowPmts})
        b->setEnabled(false);
}

// ---- The buttons ------------------------------------------------------------------------

void TNadirIt::BtnCalcMPClick()
{
    runScenario(BtnCalcMP, Scenario::MP);
    processPendingMessages();
    for (QPushButton* b : {BtnCalcMPP, BtnCalcFPN, BtnCalcFPP})
        b->setEnabled(true);
}

void TNadirIt::BtnCalcMPPClick()
{
    runScenario(BtnCalcMPP, Scenario::MPP);
}

void TNadirIt::BtnCalcFPNClick()
{
    runScenario(BtnCalcFPN, Scenario::FPN);
}

void TNadirIt::BtnCalcFPPClick()
{
    runScenario(BtnCalcFPP, Scenario::FPP);
    processPendingMessages();
    BtnShowPmts->setEnabled(true);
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
    std::unique_ptr<ReportCanvas> printer = m_platform.choosePrinter(this);
    if (!printer)
        return; // cancelled: nothing printed, nothing changed
    PrintBtn->setEnabled(false);
    PrintShadow->show();
    PrintStatus->show();
    PrintShadow->raise();
    PrintStatus->raise();
    PrintStatusTitle->repaint();
    lblPrintStatus->setText(u"Printing Debt Reduction Report"_s);
    lblPrintStatus->repaint();
    std::optional<QString> error;
    try {
        const TextTable texts = panelTexts();
        PrintDebtReductionReport(*printer, {texts, ShortDateText(m_platform.today())});
    } catch (const std::exception& e) {
        error = fromCp1252(e.what());
        if (error->isEmpty())
            error = u"The report could not be printed."_s;
    }
    printer.reset(); // the job is handed to the printer, or given up
    PrintShadow->hide();
    PrintStatus->hide();
    processPendingMessages();
    PrintBtn->setEnabled(true);
    // An error is told once the window is back as it was.
    if (error)
        m_platform.messageBox(this, *error, MessageKind::Error, MessageButtons::Ok);
}

void TNadirIt::BitBtn1Click()
{
    m_platform.showHelp(u"DebtReductionScreen"_s);
}

// ---- What the engine shows --------------------------------------------------------------

int TNadirIt::GaugeFullWidth() const
{
    return GuageBg->width();
}

int TNadirIt::BarAreaHeight(Scenario scenario) const
{
    return m_barAreas[static_cast<std::size_t>(scenario)]->height();
}

void TNadirIt::SetGauge(int pixels)
{
    const int inner = GuageBg->width() - 2;
    const int width = std::clamp(pixels, 0, GuageBg->width());
    if (GuageFg->width() == std::min(width, inner))
        return;
    // During a run the gauge is painted with the figures of the same progress point.
    GuageFg->setGeometry(1, 1, std::min(width, inner), GuageBg->height() - 2);
}

void TNadirIt::ShowFigures(Scenario scenario, const ScenarioFigures& figures)
{
    const std::string x = std::string(Prefix[static_cast<int>(scenario)]) + "_";
    setPanel(x + "DebtFreeDate", figures.DebtFreeDate);
    setPanel(x + "MonthsRequired", figures.MonthsRequired);
    if (figures.Yr)
        setPanel(x + "Yr", *figures.Yr);
    if (figures.Mo)
        setPanel(x + "Mo", *figures.Mo);
    setPanel(x + "InterestPaid", figures.InterestPaid);
    setPanel(x + "MoneyPaid", figures.MoneyPaid);
    if (figures.MoneySaved)
        setPanel(x + "MoneySaved", *figures.MoneySaved);
    if (figures.YrSaved)
        setPanel(x + "YrSaved", *figures.YrSaved);
    if (figures.MoSaved)
        setPanel(x + "MoSaved", *figures.MoSaved);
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
    showPendingTexts(true);
    GuageBg->repaint();
}

void TNadirIt::addValuePanel(const std::string& name, QLabel* label, const QString& caption, const char* text)
{
    m_valueOrder.push_back(name);
    m_values.emplace(name, ValuePanel{label, caption, text, false});
}

TextTable TNadirIt::panelTexts() const
{
    TextTable table;
    for (const std::string& name : m_valueOrder)
        table.Set(name, m_values.find(name)->second.text);
    return table;
}

void TNadirIt::setPanel(const std::string& name, const std::string& text)
{
    const auto found = m_values.find(name);
    if (found == m_values.end() || found->second.text == text)
        return;
    ValuePanel& value = found->second;
    value.text = text;
    // During a run the panel takes its text when the run paints; otherwise at once.
    value.pending = m_running;
    if (!m_running)
        showValue(value.label, value.caption, fromCp1252(text));
}

void TNadirIt::showPendingTexts(bool paintNow)
{
    for (auto& [name, value] : m_values) {
        if (!value.pending)
            continue;
        value.pending = false;
        showValue(value.label, value.caption, fromCp1252(value.text));
        if (paintNow)
            value.label->repaint();
    }
}

void TNadirIt::fillSummary()
{
    // The table gives the summary and every scenario panel as the engine holds them.
    const TextTable table = ReductionTable(m_engine);
    for (const auto& [name, text] : table.Rows())
        if (name.rfind("CDS_", 0) == 0)
            setPanel(name, text);
}

void TNadirIt::resetScenarioPanels()
{
    m_engine.ResetPanels();
    const TextTable table = ReductionTable(m_engine);
    for (const auto& [name, text] : table.Rows())
        if (name.rfind("CDS_", 0) != 0)
            setPanel(name, text);
    for (int s = 0; s < ScenarioCount; ++s)
        setBar(static_cast<Scenario>(s), 0);
}

void TNadirIt::drawScaleLabels()
{
    lblGraphTitle->setText(fromCp1252(GraphTitle(m_interestMode)));
    const std::int32_t scale = m_interestMode ? m_engine.InterestScale() : m_engine.MonthsScale();
    if (scale == 0)
        return;
    const auto labels = ScaleLabels(scale);
    for (std::size_t k = 0; k < labels.size(); ++k)
        m_scaleLabels[k]->setText(fromCp1252(labels[k]));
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
}

void TNadirIt::setGaugeColour(Scenario scenario)
{
    setBackground(GuageFg, PanelColours[static_cast<int>(scenario)]);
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
    if (button)
        button->setEnabled(true);
}

void TNadirIt::processPendingMessages()
{
    // Paint what is pending; the user's clicks and keys wait until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace pq
