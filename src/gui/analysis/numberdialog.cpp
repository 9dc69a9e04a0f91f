// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/analysis/numberdialog.h"

#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/platform/platform.h"
#include "ui_numberdialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace pq {

TGetIntDlg::TGetIntDlg(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_platform(platform), m_ui(std::make_unique<Ui::TGetIntDlg>())
{
    m_ui->setupUi(this);
    applyFormLook(this, FontSizes::Points);
    m_ui->OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_ui->CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Typed keys are filtered below; text that arrives otherwise (a paste, a drop) is held to
    // digits as well.
    m_ui->Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ui->Edit1));

    // Every key pressed in the dialog passes the filter first, whichever control has it.
    for (QWidget* control : {static_cast<QWidget*>(m_ui->Edit1), static_cast<QWidget*>(m_ui->OKBtn),
                             static_cast<QWidget*>(m_ui->CancelBtn)})
        control->installEventFilter(this);

    connect(m_ui->OKBtn, &QPushButton::clicked, this, &TGetIntDlg::OKBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    addHelpKey(this, [this] {
        if (m_helpTopic.isEmpty())
            m_platform.showHelp(1);
        else
            m_platform.showHelp(m_helpTopic);
    });
}

TGetIntDlg::~TGetIntDlg() = default;

void TGetIntDlg::AskNumber(const QString& title, const QString& prompt, int maxLength, int& value)
{
    m_title = title.left(255);
    m_prompt = prompt.left(255);
    m_ui->Edit1->setMaxLength(maxLength);
    m_ui->Edit1->setText(QString::number(value));
    m_ui->Edit1->selectAll();
    if (m_runModal(*this) != QDialog::Accepted)
        return;
    bool read = false;
    const int number = m_ui->Edit1->text().toInt(&read);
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
    // The prompt's first letter is the Alt letter of the edit it stands over.
    m_ui->Label1->setText(QStringLiteral("&") +
                          QString(m_prompt).replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_ui->Edit1->setAccessibleName(m_prompt);
    m_ui->Edit1->setFocus();
    m_ui->Edit1->selectAll();
}

// OK takes only a number: with the edit empty the user is told so and the dialog stays open,
// so the amount can be typed or the dialog cancelled.
void TGetIntDlg::OKBtnClick()
{
    bool read = false;
    m_ui->Edit1->text().toInt(&read);
    if (!read) {
        m_platform.messageBox(this,
                              QStringLiteral("No number was entered.  ") + m_prompt + QStringLiteral("."),
                              MessageKind::Error, MessageButtons::Ok);
        m_ui->Edit1->setFocus();
        return;
    }
    accept();
}

bool TGetIntDlg::FormKeyPress(const QKeyEvent* event)
{
    if (!typesCharacters(event))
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
