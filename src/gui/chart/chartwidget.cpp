// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/chart/chartwidget.h"

#include "print/chartpainter.h"
#include "print/qtcodepage.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace pq {

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); // the chart takes the room a resize gives
    // Mouse tracking lets moving the mouse without a button held move the pointed month; the
    // opaque attribute holds because each paint covers the whole widget with a pixmap of its full
    // size.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetName(u"Balance chart"_s);
}

void ChartWidget::SetName(const QString& name)
{
    m_name = name;
    // While a month is pointed at, the accessible name is that month's text, and announce() brings
    // this name back once the cursor clears.
    if (!m_cursor)
        setAccessibleName(name);
}

ChartWidget::~ChartWidget() = default;

void ChartWidget::SetChart(ChartData chart)
{
    // A new chart drops the pointed month and the layout; both the layout and the cached pixmap
    // are made again on the next paint or Layout() call.
    m_chart = std::move(chart);
    m_cursor.reset();
    m_laidOut = false;
    setAccessibleDescription(fromCp1252(ChartSummaryText(m_chart)));
    announce();
    update();
}

const ChartLayout& ChartWidget::Layout()
{
    if (!m_laidOut)
        relayout();
    return m_layout;
}

void ChartWidget::relayout()
{
    // The fonts follow the screen's resolution, as the printed page's follow the printer's.
    m_fonts = std::make_unique<ChartFonts>(logicalDpiY(), this);
    // The chart is laid out and painted once into a pixmap at the screen's device pixel ratio, so
    // later paints only copy it and draw the cursor over it.
    m_layout =
        LayoutChart(m_chart, {0, 0, static_cast<double>(width()), static_cast<double>(height())}, *m_fonts);
    m_laidOut = true;
    const qreal ratio = devicePixelRatioF();
    m_painted = QPixmap(size() * ratio);
    m_painted.setDevicePixelRatio(ratio);
    QPainter painter(&m_painted);
    PaintChart(painter, m_layout, m_chart, *m_fonts);
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    if (!m_laidOut)
        relayout();
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_painted);
    // The cursor is drawn over the cached picture each time, so moving it never lays out or
    // repaints the chart itself.
    if (m_cursor)
        PaintChartCursor(painter, m_layout, m_chart, *m_fonts, *m_cursor);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ChartWidget::resizeEvent(QResizeEvent* event)
{
    // A resize only marks the layout stale; the work waits for the next paint, so a drag that
    // sends many resizes costs one layout per paint.
    m_laidOut = false;
    QWidget::resizeEvent(event);
}

void ChartWidget::PointAt(std::optional<std::int32_t> point)
{
    // A chart that draws nothing has no month to point at; otherwise the month is clamped to
    // 0..LastPoint, e.g. 130 on a chart with LastPoint 120 becomes 120. The same month as before
    // returns early, so no name change or signal is repeated.
    if (!m_chart.Draws())
        point.reset();
    if (point)
        point = std::clamp(*point, 0, m_chart.LastPoint);
    if (point == m_cursor)
        return;
    m_cursor = point;
    announce();
    update();
}

void ChartWidget::announce()
{
    const QString text =
        m_cursor ? fromCp1252(ChartPointText(m_chart, *m_cursor)) : fromCp1252(ChartSummaryText(m_chart));
    // The signal carries the summary when no month is pointed at, but the accessible name falls
    // back to the widget's own name, because the summary already serves as the description.
    setAccessibleName(m_cursor ? text : m_name);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    emit pointChanged(text);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    const ChartLayout& layout = Layout();
    const QPointF p = event->position();
    // Four pixels of slack on each side of the plot make the first and last months easy to reach;
    // above and below the plot nothing is taken, and a chart without axes takes no pointing.
    const bool inside = layout.Axes && p.x() >= layout.Plot.X - 4 && p.x() <= layout.Plot.Right() + 4 &&
                        p.y() >= layout.Plot.Y && p.y() <= layout.Plot.Bottom();
    if (inside)
        PointAt(layout.PointAt(p.x()));
}

void ChartWidget::keyPressEvent(QKeyEvent* event)
{
    // Keys held with Ctrl or Alt go on to the parent, so the window's shortcuts, such as Ctrl+P,
    // still work while the chart has the focus.
    if (!m_chart.Draws() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const std::int32_t at = m_cursor.value_or(-1);
    std::optional<std::int32_t> next;
    switch (event->key()) {
    // With no month pointed at, Right and Page Down start at the first month, and Left and Page Up
    // start at the last. Steps past either end are clamped by PointAt: Page Up from month 5 gives
    // -7, which becomes 0.
    case Qt::Key_Right: next = m_cursor ? at + 1 : 0; break;
    case Qt::Key_Left: next = m_cursor ? at - 1 : m_chart.LastPoint; break;
    case Qt::Key_PageDown: next = m_cursor ? at + 12 : 0; break;
    case Qt::Key_PageUp: next = m_cursor ? at - 12 : m_chart.LastPoint; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = m_chart.LastPoint; break;
    case Qt::Key_Escape:
        // The first Esc only clears the pointed month; with none pointed at, the key goes on so
        // the window can close.
        if (m_cursor) {
            PointAt(std::nullopt);
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default: QWidget::keyPressEvent(event); return;
    }
    PointAt(next);
}

} // namespace pq
