// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/artwork.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pq {

namespace {

// The navy pair shades the grounds from top to bottom, the gold pair shades each bar, and the pale
// blue is the motto's colour.
const QColor kNavy(0, 64, 128);
const QColor kDeepNavy(0, 38, 84);
const QColor kGold(242, 182, 50);
const QColor kDeepGold(214, 138, 20);
const QColor kPale(168, 200, 240);

// The families are tried in order; the size is rounded and kept at least 1, so 0.4 pixels gives 1
// rather than an invalid 0.
QFont pictureFont(qreal pixels, bool bold, bool italic = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The emblem in `box`: four bars of debt, each lower than the one before, on a base line,
// and an arrow that runs down over their tops to the line, where the debt ends.
void drawEmblem(QPainter& p, const QRectF& box)
{
    // Saved and restored, so the caller's pen, brush and hints are as they were after the emblem.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal base = box.top() + h * 0.90;
    const qreal barWidth = w * 0.16;
    const qreal gap = w * 0.06;
    const qreal heights[] = {0.74, 0.54, 0.36, 0.19};
    QPointF tops[4];
    for (int i = 0; i < 4; ++i) {
        // Each bar starts 0.22 of the width after the one before: the fourth ends at 0.06 + 3 ×
        // 0.22 + 0.16 = 0.88 of the width.
        const qreal x = box.left() + w * 0.06 + i * (barWidth + gap);
        const QRectF bar(x, base - h * heights[i], barWidth, h * heights[i]);
        QLinearGradient fill(bar.topLeft(), bar.topRight());
        fill.setColorAt(0.0, kGold.lighter(115));
        fill.setColorAt(1.0, kDeepGold);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(bar, barWidth * 0.12, barWidth * 0.12);
        // The points the arrow passes lie 7% of the height above each bar, so its stroke clears
        // the bars.
        tops[i] = QPointF(bar.center().x(), bar.top() - h * 0.07);
    }
    // Base line.
    p.setPen(QPen(QColor(255, 255, 255, 200), std::max(1.0, h * 0.025), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(box.left() + w * 0.02, base), QPointF(box.right() - w * 0.02, base));

    // The arrow: over the bar tops and down to the base line at the right.
    const QPointF end(box.right() - w * 0.07, base - h * 0.05);
    QPainterPath path(tops[0]);
    // The control points lie 2% above the middle tops; the second curve ends 8% of the height
    // above `end`, leaving room for the head below it.
    path.cubicTo(tops[1] + QPointF(0, -h * 0.02), tops[2] + QPointF(0, -h * 0.02), tops[3]);
    path.quadTo(QPointF(end.x() - w * 0.04, tops[3].y()), end + QPointF(0, -h * 0.08));
    // Kept at least 1.5 pixels, so the arrow still shows on a 16-pixel icon.
    const qreal stroke = std::max(1.5, h * 0.055);
    p.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPainterPath head;
    // The head is scaled by `a`: its tip lies 0.55a below `end`, its back corners 0.6a above and
    // 0.75a to either side.
    const qreal a = h * 0.11;
    head.moveTo(end + QPointF(0, a * 0.55));
    head.lineTo(end + QPointF(-a * 0.75, -a * 0.6));
    head.lineTo(end + QPointF(a * 0.75, -a * 0.6));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(head);
    p.restore();
}

void fillNavy(QPainter& p, const QRectF& rect)
{
    QLinearGradient ground(rect.topLeft(), rect.bottomLeft());
    ground.setColorAt(0.0, kNavy.lighter(118));
    ground.setColorAt(1.0, kDeepNavy);
    p.fillRect(rect, ground);
}

QPixmap blankPixmap(QSize logical, qreal devicePixelRatio)
{
    // The pixmap holds the physical pixels: 363 by 120 at a ratio of 2 gives 726 by 240, drawn in
    // logical coordinates.
    QPixmap pixmap(logical * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QImage applicationIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square(size * 0.03, size * 0.03, size * 0.94, size * 0.94);
    QPainterPath rounded;
    rounded.addRoundedRect(square, size * 0.18, size * 0.18);
    // The clip keeps the gradient within the rounded corners; it is lifted before the outline so
    // the outline's whole width is drawn.
    p.setClipPath(rounded);
    fillNavy(p, square);
    p.setClipping(false);
    // The outline is size/64 wide, at least 1: 4 pixels on a 256-pixel icon.
    p.setPen(QPen(kNavy.darker(160), std::max(1.0, size / 64.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded);
    drawEmblem(p, square.adjusted(size * 0.12, size * 0.14, -size * 0.10, -size * 0.10));
    return image;
}

QIcon applicationIcon()
{
    QIcon icon;
    // Each size is drawn anew rather than scaled from one image, so the small ones keep their
    // lines sharp.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(applicationIconImage(size)));
    return icon;
}

QPixmap splashPicture(qreal devicePixelRatio)
{
    const QSize size = kSplashSize;
    QPixmap pixmap = blankPixmap(size, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    fillNavy(p, QRectF(QPointF(0, 0), size));

    // A faint frame, so the borderless window has an edge on any desktop.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));

    drawEmblem(p, QRectF(16, 14, 92, 92));

    // The name, as large as fits beside the emblem, with a small raised "TM".
    const qreal textLeft = 124;
    const qreal textRight = size.width() - 16;
    QFont nameFont = pictureFont(44, true);
    QFont tmFont = pictureFont(11, true);
    const QString name = QStringLiteral("Payquell");
    const QString tm = QStringLiteral("TM");
    qreal nameWidth = QFontMetricsF(nameFont).horizontalAdvance(name);
    const qreal tmWidth = QFontMetricsF(tmFont).horizontalAdvance(tm) + 2;
    // The room is 223 logical pixels; when the name and TM exceed it, the size is scaled down and
    // truncated: a name 250 wide with a TM 14 wide takes 44 × 209 / 250 → 36 pixels, and the name
    // is then measured again so the TM follows it.
    if (nameWidth + tmWidth > textRight - textLeft) {
        nameFont.setPixelSize(
            static_cast<int>(nameFont.pixelSize() * (textRight - textLeft - tmWidth) / nameWidth));
        nameWidth = QFontMetricsF(nameFont).horizontalAdvance(name);
    }
    const QFontMetricsF nameMetrics(nameFont);
    const qreal baseline = 60;
    p.setFont(nameFont);
    // The translucent black copy goes 2 pixels right and down first, so the white name is painted
    // over it as its shadow.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QPointF(textLeft + 2, baseline + 2), name);
    p.setPen(Qt::white);
    p.drawText(QPointF(textLeft, baseline), name);
    p.setFont(tmFont);
    p.setPen(kGold);
    // The TM goes 2 pixels after the name and is raised toward its cap height.
    p.drawText(QPointF(textLeft + nameWidth + 2, baseline - nameMetrics.capHeight() + 9), tm);

    // A gold rule and the motto under the name.
    p.setPen(QPen(kGold, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(textLeft + 1, baseline + 11), QPointF(textRight, baseline + 11));
    p.setFont(pictureFont(13, false, true));
    p.setPen(kPale);
    p.drawText(QRectF(textLeft, baseline + 16, textRight - textLeft, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Plan your way out of debt"));
    p.setFont(pictureFont(10, false));
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(QRectF(textLeft, baseline + 36, textRight - textLeft, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Version 1.1"));
    return pixmap;
}

QPixmap aboutPicture(int size, qreal devicePixelRatio)
{
    // The size is rounded to whole physical pixels, 48 at 1.5 giving 72; the ratio set after makes
    // it show 48 logical pixels across.
    const int pixels = static_cast<int>(std::lround(size * devicePixelRatio));
    QPixmap pixmap = QPixmap::fromImage(applicationIconImage(pixels));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace pq
