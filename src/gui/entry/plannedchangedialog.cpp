// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entry/plannedchangedialog.h"

#include "core/payoff/amounttoend.h"
#include "core/plan/plannedchanges.h"
#include "core/text/moneytext.h"
#include "gui/kit/accessibleroles.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/platform/platform.h"
#include "print/qtcodepage.h"
#include "ui_plannedchangedialog.h"

#include <QPushButton>
#include <QRegularExpressionValidator>

namespace pq {

namespace {

// As the creditor dialog says it of a money field.
const QString TooLargeText =
    QStringLiteral("The amount you entered is too large.  Please enter a smaller amount.");

// What each kind does, under the fields.
QString hintOf(ChangeKind kind)
{
    // A rate change, and any value outside the three kinds, falls out of the switch and gets the
    // rate hint below.
    switch (kind) {
    case ChangeKind::ExtraPayment:
        return QStringLiteral("Paid once in that month, on top of the pledge money (a tax refund, a bonus).");
    case ChangeKind::PledgeChange:
        return QStringLiteral("The pledge money each month from that month on (0 stops it).");
    case ChangeKind::RateChange: break;
    }
    return QStringLiteral("The creditor's APR from that month on, in every scenario (a promotional rate "
                          "that ends).");
}

} // namespace

PlannedChangeDialog::PlannedChangeDialog(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_ui(std::make_unique<Ui::PlannedChangeDialog>())
{
    m_ui->setupUi(this);
    applyFormLook(this, FontSizes::Points);
    setSizeGripEnabled(true);
    // Digits and one point, as the creditor dialog's money fields take them.
    m_ui->AmountEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), m_ui->AmountEdit));
    // OK goes through OKBtnClick, which closes the dialog only when the fields read as a change;
    // Cancel rejects at once.
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &PlannedChangeDialog::OKBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->KindChoice, &QComboBox::currentIndexChanged, this, &PlannedChangeDialog::KindChoiceChange);
    addWindowKeys(this, WindowKeys{}); // Esc is Cancel already; the focus mark
    // Screen readers hear each box by what it sets and its value: "Month: May".
    for (QComboBox* box : {m_ui->KindChoice, m_ui->MonthChoice, m_ui->CreditorChoice})
        nameBySetting(box);
}

PlannedChangeDialog::~PlannedChangeDialog() = default;

