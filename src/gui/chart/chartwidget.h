// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The balance chart on screen: the print layer's drawing, painted into the widget, with a
// month that can be pointed at by the mouse or the arrow keys (Left/Right a month, Page
// Up/Down a year, Home/End the ends). Its accessible description is the chart's summary; its
// accessible name says the month pointed at, and changes as the month does, so a screen
// reader steps through the months with the arrow keys.

#include "core/chart/chartlayout.h"

#include <QPixmap>
#include <QWidget>
#include <memory>
#include <optional>

namespace pq {

class ChartFonts;

class ChartWidget final : public QWidget {
    Q_OBJECT

public:
    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    void SetChart(ChartData chart);
    // What a screen reader calls the chart while no month is pointed at ("Balance chart").
    void SetName(const QString& name);
    const ChartData& Chart() const { return m_chart; }
    // The month pointed at, if any.
    std::optional<std::int32_t> PointedMonth() const { return m_cursor; }
    void PointAt(std::optional<std::int32_t> point);
    // The layout of the last paint (or of the widget's size when it has not been painted).
    const ChartLayout& Layout();

    QSize sizeHint() const override { return {720, 420}; }
    QSize minimumSizeHint() const override { return {420, 260}; }

signals:
    // The text of the month pointed at (ChartPointText), or the summary when none is.
    void pointChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void relayout();
    void announce();

    ChartData m_chart;
    std::unique_ptr<ChartFonts> m_fonts;
    ChartLayout m_layout;
    bool m_laidOut = false;
    // The chart as last painted, without the month pointed at: pointing repaints only that.
    QPixmap m_painted;
    std::optional<std::int32_t> m_cursor;
    QString m_name;
};

} // namespace pq
