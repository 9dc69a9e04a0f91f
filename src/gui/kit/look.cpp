// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/look.h"

#include "gui/kit/keyaccess.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QScreen>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace pq {

QColor silverColour()
{
    return {192, 192, 192};
}

QColor bestFigureColour()
{
    return {0, 128, 64};
}

QFont designFont(const QString& face, int pixelHeight, bool bold)
{
    QFont font;
    font.setFamilies({face, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

namespace {

// The colour with its red, green and blue taken down to `share` of what they are.
QColor scaled(const QColor& colour, int share, int whole)
{
    // Integer arithmetic truncates: share 128 of 256 takes a red of 200 to 100. The three-argument
    // constructor gives full opacity, so any alpha of `colour` is dropped.
    return QColor(colour.red() * share / whole, colour.green() * share / whole,
                  colour.blue() * share / whole);
}

// A widget at least `height` pixels tall, grown about its middle.
void growToHeight(QWidget* widget, int height)
{
    // Never shrinks. A 20-pixel box with its top at 10 has its middle at 19; grown to 24 it is
    // moved so that middle stays, and its top becomes 8.
    if (widget->height() >= height)
        return;
    QRect box = widget->geometry();
    const QPoint middle = box.center();
    box.setHeight(height);
    box.moveCenter(middle);
    widget->setGeometry(box);
}

} // namespace

ColourPair readablePair(const QColor& ink, const QColor& ground)
{
    if (contrastRatio(ink, ground) >= ReadableContrast)
        return {ink, ground};
    // Whichever colour is closer to black is the darker. On a tie the ink counts as the lighter,
    // so the ground is the one darkened.
    const bool inkDarker = contrastRatio(ink, Qt::black) < contrastRatio(ground, Qt::black);
    const QColor lighter = inkDarker ? ground : ink;
    const QColor darker = inkDarker ? ink : ground;
    // Steps of 1/256 from the colour as it is down to black. Two dark colours that even black
    // does not part enough end with black, the most the darker one can give.
    QColor shade = darker;
    // The first test is of the unchanged darker colour, which failed above. Share 255 then gives
    // 255/256 of it, and so on down. Share 0 gives black, after which the loop ends whatever the
    // contrast. The lighter colour is never changed.
    for (int share = 255; share >= 0 && contrastRatio(lighter, shade) < ReadableContrast; --share)
        shade = scaled(darker, share, 256);
    return inkDarker ? ColourPair{shade, ground} : ColourPair{ink, shade};
}

// A point-sized font becomes pixels through the screen's logical resolution. 9 points at 96 dpi is
// 12 pixels, giving scale 1. 12 points at 96 dpi is 16 pixels, giving 1.33. 9 points at 120 dpi
// gives 1.25. Without a primary screen, 96 dpi is assumed.
double desktopTextScale()
{
    const QFont font = QApplication::font();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // A font given in pixels is that many pixels at any resolution.
    const double pixels = font.pointSizeF() > 0 ? font.pointSizeF() * dpi / 72.0 : font.pixelSize();
    return std::max(1.0, pixels / 12.0);
}

int readablePixels(int designPixels)
{
    // A design height of 8 at scale 1.25 gives 10. lround rounds halves away from zero, and the
    // outer max keeps the result from ever falling below the design's height.
    return std::max(designPixels, static_cast<int>(std::lround(designPixels * desktopTextScale())));
}

int grownDesignPixels(const QWidget* widget)
{
    // Walks up from the widget through the parents it inherits its font from, checking the window
    // itself and then stopping. The property is tested before WA_SetFont, so a widget carrying the
    // property reports it even when it has a font of its own.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QVariant design = w->property(DesignPixelsProperty);
        if (design.isValid())
            return design.toInt();
        if (w->testAttribute(Qt::WA_SetFont))
            return 0; // a face of its own that did not grow
    }
    return 0;
}

void fitGrownText(QLabel* label)
{
    const int design = grownDesignPixels(label);
    const QString text = label->text().trimmed();
    // Only frameless captions are fitted. Panels with a frame, and blank or ungrown text, are left
    // untouched.
    if (design == 0 || text.isEmpty() || label->frameWidth() != 0)
        return;
    QFont font = label->font();
    // Shrinks one pixel at a time until the text fits the contents width or the design height is
    // reached. A font sized in points reports a pixel size of -1, so it never enters the loop.
    while (font.pixelSize() > design &&
           QFontMetrics(font).horizontalAdvance(text) > label->contentsRect().width())
        font.setPixelSize(font.pixelSize() - 1);
    // The font is set only when it changed, so an already fitting label is not given the same font
    // again.
    if (font != label->font())
        label->setFont(font);
    // The height is that of the ink of the shown letters plus two pixels. Because growToHeight
    // only grows, a label taller than this keeps its height.
    growToHeight(label, label->fontMetrics().tightBoundingRect(text).height() + 2);
}

void fitCaptionRow(std::span<QLabel* const> row)
{
    const auto isCaption = [](const QLabel* label) { return label->frameWidth() == 0; };
    const auto needs = [](const QLabel* label) {
        return label->fontMetrics().horizontalAdvance(label->text().trimmed()) + 2;
    };
    // A caption made smaller to fit its box takes the size it grew to again.
    for (QLabel* label : row)
        if (const int design = grownDesignPixels(label); design > 0 && isCaption(label)) {
            QFont font = label->font();
            font.setPixelSize(readablePixels(design));
            label->setFont(font);
        }
    bool fits = true;
    int captions = 0;
    int panels = 0;
    for (const QLabel* label : row) {
        if (isCaption(label)) {
            fits = fits && needs(label) <= label->contentsRect().width();
            captions += needs(label);
        } else {
            ++panels;
        }
    }
    // The row is left alone when every caption fits, and also when there are no panels to give or
    // take room.
    if (fits || row.empty() || panels == 0)
        return;
    const int left = row.front()->x();
    // The shared room runs from the first label's left edge to the last label's right edge. This
    // assumes the row is passed in left-to-right order; any gaps between the labels are absorbed.
    const int room = row.back()->geometry().right() + 1 - left;
    // Floored at zero, so panels get no width when the captions alone exceed the room.
    int rest = std::max(0, room - captions);
    int x = left;
    for (QLabel* label : row) {
        int width = 0;
        if (isCaption(label)) {
            width = needs(label);
            label->setText(label->text().trimmed());
            label->setAlignment(Qt::AlignCenter);
        } else if (panels > 0) { // counted above; the check keeps the division sound
            // Each panel takes an even share of what is left, and the last one gets the remainder.
            // For 100 pixels over three panels the widths are 33, 33 and 34.
            width = rest / panels--;
            rest -= width;
        }
        // Labels are laid out edge to edge and keep their own top and height.
        label->setGeometry(x, label->y(), width, label->height());
        x += width;
        if (isCaption(label))
            fitGrownText(label);
    }
}

void fitScaleLabels(std::span<QLabel* const> labels)
{
    if (labels.empty() || !labels.front()->parentWidget())
        return;
    const QWidget* graph = labels.front()->parentWidget();
    // QFontInfo resolves the parent's actual pixel height even when its font was given in points.
    const int start = QFontInfo(graph->font()).pixelSize();
    const int grownFrom = grownDesignPixels(graph);
    // When the parent's face did not grow, design equals start, so the search loop below does not
    // run and the labels keep the parent's size.
    const int design = grownFrom > 0 ? grownFrom : start;
    // The step between two labels' middles is as tall as a label may be.
    int step = 0;
    for (std::size_t k = 1; k < labels.size(); ++k) {
        const int gap = std::abs(labels[k]->geometry().center().y() - labels[k - 1]->geometry().center().y());
        // The smallest gap between neighbouring centres limits the font height. With a single
        // label no gap is found and step stays 0, so only width is checked.
        step = step == 0 ? gap : std::min(step, gap);
    }
    QFont font = graph->font();
    int pixels = start;
    // Tries sizes from the parent's size downward and takes the first at which every label fits.
    // If none does, the loop ends at the design size, which is used untested. For example,
    // starting at 15 with a design of 11, the sizes 15, 14, 13 and 12 are tried, and 11 is used if
    // all of them fail.
    for (; pixels > design; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        const bool fits = std::all_of(labels.begin(), labels.end(), [&](const QLabel* label) {
            return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width() &&
                   (step == 0 || metrics.height() <= step);
        });
        if (fits)
            break;
    }
    font.setPixelSize(pixels);
    const int height = QFontMetrics(font).height();
    for (QLabel* label : labels) {
        label->setFont(font);
        // Every label gets the same font, and grows but never shrinks to that font's line height.
        growToHeight(label, height);
    }
}

void fitToScreen(QWidget* window, const QSize& wanted)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        // With no screen known there is nothing to bound against, so the wanted size is applied as
        // given.
        window->resize(wanted);
        return;
    }
    const QRect room = screen->availableGeometry();
    // The frame the window manager adds; before the first showing, a title bar's worth.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    // Before the window has been shown, its frame and client geometries are the same size. The
    // estimate then allows 8 pixels across and a title bar of two text lines plus 8 pixels.
    if (frame.isEmpty())
        frame = QSize(8, 8 + window->fontMetrics().height() * 2);
    // The minimum size wins over the screen's size, so a window whose minimum is larger than the
    // screen stays larger than the room.
    const QSize most = (room.size() - frame).expandedTo(window->minimumSize());
    const QSize size = wanted.boundedTo(most).expandedTo(window->minimumSize());
    window->resize(size);
    // For a top-level window pos() is the frame's top-left corner, so the rectangle tested
    // includes the frame.
    QRect placed(window->pos(), size + frame);
    if (!room.contains(placed)) {
        placed.moveLeft(
            std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width() + 1)));
        placed.moveTop(
            std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height() + 1)));
        window->move(placed.topLeft());
    }
}

