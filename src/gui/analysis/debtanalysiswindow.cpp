// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/analysis/debtanalysiswindow.h"

#include "core/analysis/analysistable.h"
#include "core/analysis/analysistexts.h"
#include "core/reports/textreports.h"
#include "core/text/codepage.h"
#include "gui/analysis/numberdialog.h"
#include "gui/platform/designlook.h"
#include "gui/platform/fittedtext.h"
#include "gui/platform/platform.h"
#include "print/pdfreport.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace pq {

namespace {

// The client area and where things sit on it, in pixels at 100 %.
constexpr int ClientWidth = 632;
constexpr int ClientHeight = 453;
constexpr int LeftX = 8;
constexpr int LeftWidth = 196;
constexpr int MiddleX = 212;
constexpr int RightX = 420;
constexpr int PanelWidth = 200;
constexpr int StdPanelHeight = 142;
constexpr int RightPanelHeight = 143;
constexpr int RightPanelGap = 5;
constexpr int RowHeight = 19;
constexpr int EditHeight = 17;
constexpr int GraphTop = StdPanelHeight + 8 + 8;
constexpr int GraphWidth = 196;
constexpr int GraphHeight = 247;
constexpr int ShadowOffset = 5;
constexpr int BarAreaTop = 12;
constexpr int TickSpacing = 20;
constexpr int AxisX = 54;
constexpr int AxisLength = 140;
constexpr int FirstColumnX = AxisX + 14;
constexpr int ColumnWidth = 14;
constexpr int ColumnPitch = 27;
constexpr int GaugeTop = GraphTop + GraphHeight + ShadowOffset + 10;
constexpr int GaugeWidth = 200;
constexpr int GaugeHeight = 12;

const QColor GroundColour(255, 255, 128);
const QColor RecordColour(130, 130, 130);
const QColor PanelColours[PolicyCount] = {QColor(128, 0, 0), QColor(0, 64, 128), QColor(128, 128, 64),
                                          QColor(0, 64, 64)};
const char* const PolicyNames[PolicyCount] = {"Std", "Plus", "Const", "ConstPlus"};

const QString CaptionProperty = QStringLiteral("payquellCaption");

QFont controlFont()
{
    return designFont(QStringLiteral("MS Sans Serif"), 11, true);
}
QFont graphFont()
{
    return designFont(QStringLiteral("Small Fonts"), 8, false);
}

QString fromCore(const std::string& text)
{
    return QString::fromStdString(Cp1252ToUtf8(text));
}

// A shown text in the plan's code page; every text the window shows came from it.
std::string toCore(const QString& text)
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

void fill(QWidget* widget, const QColor& ground, const QColor& text = Qt::black)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

QFrame* makeBox(QWidget* parent, const QString& name, const QRect& geometry, const QColor& ground)
{
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    fill(box, ground);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment = Qt::AlignRight)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// A read-only edit that is no tab stop, flat, black bold on white. Screen readers hear it
// as "<caption>: <text>".
QLineEdit* makeEdit(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFont(controlFont());
    edit->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid black; background: white; color: black; padding: 0px 1px; }"));
    edit->setProperty(CaptionProperty.toLatin1().constData(), caption);
    edit->setAccessibleName(caption + u": "_s);
    return edit;
}

