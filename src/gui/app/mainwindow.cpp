// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/mainwindow.h"

#include "core/reduction/pledgetoend.h"

#include "gui/app/creditorgrid.h"
#include "gui/app/creditorlistmodel.h"

#include "core/document/creditorrows.h"
#include "core/text/moneyamount.h"
#include "core/text/moneytext.h"
#include "gui/kit/accessibleroles.h"
#include "gui/kit/fittedtext.h"
#include "gui/kit/formlook.h"
#include "gui/platform/platform.h"
#include "print/qtcodepage.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QUndoStack>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace pq {

namespace {

// The hints of the strategy and repayment-plan boxes, by the value each item stands for.
constexpr const char* StrategyHints[] = {
    "Entries sorted by annual percentage rate",
    "Entries sorted by how fast they can be paid off",
    "Entries not sorted.  You determine the order",
};
constexpr const char* PlanHints[] = {
    "Pledge Money used immediately",
    "Pledge Money use deferred by one month",
};

const QString PledgeHint = QStringLiteral("Click to change Pledge Money amount");

} // namespace

TMainForm::TMainForm(Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_platform(platform), m_ui(std::make_unique<Ui::TMainForm>())
{
    m_ui->setupUi(this);
    applyFormLook(this);
    setUpGrid();
    fitGridToStyle();
    setUpMenuKeys();
    setUpHistory();
    connectHandlers();
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The history empties itself as it goes, after the menus it would show that in are gone.
    m_history->disconnect(this);
}

// The creditor grid's rows and cells: a fixed grey column of row numbers, the name on the
// left, the rate and the amounts on the right. The headings are panels of their own; the
// grid's hidden header names the columns for screen readers.
void TMainForm::setUpGrid()
{
    CreditorGrid* grid = m_ui->sgridCreditorInfo;
    m_list = new CreditorListModel(m_document, this);
    // The fixed column of row numbers: grey, never selected.
    m_list->setNumberColours(palette().brush(QPalette::Button), palette().brush(QPalette::ButtonText));
    m_list->setFitter(
        [grid](int column, const QString& whole) { return grid->fittedCellText(column, whole); });
    grid->setModel(m_list);
    grid->setRowsInUse([this] { return int(plan().CreditorCount); });
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->hide();
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
    }
    grid->verticalScrollBar()->setTracking(true);
    // As a string grid starts: on the first row, and the keyboard's place in the window.
    grid->setCurrentCell(0, 1);
    grid->setFocus();
}

// mainwindow.ui places the grid for the frame and scroll bar of the style it was drawn with;
// the headings and the totals bar move with the frame this style draws, and the grid takes
// the width of its columns and this style's scroll bar, so every column stays under its
// heading.
void TMainForm::fitGridToStyle()
{
    CreditorGrid* grid = m_ui->sgridCreditorInfo;
    const int frame = grid->frameWidth();
    const int rowHeight = m_ui->TotalBarCreditors->height();
    const int numberWidth = m_ui->TotalBarCreditors->width();
    std::array<int, GridColumns> columnLeft{grid->x() + frame};
    int x = columnLeft[0] + numberWidth;
    for (int i = 0; i < GridColumns - 1; ++i) {
        QLabel* heading = headings()[static_cast<std::size_t>(i)];
        heading->move(x, heading->y());
        columnLeft[static_cast<std::size_t>(i) + 1] = x;
        x += heading->width();
    }
    grid->resize(2 * frame + (x - columnLeft[1]) + numberWidth +
                     grid->verticalScrollBar()->sizeHint().width(),
                 2 * frame + VisibleRows * rowHeight);
    const int totalsTop = grid->y() + grid->height() + 4;
    m_ui->TotalBarCreditors->move(columnLeft[0], totalsTop);
    m_ui->TotalBarDescription->move(columnLeft[1], totalsTop);
    m_ui->TotalBarBalance->move(columnLeft[3], totalsTop);
    m_ui->TotalBarPayment->move(columnLeft[4], totalsTop);
}

