// SPDX-License-Identifier: GPL-3.0-or-later
// The balance chart as QPainter draws it, recorded instead of rasterised: the texts in the
// right characters (names are Windows-1252), one filled area per creditor in its colour,
// the total line, a diamond per payoff, the month pointed at; and the Balance Chart report's
// page around it.

#include "print/chartpainter.h"

#include "core/text/codepage.h"
#include "print/chartfile.h"

#include "support/recordingcanvas.h"
#include "support/recordingpaintdevice.h"
#include "support/testplan.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;
using pq::testing::RecordingPaintDevice;

namespace {

// Tests that the balance chart painter draws a plan's balances, names and payoffs onto a recording
// paint device, that the chart's SVG file keeps creditor names as text, and that the report
// printer lays out its page on a recording canvas. Each test builds a plan with emptyPlan and
// addCreditor, opens a ReductionEngine for 2027 and runs CalcFPP before calling BalanceChartData,
// because the chart data is read from the schedule the engine has computed. The drawing is then
// checked through what the devices recorded: texts, filled and unfilled polygons, dashed lines and
// ellipses. threeDebts is the shared plan of three creditors, a custom arrangement whose names
// carry Windows-1252 bytes outside ASCII.
PlanValues threeDebts()
{
    PlanValues plan = emptyPlan(1);
    plan.Strategy = strategy::CustomArrangement;
    addCreditor(plan, "Caf\xE9 & Bar \x80", 18.0L, 2500.0L, 100.0L, 40.0L);
    addCreditor(plan, "Car Loan", 6.0L, 9000.0L, 300.0L, 300.0L);
    addCreditor(plan, "Na\xEFve", 0.0L, 600.0L, 50.0L, 50.0L);
    return plan;
}

// Turns the integer SeriesColour returns into a QColor in one way for both areas and diamonds, so
// the recorded colours compare by value.
QColor colour(std::uint32_t rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

} // namespace

class ChartPainterTest : public QObject {
    Q_OBJECT

private slots:
    // Names that look like markup, or hold characters XML forbids, are text in the SVG file:
    // it parses, holds no element a name made, and its description says what the chart
    // shows, each name without its control characters; so does the message of a plan that
    // is never paid off, which names the creditors whose payments fall short.
    void svgFilesShowNamesAsTextOnly_data()
    {
        // Each row's names go into the plan byte for byte; the shown column is what the SVG must
        // hold for each of them, in the same order.
        QTest::addColumn<QByteArrayList>("names"); // Windows-1252, as the plan holds them
        QTest::addColumn<QStringList>("shown");
        // When true, every creditor gets a zero payment, so the plan never ends and the
        // description gives the shortfall message instead of payoffs.
        QTest::addColumn<bool>("neverEnds");
        QTest::newRow("ampersand and brackets")
            << QByteArrayList{"A&B <Bank>", "<x>"} << QStringList{u"A&B <Bank>"_qs, u"<x>"_qs} << false;
        QTest::newRow("section end and quotes") << QByteArrayList{"]]>", "\"'", "&amp;"}
                                                << QStringList{u"]]>"_qs, u"\"'"_qs, u"&amp;"_qs} << false;
        // The NUL name needs the explicit length 4, or the literal would stop at the NUL. The
        // split literal before C1 keeps the hex escape from swallowing the C and 1, which are hex
        // digits. Each shown name has the control bytes removed.
        QTest::newRow("controls") << QByteArrayList{"Esc\x1B[2J", "Bel\x07", QByteArray("N\0UL", 4),
                                                    "\x81\x9D"
                                                    "C1"}
                                  << QStringList{u"Esc[2J"_qs, u"Bel"_qs, u"NUL"_qs, u"C1"_qs} << false;
        QTest::newRow("controls in a plan never paid off")
            << QByteArrayList{"Esc\x1B[2J", QByteArray("N\0UL", 4)} << QStringList{u"Esc[2J"_qs, u"NUL"_qs}
            << true;
        QTest::newRow("closing the description") << QByteArrayList{"</desc><scri", "</title>"}
                                                 << QStringList{u"</desc><scri"_qs, u"</title>"_qs} << false;
        QTest::newRow("a script in three names")
            << QByteArrayList{"<script>/*", "*/alert(1)/*", "*/</script>"}
            << QStringList{u"<script>/*"_qs, u"*/alert(1)/*"_qs, u"*/</script>"_qs} << false;
    }
    void svgFilesShowNamesAsTextOnly()
    {
        QFETCH(QByteArrayList, names);
        QFETCH(QStringList, shown);
        QFETCH(bool, neverEnds);
        PlanValues plan = emptyPlan(1);
        plan.Strategy = strategy::CustomArrangement;
        // A zero payment makes the plan run on without end; 100 pays each balance off.
        const long double payment = neverEnds ? 0.0L : 100.0L; // nothing paid: never paid off
        for (const QByteArray& name : names)
            addCreditor(plan, name.toStdString(), 12.0L, 1000.0L, payment, payment);
        ReductionEngine engine;
        // Open then CalcFPP must come before BalanceChartData, which reads the computed schedule.
        engine.Open(plan, 2027);
        engine.CalcFPP();
        const ChartData chart = BalanceChartData(engine);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"chart.svg"_qs);
        // The chart file gets the chart, the engine's copy of the plan and a date string.
        WriteChartFile(path.toStdString(), {chart, engine.Plan(), "1/15/2027"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));