// Shows a text in an edit at once, from its start, and tells screen readers.
void setEditText(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
    // A figure wider than its box (only a hand-made plan has one) is readable in full by
    // pointing at it.
    const int room = edit->contentsRect().width() - 4;
    edit->setToolTip(edit->fontMetrics().horizontalAdvance(text) > room ? text : QString());
    edit->setAccessibleName(edit->property(CaptionProperty.toLatin1().constData()).toString() + u": "_s +
                            text);
    edit->repaint();
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint,
                        const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(controlFont());
    button->setToolTip(hint);
    button->setAccessibleName(caption.isEmpty() ? hint : caption);
    return button;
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
      m_platform(platform)
{
    setObjectName(QStringLiteral("Whatif"));
    setWindowTitle(QStringLiteral("Debt Analysis"));
    m_analysis.SetView(this);
    createControls();
    connectHandlers();
    FormCreate();
}

TWhatif::~TWhatif()
{
    m_analysis.SetView(nullptr);
}

void TWhatif::createControls()
{
    setFixedSize(ClientWidth, ClientHeight);
    setFont(controlFont());
    fill(this, GroundColour);

    // ---- The record panel: "Record Number" n "of" m, the creditor, Prev and Next.
    RecordPanel = makeBox(this, u"RecordPanel"_s, QRect(LeftX, 8, LeftWidth, 196), RecordColour);
    RecordPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    StatusBar = makeBox(RecordPanel, u"StatusBar"_s, QRect(4, 4, LeftWidth - 8, 20), RecordColour);
    const struct {
        QLabel*& box;
        const char* name;
        const char* text;
        int x, width;
    } statusBoxes[] = {{StatusBarLabel, "StatusBarLabel", "Record Number", 0, 92},
                       {StatusBarIndex, "StatusBarIndex", "1", 92, 34},
                       {StatusBarOf, "StatusBarOf", "of", 126, 22},
                       {StatusBarTotal, "StatusBarTotal", "30", 148, LeftWidth - 8 - 148}};
    for (const auto& s : statusBoxes) {
        s.box = makeLabel(StatusBar, QString::fromLatin1(s.name), QString::fromLatin1(s.text),
                          QRect(s.x, 0, s.width, 20), Qt::AlignHCenter);
        s.box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        fill(s.box, palette().color(QPalette::Button), palette().color(QPalette::ButtonText));
    }
    StatusBarIndex->setAccessibleName(u"Record Number 1"_s);
    StatusBarTotal->setAccessibleName(u"of 30"_s);

    const struct {
        QLineEdit*& edit;
        const char* labelName;
        const char* caption;
        const char* editName;
    } recordRows[] = {
        {EditRecordName, "lblRecordName", " Name ", "EditRecordName"},
        {EditRecordAPR, "lblRecordAPR", " APR ", "EditRecordAPR"},
        {EditRecordBal, "lblRecordBal", " Balance ", "EditRecordBal"},
        {EditRecordPmt, "lblRecordPmt", " Min Pmt ", "EditRecordPmt"},
        {EditRecordCap, "lblRecordCap", " Pmt Cap ", "EditRecordCap"},
        {EditRecordPmtPct, "lblRecordPmtPct", " Pmt %", "EditRecordPmtPct"},
    };
    int y = 32;
    for (const auto& r : recordRows) {
        const QString caption = QString::fromLatin1(r.caption);
        QLabel* label =
            makeLabel(RecordPanel, QString::fromLatin1(r.labelName), caption, QRect(4, y, 70, 18));
        fill(label, RecordColour, Qt::white);
        r.edit = makeEdit(RecordPanel, QString::fromLatin1(r.editName), caption.trimmed(),
                          QRect(78, y, LeftWidth - 86, 18));
        label->setBuddy(r.edit);
        y += 22;
    }
    btnPrev =
        makeButton(RecordPanel, u"btnPrev"_s, u"Prev"_s, u"Get previous record"_s, QRect(8, 166, 86, 24));
    btnPrev->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    btnNext = makeButton(RecordPanel, u"btnNext"_s, u"Next"_s, u"Get next record"_s,
                         QRect(LeftWidth - 8 - 86, 166, 86, 24));
    btnNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    btnNext->setLayoutDirection(Qt::RightToLeft); // the arrow on the right

    // ---- The four result panels: Standard in the middle column, the others on the right.
    for (int k = 0; k < PolicyCount; ++k) {
        const Policy policy = static_cast<Policy>(k);
        const bool standard = policy == Policy::Standard;
        const QString prefix = QString::fromLatin1(PolicyNames[k]);
        ResultPanel& p = m_panels[static_cast<std::size_t>(k)];
        p.colour = PanelColours[k];
        const QRect where = standard ? QRect(MiddleX, 8, PanelWidth, StdPanelHeight)
                                     : QRect(RightX, 8 + (k - 1) * (RightPanelHeight + RightPanelGap),
                                             PanelWidth, RightPanelHeight);
        p.panel = makeBox(this, prefix + u"Panel"_s, where, p.colour);
        p.panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        QPalette white = p.panel->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        p.panel->setPalette(white);

        p.title = makeLabel(p.panel, prefix + u"PanelTitle"_s,
                            fromCore(PanelTitle(policy, m_analysis.PlusAmount())),
                            QRect(4, 4, PanelWidth - 8, 18), Qt::AlignHCenter);
        p.title->setFrameStyle(QFrame::Panel | QFrame::Raised);
        fill(p.title, Qt::white, Qt::black);
        p.panel->setAccessibleName(p.title->text());

        int row = 26;
        auto rowLabel = [&](const QString& caption, int x, int width,
                            Qt::Alignment alignment = Qt::AlignRight) {
            return makeLabel(p.panel, QString(), caption, QRect(x, row, width, EditHeight), alignment);
        };
        auto yearsAndMonths = [&](const QString& caption, const QString& yrName, const QString& moName,
                                  QLineEdit*& yr, QLineEdit*& mo) {
            QLabel* label = rowLabel(caption, 2, 90);
            // The years' box is wide enough for "Never", the guard's word for a debt not paid off.
            yr = makeEdit(p.panel, yrName, caption.trimmed() + u" Yr"_s, QRect(94, row, 38, EditHeight));
            rowLabel(u" Yr "_s, 132, 18, Qt::AlignLeft);
            mo = makeEdit(p.panel, moName, caption.trimmed() + u" Mo"_s, QRect(150, row, 28, EditHeight));
            rowLabel(u" Mo "_s, 178, 20, Qt::AlignLeft);
            label->setBuddy(yr);
            row += RowHeight;
        };
        auto single = [&](const QString& caption, const QString& name) {
            QLabel* label = rowLabel(caption, 2, 90);
            QLineEdit* edit =
                makeEdit(p.panel, name, caption.trimmed(), QRect(94, row, PanelWidth - 100, EditHeight));
            label->setBuddy(edit);
            row += RowHeight;
            return edit;
        };
        const QString edit = u"Edit"_s + prefix;
        yearsAndMonths(u"Payoff Time"_s, edit + u"Yr"_s, edit + u"Mo"_s, p.yr, p.mo);
        p.payments = single(u" Total Payments "_s, edit + u"Payments"_s);
        p.interest = single(u"Interest Paid "_s, edit + u"Interest"_s);
        p.money = single(u"Money Paid "_s, edit + u"Money"_s);
        if (standard) {
            p.average = single(u" Avg. Pmt. "_s, edit + u"Average"_s);
            QLabel* line =
                makeLabel(p.panel, u"lblIndustryStandard"_s, u"Industry Standard - Declining Payment"_s,
                          QRect(4, row + 1, PanelWidth - 8, 14), Qt::AlignHCenter);
            // A size smaller than the rows, so the whole line fits across the panel.
            line->setFont(designFont(u"MS Sans Serif"_s, 10, true));
            QPalette yellow = line->palette();
            yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
            line->setPalette(yellow);
        } else {
            p.moneySaved = single(u" Money Saved "_s, edit + u"MoneySaved"_s);
            yearsAndMonths(u" Time Saved "_s, edit + u"YrSaved"_s, edit + u"MoSaved"_s, p.yrSaved, p.moSaved);
        }
    }

    // ---- The graph, on its black shadow.
    Shadow =
        makeBox(this, u"Shadow"_s,
                QRect(MiddleX + ShadowOffset, GraphTop + ShadowOffset, GraphWidth, GraphHeight), Qt::black);
    Graph1 = makeBox(this, u"Graph1"_s, QRect(MiddleX, GraphTop, GraphWidth, GraphHeight), Qt::white);
    Graph1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Graph1->setLineWidth(1);
    Graph1->setFont(graphFont());
    Graph1->setAccessibleName(u"Interest Cost"_s);
    for (int k = 0; k < 10; ++k) {
        const int percent = 100 - 10 * k;
        const int tickY = BarAreaTop + k * TickSpacing;
        QLabel* label =
            makeLabel(Graph1, u"lblGraph%1"_s.arg(percent), QString(), QRect(1, tickY - 5, AxisX - 8, 10));
        label->setFont(graphFont());
        m_scaleLabels[static_cast<std::size_t>(k)] = label;
        makeBox(Graph1, u"Dash%1"_s.arg(percent), QRect(AxisX - 6, tickY, 6, 1), Qt::black);
    }
    makeBox(Graph1, u"VertBar"_s, QRect(AxisX, BarAreaTop, 1, BarColumnPixels + 1), Qt::black);
    makeBox(Graph1, u"HorizBar"_s, QRect(AxisX, BarAreaTop + BarColumnPixels, AxisLength, 1), Qt::black);
    for (int k = 0; k < PolicyCount; ++k) {
        const QString prefix = QString::fromLatin1(PolicyNames[k]);
        auto* column = new QFrame(Graph1);
        column->setObjectName(prefix + u"Bg"_s);
        column->setGeometry(FirstColumnX + k * ColumnPitch, BarAreaTop, ColumnWidth, BarColumnPixels);
        QFrame* bar = makeBox(column, prefix + u"Fg"_s, QRect(0, BarColumnPixels, ColumnWidth, 0), Qt::white);
        m_panels[static_cast<std::size_t>(k)].bar = bar;
    }
    QLabel* graphTitle =
        makeLabel(Graph1, u"lblGraphTitle"_s, u"Interest Cost"_s,
                  QRect(AxisX - 20, BarAreaTop + BarColumnPixels + 8, AxisLength + 20, 16), Qt::AlignHCenter);
    graphTitle->setFont(controlFont());

    // ---- The progress gauge.
    GuageBg = makeBox(this, u"GuageBg"_s, QRect(MiddleX, GaugeTop, GaugeWidth, GaugeHeight), Qt::white);
    GuageBg->setFrameStyle(QFrame::Box | QFrame::Plain);
    GuageBg->setAccessibleName(u"Progress"_s);
    GuageFg = makeBox(GuageBg, u"GuageFg"_s, QRect(0, 0, 0, GaugeHeight), QColor(0, 0, 128));

    // ---- The buttons of the left column.
    const struct {
        QPushButton*& button;
        const char* name;
        const char* hint;
    } calcButtons[PolicyCount] = {
        {BtnCalcStandard, "BtnCalcStandard", "Calculates Minimum Payment From Statement"},
        {BtnCalcPlus, "BtnCalcPlus", "Calculates Payment Plus $"},
        {BtnCalcConst, "BtnCalcConst", "Calculates Payment Held Constant"},
        {BtnCalcConstPlus, "BtnCalcConstPlus", "Calculates Payment Held Const Plus $"},
    };
    y = 212;
    for (int k = 0; k < PolicyCount; ++k) {
        const auto& c = calcButtons[k];
        c.button = makeButton(this, QString::fromLatin1(c.name), QString(), QString::fromLatin1(c.hint),
                              QRect(LeftX, y, LeftWidth, 26));
        c.button->setIcon(calculatorGlyph(PanelColours[k]));
        c.button->setIconSize(QSize(22, 22));
        y += 30;
    }
    lblPlusAmount = makeLabel(this, u"lblPlusAmount"_s, u"Plus Amount"_s, QRect(LeftX, y + 4, 92, 26));
    btnPlusAmount = makeButton(this, u"btnPlusAmount"_s, fromCore(PlusAmountCaption(m_analysis.PlusAmount())),
                               u"Change Plus Amount..."_s, QRect(LeftX + 96, y + 4, LeftWidth - 96, 26));
    btnPlusAmount->setAccessibleName(u"Plus Amount: "_s + btnPlusAmount->text());
    lblPlusAmount->setBuddy(btnPlusAmount);
    y += 40;
    BitBtn1 =
        makeButton(this, u"BitBtn1"_s, u"Help"_s, u"Click here for help"_s, QRect(LeftX, y, LeftWidth, 28));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    BitBtn1->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    y += 36;
    PrintBtn = makeButton(this, u"PrintBtn"_s, u"Print"_s, u"Print Debt Analysis report"_s,
                          QRect(LeftX, y, (LeftWidth - 8) / 2, 30));
    PrintBtn->setIcon(QIcon::fromTheme(u"document-print"_s));
    BitBtn3 = makeButton(this, u"BitBtn3"_s, u"Done"_s, u"All done.  Click here to go back."_s,
                         QRect(LeftX + LeftWidth - (LeftWidth - 8) / 2, y, (LeftWidth - 8) / 2, 30));
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitBtn3->setFocusPolicy(Qt::ClickFocus); // not a tab stop

    // Enter presses the button that has the focus, as Space does.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(true);

    // The print status box over the graph, on its black shadow; shown only while printing.
    const QRect status(MiddleX + 10, GraphTop + 80, GraphWidth - 20, 64);
    PrintShadow = makeBox(this, u"PrintShadow"_s, status.translated(ShadowOffset, ShadowOffset), Qt::black);
    PrintStatus = makeBox(this, u"PrintStatus"_s, status, Qt::white);
    PrintStatus->setFrameStyle(QFrame::Box | QFrame::Plain);
    PrintStatusTitle = makeLabel(PrintStatus, u"PrintStatusTitle"_s, u"Print Status"_s,
                                 QRect(1, 1, status.width() - 2, 20), Qt::AlignHCenter);
    fill(PrintStatusTitle, palette().color(QPalette::Active, QPalette::Highlight),
         palette().color(QPalette::Active, QPalette::HighlightedText));
    lblPrintStatus = makeLabel(PrintStatus, u"lblPrintStatus"_s, QString(),
                               QRect(4, 26, status.width() - 8, 30), Qt::AlignHCenter);
    lblPrintStatus->setWordWrap(true);
    PrintShadow->hide();
    PrintStatus->hide();

    // Tab runs down the left column.
    setTabOrder(btnPrev, btnNext);
    setTabOrder(btnNext, BtnCalcStandard);
    setTabOrder(BtnCalcStandard, BtnCalcPlus);
    setTabOrder(BtnCalcPlus, BtnCalcConst);
    setTabOrder(BtnCalcConst, BtnCalcConstPlus);
    setTabOrder(BtnCalcConstPlus, btnPlusAmount);
}

void TWhatif::connectHandlers()
{
    connect(btnPrev, &QPushButton::clicked, this, &TWhatif::btnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TWhatif::btnNextClick);
    connect(BtnCalcStandard, &QPushButton::clicked, this, &TWhatif::BtnCalcStandardClick);
    connect(BtnCalcPlus, &QPushButton::clicked, this, &TWhatif::BtnCalcPlusClick);
    connect(BtnCalcConst, &QPushButton::clicked, this, &TWhatif::BtnCalcConstClick);
    connect(BtnCalcConstPlus, &QPushButton::clicked, this, &TWhatif::BtnCalcConstPlusClick);
    connect(btnPlusAmount, &QPushButton::clicked, this, &TWhatif::btnPlusAmountClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TWhatif::BitBtn1Click);
    connect(PrintBtn, &QPushButton::clicked, this, &TWhatif::PrintBtnClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject); // Done, as Esc
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &TWhatif::BitBtn1Click);
}

