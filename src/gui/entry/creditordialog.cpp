// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entry/creditordialog.h"

#include "core/entry/creditorinput.h"
#include "core/number/rounding.h"
#include "core/text/codepage.h"
#include "core/text/moneytext.h"
#include "gui/entry/largepaymentdialog.h"
#include "gui/kit/formlook.h"
#include "gui/kit/keyaccess.h"
#include "gui/platform/platform.h"
#include "print/qtcodepage.h"
#include "ui_creditordialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace pq {

namespace {

constexpr int NameLength = 12;
constexpr int AprLengthWithPoint = 5;
constexpr int AprLengthWithoutPoint = 3;
constexpr int AprWholeDigits = 2;
constexpr int CreditCardItem = 0;
constexpr int LoanMortgageItem = 1;

const QString DefaultCapText = QStringLiteral("15.00");
const QString ZeroText = QStringLiteral("0.00");

const QString PaymentCapNotice = QStringLiteral(
    "\nThis is used for credit cards only.\n\nCredit card issuers establish an absolute minimum "
    "payment. For example: \"The monthly payment will be figured at 2.5% of the outstanding "
    "balance or $15, whichever is greater.\"\n\nThis entry must be at least $10.\n");

const QString TooLargeText =
    QStringLiteral("The amount you entered is too large.  Please enter a smaller amount.");

// The numeric fields hold digits and a point only, so Latin-1 is their exact byte form; any
// other character becomes "?" and the text reads as 0.
std::string ascii(const QString& text)
{
    return text.toLatin1().toStdString();
}
QString fromAscii(const std::string& text)
{
    return QString::fromLatin1(text);
}

// A key held with Alt (or the logo key) that would type a character: the line edits would
// insert it, as no button answers it. AltGr is no Alt here: it types as usual.
bool altTypesCharacters(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    return (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) != 0;
}

// The rate field's maximum length: five with a point, three without, never below the text
// the program puts in (a rate of 100 or more from a plan file is shown whole).
int aprMaxLength(const QString& text)
{
    const int limit = text.contains(QLatin1Char('.')) ? AprLengthWithPoint : AprLengthWithoutPoint;
    return std::max(limit, static_cast<int>(text.size()));
}

Real6 storedValue(const QString& text)
{
    const long double value = ReadAmount(ascii(text)).value;
    return Real6::fits(value) ? Real6(value) : Real6();
}

} // namespace

TCreditorInfo::TCreditorInfo(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_platform(platform),
      m_ui(std::make_unique<Ui::TCreditorInfo>())
{
    m_ui->setupUi(this);
    applyFormLook(this, FontSizes::Points);
    m_labels = {m_ui->LabelName, m_ui->LabelApr, m_ui->LabelBal, m_ui->LabelPmt, m_ui->LabelCap};
    m_edits = {m_ui->EditName, m_ui->EditApr, m_ui->EditBal, m_ui->EditPmt, m_ui->EditCap};
    for (int f = 0; f < FieldCount; ++f) {
        QLabel* label = m_labels[static_cast<std::size_t>(f)];
        QLineEdit* field = m_edits[static_cast<std::size_t>(f)];
        // Room for twelve wide characters, whichever face stands in for the design's.
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12);
        // A hidden payment cap keeps its place, so the dialog does not change shape.
        for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(field)}) {
            QSizePolicy policy = control->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            control->setSizePolicy(policy);
        }
        field->installEventFilter(this);
        label->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this, f] { textEdited(static_cast<Field>(f)); });
    }
    // The name's length is kept by the key filter and the change handler, which say so; a
    // limit of the field itself would cut a paste without a word.
    m_ui->EditName->setMaxLength(NameLength * 8);
    makeNameHint();
    m_ui->EditApr->setMaxLength(AprLengthWithoutPoint);
    setFieldText(FieldCap, DefaultCapText);
    m_lastAccepted[FieldCap] = DefaultCapText;

    m_ui->OKBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_ui->CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_ui->HelpBtn->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    // Alt+O, Alt+C and Alt+H press them from any field (the filter lets them take the focus
    // first).
    for (QPushButton* button : {m_ui->OKBtn, m_ui->CancelBtn, m_ui->HelpBtn})
        button->installEventFilter(this);

    m_kindItems = new QButtonGroup(this);
    m_kindItems->addButton(m_ui->EntryRadioBtn0, CreditCardItem);
    m_kindItems->addButton(m_ui->EntryRadioBtn1, LoanMortgageItem);

    connect(m_kindItems, &QButtonGroup::idToggled, this, [this](int item, bool checked) {
        if (!checked)
            return;
        // Tab enters the group on the checked button. Qt moves the tab stop only when the
        // arrows move the check, so a kind checked by the program would leave it on the other.
        for (QAbstractButton* button : m_kindItems->buttons())
            button->setFocusPolicy(m_kindItems->id(button) == item ? Qt::StrongFocus : Qt::ClickFocus);
        EntryRadioBtnClick();
    });
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &TCreditorInfo::OKBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->HelpBtn, &QPushButton::clicked, this, &TCreditorInfo::HelpBtnClick);
    addWindowKeys(this, {.help = m_ui->HelpBtn}); // F1, as in every window
    connect(qApp, &QApplication::focusChanged, this, &TCreditorInfo::focusMoved);
}

