// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/aboutbox.h"

#include "gui/kit/keyaccess.h"
#include "gui/platform/artwork.h"
#include "gui/platform/helpviewer.h"
#include "payquell_version.h"
#include "ui_aboutbox.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace pq {

namespace {

constexpr int kPictureSize = 64;

} // namespace

// The public pointers start null and point at the layout's controls only once setupUi has made
// them, so nothing may use them before that call.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Panel1(nullptr), ProgramIcon(nullptr), ProductName(nullptr), TradeMark(nullptr), Version(nullptr),
      Comments(nullptr), Licence(nullptr), OKButton(nullptr), m_ui(std::make_unique<Ui::TAboutBox>())
{
    m_ui->setupUi(this);
    Panel1 = m_ui->Panel1;
    ProgramIcon = m_ui->ProgramIcon;
    ProductName = m_ui->ProductName;
    TradeMark = m_ui->TradeMark;
    Version = m_ui->Version;
    Comments = m_ui->Comments;
    Licence = m_ui->Licence;
    OKButton = m_ui->OKButton;
    // The name twice the desktop's text and its small "TM", whatever size the desktop's text
    // is: sizes a layout file cannot give.
    QFont nameFont = font();
    nameFont.setBold(true);
    // With a 9 pt desktop font the name is drawn at 18 pt.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2.0);
    ProductName->setFont(nameFont);
    QFont tmFont = font();
    tmFont.setBold(true);
    // The TM is 0.7 of the dialog's text but never under 6 pt: 9 pt gives 6.3 pt, while 8 pt would
    // give 5.6 pt and so gets 6.
    tmFont.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.7));
    TradeMark->setFont(tmFont);
    Licence->setText(QString::fromUtf8(LicenceSummary));

    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    addHelpKey(this, [this] { openHelp(this, 1); });
    // The picture is drawn again on each showing, at the device pixel ratio of the screen the
    // window is then on, which can differ from the one at construction.
    ProgramIcon->setPixmap(aboutPicture(kPictureSize, devicePixelRatio()));
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::showEvent(QShowEvent* event)
{
    ProgramIcon->setPixmap(aboutPicture(kPictureSize, devicePixelRatio()));
    QDialog::showEvent(event);
    // Before the window is placed it may have no screen, so the primary screen is used instead;
    // with neither, the box is not moved.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    OKButton->setFocus();
}

} // namespace pq