// Each bar takes the colour of its panel.
void TWhatif::FormCreate()
{
    for (ResultPanel& p : m_panels)
        fill(p.bar, p.colour);
}

// ---- Opening -----------------------------------------------------------------------------

void TWhatif::OpenDebtAnalysis(int index, const PlanRecord& plan, const QString& planFileTitle)
{
    setGaugeColour(Policy::Standard);
    // The window's own copy of the plan, read from the record as a plan file would be.
    PlanValues values;
    LoadPlanRecord(plan, values);
    m_analysis.Open(values, index);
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
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            FormActivate();
    });
}

void TWhatif::FormActivate()
{
    // A file name's control characters are not shown.
    const QString title = visibleText(m_planFileTitle);
    setWindowTitle(title.isEmpty() ? u"Debt Analysis"_s : u"Debt Analysis ("_s + title + u")"_s);
    m_analysis.SetPlusAmount(plusAmountOnButton());
    setPlusCaptions();
    ShowCreditor();
    // The cleared window is painted; what the user does meanwhile waits for the run's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_analysis.RunStandard();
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
    const RecordTexts record = RecordPanelTexts(m_analysis.Plan(), index);
    StatusBarIndex->setText(fromCore(record.StatusBarIndex));
    StatusBarIndex->setAccessibleName(u"Record Number "_s + StatusBarIndex->text());
    StatusBarTotal->setText(fromCore(record.StatusBarTotal));
    StatusBarTotal->setAccessibleName(u"of "_s + StatusBarTotal->text());
    setEditText(EditRecordName, visibleText(fromCore(record.Name)));
    setEditText(EditRecordAPR, fromCore(record.Apr));
    setEditText(EditRecordBal, fromCore(record.Balance));
    setEditText(EditRecordPmt, fromCore(record.Payment));
    setEditText(EditRecordCap, fromCore(record.PaymentCap));
    setEditText(EditRecordPmtPct, fromCore(record.PaymentPercent));
    // No interest, no graph.
    const bool charged = m_analysis.Plan().Apr[index] > 0.0L;
    Graph1->setVisible(charged);
    Shadow->setVisible(charged);
    btnPrev->setEnabled(index > 1);
    btnNext->setEnabled(count > 1 && index < count);
    for (QPushButton* b : {BtnCalcPlus, BtnCalcConst, BtnCalcConstPlus})
        b->setEnabled(false);
    for (int k = 0; k < PolicyCount; ++k)
        ClearResults(static_cast<Policy>(k));
}

