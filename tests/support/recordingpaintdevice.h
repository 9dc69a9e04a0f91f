// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A paint device that draws nothing and keeps what a QPainter was asked to draw: texts with
// their positions, polygons and polylines with the brush or pen colour they were drawn in,
// lines and ellipses. Tests of the print layer's pictures read it instead of pixels.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <QString>
#include <QTextItem>
#include <climits>
#include <vector>

namespace pq::testing {

struct PaintedText {
    QPointF position; // the baseline's left end
    QString text;
};

struct PaintedPolygon {
    QPolygonF points;
    QColor colour; // the brush's for a filled polygon, the pen's for a polyline
    bool filled = true;
};

class RecordingPaintEngine final : public QPaintEngine {
public:
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override
    {
        if (changed.state() & QPaintEngine::DirtyBrush)
            m_brush = changed.brush();
        if (changed.state() & QPaintEngine::DirtyPen)
            m_pen = changed.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override { texts.push_back({p, item.text()}); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        const bool filled = mode != PolylineMode;
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        polygons.push_back({polygon, filled ? m_brush.color() : m_pen.color(), filled});
    }
    void drawLines(const QLineF* drawn, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.push_back({drawn[i], m_pen});
    }
    void drawRects(const QRectF* drawn, int count) override
    {
        for (int i = 0; i < count; ++i)
            rects.push_back({drawn[i], m_brush.color()});
    }
    void drawEllipse(const QRectF& rect) override { ellipses.push_back(rect); }
    Type type() const override { return QPaintEngine::User; }

    std::vector<PaintedText> texts;
    std::vector<PaintedPolygon> polygons;
    std::vector<std::pair<QLineF, QPen>> lines;
    std::vector<std::pair<QRectF, QColor>> rects;
    std::vector<QRectF> ellipses;

private:
    QBrush m_brush;
    QPen m_pen;
};

class RecordingPaintDevice final : public QPaintDevice {
public:
    RecordingPaintDevice(int width, int height, int dpi = 96) : m_width(width), m_height(height), m_dpi(dpi)
    {
    }
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingPaintEngine& recorded() const { return m_engine; }

    // The texts painted, in order.
    QStringList texts() const
    {
        QStringList all;
        for (const PaintedText& t : m_engine.texts)
            all << t.text;
        return all;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return m_width * 254 / (10 * m_dpi);
        case PdmHeightMM: return m_height * 254 / (10 * m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_width, m_height, m_dpi;
    mutable RecordingPaintEngine m_engine;
};

} // namespace pq::testing