std::array<QLabel*, TMainForm::GridColumns - 1> TMainForm::headings() const
{
    return {m_ui->StringGridLabelCreditorName, m_ui->StringGridLabelAPR, m_ui->StringGridLabelCurrentBalance,
            m_ui->StringGridLabelMonthlyPmt, m_ui->StringGridLabelPaymentCap};
}

// The menu commands' keys, as the desktop binds them, work while the menus are closed.
void TMainForm::setUpMenuKeys()
{
    const std::pair<QAction*, QKeySequence::StandardKey> commands[] = {
        {m_ui->menuNew, QKeySequence::New},
        {m_ui->menuOpen, QKeySequence::Open},
        {m_ui->menuSave, QKeySequence::Save},
        {m_ui->menuSaveAs, QKeySequence::SaveAs},
        {m_ui->menuDelete, QKeySequence::UnknownKey},
        {m_ui->menuExit, QKeySequence::Quit},
        {m_ui->Help1, QKeySequence::HelpContents},
        {m_ui->menuAbout, QKeySequence::UnknownKey},
        {m_ui->menuCompareOrders, QKeySequence::UnknownKey},  // Ctrl+K, from the layout file
        {m_ui->menuPlannedChanges, QKeySequence::UnknownKey}, // Ctrl+J, from the layout file
        {m_ui->menuProgress, QKeySequence::UnknownKey},       // Ctrl+G, from the layout file
    };
    for (const auto& [action, key] : commands) {
        if (key != QKeySequence::UnknownKey) {
            // Some desktops bind no key to Quit or Save As; Ctrl+Q and Ctrl+Shift+S are what
            // users of every other expect.
            QList<QKeySequence> keys = QKeySequence::keyBindings(key);
            if (keys.isEmpty() && key == QKeySequence::Quit)
                keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
            if (keys.isEmpty() && key == QKeySequence::SaveAs)
                keys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
            action->setShortcuts(keys);
        }
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action); // the shortcut works while the menu is closed
    }
}

void TMainForm::connectHandlers()
{
    connect(m_ui->cboxStartMonth, &QComboBox::activated, this, &TMainForm::cboxStartMonthChange);
    connect(m_ui->cboxStartYear, &QComboBox::activated, this, &TMainForm::cboxStartYearChange);
    connect(m_ui->cboxStrategy, &QComboBox::activated, this, &TMainForm::cboxStrategyChange);
    connect(m_ui->btnPledgeMoney, &QPushButton::clicked, this, &TMainForm::btnPledgeMoneyClick);
    connect(m_ui->cboxPlan, &QComboBox::activated, this, &TMainForm::cboxPlanChange);
    // The hints follow the value shown, also when a plan's opening sets it.
    connect(m_ui->cboxStrategy, &QComboBox::currentIndexChanged, this, &TMainForm::showSettingHints);
    connect(m_ui->cboxPlan, &QComboBox::currentIndexChanged, this, &TMainForm::showSettingHints);
    // Screen readers hear each box by what it sets and its value: "Start month: Jan".
    for (QComboBox* box : {m_ui->cboxStartMonth, m_ui->cboxStartYear, m_ui->cboxStrategy, m_ui->cboxPlan})
        nameBySetting(box);

    connect(m_ui->sgridCreditorInfo, &CreditorGrid::movedBelowList, this, &TMainForm::sgridCreditorInfoClick);
    connect(m_ui->sgridCreditorInfo, &CreditorGrid::addRequested, this, &TMainForm::btnAddClick);
    connect(m_ui->sgridCreditorInfo, &CreditorGrid::editRequested, this, &TMainForm::btnEditClick);
    connect(m_ui->sgridCreditorInfo, &CreditorGrid::deleteRequested, this, &TMainForm::btnDeleteClick);
    connect(m_ui->btnAdd, &QPushButton::clicked, this, &TMainForm::btnAddClick);
    connect(m_ui->btnEdit, &QPushButton::clicked, this, &TMainForm::btnEditClick);
    connect(m_ui->btnDelete, &QPushButton::clicked, this, &TMainForm::btnDeleteClick);
    connect(m_ui->btnMoveUp, &QPushButton::clicked, this, &TMainForm::btnMoveUpClick);
    connect(m_ui->btnMoveDn, &QPushButton::clicked, this, &TMainForm::btnMoveDnClick);
    connect(m_ui->btnSort, &QPushButton::clicked, this, &TMainForm::btnSortClick);
    connect(m_ui->IndividualBtn, &QPushButton::clicked, this, &TMainForm::IndividualBtnClick);
    connect(m_ui->MultipleBtn, &QPushButton::clicked, this, &TMainForm::MultipleBtnClick);

    connect(m_ui->menuFile, &QMenu::aboutToShow, this, &TMainForm::menuFileClick);
    connect(m_ui->menuNew, &QAction::triggered, this, &TMainForm::menuNewClick);
    connect(m_ui->menuOpen, &QAction::triggered, this, &TMainForm::menuOpenClick);
    connect(m_ui->menuSave, &QAction::triggered, this, &TMainForm::menuSaveClick);
    connect(m_ui->menuImportCsv, &QAction::triggered, this, &TMainForm::menuImportCsvClick);
    connect(m_ui->menuSaveAs, &QAction::triggered, this, &TMainForm::menuSaveAsClick);
    connect(m_ui->menuDelete, &QAction::triggered, this, &TMainForm::menuDeleteClick);
    connect(m_ui->menuExit, &QAction::triggered, this, &TMainForm::menuExitClick);
    connect(m_ui->Help1, &QAction::triggered, this, &TMainForm::Help1Click);
    connect(m_ui->menuAbout, &QAction::triggered, this, &TMainForm::menuAboutClick);
    connect(m_ui->menuCompareOrders, &QAction::triggered, this, &TMainForm::CompareOrdersClick);
    connect(m_ui->menuPlannedChanges, &QAction::triggered, this, &TMainForm::PlannedChangesClick);
    connect(m_ui->menuProgress, &QAction::triggered, this, &TMainForm::ProgressClick);
}

