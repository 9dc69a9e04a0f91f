// SPDX-License-Identifier: GPL-3.0-or-later
// TMainForm: Plan > Planned Changes. Each edit made in the window is a change of the plan at
// once: the document takes the new list, the plan is marked modified, and the edit is one
// step of the Edit menu's history.
#include "gui/app/mainwindow.h"

#include "gui/entry/plannedchangeswindow.h"

namespace pq {

void TMainForm::PlannedChangesClick()
{
    if (!m_plannedChanges)
        m_plannedChanges = new PlannedChangesWindow(m_platform, this);
    m_plannedChanges->Open(plan(), m_document.StartYear(),
                           [this](const PlannedChanges& changes, const QString& step) {
                               recordPlanChange([&] {
                                   m_document.SetPlannedChanges(changes);
                                   showModifiedMark();
                                   showPlanWarning(); // the never-ending words follow the changes
                                   return step;
                               });
                               return plan();
                           });
}

} // namespace pq