void TWhatif::ClearResults(Policy policy)
{
    ResultPanel& p = panel(policy);
    for (QLineEdit* edit :
         {p.yr, p.mo, p.payments, p.interest, p.money, p.average, p.moneySaved, p.yrSaved, p.moSaved})
        if (edit)
            setEditText(edit, QString());
}

void TWhatif::ClearGraph()
{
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
    enableCalculateButtons();
}

// ---- The calculate buttons ---------------------------------------------------------------

void TWhatif::BtnCalcStandardClick()
{
    calculate(Policy::Standard, BtnCalcStandard);
}
void TWhatif::BtnCalcPlusClick()
{
    calculate(Policy::Plus, BtnCalcPlus);
}
void TWhatif::BtnCalcConstClick()
{
    calculate(Policy::Const, BtnCalcConst);
}
void TWhatif::BtnCalcConstPlusClick()
{
    calculate(Policy::ConstPlus, BtnCalcConstPlus);
}

// The button stays disabled through the run and while the clicks that came meanwhile are
// handled, so a run is never started twice.
void TWhatif::calculate(Policy policy, QPushButton* button)
{
    button->setEnabled(false);
    setGaugeColour(policy);
    m_analysis.Run(policy);
    QCoreApplication::processEvents();
    if (policy == Policy::Standard)
        enableCalculateButtons();
    else
        button->setEnabled(true);
}

