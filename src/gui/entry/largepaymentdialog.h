// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The question asked when a monthly payment is larger than the creditor's balance. The
// creditor dialog creates one instance per question, asks it and destroys it.

#include "gui/platform/modalrunner.h"

#include <QDialog>
#include <cstdint>
#include <memory>

namespace Ui {
class TLargePayment;
}

namespace pq {

class Platform;

class TLargePayment : public QDialog {
    Q_OBJECT

public:
    // The user's answer; NoChoice when the dialog was closed without a button.
    enum Choice : std::int16_t {
        NoChoice = 0,
        ThisIsCorrect = 1,
        ChangeBalance = 2,
        ChangePayment = 3,
    };

    explicit TLargePayment(Platform& platform, QWidget* parent = nullptr);
    ~TLargePayment() override;

    // Fills the four value panels, shows the dialog modally and returns the choice.
    std::int16_t VerifyLargePayment(const QString& name, long double apr, long double balance,
                                    long double payment);

    std::int16_t choice() const { return m_choice; }
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

public slots:
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(Choice choice);

    Platform& m_platform;
    ModalRunner m_runModal = RunModalLoop;
    std::int16_t m_choice = NoChoice;
    // The controls of largepaymentdialog.ui: the caption panels Panel6, Panel8, Panel2 and
    // Panel3, the value panels Panel7, Panel9, Panel4 and Panel5, Label1 and Button1 to 3.
    std::unique_ptr<Ui::TLargePayment> m_ui;
};

} // namespace pq
