// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Debt Reduction window's texts as one table, the only place they are put together:
// the window sets its value panels from it, payquell-cli prints it, the reports print it.

#include "core/reduction/scenarios.h"
#include "core/text/texttable.h"

namespace pq {

// Usage: open the engine, run any of the scenarios (the window runs MP at once, the others
// from their buttons), then take the table. While a run is under way its interim figures
// come through ReductionView::ShowFigures instead. Rows, in the window's order:
// CDS_NoOfDebts ... CDS_PmtsPlusPledge, MP_DebtFreeDate ... MP_MoneyPaid, then for MPP, FPN
// and FPP DebtFreeDate ... MoSaved. A scenario that has not run shows its opening state.
TextTable ReductionTable(const ReductionEngine& engine);

} // namespace pq
