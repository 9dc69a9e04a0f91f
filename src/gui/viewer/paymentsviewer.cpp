// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/viewer/paymentsviewer.h"

#include "core/number/rounding.h"
#include "core/reduction/pledgetoend.h"
#include "core/reduction/reductionnames.h"
#include "core/reduction/reductiontexts.h"
#include "core/reports/changetexts.h"
#include "core/reports/schedulereports.h"
#include "core/reports/textreports.h"
#include "gui/chart/balancechartwindow.h"
#include "gui/kit/fittedtext.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/kit/look.h"
#include "gui/kit/printrun.h"
#include "gui/kit/printstatusbox.h"
#include "gui/kit/scheduleexport.h"
#include "gui/platform/platform.h"
#include "print/pdfreport.h"
#include "print/qtcodepage.h"
#include "ui_paymentsviewer.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <vector>

using namespace Qt::StringLiterals;

namespace pq {

namespace {

// Ground of the payment grid's creditor and first-column data panels, which are drawn in white
// text; the balance grid uses BalanceColour instead.
const QColor PaymentColour(0, 64, 64);
const QColor BalanceColour(0, 64, 128);
// Ground of every heading panel and of every month cell, data rows included.
const QColor Silver(192, 192, 192);

// Where the grids' panels sit (the rest of the layout is in paymentsviewer.ui).
constexpr int NameX = 8, NameWidth = 114, FirstX = 122, FirstWidth = 74, CellX = 196, CellWidth = 74;
// Each grid row, the heading included, is this tall, so row r starts at top + r * 20: with top
// 100, data row 3 sits at y 160.
constexpr int RowHeight = 20;

// Whole dollars as the views show them: "$1,234".
QString dollars(std::int64_t value)
{
    // DollarsText gives code page 1252 bytes, which are turned into a QString here.
    return fromCp1252(DollarsText(value));
}

// An amount of the plan to the nearest dollar, exact halves to the even neighbour.
std::int64_t nearestDollar(long double amount)
{
    return wholeDollars64(amount);
}

} // namespace

TShowPmt1::TShowPmt1(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_ui(std::make_unique<Ui::TShowPmt1>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // setupUi must come first: createGrid places each grid under a title it makes, and m_arrows
    // and m_balanceOwed read its controls.
    m_ui->setupUi(this);
    applyFormLook(this);
    m_printStatus = std::make_unique<PrintStatusBox>(this, u"Shadow"_s);
    // The never-ending strip is made here rather than in the design; it stays hidden until
    // showNeverEnding finds a notice, and as a child of this dialog it is deleted with it.
    m_neverEnds = new QLabel(this);
    m_neverEnds->setObjectName(u"lblNeverEnds"_s);
    m_neverEnds->setTextFormat(Qt::PlainText);
    m_neverEnds->setWordWrap(true);
    m_neverEnds->setMargin(4);
    m_neverEnds->setFrameShape(QFrame::Box);
    setGroundAndText(m_neverEnds, QColor(0xff, 0xf4, 0xd6), QColor(0x7a, 0, 0));
    m_neverEnds->hide();
    // The plan's row shows the Debt Reduction window's summary panels.
    m_infoPanels.bind(reductionname::NoOfDebts, m_ui->DebtsPanel, u"Debts"_s);
    m_infoPanels.bind(reductionname::Plan, m_ui->PlanPanel, u"Plan"_s);
    m_infoPanels.bind(reductionname::Strategy, m_ui->StrategyPanel, u"Strategy"_s);
    m_infoPanels.bind(reductionname::PledgeMoney, m_ui->PledgePanel, u"Pledge $"_s);
    // A grid's heading row starts 26 pixels below its title's top, so moving a title in the design
    // moves its grid with it.
    createGrid(PaymentView, viewTitle(PaymentView)->y() + 26);
    createGrid(BalanceView, viewTitle(BalanceView)->y() + 26);
    // The order in each row (LL, L, R, RR, Up, Dn) must match the handler table in
    // connectHandlers, which connects buttons to handlers by position.
    m_arrows = {
        {{m_ui->PArrowLL, m_ui->PArrowL, m_ui->PArrowR, m_ui->PArrowRR, m_ui->PArrowUp, m_ui->PArrowDn},
         {m_ui->BArrowLL, m_ui->BArrowL, m_ui->BArrowR, m_ui->BArrowRR, m_ui->BArrowUp, m_ui->BArrowDn}}};
    m_balanceOwed = {m_ui->BalOwed0, m_ui->BalOwed1, m_ui->BalOwed2,
                     m_ui->BalOwed3, m_ui->BalOwed4, m_ui->BalOwed5};
    // connectHandlers reads m_arrows, so they are filled first; makeViewKeys then appends the two
    // titles after the tab stops the design already has.
    connectHandlers();
    makeViewKeys();
    FormCreate();
}

TShowPmt1::~TShowPmt1() = default;

// ---- Controls ---------------------------------------------------------------------------

// The panels of a view's grid, from its heading row at `top` down: the creditors' names, the
// first column (minimum payment or starting balance) and five months, all named by place
// (Creditor3, MinPmt3, PCell_2_3; BCreditor3, SBal3, BCell_2_3).
void TShowPmt1::createGrid(ViewKind kind, int top)
{
    const bool payments = kind == PaymentView;
    const QColor colour = payments ? PaymentColour : BalanceColour;
    const QString p = payments ? u"P"_s : u"B"_s;
    View& view = m_views[kind];
    // r runs 0..Rows: row 0 is the heading and rows 1..6 hold data, so each array has Rows + 1
    // slots.
    for (int r = 0; r <= Rows; ++r) {
        const auto row = static_cast<std::size_t>(r);
        const int y = top + r * RowHeight;
        const bool heading = r == 0;
        // Heading panels are silver, black and raised; data panels take the view's colour with
        // white text and are sunken.
        const QColor back = heading ? Silver : colour;
        const QColor fore = heading ? Qt::black : Qt::white;
        const QFrame::Shadow shadow = heading ? QFrame::Raised : QFrame::Sunken;
        view.names[row] =
            makePanel(this, (payments ? u"Creditor"_s : u"BCreditor"_s) + QString::number(r),
                      heading ? u"Creditor Name"_s : QString(), back, fore, Qt::AlignLeft, shadow);
        view.names[row]->setGeometry(NameX, y, NameWidth, RowHeight);
        view.firstColumn[row] = makePanel(this, (payments ? u"MinPmt"_s : u"SBal"_s) + QString::number(r),
                                          heading ? (payments ? u"Min Pmt"_s : u"Start Bal"_s) : QString(),
                                          back, fore, heading ? Qt::AlignCenter : Qt::AlignRight, shadow);
        view.firstColumn[row]->setGeometry(FirstX, y, FirstWidth, RowHeight);
        // Columns are numbered from 1 and cells[0] stays unused; column 3 sits at x 196 + 2 * 74 =
        // 344.
        for (int c = 1; c <= Columns; ++c) {
            auto* cell =
                makePanel(this, p + u"Cell_"_s + QString::number(c) + u'_' + QString::number(r), QString(),
                          Silver, Qt::black, heading ? Qt::AlignCenter : Qt::AlignRight, shadow);
            cell->setGeometry(CellX + (c - 1) * CellWidth, y, CellWidth, RowHeight);
            view.cells[static_cast<std::size_t>(c)][row] = cell;
        }
    }
}

void TShowPmt1::connectHandlers()
{
    using Handler = void (TShowPmt1::*)();
    // Rows are views (0 payments, 1 balances) and columns follow m_arrows' order, so the two
    // tables must be kept in step.
    const Handler handlers[2][6] = {
        {&TShowPmt1::PArrowLLClick, &TShowPmt1::PArrowLClick, &TShowPmt1::PArrowRClick,
         &TShowPmt1::PArrowRRClick, &TShowPmt1::PArrowUpClick, &TShowPmt1::PArrowDnClick},
        {&TShowPmt1::BArrowLLClick, &TShowPmt1::BArrowLClick, &TShowPmt1::BArrowRClick,
         &TShowPmt1::BArrowRRClick, &TShowPmt1::BArrowUpClick, &TShowPmt1::BArrowDnClick}};
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < 6; ++i)
            connect(m_arrows[static_cast<std::size_t>(v)][static_cast<std::size_t>(i)], &QPushButton::clicked,
                    this, handlers[v][i]);
    connect(m_ui->BtnCalcMP, &QPushButton::clicked, this, &TShowPmt1::BtnCalcMPClick);
    connect(m_ui->AlignPaymentsBtn, &QPushButton::clicked, this, &TShowPmt1::BitBtn2Click);
    // A change of report only updates the print button's hint; PrintBtnClick reads the index for
    // itself.
    connect(m_ui->ReportChoice, &QComboBox::currentIndexChanged, this, &TShowPmt1::ComboBox1Change);
    connect(m_ui->DoneBtn, &QPushButton::clicked, this, &TShowPmt1::BitBtn3Click);
    connect(m_ui->HelpBtn, &QPushButton::clicked, this, &TShowPmt1::BitBtn1Click);
    connect(m_ui->ExportBtn, &QPushButton::clicked, this, &TShowPmt1::ExportBtnClick);
    connect(m_ui->ChartBtn, &QPushButton::clicked, this, &TShowPmt1::ChartBtnClick);
    connect(m_ui->PrintBtn, &QPushButton::clicked, this, &TShowPmt1::PrintBtnClick);
    addWindowKeys(this, {m_ui->HelpBtn, m_ui->PrintBtn, m_ui->DoneBtn});
    giveMnemonic(m_ui->ExportBtn);
}

void TShowPmt1::FormCreate()
{
    // Index 3 is All 3 reports. The hint is set by a direct call because currentIndexChanged fires
    // only when the index actually changes.
    m_ui->ReportChoice->setCurrentIndex(3);
    ComboBox1Change();
}

// ---- Opening and activation -------------------------------------------------------------

int TShowPmt1::Open(const ReductionEngine& engine, const TextTable& reductionTexts,
                    const QString& planFileTitle)
{
    prepareShowing(engine, reductionTexts, planFileTitle);
    // m_runModal is RunModalLoop unless replaced by setModalRunner; its result is Open's result.
    return m_runModal(*this);
}

void TShowPmt1::prepareShowing(const ReductionEngine& engine, const TextTable& reductionTexts,
                               const QString& planFileTitle)
{
    // Only a pointer to the engine is kept, so the engine must outlive the showing.
    m_engine = &engine;
    m_reductionTexts = reductionTexts;
    m_planFileTitle = planFileTitle;
}

void TShowPmt1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // only the program's own show reloads the views, so restoring keeps the scroll positions.
    if (!event->spontaneous())
        FormActivate();
}