// QDialog's destructor hides the dialog, and the focus leaving it then would reach
// focusMoved on an object that is no longer a TCreditorInfo: the connection goes first.
TCreditorInfo::~TCreditorInfo()
{
    disconnect(qApp, &QApplication::focusChanged, this, &TCreditorInfo::focusMoved);
}

// ---- Opening and closing ----------------------------------------------------------------

bool TCreditorInfo::Execute()
{
    prepareShowing();
    return finishShowing(m_runModal(*this));
}

void TCreditorInfo::prepareShowing()
{
    if (m_fields.addMode) {
        for (Field f : {FieldName, FieldApr, FieldBal, FieldPmt}) {
            setFieldText(f, QString());
            m_lastAccepted[f].clear();
        }
        setFieldText(FieldCap, DefaultCapText);
        m_lastAccepted[FieldCap] = DefaultCapText;
        m_kind = kind::CreditCard;
        m_openingKind = kind::CreditCard;
        selectKindItem(CreditCardItem);
        m_ui->LabelCap->show();
        m_ui->EditCap->show();
    } else {
        setFieldText(FieldName, m_fields.name.left(NameLength));
        setFieldText(FieldApr, fromAscii(TwoDecimalText(m_fields.apr)));
        setFieldText(FieldBal, fromAscii(TwoDecimalText(m_fields.balance)));
        setFieldText(FieldPmt, fromAscii(TwoDecimalText(m_fields.payment)));
        setFieldText(FieldCap, fromAscii(TwoDecimalText(m_fields.cap)));
        for (std::size_t f = 0; f < FieldCount; ++f)
            m_lastAccepted[f] = m_edits[f]->text();
        m_kind = m_fields.kind;
        m_openingKind = m_fields.kind;
        if (m_fields.kind == kind::CreditCard) {
            selectKindItem(CreditCardItem);
            m_ui->LabelCap->show();
            m_ui->EditCap->show();
        } else {
            selectKindItem(LoanMortgageItem);
            m_ui->LabelCap->hide();
            m_ui->EditCap->hide();
        }
    }
    m_ui->EditName->selectAll();
    m_ui->EditName->setFocus();
}

bool TCreditorInfo::finishShowing(int result)
{
    if (result != QDialog::Accepted)
        return false;
    m_fields.name = m_ui->EditName->text();
    m_fields.apr = storedValue(m_ui->EditApr->text());
    m_fields.balance = storedValue(m_ui->EditBal->text());
    m_fields.payment = storedValue(m_ui->EditPmt->text());
    if (creditCardSelected()) {
        m_fields.cap = storedValue(m_ui->EditCap->text());
        m_fields.kind = kind::CreditCard;
    } else {
        m_fields.cap = m_fields.payment;
        m_fields.kind = kind::LoanMortgage;
    }
    return true;
}

void TCreditorInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TCreditorInfo::FormActivate() {}

// ---- Keys ------------------------------------------------------------------------------

bool TCreditorInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        // A button's Alt key works as a click on it: the button takes the focus first, so the
        // field being typed in is left (and tidied) before OK checks it.
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (fieldOf(watched) >= 0 && altTypesCharacters(key))
            return true; // an Alt key that is no button's never types into a field
        switch (fieldOf(watched)) {
        case FieldName: return EditNameKeyPress(key);
        case FieldApr: return EditAprKeyPress(key);
        case FieldBal: return EditBalKeyPress(key);
        case FieldPmt: return EditPmtKeyPress(key);
        case FieldCap: return EditCapKeyPress(key);
        default: break;
        }
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        switch (labelOf(watched)) {
        case FieldName: LabelNameClick(); return true;
        case FieldApr: LabelAprClick(); return true;
        case FieldBal: LabelBalClick(); return true;
        case FieldPmt: LabelPmtClick(); return true;
        case FieldCap: LabelCapClick(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TCreditorInfo::EditNameKeyPress(QKeyEvent* event)
{
    if (enterOrEscape(FieldName, event))
        return true;
    if (!typesCharacters(event))
        return false;
    if (!holdsOnlyCp1252(event->text())) {
        refuseInName(notHeldHint(event->text())); // a character a plan file cannot hold
        return true;
    }
    QLineEdit* name = m_ui->EditName;
    if (name->text().size() - name->selectedText().size() + event->text().size() > NameLength) {
        refuseInName(NameFullHint());
        return true;
    }
    return false;
}

// ---- What the name cannot keep ----------------------------------------------------------

QString TCreditorInfo::NameFullHint()
{
    return QStringLiteral("A creditor name keeps 12 characters.");
}

QString TCreditorInfo::notHeldHint(const QString& characters)
{
    QString notHeld;
    for (char32_t codePoint : characters.toUcs4())
        if (!CodePointToCp1252(codePoint))
            notHeld += QString::fromUcs4(&codePoint, 1);
    return QStringLiteral("A plan file cannot keep ") + notHeld + QStringLiteral(" in a name.");
}

// The hint sits under the name field, in the cell the field had; it shows only when the
// name could not take what was typed.
void TCreditorInfo::makeNameHint()
{
    auto* grid = qobject_cast<QGridLayout*>(m_ui->EditName->parentWidget()->layout());
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(m_ui->EditName), &row, &column, &rows, &columns);
    grid->removeWidget(m_ui->EditName);
    auto* cell = new QVBoxLayout;
    cell->setSpacing(2);
    cell->addWidget(m_ui->EditName);
    m_nameHint = new QLabel(m_ui->EditName->parentWidget());
    m_nameHint->setObjectName(QStringLiteral("lblNameHint"));
    m_nameHint->setTextFormat(Qt::PlainText);
    m_nameHint->setWordWrap(true);
    m_nameHint->setFixedWidth(m_ui->EditName->width());
    QFont font = m_nameHint->font();
    font.setBold(false);
    m_nameHint->setFont(font);
    m_nameHint->hide();
    cell->addWidget(m_nameHint);
    grid->addLayout(cell, row, column, rows, columns);
}

void TCreditorInfo::refuseInName(const QString& hint)
{
    m_platform.beep(BeepSound::Standard);
    m_nameHint->setText(hint);
    m_nameHint->show();
    // A screen reader hears it with the field.
    m_ui->EditName->setAccessibleDescription(hint);
}

void TCreditorInfo::clearNameHint()
{
    m_nameHint->hide();
    m_nameHint->clear();
    m_ui->EditName->setAccessibleDescription(QString());
}

bool TCreditorInfo::EditAprKeyPress(QKeyEvent* event)
{
    return numericKeyPress(FieldApr, event);
}
bool TCreditorInfo::EditBalKeyPress(QKeyEvent* event)
{
    return numericKeyPress(FieldBal, event);
}
bool TCreditorInfo::EditPmtKeyPress(QKeyEvent* event)
{
    return numericKeyPress(FieldPmt, event);
}
bool TCreditorInfo::EditCapKeyPress(QKeyEvent* event)
{
    return numericKeyPress(FieldCap, event);
}

bool TCreditorInfo::numericKeyPress(Field field, QKeyEvent* event)
{
    if (enterOrEscape(field, event))
        return true;
    if (!typesCharacters(event))
        return false; // Backspace, Delete, the arrows, Tab and shortcuts work as usual
    // The point test looks at the whole text: a selected point still counts.
    bool hasPoint = edit(field)->text().contains(QLatin1Char('.'));
    for (QChar c : event->text()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (c == QLatin1Char('.') && !hasPoint) {
            hasPoint = true;
            continue;
        }
        m_platform.beep(BeepSound::Standard);
        return true;
    }
    return false;
}

bool TCreditorInfo::enterOrEscape(Field field, QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: enterPressed(field); return true;
    case Qt::Key_Escape:
        // Esc takes back what was typed; with nothing to take back it cancels the dialog.
        if (edit(field)->text() == m_lastAccepted[field]) {
            reject();
            return true;
        }
        setFieldText(field, m_lastAccepted[field]);
        edit(field)->selectAll();
        return true;
    default: return false;
    }
}

