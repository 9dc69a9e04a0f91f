// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/chartpainter.h"

#include "core/reports/chartreport.h"
#include "print/qtcodepage.h"
#include "print/qtreportcanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace pq {

namespace {

QColor colourOf(std::uint32_t rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>(rgb & 0xFFu));
}

QFont chartFont(int points, bool bold, int pixelsPerInch)
{
    ReportFont f;
    f.pointSize = points;
    f.style = bold ? fontstyle::Bold : fontstyle::Regular;
    f.pixelsPerInch = pixelsPerInch;
    return QtReportCanvas::qtFont(f);
}

// The layout gives the top of the text, so the baseline goes down by the font's ascent. X is the
// left edge, the centre or the right edge. The width is measured on the painter's own device, so a
// right-aligned text 40 wide at X=100 starts at 60.
void drawText(QPainter& painter, const ChartText& text, const ChartFonts& fonts)
{
    const QFont& font = fonts.font(text.Font);
    const QString s = fromCp1252(text.Text);
    const QFontMetricsF metrics(font, painter.device());
    double x = text.X;
    if (text.Align != ChartAlign::Left) {
        const double width = metrics.horizontalAdvance(s);
        x -= text.Align == ChartAlign::Centre ? width / 2 : width;
    }
    painter.setFont(font);
    painter.drawText(QPointF(x, text.Y + metrics.ascent()), s);
}

QPolygonF polygonOf(const std::vector<ChartPoint>& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points)
        polygon.append(QPointF(p.X, p.Y));
    return polygon;
}

} // namespace

// The array's order is the one font() indexes by a ChartFont's value. m_point is one point in
// pixels: at 96 pixels per inch it is 96/72≈1.33, and at 72 or fewer it stays 1.
ChartFonts::ChartFonts(int pixelsPerInch, QPaintDevice* device)
    : m_fonts{chartFont(13, true, pixelsPerInch), chartFont(9, false, pixelsPerInch),
              chartFont(11, false, pixelsPerInch)},
      m_device(device), m_point(std::max(1.0, pixelsPerInch / 72.0))
{
}

// The width is measured against the same device the painting uses, so the widths the layout plans
// with match the widths drawn.
double ChartFonts::Width(const std::string& text, ChartFont which) const
{
    return QFontMetricsF(font(which), m_device).horizontalAdvance(fromCp1252(text));
}

double ChartFonts::Height(ChartFont which) const
{
    return QFontMetricsF(font(which), m_device).height();
}