void TShowPmt1::FormActivate()
{
    const QString title = visibleText(m_planFileTitle);
    // A plan that is never paid off says so where the window is named: the schedule is the
    // guard's 1,200 months, not a payoff.
    const bool never = m_engine && m_engine->Result(Scenario::FPP).NeverEnds;
    setWindowTitle((title.isEmpty() ? u"Payments & Balances"_s : u"Payments & Balances ("_s + title + u')') +
                   (never ? u" - never paid off: the first 100 years"_s : QString()));
    showNeverEnding();
    // After a print run, the title and the strip are refreshed but the views keep their months,
    // rows and cells. The mark holds for this one activation only.
    if (m_printMark) {
        m_printMark = false;
        return;
    }
    if (m_engine)
        m_infoPanels.fill(m_reductionTexts);

    // Each view restarts at creditor 1 and the first month, with last up to 4 months on: for a
    // 2-month schedule, first is month 1 and last month 2.
    for (View& view : m_views) {
        const PayoffSchedule* schedule = m_engine ? &m_engine->Schedule() : nullptr;
        view.position.first = schedule ? schedule->Head() : nullptr;
        view.position.last = view.position.first;
        for (int i = 0; i < 4 && view.position.last && schedule->Next(view.position.last); ++i)
            view.position.last = schedule->Next(view.position.last);
        view.position.topRow = 1;
    }
    // clearView empties every panel first, so that rows and columns beyond the new plan's
    // creditors and months show nothing left from an earlier showing.
    for (ViewKind kind : {PaymentView, BalanceView}) {
        clearView(kind);
        fillFirstColumns(kind);
        fillGrid(kind);
    }
}