void TCreditorInfo::enterPressed(Field field)
{
    if (field != FieldName && refuseIfTooLarge(field))
        return;
    m_lastAccepted[field] = edit(field)->text();
    switch (field) {
    case FieldName: focusField(FieldApr); break;
    case FieldApr: focusField(FieldBal); break;
    case FieldBal: focusField(FieldPmt); break;
    case FieldPmt:
        if (m_ui->EditCap->isHidden())
            pressOk();
        else
            focusField(FieldCap);
        break;
    default: pressOk(); break; // the last field
    }
}

void TCreditorInfo::pressOk()
{
    // OK takes the focus first, so the field is left (and tidied) before OK checks it; a
    // field that keeps the focus with a message is not pressed past.
    m_ui->OKBtn->setFocus(Qt::OtherFocusReason);
    if (focusWidget() == m_ui->OKBtn)
        m_ui->OKBtn->click();
}

// ---- Changes ---------------------------------------------------------------------------

void TCreditorInfo::textEdited(Field field)
{
    // Typed keys are filtered; a paste, a drop or an input method can still bring in what
    // the field cannot hold. Such a change is undone with a beep.
    const QString text = edit(field)->text();
    if (field == FieldName && !holdsOnlyCp1252(text)) {
        // What a plan file can hold is kept; the rest is told.
        bool dropped = false;
        const QString kept = fromCp1252(cp1252Part(text, dropped));
        const int caret = m_ui->EditName->cursorPosition() - static_cast<int>(text.size() - kept.size());
        setFieldText(FieldName, kept);
        m_ui->EditName->setCursorPosition(std::clamp(caret, 0, static_cast<int>(kept.size())));
        refuseInName(notHeldHint(text));
        EditNameChange();
        m_previousText[field] = edit(field)->text();
        return;
    }
    const bool holdable = field == FieldName || IsNumericFieldText(ascii(text));
    if (!holdable) {
        m_platform.beep(BeepSound::Standard);
        setFieldText(field, m_previousText[field]);
        return;
    }
    if (field == FieldName)
        EditNameChange();
    else if (field == FieldApr)
        EditAprChange();
    m_previousText[field] = edit(field)->text();
}