void TMainForm::FormCreate()
{
    // Grid geometry from the panels around it, so the columns sit under their headings.
    m_ui->sgridCreditorInfo->verticalHeader()->setDefaultSectionSize(m_ui->TotalBarCreditors->height());
    m_ui->sgridCreditorInfo->setColumnWidth(0, m_ui->TotalBarCreditors->width());
    for (int i = 0; i < GridColumns - 1; ++i)
        m_ui->sgridCreditorInfo->setColumnWidth(i + 1, headings()[static_cast<std::size_t>(i)]->width());

    SelectCurrentYear();
    // The help pages are built into the program; there is no help file to point at.
    setWindowTitle(QStringLiteral("Payquell v1.1"));
    DisablePlanCommands();
    m_document.New(m_platform);
    ShowPlanSettings();
    ShowFileName();
    showModifiedMark();

    // Centred on the screen the window opens on.
    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    update();
}

void TMainForm::bringForward()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// --- The grid ---

QString TMainForm::cellText(int column, int row) const
{
    return m_list->listText(row, column);
}

int TMainForm::selectedRow() const
{
    const int row = m_ui->sgridCreditorInfo->currentRow();
    return row < 0 ? 0 : row;
}

void TMainForm::selectRow(int row)
{
    row = std::clamp(row, 0, GridRows - 1);
    m_ui->sgridCreditorInfo->setCurrentCell(row, 1); // scrolls it into view when the window shows
}

void TMainForm::FillGridFromPlan()
{
    m_list->refresh();
}

void TMainForm::ReadGridIntoPlan()
{
    m_document.KeepListedFigures();
}

void TMainForm::UpdateTotals()
{
    m_document.UpdateTotals();
    ShowTotals();
}

void TMainForm::ShowTotals()
{
    const PlanSums& sums = m_document.Totals();
    m_list->refresh(); // the row numbers
    if (sums.Count == 0) {
        showTotals(QStringLiteral("0"), QStringLiteral("$0.00 "), QStringLiteral("$0.00 "));
        return;
    }
    showTotals(QString::number(sums.Count),
               QStringLiteral("$") + fromCp1252(FormatMoney(sums.Balance)) + QStringLiteral(" "),
               QStringLiteral("$") + fromCp1252(FormatMoney(sums.Payment)) + QStringLiteral(" "));
}