// A schedule that is never paid off says why and what pledge ends it, in a strip under the
// buttons that the window grows by while it is needed.
void TShowPmt1::showNeverEnding()
{
    // An empty notice means the plan ends; the strip is then hidden and the window keeps its
    // design height.
    const QString notice = m_engine ? fromCp1252(WithPledgeNeverEndingNotice(*m_engine)) : QString();
    m_neverEnds->setText(notice);
    m_neverEnds->setAccessibleName(notice);
    m_neverEnds->setVisible(!notice.isEmpty());
    int windowHeight = DesignHeight;
    if (!notice.isEmpty()) {
        const int stripWidth = DesignWidth - 16;
        // heightForWidth depends on the word wrap set in the constructor. A notice wrapping to 40
        // pixels makes the window 452 + 40 + 8 = 500 high.
        const int textHeight = m_neverEnds->heightForWidth(stripWidth);
        m_neverEnds->setGeometry(8, DesignHeight, stripWidth, textHeight);
        windowHeight += textHeight + 8;
    }
    // The minimum height keeps the strip from being cut off; with no notice it returns to 452.
    setMinimumHeight(windowHeight);
    resize(width(), windowHeight);
}

// ---- Filling ----------------------------------------------------------------------------

int TShowPmt1::creditorCount() const
{
    // Clamped to 0..MaxCreditors, so a negative count shows no rows at all.
    return m_engine ? std::clamp<int>(m_engine->Plan().CreditorCount, 0, MaxCreditors) : 0;
}

