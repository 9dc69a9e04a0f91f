// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// payquell-cli compare, goal and sweep: the payoff orders side by side, the pledge that
// reaches a debt-free date, and the with-pledge figures over a range of pledges.

#include "core/compare/orders.h"
#include "core/plan/planrecord.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace pq::cli {

struct Options;

// What compare, goal and sweep take beyond the other commands' options, checked.
struct CompareOptions {
    std::optional<PayoffOrder> order; // --strategy; the plan's own when not given
    int byYear = 0;                   // goal --by
    int byMonth = 0;
    std::int64_t fromCents = 0; // sweep --pledge FROM:TO:STEP
    std::int64_t toCents = 0;
    std::int64_t stepCents = 0;
};

bool IsCompareCommand(const std::string& command);

// Checks the texts of --by, --strategy and --pledge as given (--by and --pledge empty when
// not given, --strategy none) and fills `into`. Returns what is wrong, in a sentence, or ""
// when nothing is.
std::string CheckCompareOptions(const std::string& command, const std::string& by,
                                const std::optional<std::string>& order, const std::string& pledges,
                                CompareOptions& into);

// Runs compare, goal or sweep on the plan in its file's order; returns the exit status.
int RunCompareCommand(const Options& o, const PlanValues& plan, int startYear, std::ostream& out);

} // namespace pq::cli
