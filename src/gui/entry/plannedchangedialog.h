// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One planned change, added or edited: its kind, its month, its creditor (a rate change) and
// its amount or rate. The amount is read as the creditor dialog reads money, and refused with
// its messages; OK closes the dialog only on a change the plan can hold.

#include "core/plan/planrecord.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class PlannedChangeDialog;
}

namespace pq {

class Platform;

class PlannedChangeDialog : public QDialog {
    Q_OBJECT

public:
    explicit PlannedChangeDialog(Platform& platform, QWidget* parent = nullptr);
    ~PlannedChangeDialog() override;

    // Shows the change (a new one when `change` is empty: an extra payment in the month after
    // the plan's start) for the plan's creditors. The change made, or nothing when cancelled.
    std::optional<PlannedChange> Execute(const PlanValues& plan, std::int16_t startYear,
                                         const std::optional<PlannedChange>& change);

    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

public slots:
    void OKBtnClick();
    void KindChoiceChange();

private:
    // The change the fields hold, or nothing (with the reason told) when they hold none.
    std::optional<PlannedChange> readFields();
    void refuse(const QString& message);

    Platform& m_platform;
    std::unique_ptr<Ui::PlannedChangeDialog> m_ui;
    ModalRunner m_runModal = RunModalLoop;
    PlanValues m_plan;
    std::optional<PlannedChange> m_made;
};

} // namespace pq