void TCreditorInfo::EditNameChange()
{
    QString text = m_ui->EditName->text();
    int caret = m_ui->EditName->cursorPosition();
    bool changed = false;
    if (text.size() > NameLength) {
        text.truncate(NameLength);
        refuseInName(NameFullHint());
        changed = true;
    }
    if (text.startsWith(QLatin1Char(' '))) { // a name never starts with a blank
        m_platform.beep(BeepSound::Standard);
        text.remove(0, 1);
        --caret;
        changed = true;
    }
    if (changed) {
        setFieldText(FieldName, text);
        m_ui->EditName->setCursorPosition(std::clamp(caret, 0, static_cast<int>(text.size())));
    }
}

void TCreditorInfo::EditAprChange()
{
    QString text = m_ui->EditApr->text();
    if (text.contains(QLatin1Char('.'))) {
        m_ui->EditApr->setMaxLength(aprMaxLength(text));
        return;
    }
    // Without a point the rate has at most two digits: a third one is taken back.
    text.truncate(AprLengthWithPoint);
    if (text.size() > AprWholeDigits) {
        m_platform.beep(BeepSound::Standard);
        text.truncate(AprWholeDigits);
    }
    if (text != m_ui->EditApr->text())
        setFieldText(FieldApr, text);
    m_ui->EditApr->setMaxLength(AprLengthWithoutPoint);
    m_ui->EditApr->setCursorPosition(std::min(AprWholeDigits, static_cast<int>(text.size())));
}

// ---- Leaving a field -------------------------------------------------------------------

void TCreditorInfo::focusMoved(QWidget* from, QWidget* to)
{
    const int field = fieldOf(from);
    if (field < 0 || !isVisible())
        return;
    // Only a move to another control of this dialog leaves the field; a move to Cancel
    // leaves it as it is, so Cancel never meets a normalisation's message.
    if (to == nullptr || to->window() != this || to == m_ui->CancelBtn)
        return;
    leaveField(static_cast<Field>(field));
}

void TCreditorInfo::leaveField(Field field)
{
    switch (field) {
    case FieldName: EditNameExit(); break;
    case FieldApr: EditAprExit(); break;
    case FieldBal: EditBalExit(); break;
    case FieldPmt: EditPmtExit(); break;
    case FieldCap: EditCapExit(); break;
    default: break;
    }
}

void TCreditorInfo::EditNameExit()
{
    clearNameHint();
    bool dropped = false;
    const QString text = fromCp1252(TrimTrailingBlanks(cp1252Part(m_ui->EditName->text(), dropped)));
    setFieldText(FieldName, text);
    m_lastAccepted[FieldName] = text;
}

void TCreditorInfo::EditAprExit()
{
    const QString text = fromAscii(NormaliseAprText(ascii(m_ui->EditApr->text())));
    setFieldText(FieldApr, text);
    m_lastAccepted[FieldApr] = text;
}

void TCreditorInfo::EditBalExit()
{
    leaveAmountField(FieldBal);
}
void TCreditorInfo::EditPmtExit()
{
    leaveAmountField(FieldPmt);
}

void TCreditorInfo::leaveAmountField(Field field)
{
    if (const auto text = NormaliseAmountText(ascii(edit(field)->text()))) {
        setFieldText(field, fromAscii(*text));
        m_lastAccepted[field] = edit(field)->text();
    } else {
        refuseTooLarge(field);
    }
}

void TCreditorInfo::EditCapExit()
{
    const auto cap = NormaliseCapText(ascii(m_ui->EditCap->text()));
    if (!cap) {
        refuseTooLarge(FieldCap);
        return;
    }
    if (cap->raised) {
        m_platform.beep(BeepSound::Standard);
        m_platform.messageBox(this, PaymentCapNotice, MessageKind::Warning, MessageButtons::Ok);
    }
    setFieldText(FieldCap, fromAscii(cap->text));
    m_lastAccepted[FieldCap] = m_ui->EditCap->text();
    if (cap->raised)
        focusField(FieldCap);
}

