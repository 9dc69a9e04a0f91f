// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and dialog as a keyboard user meets it: F1, Ctrl+P, Esc and the buttons' Alt
// letters reach Help, Print and Done whatever the tab order, no two captions share a letter,
// the control with the focus is plain to see on every panel colour, and every text reads on
// its ground under the desktop's palette and a dark one, small text growing with the
// desktop's font.

#include "core/plan/ordering.h"
#include "core/reduction/reductiontable.h"
#include "gui/analysis/debtanalysiswindow.h"
#include "gui/analysis/numberdialog.h"
#include "gui/app/aboutbox.h"
#include "gui/chart/balancechartwindow.h"
#include "gui/compare/comparisonwindow.h"
#include "gui/entry/largepaymentdialog.h"
#include "gui/kit/keyaccess.h"
#include "gui/platform/helpviewer.h"
#include "gui/progress/progresswindow.h"
#include "gui/reduction/debtreductionwindow.h"
#include "gui/viewer/paymentsviewer.h"
#include "support/darkpalette.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"
#include "support/testplan.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using namespace pq;
using namespace pq::testing;

namespace {

enum Window { Reduction, Payments, Analysis, Compare, Chart, Progress, Number, LargePayment, Help, About };

// Every window and dialog by name, for the tables below.
constexpr std::pair<Window, const char*> AllWindows[] = {
    {Reduction, "Debt Reduction"}, {Payments, "Payments & Balances"},
    {Analysis, "Debt Analysis"},   {Compare, "Compare Orders"},
    {Chart, "Balance Chart"},      {Progress, "Progress"},
    {Number, "number dialog"},     {LargePayment, "Verify Large Payment"},
    {Help, "help window"},         {About, "About box"},
};

PlanValues twoCards()
{
    PlanValues p = emptyPlan(3);
    addCreditor(p, "Visa", 18.9L, 4200.0L, 120.0L, 15.0L);
    addCreditor(p, "Car", 6.5L, 9800.0L, 310.0L, 310.0L);
    p.PledgeMoney = Real6(150.0L);
    return p;
}

} // namespace

class WindowAccessTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<ReductionEngine> engine;
    std::unique_ptr<QWidget> window;

    // The window made under a dark desktop palette or the desktop's own, the desktop's put
    // back afterwards (what the window took from the palette it keeps).
    QWidget* openUnder(Window which, bool dark)
    {
        const QPalette desktop = QApplication::palette();
        if (dark)
            QApplication::setPalette(darkPalette());
        QWidget* shown = open(which);
        QApplication::setPalette(desktop);
        return shown;
    }

    // Shows one of the windows on the two cards, active, as its opener does.
    QWidget* open(Window which)
    {
        const PlanValues plan = twoCards();
        const auto showOnly = [](QDialog& dialog) {
            dialog.show();
            return int(QDialog::Rejected);
        };
        if (which == Payments || which == Chart) {
            engine = std::make_unique<ReductionEngine>();
            engine->Open(plan, 2027);
            engine->CalcAllScenarios();
        }
        if (which == Reduction) {
            auto* reduction = new TNadirIt(*platform);
            window.reset(reduction);
            reduction->prepareShowing(plan, 2027, u"Home"_s);
        } else if (which == Payments) {
            auto* viewer = new TShowPmt1(*platform);
            window.reset(viewer);
            viewer->prepareShowing(*engine, ReductionTable(*engine), u"Home"_s);
        } else if (which == Analysis) {
            auto* analysis = new TWhatif(*platform);
            window.reset(analysis);
            analysis->setModalRunner(showOnly);
            PlanValues ordered = plan;
            ApplyStrategyOrder(ordered);
            analysis->OpenDebtAnalysis(0, ordered, 2026, u"Home"_s);
        } else if (which == Compare) {
            auto* compare = new OrderComparisonWindow(*platform);
            window.reset(compare);
            compare->Load(plan, 2027, u"Home"_s);
        } else if (which == Chart) {
            auto* chart = new BalanceChartWindow(*platform);
            window.reset(chart);
            chart->prepareShowing(*engine, u"Home"_s);
        } else if (which == Progress) {
            auto* progress = new ProgressWindow(*platform);
            window.reset(progress);
            progress->setModalRunner(showOnly);
            PlanState state;
            state.Values = plan;
            state.StartYear = 2027;
            state.Progress.Baselines.push_back(BaselineOf(plan, 2027));
            progress->Open(state, [state](const ProgressWindow::Change&, const QString&) { return state; });
        } else if (which == Number) {
            auto* number = new TGetIntDlg(*platform);
            window.reset(number);
            number->setModalRunner(showOnly);
            number->setHelpTopic(u"DebtAnalysisScreen"_s);
            int value = 25;
            number->AskNumber(u"New Plus Amount"_s, u"Enter a number between 0 and 9999"_s, 4, value);
        } else if (which == LargePayment) {
            auto* question = new TLargePayment(*platform);
            window.reset(question);
            question->setModalRunner(showOnly);
            question->VerifyLargePayment(u"Visa"_s, 18.9L, 400.0L, 500.0L);
        } else if (which == Help) {
            openHelp(nullptr, u"PmtBalScreen"_s);
            window.reset(helpViewer());
        } else {
            window = std::make_unique<TAboutBox>();
        }
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        QCoreApplication::processEvents();
        platform->clearRecords();
        return window.get();
    }