void TWhatif::enableCalculateButtons()
{
    for (QPushButton* b : {BtnCalcStandard, BtnCalcPlus, BtnCalcConst, BtnCalcConstPlus})
        b->setEnabled(true);
}

void TWhatif::setGaugeColour(Policy policy)
{
    fill(GuageFg, panel(policy).colour);
}

// ---- The plus amount ---------------------------------------------------------------------

int TWhatif::plusAmountOnButton() const
{
    return btnPlusAmount->text().mid(1).toInt();
}

void TWhatif::setPlusCaptions()
{
    const int plus = m_analysis.PlusAmount();
    btnPlusAmount->setText(fromCore(PlusAmountCaption(plus)));
    btnPlusAmount->setAccessibleName(u"Plus Amount: "_s + btnPlusAmount->text());
    for (Policy policy : {Policy::Plus, Policy::ConstPlus}) {
        ResultPanel& p = panel(policy);
        p.title->setText(fromCore(PanelTitle(policy, plus)));
        p.panel->setAccessibleName(p.title->text());
    }
}

TGetIntDlg& TWhatif::numberDialog()
{
    if (!m_numberDialog)
        m_numberDialog = new TGetIntDlg(m_platform, this);
    return *m_numberDialog;
}

void TWhatif::btnPlusAmountClick()
{
    int n = plusAmountOnButton();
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
    // The controls the report reads are those of the window's text table.
    const ControlTexts table = AnalysisTable(m_analysis);
    ControlTexts texts;
    for (const auto& [name, text] : table.Rows()) {
        const QString objectName = QString::fromStdString(name);
        if (const auto* edit = findChild<QLineEdit*>(objectName))
            texts.Set(name, toCore(edit->text()));
        else if (const auto* label = findChild<QLabel*>(objectName))
            texts.Set(name, toCore(label->text()));
        else
            texts.Set(name, text);
    }
    return texts;
}

