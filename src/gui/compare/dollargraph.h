// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each dollar buys, drawn: the months to be debt-free (a solid line, scale at the left)
// and the total interest (a dashed line, scale at the right) against the pledge, with the
// current pledge marked by an upright line. Screen readers hear the same figures in words.
// Where everything goes is the core's LayoutDollarGraph; the widget only paints it.

#include "core/compare/dollargraphlayout.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace pq {

class DollarGraph : public QWidget {
    Q_OBJECT

public:
    using Point = DollarPoint;

    explicit DollarGraph(QWidget* parent = nullptr);

    // The points in pledge order, the current pledge, and the words for screen readers.
    void setPoints(std::vector<Point> points, std::int64_t currentCents, const QString& description);
    const std::vector<Point>& points() const { return m_points; }
    std::int64_t currentCents() const { return m_currentCents; }

    // Where everything goes at the widget's size and font.
    DollarGraphLayout layout() const;

    QSize sizeHint() const override { return {360, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Point> m_points;
    std::int64_t m_currentCents = 0;
};

} // namespace pq
