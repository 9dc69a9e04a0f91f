// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/splashwindow.h"

#include "gui/platform/artwork.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace pq {

// Builds a frameless, always-on-top splash window whose one label fills it and shows the picture
// centred, then places it in the middle of the screen; showing it again redraws the picture at the
// current scale and places it anew.
TStartFrm::TStartFrm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("StartFrm"));
    setAccessibleName(QStringLiteral("Payquell"));
    setFixedSize(kSplashSize);

    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0, 64, 128));
    setPalette(ground);
    // Without autofill the palette's Window colour is not painted, so the ground would not show
    // around the picture.
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setAccessibleName(QStringLiteral("Payquell, version 1.1"));
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the label cover the whole fixed-size window.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the picture is made at scale 1.0.
    Image1->setPixmap(splashPicture(screen ? screen->devicePixelRatio() : 1.0));
    centreOnScreen();
}

void TStartFrm::centreOnScreen()
{
    // The window's own screen comes first, then the primary screen; with neither, the window stays
    // where it is.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Example: an available area centred at (960, 540) and a 400 × 100 window give a top-left
    // corner of (760, 490).
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TStartFrm::showEvent(QShowEvent* event)
{
    // The screen may have changed since creation; the picture follows its scale.
    Image1->setPixmap(splashPicture(devicePixelRatio()));
    centreOnScreen();
    QWidget::showEvent(event);
}

} // namespace pq