// ---- Labels, kind, help ----------------------------------------------------------------

void TCreditorInfo::labelClicked(Field field)
{
    edit(field)->setFocus(Qt::MouseFocusReason);
    edit(field)->selectAll();
}

void TCreditorInfo::LabelNameClick()
{
    labelClicked(FieldName);
}
void TCreditorInfo::LabelAprClick()
{
    labelClicked(FieldApr);
}
void TCreditorInfo::LabelBalClick()
{
    labelClicked(FieldBal);
}
void TCreditorInfo::LabelPmtClick()
{
    labelClicked(FieldPmt);
}
void TCreditorInfo::LabelCapClick()
{
    labelClicked(FieldCap);
}

void TCreditorInfo::EntryRadioBtnClick()
{
    if (creditCardSelected()) {
        // A loan turned into a card starts from the usual cap.
        if (m_openingKind == kind::LoanMortgage) {
            setFieldText(FieldCap, DefaultCapText);
            m_lastAccepted[FieldCap] = DefaultCapText;
        }
        m_ui->LabelCap->show();
        m_ui->EditCap->show();
        m_kind = kind::CreditCard;
    } else {
        m_ui->LabelCap->hide();
        m_ui->EditCap->hide();
        m_kind = kind::LoanMortgage;
    }
}

void TCreditorInfo::HelpBtnClick()
{
    m_platform.showHelp(QStringLiteral("PaymentCap"));
}

// ---- OK --------------------------------------------------------------------------------

void TCreditorInfo::OKBtnClick()
{
    // An amount too large to keep is refused before any other check.
    if (refuseIfTooLarge(FieldBal) || refuseIfTooLarge(FieldPmt) ||
        (creditCardSelected() && refuseIfTooLarge(FieldCap)))
        return;

    const long double balance = roundToCents(ReadAmount(ascii(m_ui->EditBal->text())).value);
    const long double payment = roundToCents(ReadAmount(ascii(m_ui->EditPmt->text())).value);
    long double rate = roundToCents(ReadAmount(ascii(m_ui->EditApr->text())).value);
    if (rate < 0)
        rate = 0;
    const long double minimum = MinimumPayment(rate, balance);

    for (Field f : {FieldApr, FieldBal, FieldPmt})
        if (edit(f)->text().isEmpty())
            setFieldText(f, ZeroText);

    // The first failing check ends OK; the dialog stays open.
    if (!CheckName() || !CheckBalance() || !CheckPayment() || !CheckLargePayment())
        return;

    if (payment < minimum) {
        const QString minimumText = fromAscii(TwoDecimalText(minimum));
        m_platform.beep(BeepSound::Standard);
        m_platform.messageBox(this,
                              QStringLiteral("There's a problem with the payment you entered.\n\n$") +
                                  m_ui->EditPmt->text() +
                                  QStringLiteral(" is too low and will never pay off this debt.  "
                                                 "It will automatically ") +
                                  QStringLiteral("be adjusted to $") + minimumText + QStringLiteral("."),
                              MessageKind::Error, MessageButtons::Ok);
        setFieldText(FieldPmt, minimumText);
        focusField(FieldPmt);
        return;
    }
    accept();
}

bool TCreditorInfo::CheckName()
{
    if (!m_ui->EditName->text().left(NameLength).isEmpty())
        return true;
    m_platform.beep(BeepSound::Standard);
    const QString answer =
        m_platform
            .inputBox(this, QStringLiteral("Creditor Name Error"),
                      QStringLiteral("The Creditor Name can not be blank.\n\nPlease enter a "
                                     "Creditor Name."),
                      QString())
            .value_or(QString());
    bool dropped = false;
    std::string name = TrimBlanks(cp1252Part(answer, dropped));
    if (dropped)
        m_platform.beep(BeepSound::Standard); // characters a plan file cannot hold are left out
    name.resize(std::min<std::size_t>(name.size(), NameLength));
    setFieldText(FieldName, fromCp1252(name));
    focusField(FieldName);
    return false;
}

