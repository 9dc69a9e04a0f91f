// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/analysis/debtanalysiswindow.h"

#include "core/analysis/analysisnames.h"
#include "core/analysis/analysistable.h"
#include "core/analysis/analysistexts.h"
#include "core/analysis/paymenttoend.h"
#include "core/reports/textreports.h"
#include "gui/analysis/numberdialog.h"
#include "gui/kit/accessibleroles.h"
#include "gui/kit/fittedtext.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/kit/look.h"
#include "gui/kit/panelbinder.h"
#include "gui/kit/printrun.h"
#include "gui/kit/printstatusbox.h"
#include "gui/platform/platform.h"
#include "print/pdfreport.h"
#include "print/qtcodepage.h"
#include "ui_debtanalysiswindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace pq {

namespace {

// The bars, the gauge and the calculate buttons' glyphs take the colour of their policy's
// panel, as the window's look gave it.
QColor panelColour(const QWidget* panel)
{
    return panel->palette().color(QPalette::Window);
}

// The binder shows the edits; the record's status bar and the panels' titles are labels of
// their own.
bool isEdit(std::string_view name)
{
    return name.substr(0, 4) == "Edit";
}

// The calculate buttons' glyph: a small calculator in the colour of the policy's panel.
QIcon calculatorGlyph(const QColor& colour)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(7, 2, 26, 36), 4, 4);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(200, 230, 200));
    painter.drawRect(QRectF(11, 6, 18, 8));
    painter.setBrush(Qt::white);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.drawRect(QRectF(11 + column * 6.5, 18 + row * 6.5, 4.5, 4.5));
    return QIcon(pixmap);
}

} // namespace

TWhatif::TWhatif(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_platform(platform), m_ui(std::make_unique<Ui::TWhatif>())
{
    m_analysis.SetView(this);
    m_activation.setSingleShot(true);
    m_activation.setInterval(0);
    connect(&m_activation, &QTimer::timeout, this, [this] {
        if (isVisible())
            FormActivate();
    });
    setUpControls();
    connectHandlers();
    FormCreate();
}

TWhatif::~TWhatif()
{
    m_analysis.SetView(nullptr);
}

// The controls come from debtanalysiswindow.ui; the code adds the icons that are no glyph of
// the design's bitmap buttons and keeps each policy's controls together.
void TWhatif::setUpControls()
{
    m_ui->setupUi(this);
    applyFormLook(this);
    m_ui->btnPrev->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_ui->btnNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_ui->HelpBtn->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    m_ui->PrintBtn->setIcon(QIcon::fromTheme(u"document-print"_s));
    m_ui->DoneBtn->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));

    const Ui::TWhatif& u = *m_ui;
    m_policies = {{
        {u.StdPanel, u.StdPanelTitle, u.BtnCalcStandard, u.StdFg, panelColour(u.StdPanel)},
        {u.PlusPanel, u.PlusPanelTitle, u.BtnCalcPlus, u.PlusFg, panelColour(u.PlusPanel)},
        {u.ConstPanel, u.ConstPanelTitle, u.BtnCalcConst, u.ConstFg, panelColour(u.ConstPanel)},
        {u.ConstPlusPanel, u.ConstPlusPanelTitle, u.BtnCalcConstPlus, u.ConstPlusFg,
         panelColour(u.ConstPlusPanel)},
    }};
    for (const PolicyControls& p : m_policies)
        p.calculate->setIcon(calculatorGlyph(p.colour));
    makeProgressBar(u.GuageBg);
    m_scaleLabels = {u.lblGraph100, u.lblGraph90, u.lblGraph80, u.lblGraph70, u.lblGraph60,
                     u.lblGraph50,  u.lblGraph40, u.lblGraph30, u.lblGraph20, u.lblGraph10};
    m_printStatus = std::make_unique<PrintStatusBox>(this, u"PrintShadow"_s);
    // Every text of the window's table has its control, or the program stops here; the
    // edits are shown by the binder, each with the caption screen readers hear.
    RequireTextControls(this, analysisname::AllTexts());
    std::vector<PanelBinder::Binding> edits;
    for (std::string_view name : analysisname::AllTexts())
        if (isEdit(name))
            edits.push_back({name, QString()});
    m_panels.bind(this, edits);
}

