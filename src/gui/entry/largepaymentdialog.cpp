// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entry/largepaymentdialog.h"

#include "core/text/moneytext.h"
#include "gui/kit/fittedtext.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/platform/platform.h"
#include "ui_largepaymentdialog.h"

#include <QShowEvent>

namespace pq {

namespace {

// The amount as the grid's money column writes it, without the column's padding.
QString amountText(long double value)
{
    return QString::fromLatin1(TrimLeadingBlanks(FormatMoneyColumn(value)));
}

} // namespace

TLargePayment::TLargePayment(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_platform(platform),
      m_ui(std::make_unique<Ui::TLargePayment>())
{
    m_ui->setupUi(this);
    applyFormLook(this, FontSizes::Points);
    // The explanation is as wide as the table above it.
    m_ui->Label1->setFixedWidth(m_ui->table->sizeHint().width());

    connect(m_ui->Button1, &QPushButton::clicked, this, &TLargePayment::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TLargePayment::Button2Click);
    connect(m_ui->Button3, &QPushButton::clicked, this, &TLargePayment::Button3Click);
    // F1: the page that tells what the question is about; Esc closes it as "Change Payment".
    addHelpKey(this, [this] { m_platform.showHelp(QStringLiteral("PaymentCap")); });
}

TLargePayment::~TLargePayment() = default;

std::int16_t TLargePayment::VerifyLargePayment(const QString& name, long double apr, long double balance,
                                               long double payment)
{
    // Each value is heard with its caption: "Current Creditor: Visa", "Current APR: 18.90%".
    showValue(m_ui->Panel7, m_ui->Panel6->text(), name);
    showValue(m_ui->Panel9, m_ui->Panel8->text(), QLatin1Char(' ') + amountText(apr) + QLatin1Char('%'));
    showValue(m_ui->Panel4, m_ui->Panel2->text(), QLatin1Char('$') + amountText(balance));
    showValue(m_ui->Panel5, m_ui->Panel3->text(), QLatin1Char('$') + amountText(payment));
    m_runModal(*this);
    return m_choice;
}

void TLargePayment::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TLargePayment::FormActivate()
{
    m_choice = NoChoice;
    m_platform.beep(BeepSound::Standard);
}

void TLargePayment::choose(Choice choice)
{
    m_choice = choice;
    done(choice);
}

void TLargePayment::Button1Click()
{
    choose(ThisIsCorrect);
}
void TLargePayment::Button2Click()
{
    choose(ChangeBalance);
}
void TLargePayment::Button3Click()
{
    choose(ChangePayment);
}

} // namespace pq