// The Individual Debt Analysis report of what the window shows, on the printer the user
// picks. While it prints the status box stands over the graph and Print is disabled; an
// error is told once the window is back as it was.
void TWhatif::PrintBtnClick()
{
    std::unique_ptr<ReportCanvas> printer = m_platform.choosePrinter(this);
    if (!printer)
        return;
    PrintBtn->setEnabled(false);
    PrintShadow->show();
    PrintStatus->show();
    PrintShadow->raise();
    PrintStatus->raise();
    PrintStatusTitle->repaint();
    lblPrintStatus->setText(u"Printing Individual Debt Analysis"_s);
    lblPrintStatus->repaint();
    std::optional<QString> error;
    try {
        PrintIndividualAnalysis(*printer, {shownTexts(), ShortDateText(m_platform.today())});
    } catch (const std::exception& e) {
        error = fromCore(e.what());
        if (error->isEmpty())
            error = u"The report could not be printed."_s;
    }
    printer.reset(); // the job is handed to the printer, or given up
    PrintShadow->hide();
    PrintStatus->hide();
    QCoreApplication::processEvents();
    PrintBtn->setEnabled(true);
    if (error)
        m_platform.messageBox(this, *error, MessageKind::Error, MessageButtons::Ok);
}

void TWhatif::BitBtn1Click()
{
    m_platform.showHelp(u"DebtAnalysisScreen"_s);
}