std::optional<PlannedChange> PlannedChangeDialog::Execute(const PlanValues& plan, std::int16_t startYear,
                                                          const std::optional<PlannedChange>& change)
{
    m_plan = plan;
    // Cleared so that a change read in an earlier run cannot be returned by this one.
    m_made.reset();
    m_ui->CreditorChoice->clear();
    // Creditor slots count from 1, so the box's index is the slot minus one; the creditor lines
    // below and readFields rely on that.
    for (int slot = 1; slot <= plan.CreditorCount; ++slot)
        m_ui->CreditorChoice->addItem(fromCp1252(CreditorCaption(plan.CreditorName[slot].str(), slot)));

    PlannedChange shown;
    if (change) {
        shown = *change;
        setWindowTitle(QStringLiteral("Edit Planned Change"));
    } else {
        // A new change starts in the month after the plan's first, the first one any kind uses.
        const CalendarMonth first{startYear, plan.StartMonth};
        // The split below reads the index as twelve per year with months from 0. A plan starting
        // December 2024 gives 2024*12+11+1 = 24300, which is year 2025 and month 24300%12+1 = 1,
        // January.
        const std::int32_t next = first.Index() + 1;
        shown.When =
            CalendarMonth{static_cast<std::int16_t>(next / 12), static_cast<std::int16_t>(next % 12 + 1)};
        setWindowTitle(QStringLiteral("Add Planned Change"));
    }
    // The kind's number is its place in KindChoice, and months 1 to 12 are items 0 to 11.
    m_ui->KindChoice->setCurrentIndex(static_cast<int>(shown.Kind));
    m_ui->MonthChoice->setCurrentIndex(shown.When.Month - 1);
    m_ui->YearEdit->setValue(shown.When.Year);
    // Only a rate change names a creditor; for other kinds, or a slot of 0 or less, the box shows
    // its first item.
    const int slot = shown.Kind == ChangeKind::RateChange ? CreditorSlotOf(plan, shown.Creditor) : 0;
    m_ui->CreditorChoice->setCurrentIndex(slot > 0 ? slot - 1 : 0);
    // A new change starts with an empty amount; an edited one shows its amount or rate to two
    // decimals.
    m_ui->AmountEdit->setText(change ? QString::fromStdString(TwoDecimalText(shown.Amount.value()))
                                     : QString());
    // Called by hand because setCurrentIndex signals only when the index changes, and the labels
    // must match the kind on every run.
    KindChoiceChange();
    m_ui->KindChoice->setFocus(Qt::OtherFocusReason);
    // The runner is RunModalLoop unless setModalRunner replaced it; m_made was set by OKBtnClick
    // before accept.
    if (m_runModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return m_made;
}

void PlannedChangeDialog::KindChoiceChange()
{
    // currentIndex is -1 when the box is empty; max turns that into kind 0.
    const auto kind = static_cast<ChangeKind>(std::max(0, m_ui->KindChoice->currentIndex()));
    const bool rate = kind == ChangeKind::RateChange;
    // A rate change needs a creditor; a plan without one has nothing to change the rate of.
    m_ui->CreditorChoice->setEnabled(rate && m_ui->CreditorChoice->count() > 0);
    m_ui->LabelCreditor->setEnabled(m_ui->CreditorChoice->isEnabled());
    m_ui->LabelAmount->setText(rate ? QStringLiteral("New &APR (%):") : QStringLiteral("&Amount ($):"));
    m_ui->AmountEdit->setAccessibleName(rate ? QStringLiteral("New APR in percent")
                                             : QStringLiteral("Amount in dollars"));
    m_ui->LabelHint->setText(hintOf(kind));
    // The hint is also the amount field's accessible description, so a screen reader tells what
    // the amount does.
    m_ui->AmountEdit->setAccessibleDescription(m_ui->LabelHint->text());
}

void PlannedChangeDialog::refuse(const QString& message)
{
    // Beeps and shows the message, then puts the caret back in the amount field with its text
    // selected so typing replaces it; this is done for the no-creditor message as well.
    m_platform.beep(BeepSound::Standard);
    m_platform.messageBox(this, message, MessageKind::Error, MessageButtons::Ok);
    m_ui->AmountEdit->setFocus(Qt::OtherFocusReason);
    m_ui->AmountEdit->selectAll();
}

std::optional<PlannedChange> PlannedChangeDialog::readFields()
{
    PlannedChange change;
    change.Kind = static_cast<ChangeKind>(std::max(0, m_ui->KindChoice->currentIndex()));
    change.When = CalendarMonth{static_cast<std::int16_t>(m_ui->YearEdit->value()),
                                static_cast<std::int16_t>(m_ui->MonthChoice->currentIndex() + 1)};
    // The validator lets through only digits and one point, so the Latin-1 bytes are the text as
    // typed.
    const std::string text = m_ui->AmountEdit->text().toLatin1().toStdString();
    if (change.Kind == ChangeKind::RateChange) {
        // Checked against the plan rather than the box, so a plan without creditors is refused
        // before the box's index is used.
        if (m_plan.CreditorCount < 1) {
            refuse(
                QStringLiteral("The plan has no creditors whose rate could change.  Add a creditor first."));
            return std::nullopt;
        }
        change.Creditor = m_plan.CreditorId[m_ui->CreditorChoice->currentIndex() + 1];
        // An empty field reads as "0", a rate of 0%.
        const std::optional<Real6> rate = ReadChangeRate(text.empty() ? std::string("0") : text);
        if (!rate) {
            refuse(QStringLiteral("The Annual Percentage Rate must be from 0 to 100%.\n\nPlease enter a new "
                                  "rate."));
            return std::nullopt;
        }
        change.Amount = *rate;
        return change;
    }
    // An empty field reads as "0": a pledge change of 0 stops the pledge, while an extra payment
    // of 0 is refused below.
    const std::optional<Real6> amount = ReadChangeMoney(text.empty() ? std::string("0") : text);
    if (!amount) {
        refuse(TooLargeText);
        return std::nullopt;
    }
    // Only an extra payment must be above zero; a pledge change may be 0.
    if (change.Kind == ChangeKind::ExtraPayment && amount->value() <= 0.0L) {
        refuse(QStringLiteral("The Extra Payment must be greater than $0.00.\n\nPlease enter a new amount."));
        return std::nullopt;
    }
    change.Amount = *amount;
    return change;
}

void PlannedChangeDialog::OKBtnClick()
{
    // On a refusal m_made stays empty and the dialog stays open with the message shown.
    m_made = readFields();
    if (m_made)
        accept();
}

} // namespace pq
