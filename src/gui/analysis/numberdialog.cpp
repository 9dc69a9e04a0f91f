// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/analysis/numberdialog.h"

#include "gui/entry/dialogfont.h"
#include "gui/platform/platform.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

namespace pq {

namespace {

constexpr int ClientWidth = 254;
constexpr int ClientHeight = 99;
constexpr int EditWidth = 215;

// A key that types a character (not an editing, moving or shortcut key).
bool typesCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

TGetIntDlg::TGetIntDlg(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_platform(platform)
{
    setObjectName(QStringLiteral("GetIntDlg"));
    setWindowTitle(QStringLiteral("Dialog"));
    setFont(EntryDialogFont(true));
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(EditWidth);
    Label1->setBuddy(Edit1);
    // Typed keys are filtered below; text that arrives otherwise (a paste, a drop) is held to
    // digits as well.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));

    OKBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->setSpacing(4);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // Every key pressed in the dialog passes the filter first, whichever control has it.
    for (QWidget* control :
         {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(OKBtn), static_cast<QWidget*>(CancelBtn)})
        control->installEventFilter(this);

    connect(OKBtn, &QPushButton::clicked, this, &TGetIntDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TGetIntDlg::AskNumber(const QString& title, const QString& prompt, int maxLength, int& value)
{
    m_title = title.left(255);
    m_prompt = prompt.left(255);
    Edit1->setMaxLength(maxLength);
    Edit1->setText(QString::number(value));
    Edit1->selectAll();
    if (m_runModal(*this) != QDialog::Accepted)
        return;
    bool read = false;
    const int number = Edit1->text().toInt(&read);
    if (read)
        value = number;
}

void TGetIntDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TGetIntDlg::FormActivate()
{
    setWindowTitle(m_title);
    Label1->setText(m_prompt);
    Edit1->setAccessibleName(m_prompt);
    Edit1->setFocus();
    Edit1->selectAll();
}

// OK takes only a number: with the edit empty the user is told so and the dialog stays open,
// so the amount can be typed or the dialog cancelled.
void TGetIntDlg::OKBtnClick()
{
    bool read = false;
    Edit1->text().toInt(&read);
    if (!read) {
        m_platform.messageBox(this,
                              QStringLiteral("No number was entered.  ") + m_prompt + QStringLiteral("."),
                              MessageKind::Error, MessageButtons::Ok);
        Edit1->setFocus();
        return;
    }
    accept();
}

bool TGetIntDlg::FormKeyPress(const QKeyEvent* event)
{
    if (!typesCharacter(event))
        return false; // backspace, Enter, Esc, the arrows and shortcuts keep their work
    const QChar c = event->text().at(0);
    if (event->text().size() == 1 && c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return false;
    m_platform.beep(BeepSound::Standard);
    return true;
}

bool TGetIntDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace pq
