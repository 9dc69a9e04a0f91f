// SPDX-License-Identifier: GPL-3.0-or-later
// TMainForm: Plan > Compare Orders, and what the comparison window hands back: the
// creditors in another order (as a Custom Arrangement) and a new pledge. Either one
// modifies the plan, so the save question covers it.
#include "gui/app/mainwindow.h"

#include "gui/compare/comparisonwindow.h"
#include "gui/platform/platform.h"
#include "ui_mainwindow.h"

namespace pq {

void TMainForm::CompareOrdersClick()
{
    if (plan().CreditorCount < 1) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    if (!m_compareOrders)
        m_compareOrders = new OrderComparisonWindow(m_platform, this);
    {
        ComparisonActions actions;
        actions.UseOrder = [this](const PlanValues& ordered) {
            const PlanStep step = beginPlanChange();
            m_document.UseOrder(ordered);
            ShowPlanSettings();
            cboxStrategyChange(); // its hint, and the plan is modified
            FillGridFromPlan();
            UpdateTotals();
            endPlanChange(step, QStringLiteral("Use This Order"));
        };
        actions.KeepPledge = [this](long double pledge) {
            const PlanStep step = beginPlanChange();
            m_document.SetPledgeMoney(pledge);
            showPledge(pledge);
            showModifiedMark();
            endPlanChange(step, QStringLiteral("Pledge Money"));
        };
        m_compareOrders->setActions(std::move(actions));
    }
    m_compareOrders->Open(plan(), m_document.StartYear(), planFileTitle());
}

} // namespace pq