private slots:
    // The program marks the focus once, when its first window is made.
    void initTestCase() { markKeyboardFocus(); }
    void init() { platform = std::make_unique<FakePlatform>(); }
    void cleanup()
    {
        window.reset();
        delete helpViewer(); // F1 in the About box opens the real one
        engine.reset();
        platform.reset();
    }

    // Each window's Help, Print and Done (or Cancel) by their keys, without a tab stop on
    // them. The print dialog is cancelled; Done closes the window. The help window and the
    // About box open the help themselves; the others ask for it by topic.
    void keysPressHelpPrintAndDone_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("expected");
        const struct {
            Window which;
            const char* help; // what F1 (and Alt+H where there is a Help button) does
            bool hasHelpButton;
            Qt::Key print; // the Alt letter of Print; none where the window does not print
            Qt::Key done;  // the Alt letter of Done, Close, Cancel or OK
        } windows[] = {
            {Reduction, "help: DebtReductionScreen", true, Qt::Key_P, Qt::Key_D},
            {Payments, "help: PmtBalScreen", true, Qt::Key_P, Qt::Key_D},
            {Analysis, "help: DebtAnalysisScreen", true, Qt::Key_P, Qt::Key_D},
            {Compare, "help: CompareOrdersScreen", true, Qt::Key_R, Qt::Key_D}, // P: the pledge
            {Chart, "help: BalanceChartScreen", true, Qt::Key_P, Qt::Key_L},
            {Progress, "help: ProgressScreen", true, Qt::Key_P, Qt::Key_L},
            {Number, "help: DebtAnalysisScreen", false, Qt::Key_unknown, Qt::Key_C},
            {LargePayment, "help: PaymentCap", false, Qt::Key_unknown, Qt::Key_P},
            {Help, "page: contents.html", false, Qt::Key_unknown, Qt::Key_unknown},
            {About, "page: contents.html", false, Qt::Key_unknown, Qt::Key_O},
        };
        for (const auto& w : windows) {
            const char* name = std::find_if(std::begin(AllWindows), std::end(AllWindows), [&](const auto& n) {
                                   return n.first == w.which;
                               })->second;
            const QString help = QString::fromLatin1(w.help);
            const auto row = [&](const char* key) -> QTestData& {
                return QTest::addRow("%s, %s", name, key);
            };
            row("F1") << int(w.which) << QKeySequence(Qt::Key_F1) << help;
            if (w.hasHelpButton)
                row("Alt+H") << int(w.which) << QKeySequence(Qt::ALT | Qt::Key_H) << help;
            if (w.print != Qt::Key_unknown) {
                row("Ctrl+P") << int(w.which) << QKeySequence(Qt::CTRL | Qt::Key_P) << u"print"_s;
                row("Alt letter of Print") << int(w.which) << QKeySequence(Qt::ALT | w.print) << u"print"_s;
            }
            row("Esc") << int(w.which) << QKeySequence(Qt::Key_Escape) << u"closed"_s;
            if (w.done != Qt::Key_unknown)
                row("Alt letter of Done") << int(w.which) << QKeySequence(Qt::ALT | w.done) << u"closed"_s;
        }
    }
    void keysPressHelpPrintAndDone()
    {
        QFETCH(int, which);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, expected);
        platform->printers.push_back(nullptr); // the print dialog is cancelled
        QWidget* shown = open(Window(which));
        QVERIFY(shown);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : shown;
        QTest::keySequence(target, keys);
        if (expected == u"closed") {
            QTRY_VERIFY(!shown->isVisible());
            QCOMPARE(platform->log.filter(u"print"_s), QStringList());
        } else if (expected.startsWith(u"page: "_s)) {
            QTRY_VERIFY(helpViewer() && helpViewer()->isVisible() &&
                        helpViewer()->currentPage().fileName() == expected.mid(6));
        } else {
            QTRY_COMPARE(platform->log, QStringList{expected});
        }
    }

    // Every button, tab and labelled field shows an Alt letter, and no two of a window share
    // one: a shared letter would only move between them, pressing neither.
    void everyCaptionHasAnAltLetterOfItsOwn_data()
    {
        QTest::addColumn<int>("which");
        for (const auto& [which, name] : AllWindows)
            QTest::newRow(name) << int(which);
    }
    void everyCaptionHasAnAltLetterOfItsOwn()
    {
        QFETCH(int, which);
        QWidget* shown = open(Window(which));
        QVERIFY(shown);
        QStringList captions;
        const auto hasLetter = [](const QString& text) {
            return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
        };
        for (const QAbstractButton* button : shown->findChildren<QAbstractButton*>())
            if (button->window() == shown && button->isVisible() && hasLetter(button->text()))
                captions << button->text();
        // The caption of a field that takes input (a figure shown in a read-only field is
        // read, not reached).
        for (const QLabel* label : shown->findChildren<QLabel*>()) {
            const auto* edit = qobject_cast<const QLineEdit*>(label->buddy());
            if (label->window() == shown && label->buddy() && !(edit && edit->isReadOnly()))
                captions << label->text();
        }
        for (const QTabWidget* tabs : shown->findChildren<QTabWidget*>())
            for (int k = 0; k < tabs->count(); ++k)
                captions << tabs->tabText(k);
        QStringList without;
        QMap<QChar, QString> letters;
        for (const QString& caption : captions) {
            const qsizetype at = caption.indexOf(u'&');
            if (at < 0 || at + 1 >= caption.size()) {
                without << caption;
                continue;
            }
            const QChar letter = caption.at(at + 1).toLower();
            QVERIFY2(!letters.contains(letter),
                     qPrintable(u"%1 and %2 share Alt+%3"_s.arg(letters.value(letter), caption, letter)));
            letters.insert(letter, caption);
        }
        QVERIFY2(without.isEmpty(), qPrintable(u"no Alt letter: "_s + without.join(u", "_s)));
    }

    // The focused control wears a ring that differs plainly from what it shows without the
    // focus, and stands out on the panel around it: on each side some pixel of the outer band
    // has a contrast of at least 3:1 with both.
    void theFocusMarkShowsOnEveryPanelColour_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("panel");
        QTest::newRow("maroon, Debt Reduction") << int(Reduction) << u"BtnCalcMP"_s << u"MP_Panel"_s;
        QTest::newRow("dark blue, Debt Reduction") << int(Reduction) << u"BtnCalcMPP"_s << u"MPP_Panel"_s;
        QTest::newRow("olive, Debt Reduction") << int(Reduction) << u"BtnCalcFPP"_s << u"FPP_Panel"_s;
        QTest::newRow("window, Payments & Balances") << int(Payments) << u"PArrowUp"_s << QString();
        QTest::newRow("window, Debt Analysis") << int(Analysis) << u"btnNext"_s << QString();
        QTest::newRow("grey, Compare Orders") << int(Compare) << u"UseOrder_APR"_s << u"OrdersPanel"_s;
        QTest::newRow("window, Compare Orders") << int(Compare) << u"DoneBtn"_s << QString();
        QTest::newRow("window, Balance Chart") << int(Chart) << u"PrintBtn"_s << QString();
        QTest::newRow("number dialog") << int(Number) << u"OKBtn"_s << QString();
        QTest::newRow("Verify Large Payment") << int(LargePayment) << u"Button1"_s << QString();
        QTest::newRow("help window") << int(Help) << u"btnContents"_s << QString();
        QTest::newRow("About box") << int(About) << u"OKButton"_s << QString();
    }
    void theFocusMarkShowsOnEveryPanelColour()
    {
        QFETCH(int, which);
        QFETCH(QString, control);
        QFETCH(QString, panel);
        QWidget* shown = open(Window(which));
        QVERIFY(shown);
        auto* button = child<QPushButton>(shown, control);
        QTRY_VERIFY(button->isEnabled());
        QWidget* around = panel.isEmpty() ? static_cast<QWidget*>(shown) : child<QWidget>(shown, panel);
        const QColor panelColour = around->palette().color(around->backgroundRole());

        shown->setFocus();
        button->clearFocus();
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        const QImage marked = button->grab().toImage();
        QCOMPARE(marked.size(), plain.size());

        const int w = marked.width(), h = marked.height();
        const int band = 4;
        // For each side, the band's pixels across its middle third.
        const auto sideShowsMark = [&](bool horizontal, bool far) {
            const int length = horizontal ? w : h;
            for (int along = length / 3; along < 2 * length / 3; ++along)
                for (int in = 0; in < band; ++in) {
                    const int across = far ? (horizontal ? h : w) - 1 - in : in;
                    const QPoint p = horizontal ? QPoint(along, across) : QPoint(across, along);
                    const QColor now = marked.pixelColor(p);
                    if (contrastRatio(now, plain.pixelColor(p)) >= 3.0 &&
                        contrastRatio(now, panelColour) >= 3.0)
                        return true;
                }
            return false;
        };
        QVERIFY2(sideShowsMark(true, false), "top");
        QVERIFY2(sideShowsMark(true, true), "bottom");
        QVERIFY2(sideShowsMark(false, false), "left");
        QVERIFY2(sideShowsMark(false, true), "right");
    }

    // Every text the windows show reads on what is behind it at 4.5:1, under the desktop's
    // own palette and under a dark one: a colour the design fixes brings its partner, the
    // rest follows the desktop, and a fixed pair that fell short (white on the olive panel,
    // on the grey headings) is darkened just enough. Disabled controls are greyed on purpose
    // and left out.
    void everyTextReads_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("dark");
        for (const auto& [which, name] : AllWindows) {
            QTest::addRow("%s, desktop palette", name) << int(which) << false;
            QTest::addRow("%s, dark palette", name) << int(which) << true;
        }
    }
    void everyTextReads()
    {
        QFETCH(int, which);
        QFETCH(bool, dark);
        QWidget* shown = openUnder(Window(which), dark);
        QVERIFY(shown);
        QStringList unreadable;
        for (QWidget* w : shown->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || w->window() != shown)
                continue;
            const QColor ink = textColour(w);
            if (!ink.isValid())
                continue;
            const QColor paper = backgroundColour(w);
            if (contrastRatio(ink, paper) < 4.5)
                unreadable << QStringLiteral("%1 (%2 on %3, %4:1)")
                                  .arg(w->objectName(), ink.name(), paper.name())
                                  .arg(contrastRatio(ink, paper), 0, 'f', 2);
        }
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u", "_s)));
    }

    // A disabled button is drawn disabled: its caption greyed towards its face, never in the
    // ink of a usable one, whatever colours the design fixes on it, under the desktop's
    // palette and a dark one. The pixels of a caption disabled and enabled differ.
    void disabledButtonsLookDisabled_data() { everyTextReads_data(); }
    void disabledButtonsLookDisabled()
    {
        QFETCH(int, which);
        QFETCH(bool, dark);
        QWidget* shown = openUnder(Window(which), dark);
        QVERIFY(shown);
        QStringList alike;
        int buttons = 0;
        for (QAbstractButton* b : shown->findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty() || b->window() != shown || !b->isVisible())
                continue;
            ++buttons;
            const QPalette p = b->palette();
            const QColor ink = p.color(QPalette::Active, QPalette::ButtonText);
            const QColor grey = p.color(QPalette::Disabled, QPalette::ButtonText);
            const QColor face = p.color(QPalette::Disabled, QPalette::Button);
            // Plainly another colour, and less prominent on the face than the usable ink.
            if (contrastRatio(grey, ink) < 1.8 || contrastRatio(grey, face) >= contrastRatio(ink, face))
                alike << QStringLiteral("%1 (%2 disabled, %3 enabled, on %4)")
                             .arg(b->objectName(), grey.name(), ink.name(), face.name());
        }
        QVERIFY(buttons > 0);
        QVERIFY2(alike.isEmpty(), qPrintable(alike.join(u", "_s)));
    }

    // The design's smallest texts, the "Yr" and "Mo" captions and the graphs' scale, keep
    // their pixels under the design's 9-point desktop and grow with a larger desktop font,
    // each whole in its box, clear of its neighbours.
    void smallTextGrowsWithTheDesktopsFont_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("designPixels"); // the scale's; the captions are 9 pixels
        QTest::addColumn<QStringList>("captions");
        const QStringList yrMo{u"MP_Label4"_s,  u"MP_Label5"_s,  u"MPP_Label7"_s, u"MPP_Label8"_s,
                               u"FPN_Label7"_s, u"FPN_Label8"_s, u"FPP_Label7"_s, u"FPP_Label8"_s};
        for (const double scale : {1.0, 1.5, 2.0}) {
            QTest::addRow("Debt Reduction, %g x", scale) << int(Reduction) << scale << 9 << yrMo;
            QTest::addRow("Debt Analysis, %g x", scale) << int(Analysis) << scale << 8 << QStringList();
        }
    }
    void smallTextGrowsWithTheDesktopsFont()
    {
        QFETCH(int, which);
        QFETCH(double, scale);
        QFETCH(int, designPixels);
        QFETCH(QStringList, captions);
        const QFont desktop = QApplication::font();
        QFont larger = desktop;
        larger.setPointSizeF(9.0 * scale);
        QApplication::setFont(larger);
        QWidget* shown = open(Window(which));
        QApplication::setFont(desktop);
        QVERIFY(shown);

        const auto pixels = [](const QLabel* label) { return QFontInfo(label->font()).pixelSize(); };
        // The letters fit the box across and from top to bottom.
        const auto whole = [](const QLabel* label) {
            const QFontMetrics metrics = label->fontMetrics();
            const QString text = label->text().trimmed();
            return metrics.horizontalAdvance(text) <= label->contentsRect().width() &&
                   metrics.tightBoundingRect(text).height() <= label->contentsRect().height();
        };
        for (const QString& name : captions) {
            auto* caption = child<QLabel>(shown, name);
            if (scale == 1.0)
                QCOMPARE(pixels(caption), 9);
            else
                QVERIFY2(pixels(caption) >= qRound(9 * scale), qPrintable(name));
            QVERIFY2(whole(caption), qPrintable(name));
            for (QObject* o : caption->parentWidget()->children()) {
                auto* other = qobject_cast<QLabel*>(o);
                if (other && other != caption && other->isVisible())
                    QVERIFY2(!other->geometry().intersects(caption->geometry()),
                             qPrintable(name + u" and "_s + other->objectName()));
            }
        }
        QList<QLabel*> scaleLabels;
        for (int k = 10; k >= 1; --k)
            scaleLabels << child<QLabel>(shown, u"lblGraph%1"_s.arg(k * 10));
        QVERIFY(!scaleLabels.front()->text().isEmpty());
        for (qsizetype k = 0; k < scaleLabels.size(); ++k) {
            const QLabel* label = scaleLabels[k];
            if (scale == 1.0)
                QCOMPARE(pixels(label), designPixels);
            else
                QVERIFY2(pixels(label) > designPixels, qPrintable(label->objectName()));
            QVERIFY2(whole(label), qPrintable(label->objectName()));
            if (k > 0)
                QVERIFY(!label->geometry().intersects(scaleLabels[k - 1]->geometry()));
        }
    }

    // The help pages' dark text and headings are on a page fixed white with them.
    void theHelpReadsUnderADarkPalette()
    {
        const QPalette desktop = QApplication::palette();
        QApplication::setPalette(darkPalette());
        HelpViewer viewer;
        QApplication::setPalette(desktop);
        const QColor page = viewer.HelpText->palette().color(QPalette::Base);
        for (const char* ink : {"#1a1a1a", "#004080", "#204060", "#0050a0", "#606060"})
            QVERIFY2(contrastRatio(QColor(QLatin1String(ink)), page) >= 4.5, ink);
        QVERIFY(contrastRatio(viewer.HelpText->palette().color(QPalette::Text), page) >= 4.5);
    }

private:
    // The colour a control's text is drawn in; invalid when it shows no text.
    static QColor textColour(const QWidget* w)
    {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            return label->text().trimmed().isEmpty() || !label->pixmap().isNull()
                       ? QColor()
                       : label->palette().color(label->foregroundRole());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            return button->text().isEmpty() ? QColor() : button->palette().color(QPalette::ButtonText);
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            return edit->text().isEmpty() ? QColor() : edit->palette().color(QPalette::Text);
        if (const auto* box = qobject_cast<const QComboBox*>(w))
            return box->palette().color(QPalette::ButtonText);
        return QColor();
    }
    // What is behind it: its own face, or the first parent that paints one.
    static QColor backgroundColour(const QWidget* w)
    {
        if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w))
            return w->palette().color(QPalette::Button);
        if (qobject_cast<const QLineEdit*>(w))
            return w->palette().color(QPalette::Base);
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (p->autoFillBackground() || p->isWindow())
                return p->palette().color(p->backgroundRole());
        return w->palette().color(QPalette::Window);
    }
};

QTEST_MAIN(WindowAccessTest)
#include "windowaccess_test.moc"
