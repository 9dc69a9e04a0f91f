// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialog in which the user adds a creditor or edits one. The caller hands in the values
// and the caption, calls Execute and, when it returns true, takes the values back. The
// dialog owns the input discipline of one creditor: which keys each field takes, how a field
// is tidied when it is left, and the checks run by OK.

#include "core/plan/planrecord.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QButtonGroup;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace Ui {
class TCreditorInfo;
}

namespace pq {

class Platform;

// What the main window hands to the creditor dialog and takes back.
struct CreditorFields {
    bool addMode = true; // true: a new creditor, the fields open empty
    QString name;        // at most 12 characters, every one of them a Windows-1252 character
    Real6 apr;           // percent: 18.9 means 18.9 %
    Real6 balance;
    Real6 payment;
    Real6 cap = Real6(15.0L); // the card issuer's absolute minimum payment
    std::uint8_t kind = kind::CreditCard;
};

class TCreditorInfo : public QDialog {
    Q_OBJECT

public:
    explicit TCreditorInfo(Platform& platform, QWidget* parent = nullptr);
    ~TCreditorInfo() override;

    const CreditorFields& fields() const { return m_fields; }
    void setFields(const CreditorFields& fields) { m_fields = fields; }

    // Opens the dialog on the fields (the caller sets the caption) and shows it modally.
    // True when the user accepted; the accepted values are then in fields(). Otherwise the
    // fields are left as they were.
    bool Execute();

    // Execute in its two halves, for a caller that shows the dialog itself: the opening
    // (fields into the edits, the name field focused), and the closing with the dialog's
    // result (the edits into the fields when accepted).
    void prepareShowing();
    bool finishShowing(int result);

    // How the dialog and each large-payment question are shown modally (see ModalRunner).
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }
    void setLargePaymentRunner(ModalRunner runner) { m_runLargePayment = std::move(runner); }

public slots:
    void LabelNameClick();
    void LabelAprClick();
    void LabelBalClick();
    void LabelPmtClick();
    void LabelCapClick();
    void EditNameChange();
    void EditAprChange();
    void EditNameExit();
    void EditAprExit();
    void EditBalExit();
    void EditPmtExit();
    void EditCapExit();
    void EntryRadioBtnClick();
    void OKBtnClick();
    void HelpBtnClick();
    void FormActivate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum Field { FieldName, FieldApr, FieldBal, FieldPmt, FieldCap, FieldCount };

    // Key filters: true when the key is used up (handled or refused with a beep).
    bool EditNameKeyPress(QKeyEvent* event);
    bool EditAprKeyPress(QKeyEvent* event);
    bool EditBalKeyPress(QKeyEvent* event);
    bool EditPmtKeyPress(QKeyEvent* event);
    bool EditCapKeyPress(QKeyEvent* event);
    bool numericKeyPress(Field field, QKeyEvent* event);
    bool enterOrEscape(Field field, QKeyEvent* event);
    void enterPressed(Field field);
    void pressOk();
    void makeNameHint();
    void refuseInName(const QString& hint); // a beep and the hint under the name
    void clearNameHint();
    static QString NameFullHint();
    static QString notHeldHint(const QString& characters);

    void textEdited(Field field);
    void focusMoved(QWidget* from, QWidget* to);
    void leaveField(Field field);
    void leaveAmountField(Field field);
    void focusField(Field field, bool selectAll = true);
    void labelClicked(Field field);

    bool CheckName();
    bool CheckBalance();
    bool CheckPayment();
    bool CheckLargePayment();
    bool checkNotZero(Field field, const QString& caption, const QString& prompt);
    void refuseTooLarge(Field field, bool restore = true);
    bool refuseIfTooLarge(Field field);

    void setFieldText(Field field, const QString& text);
    void selectKindItem(int item);
    bool creditCardSelected() const;
    QLineEdit* edit(Field field) const { return m_edits[field]; }
    int fieldOf(const QObject* object) const;
    int labelOf(const QObject* object) const;

    Platform& m_platform;
    CreditorFields m_fields;
    ModalRunner m_runModal = RunModalLoop;
    ModalRunner m_runLargePayment = RunModalLoop;

    // The last accepted text of each field: Esc brings it back.
    std::array<QString, FieldCount> m_lastAccepted;
    // Each field's text before the user's latest change, to undo a change that brought in
    // what the field cannot hold (a paste, a drop, an input method).
    std::array<QString, FieldCount> m_previousText;
    std::uint8_t m_openingKind = kind::CreditCard;
    std::uint8_t m_kind = kind::CreditCard;

    // The controls of creditordialog.ui: the captions LabelName, LabelApr, LabelBal, LabelPmt
    // and LabelCap, their fields EditName to EditCap, the buttons OKBtn, CancelBtn and HelpBtn,
    // and the kind of debt EntryRadioBtn with its items EntryRadioBtn0 and EntryRadioBtn1.
    std::unique_ptr<Ui::TCreditorInfo> m_ui;
    QButtonGroup* m_kindItems = nullptr;
    std::array<QLineEdit*, FieldCount> m_edits{};
    std::array<QLabel*, FieldCount> m_labels{};
    QLabel* m_nameHint = nullptr; // lblNameHint: what the name could not take
};

} // namespace pq
