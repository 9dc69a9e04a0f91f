// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's pictures, drawn in code so that they stay sharp at every screen scale: the
// emblem (falling bars of debt with an arrow down to zero), the application icon, the splash
// picture and the About box picture. resources/payquell.png, the icon of the desktop entry,
// is applicationIconImage(256) saved as PNG.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

namespace pq {

// The splash window's client size and ground colour.
inline constexpr QSize kSplashSize{363, 120};

// The icon on a rounded blue square, `size` pixels across.
QImage applicationIconImage(int size);
// The icon in the sizes a desktop asks for.
QIcon applicationIcon();

// The splash picture: kSplashSize logical pixels, drawn for the given device pixel ratio.
QPixmap splashPicture(qreal devicePixelRatio = 1.0);

// The About box picture: the icon, `size` logical pixels across.
QPixmap aboutPicture(int size, qreal devicePixelRatio = 1.0);

} // namespace pq