void TWhatif::connectHandlers()
{
    connect(m_ui->btnPrev, &QPushButton::clicked, this, &TWhatif::btnPrevClick);
    connect(m_ui->btnNext, &QPushButton::clicked, this, &TWhatif::btnNextClick);
    connect(m_ui->BtnCalcStandard, &QPushButton::clicked, this, &TWhatif::BtnCalcStandardClick);
    connect(m_ui->BtnCalcPlus, &QPushButton::clicked, this, &TWhatif::BtnCalcPlusClick);
    connect(m_ui->BtnCalcConst, &QPushButton::clicked, this, &TWhatif::BtnCalcConstClick);
    connect(m_ui->BtnCalcConstPlus, &QPushButton::clicked, this, &TWhatif::BtnCalcConstPlusClick);
    connect(m_ui->btnPlusAmount, &QPushButton::clicked, this, &TWhatif::btnPlusAmountClick);
    connect(m_ui->HelpBtn, &QPushButton::clicked, this, &TWhatif::BitBtn1Click);
    connect(m_ui->PrintBtn, &QPushButton::clicked, this, &TWhatif::PrintBtnClick);
    connect(m_ui->DoneBtn, &QPushButton::clicked, this, &QDialog::reject); // Done, as Esc
    addWindowKeys(this, {m_ui->HelpBtn, m_ui->PrintBtn, m_ui->DoneBtn});
    giveMnemonic(m_ui->btnPrev);
    giveMnemonic(m_ui->btnNext);
    for (QPushButton* calculate :
         {m_ui->BtnCalcStandard, m_ui->BtnCalcPlus, m_ui->BtnCalcConst, m_ui->BtnCalcConstPlus})
        giveMnemonic(calculate);
}

// Each bar takes the colour of its panel.
void TWhatif::FormCreate()
{
    for (const PolicyControls& p : m_policies)
        setGroundAndText(p.bar, p.colour);
}

// ---- Opening -----------------------------------------------------------------------------

void TWhatif::OpenDebtAnalysis(int index, const PlanValues& plan, std::int16_t startYear,
                               const QString& planFileTitle)
{
    setGaugeColour(Policy::Standard);
    m_analysis.Open(plan, index, startYear); // the window's own copy

    m_planFileTitle = planFileTitle;
    m_activatePending = true;
    if (const QScreen* screen = (parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen()))
        move(screen->availableGeometry().center() - rect().center());
    m_runModal(*this);
    m_activatePending = false;
}

// The opening steps run once per opening, when the window first shows; a dialog closing
// over it later does not repeat them.
void TWhatif::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activatePending)
        return;
    m_activatePending = false;
    m_activation.start();
}

void TWhatif::FormActivate()
{
    // A file name's control characters are not shown.
    const QString title = visibleText(m_planFileTitle);
    setWindowTitle(title.isEmpty() ? u"Debt Analysis"_s : u"Debt Analysis ("_s + title + u")"_s);
    setPlusCaptions(); // the plus amount the engine kept from the last opening
    ShowCreditor();
    // The cleared window is painted; what the user does meanwhile waits for the run's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_analysis.RunStandard();
    showNeverEnding();
    enableCalculateButtons();
}

// ---- The creditor on show ----------------------------------------------------------------

void TWhatif::ShowCreditor()
{
    SetGauge(0);
    ClearGraph();
    m_analysis.SetIndex(m_analysis.Index()); // every result of the last creditor goes
    const int index = m_analysis.Index();
    const int count = m_analysis.Plan().CreditorCount;
    // The record and, as nothing has run for it yet, empty results.
    const TextTable table = AnalysisTable(m_analysis);
    const QString record = fromCp1252(table.Text(analysisname::StatusBarIndex));
    const QString total = fromCp1252(table.Text(analysisname::StatusBarTotal));
    m_ui->StatusBarIndex->setText(record);
    m_ui->StatusBarIndex->setAccessibleName(u"Record Number "_s + record);
    m_ui->StatusBarTotal->setText(total);
    m_ui->StatusBarTotal->setAccessibleName(u"of "_s + total);
    m_panels.setRows(table, isEdit);
    for (int k = 0; k < PolicyCount; ++k)
        nameBar(static_cast<Policy>(k));
    // No interest, no graph.
    const bool charged = m_analysis.Plan().Apr[index] > 0.0L;
    m_ui->Graph1->setVisible(charged);
    m_ui->Shadow->setVisible(charged);
    m_ui->btnPrev->setEnabled(index > 1);
    m_ui->btnNext->setEnabled(count > 1 && index < count);
    for (QPushButton* b : {m_ui->BtnCalcPlus, m_ui->BtnCalcConst, m_ui->BtnCalcConstPlus})
        b->setEnabled(false);
}

