// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The balance charts painted with QPainter: the one drawing that the chart window shows, the
// Balance Chart report prints and payquell-cli chart writes into SVG, PNG and PDF files. The
// layout (where everything goes) is the core's; this part measures the texts and paints.

#include "core/chart/chartlayout.h"
#include "core/plan/planrecord.h"
#include "core/reports/reportcanvas.h"

#include <QFont>
#include <QRectF>
#include <array>
#include <optional>

class QPainter;
class QPaintDevice;

namespace pq {

// The chart's fonts, the report's sans serif: labels 9 pt, the message 11 pt, the title
// 13 pt bold, true at `pixelsPerInch`. Measures Windows-1252 texts in them.
class ChartFonts final : public ChartTextMeasure {
public:
    explicit ChartFonts(int pixelsPerInch, QPaintDevice* device = nullptr);

    const QFont& font(ChartFont which) const { return m_fonts[static_cast<std::size_t>(which)]; }
    double Width(const std::string& text, ChartFont font) const override;
    double Height(ChartFont font) const override;
    // A pen width of one point at this resolution, at least one pixel.
    double Point() const { return m_point; }

private:
    std::array<QFont, 3> m_fonts;
    QPaintDevice* m_device;
    double m_point;
};

// Paints a laid-out chart. With `cursor`, the month pointed at is marked: a line across the
// plot and a dot on each balance.
void PaintChart(QPainter& painter, const ChartLayout& layout, const ChartData& chart, const ChartFonts& fonts,
                std::optional<std::int32_t> cursor = std::nullopt);

// The mark of the month pointed at alone, over a chart painted before (a window keeps the
// painted chart and paints only this when another month is pointed at).
void PaintChartCursor(QPainter& painter, const ChartLayout& layout, const ChartData& chart,
                      const ChartFonts& fonts, std::int32_t cursor);

// Lays the chart out in `area` and paints it; returns the layout (for pointing at months).
ChartLayout DrawChart(QPainter& painter, const QRectF& area, const ChartData& chart, const ChartFonts& fonts,
                      std::optional<std::int32_t> cursor = std::nullopt);

// The Balance Chart report: the page header of the schedule reports and the chart on the
// rest of a landscape page. On a Qt canvas (a printer or a PDF file) the chart is painted
// with the canvas's painter; any canvas gets the header.
void PrintBalanceChart(ReportCanvas& canvas, const ChartData& chart, const PlanValues& plan,
                       const std::string& datePrepared);

} // namespace pq
