// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/chart/balancechartwindow.h"

#include "core/reports/pageframe.h"
#include "gui/chart/chartwidget.h"
#include "gui/chart/scheduletablemodel.h"
#include "gui/chart/scheduletableview.h"
#include "gui/kit/fittedtext.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/kit/printrun.h"
#include "gui/kit/printstatusbox.h"
#include "gui/kit/scheduleexport.h"
#include "gui/platform/platform.h"
#include "print/chartpainter.h"
#include "print/pdfreport.h"
#include "print/qtcodepage.h"
#include "ui_balancechartwindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace pq {

BalanceChartWindow::BalanceChartWindow(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_ui(std::make_unique<Ui::BalanceChartWindow>()),
      m_model(new ScheduleTableModel(this))
{
    m_ui->setupUi(this);
    applyFormLook(this);
    // Each tab's page came out of the layout file as a focus ring of its own, which Tab never
    // left for the buttons under the tabs: the window's order is laid again, the tabs first.
    const std::array<QWidget*, 9> tabOrder = {m_ui->Tabs,          m_ui->BalanceChart, m_ui->ScenariosBox,
                                              m_ui->ScheduleTable, m_ui->ExportBtn,    m_ui->CopyBtn,
                                              m_ui->PrintBtn,      m_ui->HelpBtn,      m_ui->CloseBtn};
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // No smaller than where the chart reads: its labels apart, its legend inside it.
    m_ui->BalanceChart->setMinimumSize(m_ui->BalanceChart->minimumSizeHint());
    m_ui->ScheduleTable->setModel(m_model);
    connect(m_ui->ScenariosBox, &QCheckBox::clicked, this, &BalanceChartWindow::ScenariosBoxClick);
    connect(m_ui->ExportBtn, &QPushButton::clicked, this, &BalanceChartWindow::ExportBtnClick);
    connect(m_ui->CopyBtn, &QPushButton::clicked, this, &BalanceChartWindow::CopyBtnClick);
    connect(m_ui->PrintBtn, &QPushButton::clicked, this, &BalanceChartWindow::PrintBtnClick);
    connect(m_ui->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->HelpBtn, &QPushButton::clicked, this, &BalanceChartWindow::HelpBtnClick);
    // F1, Ctrl+P and Esc (Close); the focused control wears the kit's mark (the form look
    // puts it on).
    addWindowKeys(this, {m_ui->HelpBtn, m_ui->PrintBtn, m_ui->CloseBtn});
    markKeyboardFocus();
    // The month's balances, wrapped to the label's width over the lines kept for them.
    m_ui->MonthLabel->setWordWrap(true);
    m_ui->MonthLabel->setTextFormat(Qt::PlainText);
    m_ui->MonthLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(m_ui->BalanceChart, &ChartWidget::pointChanged, m_ui->MonthLabel,
            [label = m_ui->MonthLabel](const QString& text) {
                label->setText(text);
                label->setAccessibleName(text);
            });
    m_printStatus =
        std::make_unique<PrintStatusBox>(this, PrintStatusBox::resizablePlace(u"ChartPrintShadow"_s));
    // Named apart from the Print Status box of the window that owns this one.
    m_printStatus->frame()->setObjectName(u"ChartPrintStatus"_s);
    m_printStatus->label()->setObjectName(u"lblChartPrintStatus"_s);
}

BalanceChartWindow::~BalanceChartWindow() = default;

ChartWidget* BalanceChartWindow::chart() const
{
    return m_ui->BalanceChart;
}

ScheduleTableView* BalanceChartWindow::table() const
{
    return m_ui->ScheduleTable;
}

QString BalanceChartWindow::SizeKey()
{
    return u"BalanceChartWindow/size"_s;
}

int BalanceChartWindow::Open(const ReductionEngine& engine, const QString& planFileTitle)
{
    prepareShowing(engine, planFileTitle);
    return m_runModal(*this);
}

void BalanceChartWindow::prepareShowing(const ReductionEngine& engine, const QString& planFileTitle)
{
    m_engine = &engine;
    m_planFileTitle = planFileTitle;
    m_scenarios.reset();
    setWindowTitle(planFileTitle.isEmpty() ? u"Balance Chart"_s
                                           : u"Balance Chart ("_s + planFileTitle + u")"_s);
    m_model->SetSchedule(engine.Plan(), engine.Schedule(), engine.Calendar());
    // Columns as wide as their widest text, found from the amounts rather than by measuring
    // every cell of a schedule that may run 1,200 months.
    ScheduleTableView* table = m_ui->ScheduleTable;
    const QFontMetrics cells = table->fontMetrics();
    const QFontMetrics headers = table->horizontalHeader()->fontMetrics();
    const int pad =
        cells.horizontalAdvance(u"  "_s) + 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
    for (int c = 0; c < m_model->columnCount(); ++c)
        table->setColumnWidth(
            c, std::max(headers.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()),
                        cells.horizontalAdvance(m_model->WidestText(c))) +
                   pad);
    m_ui->ScheduleTable->verticalHeader()->setDefaultSectionSize(m_ui->ScheduleTable->fontMetrics().height() +
                                                                 6);
    if (m_model->rowCount() > 0)
        m_ui->ScheduleTable->setCurrentIndex(m_model->index(0, 0));
    m_ui->ScenariosBox->setChecked(false);
    showChart();
    m_ui->Tabs->setCurrentIndex(0);
    m_ui->BalanceChart->setFocus();
    const QSize kept = QSettings().value(SizeKey()).toSize();
    if (kept.isValid())
        resize(kept.expandedTo(minimumSizeHint()));
}