// k is the plan's 1-based creditor index; callers pass only 1..creditorCount() and call this only
// with an engine set.
QString TShowPmt1::creditorName(int k) const
{
    // The name as it is: a panel shows plain text, so "R&D" needs no doubled ampersand.
    return fromCp1252(m_engine->Plan().CreditorName[k].str());
}

void TShowPmt1::setCell(QLabel* panel, const QString& caption, const QString& text)
{
    // Every grid write passes a caption naming the panel's place, such as a creditor name with the
    // month label, alongside the text it shows.
    showValue(panel, caption, text);
}

void TShowPmt1::clearView(ViewKind kind)
{
    View& view = m_views[kind];
    // For the names and first column only data rows are blanked, so their headings keep
    // createGrid's texts. Month headings, row 0 of each cell column, are blanked too because
    // fillGrid rewrites them.
    for (int r = 1; r <= Rows; ++r) {
        setCell(view.names[static_cast<std::size_t>(r)], u"Row "_s + QString::number(r), QString());
        setCell(view.firstColumn[static_cast<std::size_t>(r)], u"Row "_s + QString::number(r), QString());
    }
    for (int c = 1; c <= Columns; ++c)
        for (int r = 0; r <= Rows; ++r)
            setCell(view.cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)],
                    u"Column "_s + QString::number(c), QString());
}

void TShowPmt1::fillFirstColumns(ViewKind kind)
{
    View& view = m_views[kind];
    const bool payments = kind == PaymentView;
    const int count = creditorCount();
    for (int r = 1; r <= Rows; ++r) {
        // With topRow 3, data row 1 shows creditor 3 and row 6 shows creditor 8.
        const int k = view.position.topRow + r - 1;
        QLabel* name = view.names[static_cast<std::size_t>(r)];
        QLabel* first = view.firstColumn[static_cast<std::size_t>(r)];
        // Rows past the last creditor are blanked: with 4 creditors and topRow 1, rows 5 and 6
        // stay empty.
        if (r > count || k > count) {
            setCell(name, u"Row "_s + QString::number(r), QString());
            setCell(first, u"Row "_s + QString::number(r), QString());
            continue;
        }
        const QString creditor = creditorName(k);
        setCell(name, u"Creditor"_s, creditor);
        const PlanValues& plan = m_engine->Plan();
        const long double amount = payments ? plan.Payment[k].value() : plan.Balance[k].value();
        setCell(first, creditor + (payments ? u", Min Pmt"_s : u", Start Bal"_s),
                dollars(nearestDollar(amount)));
    }
    // The start total adds each creditor's rounded balance over all creditors, not just the
    // visible ones. It therefore matches the column's own figures and does not change as the view
    // scrolls.
    if (!payments) {
        std::int64_t total = 0;
        for (int k = 1; k <= count; ++k)
            total += nearestDollar(m_engine->Plan().Balance[k].value());
        setCell(m_balanceOwed[0], u"Remaining Balance, Start Bal"_s, dollars(total));
    }
}

