// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/progress/recorddialog.h"

#include "core/payoff/amounttoend.h"
#include "core/plan/plannedchanges.h"
#include "core/progress/progressfigures.h"
#include "core/text/moneytext.h"
#include "gui/kit/accessibleroles.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/platform/platform.h"
#include "print/qtcodepage.h"
#include "ui_recorddialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace pq {

namespace {

// As the creditor dialog says it of a money field.
const QString TooLargeText =
    QStringLiteral("The amount you entered is too large.  Please enter a smaller amount.");

QString monthText(const CalendarMonth& month)
{
    return QString::fromStdString(ProgressMonthText(month));
}

QString amountText(long double value)
{
    return QString::fromStdString(TwoDecimalText(value));
}

// The returned pointer points into `progress`; showMonth passes m_progress, so the pointer lasts
// only until Execute assigns m_progress again.
const ProgressRecord* recordOf(const PlanProgress& progress, const CalendarMonth& month)
{
    for (const ProgressRecord& record : progress.Records)
        if (record.When == month)
            return &record;
    return nullptr;
}

} // namespace

// A change of month or year refills the fields through MonthChange. Execute blocks both signals
// while it sets the two values, then fills the fields once for the final month.
ProgressRecordDialog::ProgressRecordDialog(Platform& platform, QWidget* parent)
    : QDialog(parent), m_platform(platform), m_ui(std::make_unique<Ui::ProgressRecordDialog>())
{
    m_ui->setupUi(this);
    applyFormLook(this, FontSizes::Points);
    setSizeGripEnabled(true);
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &ProgressRecordDialog::OKBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->MonthChoice, &QComboBox::currentIndexChanged, this, &ProgressRecordDialog::MonthChange);
    connect(m_ui->YearEdit, &QSpinBox::valueChanged, this, &ProgressRecordDialog::MonthChange);
    addWindowKeys(this, WindowKeys{}); // Esc is Cancel already; the focus mark
    nameBySetting(m_ui->MonthChoice);
}

ProgressRecordDialog::~ProgressRecordDialog() = default;

// Slots count from 1 and m_fields from 0. There is no bounds check here: callers loop over 1 to
// the field count, and balanceEdit and paidEdit give null outside that range.
const ProgressRecordDialog::CreditorFields& ProgressRecordDialog::fieldsOf(int slot) const
{
    return m_fields[static_cast<std::size_t>(slot - 1)];
}

QLineEdit* ProgressRecordDialog::balanceEdit(int slot) const
{
    return slot >= 1 && slot <= static_cast<int>(m_fields.size()) ? fieldsOf(slot).balance : nullptr;
}

QLineEdit* ProgressRecordDialog::paidEdit(int slot) const
{
    return slot >= 1 && slot <= static_cast<int>(m_fields.size()) ? fieldsOf(slot).paid : nullptr;
}

