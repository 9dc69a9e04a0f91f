// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/compare/dollargraph.h"

#include "core/reduction/reductiontexts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

const QColor MonthsColour(0, 64, 128);  // the line of the months
const QColor InterestColour(128, 0, 0); // the line of the interest
const QColor CurrentColour(0, 128, 0);  // the current pledge

QString dollars(double value)
{
    return QString::fromLatin1(DollarsText(static_cast<std::int64_t>(std::llround(value))).c_str());
}

} // namespace

DollarGraph::DollarGraph(QWidget* parent) : QWidget(parent)
{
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

void DollarGraph::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const QFontMetrics fm = painter.fontMetrics();
    const int textHeight = fm.height();
    const QRect plot =
        rect().adjusted(fm.horizontalAdvance(QStringLiteral("0000")) + 8, textHeight + 4,
                        -(fm.horizontalAdvance(QStringLiteral("$000,000")) + 8), -(2 * textHeight + 6));
    if (plot.width() < 20 || plot.height() < 20 || m_points.empty())
        return;

    const double xMax = std::max<double>(1.0, static_cast<double>(m_points.back().pledgeCents) / 100.0);
    // Each line spans its own range, so that what a dollar changes shows; the range's ends
    // are written at the ends of its scale.
    double monthsLow = 0.0, monthsHigh = 0.0, interestLow = 0.0, interestHigh = 0.0;
    bool any = false;
    for (const Point& p : m_points)
        if (p.ends) {
            const double m = p.months, i = static_cast<double>(p.interest);
            monthsLow = any ? std::min(monthsLow, m) : m;
            monthsHigh = any ? std::max(monthsHigh, m) : m;
            interestLow = any ? std::min(interestLow, i) : i;
            interestHigh = any ? std::max(interestHigh, i) : i;
            any = true;
        }
    if (monthsHigh - monthsLow < 1.0)
        monthsHigh = monthsLow + 1.0;
    if (interestHigh - interestLow < 1.0)
        interestHigh = interestLow + 1.0;
    auto x = [&](double dollarsAt) { return plot.left() + plot.width() * dollarsAt / xMax; };
    auto yMonths = [&](double m) {
        return plot.bottom() - plot.height() * (m - monthsLow) / (monthsHigh - monthsLow);
    };
    auto yInterest = [&](double i) {
        return plot.bottom() - plot.height() * (i - interestLow) / (interestHigh - interestLow);
    };
    const double monthsMax = monthsHigh, interestMax = interestHigh;

    // Axes, the scales at both ends and the pledge below.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(plot);
    painter.setPen(MonthsColour);
    painter.drawText(QRect(0, plot.top() - textHeight / 2, plot.left() - 4, textHeight), Qt::AlignRight,
                     QString::number(static_cast<qlonglong>(monthsMax)));
    painter.drawText(QRect(0, plot.bottom() - textHeight / 2, plot.left() - 4, textHeight), Qt::AlignRight,
                     QString::number(static_cast<qlonglong>(monthsLow)));
    painter.drawText(QRect(0, 0, width() / 2, textHeight), Qt::AlignLeft, QStringLiteral("Months"));
    painter.setPen(InterestColour);
    painter.drawText(QRect(plot.right() + 4, plot.top() - textHeight / 2, width(), textHeight), Qt::AlignLeft,
                     dollars(interestMax));
    painter.drawText(QRect(plot.right() + 4, plot.bottom() - textHeight / 2, width(), textHeight),
                     Qt::AlignLeft, dollars(interestLow));
    painter.drawText(QRect(width() / 2, 0, width() / 2 - 2, textHeight), Qt::AlignRight,
                     QStringLiteral("Total Interest"));
    painter.setPen(Qt::black);
    painter.drawText(QRect(plot.left() - 40, plot.bottom() + 2, 80, textHeight), Qt::AlignHCenter,
                     QStringLiteral("$0"));
    painter.drawText(QRect(plot.right() - 80, plot.bottom() + 2, 120, textHeight), Qt::AlignHCenter,
                     dollars(xMax));
    painter.drawText(QRect(plot.left(), plot.bottom() + textHeight + 2, plot.width(), textHeight),
                     Qt::AlignHCenter, QStringLiteral("Pledge Money a month"));

    // The lines; a pledge with which the plan never ends leaves a gap.
    auto line = [&](auto y, const QPen& pen) {
        QPainterPath path;
        bool open = false;
        for (const Point& p : m_points) {
            if (!p.ends) {
                open = false;
                continue;
            }
            const QPointF at(x(static_cast<double>(p.pledgeCents) / 100.0), y(p));
            if (open)
                path.lineTo(at);
            else
                path.moveTo(at);
            open = true;
        }
        painter.setPen(pen);
        painter.drawPath(path);
    };
    line([&](const Point& p) { return yMonths(p.months); }, QPen(MonthsColour, 2));
    line([&](const Point& p) { return yInterest(static_cast<double>(p.interest)); },
         QPen(InterestColour, 2, Qt::DashLine));

    // The current pledge.
    const double current = static_cast<double>(m_currentCents) / 100.0;
    if (current <= xMax) {
        const int cx = static_cast<int>(x(current));
        painter.setPen(QPen(CurrentColour, 2, Qt::DotLine));
        painter.drawLine(cx, plot.top(), cx, plot.bottom());
        painter.setPen(CurrentColour);
        const QString mark = QStringLiteral("current");
        const int w = fm.horizontalAdvance(mark);
        painter.drawText(std::clamp(cx - w / 2, plot.left(), plot.right() - w), plot.top() + textHeight,
                         mark);
    }
}

} // namespace pq