void TShowPmt1::fillGrid(ViewKind kind)
{
    View& view = m_views[kind];
    const bool payments = kind == PaymentView;
    const int count = creditorCount();
    const int rows = std::min(count, Rows);
    const TScheduleMonth* month = view.position.first;
    // The month number of the first column shown (1 is the plan's first month).
    std::int32_t number = 1;
    for (const TScheduleMonth* m = m_engine->Schedule().Head(); m && m != month;
         m = m_engine->Schedule().Next(m))
        ++number;
    for (int c = 1; c <= Columns; ++c, ++number) {
        auto& column = view.cells[static_cast<std::size_t>(c)];
        // Once a short schedule runs out, every later column also takes this branch, because month
        // stays null.
        if (!month) {
            // Past the schedule's end: the column stays empty.
            for (int r = 0; r <= Rows; ++r)
                setCell(column[static_cast<std::size_t>(r)], u"Column "_s + QString::number(c), QString());
            if (!payments)
                setCell(m_balanceOwed[static_cast<std::size_t>(c)], u"Remaining Balance"_s, QString());
            continue;
        }
        const QString label = fromCp1252(month->DateLabel.str());
        setCell(column[0], u"Column "_s + QString::number(c), label);
        // The changes are looked up by month number, not by the label shown.
        markPlannedChanges(column[0], number);
        for (int r = 1; r <= Rows; ++r) {
            QLabel* cell = column[static_cast<std::size_t>(r)];
            const int k = view.position.topRow + r - 1;
            if (r > rows || k > count) {
                setCell(cell, label, QString());
                continue;
            }
            const auto slot = static_cast<std::size_t>(k);
            // The schedule's amounts are already whole dollars and are shown as they are.
            const std::int64_t amount = payments ? month->Payments[slot] : month->Balances[slot];
            setCell(cell, creditorName(k) + u", "_s + label, dollars(amount));
        }
        // Only the balance view has the row of totals per month, BalOwed1..5 under columns 1..5.
        if (!payments)
            setCell(m_balanceOwed[static_cast<std::size_t>(c)], u"Remaining Balance, "_s + label,
                    dollars(month->TotalBalance()));
        month = m_engine->Schedule().Next(month);
    }
    // nameView runs after the cells are drawn, so the accessible name describes what is now shown.
    nameView(kind);
}

// A month in which planned changes take effect: its heading in italics, the changes in its
// tooltip and in what a screen reader is told of it.
void TShowPmt1::markPlannedChanges(QLabel* heading, std::int32_t month)
{
    // The month is 1-based from the plan's start year. An empty result clears both the tooltip and
    // the description.
    const std::string changes = ChangesInMonthText(m_engine->Plan(), m_engine->Calendar().StartYear, month);
    const QString said = changes.empty() ? QString() : u"Planned: "_s + fromCp1252(changes);
    heading->setToolTip(said);
    heading->setAccessibleDescription(said);
    QFont face = heading->font();
    // Italics are set both ways because heading panels are reused: a column scrolled from a month
    // with changes to one without must lose them.
    face.setItalic(!said.isEmpty());
    heading->setFont(face);
}

void TShowPmt1::refill(ViewKind kind)
{
    // Both parts are redrawn because a row move changes the creditors in every column. Moves
    // between months only need fillGrid, since the first column does not depend on the month.
    fillFirstColumns(kind);
    fillGrid(kind);
}

// ---- Scrolling --------------------------------------------------------------------------

void TShowPmt1::rowUp(ViewKind kind)
{
    Position& p = m_views[kind].position;
    // topRow 1 already shows the first creditor.
    if (p.topRow < 2) {
        m_platform.beep(BeepSound::Standard);
        return;
    }
    --p.topRow;
    refill(kind);
}