void BalanceChartWindow::showChart()
{
    if (m_engine == nullptr)
        return;
    if (m_ui->ScenariosBox->isChecked()) {
        if (!m_scenarios)
            m_scenarios = ScenarioChartData(*m_engine);
        m_ui->BalanceChart->SetChart(*m_scenarios);
    } else {
        m_ui->BalanceChart->SetChart(BalanceChartData(*m_engine));
    }
    // The months that say the most: the first, each payoff month (one more "paid off" each)
    // and the last.
    const ChartData& chart = m_ui->BalanceChart->Chart();
    std::vector<std::int32_t> points{0, chart.LastPoint};
    for (const ChartSeries& series : chart.Series)
        points.push_back(series.PayoffPoint);
    m_longestReadOuts.clear();
    for (const std::int32_t point : points)
        m_longestReadOuts << fromCp1252(ChartPointText(chart, point));
    fitReadOut();
}

void BalanceChartWindow::fitReadOut()
{
    QLabel* label = m_ui->MonthLabel;
    const int width = label->contentsRect().width();
    if (width <= 0)
        return;
    int height = label->fontMetrics().height();
    for (const QString& text : m_longestReadOuts)
        height =
            std::max(height, label->fontMetrics()
                                 .boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), Qt::TextWordWrap, text)
                                 .height());
    const QMargins margins = label->contentsMargins();
    label->setFixedHeight(height + margins.top() + margins.bottom());
}

void BalanceChartWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitReadOut();
}

void BalanceChartWindow::ScenariosBoxClick()
{
    showChart();
}

void BalanceChartWindow::done(int result)
{
    QSettings().setValue(SizeKey(), size());
    QDialog::done(result);
}

void BalanceChartWindow::CopyBtnClick()
{
    m_ui->ScheduleTable->copySelection();
}

void BalanceChartWindow::ExportBtnClick()
{
    if (m_engine != nullptr)
        ExportScheduleCsv(m_platform, this, *m_engine, m_planFileTitle);
}

void BalanceChartWindow::HelpBtnClick()
{
    m_platform.showHelp(u"BalanceChartScreen"_s);
}

void BalanceChartWindow::PrintBtnClick()
{
    if (m_engine == nullptr)
        return;
    // The chart as shown, through the print run every window has: the Print Status box while
    // it prints, Print disabled, a printer's error told once the window is back.
    const ChartData chart = m_ui->BalanceChart->Chart();
    const PlanValues plan = m_engine->Plan();
    const std::string date = ShortDateText(m_platform.today());
    RunPrintJobs(
        m_platform, {this, *m_printStatus, m_ui->PrintBtn},
        {{fromCp1252(IdentityOf(ReportKind::BalanceChart).StatusText),
          [chart, plan, date](ReportCanvas& canvas) { PrintBalanceChart(canvas, chart, plan, date); }}});
}

} // namespace pq