// The rows are rebuilt on every Execute, since the plan's creditors can differ between calls.
// Deleting the old widgets also takes them out of the grid before new ones are added.
void ProgressRecordDialog::makeFields()
{
    for (const CreditorFields& fields : m_fields) {
        delete fields.name;
        delete fields.balance;
        delete fields.paid;
    }
    m_fields.clear();
    auto* grid = m_ui->layoutCreditors;
    QWidget* previous = m_ui->YearEdit;
    // A negative creditor count gives no rows, and a count above MaxCreditors is cut to it. The
    // plan's creditor arrays are read by slot, starting at 1.
    for (int slot = 1; slot <= std::clamp<int>(m_plan.CreditorCount, 0, MaxCreditors); ++slot) {
        const QString name = fromCp1252(CreditorCaption(m_plan.CreditorName[slot].str(), slot));
        CreditorFields fields;
        fields.caption = name;
        // "&" is doubled so a name containing it shows literally instead of setting a mnemonic.
        // The caption keeps the name as is for messages.
        fields.name =
            new QLabel(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")), m_ui->CreditorsPanel);
        fields.balance = new QLineEdit(m_ui->CreditorsPanel);
        fields.paid = new QLineEdit(m_ui->CreditorsPanel);
        fields.balance->setObjectName(QStringLiteral("BalanceEdit_%1").arg(slot));
        fields.paid->setObjectName(QStringLiteral("PaidEdit_%1").arg(slot));
        fields.name->setBuddy(fields.balance);
        fields.balance->setAccessibleName(name + QStringLiteral(" balance in dollars"));
        fields.balance->setAccessibleDescription(
            QStringLiteral("The statement balance after the month's payment"));
        fields.paid->setAccessibleName(name + QStringLiteral(" paid in dollars"));
        fields.paid->setAccessibleDescription(QStringLiteral("What was paid that month; may be left empty"));
        for (QLineEdit* edit : {fields.balance, fields.paid}) {
            // Digits and one point, as the creditor dialog's money fields take them.
            edit->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), edit));
            edit->setAlignment(Qt::AlignRight);
            // The tab order runs Year, then each creditor's balance and paid in turn, then OK and
            // Cancel.
            QWidget::setTabOrder(previous, edit);
            previous = edit;
        }
        grid->addWidget(fields.name, slot, 0);
        grid->addWidget(fields.balance, slot, 1);
        grid->addWidget(fields.paid, slot, 2);
        m_fields.push_back(fields);
    }
    // A stretch below the last row keeps the creditor rows packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    QWidget::setTabOrder(previous, m_ui->OKBtn);
    QWidget::setTabOrder(m_ui->OKBtn, m_ui->CancelBtn);
}

std::optional<ProgressRecord> ProgressRecordDialog::Execute(const PlanValues& plan,
                                                            const PlanProgress& progress,
                                                            std::optional<CalendarMonth> month)
{
    // The plan and progress are copied because showMonth and readFields read them later. m_made is
    // cleared so that a Cancel cannot return a record from an earlier run.
    m_plan = plan;
    m_progress = progress;
    m_made.reset();
    makeFields();
    if (!month) {
        // The month after the latest record, or the first month of the tracked plan.
        if (!progress.Records.empty())
            month = MonthsAfter(progress.Records.back().When, 1);
        else if (progress.Tracking())
            month =
                StartOf(progress.Baselines.front().Values.StartMonth, progress.Baselines.front().StartYear);
        else
            month = CalendarMonth{1990, 1};
        // The default month is capped at LatestRecordableMonth: when the month after the latest
        // record is later than that, the capped month wins.
        if (progress.Tracking())
            month = std::min(*month, LatestRecordableMonth(progress));
    }
    {
        const QSignalBlocker blockMonth(m_ui->MonthChoice);
        const QSignalBlocker blockYear(m_ui->YearEdit);
        // Any year can be typed: a month the plan cannot take is refused with the reason.
        m_ui->YearEdit->setValue(month->Year);
        // The combo box lists months from index 0, so month 3 is index 2.
        m_ui->MonthChoice->setCurrentIndex(month->Month - 1);
    }
    // Called directly because the blocked signals did not refill the fields.
    showMonth(chosenMonth());
    m_ui->MonthChoice->setFocus(Qt::OtherFocusReason);
    // Only an accepted dialog returns m_made, which OKBtnClick sets just before it accepts.
    if (m_runModal(*this) != QDialog::Accepted)
        return std::nullopt;
    return m_made;
}

CalendarMonth ProgressRecordDialog::chosenMonth() const
{
    return CalendarMonth{static_cast<std::int16_t>(m_ui->YearEdit->value()),
                         static_cast<std::int16_t>(m_ui->MonthChoice->currentIndex() + 1)};
}

void ProgressRecordDialog::MonthChange()
{
    showMonth(chosenMonth());
}