void TWhatif::ClearResults(Policy policy)
{
    TextTable empty;
    SetPolicyRows(empty, policy, PolicyTexts{});
    m_panels.setRows(empty);
    nameBar(policy);
}

// A policy that ran and never ends: why, and the payment that ends it, over the graph's
// empty top (no bar is drawn for it).
void TWhatif::showNeverEnding()
{
    if (!m_neverEnds)
        m_neverEnds = makeNoticeLabel(m_ui->Graph1, QRect(44, 6, m_ui->Graph1->width() - 50, 96), 3);
    const QString notice = fromCp1252(PolicyNeverEndingNotice(m_analysis));
    m_neverEnds->setText(notice);
    m_neverEnds->setAccessibleName(notice);
    m_neverEnds->setVisible(!notice.isEmpty());
    m_neverEnds->raise();
}

void TWhatif::ClearGraph()
{
    if (m_neverEnds)
        m_neverEnds->hide();
    for (QLabel* label : m_scaleLabels)
        label->clear();
    for (int k = 0; k < PolicyCount; ++k)
        SetBar(static_cast<Policy>(k), 0);
}

void TWhatif::btnPrevClick()
{
    if (m_analysis.Index() > 1)
        m_analysis.SetIndex(m_analysis.Index() - 1);
    showAndRunStandard();
}

void TWhatif::btnNextClick()
{
    if (m_analysis.Index() < m_analysis.Plan().CreditorCount)
        m_analysis.SetIndex(m_analysis.Index() + 1);
    showAndRunStandard();
}

void TWhatif::showAndRunStandard()
{
    ShowCreditor();
    setGaugeColour(Policy::Standard);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_analysis.RunStandard();
    showNeverEnding();
    enableCalculateButtons();
}

// ---- The calculate buttons ---------------------------------------------------------------

void TWhatif::BtnCalcStandardClick()
{
    calculate(Policy::Standard, m_ui->BtnCalcStandard);
}
void TWhatif::BtnCalcPlusClick()
{
    calculate(Policy::Plus, m_ui->BtnCalcPlus);
}
void TWhatif::BtnCalcConstClick()
{
    calculate(Policy::Const, m_ui->BtnCalcConst);
}
void TWhatif::BtnCalcConstPlusClick()
{
    calculate(Policy::ConstPlus, m_ui->BtnCalcConstPlus);
}

// The button stays disabled through the run and while the clicks that came meanwhile are
// handled, so a run is never started twice.
void TWhatif::calculate(Policy policy, QPushButton* button)
{
    const KeepFocus keep(button);
    button->setEnabled(false);
    setGaugeColour(policy);
    m_analysis.Run(policy);
    showNeverEnding();
    QCoreApplication::processEvents();
    if (policy == Policy::Standard)
        enableCalculateButtons();
    else
        button->setEnabled(true);
}

void TWhatif::enableCalculateButtons()
{
    for (QPushButton* b :
         {m_ui->BtnCalcStandard, m_ui->BtnCalcPlus, m_ui->BtnCalcConst, m_ui->BtnCalcConstPlus})
        b->setEnabled(true);
}

void TWhatif::setGaugeColour(Policy policy)
{
    setGroundAndText(m_ui->GuageFg, controls(policy).colour);
}

// ---- The plus amount ---------------------------------------------------------------------

void TWhatif::setPlusCaptions()
{
    const int plus = m_analysis.PlusAmount();
    const QString caption = fromCp1252(PlusAmountCaption(plus));
    m_ui->btnPlusAmount->setText(caption);
    m_ui->btnPlusAmount->setAccessibleName(u"Plus Amount: "_s + caption);
    for (Policy policy : {Policy::Plus, Policy::ConstPlus}) {
        const QString title = fromCp1252(PanelTitle(policy, plus));
        controls(policy).title->setText(title);
        controls(policy).panel->setAccessibleName(title);
    }
}

