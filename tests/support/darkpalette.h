// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dark desktop's palette, as dark themes give it: light text on near-black windows, fields
// and buttons. Tests and the picture tools set it to see every window under a dark desktop.

#include <QColor>
#include <QPalette>

namespace pq::testing {

// The palette starts from a default QPalette and overrides roles group by group, so any role or
// group not set here keeps the value that default gives it.
inline QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), text(0xe6, 0xe6, 0xe6), base(0x1e, 0x1e, 0x1e);
    const QColor button(0x3c, 0x3c, 0x3c), highlight(0x3d, 0xae, 0xe9), link(0x8a, 0xb4, 0xf8);
    // Active and Inactive get identical colors, so a window looks the same whether or not it has
    // focus; the Disabled group is set separately below.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        // AlternateBase reuses the window color, so alternating rows stand apart from the base
        // color of fields and lists.
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, button);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::HighlightedText, Qt::black);
        p.setColor(group, QPalette::ToolTipBase, base);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
        p.setColor(group, QPalette::Link, link);
        p.setColor(group, QPalette::LinkVisited, link.darker(120));
        // The bevel shades are derived from the button color with QColor's percentage factors:
        // lighter(150) is half again as bright, and darker(120) divides the brightness by 1.2.
        p.setColor(group, QPalette::Light, button.lighter(150));
        p.setColor(group, QPalette::Midlight, button.lighter(125));
        p.setColor(group, QPalette::Mid, button.darker(120));
        p.setColor(group, QPalette::Dark, button.darker(150));
        p.setColor(group, QPalette::Shadow, Qt::black);
    }
    // For Disabled, only the background roles and the three text roles below are set; Highlight,
    // Link and the rest keep the default palette's Disabled colors.
    p.setColor(QPalette::Disabled, QPalette::Window, window);
    p.setColor(QPalette::Disabled, QPalette::Base, base);
    p.setColor(QPalette::Disabled, QPalette::Button, button);
    // All three disabled text roles share one color, so disabled labels, fields and buttons match.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

} // namespace pq::testing