void setBackground(QWidget* widget, const QColor& colour)
{
    // Without auto-fill the Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    // The Button role is set as well, so buttons below the widget that take its palette share the
    // ground.
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

void setForeground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setGroundAndText(QWidget* widget, const QColor& ground, const QColor& text)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ground);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

void applyPanelLook(QLabel* label, const QColor& background, const QColor& foreground,
                    Qt::Alignment alignment, QFrame::Shadow shadow)
{
    // The format is set before makePanel gives the label its text, so that text is never read as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | shadow);
    label->setLineWidth(1);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // One pixel of margin keeps the text clear of the one-pixel frame.
    label->setMargin(1);
    setBackground(label, background);
    setForeground(label, foreground);
}

QLabel* makePanel(QWidget* parent, const QString& name, const QString& text, const QColor& background,
                  const QColor& foreground, Qt::Alignment alignment, QFrame::Shadow shadow)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    applyPanelLook(panel, background, foreground, alignment, shadow);
    panel->setText(text);
    return panel;
}

void applySystemPanelLook(QLabel* label, QFrame::Shadow shadow, Qt::Alignment alignment)
{
    // Colour roles are used rather than fixed colours, so the panel follows the desktop palette.
    // The text format is left as the label already has it.
    label->setFrameStyle(QFrame::Panel | shadow);
    label->setLineWidth(1);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Button);
    label->setForegroundRole(QPalette::ButtonText);
}

