// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/formlook.h"

#include "gui/kit/keyaccess.h"
#include "gui/kit/look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace pq {

namespace {

constexpr std::pair<QPalette::ColorRole, const char*> ColourProperties[] = {
    {QPalette::Window, "windowColour"}, {QPalette::WindowText, "windowTextColour"},
    {QPalette::Button, "buttonColour"}, {QPalette::ButtonText, "buttonTextColour"},
    {QPalette::Base, "baseColour"},     {QPalette::Text, "textColour"},
};

constexpr std::pair<Glyph, const char*> GlyphNames[] = {
    {Glyph::Calculate, "Calculate"}, {Glyph::Table, "Table"},     {Glyph::Money, "Money"},
    {Glyph::Clock, "Clock"},         {Glyph::Printer, "Printer"}, {Glyph::Help, "Help"},
    {Glyph::Done, "Done"},           {Glyph::First, "First"},     {Glyph::Left, "Left"},
    {Glyph::Right, "Right"},         {Glyph::Last, "Last"},       {Glyph::Up, "Up"},
    {Glyph::Down, "Down"},           {Glyph::Align, "Align"},     {Glyph::Save, "Save"},
};

// A colour property's colour: a colour, or a role of the form's palette named by its key.
QColor colourOf(const QVariant& value, const QPalette& desktop)
{
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    const QString role = value.toString();
    if (role == u"Highlight")
        return desktop.color(QPalette::Active, QPalette::Highlight);
    if (role == u"HighlightedText")
        return desktop.color(QPalette::Active, QPalette::HighlightedText);
    if (role == u"Button")
        return desktop.color(QPalette::Active, QPalette::Button);
    if (role == u"ButtonText")
        return desktop.color(QPalette::Active, QPalette::ButtonText);
    qFatal("formlook: no colour %s", qPrintable(role));
}

// A background with the text drawn on it: the design fixes one, the other is fixed with it.
constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> ColourPairs[] = {
    {QPalette::Window, QPalette::WindowText},
    {QPalette::Button, QPalette::ButtonText},
    {QPalette::Base, QPalette::Text},
};

// The design's text on a fixed background: black, or white where black would not read.
QColor textFor(const QColor& background)
{
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

// The background under a fixed text colour: the design's white field or silver face, or
// black where the text would not read on it.
QColor backgroundFor(QPalette::ColorRole background, const QColor& text)
{
    const QColor face = background == QPalette::Base ? QColor(Qt::white) : QColor(192, 192, 192);
    return contrastRatio(text, face) >= 4.5 ? face : textFor(text);
}

using Roles = std::set<QPalette::ColorRole>;

// The text of a disabled control on the colours the design fixes: the text taken most of the
// way towards its ground, so it reads as greyed out on the same face (black on the silver
// face turns grey, white on a dark one a dim grey), under the design's palette and a
// desktop's alike.
QColor disabledInk(const QColor& text, const QColor& ground)
{
    const auto mix = [](int ink, int face) { return (ink * 2 + face * 3) / 5; };
    return {mix(text.red(), ground.red()), mix(text.green(), ground.green()),
            mix(text.blue(), ground.blue())};
}

// A text colour the design fixes is set for every state of the control by Qt: its disabled
// state gets the greyed ink instead, so a disabled control never looks like a usable one.
void greyDisabledText(QWidget* widget, const Roles& own)
{
    QPalette palette = widget->palette();
    bool changed = false;
    for (const auto& [background, text] : ColourPairs) {
        if (!own.count(text) && !own.count(background))
            continue;
        const QColor ink =
            disabledInk(palette.color(QPalette::Active, text), palette.color(QPalette::Active, background));
        if (palette.color(QPalette::Disabled, text) != ink) {
            palette.setColor(QPalette::Disabled, text, ink);
            changed = true;
        }
    }
    if (changed)
        widget->setPalette(palette);
}

// Sets the colours a widget's properties name. A colour the design fixes takes its partner
// with it (a background its text, a text its background), unless the partner is fixed
// already, here or by a parent: a desktop's dark palette never puts light text on a fixed
// white panel. Returns the roles now fixed on the widget and its parents.
Roles applyColours(QWidget* widget, const QPalette& desktop, Roles fixed, Roles& own)
{
    QPalette palette = widget->palette();
    for (const auto& [role, name] : ColourProperties) {
        const QVariant value = widget->property(name);
        if (!value.isValid())
            continue;
        palette.setColor(role, colourOf(value, desktop));
        own.insert(role);
    }
    if (own.empty())
        return fixed;
    for (const auto& [background, text] : ColourPairs) {
        const bool hasBackground = own.count(background) || fixed.count(background);
        const bool hasText = own.count(text) || fixed.count(text);
        if (own.count(background) && !hasText) {
            palette.setColor(text, textFor(palette.color(background)));
            own.insert(text);
        } else if (own.count(text) && !hasBackground) {
            palette.setColor(background, backgroundFor(background, palette.color(text)));
            own.insert(background);
        }
    }
    widget->setPalette(palette);
    fixed.insert(own.begin(), own.end());
    return fixed;
}

QPalette::ColorRole roleNamed(const QString& name, const QWidget* widget)
{
    for (const auto& [role, roleName] :
         {std::pair{QPalette::Window, "Window"}, std::pair{QPalette::WindowText, "WindowText"},
          std::pair{QPalette::Button, "Button"}, std::pair{QPalette::ButtonText, "ButtonText"},
          std::pair{QPalette::Base, "Base"}, std::pair{QPalette::Text, "Text"}})
        if (name == QLatin1String(roleName))
            return role;
    qFatal("formlook: no palette role %s on %s", qPrintable(name), qPrintable(widget->objectName()));
}

void applyRoles(QWidget* widget)
{
    if (const QVariant role = widget->property("backgroundRole"); role.isValid())
        widget->setBackgroundRole(roleNamed(role.toString(), widget));
    if (const QVariant role = widget->property("foregroundRole"); role.isValid())
        widget->setForegroundRole(roleNamed(role.toString(), widget));
}

void applyGlyph(QWidget* widget)
{
    const QVariant value = widget->property("glyph");
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!value.isValid() || !button)
        return;
    const QString name = value.toString();
    for (const auto& [glyph, glyphName] : GlyphNames)
        if (name == QLatin1String(glyphName)) {
            button->setIcon(glyphIcon(glyph));
            return;
        }
    qFatal("formlook: no glyph %s on %s", qPrintable(name), qPrintable(widget->objectName()));
}

// A text colour the design fixes on a ground it fixes reads: where the pair falls short of
// ReadableContrast, the darker of the two is taken a shade darker (on the ground's widget, so
// every text on that panel reads on the same colour, and its buttons' face with it).
void makeReadable(QWidget* widget, QWidget* form, const std::map<const QWidget*, Roles>& own)
{
    const auto fixedHere = [&own](const QWidget* w, QPalette::ColorRole role) {
        const auto found = own.find(w);
        return found != own.end() && found->second.count(role) > 0;
    };
    if (!fixedHere(widget, QPalette::WindowText))
        return;
    QWidget* ground = widget;
    while (ground &&
           !(fixedHere(ground, QPalette::Window) && (ground->autoFillBackground() || ground == form)))
        ground = ground == form ? nullptr : ground->parentWidget();
    if (!ground)
        return;
    const QColor ink = widget->palette().color(QPalette::WindowText);
    const QColor face = ground->palette().color(QPalette::Window);
    const ColourPair pair = readablePair(ink, face);
    if (pair.ink != ink) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, pair.ink);
        widget->setPalette(palette);
    }
    if (pair.ground != face) {
        QPalette palette = ground->palette();
        palette.setColor(QPalette::Window, pair.ground);
        if (palette.color(QPalette::Button) == face)
            palette.setColor(QPalette::Button, pair.ground);
        ground->setPalette(palette);
    }
}

