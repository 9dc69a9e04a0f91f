// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One month's statements, recorded or edited: the month, and for each creditor of the plan the
// balance after that month's payment and, if the user wants, what was paid. A month not yet
// recorded starts from the balances the plan had for it, so only the differences need typing;
// a month already recorded starts from its record, and OK replaces it. Amounts are read as the
// creditor dialog reads money and refused with its messages; a record the plan cannot take is
// refused with the reason, and the dialog stays.

#include "core/progress/progress.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace Ui {
class ProgressRecordDialog;
}

namespace pq {

class Platform;

class ProgressRecordDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProgressRecordDialog(Platform& platform, QWidget* parent = nullptr);
    ~ProgressRecordDialog() override;

    // Shows the record of `month` (the month after the latest record when none is given) for
    // the plan's creditors. The record made, or nothing when cancelled.
    std::optional<ProgressRecord> Execute(const PlanValues& plan, const PlanProgress& progress,
                                          std::optional<CalendarMonth> month);

    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

    // The fields of the creditor in this slot (1..): its balance and its payment.
    QLineEdit* balanceEdit(int slot) const;
    QLineEdit* paidEdit(int slot) const;

public slots:
    void OKBtnClick();
    // Another month chosen: its record, or the plan's balances for it.
    void MonthChange();

private:
    struct CreditorFields {
        QString caption; // the creditor's name, or "Creditor N"
        QLabel* name = nullptr;
        QLineEdit* balance = nullptr;
        QLineEdit* paid = nullptr;
    };
    // The fields of the creditor in this slot (1..the number of creditors).
    const CreditorFields& fieldsOf(int slot) const;
    CalendarMonth chosenMonth() const;
    void showMonth(const CalendarMonth& month);
    void makeFields();
    // The record the fields hold, or nothing (with the reason told) when they hold none.
    std::optional<ProgressRecord> readFields();
    void refuse(QWidget* field, const QString& message);

    Platform& m_platform;
    std::unique_ptr<Ui::ProgressRecordDialog> m_ui;
    ModalRunner m_runModal = RunModalLoop;
    PlanValues m_plan;
    PlanProgress m_progress;
    std::vector<CreditorFields> m_fields; // by slot - 1
    std::optional<ProgressRecord> m_made;
};

} // namespace pq
