// SPDX-License-Identifier: GPL-3.0-or-later
// TMainForm: Plan > Progress. Each thing done in the window is a change of the plan at once:
// the document starts tracking, keeps or deletes a record or plans from the latest record,
// the plan is marked modified, and the change is one step of the Edit menu's history. Plan
// from Here changes the creditors, the start month and year: the plan is shown whole again.
#include "gui/app/mainwindow.h"

#include "gui/progress/progresswindow.h"

namespace pq {

void TMainForm::ProgressClick()
{
    if (!m_progressWindow)
        m_progressWindow = new ProgressWindow(m_platform, this);
    m_progressWindow->Open(m_document.State(),
                           [this](const ProgressWindow::Change& change, const QString& step) {
                               recordPlanChange([&] {
                                   switch (change.What) {
                                   case ProgressWindow::Edit::StartTracking:
                                       m_document.StartTracking();
                                       break;
                                   case ProgressWindow::Edit::KeepRecord:
                                       m_document.KeepProgressRecord(change.Record);
                                       break;
                                   case ProgressWindow::Edit::RemoveRecord:
                                       m_document.RemoveProgressRecord(change.Record.When);
                                       break;
                                   case ProgressWindow::Edit::PlanFromHere:
                                       m_document.PlanFromLatestRecord();
                                       break;
                                   }
                                   showWholePlan(currentCreditorRow());
                                   return step;
                               });
                               return m_document.State();
                           });
}

} // namespace pq