bool TCreditorInfo::CheckBalance()
{
    return checkNotZero(FieldBal, QStringLiteral("Balance Error"),
                        QStringLiteral("The Balance must be greater than $0.00.\n\nPlease enter a "
                                       "new balance."));
}

bool TCreditorInfo::CheckPayment()
{
    return checkNotZero(FieldPmt, QStringLiteral("Payment Error"),
                        QStringLiteral("The Payment must be greater than $0.00.\n\nPlease enter a "
                                       "new Payment."));
}

bool TCreditorInfo::checkNotZero(Field field, const QString& caption, const QString& prompt)
{
    if (roundToCents(ReadAmount(ascii(edit(field)->text())).value) != 0)
        return true;
    m_platform.beep(BeepSound::Standard);
    const QString answer = m_platform.inputBox(this, caption, prompt, QString()).value_or(QString());
    if (const auto text = NormaliseAmountText(ascii(answer))) {
        setFieldText(field, fromAscii(*text));
        focusField(field);
    } else {
        refuseTooLarge(field, false);
    }
    return false;
}

bool TCreditorInfo::CheckLargePayment()
{
    const long double balance = ReadAmount(ascii(m_ui->EditBal->text())).value;
    const long double payment = ReadAmount(ascii(m_ui->EditPmt->text())).value;
    if (!(payment > balance))
        return true;
    // A fresh question each time, gone once answered.
    auto question = std::make_unique<TLargePayment>(m_platform, this);
    question->setModalRunner(m_runLargePayment);
    const std::int16_t choice = question->VerifyLargePayment(
        m_ui->EditName->text(), ReadAmount(ascii(m_ui->EditApr->text())).value, balance, payment);
    question.reset();
    switch (choice) {
    case TLargePayment::ThisIsCorrect: return true;
    case TLargePayment::ChangeBalance: focusField(FieldBal); return false;
    default: focusField(FieldPmt); return false; // "Change Payment", or closed without a button
    }
}

// ---- Helpers ---------------------------------------------------------------------------

bool TCreditorInfo::refuseIfTooLarge(Field field)
{
    if (!ReadAmount(ascii(edit(field)->text())).tooLarge)
        return false;
    refuseTooLarge(field);
    return true;
}

void TCreditorInfo::refuseTooLarge(Field field, bool restore)
{
    m_platform.beep(BeepSound::Standard);
    m_platform.messageBox(this, TooLargeText, MessageKind::Error, MessageButtons::Ok);
    if (restore)
        setFieldText(field, m_lastAccepted[field]);
    focusField(field);
}

void TCreditorInfo::focusField(Field field, bool selectAll)
{
    edit(field)->setFocus(Qt::OtherFocusReason);
    if (selectAll)
        edit(field)->selectAll();
}

void TCreditorInfo::setFieldText(Field field, const QString& text)
{
    QLineEdit* target = edit(field);
    if (field == FieldApr)
        target->setMaxLength(aprMaxLength(text)); // before the text: a shorter limit would cut it
    target->setText(text);
    m_previousText[field] = text;
}

void TCreditorInfo::selectKindItem(int item)
{
    if (m_kindItems->checkedId() != item)
        m_kindItems->button(item)->setChecked(true); // runs EntryRadioBtnClick like a click
}

bool TCreditorInfo::creditCardSelected() const
{
    return m_kindItems->checkedId() == CreditCardItem;
}

int TCreditorInfo::fieldOf(const QObject* object) const
{
    for (std::size_t f = 0; f < FieldCount; ++f)
        if (m_edits[f] == object)
            return static_cast<int>(f);
    return -1;
}

int TCreditorInfo::labelOf(const QObject* object) const
{
    for (std::size_t f = 0; f < FieldCount; ++f)
        if (m_labels[f] == object)
            return static_cast<int>(f);
    return -1;
}

} // namespace pq