void TShowPmt1::rowDown(ViewKind kind)
{
    Position& p = m_views[kind].position;
    // topRow + 5 is the creditor in data row 6; once it reaches the count, the last creditor is
    // showing. With 8 creditors topRow stops at 3 (showing 3 to 8), and with 6 or fewer it never
    // moves.
    if (p.topRow + 5 >= creditorCount()) {
        m_platform.beep(BeepSound::Standard);
        return;
    }
    ++p.topRow;
    refill(kind);
}

void TShowPmt1::columnLeft(ViewKind kind)
{
    Position& p = m_views[kind].position;
    const PayoffSchedule* schedule = m_engine ? &m_engine->Schedule() : nullptr;
    // first and last move together and keep their distance; since last is never before first,
    // Prev(last) exists whenever Prev(first) does.
    if (!schedule || !p.first || !schedule->Prev(p.first)) {
        m_platform.beep(BeepSound::Standard);
        return;
    }
    p.first = schedule->Prev(p.first);
    p.last = schedule->Prev(p.last);
    fillGrid(kind);
}

void TShowPmt1::columnRight(ViewKind kind)
{
    Position& p = m_views[kind].position;
    const PayoffSchedule* schedule = m_engine ? &m_engine->Schedule() : nullptr;
    // If Next(last) exists, so does Next(first), so both can step right together.
    if (!schedule || !p.last || !schedule->Next(p.last)) {
        m_platform.beep(BeepSound::Standard);
        return;
    }
    p.first = schedule->Next(p.first);
    p.last = schedule->Next(p.last);
    fillGrid(kind);
}

// A screen is 4 months: the month at one edge ends up at the other.
void TShowPmt1::screenLeft(ViewKind kind)
{
    Position& p = m_views[kind].position;
    const PayoffSchedule* schedule = m_engine ? &m_engine->Schedule() : nullptr;
    if (!schedule || !p.first || !schedule->Prev(p.first)) {
        m_platform.beep(BeepSound::Standard);
        return;
    }
    // The move stops at the schedule's head: from month 3, Page Up moves two months and first
    // becomes month 1.
    for (int i = 0; i < 4 && schedule->Prev(p.first); ++i) {
        p.first = schedule->Prev(p.first);
        p.last = schedule->Prev(p.last);
    }
    fillGrid(kind);
}

void TShowPmt1::screenRight(ViewKind kind)
{
    Position& p = m_views[kind].position;
    const PayoffSchedule* schedule = m_engine ? &m_engine->Schedule() : nullptr;
    if (!schedule || !p.last || !schedule->Next(p.last)) {
        m_platform.beep(BeepSound::Standard);
        return;
    }
    // The move stops at the schedule's end, so near the end Page Down may move fewer than 4
    // months.
    for (int i = 0; i < 4 && schedule->Next(p.last); ++i) {
        p.first = schedule->Next(p.first);
        p.last = schedule->Next(p.last);
    }
    fillGrid(kind);
}

void TShowPmt1::firstMonth(ViewKind kind)
{
    Position& p = m_views[kind].position;
    const PayoffSchedule* schedule = m_engine ? &m_engine->Schedule() : nullptr;
    if (!schedule || !p.first || !schedule->Prev(p.first)) {
        m_platform.beep(BeepSound::Standard);
        return;
    }
    while (schedule->Prev(p.first)) {
        p.first = schedule->Prev(p.first);
        p.last = schedule->Prev(p.last);
    }
    fillGrid(kind);
}

void TShowPmt1::lastMonth(ViewKind kind)
{
    Position& p = m_views[kind].position;
    const PayoffSchedule* schedule = m_engine ? &m_engine->Schedule() : nullptr;
    if (!schedule || !p.last || !schedule->Next(p.last)) {
        m_platform.beep(BeepSound::Standard);
        return;
    }
    // last ends on the schedule's final month, with first the same number of months before it as
    // before.
    while (schedule->Next(p.last)) {
        p.first = schedule->Next(p.first);
        p.last = schedule->Next(p.last);
    }
    fillGrid(kind);
}