QFrame* makeBox(QWidget* parent, const QString& name, const QColor& ground, const QRect& geometry)
{
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setFrameStyle(QFrame::NoFrame);
    // A default QRect is null, so calling without a geometry leaves the box where its parent puts
    // it.
    if (!geometry.isNull())
        box->setGeometry(geometry);
    setGroundAndText(box, ground);
    return box;
}

void placeShadow(QWidget* shadow, QWidget* caster, int offset)
{
    shadow->setGeometry(caster->geometry().translated(offset, offset));
    // stackUnder orders siblings, so the shadow must share the caster's parent. This must be
    // called again whenever the caster moves or resizes.
    shadow->stackUnder(caster);
}

QFrame* makeShadow(QWidget* caster, const QString& name, int offset)
{
    // The shadow is made in the caster's parent so that the two are siblings, as placeShadow's
    // stacking needs.
    QFrame* shadow = makeBox(caster->parentWidget(), name, Qt::black);
    placeShadow(shadow, caster, offset);
    return shadow;
}

namespace {

// A glyph is drawn on a square of 16 units; u is one unit in pixels, s the side.
struct GlyphCanvas {
    QPainter& p;
    qreal u;
    qreal s;
};

constexpr QColor GlyphInk(0, 0, 0);
constexpr QColor GlyphBlue(0, 0, 128);
constexpr QColor GlyphGreen(0, 128, 0);
constexpr QColor GlyphMaroon(128, 0, 0);

// A blue triangle, filled without an outline.
void fillArrow(const GlyphCanvas& g, const QPolygonF& tri)
{
    g.p.setBrush(GlyphBlue);
    g.p.setPen(Qt::NoPen);
    g.p.drawPolygon(tri);
}

// An arrow pointing left (dir -1) or right (dir 1) with its tip at x.
void drawSideArrow(const GlyphCanvas& g, qreal x, qreal dir)
{
    const qreal u = g.u;
    // The base lies six units behind the tip. The Left arrow's tip at 5 has its base at 11. The
    // First glyph's tips at 2 and 8 put the first arrow's base exactly on the second arrow's tip.
    fillArrow(
        g, QPolygonF({QPointF(x, 8 * u), QPointF(x - dir * 6 * u, 3 * u), QPointF(x - dir * 6 * u, 13 * u)}));
}

// An arrow pointing up (dir -1) or down (dir 1).
void drawUpDownArrow(const GlyphCanvas& g, qreal dir)
{
    const qreal u = g.u;
    // Up has its tip at 3 and its base at 9; Down has its tip at 13 and its base at 7. Both bases
    // span from 3 to 13 across.
    const qreal tip = dir < 0 ? 3 * u : 13 * u;
    fillArrow(g, QPolygonF({QPointF(8 * u, tip), QPointF(3 * u, tip - dir * 6 * u),
                            QPointF(13 * u, tip - dir * 6 * u)}));
}

// A grey calculator with a green display and three rows of keys.
void drawCalculator(const GlyphCanvas& g)
{
    const qreal u = g.u;
    g.p.setBrush(QColor(192, 192, 192));
    g.p.drawRect(QRectF(3 * u, 1.5 * u, 10 * u, 13 * u));
    g.p.setBrush(GlyphGreen);
    g.p.drawRect(QRectF(4.5 * u, 3 * u, 7 * u, 3 * u));
    g.p.setBrush(GlyphInk);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            g.p.drawRect(QRectF((4.5 + 2.6 * c) * u, (7.5 + 2.3 * r) * u, 1.4 * u, 1.2 * u));
}

// A white table of four rows and three columns.
void drawTable(const GlyphCanvas& g)
{
    const qreal u = g.u;
    g.p.setBrush(Qt::white);
    g.p.drawRect(QRectF(1.5 * u, 2.5 * u, 13 * u, 11 * u));
    for (int r = 1; r < 4; ++r)
        g.p.drawLine(QPointF(1.5 * u, (2.5 + 2.75 * r) * u), QPointF(14.5 * u, (2.5 + 2.75 * r) * u));
    g.p.drawLine(QPointF(6 * u, 2.5 * u), QPointF(6 * u, 13.5 * u));
    g.p.drawLine(QPointF(10.5 * u, 2.5 * u), QPointF(10.5 * u, 13.5 * u));
}

// One character in the middle of the square, bold Arial of `units` units.
void drawCharacter(const GlyphCanvas& g, const QString& character, qreal units, const QColor& colour)
{
    // The pixel height is rounded, so on the 16-pixel icon, where one unit is one pixel, "$" is 14
    // pixels tall. The pen is left in `colour` after drawing.
    g.p.setFont(designFont(QStringLiteral("Arial"), qRound(units * g.u), true));
    g.p.setPen(colour);
    g.p.drawText(QRectF(0, 0, g.s, g.s), Qt::AlignCenter, character);
}

// A white clock face showing about four o'clock.
void drawClock(const GlyphCanvas& g)
{
    const qreal u = g.u;
    g.p.setBrush(Qt::white);
    g.p.drawEllipse(QRectF(1.5 * u, 1.5 * u, 13 * u, 13 * u));
    g.p.drawLine(QPointF(8 * u, 8 * u), QPointF(8 * u, 4 * u));
    g.p.drawLine(QPointF(8 * u, 8 * u), QPointF(11 * u, 9.5 * u));
}

// A grey printer with a sheet in and a sheet out.
void drawPrinter(const GlyphCanvas& g)
{
    const qreal u = g.u;
    g.p.setBrush(Qt::white);
    g.p.drawRect(QRectF(4 * u, 1.5 * u, 8 * u, 5 * u));
    g.p.setBrush(QColor(160, 160, 160));
    g.p.drawRect(QRectF(1.5 * u, 6.5 * u, 13 * u, 5.5 * u));
    g.p.setBrush(Qt::white);
    g.p.drawRect(QRectF(4 * u, 10 * u, 8 * u, 4.5 * u));
}

// A blue question mark on a pale yellow disc.
void drawHelp(const GlyphCanvas& g)
{
    const qreal u = g.u;
    g.p.setBrush(QColor(255, 255, 160));
    g.p.drawEllipse(QRectF(1.5 * u, 1.5 * u, 13 * u, 13 * u));
    drawCharacter(g, QStringLiteral("?"), 11, GlyphBlue);
}

// A green tick.
void drawDone(const GlyphCanvas& g)
{
    const qreal u = g.u;
    QPainterPath tick;
    tick.moveTo(2.5 * u, 8.5 * u);
    tick.lineTo(6.5 * u, 12.5 * u);
    tick.lineTo(13.5 * u, 3.5 * u);
    // A round-capped pen 2.4 units wide replaces drawGlyph's thin default for the tick.
    g.p.setPen(QPen(GlyphGreen, 2.4 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.p.drawPath(tick);
}

// A maroon arrow down onto a line under a bar.
void drawAlign(const GlyphCanvas& g)
{
    const qreal u = g.u;
    g.p.setPen(QPen(GlyphMaroon, 1.6 * u));
    g.p.drawLine(QPointF(8 * u, 2 * u), QPointF(8 * u, 14 * u));
    g.p.drawLine(QPointF(4 * u, 10 * u), QPointF(8 * u, 14 * u));
    g.p.drawLine(QPointF(12 * u, 10 * u), QPointF(8 * u, 14 * u));
    g.p.drawLine(QPointF(2 * u, 2 * u), QPointF(14 * u, 2 * u));
}

// A blue diskette with its shutter and label.
void drawSave(const GlyphCanvas& g)
{
    const qreal u = g.u;
    g.p.setBrush(GlyphBlue);
    g.p.drawRect(QRectF(2 * u, 2 * u, 12 * u, 12 * u));
    g.p.setBrush(Qt::white);
    g.p.drawRect(QRectF(4.5 * u, 2 * u, 7 * u, 4.5 * u));
    g.p.drawRect(QRectF(4 * u, 9 * u, 8 * u, 5 * u));
}

// Draws a glyph on a square of side s, in thin black lines unless the glyph says otherwise.
void drawGlyph(QPainter& p, Glyph glyph, qreal s)
{
    // One unit is s/16 pixels: 1 on the 16-pixel icon and 2 on the 32-pixel one. Each draw
    // function starts from a black pen 1.2 units wide and no brush, and keeps whatever it changes.
    const GlyphCanvas g{p, s / 16.0, s};
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(GlyphInk, 1.2 * g.u));
    p.setBrush(Qt::NoBrush);
    // The switch has no default, so a value outside the enumeration draws nothing.
    switch (glyph) {
    case Glyph::Calculate: drawCalculator(g); break;
    case Glyph::Table: drawTable(g); break;
    case Glyph::Money: drawCharacter(g, QStringLiteral("$"), 14, GlyphGreen); break;
    case Glyph::Clock: drawClock(g); break;
    case Glyph::Printer: drawPrinter(g); break;
    case Glyph::Help: drawHelp(g); break;
    case Glyph::Done: drawDone(g); break;
    case Glyph::First:
        drawSideArrow(g, 2 * g.u, -1);
        drawSideArrow(g, 8 * g.u, -1);
        break;
    case Glyph::Left: drawSideArrow(g, 5 * g.u, -1); break;
    case Glyph::Right: drawSideArrow(g, 11 * g.u, 1); break;
    case Glyph::Last:
        drawSideArrow(g, 8 * g.u, 1);
        drawSideArrow(g, 14 * g.u, 1);
        break;
    case Glyph::Up: drawUpDownArrow(g, -1); break;
    case Glyph::Down: drawUpDownArrow(g, 1); break;
    case Glyph::Align: drawAlign(g); break;
    case Glyph::Save: drawSave(g); break;
    }
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    QIcon icon;
    // Both a 16- and a 32-pixel bitmap are added, so QIcon can pick the closer size rather than
    // scale a single bitmap.
    for (int side : {16, 32}) {
        QPixmap pixmap(side, side);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawGlyph(painter, glyph, side);
        // Painting is ended before the icon takes the pixmap.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QLabel* makeNoticeLabel(QWidget* parent, const QRect& geometry, int margin)
{
    auto* notice = new QLabel(parent);
    // The object name is fixed, so the window can find its notice by name.
    notice->setObjectName(QStringLiteral("lblNeverEnds"));
    notice->setGeometry(geometry);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setMargin(margin);
    // A style sheet is used because it takes precedence over the palette, so the notice keeps its
    // colours and border whatever palette its parent passes down.
    notice->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4d6; color: #7a0000; border: 1px solid #7a0000; }"));
    notice->hide();
    return notice;
}

} // namespace pq
