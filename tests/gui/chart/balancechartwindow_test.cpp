// SPDX-License-Identifier: GPL-3.0-or-later
// The Balance Chart window by its controls' names: the chart and the month pointed at by the
// keyboard (and what a screen reader is told), the four scenarios, the whole schedule's
// keys and copy, export, print, and the size kept between showings.

#include "gui/chart/balancechartwindow.h"

#include "core/reduction/reductiontexts.h"
#include "core/reduction/schedulecsv.h"
#include "core/text/codepage.h"
#include "gui/chart/chartwidget.h"
#include "gui/chart/scheduletablemodel.h"
#include "gui/chart/scheduletableview.h"
#include "gui/kit/fittedtext.h"
#include "gui/reduction/debtreductionwindow.h"
#include "gui/viewer/paymentsviewer.h"
#include "support/fakeplatform.h"
#include "support/recordingcanvas.h"
#include "support/testplan.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace pq;
using pq::testing::sixDebts;

namespace {

// Core texts such as ChartSummaryText and DollarsText come as CP1252 bytes; turning them into
// UTF-8 first lets them be compared with what the widgets show, as with the é and € of the
// creditor named below.
QString qText(const std::string& cp1252)
{
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

// Finds a control by its object name; a missing one ends the whole run at once, since every caller
// uses the pointer straight away.
template <typename T> T* child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr)
        qFatal("no control %s", name);
    return found;
}

} // namespace

class BalanceChartWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode keeps QSettings away from the user's own, and clearing it first means a size kept
    // by an earlier run cannot change the size the window opens at.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(u"PayquellTest"_s);
        QCoreApplication::setApplicationName(u"balancechartwindow_test"_s);
        QSettings().clear();
    }

    // Each test gets a fresh window on the six-debt plan from 2027 with all scenarios calculated;
    // prepareShowing comes before show so the title and chart are set, and the wait for exposure
    // lets key clicks and grabs reach a painted window.
    void init()
    {
        m_engine.Open(sixDebts(), 2027);
        m_engine.CalcAllScenarios();
        m_window = std::make_unique<BalanceChartWindow>(m_platform);
        m_window->prepareShowing(m_engine, u"six.PQL"_s);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Only the window goes; m_platform and m_engine live for the whole run, so messages and
    // dialogs recorded by the platform add up across tests.
    void cleanup() { m_window.reset(); }

    void arrowKeysStepThroughTheMonthsAndTellAScreenReader()
    {
        ChartWidget* chart = m_window->chart();
        QCOMPARE(m_window->windowTitle(), u"Balance Chart (six.PQL)"_s);
        QVERIFY(chart->Chart().Draws());
        QCOMPARE(chart->accessibleDescription(), qText(ChartSummaryText(chart->Chart())));
        QVERIFY(chart->accessibleDescription().startsWith(
            u"Balances fall from $96,500 before the first payment in Jan 2027"_s));
        QVERIFY(chart->hasFocus());
        auto* label = child<QLabel>(*m_window, "MonthLabel");

        // With nothing pointed at, the first Right press points at month 0, the point before the
        // first payment; the second reaches month 1, Jan 2027.
        QTest::keyClick(chart, Qt::Key_Right);
        QCOMPARE(chart->PointedMonth(), std::optional<std::int32_t>(0));
        QTest::keyClick(chart, Qt::Key_Right);
        QCOMPARE(chart->PointedMonth(), std::optional<std::int32_t>(1));
        QCOMPARE(label->text(), qText(ChartPointText(chart->Chart(), 1)));
        QVERIFY(label->text().startsWith(u"Jan 2027: $"_s));
        QVERIFY(label->text().contains(u"Caf\u00E9 & Bar \u20AC $"_s));
        // The accessible name must follow the label, so a screen reader hears the same read-out as
        // the sighted user sees.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(chart);
        QVERIFY(reader != nullptr);
        QCOMPARE(reader->text(QAccessible::Name), label->text());
        // The read-out is whole at any width, wrapped over the lines the chart's longest month
        // needs: at the size the window opens, in a narrow window and a wide one, and stepping
        // to the month that says the most never moves the chart.
        const QSize wide = m_window->size();
        // Measures the label's text wrapped to the label's inner width and checks that its height
        // fits inside the label, i.e. no line is cut off.
        const auto wholeInSight = [label] {
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->contentsRect().width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, label->text());
            return needed.height() <= label->contentsRect().height();
        };
        QVERIFY(wholeInSight());
        // The minimum size hint, a wide 2400 and the opening width; a width under the minimum is
        // held at the minimum, hence the max in the comparison.
        for (const int width : {m_window->minimumSizeHint().width(), 2400, wide.width()}) {
            m_window->resize(width, wide.height());
            QTRY_COMPARE(m_window->width(), std::max(width, m_window->minimumSizeHint().width()));
            QTest::qWait(0);
            const QSize plot = chart->size();
            QVERIFY2(wholeInSight(), qPrintable(QString::number(width)));
            // End points at the last month, whose text is longest; comparing the chart's size
            // before and after shows the label did not grow and squeeze the plot.
            QTest::keyClick(chart, Qt::Key_End);
            QVERIFY2(wholeInSight(), qPrintable(QString::number(width)));
            QCOMPARE(chart->size(), plot);
            // Home then Right puts the pointer back on month 1, where the check after the loop
            // expects it.
            QTest::keyClick(chart, Qt::Key_Home);
            QTest::keyClick(chart, Qt::Key_Right);
        }
        QCOMPARE(chart->PointedMonth(), std::optional<std::int32_t>(1));
        QCOMPARE(reader->text(QAccessible::Description), chart->accessibleDescription());

        // PageDown steps twelve months: from month 1 to month 13.
        QTest::keyClick(chart, Qt::Key_PageDown);
        QCOMPARE(chart->PointedMonth(), std::optional<std::int32_t>(13));
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(chart->PointedMonth(), std::optional<std::int32_t>(chart->Chart().LastPoint));
        // Right at the last point does not move past it.
        QTest::keyClick(chart, Qt::Key_Right); // stays at the end
        QCOMPARE(chart->PointedMonth(), std::optional<std::int32_t>(chart->Chart().LastPoint));
        QVERIFY(label->text().contains(u"$0 owed"_s));
        QTest::keyClick(chart, Qt::Key_Home);
        QCOMPARE(chart->PointedMonth(), std::optional<std::int32_t>(0));
        QVERIFY(label->text().startsWith(u"Before the first payment in Jan 2027: $96,500 owed."_s));

        // What is painted: white ground, the first creditor's band at the bottom left, and
        // the same again after pointing (only the mark of the month is painted over it).
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass grabs at month 0, the second after one Left press; both must paint
            // the same ground and band.
            const QImage shown = chart->grab().toImage();
            const ChartLayout& laid = chart->Layout();
            // The pixel at (3, 3) is in the corner, outside the plot, so it shows the white
            // ground.
            QCOMPARE(shown.pixelColor(3, 3), QColor(Qt::white));
            // Two pixels right of month 1's x and two above the plot's bottom lie inside the first
            // series' band, so they carry its colour.
            QCOMPARE(
                shown.pixelColor(static_cast<int>(laid.XOf(1)) + 2, static_cast<int>(laid.Plot.Bottom()) - 2),
                QColor::fromRgb(static_cast<QRgb>(chart->Chart().Series[0].Colour)));
            QTest::keyClick(chart, Qt::Key_Left);
        }

        // The mouse points at the month under it.
        const ChartLayout& layout = chart->Layout();
        // Ten pixels below the plot's top at month 20's x, so only the horizontal position decides
        // the month.
        QTest::mouseMove(chart,
                         QPoint(static_cast<int>(layout.XOf(20)), static_cast<int>(layout.Plot.Y + 10)));
        QCOMPARE(chart->PointedMonth(), std::optional<std::int32_t>(20));
    }

    // Tab goes from the chart through every control of the window and back, on each tab:
    // the buttons under the tabs are never left out.
    void tabReachesEveryControl_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("chart") << 0;
        QTest::newRow("schedule") << 1;
    }
    void tabReachesEveryControl()
    {
        QFETCH(int, tab);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        child<QTabWidget>(*m_window, "Tabs")->setCurrentIndex(tab);
        QWidget* first = tab == 0 ? static_cast<QWidget*>(m_window->chart()) : m_window->table();
        first->setFocus(Qt::TabFocusReason);
        QStringList reached;
        // At most twelve presses, so a focus chain that never comes back to the first control
        // still ends; the loop stops once focus returns after at least one press.
        for (int press = 0; press < 12 && (reached.isEmpty() || QApplication::focusWidget() != first);
             ++press) {
            reached << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), first);
        // qt_tabwidget_tabbar is Qt's own object name for a QTabWidget's tab bar.
        for (const char* name :
             {"ExportBtn", "CopyBtn", "PrintBtn", "HelpBtn", "CloseBtn", "qt_tabwidget_tabbar"})
            QVERIFY2(reached.contains(QString::fromLatin1(name)), qPrintable(reached.join(u", "_s)));
    }

    void fourScenariosOnOneChart()
    {
        auto* box = child<QCheckBox>(*m_window, "ScenariosBox");
        // Ticking the box switches the chart to one total per scenario; the fourth series' payoff
        // text matching the FPP panel ties it to that scenario, and unticking brings back one band
        // per creditor.
        box->click();
        const ChartData& chart = m_window->chart()->Chart();
        QVERIFY(chart.Kind == ChartKind::ScenarioTotals);
        QCOMPARE(chart.Series.size(), 4u);
        QCOMPARE(chart.Series[3].PayoffText, m_engine.Panel(Scenario::FPP).DebtFreeDate);
        box->click();
        QVERIFY(m_window->chart()->Chart().Kind == ChartKind::CreditorBalances);
    }

    void theScheduleTabScrollsByKeysAndCopies()
    {
        child<QTabWidget>(*m_window, "Tabs")->setCurrentIndex(1);
        ScheduleTableView* table = m_window->table();
        table->setFocus();
        // The model holds one row per schedule entry, so the last row index is the schedule's size
        // minus one.
        const int last = m_window->tableModel()->rowCount() - 1;
        QCOMPARE(last + 1, static_cast<int>(m_engine.Schedule().size()));
        QCOMPARE(table->currentIndex().row(), 0);
        QTest::keyClick(table, Qt::Key_End);
        QCOMPARE(table->currentIndex().row(), last);
        QTest::keyClick(table, Qt::Key_Home);
        QCOMPARE(table->currentIndex().row(), 0);
        QTest::keyClick(table, Qt::Key_PageDown);
        // How far PageDown goes depends on how many rows fit, so only a move of more than five
        // rows is required.
        QVERIFY(table->currentIndex().row() > 5);
        QTest::keyClick(table, Qt::Key_Down);
        const int row = table->currentIndex().row();
        QTest::keyClick(table, Qt::Key_Up);
        QCOMPARE(table->currentIndex().row(), row - 1);

        // With (0, 0) current and (1, 1) added, the selection spans rows 0–1 and columns 0–1:
        // Ctrl+C gives a header line, then Jan 2027's row, then month 1's row, whose second field
        // is TotalPaid(1).
        table->setCurrentIndex(m_window->tableModel()->index(0, 0));
        table->selectionModel()->select(m_window->tableModel()->index(1, 1), QItemSelectionModel::Select);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split(u'\n');
        QCOMPARE(lines.value(0), u"Month\tPaid"_s);
        QCOMPARE(lines.value(1).section(u'\t', 0, 0), u"Jan 2027"_s);
        QCOMPARE(lines.value(2).section(u'\t', 1, 1),
                 qText(DollarsText(m_window->tableModel()->TotalPaid(1))));
    }

    void exportWritesTheSameCsvAndPrintTheChartReport()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"six.csv"_s);
        // The next file dialog answers with this path; the queue feeds answers in order.
        m_platform.fileAnswers.push_back(path);
        child<QPushButton>(*m_window, "ExportBtn")->click();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), ScheduleCsv(m_engine.Plan(), m_engine.Schedule()));
        // The suggested file name comes from the plan's name, six.PQL giving six.csv.
        QCOMPARE(m_platform.fileDialogs.back().request.initialPath, u"six.csv"_s);
        // A pipe is refused with the reason, by the rules of every file the program writes.
        const QString pipe = dir.filePath(u"pipe.csv"_s);
        // A named pipe at the chosen path; the error message, answered Ok from the queue, starts
        // with the path and a line break, and the pipe stays a pipe.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        m_platform.fileAnswers.push_back(pipe);
        m_platform.messageAnswers.push_back(MessageAnswer::Ok);
        child<QPushButton>(*m_window, "ExportBtn")->click();
        QCOMPARE(m_platform.messages.size(), 1u);
        QVERIFY2(m_platform.messages.back().text.startsWith(pipe + u"\n"_s),
                 qPrintable(m_platform.messages.back().text));
        QVERIFY(m_platform.messages.back().kind == MessageKind::Error);
        QVERIFY(QFileInfo(pipe).isFile() == false);

        auto canvas = std::make_unique<RecordingCanvas>();
        // The recording handle is kept before the canvas is moved into the platform, so the calls
        // can be read afterwards.
        const auto recording = canvas->recording();
        m_platform.printers.push_back(std::move(canvas));
        child<QPushButton>(*m_window, "PrintBtn")->click();
        QCOMPARE(recording->jobTitle(), std::string("Payquell - Balance Chart"));
        QCOMPARE(recording->count(CanvasCall::Kind::EndJob), 1);
        QVERIFY(child<QPushButton>(*m_window, "PrintBtn")->isEnabled());
        // A printer that fails is told once the window is back as it was.
        auto failing = std::make_unique<RecordingCanvas>();
        // Beginning the job fails with this text, which must reach the message and leave the Print
        // button enabled again.
        failing->failBeginJob("The printer is out of paper.");
        m_platform.printers.push_back(std::move(failing));
        m_platform.messageAnswers.push_back(MessageAnswer::Ok);
        child<QPushButton>(*m_window, "PrintBtn")->click();
        QVERIFY(m_platform.messages.back().text.contains(u"The printer is out of paper."_s));
        QVERIFY(child<QPushButton>(*m_window, "PrintBtn")->isEnabled());
        // A null printer is how a cancelled print dialog is queued; no message or dialog beyond
        // those queued may follow.
        m_platform.printers.push_back(nullptr); // cancelled: nothing happens
        child<QPushButton>(*m_window, "PrintBtn")->click();
        QVERIFY(m_platform.unexpected.isEmpty());
    }

    // Made as small as the window system allows, the window keeps the size where the chart
    // reads: its value labels one above the other with room between, its month labels apart,
    // the legend inside the chart, the buttons in sight.
    void aSmallWindowStillReads()
    {
        // 300×200 is below the minimum size hint; the size must not go under it, and qWait(0) lets
        // the layout settle first.
        m_window->resize(300, 200);
        QTest::qWait(0);
        QVERIFY(m_window->width() >= m_window->minimumSizeHint().width());
        ChartWidget* chart = m_window->chart();
        QVERIFY(chart->width() >= chart->minimumSizeHint().width());
        QVERIFY(chart->height() >= chart->minimumSizeHint().height());
        const ChartLayout& laid = chart->Layout();
        QVERIFY(laid.Axes);
        const int line = chart->fontMetrics().height();
        QVERIFY(laid.ValueTicks.size() >= 3);
        // Value labels need at least one line's height between them, and each month label must end
        // before the next begins.
        for (std::size_t k = 1; k < laid.ValueTicks.size(); ++k)
            QVERIFY2(std::abs(laid.ValueTicks[k].Y - laid.ValueTicks[k - 1].Y) >= line,
                     laid.ValueTicks[k].Label.c_str());
        for (std::size_t k = 1; k < laid.MonthTicks.size(); ++k)
            QVERIFY2(laid.MonthTicks[k].X - laid.MonthTicks[k - 1].X >
                         chart->fontMetrics().horizontalAdvance(qText(laid.MonthTicks[k - 1].Label)),
                     laid.MonthTicks[k].Label.c_str());
        for (const LegendEntry& entry : laid.Legend)
            QVERIFY(entry.Name.Y <= laid.Frame.Bottom());
        // Each button's rectangle, mapped into the window, must lie wholly inside the window.
        for (const char* name : {"ExportBtn", "CopyBtn", "PrintBtn", "HelpBtn", "CloseBtn"}) {
            auto* button = child<QPushButton>(*m_window, name);
            QVERIFY2(
                m_window->rect().contains(QRect(button->mapTo(m_window.get(), QPoint()), button->size())),
                name);
        }
    }

    void keepsItsSizeForTheNextShowing()
    {
        const QSize chartBefore = m_window->chart()->size();
        m_window->resize(m_window->width() + 150, m_window->height() + 100);
        // The extra 150×100 goes entirely to the chart, none to the labels or buttons.
        QTRY_COMPARE(m_window->chart()->size(), chartBefore + QSize(150, 100)); // the chart takes it all
        m_window->resize(1010, 640);
        // Closing hides the window and keeps 1010×640 in the settings; a new window reads it back
        // in prepareShowing.
        child<QPushButton>(*m_window, "CloseBtn")->click();
        QVERIFY(!m_window->isVisible());
        BalanceChartWindow again(m_platform);
        again.prepareShowing(m_engine, QString());
        QCOMPARE(again.size(), QSize(1010, 640));
        // With an empty plan name the title has no name in parentheses.
        QCOMPARE(again.windowTitle(), u"Balance Chart"_s);
    }

    // Opened by a button of Payments & Balances and of Debt Reduction (after the with-pledge
    // run), on the schedule they show.
    void openedFromBothWindows()
    {
        // The window from init is dropped, so only the windows opened here exist.
        m_window.reset();
        QStringList titles;
        std::vector<std::pair<int, std::int32_t>> shown; // table rows, last point of the chart
        // Takes the place of running the dialog modally: it records the title, row count and last
        // chart point, and returns at once so the test goes on.
        const ModalRunner record = [&](QDialog& dialog) -> int {
            auto& chart = dynamic_cast<BalanceChartWindow&>(dialog);
            titles << chart.windowTitle();
            shown.emplace_back(chart.tableModel()->rowCount(), chart.chart()->Chart().LastPoint);
            return 0;
        };
        const auto months = static_cast<int>(m_engine.Schedule().size());

        TShowPmt1 viewer(m_platform);
        viewer.chartWindow()->setModalRunner(record);
        viewer.prepareShowing(m_engine, TextTable(), u"six.PQL"_s);
        child<QPushButton>(viewer, "ChartBtn")->click();
        QCOMPARE(shown.size(), 1u);

        TNadirIt reduction(m_platform);
        reduction.prepareShowing(sixDebts(), 2027, u"six.PQL"_s);
        reduction.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reduction));
        auto* chartButton = child<QPushButton>(reduction, "BtnChart");
        // Calculating is allowed once the plan is loaded, but the chart button stays disabled
        // until the with-pledge run has a schedule to show.
        QTRY_VERIFY(child<QPushButton>(reduction, "BtnCalcFPP")->isEnabled());
        QVERIFY(!chartButton->isEnabled());
        child<QPushButton>(reduction, "BtnCalcFPP")->click();
        QVERIFY(chartButton->isEnabled());
        reduction.chartWindow()->setModalRunner(record);
        chartButton->click();
        QCOMPARE(shown.size(), 2u);
        // Both openings show the whole schedule: as many table rows as months, and a last chart
        // point equal to that count.
        for (const auto& [rows, last] : shown) {
            QCOMPARE(rows, months);
            QCOMPARE(last, months);
        }
        QCOMPARE(titles, QStringList({u"Balance Chart (six.PQL)"_s, u"Balance Chart (six.PQL)"_s}));
    }

private:
    // Answers file dialogs, messages and printers from queues and records what was asked, shared
    // by every window in this run.
    FakePlatform m_platform;
    ReductionEngine m_engine;
    // Recreated in init for each test and destroyed in cleanup.
    std::unique_ptr<BalanceChartWindow> m_window;
};

// The windows under test are widgets, so the run needs a full QApplication rather than a GUI-less
// one.
QTEST_MAIN(BalanceChartWindowTest)
#include "balancechartwindow_test.moc"
