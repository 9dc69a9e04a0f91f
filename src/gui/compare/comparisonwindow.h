// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Compare Orders window: the plan in four payoff orders side by side without and with
// pledge money, the best figure of each row marked (in words for screen readers too), a
// pledge slider whose every step moves every figure, the pledge that reaches a debt-free
// date, and what each dollar of pledge buys as a graph and a table. The window works on its
// own copy of the plan: the main window's plan changes only through "Use this order" and
// "Keep as Plan's Pledge", which it hands back. All figures come from the core comparison.

#include "core/compare/comparison.h"
#include "core/compare/pledgegoal.h"
#include "core/compare/pledgesweep.h"
#include "core/plan/planrecord.h"
#include "core/text/texttable.h"
#include "gui/kit/panelbinder.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class OrderComparisonWindow;
}

namespace pq {

class DollarTableModel;
class Platform;
class PrintStatusBox;

// What the window may change in the main window's plan.
struct ComparisonActions {
    // The plan's creditors in this order, as a Custom Arrangement.
    std::function<void(const PlanValues& ordered)> UseOrder;
    // The plan's new pledge money.
    std::function<void(long double pledge)> KeepPledge;
};

class OrderComparisonWindow : public QDialog {
    Q_OBJECT

public:
    // The largest pledge the field and the slider take.
    static constexpr std::int64_t MaxWindowPledge = 100'000'000;

    explicit OrderComparisonWindow(Platform& platform, QWidget* parent = nullptr);
    ~OrderComparisonWindow() override;

    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }
    void setActions(ComparisonActions actions) { m_actions = std::move(actions); }

    // Opens the window modally on the plan as the main window lists it, with the start year
    // and the plan file's name for the caption (empty for an untitled plan).
    void Open(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle = QString());
    // The same without showing the window: the figures are worked out and shown.
    void Load(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle = QString());

    const OrderComparison& comparison() const { return m_comparison; }
    const PlanValues& plan() const { return m_plan; }
    // The pledge the figures are worked out with: the slider's or the field's.
    long double pledge() const { return m_pledge; }
    // Every figure the window shows, by control name (the cells, the goal's answer, the
    // dollar table's rows as "DollarTable_<row>_<column>").
    TextTable shownTexts() const;

    // --- Handlers ---
    void PledgeSliderMoved(int dollars);
    void PledgeEditDone();
    void KeepPledgeClick();
    void UseOrderClick(PayoffOrder order);
    void GoalClick();
    void TryGoalClick();
    void OrderChoiceChange();
    void SweepMaxChange();
    void PrintClick();
    void HelpClick();

private:
    void setPledge(long double pledge, bool fromSlider);
    QString changesNote() const;
    void showTitle(const QString& note = QString());
    void showFigures();
    void showNeverEnding();
    // The size that shows everything unscrolled.
    QSize wholeSize() const;
    void computeSweep();
    void showDollars();
    PayoffOrder chosenOrder() const;
    void showGoalAnswer(const QString& answer);
    void setSliderMaximum(std::int64_t dollars);

    Platform& m_platform;
    std::unique_ptr<Ui::OrderComparisonWindow> m_ui;
    PanelBinder m_cells;
    DollarTableModel* m_dollars = nullptr; // the dollar table's rows
    std::unique_ptr<PrintStatusBox> m_printStatus;
    ModalRunner m_runModal = RunModalLoop;
    ComparisonActions m_actions;
    PlanValues m_plan;
    std::int16_t m_startYear = 2000;
    QString m_planFileTitle;
    OrderComparison m_comparison;
    long double m_pledge = 0.0L;
    std::vector<ComparisonRow> m_rows;
    std::vector<SweepPoint> m_sweep;
    std::optional<PledgeGoal> m_goal;
    QString m_goalAnswer; // the goal's answer as shown
};

} // namespace pq
