// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/mainwindow.h"

#include "gui/app/creditorgrid.h"

#include "core/document/creditorrows.h"
#include "core/text/codepage.h"
#include "core/text/moneytext.h"
#include "gui/platform/fittedtext.h"
#include "gui/platform/platform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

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

// The client area of the window and where things sit on it, in pixels at 100 %.
constexpr int ClientWidth = 632;
constexpr int ClientHeight = 434;
constexpr int SettingsBarHeight = 58;
constexpr int ListTop = SettingsBarHeight;
constexpr int ListHeight = 262;
constexpr int GridLeft = 8;
// Inside the list panel.
constexpr int HeadingTop = 8;
constexpr int GridTop = HeadingTop + 20;
constexpr int VisibleRows = 10;
constexpr int RowHeight = 20;         // the height of TotalBarCreditors
constexpr int NumberColumnWidth = 28; // the width of TotalBarCreditors
constexpr int HeadingWidths[5] = {132, 48, 102, 102, 102};
constexpr int ButtonWidth = 72;
constexpr int ButtonHeight = 25;
constexpr int AnalysisTop = ListTop + ListHeight + 8;
constexpr int AnalysisHeight = 76;
constexpr int StatusTop = ClientHeight - 22;

const QColor ListColour(0, 64, 128);        // behind the creditor list
const QColor AnalysisColour(255, 255, 232); // the two analysis panels

// The design's fonts are sized in pixels. Where the named face is missing, the first
// Arial-compatible face the desktop has takes its place, so captions keep their widths.
QFont designFont(const QString& face, int pixelHeight)
{
    QFont font;
    font.setFamilies({face, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}

QFont controlFont()
{
    return designFont(QStringLiteral("MS Sans Serif"), 11);
}
QFont gridFont()
{
    return designFont(QStringLiteral("MS Sans Serif"), 13);
}
QFont windowFont()
{
    return designFont(QStringLiteral("Arial"), 12);
}

QString fromCp1252(const std::string& bytes)
{
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

// Text typed in a window, as the plan's code page holds it. A character the code page lacks
// cannot be part of a number or a stored name, so it becomes "?" (which reads as no number).
std::string toCp1252(const QString& text)
{
    if (auto bytes = Utf8ToCp1252(text.toStdString()))
        return *bytes;
    std::string out;
    for (const char32_t c : text.toStdU32String()) {
        const auto byte = CodePointToCp1252(c);
        out += byte ? *byte : '?';
    }
    return out;
}

QLabel* makePanel(QWidget* parent, const QString& name, const QString& text, QFrame::Shadow shadow,
                  Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setLineWidth(1);
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    panel->setForegroundRole(QPalette::ButtonText);
    return panel;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(controlFont());
    button->setToolTip(hint);
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}

QComboBox* makeCombo(QWidget* parent, const QString& name, const QStringList& items, const QString& hint,
                     const QString& accessibleName)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);
    box->setFont(controlFont());
    box->addItems(items);
    box->setToolTip(hint);
    box->setAccessibleName(accessibleName);
    // A tab stop: a keyboard user reaches every setting, and the arrow keys choose as a
    // click on the list does.
    box->setFocusPolicy(Qt::StrongFocus);
    // The list drops down under the box, as many lines as the box allows, whatever the
    // desktop's style would do with a list that does not fit.
    box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    return box;
}

} // namespace