void TMainForm::showTotals(const QString& count, const QString& balance, const QString& payment)
{
    showValue(m_ui->TotalBarCreditors, QStringLiteral("Number of creditors"), count);
    showValue(m_ui->TotalBarBalance, QStringLiteral("Total Current Balance"), balance);
    showValue(m_ui->TotalBarPayment, QStringLiteral("Total Monthly Pmt"), payment);
    showPlanWarning();
}

// A quiet word beside the totals when the plan as it stands is never paid off, even with its
// pledge: that it is, and the pledge that ends it, in sight; the debts and the reasons too in
// its hint and in what a screen reader is told. No message box.
void TMainForm::showPlanWarning()
{
    if (!m_neverEnds) {
        QLabel* payment = m_ui->TotalBarPayment;
        QWidget* panel = payment->parentWidget();
        m_neverEnds = new QLabel(panel);
        m_neverEnds->setObjectName(QStringLiteral("lblNeverEnds"));
        const int left = payment->x() + payment->width() + 6;
        const int top = payment->y() - 3;
        m_neverEnds->setGeometry(left, top, panel->width() - left - 4,
                                 std::min(payment->height() + 8, panel->height() - top - 1));
        m_neverEnds->setWordWrap(true);
        m_neverEnds->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_neverEnds->setTextFormat(Qt::PlainText);
        m_neverEnds->setStyleSheet(QStringLiteral("QLabel { color: #ffd84a; font-weight: bold; }"));
    }
    const std::string warning =
        plan().CreditorCount > 0 ? PlanNeverEndsWarning(plan(), m_document.StartYear()) : std::string();
    const QString notice = fromCp1252(warning);
    // The notice's last line is the pledge that ends the plan.
    const QString cure = notice.section(QLatin1Char('\n'), -1);
    QFont face = m_neverEnds->parentWidget()->font();
    face.setBold(true);
    // The warning sign where the face has it, else an exclamation mark: many faces, the
    // packaged ones among them, have no U+26A0, and an empty box would say nothing.
    const QString sign =
        QFontMetrics(face).inFontUcs4(0x26A0) ? QStringLiteral("\u26A0") : QStringLiteral("!");
    m_neverEnds->setText(notice.isEmpty() ? QString() : sign + QStringLiteral(" Never paid off. ") + cure);
    // The two lines beside the totals hold it: a larger figure takes a slightly smaller face.
    fitWordsToHeight(m_neverEnds, face);
    m_neverEnds->setToolTip(notice);
    m_neverEnds->setAccessibleName(notice);
    m_neverEnds->setVisible(!notice.isEmpty());
}

// --- Marks and command enabling ---

void TMainForm::MarkModified()
{
    m_document.SetModified(true);
    showModifiedMark();
}

void TMainForm::MarkUnmodified()
{
    m_document.SetModified(false);
    showModifiedMark();
}

void TMainForm::showModifiedMark()
{
    const bool modified = m_document.Modified();
    m_ui->StatusBarModified->setText(modified ? QStringLiteral("Modified") : QString());
    m_ui->StatusBarModified->setAccessibleName(modified ? QStringLiteral("Modified")
                                                        : QStringLiteral("Not modified"));
}

void TMainForm::EnablePlanCommands()
{
    for (QAction* action : {m_ui->menuSave, m_ui->menuSaveAs})
        action->setEnabled(true);
    for (QPushButton* button : {m_ui->IndividualBtn, m_ui->MultipleBtn})
        button->setEnabled(true);
}

void TMainForm::DisablePlanCommands()
{
    for (QAction* action : {m_ui->menuSave, m_ui->menuSaveAs})
        action->setEnabled(false);
    for (QPushButton* button : {m_ui->IndividualBtn, m_ui->MultipleBtn})
        button->setEnabled(false);
}

// --- Settings ---

