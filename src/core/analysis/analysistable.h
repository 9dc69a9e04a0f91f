// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Debt Analysis window's texts as one table, the only place they are put together:
// the window sets its edits and titles from it, payquell-cli prints it, the report prints it.

#include "core/analysis/policies.h"
#include "core/text/texttable.h"

namespace pq {

// Usage: open the analysis on a creditor, run any of the policies (the window runs
// Standard at once, the others from their buttons), then take the table. While a run is
// under way its interim texts come through AnalysisView::ShowResults instead. Rows, in the
// window's order: StatusBarIndex, StatusBarTotal, the six EditRecord* edits, the four
// *PanelTitle panels, then per policy EditXYr ... EditXMoney and EditStdAverage or
// EditXMoneySaved, EditXYrSaved, EditXMoSaved. A policy that has not run shows empty edits.
TextTable AnalysisTable(const DebtAnalysis& analysis);

// The texts of one policy's edits, set in the table under their control names (the interim
// texts of a run as the window shows them, or a result's).
void SetPolicyRows(TextTable& table, Policy policy, const PolicyTexts& texts);

} // namespace pq