TMainForm::TMainForm(Platform& platform, QWidget* parent) : QMainWindow(parent), m_platform(platform)
{
    setObjectName(QStringLiteral("MainForm"));
    createControls();
    createMenus();
    connectHandlers();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::createControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("MainFormClient"));
    client->setFont(windowFont());
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    // The settings bar.
    struct Setting {
        QLabel*& label;
        const char* name;
        const char* caption;
        int x;
    };
    const int monthX = 10, strategyX = 152, pledgeX = 350, planX = 486;
    for (const Setting& s : {Setting{StartDateLabel, "Label4", "Start Date", monthX},
                             Setting{StrategyLabel, "Label5", "Payoff Strategy", strategyX},
                             Setting{PledgeMoneyLabel, "Label6", "Pledge Money", pledgeX},
                             Setting{RepaymentPlanLabel, "Label7", "Repayment Plan", planX}}) {
        s.label = new QLabel(QString::fromLatin1(s.caption), client);
        s.label->setObjectName(QString::fromLatin1(s.name));
        s.label->setGeometry(s.x, 8, 130, 16);
    }
    const int comboTop = 26, comboHeight = 24;
    cboxStartMonth =
        makeCombo(client, QStringLiteral("cboxStartMonth"),
                  {u"Jan"_s, u"Feb"_s, u"Mar"_s, u"Apr"_s, u"May"_s, u"Jun"_s, u"Jul"_s, u"Aug"_s, u"Sep"_s,
                   u"Oct"_s, u"Nov"_s, u"Dec"_s},
                  QStringLiteral("Month you start your repayment plan"), QStringLiteral("Start Date month"));
    cboxStartMonth->setMaxVisibleItems(12);
    cboxStartMonth->setGeometry(monthX, comboTop, 62, comboHeight);
    cboxStartYear =
        makeCombo(client, QStringLiteral("cboxStartYear"), {},
                  QStringLiteral("Year you start your repayment plan"), QStringLiteral("Start Date year"));
    cboxStartYear->setMaxVisibleItems(7);
    cboxStartYear->setGeometry(monthX + 66, comboTop, 68, comboHeight);
    StartDateLabel->setBuddy(cboxStartMonth);
    cboxStrategy = makeCombo(client, QStringLiteral("cboxStrategy"),
                             {u"Annual Percentage Rate"_s, u"Quick Elimination"_s, u"Custom Arrangement"_s},
                             QString::fromLatin1(StrategyHints[strategy::AnnualPercentageRate]),
                             QStringLiteral("Payoff Strategy"));
    cboxStrategy->setGeometry(strategyX, comboTop, 188, comboHeight);
    StrategyLabel->setBuddy(cboxStrategy);
    btnPledgeMoney =
        makeButton(client, QStringLiteral("btnPledgeMoney"), QStringLiteral("$0.00"), PledgeHint);
    btnPledgeMoney->setAccessibleName(QStringLiteral("Pledge Money: $0.00"));
    // A tab stop as the settings beside it; Enter presses it as Space does.
    btnPledgeMoney->setFocusPolicy(Qt::StrongFocus);
    btnPledgeMoney->setAutoDefault(true);
    btnPledgeMoney->setGeometry(pledgeX, comboTop, 126, comboHeight);
    PledgeMoneyLabel->setBuddy(btnPledgeMoney);
    cboxPlan =
        makeCombo(client, QStringLiteral("cboxPlan"), {u"Immediate"_s, u"Deferred"_s},
                  QString::fromLatin1(PlanHints[repayment::Immediate]), QStringLiteral("Repayment Plan"));
    cboxPlan->setGeometry(planX, comboTop, 136, comboHeight);
    RepaymentPlanLabel->setBuddy(cboxPlan);

    // The list: headings, grid, totals and list buttons on the dark blue panel.
    ListPanel = new QFrame(client);
    ListPanel->setObjectName(QStringLiteral("ListPanel"));
    ListPanel->setGeometry(0, ListTop, ClientWidth, ListHeight);
    ListPanel->setAutoFillBackground(true);
    QPalette listPalette = ListPanel->palette();
    listPalette.setColor(QPalette::Window, ListColour);
    ListPanel->setPalette(listPalette);

    sgridCreditorInfo = new CreditorGrid(GridRows, GridColumns, ListPanel);
    sgridCreditorInfo->setRowsInUse([this] { return int(m_plan.CreditorCount); });
    sgridCreditorInfo->setObjectName(QStringLiteral("sgridCreditorInfo"));
    sgridCreditorInfo->setAccessibleName(QStringLiteral("Creditors"));
    sgridCreditorInfo->setFont(gridFont());
    // The headings are panels of their own; the grid's hidden header names the columns for
    // screen readers.
    sgridCreditorInfo->setHorizontalHeaderLabels(
        {QStringLiteral("Row"), QStringLiteral("Creditor Name"), QStringLiteral("APR"),
         QStringLiteral("Current Balance"), QStringLiteral("Monthly Pmt"), QStringLiteral("Payment Cap")});
    sgridCreditorInfo->horizontalHeader()->hide();
    sgridCreditorInfo->verticalHeader()->hide();
    sgridCreditorInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgridCreditorInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    sgridCreditorInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgridCreditorInfo->setShowGrid(true);
    sgridCreditorInfo->setWordWrap(false);
    sgridCreditorInfo->setTextElideMode(Qt::ElideNone);
    sgridCreditorInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgridCreditorInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgridCreditorInfo->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    sgridCreditorInfo->verticalScrollBar()->setTracking(true);
    sgridCreditorInfo->setCornerButtonEnabled(false);
    sgridCreditorInfo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgridCreditorInfo->verticalHeader()->setMinimumSectionSize(1);
    sgridCreditorInfo->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgridCreditorInfo->horizontalHeader()->setMinimumSectionSize(1);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            auto* item = new QTableWidgetItem;
            if (column == 0) {
                // The fixed column of row numbers: grey, never selected.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().brush(QPalette::Button));
                item->setForeground(palette().brush(QPalette::ButtonText));
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            // The rate and the amounts are padded with spaces to line up at their right ends;
            // with any font the desktop has, right alignment keeps them lined up.
            item->setTextAlignment((column >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            sgridCreditorInfo->setItem(row, column, item);
        }
    }

    // As a string grid starts: on the first row, and the keyboard's place in the window.
    sgridCreditorInfo->setCurrentCell(0, 1);
    sgridCreditorInfo->setFocus();

    TotalBarCreditors =
        makePanel(ListPanel, QStringLiteral("TotalBarCreditors"), QStringLiteral("0"), QFrame::Sunken);
    TotalBarCreditors->setAccessibleName(QStringLiteral("Number of creditors"));
    const int frame = sgridCreditorInfo->frameWidth();
    const int columnsLeft = GridLeft + frame + NumberColumnWidth;
    // The headings; the grid takes its column widths from them when the window is created.
    QLabel** headings[5] = {&StringGridLabelCreditorName, &StringGridLabelAPR, &StringGridLabelCurrentBalance,
                            &StringGridLabelMonthlyPmt, &StringGridLabelPaymentCap};
    const char* headingNames[5] = {"StringGridLabelCreditorName", "StringGridLabelAPR",
                                   "StringGridLabelCurrentBalance", "StringGridLabelMonthlyPmt",
                                   "StringGridLabelPaymentCap"};
    const char* headingCaptions[5] = {"Creditor Name", "APR", "Current Balance", "Monthly Pmt",
                                      "Payment Cap"};
    int x = columnsLeft;
    int columnLeft[6] = {GridLeft + frame};
    for (int i = 0; i < 5; ++i) {
        *headings[i] = makePanel(ListPanel, QString::fromLatin1(headingNames[i]),
                                 QString::fromLatin1(headingCaptions[i]), QFrame::Raised);
        (*headings[i])->setGeometry(x, HeadingTop, HeadingWidths[i], RowHeight);
        columnLeft[i + 1] = x;
        x += HeadingWidths[i];
    }
    const int gridWidth = 2 * frame + (x - columnsLeft) + NumberColumnWidth +
                          sgridCreditorInfo->verticalScrollBar()->sizeHint().width();
    sgridCreditorInfo->setGeometry(GridLeft, GridTop, gridWidth, 2 * frame + VisibleRows * RowHeight);

    const int totalsTop = GridTop + 2 * frame + VisibleRows * RowHeight + 4;
    TotalBarCreditors->setGeometry(columnLeft[0], totalsTop, NumberColumnWidth, RowHeight);
    TotalBarCreditors->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TotalBarDescription =
        makePanel(ListPanel, QStringLiteral("TotalBarDescription"), QStringLiteral("Totals"), QFrame::Raised);
    TotalBarDescription->setGeometry(columnLeft[1], totalsTop, HeadingWidths[0] + HeadingWidths[1],
                                     RowHeight);
    TotalBarBalance = makePanel(ListPanel, QStringLiteral("TotalBarBalance"), QStringLiteral("$0.00 "),
                                QFrame::Sunken, Qt::AlignRight);
    TotalBarBalance->setAccessibleName(QStringLiteral("Total Current Balance"));
    TotalBarBalance->setGeometry(columnLeft[3], totalsTop, HeadingWidths[2], RowHeight);
    TotalBarPayment = makePanel(ListPanel, QStringLiteral("TotalBarPayment"), QStringLiteral("$0.00 "),
                                QFrame::Sunken, Qt::AlignRight);
    TotalBarPayment->setAccessibleName(QStringLiteral("Total Monthly Pmt"));
    TotalBarPayment->setGeometry(columnLeft[4], totalsTop, HeadingWidths[3], RowHeight);
    for (QLabel* total : {TotalBarCreditors, TotalBarBalance, TotalBarPayment}) {
        total->setBackgroundRole(QPalette::Base);
        total->setForegroundRole(QPalette::Text);
        total->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    // The list buttons beside the grid.
    const int buttonsX = ClientWidth - 8 - ButtonWidth;
    struct ListButton {
        QPushButton*& button;
        const char* name;
        const char* caption;
        const char* hint;
        int y;
    };
    for (const ListButton& b :
         {ListButton{btnSort, "btnSort", "Sort", "Sorts records by Payoff Strategy", GridTop},
          ListButton{btnAdd, "btnAdd", "Add...", "Adds a new record", GridTop + 40},
          ListButton{btnEdit, "btnEdit", "Edit...", "Changes the highlited record", GridTop + 70},
          ListButton{btnDelete, "btnDelete", "Delete", "Deletes the highlighted record", GridTop + 100},
          ListButton{btnMoveUp, "btnMoveUp", "Move Up", "Moves the highlighted record up one row",
                     GridTop + 140},
          ListButton{btnMoveDn, "btnMoveDn", "Move Dn", "Moves the highlighted record down one row",
                     GridTop + 170}}) {
        b.button = makeButton(ListPanel, QString::fromLatin1(b.name), QString::fromLatin1(b.caption),
                              QString::fromLatin1(b.hint));
        b.button->setGeometry(buttonsX, b.y, ButtonWidth, ButtonHeight);
    }

    // The two analysis panels, each on a black shadow.
    struct Analysis {
        QLabel*& label;
        QPushButton*& button;
        const char* panelName;
        const char* labelName;
        const char* buttonName;
        const char* text;
        const char* caption;
        int x;
    };
    const int panelWidth = (ClientWidth - 8 * 3 - 4) / 2;
    for (const Analysis& a :
         {Analysis{DebtAnalysisDescription, IndividualBtn, "IndividualPanel", "Label2", "IndividualBtn",
                   "Click this button to perform financial analysis and play \"what-if\" on each "
                   "debt listed above.",
                   "Debt Analysis", 8},
          Analysis{DebtReductionDescription, MultipleBtn, "MultiplePanel", "Label3", "MultipleBtn",
                   "Click this button to formulate a rapid debt repayment plan on the entire "
                   "group of debts listed above.",
                   "Debt Reduction", 8 + panelWidth + 12}}) {
        auto* shadow = new QFrame(client);
        shadow->setObjectName(QString::fromLatin1(a.panelName) + QStringLiteral("Shadow"));
        shadow->setGeometry(a.x + 4, AnalysisTop + 4, panelWidth, AnalysisHeight);
        shadow->setAutoFillBackground(true);
        QPalette shadowPalette = shadow->palette();
        shadowPalette.setColor(QPalette::Window, Qt::black);
        shadow->setPalette(shadowPalette);

        auto* panel = new QFrame(client);
        panel->setObjectName(QString::fromLatin1(a.panelName));
        panel->setGeometry(a.x, AnalysisTop, panelWidth, AnalysisHeight);
        panel->setFrameStyle(QFrame::Box | QFrame::Plain);
        panel->setLineWidth(1);
        panel->setAutoFillBackground(true);
        QPalette panelPalette = panel->palette();
        panelPalette.setColor(QPalette::Window, AnalysisColour);
        panelPalette.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(panelPalette);
        panel->setAccessibleName(QString::fromLatin1(a.caption));

        a.label = new QLabel(QString::fromLatin1(a.text), panel);
        a.label->setObjectName(QString::fromLatin1(a.labelName));
        a.label->setWordWrap(true);
        a.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        const int buttonW = 112, buttonH = 30;
        a.label->setGeometry(8, 4, panelWidth - buttonW - 24, AnalysisHeight - 8);
        a.button =
            makeButton(panel, QString::fromLatin1(a.buttonName), QString::fromLatin1(a.caption), QString());
        a.button->setGeometry(panelWidth - buttonW - 10, (AnalysisHeight - buttonH) / 2, buttonW, buttonH);
    }

    // The status bar.
    StatusBarFileLabel = new QLabel(QStringLiteral(" File:"), client);
    StatusBarFileLabel->setObjectName(QStringLiteral("StatusBarFileLabel"));
    StatusBarFileLabel->setGeometry(2, StatusTop + 2, 40, 18);
    StatusBarFileName =
        makePanel(client, QStringLiteral("StatusBarFileName"), QString(), QFrame::Sunken, Qt::AlignRight);
    StatusBarFileName->setAccessibleName(QStringLiteral("File: none"));
    StatusBarFileName->setGeometry(44, StatusTop + 2, 460, 18);
    StatusBarFileLabel->setBuddy(StatusBarFileName);
    StatusBarModified =
        makePanel(client, QStringLiteral("StatusBarModified"), QString(), QFrame::Sunken, Qt::AlignLeft);
    StatusBarModified->setAccessibleName(QStringLiteral("Not modified"));
    StatusBarModified->setGeometry(508, StatusTop + 2, ClientWidth - 510, 18);
    StatusBarModified->setIndent(4);
    StatusBarFileName->setIndent(4);
}

void TMainForm::createMenus()
{
    menuFile = menuBar()->addMenu(QStringLiteral("&File"));
    menuFile->setObjectName(QStringLiteral("menuFile"));
    auto add = [this](QMenu* menu, QAction*& action, const char* name, const char* caption,
                      QKeySequence::StandardKey key) {
        action = menu->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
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
    };
    add(menuFile, menuNew, "menuNew", "&New", QKeySequence::New);
    add(menuFile, menuOpen, "menuOpen", "&Open...", QKeySequence::Open);
    menuFile->addSeparator();
    add(menuFile, menuSave, "menuSave", "&Save", QKeySequence::Save);
    add(menuFile, menuSaveAs, "menuSaveAs", "Save &As...", QKeySequence::SaveAs);
    menuFile->addSeparator();
    add(menuFile, menuDelete, "menuDelete", "&Delete", QKeySequence::UnknownKey);
    menuFile->addSeparator();
    add(menuFile, menuExit, "menuExit", "E&xit", QKeySequence::Quit);

    menuHelp = menuBar()->addMenu(QStringLiteral("Help"));
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    add(menuHelp, Help1, "Help1", "Contents", QKeySequence::HelpContents);
    add(menuHelp, menuAbout, "menuAbout", "About...", QKeySequence::UnknownKey);
}

void TMainForm::connectHandlers()
{
    connect(cboxStartMonth, &QComboBox::activated, this, &TMainForm::cboxStartMonthChange);
    connect(cboxStartYear, &QComboBox::activated, this, &TMainForm::cboxStartYearChange);
    connect(cboxStrategy, &QComboBox::activated, this, &TMainForm::cboxStrategyChange);
    connect(btnPledgeMoney, &QPushButton::clicked, this, &TMainForm::btnPledgeMoneyClick);
    connect(cboxPlan, &QComboBox::activated, this, &TMainForm::cboxPlanChange);

    connect(sgridCreditorInfo, &CreditorGrid::movedBelowList, this, &TMainForm::sgridCreditorInfoClick);
    connect(sgridCreditorInfo, &CreditorGrid::addRequested, this, &TMainForm::btnAddClick);
    connect(sgridCreditorInfo, &CreditorGrid::editRequested, this, &TMainForm::btnEditClick);
    connect(sgridCreditorInfo, &CreditorGrid::deleteRequested, this, &TMainForm::btnDeleteClick);
    connect(btnAdd, &QPushButton::clicked, this, &TMainForm::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TMainForm::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TMainForm::btnDeleteClick);
    connect(btnMoveUp, &QPushButton::clicked, this, &TMainForm::btnMoveUpClick);
    connect(btnMoveDn, &QPushButton::clicked, this, &TMainForm::btnMoveDnClick);
    connect(btnSort, &QPushButton::clicked, this, &TMainForm::btnSortClick);
    connect(IndividualBtn, &QPushButton::clicked, this, &TMainForm::IndividualBtnClick);
    connect(MultipleBtn, &QPushButton::clicked, this, &TMainForm::MultipleBtnClick);

    connect(menuFile, &QMenu::aboutToShow, this, &TMainForm::menuFileClick);
    connect(menuNew, &QAction::triggered, this, &TMainForm::menuNewClick);
    connect(menuOpen, &QAction::triggered, this, &TMainForm::menuOpenClick);
    connect(menuSave, &QAction::triggered, this, &TMainForm::menuSaveClick);
    connect(menuSaveAs, &QAction::triggered, this, &TMainForm::menuSaveAsClick);
    connect(menuDelete, &QAction::triggered, this, &TMainForm::menuDeleteClick);
    connect(menuExit, &QAction::triggered, this, &TMainForm::menuExitClick);
    connect(Help1, &QAction::triggered, this, &TMainForm::Help1Click);
    connect(menuAbout, &QAction::triggered, this, &TMainForm::menuAboutClick);
}

void TMainForm::FormCreate()
{
    // Grid geometry from the panels around it, so the columns sit under their headings.
    sgridCreditorInfo->verticalHeader()->setDefaultSectionSize(TotalBarCreditors->height());
    sgridCreditorInfo->setColumnWidth(0, TotalBarCreditors->width());
    const QLabel* headings[5] = {StringGridLabelCreditorName, StringGridLabelAPR,
                                 StringGridLabelCurrentBalance, StringGridLabelMonthlyPmt,
                                 StringGridLabelPaymentCap};
    for (int i = 0; i < 5; ++i)
        sgridCreditorInfo->setColumnWidth(i + 1, headings[i]->width());

    SelectCurrentYear();
    // The help pages are built into the program; there is no help file to point at.
    setWindowTitle(QStringLiteral("Payquell v1.1"));
    DisablePlanCommands();
    m_document.New(m_platform);
    ShowPlanSettings();
    ShowFileName();
    MarkUnmodified();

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

// A cell keeps the list's text under its own role; what it shows is derived from it.
constexpr int ListTextRole = Qt::UserRole;

QString TMainForm::cellText(int column, int row) const
{
    const QTableWidgetItem* item = sgridCreditorInfo->item(row, column);
    return item ? item->data(ListTextRole).toString() : QString();
}

void TMainForm::setCellText(int column, int row, const QString& text)
{
    QTableWidgetItem* item = sgridCreditorInfo->item(row, column);
    if (!item)
        return;
    item->setData(ListTextRole, text);
    const QString whole = visibleText(text);
    // The text of a cell keeps clear of the grid line and the focus frame on either side.
    const int margin =
        sgridCreditorInfo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, sgridCreditorInfo) + 1;
    const int room = sgridCreditorInfo->columnWidth(column) - 2 * margin - sgridCreditorInfo->lineWidth();
    const QString shown = fittedText(whole, sgridCreditorInfo->fontMetrics(), room);
    item->setText(shown);
    item->setToolTip(shown == whole ? QString() : whole.trimmed());
    item->setData(Qt::AccessibleTextRole, whole.trimmed());
}

void TMainForm::clearRow(int row)
{
    for (int column = 0; column < GridColumns; ++column)
        setCellText(column, row, QString());
}

int TMainForm::selectedRow() const
{
    const int row = sgridCreditorInfo->currentRow();
    return row < 0 ? 0 : row;
}

void TMainForm::selectRow(int row)
{
    row = std::clamp(row, 0, GridRows - 1);
    sgridCreditorInfo->setCurrentCell(row, 1); // scrolls it into view when the window shows
}

QString TMainForm::aprCellText(long double apr)
{
    std::string text = TwoDecimalText(apr);
    if (text.size() == 4)
        text = "  " + text;
    return fromCp1252(text);
}

QString TMainForm::moneyCellText(long double amount)
{
    return fromCp1252(FormatMoneyColumn(amount));
}

void TMainForm::FillGridFromPlan()
{
    const int count = std::clamp<int>(m_plan.CreditorCount, 0, MaxCreditors);
    for (int slot = 1; slot <= count; ++slot) {
        const int row = slot - 1;
        setCellText(1, row, fromCp1252(m_plan.CreditorName[slot].str()));
        setCellText(2, row, aprCellText(m_plan.Apr[slot]));
        setCellText(3, row, moneyCellText(m_plan.Balance[slot]));
        setCellText(4, row, moneyCellText(m_plan.Payment[slot]));
        setCellText(5, row, moneyCellText(m_plan.PaymentCap[slot]));
    }
}

void TMainForm::ReadGridIntoPlan()
{
    std::vector<CreditorRowTexts> rows;
    const int count = std::clamp<int>(m_plan.CreditorCount, 0, MaxCreditors);
    for (int row = 0; row < count; ++row)
        rows.push_back({toCp1252(cellText(1, row)), toCp1252(cellText(2, row)), toCp1252(cellText(3, row)),
                        toCp1252(cellText(4, row)), toCp1252(cellText(5, row))});
    ReadCreditorRows(rows, m_plan);
}

void TMainForm::UpdateTotals()
{
    m_document.UpdateTotals();
    ShowTotals();
}

void TMainForm::ShowTotals()
{
    const PlanSums& sums = m_document.Totals();
    if (sums.Count == 0) {
        showTotals(QStringLiteral("0"), QStringLiteral("$0.00 "), QStringLiteral("$0.00 "));
        return;
    }
    for (int row = 0; row < sums.Count; ++row)
        setCellText(0, row, QStringLiteral(" %1").arg(row + 1));
    showTotals(QString::number(sums.Count),
               QStringLiteral("$") + fromCp1252(FormatMoney(sums.Balance)) + QStringLiteral(" "),
               QStringLiteral("$") + fromCp1252(FormatMoney(sums.Payment)) + QStringLiteral(" "));
}

void TMainForm::showTotals(const QString& count, const QString& balance, const QString& payment)
{
    showValue(TotalBarCreditors, QStringLiteral("Number of creditors"), count);
    showValue(TotalBarBalance, QStringLiteral("Total Current Balance"), balance);
    showValue(TotalBarPayment, QStringLiteral("Total Monthly Pmt"), payment);
}

// --- Marks and command enabling ---

void TMainForm::MarkModified()
{
    StatusBarModified->setText(QStringLiteral("Modified"));
    StatusBarModified->setAccessibleName(QStringLiteral("Modified"));
    m_document.SetModified(true);
}

void TMainForm::MarkUnmodified()
{
    StatusBarModified->setText(QString());
    StatusBarModified->setAccessibleName(QStringLiteral("Not modified"));
    m_document.SetModified(false);
}

void TMainForm::EnablePlanCommands()
{
    for (QAction* action : {menuSave, menuSaveAs})
        action->setEnabled(true);
    for (QPushButton* button : {IndividualBtn, MultipleBtn})
        button->setEnabled(true);
}

void TMainForm::DisablePlanCommands()
{
    for (QAction* action : {menuSave, menuSaveAs})
        action->setEnabled(false);
    for (QPushButton* button : {IndividualBtn, MultipleBtn})
        button->setEnabled(false);
}

// --- Settings ---

void TMainForm::fillStartYears(int currentYear)
{
    // Ten years ahead of today, so a plan can start in any year a user may plan for.
    const int lastYear = std::max(2025, currentYear + 10);
    const int listed = cboxStartYear->count();
    for (int year = FirstListedYear + listed; year <= lastYear; ++year)
        cboxStartYear->addItem(QString::number(year));
}

void TMainForm::readStartYear()
{
    m_document.SetStartYear(static_cast<std::int16_t>(cboxStartYear->currentText().left(4).toInt()));
}

void TMainForm::SelectCurrentYear()
{
    const int year = m_platform.today().year;
    fillStartYears(year);
    int index = cboxStartYear->findText(QString::number(year));
    if (index < 0)
        index = 5; // "1995", for a clock set before the first listed year
    cboxStartYear->setCurrentIndex(index);
    readStartYear();
}

void TMainForm::ShowPlanSettings()
{
    cboxStartMonth->setCurrentIndex(m_plan.StartMonth - 1);
    if (m_plan.Strategy <= strategy::CustomArrangement)
        cboxStrategy->setCurrentIndex(m_plan.Strategy);
    showPledge(m_plan.PledgeMoney);
    if (m_plan.RepaymentPlan <= repayment::Deferred)
        cboxPlan->setCurrentIndex(m_plan.RepaymentPlan);
}

void TMainForm::showPledge(long double amount)
{
    const QString whole = QStringLiteral("$") + fromCp1252(TwoDecimalText(amount));
    // The caption keeps clear of the button's bevel; an amount wider than the button is cut
    // visibly, and its whole figure joins the hint.
    const int room = btnPledgeMoney->width() - 12;
    const QString shown = fittedText(whole, btnPledgeMoney->fontMetrics(), room);
    btnPledgeMoney->setText(shown);
    btnPledgeMoney->setToolTip(shown == whole ? PledgeHint : whole + QLatin1Char('\n') + PledgeHint);
    btnPledgeMoney->setAccessibleName(QStringLiteral("Pledge Money: ") + whole);
}

void TMainForm::cboxStartMonthChange()
{
    m_plan.StartMonth = static_cast<std::int16_t>(cboxStartMonth->currentIndex() + 1);
    MarkModified();
}

void TMainForm::cboxStartYearChange()
{
    readStartYear();
}

void TMainForm::cboxStrategyChange()
{
    MarkModified();
    const int index = cboxStrategy->currentIndex();
    if (index < 0 || index >= static_cast<int>(std::size(StrategyHints)))
        return;
    m_plan.Strategy = static_cast<std::uint8_t>(index); // the items stand in strategy order
    cboxStrategy->setToolTip(QString::fromLatin1(StrategyHints[index]));
}

void TMainForm::cboxPlanChange()
{
    MarkModified();
    const int index = cboxPlan->currentIndex();
    if (index < 0 || index >= static_cast<int>(std::size(PlanHints)))
        return;
    m_plan.RepaymentPlan = static_cast<std::uint8_t>(index); // Immediate, then Deferred
    cboxPlan->setToolTip(QString::fromLatin1(PlanHints[index]));
}

void TMainForm::btnPledgeMoneyClick()
{
    for (;;) {
        MarkModified();
        const std::optional<QString> typed = m_platform.inputBox(
            this, QStringLiteral("New Pledge Money"), QStringLiteral("Enter Pledge Money Amount"),
            fromCp1252(TwoDecimalText(m_plan.PledgeMoney)));
        if (!typed)
            return;
        Real6 amount;
        try {
            amount = ReadDecimal(toCp1252(*typed)).value;
        } catch (const Real6Overflow&) {
            // More than a plan can hold: refused, and asked again.
            m_platform.beep(BeepSound::Simple);
            m_platform.messageBox(
                this, QStringLiteral("$") + *typed + QStringLiteral(" is too large an amount to pledge."),
                MessageKind::Error, MessageButtons::Ok);
            continue;
        }
        if (amount >= 200.0L) {
            m_platform.beep(BeepSound::Default);
            const MessageAnswer answer = m_platform.messageBox(
                this,
                QStringLiteral("$") + *typed +
                    QStringLiteral(" is a large amount. Are you sure you want to pledge this much "
                                   "extra money each and every month?"),
                MessageKind::Confirmation, MessageButtons::YesNo);
            if (answer != MessageAnswer::Yes)
                continue;
        }
        m_plan.PledgeMoney = amount;
        showPledge(amount);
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
