// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entry/largepaymentdialog.h"

#include "core/text/moneytext.h"
#include "gui/entry/dialogfont.h"
#include "gui/platform/platform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pq {

namespace {

// A raised-text panel of the table: white bold text on dark blue with a lowered bevel.
QLabel* makePanel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(QLatin1String(name));
    panel->setTextFormat(Qt::PlainText); // a creditor's name is shown as typed, never as markup
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMargin(3);
    panel->setMinimumSize(150, 24);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(palette);
    panel->setFont(EntryDialogFont(true));
    return panel;
}

// The amount as the grid's money column writes it, without the column's padding.
QString amountText(long double value)
{
    return QString::fromLatin1(TrimLeadingBlanks(FormatMoneyColumn(value)));
}

} // namespace

TLargePayment::TLargePayment(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_platform(platform)
{
    setObjectName(QStringLiteral("LargePayment"));
    setWindowTitle(QStringLiteral("Verify Large Payment"));
    setFont(EntryDialogFont(false));

    Panel6 = makePanel(this, "Panel6", QStringLiteral("Current Creditor"));
    Panel7 = makePanel(this, "Panel7");
    Panel8 = makePanel(this, "Panel8", QStringLiteral("Current APR"));
    Panel9 = makePanel(this, "Panel9");
    Panel2 = makePanel(this, "Panel2", QStringLiteral("Current Balance"));
    Panel4 = makePanel(this, "Panel4");
    Panel3 = makePanel(this, "Panel3", QStringLiteral("Current Payment"));
    Panel5 = makePanel(this, "Panel5");
    // A value panel is named by the caption beside it.
    Panel7->setAccessibleName(Panel6->text());
    Panel9->setAccessibleName(Panel8->text());
    Panel4->setAccessibleName(Panel2->text());
    Panel5->setAccessibleName(Panel3->text());

    auto* table = new QGridLayout;
    table->setSpacing(2);
    QLabel* const rows[4][2] = {{Panel6, Panel7}, {Panel8, Panel9}, {Panel2, Panel4}, {Panel3, Panel5}};
    for (int row = 0; row < 4; ++row) {
        table->addWidget(rows[row][0], row, 0);
        table->addWidget(rows[row][1], row, 1);
    }

    Label1 = new QLabel(QStringLiteral("The payment you entered is larger than the balance.  Please "
                                       "verify that this is correct by clicking on one of the "
                                       "buttons below."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFont(EntryDialogFont(true));

    Button1 = new QPushButton(QStringLiteral("This is Correct"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Change Balance"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Change Payment"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button1, Button2, Button3}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addLayout(table);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    Label1->setFixedWidth(table->sizeHint().width());

    connect(Button1, &QPushButton::clicked, this, &TLargePayment::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TLargePayment::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TLargePayment::Button3Click);
}

std::int16_t TLargePayment::VerifyLargePayment(const QString& name, long double apr, long double balance,
                                               long double payment)
{
    Panel7->setText(name);
    Panel9->setText(QLatin1Char(' ') + amountText(apr) + QLatin1Char('%'));
    Panel4->setText(QLatin1Char('$') + amountText(balance));
    Panel5->setText(QLatin1Char('$') + amountText(payment));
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
