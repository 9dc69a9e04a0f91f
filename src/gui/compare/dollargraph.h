// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each dollar buys, drawn: the months to be debt-free (a solid line, scale at the left)
// and the total interest (a dashed line, scale at the right) against the pledge, with the
// current pledge marked by an upright line. Screen readers hear the same figures in words.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace pq {

class DollarGraph : public QWidget {
    Q_OBJECT

public:
    struct Point {
        std::int64_t pledgeCents = 0;
        std::int32_t months = 0;
        std::int64_t interest = 0;
        bool ends = true; // false: the run never ends (drawn as a gap)
    };

    explicit DollarGraph(QWidget* parent = nullptr);

    // The points in pledge order, the current pledge, and the words for screen readers.
    void setPoints(std::vector<Point> points, std::int64_t currentCents, const QString& description);
    const std::vector<Point>& points() const { return m_points; }
    std::int64_t currentCents() const { return m_currentCents; }

    QSize sizeHint() const override { return {360, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Point> m_points;
    std::int64_t m_currentCents = 0;
};

} // namespace pq