        // Reading the file back as XML means any markup a name managed to inject would either
        // break the parse or show up as an element name in the elements list.
        QXmlStreamReader xml(&file);
        QString title, description;
        QStringList texts;
        QStringList elements;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString element = xml.name().toString();
            elements << element;
            // IncludeChildElements collects text even if it is split over child elements. Texts
            // are trimmed, so padding around a label does not stop the comparison.
            if (element == u"title"_qs)
                title = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (element == u"desc"_qs)
                description = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (element == u"text"_qs)
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
        // The whole file must parse, including names such as "]]>" and "</title>".
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(!elements.contains(u"script"_qs));
        // Exactly one desc element shows that the name "</desc><scri" did not close the
        // description and open another element.
        QCOMPARE(elements.count(u"desc"_qs), 1);
        QCOMPARE(title, u"Balances With Pledge Money"_qs);
        // The description is the chart's summary, word for word; the chart draws each name.
        QCOMPARE(description, QString::fromStdString(Cp1252ToUtf8(ChartSummaryText(chart))));
        for (const QString& name : shown) {
            // In a plan that never ends, each name must appear in the shortfall message for its
            // $0.00 payment; its label is not checked.
            if (neverEnds) {
                QVERIFY2(description.contains(name + u": the $0.00 payment"_qs), qPrintable(description));
                continue;
            }
            QVERIFY2(description.contains(name + u" paid off"_qs), qPrintable(description));
            QVERIFY2(texts.contains(name), qPrintable(name + u" | "_qs + texts.join(u'|')));
        }
        // The description is checked alongside the drawn texts, so no control character survives
        // in either.
        const QStringList shownTexts = QStringList(texts) << description;
        for (const QString& text : shownTexts)
            for (const QChar c : text)
                QVERIFY2(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F), qPrintable(text));
    }

    void paintsTheLayoutInTheRightCharacters()
    {
        ReductionEngine engine;
        engine.Open(threeDebts(), 2027);
        engine.CalcFPP();
        const ChartData chart = BalanceChartData(engine);
        // The recording device is the same 900 by 500 size as the rectangle the chart is drawn
        // into.
        RecordingPaintDevice device(900, 500);
        QPainter painter(&device);
        const ChartFonts fonts(96, &device);
        // The last argument is the month pointed at; the cursor checks below expect it at XOf(3).
        const ChartLayout layout = DrawChart(painter, QRectF(0, 0, 900, 500), chart, fonts, std::int32_t{3});
        painter.end();

        const QStringList texts = device.texts();
        QVERIFY(texts.contains(u"Balances With Pledge Money"_qs));
        // Windows-1252 bytes 0xE9 and 0x80 from the plan must be drawn as é and €.
        QVERIFY2(texts.contains(u"Caf\u00E9 & Bar \u20AC"_qs), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"Na\u00EFve"_qs));
        QVERIFY(texts.contains(u"$0"_qs));
        for (const ValueTick& tick : layout.ValueTicks)
            QVERIFY(texts.contains(QString::fromStdString(tick.Label)));
        for (const MonthTick& tick : layout.MonthTicks)
            QVERIFY(texts.contains(QString::fromStdString(tick.Label)));
        // Each payoff date label that PayoffDates gives for this schedule must have been drawn.
        for (const std::string& date : PayoffDates(engine.Schedule(), engine.Calendar(), 3))
            QVERIFY(texts.contains(QString::fromStdString(date)));

        const auto& rec = device.recorded();
        // Areas in the creditors' colours, then three payoff diamonds of four corners.
        std::vector<QColor> areaColours, diamondColours;
        // Filled polygons are sorted by corner count: the four-point ones are payoff diamonds and
        // the rest are creditor areas.
        for (const pq::testing::PaintedPolygon& p : rec.polygons) {
            if (!p.filled)
                continue;
            (p.points.size() == 4 ? diamondColours : areaColours).push_back(p.colour);
        }
        QCOMPARE(areaColours.size(), 3u);
        QCOMPARE(diamondColours.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            // Area k and diamond k both use SeriesColour(k), so creditor order and colour order
            // must agree.
            QCOMPARE(areaColours[k], colour(SeriesColour(static_cast<int>(k))));
            QCOMPARE(diamondColours[k], colour(SeriesColour(static_cast<int>(k))));
        }
        // The first unfilled polygon is taken to be the total line.
        const auto total = std::find_if(rec.polygons.begin(), rec.polygons.end(),
                                        [](const pq::testing::PaintedPolygon& p) { return !p.filled; });
        QVERIFY(total != rec.polygons.end());
        QCOMPARE(total->colour, QColor(Qt::black));
        // One point per month, from month 0 through LastPoint inclusive.
        QCOMPARE(total->points.size(), static_cast<qsizetype>(chart.LastPoint) + 1);
        // The total starts at the sum of the balances: 2500 + 9000 + 600 = 12100 at month 0.
        QCOMPARE(total->points.first(), QPointF(layout.XOf(0), layout.YOf(12100)));

        // The month pointed at: a dashed line at its x and a dot on each balance.
        const auto cursor = std::find_if(rec.lines.begin(), rec.lines.end(),
                                         [](const auto& l) { return l.second.style() == Qt::DashLine; });
        QVERIFY(cursor != rec.lines.end());
        QCOMPARE(cursor->first.x1(), layout.XOf(3));
        // Three dots, one on each creditor's balance at the month pointed at.
        QCOMPARE(rec.ellipses.size(), 3u);
    }

    void neverEndingPlanPaintsOnlyItsWords()
    {
        PlanValues plan = emptyPlan(1);
        // The payment is far too small for this balance, so the schedule runs out its month limit
        // without paying off.
        addCreditor(plan, "Under", 24.0L, 1000.0L, 10.0L, 10.0L);
        ReductionEngine engine;
        engine.Open(plan, 2027);
        engine.CalcFPP();
        const ChartData chart = BalanceChartData(engine);
        RecordingPaintDevice device(900, 500);
        QPainter painter(&device);
        DrawChart(painter, QRectF(0, 0, 900, 500), chart, ChartFonts(96, &device));
        painter.end();
        const auto& rec = device.recorded();
        // A plan that never ends draws no areas, total line, axes or cursor, only text.
        QVERIFY(rec.polygons.empty());
        QVERIFY(rec.lines.empty());
        const QString words = device.texts().join(u' ');
        // The message gives the month limit the engine gave up at, 1,200 months.
        QVERIFY2(words.contains(u"Never paid off: balances are still owed after 1,200 months"_qs),
                 qPrintable(words));
        QVERIFY(words.contains(u"Never"_qs));
    }

    // On a canvas that is no painter (the recording one) the report still gets its page and
    // header; the chart goes only onto painters.
    void reportPageAroundTheChart()
    {
        RecordingCanvas canvas;
        // The recording handle is taken before printing, and it reads back every canvas call made
        // afterwards.
        const auto recording = canvas.recording();
        ReductionEngine engine;
        engine.Open(threeDebts(), 2027);
        engine.CalcFPP();
        PrintBalanceChart(canvas, BalanceChartData(engine), engine.Plan(), "12/21/2026");
        // The job title, landscape orientation and single page come from PrintBalanceChart, since
        // the test sets none of them.
        QCOMPARE(recording->jobTitle(), std::string("Payquell - Balance Chart"));
        QVERIFY(recording->orientation() == PageOrientation::Landscape);
        QCOMPARE(recording->pageCount(), 1);
        QVERIFY(recording->find("Balance Chart").has_value());
        QVERIFY(recording->find("Page 1").has_value());
        QVERIFY(recording->find("Strategy:  Custom").has_value());
        // The job must be ended exactly once.
        QCOMPARE(recording->count(CanvasCall::Kind::EndJob), 1);
        // With no planned changes the report leaves out the section heading entirely.
        QVERIFY(!recording->find("Planned changes").has_value());

        // A plan with planned changes lists them above the chart.
        PlanValues plan = threeDebts();
        // An extra payment of 250 in May 2027 must be listed indented by four spaces, with the
        // amount shown as currency and the month named.
        plan.Changes = {{ChangeKind::ExtraPayment, {2027, 5}, Real6(250.0L)}};
        ReductionEngine withChanges;
        withChanges.Open(plan, 2027);
        withChanges.CalcFPP();
        RecordingCanvas listed;
        PrintBalanceChart(listed, BalanceChartData(withChanges), withChanges.Plan(), "12/21/2026");
        QVERIFY(listed.recording()->find("Planned changes").has_value());
        QVERIFY(listed.recording()->find("    Extra payment of $250.00 in May 2027").has_value());
    }
};

QTEST_MAIN(ChartPainterTest)
#include "chartpainter_test.moc"