// Each layer covers the ones before it: background, grid, areas, lines, marks, dots, change ticks,
// axes and labels, notes and legend. save/restore leave the caller's painter as it was.
void PaintChart(QPainter& painter, const ChartLayout& layout, const ChartData& chart, const ChartFonts& fonts,
                std::optional<std::int32_t> cursor)
{
    painter.save();
    const double pt = fonts.Point();
    const QRectF plot(layout.Plot.X, layout.Plot.Y, layout.Plot.Width, layout.Plot.Height);
    painter.fillRect(QRectF(layout.Frame.X, layout.Frame.Y, layout.Frame.Width, layout.Frame.Height),
                     Qt::white);
    painter.setPen(Qt::black);
    drawText(painter, layout.Title, fonts);

    // Without axes only the title, the notes and the legend are painted.
    if (layout.Axes) {
        // The grid goes first so that areas and series lines lie over it.
        painter.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), pt * 0.75));
        for (const ValueTick& tick : layout.ValueTicks)
            painter.drawLine(QPointF(plot.left(), tick.Y), QPointF(plot.right(), tick.Y));

        // Antialiasing is on only for the polygons, lines and round marks. It is off again before
        // the axes and ticks.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        for (const ChartArea& area : layout.Areas) {
            painter.setBrush(colourOf(area.Colour));
            painter.drawPolygon(polygonOf(area.Polygon));
        }
        painter.setBrush(Qt::NoBrush);
        for (const ChartLine& line : layout.Lines) {
            painter.setPen(QPen(colourOf(line.Colour), pt * (line.Bold ? 2.0 : 1.5), Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(polygonOf(line.Points));
        }
        // Each payoff month: a diamond in the creditor's colour, outlined.
        const double r = pt * 3.5;
        for (const PayoffMark& mark : layout.Marks) {
            painter.setPen(QPen(Qt::black, pt * 0.75));
            painter.setBrush(colourOf(mark.Colour));
            painter.drawPolygon(QPolygonF({QPointF(mark.X, mark.Y - r), QPointF(mark.X + r, mark.Y),
                                           QPointF(mark.X, mark.Y + r), QPointF(mark.X - r, mark.Y)}));
        }
        // Each recorded figure: a dot in its series' colour, outlined.
        for (const PayoffMark& dot : layout.Dots) {
            painter.setPen(QPen(Qt::black, pt * 0.75));
            painter.setBrush(colourOf(dot.Colour));
            painter.drawEllipse(QPointF(dot.X, dot.Y), r, r);
        }
        // Each month of a planned change: a dotted line up the plot and a triangle on the time
        // axis, in the black of the axes (no series is drawn in it).
        const QColor changeColour(0x20, 0x20, 0x20);
        for (const ChangeTick& tick : layout.ChangeTicks) {
            painter.setPen(QPen(changeColour, pt * 0.75, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(QPointF(tick.X, plot.top()), QPointF(tick.X, plot.bottom()));
            painter.setPen(Qt::NoPen);
            painter.setBrush(changeColour);
            // The triangle's apex is 1.6 r above the time axis, and its base is 2 r wide on the
            // axis.
            painter.drawPolygon(
                QPolygonF({QPointF(tick.X, plot.bottom() - r * 1.6), QPointF(tick.X + r, plot.bottom()),
                           QPointF(tick.X - r, plot.bottom())}));
        }
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing, false);

        // The axes come after the series so they cover the areas' edges along the plot's border.
        painter.setPen(QPen(Qt::black, pt));
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
        painter.drawLine(plot.bottomLeft(), plot.topLeft());
        const double tickLength = pt * 3;
        // The month labels start half a label height below the axis, and the value labels end the
        // same distance left of it.
        const double gap = fonts.Height(ChartFont::Label) / 2;
        for (const MonthTick& tick : layout.MonthTicks) {
            painter.drawLine(QPointF(tick.X, plot.bottom()), QPointF(tick.X, plot.bottom() + tickLength));
            drawText(painter, {tick.X, plot.bottom() + gap, tick.Label, ChartFont::Label, ChartAlign::Centre},
                     fonts);
        }
        // Each value label is raised by half its height so that it sits centred on its grid line.
        const double half = fonts.Height(ChartFont::Label) / 2;
        for (const ValueTick& tick : layout.ValueTicks)
            drawText(painter,
                     {plot.left() - gap, tick.Y - half, tick.Label, ChartFont::Label, ChartAlign::Right},
                     fonts);
    }

    painter.setPen(Qt::black);
    for (const ChartText& note : layout.Notes)
        drawText(painter, note, fonts);
    for (const LegendEntry& entry : layout.Legend) {
        painter.fillRect(QRectF(entry.Swatch.X, entry.Swatch.Y, entry.Swatch.Width, entry.Swatch.Height),
                         colourOf(entry.Colour));
        drawText(painter, entry.Name, fonts);
        drawText(painter, entry.Date, fonts);
    }
    // The cursor is painted after the restore, from the caller's state; PaintChartCursor saves and
    // restores on its own.
    painter.restore();
    if (cursor)
        PaintChartCursor(painter, layout, chart, fonts, *cursor);
}

void PaintChartCursor(QPainter& painter, const ChartLayout& layout, const ChartData& chart,
                      const ChartFonts& fonts, std::int32_t cursor)
{
    // A chart without axes, or a month before 0 or past LastPoint, gets no mark.
    if (!layout.Axes || cursor < 0 || cursor > layout.LastPoint)
        return;
    painter.save();
    const double pt = fonts.Point();
    const QRectF plot(layout.Plot.X, layout.Plot.Y, layout.Plot.Width, layout.Plot.Height);

    const double x = layout.XOf(cursor);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), pt, Qt::DashLine));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The white pen outlines each dot so it stands out against the series' colours.
    painter.setPen(QPen(Qt::white, pt));
    // For CreditorBalances the series are stacked, so each dot sits at the running sum. With
    // values 300 and 200 the dots are at 300 and 500. Any other kind puts each dot at its own
    // value. A series skipped here adds nothing to the sum.
    std::int64_t below = 0;
    for (const ChartSeries& s : chart.Series) {
        if (s.Points.empty())
            continue;
        const std::optional<std::int64_t> at = SeriesValueAt(s, cursor);
        if (!at)
            continue; // no figure in that month
        const std::int64_t value = *at;
        const std::int64_t y = chart.Kind == ChartKind::CreditorBalances ? below + value : value;
        below = chart.Kind == ChartKind::CreditorBalances ? y : 0;
        painter.setBrush(colourOf(s.Colour));
        painter.drawEllipse(QPointF(x, layout.YOf(y)), pt * 2.5, pt * 2.5);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.restore();
}

ChartLayout DrawChart(QPainter& painter, const QRectF& area, const ChartData& chart, const ChartFonts& fonts,
                      std::optional<std::int32_t> cursor)
{
    // The layout is measured with the same fonts that paint it, so the texts fit where the layout
    // puts them.
    ChartLayout layout = LayoutChart(chart, {area.x(), area.y(), area.width(), area.height()}, fonts);
    PaintChart(painter, layout, chart, fonts, cursor);
    return layout;
}

void PrintBalanceChart(ReportCanvas& canvas, const ChartData& chart, const PlanValues& plan,
                       const std::string& datePrepared)
{
    PrintBalanceChartReport(
        canvas, {plan, datePrepared, chart.Calendar.StartYear}, [&](const ChartRect& area) {
            // Only a QtReportCanvas has a QPainter to paint the chart with. On any other canvas
            // the callback returns at once and only the header is printed.
            auto* qt = dynamic_cast<QtReportCanvas*>(&canvas);
            if (qt == nullptr)
                return;
            QPainter& painter = qt->painter();
            // The fonts are sized at the canvas's resolution and measured on the painter's device,
            // so the sizes in points hold on the printed page.
            const ChartFonts fonts(canvas.resolutionY(), painter.device());
            DrawChart(painter, QRectF(area.X, area.Y, area.Width, area.Height), chart, fonts);
        });
}

} // namespace pq