// ---- What the runs show ------------------------------------------------------------------

void TWhatif::SetGauge(std::int32_t percent)
{
    GuageFg->resize(PercentGaugeWidth(GuageBg->width(), percent), GuageBg->height());
    GuageBg->setAccessibleName(u"Progress: %1%"_s.arg(std::clamp<std::int32_t>(percent, 0, 100)));
    GuageBg->repaint();
}

void TWhatif::ShowResults(Policy policy, const PolicyTexts& texts)
{
    ResultPanel& p = panel(policy);
    setEditText(p.yr, fromCore(texts.Yr));
    setEditText(p.mo, fromCore(texts.Mo));
    setEditText(p.payments, fromCore(texts.Payments));
    setEditText(p.interest, fromCore(texts.Interest));
    setEditText(p.money, fromCore(texts.Money));
    if (policy == Policy::Standard) {
        setEditText(p.average, fromCore(texts.Average));
    } else {
        setEditText(p.moneySaved, fromCore(texts.MoneySaved));
        setEditText(p.yrSaved, fromCore(texts.YrSaved));
        setEditText(p.moSaved, fromCore(texts.MoSaved));
    }
}

void TWhatif::ScaleGraph(std::int32_t /*scaleMax*/, const std::array<std::string, 10>& labels)
{
    for (std::size_t k = 0; k < labels.size(); ++k)
        m_scaleLabels[k]->setText(fromCore(labels[k]));
}

// A bar stands on its column's foot; one taller than its column is cut at the top.
void TWhatif::SetBar(Policy policy, std::int16_t height)
{
    const int shown = std::clamp(static_cast<int>(height), 0, BarColumnPixels);
    panel(policy).bar->setGeometry(0, BarColumnPixels - shown, ColumnWidth, shown);
    panel(policy).bar->setAccessibleName(panel(policy).title->text() + u" interest bar"_s);
}

} // namespace pq
