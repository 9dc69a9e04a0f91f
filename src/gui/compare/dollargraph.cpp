// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/compare/dollargraph.h"

#include <QPainter>
#include <QPainterPath>

namespace pq {

namespace {

// Paints a graph whose positions are all worked out by LayoutDollarGraph. setPoints stores the
// points and the current pledge in cents, sets the words screen readers hear, and asks for a
// repaint. Each paint lays the graph out again at the widget's current size and font, then draws
// the plot frame, the texts in their inks, the months and interest lines, and the marker at the
// current pledge. These three colours serve both the lines and the texts marked with the matching
// ink, so a scale reads in the colour of its line.
const QColor MonthsColour(0, 64, 128);  // the line of the months
const QColor InterestColour(128, 0, 0); // the line of the interest
const QColor CurrentColour(0, 128, 0);  // the current pledge

QColor inkOf(DollarInk ink)
{
    // Plain texts, and any ink not listed, are drawn in black.
    switch (ink) {
    case DollarInk::Months: return MonthsColour;
    case DollarInk::Interest: return InterestColour;
    case DollarInk::Plain: break;
    }
    return Qt::black;
}

Qt::Alignment alignmentOf(DollarAlign align)
{
    // An alignment not listed falls back to the left.
    switch (align) {
    case DollarAlign::Left: return Qt::AlignLeft;
    case DollarAlign::Centre: return Qt::AlignHCenter;
    case DollarAlign::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QRect rectOf(const DollarRect& r)
{
    return {r.Left, r.Top, r.Width, r.Height};
}

} // namespace

DollarGraph::DollarGraph(QWidget* parent) : QWidget(parent)
{
    // The background is filled with fixed white and the text defaults to black, whatever the
    // application's palette says.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    setAccessibleName(QStringLiteral("What each dollar buys, graph"));
}

void DollarGraph::setPoints(std::vector<Point> points, std::int64_t currentCents, const QString& description)
{
    m_points = std::move(points);
    m_currentCents = currentCents;
    setAccessibleDescription(description);
    update();
}

DollarGraphLayout DollarGraph::layout() const
{
    const QFontMetrics metrics = fontMetrics();
    // Texts are measured with the widget's own font metrics and read as Latin-1, the same way
    // paintEvent turns them into strings, so the measured widths match what is painted.
    const DollarTextMeasure measure{
        [&metrics](const std::string& text) { return metrics.horizontalAdvance(QString::fromLatin1(text)); },
        metrics.height()};
    return LayoutDollarGraph(m_points, m_currentCents, width(), height(), measure);
}

void DollarGraph::paintEvent(QPaintEvent*)
{
    const DollarGraphLayout graph = layout();
    // A layout that cannot be drawn, for example at too small a size, leaves the widget as its
    // white background.
    if (!graph.Drawn)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());

    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rectOf(graph.Plot));
    for (const DollarText& text : graph.Texts) {
        painter.setPen(inkOf(text.Ink));
        painter.drawText(rectOf(text.Box), static_cast<int>(alignmentOf(text.Align).toInt()),
                         QString::fromLatin1(text.Text));
    }

    // The lines; a pledge with which the plan never ends leaves a gap.
    auto line = [&painter](const std::vector<std::vector<DollarXY>>& runs, const QPen& pen) {
        QPainterPath path;
        // Each run starts a fresh subpath with moveTo, so nothing joins one run to the next. For
        // example, runs {a, b} and {c} draw a line from a to b and leave c unjoined.
        for (const std::vector<DollarXY>& run : runs)
            for (std::size_t k = 0; k < run.size(); ++k) {
                const QPointF at(run[k].X, run[k].Y);
                if (k == 0)
                    path.moveTo(at);
                else
                    path.lineTo(at);
            }
        painter.setPen(pen);
        painter.drawPath(path);
    };
    line(graph.MonthsLine, QPen(MonthsColour, 2));
    line(graph.InterestLine, QPen(InterestColour, 2, Qt::DashLine));

    if (graph.CurrentShown) {
        painter.setPen(QPen(CurrentColour, 2, Qt::DotLine));
        // The marker crosses the whole plot from top to bottom at CurrentX.
        painter.drawLine(graph.CurrentX, graph.Plot.Top, graph.CurrentX, graph.Plot.Bottom());
        painter.setPen(CurrentColour);
        painter.drawText(
            QPoint(static_cast<int>(graph.CurrentLabel.X), static_cast<int>(graph.CurrentLabel.Y)),
            QStringLiteral("current"));
    }
}

} // namespace pq
