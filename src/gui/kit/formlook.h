// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window's .ui file says about its look that Qt Designer cannot store itself, put on
// the controls once setupUi has made them:
//
// - Colours, as dynamic properties named for the palette role they set: windowColour,
//   windowTextColour, buttonColour, buttonTextColour, baseColour and textColour. Each holds a
//   colour, or the name of a role of the desktop's palette ("Highlight") for a colour that
//   follows the desktop. backgroundRole and foregroundRole name the roles a control fills
//   and writes with ("Button", "ButtonText", "Base", "Text"), so it follows the desktop too.
// - The bitmap buttons' pictures: glyph holds a glyph's name ("Printer", "Help", ...).
// - Fonts: a control's font names one face of the design; the faces of the same build that
//   the desktop has follow it, so captions keep their widths where the face is missing. With
//   DesignPixels, a size in points is the pixel height the design's 96-dpi screens gave it
//   (8 points is 11 pixels), whatever the desktop's resolution, as the windows were drawn to
//   those pixels; a pixelSize property gives a height that no whole point size makes.

class QWidget;

namespace pq {

enum class FontSizes {
    DesignPixels, // sizes in points become the design's pixel heights
    Points,       // sizes stay in points and follow the desktop's resolution
};

void applyFormLook(QWidget* form, FontSizes sizes = FontSizes::DesignPixels);

} // namespace pq