// A screen reader hears a bar's policy and the interest it stands for.
void TWhatif::nameBar(Policy policy)
{
    controls(policy).bar->setAccessibleName(
        fromCp1252(PanelTitle(policy, m_analysis.PlusAmount())) + u": interest "_s +
        spokenFigure(fromCp1252(m_panels.text(analysisname::Of(policy).Interest))));
}

TGetIntDlg& TWhatif::numberDialog()
{
    if (!m_numberDialog)
        m_numberDialog = new TGetIntDlg(m_platform, this);
    return *m_numberDialog;
}

void TWhatif::btnPlusAmountClick()
{
    int n = m_analysis.PlusAmount();
    numberDialog().setHelpTopic(u"DebtAnalysisScreen"_s);
    numberDialog().AskNumber(u"New Plus Amount"_s, u"Enter a number between 0 and 9999"_s, 4, n);
    if (n == m_analysis.PlusAmount())
        return;
    m_analysis.SetPlusAmount(n); // also forgets the Plus and ConstPlus results
    SetBar(Policy::Plus, 0);
    SetBar(Policy::ConstPlus, 0);
    setPlusCaptions();
    ClearResults(Policy::Plus);
    ClearResults(Policy::ConstPlus);
}

// ---- Printing ----------------------------------------------------------------------------

ControlTexts TWhatif::shownTexts() const
{
    ControlTexts texts = AnalysisTable(m_analysis);
    // The name as the window shows it, without its control characters.
    const std::string_view name = analysisname::RecordName;
    texts.Set(name, toCp1252(visibleText(fromCp1252(texts.Text(name)))));
    // What the report says of a payment held constant that never ends.
    AddNeverEndingTexts(texts, m_analysis);
    return texts;
}

// The Individual Debt Analysis report of what the window shows, on the printer the user
// picks. While it prints the status box stands over the graph and Print is disabled; an
// error is told once the window is back as it was.
void TWhatif::PrintBtnClick()
{
    RunPrintJobs(m_platform, {this, *m_printStatus, m_ui->PrintBtn},
                 {{u"Printing Individual Debt Analysis"_s, [this](ReportCanvas& printer) {
                       PrintIndividualAnalysis(printer, {shownTexts(), ShortDateText(m_platform.today())});
                   }}});
}

void TWhatif::BitBtn1Click()
{
    m_platform.showHelp(u"DebtAnalysisScreen"_s);
}

// ---- What the runs show ------------------------------------------------------------------

void TWhatif::SetGauge(std::int32_t percent)
{
    m_ui->GuageFg->resize(PercentGaugeWidth(m_ui->GuageBg->width(), percent), m_ui->GuageBg->height());
    m_ui->GuageBg->setAccessibleName(u"Progress"_s);
    setProgressValue(m_ui->GuageBg, percent);
    m_ui->GuageBg->repaint();
}

// A run's texts, painted there and then: the run shows its progress.
void TWhatif::ShowResults(Policy policy, const PolicyTexts& texts)
{
    TextTable shown;
    SetPolicyRows(shown, policy, texts);
    for (const auto& [name, text] : shown.Rows())
        m_panels.set(name, text, true);
    m_panels.showPending(true);
    nameBar(policy);
}

void TWhatif::ScaleGraph(std::int32_t /*scaleMax*/, const std::array<std::string, 10>& labels)
{
    for (std::size_t k = 0; k < labels.size(); ++k)
        m_scaleLabels[k]->setText(fromCp1252(labels[k]));
    fitScaleLabels(m_scaleLabels);
}

// A bar stands on its column's foot; one taller than its column is cut at the top.
void TWhatif::SetBar(Policy policy, std::int16_t height)
{
    const int shown = std::clamp(static_cast<int>(height), 0, BarColumnPixels);
    QFrame* bar = controls(policy).bar;
    bar->setGeometry(0, BarColumnPixels - shown, bar->width(), shown);
    nameBar(policy);
}

} // namespace pq