// ---- The views' keys --------------------------------------------------------------------

void TShowPmt1::makeViewKeys()
{
    // The titles come after the design's tab stops, which keep their order; the first of them
    // still takes the focus when the window opens.
    QList<QWidget*> stops;
    // The walk follows the focus chain from this dialog round to itself, in the design's tab
    // order.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->window() == this)
            stops << w;
    for (QLabel* title : {viewTitle(PaymentView), viewTitle(BalanceView)}) {
        // StrongFocus lets a click or Tab focus the title, and the filter routes its key presses
        // to eventFilter.
        title->setFocusPolicy(Qt::StrongFocus);
        title->installEventFilter(this);
        title->setAccessibleDescription(u"Arrows move a row or a month, Page Up and Page Down a screen, "
                                        u"Home and End to the first and last month"_s);
        stops << title;
    }
    // Each stop is chained to the next, so the titles come last and the design's first stop still
    // comes first.
    for (qsizetype i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1], stops[i]);
}

bool TShowPmt1::eventFilter(QObject* watched, QEvent* event)
{
    for (const ViewKind kind : {PaymentView, BalanceView})
        if (event->type() == QEvent::KeyPress && watched == viewTitle(kind)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Shift, Ctrl or Alt leaves the key to Qt, but the keypad modifier is allowed, so
            // keypad arrows, Home and End still scroll.
            if (key->modifiers() & ~Qt::KeypadModifier)
                return QDialog::eventFilter(watched, event);
            // viewKeyPress returns false for keys it does not use, so those keys go on to the
            // title as usual.
            return viewKeyPress(kind, key->key());
        }
    return QDialog::eventFilter(watched, event);
}

QLabel* TShowPmt1::viewTitle(ViewKind kind) const
{
    return kind == PaymentView ? m_ui->BalanceTitle : m_ui->Panel3;
}

bool TShowPmt1::viewKeyPress(ViewKind kind, int key)
{
    switch (key) {
    case Qt::Key_Up: rowUp(kind); break;
    case Qt::Key_Down: rowDown(kind); break;
    case Qt::Key_Left: columnLeft(kind); break;
    case Qt::Key_Right: columnRight(kind); break;
    case Qt::Key_PageUp: screenLeft(kind); break;
    case Qt::Key_PageDown: screenRight(kind); break;
    case Qt::Key_Home: firstMonth(kind); break;
    case Qt::Key_End: lastMonth(kind); break;
    default: return false;
    }
    return true;
}

// The view's title tells a screen reader where the view stands.
void TShowPmt1::nameView(ViewKind kind)
{
    QLabel* title = viewTitle(kind);
    const Position& p = m_views[kind].position;
    // The name is rebuilt from the title's visible text each time, so the position is never
    // appended twice.
    QString name = title->text();
    if (p.first && p.last) {
        const int count = creditorCount();
        name += u": "_s + fromCp1252(p.first->DateLabel.str()) + u" to "_s +
                fromCp1252(p.last->DateLabel.str()) + u", creditors "_s +
                QString::number(std::min(p.topRow, count)) + u" to "_s +
                QString::number(std::min(p.topRow + Rows - 1, count));
    }
    title->setAccessibleName(name);
}

void TShowPmt1::align(ViewKind to, ViewKind from)
{
    // topRow and both months are copied, so the two grids show the same creditors and months; the
    // source view is not redrawn.
    m_views[to].position = m_views[from].position;
    refill(to);
}

void TShowPmt1::PArrowUpClick()
{
    rowUp(PaymentView);
}
void TShowPmt1::PArrowDnClick()
{
    rowDown(PaymentView);
}
void TShowPmt1::PArrowLClick()
{
    columnLeft(PaymentView);
}
void TShowPmt1::PArrowRClick()
{
    columnRight(PaymentView);
}
void TShowPmt1::PArrowLLClick()
{
    screenLeft(PaymentView);
}
void TShowPmt1::PArrowRRClick()
{
    screenRight(PaymentView);
}
void TShowPmt1::BArrowUpClick()
{
    rowUp(BalanceView);
}
void TShowPmt1::BArrowDnClick()
{
    rowDown(BalanceView);
}
void TShowPmt1::BArrowLClick()
{
    columnLeft(BalanceView);
}
void TShowPmt1::BArrowRClick()
{
    columnRight(BalanceView);
}
void TShowPmt1::BArrowLLClick()
{
    screenLeft(BalanceView);
}
void TShowPmt1::BArrowRRClick()
{
    screenRight(BalanceView);
}

