// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planned changes of the computing commands: the repeatable options --extra YYYY-MM:AMOUNT,
// --pledge-from YYYY-MM:AMOUNT and --rate K:YYYY-MM:APR, added to the changes the plan file
// holds (--no-changes leaves those out), and the "Changes" list of the JSON outputs.

#include "cli/json.h"
#include "core/plan/plannedchanges.h"
#include "core/plan/planrecord.h"

#include <string>
#include <vector>

namespace pq::cli {

// One change as given on the command line; a rate change's creditor is K, its number in the
// order of the plan's strategy, checked once the plan is read.
struct ChangeOption {
    PlannedChange change;
    int creditor = 0;
    std::string given; // the option and its text, for a message: --rate 4:2027-07:24.99
};

// Reads the text of --extra, --pledge-from or --rate (`option` names which). Returns what is
// wrong, in a sentence naming the option, or "" when the text is a change.
std::string ReadChangeOption(const std::string& option, const std::string& text, ChangeOption& into);

// The plan's changes for a run: the file's own (none with `noChanges`), then those of the
// options in the order given. `ordered` is the plan in its strategy's order, `asFiled` in the
// file's; both receive the same list. Returns what is wrong (K beyond the plan's creditors),
// or "".
std::string ApplyChangeOptions(const std::vector<ChangeOption>& options, bool noChanges, PlanValues& ordered,
                               PlanValues& asFiled);

// The changes of the plan as the JSON outputs list them: month ("YYYY-MM"), kind, creditor
// (a rate change's; "" for the others), amount (dollars or APR in percent) and whether a
// run from the plan's start month in startYear uses it.
Json ChangesJson(const PlanValues& plan, int startYear);

// Adds "Changes" to a JSON document when the plan has any: a plan without changes gives the
// document it always gave.
void AddChangesJson(Json& document, const PlanValues& plan, int startYear);

} // namespace pq::cli