void TMainForm::fillStartYears(int currentYear)
{
    // Ten years ahead of today, so a plan can start in any year a user may plan for.
    const int lastYear = std::max(2025, currentYear + 10);
    const int listed = m_ui->cboxStartYear->count();
    const int next =
        listed == 0 ? FirstListedYear : m_ui->cboxStartYear->itemText(listed - 1).left(4).toInt() + 1;
    for (int year = next; year <= lastYear; ++year)
        m_ui->cboxStartYear->addItem(QString::number(year));
}

void TMainForm::readStartYear()
{
    m_document.SetStartYear(static_cast<std::int16_t>(m_ui->cboxStartYear->currentText().left(4).toInt()));
}

void TMainForm::SelectCurrentYear()
{
    const int year = m_platform.today().year;
    fillStartYears(year);
    int index = m_ui->cboxStartYear->findText(QString::number(year));
    if (index < 0)
        index = 5; // "1995", for a clock set before the first listed year
    m_ui->cboxStartYear->setCurrentIndex(index);
    m_document.BeginAtYear(static_cast<std::int16_t>(m_ui->cboxStartYear->currentText().left(4).toInt()));
}

void TMainForm::SelectStartYear(int year)
{
    fillStartYears(std::max(year, m_platform.today().year));
    int index = m_ui->cboxStartYear->findText(QString::number(year));
    if (index < 0) {
        // A year before the list's first joins the list in its place.
        index = 0;
        while (index < m_ui->cboxStartYear->count() &&
               m_ui->cboxStartYear->itemText(index).left(4).toInt() < year)
            ++index;
        m_ui->cboxStartYear->insertItem(index, QString::number(year));
    }
    m_ui->cboxStartYear->setCurrentIndex(index);
    readStartYear();
}

void TMainForm::ShowPlanSettings()
{
    const PlanValues& values = plan();
    m_ui->cboxStartMonth->setCurrentIndex(values.StartMonth - 1);
    if (values.Strategy <= strategy::CustomArrangement)
        m_ui->cboxStrategy->setCurrentIndex(values.Strategy);
    showPledge(values.PledgeMoney);
    if (values.RepaymentPlan <= repayment::Deferred)
        m_ui->cboxPlan->setCurrentIndex(values.RepaymentPlan);
}

void TMainForm::showPledge(long double amount)
{
    const QString whole = QStringLiteral("$") + fromCp1252(TwoDecimalText(amount));
    // The caption keeps clear of the button's bevel; an amount wider than the button is cut
    // visibly, and its whole figure joins the hint.
    const int room = m_ui->btnPledgeMoney->width() - 12;
    const QString shown = fittedText(whole, m_ui->btnPledgeMoney->fontMetrics(), room);
    m_ui->btnPledgeMoney->setText(shown);
    m_ui->btnPledgeMoney->setToolTip(shown == whole ? PledgeHint : whole + QLatin1Char('\n') + PledgeHint);
    m_ui->btnPledgeMoney->setAccessibleName(QStringLiteral("Pledge Money: ") + whole);
    showPlanWarning();
}

void TMainForm::cboxStartMonthChange()
{
    const PlanStep step = beginPlanChange();
    m_document.SetStartMonth(static_cast<std::int16_t>(m_ui->cboxStartMonth->currentIndex() + 1));
    showModifiedMark();
    endPlanChange(step, QStringLiteral("Start Month"));
}

void TMainForm::cboxStartYearChange()
{
    const PlanStep step = beginPlanChange();
    const std::int16_t before = m_document.StartYear();
    readStartYear();
    // Payquell's own plan file holds the year, so another year is a change to save; a .PQL
    // holds none.
    if (m_document.Format() == PlanFileFormat::Payquell && m_document.StartYear() != before) {
        m_document.SetModified(true);
        showModifiedMark();
    }
    endPlanChange(step, QStringLiteral("Start Year"));
}

