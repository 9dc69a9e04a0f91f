// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/compare/comparisonwindow.h"

#include "core/plan/planyears.h"
#include "core/reduction/reductionnames.h"
#include "core/reduction/reductiontable.h"
#include "core/reports/changetexts.h"
#include "core/reports/comparisonreport.h"
#include "core/reports/pageframe.h"
#include "core/text/moneyamount.h"
#include "core/text/moneytext.h"
#include "gui/compare/dollartablemodel.h"
#include "gui/kit/accessibleroles.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/kit/look.h"
#include "gui/kit/printrun.h"
#include "gui/kit/printstatusbox.h"
#include "gui/platform/platform.h"
#include "print/pdfreport.h"
#include "print/qtcodepage.h"
#include "ui_comparisonwindow.h"

#include <QDate>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pq {

namespace {

QString pledgeText(long double pledge)
{
    return fromCp1252(PledgeText(pledge));
}

// A text of the Debt Reduction window without the blanks it is padded with.
QString figureText(const TextTable& texts, std::string_view name)
{
    return fromCp1252(texts.Text(name)).trimmed();
}

} // namespace

OrderComparisonWindow::OrderComparisonWindow(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_ui(std::make_unique<Ui::OrderComparisonWindow>())
{
    m_ui->setupUi(this);
    applyFormLook(this);
    setSizeGripEnabled(true);

    for (int month = 1; month <= 12; ++month)
        m_ui->GoalMonth->addItem(QString::fromLatin1(MonthName(month).c_str()));
    for (const PayoffOrder order : AllPayoffOrders)
        m_ui->OrderChoice->addItem(fromCp1252(OrderTitle(order)));
    // Screen readers hear the boxes by what they set and their value: "Debt-free by month: Jun".
    for (QComboBox* box : {m_ui->GoalMonth, m_ui->OrderChoice})
        nameBySetting(box);
    // Every year a plan can be debt-free by, whatever its start: a year is kept as typed
    // ("9999" never becomes "999"), and the goal's answer says when it is before the start.
    m_ui->GoalYear->setRange(FirstStartYear, LastPlanYear);
    m_ui->PledgeSlider->setSingleStep(1);
    m_ui->SweepMaxEdit->setMaximum(static_cast<int>(MaxWindowPledge));
    m_dollars = new DollarTableModel(this);
    m_ui->DollarTable->setModel(m_dollars);
    m_ui->DollarTable->verticalHeader()->hide();
    m_ui->DollarTable->verticalHeader()->setDefaultSectionSize(m_ui->DollarTable->fontMetrics().height() + 6);
    m_ui->DollarTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_ui->DollarTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_ui->DollarTable->setAccessibleName(QStringLiteral("What each dollar buys, table"));

    // Every value cell is in the layout file under its control name, with the words a screen
    // reader hears before its figure; a name without a label stops the window here.
    std::vector<std::string> names;
    std::vector<QString> captions;
    for (const Scenario scenario : {Scenario::FPN, Scenario::FPP})
        for (const ComparedFigure figure : AllComparedFigures)
            for (const PayoffOrder order : AllPayoffOrders) {
                names.push_back(ComparisonCellName(order, scenario, figure));
                captions.push_back(fromCp1252(ComparisonCellCaption(order, scenario, figure)));
            }
    std::vector<PanelBinder::Binding> cells;
    for (std::size_t k = 0; k < names.size(); ++k)
        cells.push_back({names[k], captions[k]});
    m_cells.bind(this, cells);
    // The cells' room is known before the first figures are fitted to it.
    layout()->activate();

    m_printStatus = std::make_unique<PrintStatusBox>(this, PrintStatusBox::resizablePlace());

    connect(m_ui->PledgeSlider, &QSlider::valueChanged, this, &OrderComparisonWindow::PledgeSliderMoved);
    connect(m_ui->PledgeEdit, &QLineEdit::editingFinished, this, &OrderComparisonWindow::PledgeEditDone);
    connect(m_ui->KeepPledgeBtn, &QPushButton::clicked, this, &OrderComparisonWindow::KeepPledgeClick);
    connect(m_ui->UseOrder_APR, &QPushButton::clicked, this, [this] { UseOrderClick(PayoffOrder::Apr); });
    connect(m_ui->UseOrder_Quick, &QPushButton::clicked, this, [this] { UseOrderClick(PayoffOrder::Quick); });
    connect(m_ui->UseOrder_Balance, &QPushButton::clicked, this,
            [this] { UseOrderClick(PayoffOrder::Balance); });
    connect(m_ui->UseOrder_Custom, &QPushButton::clicked, this,
            [this] { UseOrderClick(PayoffOrder::Custom); });
    connect(m_ui->GoalBtn, &QPushButton::clicked, this, &OrderComparisonWindow::GoalClick);
    connect(m_ui->TryGoalBtn, &QPushButton::clicked, this, &OrderComparisonWindow::TryGoalClick);
    connect(m_ui->OrderChoice, &QComboBox::currentIndexChanged, this,
            &OrderComparisonWindow::OrderChoiceChange);
    connect(m_ui->SweepMaxEdit, &QSpinBox::editingFinished, this, &OrderComparisonWindow::SweepMaxChange);
    connect(m_ui->PrintBtn, &QPushButton::clicked, this, &OrderComparisonWindow::PrintClick);
    connect(m_ui->HelpBtn, &QPushButton::clicked, this, &OrderComparisonWindow::HelpClick);
    connect(m_ui->DoneBtn, &QPushButton::clicked, this, &QDialog::reject);
    // F1, Ctrl+P and Esc; Alt+P is the pledge's, so Print has Alt+R.
    addWindowKeys(this, {m_ui->HelpBtn, m_ui->PrintBtn, m_ui->DoneBtn});
}

OrderComparisonWindow::~OrderComparisonWindow() = default;

void OrderComparisonWindow::Open(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle)
{
    Load(plan, startYear, planFileTitle);
    m_ui->PledgeSlider->setFocus();
    m_runModal(*this);
}

void OrderComparisonWindow::Load(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle)
{
    m_plan = plan;
    m_startYear = startYear;
    m_planFileTitle = planFileTitle;
    setWindowTitle(planFileTitle.isEmpty()
                       ? QStringLiteral("Compare Orders")
                       : QStringLiteral("Compare Orders (") + planFileTitle + QLatin1Char(')'));
    m_pledge = std::clamp<long double>(plan.PledgeMoney, 0.0L, static_cast<long double>(MaxWindowPledge));
    m_comparison.Open(plan, startYear);
    if (m_pledge != plan.PledgeMoney.value())
        m_comparison.SetPledgeMoney(m_pledge);
    m_goal.reset();
    showGoalAnswer(QString());
    m_ui->TryGoalBtn->setEnabled(false);
    {
        const QSignalBlocker order(m_ui->OrderChoice);
        m_ui->OrderChoice->setCurrentIndex(static_cast<int>(OrderOfStrategy(plan.Strategy)));
        const QSignalBlocker max(m_ui->SweepMaxEdit);
        m_ui->SweepMaxEdit->setValue(
            static_cast<int>(std::min<std::int64_t>(DefaultSweepMaximum(m_pledge), MaxWindowPledge)));
        // A goal five years out to start with, a month the user is likely to try.
        m_ui->GoalYear->setValue(std::min(LastPlanYear, startYear + 5));
        m_ui->GoalMonth->setCurrentIndex(std::clamp<int>(plan.StartMonth, 1, 12) - 1);
    }
    setSliderMaximum(m_ui->SweepMaxEdit->value());
    setPledge(m_pledge, false);
    computeSweep();
    showTitle();
    // As large as everything needs, within the screen: at a large scale the figures scroll
    // and the buttons stay in sight.
    fitToScreen(this, wholeSize());
}

QSize OrderComparisonWindow::wholeSize() const
{
    const QSize inner = m_ui->CompareContents->sizeHint();
    const QSize shown = m_ui->CompareScroll->sizeHint();
    return sizeHint() + (inner - shown).expandedTo(QSize(0, 0));
}

void OrderComparisonWindow::showTitle(const QString& note)
{
    const TextTable summary = ReductionTable(m_comparison.Engine(PayoffOrder::Custom));
    QString text =
        QStringLiteral("%1 debts, balance %2, payments %3 a month, from %4; the plan's pledge %5")
            .arg(fromCp1252(summary.Text(reductionname::NoOfDebts)),
                 fromCp1252(summary.Text(reductionname::Balance)),
                 fromCp1252(summary.Text(reductionname::Payments)),
                 fromCp1252(summary.Text(reductionname::StartMonth)), pledgeText(m_plan.PledgeMoney));
    if (const QString changes = changesNote(); !changes.isEmpty())
        text += QLatin1Char('\n') + changes;
    if (!note.isEmpty())
        text += QLatin1Char('\n') + note;
    m_ui->PlanTitle->setText(text);
}

// Every figure here takes the plan's planned changes: the title lists them, and says that the
// pledge moved here (and the one a goal finds) is the plan's own, before its pledge changes.
QString OrderComparisonWindow::changesNote() const
{
    if (m_plan.Changes.empty())
        return {};
    QStringList listed;
    bool pledgeChanges = false;
    for (const PlannedChange& change : m_plan.Changes) {
        listed << fromCp1252(ListedChangeText(change, m_plan, m_startYear));
        pledgeChanges = pledgeChanges || change.Kind == ChangeKind::PledgeChange;
    }
    QString note = (listed.size() == 1 ? u"With 1 planned change: "_s
                                       : u"With %1 planned changes: "_s.arg(listed.size())) +
                   listed.join(u"; "_s) + u'.';
    if (pledgeChanges)
        note +=
            u" The pledge moved here, and the one a goal finds, is the plan's own before its pledge changes."_s;
    return note;
}

void OrderComparisonWindow::setSliderMaximum(std::int64_t dollars)
{
    const QSignalBlocker block(m_ui->PledgeSlider);
    const int top = static_cast<int>(std::clamp<std::int64_t>(dollars, 10, MaxWindowPledge));
    m_ui->PledgeSlider->setRange(0, top);
    m_ui->PledgeSlider->setPageStep(std::max(1, top / 20));
}

// The one way the pledge changes: the figures of every order, the field or the slider that
// did not move, the dollar table's current row and the graph's mark.
void OrderComparisonWindow::setPledge(long double pledge, bool fromSlider)
{
    m_pledge = pledge;
    m_comparison.SetPledgeMoney(pledge);
    if (fromSlider) {
        m_ui->PledgeEdit->setText(fromCp1252(TwoDecimalText(pledge)));
    } else {
        const QSignalBlocker block(m_ui->PledgeSlider);
        if (pledge > m_ui->PledgeSlider->maximum())
            setSliderMaximum(static_cast<std::int64_t>(std::ceil(pledge)));
        m_ui->PledgeSlider->setValue(static_cast<int>(std::floor(pledge)));
        m_ui->PledgeEdit->setText(fromCp1252(TwoDecimalText(pledge)));
    }
    m_ui->PledgeSlider->setAccessibleName(QStringLiteral("Pledge Money: ") + pledgeText(pledge));
    showFigures();
    showDollars();
}

// A value cell: the best of its row bold on green, the others plain on silver (a row where
// all four orders tie marks none); a screen reader hears which order, run and figure it is,
// and whether it is the best or the same in all four.
void OrderComparisonWindow::showFigures()
{
    m_rows = ComparisonRows(m_comparison);
    for (const ComparisonRow& row : m_rows)
        for (std::size_t k = 0; k < row.Cells.size(); ++k) {
            const ComparisonCell& cell = row.Cells[k];
            const bool best = cell.Best && !row.AllSame;
            QLabel* label = findChild<QLabel*>(QString::fromStdString(cell.Name));
            QFont font = label->font();
            font.setBold(best);
            label->setFont(font);
            setGroundAndText(label, best ? bestFigureColour() : silverColour(), best ? Qt::white : Qt::black);
            m_cells.set(cell.Name, cell.Text);
            label->setAccessibleName(fromCp1252(ComparisonCellDescription(row, AllPayoffOrders[k])));
            label->setAccessibleDescription(best          ? QStringLiteral("the best of the four orders")
                                            : row.AllSame ? QString::fromLatin1(AllOrdersSameText)
                                                          : QString());
            label->setProperty("best", best);
        }
    // The legend says what the marks mean, or that the order makes no difference here.
    const bool someSame =
        std::any_of(m_rows.begin(), m_rows.end(), [](const ComparisonRow& row) { return row.AllSame; });
    QString legend =
        u"Bold on green: the best figure of the row. Savings are measured against Minimum Payment From Statement."_s;
    if (AllOrdersSame(m_rows))
        legend = u"All four orders give the same figures: the order makes no difference to this plan."_s;
    else if (someSame)
        legend += u" A row without one: "_s + QString::fromLatin1(AllOrdersSameText) + u'.';
    m_ui->BestLegend->setText(legend);
    m_ui->BestLegend->setAccessibleName(legend);
    showNeverEnding();
}

// A run that never ends in any order: the debts, why, and the pledge that ends it, in words
// under the figures and in what a screen reader is told.
void OrderComparisonWindow::showNeverEnding()
{
    const QString notice = fromCp1252(ComparisonNeverEndingNotice(m_comparison));
    m_ui->lblNeverEnds->setText(notice);
    m_ui->lblNeverEnds->setAccessibleName(notice);
    m_ui->lblNeverEnds->setVisible(!notice.isEmpty());
}

PayoffOrder OrderComparisonWindow::chosenOrder() const
{
    const int index = std::clamp(m_ui->OrderChoice->currentIndex(), 0, PayoffOrderCount - 1);
    return AllPayoffOrders[static_cast<std::size_t>(index)];
}

void OrderComparisonWindow::computeSweep()
{
    m_sweep = SweepUpTo(m_comparison.Plan(chosenOrder()), m_startYear, m_ui->SweepMaxEdit->value());
    showDollars();
}

// The sweep's rows and the current pledge's (from the comparison's own run of the chosen
// order), in pledge order; the graph with the same points.
void OrderComparisonWindow::showDollars()
{
    if (m_sweep.empty())
        return;
    const SweepPoint current = SweepPointOf(m_comparison.Engine(chosenOrder()),
                                            static_cast<std::int64_t>(std::llround(m_pledge * 100.0L)));
    std::vector<SweepPoint> points = WithCurrentPledge(m_sweep, current);

    std::vector<DollarGraph::Point> graph;
    graph.reserve(points.size());
    for (const SweepPoint& p : points)
        graph.push_back({p.PledgeCents, p.Fpp.Months, p.Fpp.Interest, p.Fpp.HasRun && !p.Fpp.NeverEnds});
    const SweepPoint& first = points.front();
    const SweepPoint& last = points.back();
    auto words = [](const SweepPoint& p) {
        return pledgeText(static_cast<long double>(p.PledgeCents) / 100.0L) + QStringLiteral(": debt-free ") +
               figureText(p.Texts, reductionname::Of(Scenario::FPP).DebtFreeDate) +
               QStringLiteral(", interest ") +
               fromCp1252(p.Texts.Text(reductionname::Of(Scenario::FPP).InterestPaid));
    };
    m_ui->DollarGraph->setPoints(std::move(graph), current.PledgeCents,
                                 QStringLiteral("From ") + words(first) + QStringLiteral("; up to ") +
                                     words(last) + QStringLiteral("; current pledge ") + words(current));
    m_dollars->setPoints(std::move(points), current.PledgeCents);
}

// --- Handlers ---

void OrderComparisonWindow::PledgeSliderMoved(int dollars)
{
    setPledge(static_cast<long double>(dollars), true);
}

void OrderComparisonWindow::PledgeEditDone()
{
    const QString typed = m_ui->PledgeEdit->text();
    // Read as the main window's pledge box reads it ("$1,250.50" taken, "-20" refused); a
    // character the plan's code page cannot hold reads as "?", which is no amount.
    const MoneyAmount amount = ReadMoneyAmount(toCp1252(typed));
    const long double pledge = std::round(amount.Value.value() * 100.0L) / 100.0L; // to the cent
    if (!amount.IsAmount() || pledge > static_cast<long double>(MaxWindowPledge)) {
        m_platform.beep(BeepSound::Simple);
        m_platform.messageBox(this,
                              QStringLiteral("Enter a pledge from $0 to ") + pledgeText(MaxWindowPledge) +
                                  QStringLiteral(", not \"") + typed + QStringLiteral("\"."),
                              MessageKind::Error, MessageButtons::Ok);
        m_ui->PledgeEdit->setText(fromCp1252(TwoDecimalText(m_pledge)));
        return;
    }
    if (pledge != m_pledge)
        setPledge(pledge, false);
}

void OrderComparisonWindow::KeepPledgeClick()
{
    m_plan.PledgeMoney = m_pledge;
    if (m_actions.KeepPledge)
        m_actions.KeepPledge(m_pledge);
    showTitle(QStringLiteral("The plan's Pledge Money is now ") + pledgeText(m_pledge) + QLatin1Char('.'));
}

void OrderComparisonWindow::UseOrderClick(PayoffOrder order)
{
    const PlanValues ordered = PlanInOrder(m_plan, order);
    if (m_actions.UseOrder)
        m_actions.UseOrder(ordered);
    m_plan = ordered;
    // The plan's own order is now this one; the figures stay, the Custom column follows.
    m_comparison.Open(m_plan, m_startYear);
    m_comparison.SetPledgeMoney(m_pledge);
    showFigures();
    computeSweep();
    showTitle(QStringLiteral("The plan's creditors are now in the ") + fromCp1252(OrderTitle(order)) +
              QStringLiteral(" order, as a Custom Arrangement."));
}

// The goal's answer is read by Tab and a screen reader once there is one; no empty stop and no
// answer of an earlier opening before that.
void OrderComparisonWindow::showGoalAnswer(const QString& answer)
{
    m_goalAnswer = answer;
    m_ui->GoalAnswer->setText(answer);
    m_ui->GoalAnswer->setAccessibleName(answer);
    m_ui->GoalAnswer->setFocusPolicy(answer.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
}

void OrderComparisonWindow::GoalClick()
{
    const int year = m_ui->GoalYear->value();
    const int month = m_ui->GoalMonth->currentIndex() + 1;
    m_goal = FindPledgeGoal(m_plan, chosenOrder(), m_startYear, year, month);
    showGoalAnswer(fromCp1252(GoalAnswer(*m_goal)));
    m_ui->TryGoalBtn->setEnabled(m_goal->Reached && m_goal->Pledge <= MaxWindowPledge);
}

void OrderComparisonWindow::TryGoalClick()
{
    if (!m_goal || !m_goal->Reached)
        return;
    if (m_ui->OrderChoice->currentIndex() != static_cast<int>(m_goal->Order))
        m_ui->OrderChoice->setCurrentIndex(static_cast<int>(m_goal->Order));
    setPledge(static_cast<long double>(m_goal->Pledge), false);
}

void OrderComparisonWindow::OrderChoiceChange()
{
    computeSweep();
}

void OrderComparisonWindow::SweepMaxChange()
{
    setSliderMaximum(m_ui->SweepMaxEdit->value());
    {
        const QSignalBlocker block(m_ui->PledgeSlider);
        m_ui->PledgeSlider->setValue(static_cast<int>(std::floor(m_pledge)));
    }
    computeSweep();
}

void OrderComparisonWindow::PrintClick()
{
    const TextTable summary = ReductionTable(m_comparison.Engine(PayoffOrder::Custom));
    const std::string goal = m_goal ? GoalLine(*m_goal) : std::string();
    const ComparisonReportInput input{summary,
                                      m_rows,
                                      OrderTitle(chosenOrder()),
                                      m_sweep,
                                      static_cast<std::int64_t>(std::llround(m_pledge * 100.0L)),
                                      goal,
                                      ShortDateText(m_platform.today()),
                                      ComparisonNeverEndingNotice(m_comparison),
                                      &m_plan,
                                      m_startYear};
    RunPrintJobs(m_platform, {this, *m_printStatus, m_ui->PrintBtn},
                 {{fromCp1252(IdentityOf(ReportKind::OrderComparison).StatusText),
                   [&input](ReportCanvas& canvas) { PrintComparisonReport(canvas, input); }}});
}

void OrderComparisonWindow::HelpClick()
{
    m_platform.showHelp(QStringLiteral("CompareOrdersScreen"));
}

TextTable OrderComparisonWindow::shownTexts() const
{
    TextTable texts = m_cells.texts();
    texts.Set("GoalAnswer", toCp1252(m_goalAnswer));
    for (int r = 0; r < m_dollars->rowCount(); ++r)
        for (int c = 0; c < m_dollars->columnCount(); ++c)
            texts.Set("DollarTable_" + std::to_string(r) + "_" + std::to_string(c),
                      toCp1252(m_dollars->text(r, c)));
    return texts;
}

} // namespace pq