void ProgressRecordDialog::showMonth(const CalendarMonth& month)
{
    const QString when = monthText(month);
    // A recorded month shows its own figures, matched to each creditor by CreditorId, not by
    // position. A creditor with no line in the record, or with no paid amount, is left empty.
    if (const ProgressRecord* record = recordOf(m_progress, month)) {
        setWindowTitle(QStringLiteral("Edit Record of ") + when);
        m_ui->LabelHint->setText(
            when + QStringLiteral(" is recorded: its balances are shown, and OK replaces them."));
        for (int slot = 1; slot <= static_cast<int>(m_fields.size()); ++slot) {
            const RecordedBalance* line = LineOf(*record, m_plan.CreditorId[slot]);
            fieldsOf(slot).balance->setText(line ? amountText(line->Balance.value()) : QString());
            fieldsOf(slot).paid->setText(line && line->Paid ? amountText(line->Paid->value()) : QString());
        }
    } else {
        setWindowTitle(QStringLiteral("Record ") + when);
        // Otherwise the plan's balances are filled in. The vector is read at planned[slot], and a
        // slot past its end, or without a value, is left empty. Paid is always cleared.
        const std::vector<std::optional<std::int64_t>> planned = PlannedBalancesOf(m_plan, m_progress, month);
        m_ui->LabelHint->setText(
            QStringLiteral(
                "Filled in with the plan's balances for %1: type what the statements say after that "
                "month's payment (0 for a debt paid off) where it differs.")
                .arg(when));
        for (int slot = 1; slot <= static_cast<int>(m_fields.size()); ++slot) {
            const std::optional<std::int64_t> balance = static_cast<std::size_t>(slot) < planned.size()
                                                            ? planned[static_cast<std::size_t>(slot)]
                                                            : std::nullopt;
            fieldsOf(slot).balance->setText(balance ? amountText(static_cast<long double>(*balance))
                                                    : QString());
            fieldsOf(slot).paid->clear();
        }
    }
    m_ui->LabelHint->setAccessibleName(m_ui->LabelHint->text());
}

// Selecting all of a line edit's text lets the next typing replace the refused figure.
void ProgressRecordDialog::refuse(QWidget* field, const QString& message)
{
    m_platform.beep(BeepSound::Standard);
    m_platform.messageBox(this, message, MessageKind::Error, MessageButtons::Ok);
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

// The validator lets "" and "." through, and both count as empty. A balance is required for every
// creditor; a paid amount is optional. When ReadChangeMoney gives nothing, the figure is refused
// as too large.
std::optional<ProgressRecord> ProgressRecordDialog::readFields()
{
    const CalendarMonth month = chosenMonth();
    std::vector<Real6> balances;
    std::vector<std::optional<Real6>> paid;
    for (int slot = 1; slot <= static_cast<int>(m_fields.size()); ++slot) {
        const CreditorFields& fields = fieldsOf(slot);
        // toLatin1 loses nothing here, since the validator admits only digits and a point.
        const std::string balanceText = fields.balance->text().toLatin1().toStdString();
        if (balanceText.empty() || balanceText == ".") {
            refuse(fields.balance,
                   QStringLiteral("Please enter the balance of %1 after the payment of %2 (0 for a "
                                  "debt that is paid off).")
                       .arg(fields.caption, monthText(month)));
            return std::nullopt;
        }
        const std::optional<Real6> balance = ReadChangeMoney(balanceText);
        if (!balance) {
            refuse(fields.balance, TooLargeText);
            return std::nullopt;
        }
        balances.push_back(*balance);
        const std::string paidText = fields.paid->text().toLatin1().toStdString();
        if (paidText.empty() || paidText == ".") {
            paid.emplace_back();
            continue;
        }
        const std::optional<Real6> amount = ReadChangeMoney(paidText);
        if (!amount) {
            refuse(fields.paid, TooLargeText);
            return std::nullopt;
        }
        paid.push_back(*amount);
    }
    // Paid amounts are copied onto the record's lines by position, so this relies on RecordOfPlan
    // keeping slot order.
    ProgressRecord record = RecordOfPlan(m_plan, month, balances);
    for (std::size_t i = 0; i < record.Balances.size() && i < paid.size(); ++i)
        record.Balances[i].Paid = paid[i];
    // The whole record is then checked against the plan and the existing records. A refusal puts
    // focus on the month, since the month chosen is what the reason concerns.
    if (const std::optional<std::string> refusal = RecordRefusal(m_plan, m_progress, record)) {
        refuse(m_ui->MonthChoice, fromCp1252(*refusal));
        return std::nullopt;
    }
    return record;
}

void ProgressRecordDialog::OKBtnClick()
{
    m_made = readFields();
    // On any refusal the dialog stays open with the fields as typed.
    if (m_made)
        accept();
}

} // namespace pq
