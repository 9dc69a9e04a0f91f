// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// payquell-cli progress and record: what was actually paid, against the plan it is measured
// by (core/progress/progress.h).

#include "cli/commandline.h"
#include "core/io/clock.h"

#include <ostream>

namespace pq::cli {

// progress PLAN [--json | --csv]: one row per recorded month (planned total, actual total,
// difference) and the plan carried on from the latest record.
int RunProgress(const Options& o, std::ostream& out, std::ostream& err);

// record PLAN --month YYYY-MM --balance K:AMOUNT ... [--paid K:AMOUNT ...]: adds or replaces
// that month's record in a .payquell plan, written whole through the plan writer. A plan not
// tracked yet starts tracking first, with the plan as it stands as its baseline.
int RunRecord(const Options& o, std::ostream& err);

} // namespace pq::cli