void TMainForm::cboxStrategyChange()
{
    const int index = m_ui->cboxStrategy->currentIndex();
    if (index < 0 || index >= static_cast<int>(std::size(StrategyHints)))
        return; // no item chosen
    const PlanStep step = beginPlanChange();
    m_document.SetStrategy(static_cast<std::uint8_t>(index)); // the items stand in strategy order
    showModifiedMark();
    showPlanWarning();
    endPlanChange(step, QStringLiteral("Strategy"));
}

void TMainForm::cboxPlanChange()
{
    const int index = m_ui->cboxPlan->currentIndex();
    if (index < 0 || index >= static_cast<int>(std::size(PlanHints)))
        return; // no item chosen
    const PlanStep step = beginPlanChange();
    m_document.SetRepaymentPlan(static_cast<std::uint8_t>(index)); // Immediate, then Deferred
    showModifiedMark();
    showPlanWarning();
    endPlanChange(step, QStringLiteral("Repayment Plan"));
}

void TMainForm::showSettingHints()
{
    const auto hint = [](QComboBox* box, const auto& hints) {
        const int index = box->currentIndex();
        if (index >= 0 && index < static_cast<int>(std::size(hints)))
            box->setToolTip(QString::fromLatin1(hints[static_cast<std::size_t>(index)]));
    };
    hint(m_ui->cboxStrategy, StrategyHints);
    hint(m_ui->cboxPlan, PlanHints);
}

void TMainForm::btnPledgeMoneyClick()
{
    const PlanStep step = beginPlanChange();
    for (;;) {
        MarkModified(); // every press, also when the question is cancelled
        const std::optional<QString> typed = m_platform.inputBox(
            this, QStringLiteral("New Pledge Money"), QStringLiteral("Enter Pledge Money Amount"),
            fromCp1252(TwoDecimalText(plan().PledgeMoney)));
        if (!typed)
            return;
        // A dollar sign, thousands commas and blanks around are taken as typed on a cheque;
        // what is still no amount, or is below nothing, is refused with a word and asked
        // again, never read as nothing. An emptied box is no pledge.
        const MoneyAmount typedAmount = ReadMoneyAmount(toCp1252(*typed));
        const QString figure = fromCp1252(typedAmount.Figure);
        const auto refuse = [this](const QString& message) {
            m_platform.beep(BeepSound::Simple);
            m_platform.messageBox(this, message, MessageKind::Error, MessageButtons::Ok);
        };
        if (typedAmount.Verdict == AmountVerdict::NotAnAmount) {
            refuse(
                QStringLiteral("\"") + typed->trimmed() +
                QStringLiteral("\" is not an amount of money. Type the pledge in dollars and cents, such as "
                               "300 or $1,250.00."));
            continue;
        }
        if (typedAmount.Verdict == AmountVerdict::Negative) {
            refuse(QStringLiteral("\"") + typed->trimmed() +
                   QStringLiteral("\" is less than nothing. Pledge Money is $0.00 or more, such as 300 or "
                                  "$1,250.00."));
            continue;
        }
        if (typedAmount.Verdict == AmountVerdict::TooLarge) {
            // More than a plan can hold: refused, and asked again.
            refuse(QStringLiteral("$") + figure + QStringLiteral(" is too large an amount to pledge."));
            continue;
        }
        const Real6 amount = typedAmount.Value; // 0 for an emptied box
        if (amount >= 200.0L) {
            m_platform.beep(BeepSound::Default);
            const MessageAnswer answer = m_platform.messageBox(
                this,
                QStringLiteral("$") + figure +
                    QStringLiteral(" is a large amount. Are you sure you want to pledge this much "
                                   "extra money each and every month?"),
                MessageKind::Confirmation, MessageButtons::YesNo);
            if (answer != MessageAnswer::Yes)
                continue;
        }
        m_document.SetPledgeMoney(amount);
        showPledge(amount);
        endPlanChange(step, QStringLiteral("Pledge Money"));
        return;
    }
}

// --- Help and About ---

void TMainForm::Help1Click()
{
    m_platform.showHelp(1);
}

void TMainForm::menuAboutClick()
{
    if (m_aboutBox)
        m_aboutBox->exec();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose) {
        event->accept();
        emit closed();
    } else
        event->ignore();
}

} // namespace pq