// The design's pixel height of a face; a face smaller than the controls' text grows with
// the desktop's, and the widget keeps the design's height to come back to.
int designedPixels(QWidget* widget, int pixels)
{
    const int grown = pixels < 11 ? readablePixels(pixels) : pixels;
    if (grown != pixels)
        widget->setProperty(DesignPixelsProperty, pixels);
    return grown;
}

void applyFont(QWidget* widget, FontSizes sizes)
{
    if (!widget->testAttribute(Qt::WA_SetFont))
        return;
    const QFont font = widget->font();
    const QVariant pixelSize = widget->property("pixelSize");
    if (font.families().size() > 1 && font.pixelSize() > 0 && !pixelSize.isValid())
        return; // already a face of the design with its fallbacks
    QFont designed = designFont(font.families().value(0, font.family()), 1, font.bold());
    if (pixelSize.isValid())
        designed.setPixelSize(designedPixels(widget, pixelSize.toInt()));
    else if (font.pixelSize() > 0)
        designed.setPixelSize(designedPixels(widget, font.pixelSize()));
    else if (sizes == FontSizes::DesignPixels)
        designed.setPixelSize(
            designedPixels(widget, static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0))));
    else
        designed.setPointSizeF(font.pointSizeF());
    widget->setFont(designed);
}

} // namespace

void applyFormLook(QWidget* form, FontSizes sizes)
{
    markKeyboardFocus();
    const QPalette desktop = form->palette();
    // Parents before children: a control takes what its parent was given, as it did when the
    // controls were made one by one.
    QList<QWidget*> widgets{form};
    widgets += form->findChildren<QWidget*>();
    // A control with a style sheet (and what it holds, such as a list's drop-down) keeps the
    // font and colours it had when the sheet was put on, so the sheets go on again once the
    // look is in place.
    QList<std::pair<QWidget*, QString>> sheets;
    for (QWidget* widget : widgets) {
        if (widget->styleSheet().isEmpty())
            continue;
        sheets.append({widget, widget->styleSheet()});
        widget->setStyleSheet(QString());
    }
    std::map<const QWidget*, Roles> fixed; // the roles the design fixes, on a widget or above it
    std::map<const QWidget*, Roles> own;   // the roles the design fixes on the widget itself
    for (QWidget* widget : widgets) {
        applyFont(widget, sizes);
        const auto above = widget == form ? fixed.end() : fixed.find(widget->parentWidget());
        fixed[widget] =
            applyColours(widget, desktop, above == fixed.end() ? Roles{} : above->second, own[widget]);
        applyRoles(widget);
        applyGlyph(widget);
    }
    for (QWidget* widget : widgets) {
        makeReadable(widget, form, own);
        if (auto* label = qobject_cast<QLabel*>(widget))
            fitGrownText(label);
    }
    for (QWidget* widget : widgets)
        greyDisabledText(widget, own[widget]);
    for (const auto& [widget, sheet] : sheets)
        widget->setStyleSheet(sheet);
}

} // namespace pq
