// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// payquell-cli convert and import: plan files written, not figures printed.

#include "cli/commandline.h"
#include "core/io/clock.h"

#include <ostream>

namespace pq::cli {

// convert IN -o OUT [--start-year Y] [--drop-extras]: the plan in the kind of file OUT's
// extension names (.PQL or .payquell).
int RunConvert(const Options& o, std::ostream& err, const Clock& clock);

// import CSV -o PLAN [--start YYYY-MM] [--strategy ORDER] [--pledge AMOUNT]: a new plan from
// a sheet of debts; when any row is bad, each bad row is listed and nothing is written.
int RunImport(const Options& o, std::ostream& err, const Clock& clock);

} // namespace pq::cli
