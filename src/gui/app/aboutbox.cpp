// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/aboutbox.h"

#include "gui/kit/keyaccess.h"
#include "gui/platform/artwork.h"
#include "gui/platform/helpviewer.h"
#include "payquell_version.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pq {

namespace {

constexpr int kPictureSize = 64;

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Sunken);

    ProgramIcon = label(Panel1, "ProgramIcon", QString());
    ProgramIcon->setFixedSize(kPictureSize, kPictureSize);
    ProgramIcon->setAccessibleName(QStringLiteral("Payquell picture"));

    ProductName = label(Panel1, "ProductName", QStringLiteral("Payquell"));
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2.0);
    ProductName->setFont(nameFont);

    TradeMark = label(Panel1, "TradeMark", QStringLiteral("TM"));
    QFont tmFont = font();
    tmFont.setBold(true);
    tmFont.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.7));
    TradeMark->setFont(tmFont);
    TradeMark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TradeMark->setAccessibleName(QStringLiteral("trademark"));

    Version = label(Panel1, "Version", QStringLiteral("Version 1.1"));
    Comments = label(Panel1, "Comments",
                     QStringLiteral("Plans the repayment of household debts: the order to pay "
                                    "them in, the money to add each month, and the day the "
                                    "last one is paid."));
    Comments->setWordWrap(true);
    Comments->setMinimumWidth(260);
    Licence = label(Panel1, "Licence", QString::fromUtf8(LicenceSummary));
    Licence->setWordWrap(true);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    addHelpKey(this, [this] { openHelp(this, 1); });

    // The name with its small "TM" raised to the top of the capitals.
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(1);
    nameRow->addWidget(ProductName, 0, Qt::AlignBottom);
    nameRow->addWidget(TradeMark, 0, Qt::AlignTop);
    nameRow->addStretch(1);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addLayout(nameRow);
    texts->addWidget(Version);
    texts->addStretch(1);

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(ProgramIcon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(14, 14, 14, 14);
    panelLayout->setSpacing(12);
    panelLayout->addLayout(top);
    panelLayout->addWidget(Comments);
    panelLayout->addWidget(Licence);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 10);
    layout->setSpacing(10);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the fixed dialog border

    ProgramIcon->setPixmap(aboutPicture(kPictureSize, devicePixelRatio()));
}

void TAboutBox::showEvent(QShowEvent* event)
{
    ProgramIcon->setPixmap(aboutPicture(kPictureSize, devicePixelRatio()));
    QDialog::showEvent(event);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    OKButton->setFocus();
}

} // namespace pq