void TShowPmt1::BtnCalcMPClick()
{
    align(BalanceView, PaymentView);
}

void TShowPmt1::BitBtn2Click()
{
    align(PaymentView, BalanceView);
}

// ---- The other buttons ------------------------------------------------------------------

void TShowPmt1::ComboBox1Change()
{
    static const char* const hints[] = {
        "Click here to print the Payment Schedule",
        "Click here to print the Balance Report",
        "Click here to print the Summary Report",
        "Click here to print All 3 reports",
    };
    const int item = m_ui->ReportChoice->currentIndex();
    // A cleared combo box reports -1, and the previous hint then stays.
    if (item < 0 || item > 3)
        return;
    const QString hint = QString::fromLatin1(hints[item]);
    m_ui->PrintBtn->setToolTip(hint);
    m_ui->PrintBtn->setAccessibleDescription(hint);
}

void TShowPmt1::PrintBtnClick()
{
    if (!m_engine)
        return;
    const std::string date = ShortDateText(m_platform.today());
    const ScheduleReportInput schedule{m_engine->Schedule(), m_engine->Plan(), m_engine->Calendar().StartYear,
                                       date, m_engine->Result(Scenario::FPP).NeverEnds};
    const PayoffSummaryInput summary{m_engine->Plan(), m_reductionTexts, date,
                                     m_engine->Calendar().StartYear};
    // "All Reports" prints the three as three jobs, each with its own page numbers.
    const int item = m_ui->ReportChoice->currentIndex();
    // The jobs capture schedule and summary by reference, so they must not outlive this call;
    // RunPrintJobs runs inside it.
    std::vector<PrintJob> jobs;
    // The combo's items are 0 Payment Schedule, 1 Balance Report, 2 Summary Report and 3 all
    // three, in that order.
    if (item == 0 || item == 3)
        jobs.push_back(
            {u"Printing Payment Schedule"_s, [&](ReportCanvas& c) { PrintPaymentSchedule(c, schedule); }});
    if (item == 1 || item == 3)
        jobs.push_back(
            {u"Printing Balance Report"_s, [&](ReportCanvas& c) { PrintBalanceReport(c, schedule); }});
    if (item == 2 || item == 3)
        jobs.push_back(
            {u"Printing Summary Report"_s, [&](ReportCanvas& c) { PrintPayoffSummary(c, summary); }});
    // The window is active again after the print dialog: the mark keeps the views where they
    // were.
    RunPrintJobs(m_platform,
                 {this, *m_printStatus, m_ui->PrintBtn,
                  [this] {
                      // FormActivate clears the mark at once, so only this one activation skips
                      // reloading the views.
                      m_printMark = true;
                      FormActivate();
                  }},
                 jobs);
}

void TShowPmt1::BitBtn3Click()
{
    close();
}

void TShowPmt1::BitBtn1Click()
{
    m_platform.showHelp(u"PmtBalScreen"_s);
}

void TShowPmt1::ExportBtnClick()
{
    // Without an engine there is no schedule, and nothing is exported.
    if (m_engine)
        ExportScheduleCsv(m_platform, this, *m_engine, m_planFileTitle);
}

// Beyond the design: the balances as a chart and the whole schedule as one table.
BalanceChartWindow* TShowPmt1::chartWindow()
{
    // It is made once with this window as parent, so later clicks reuse it and Qt deletes it with
    // this window.
    if (!m_chartWindow)
        m_chartWindow = new BalanceChartWindow(m_platform, this);
    return m_chartWindow;
}

void TShowPmt1::ChartBtnClick()
{
    // Without an engine there is no schedule, and the chart is not opened.
    if (m_engine)
        chartWindow()->Open(*m_engine, m_planFileTitle);
}

} // namespace pq
