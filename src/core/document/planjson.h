// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Payquell's own plan file (".payquell"): one UTF-8 JSON object with a format tag and a
// version, holding what a .PQL plan holds that has a meaning, plus the start year and the
// sections the planned changes and the progress records fill. docs/plan-file.md describes
// it and docs/plan-file.schema.json is its JSON Schema.

#include "core/plan/planrecord.h"
#include "core/plan/planyears.h"
#include "core/progress/progress.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pq {

// The "format" tag and the newest "version" this program reads and the one it writes.
constexpr std::string_view PlanJsonTag = "payquell-plan";
constexpr int PlanJsonVersion = 1;
// A plan of thirty creditors takes about 8 kB; anything much larger is no plan of ours.
constexpr std::size_t PlanJsonMostBytes = std::size_t{1024} * 1024;
// Objects and arrays inside one another: the plan itself needs four levels.
constexpr int PlanJsonDeepest = 8;
// The years a plan may start in: FirstStartYear to LastStartYear (core/plan/planyears.h).

// A file that is no plan of this format, or one this program cannot read. The message names
// the place ("line 3, column 14", "creditors[2].apr", "version") and the reason, in a
// sentence the user can act on.
class PlanJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a plan file of this format holds.
struct PlanJsonContents {
    PlanValues values;
    std::int16_t startYear = 2000;
    PlanProgress progress;
};

// True when the bytes start, after an optional UTF-8 byte-order mark and white space, with
// "{": a file that is meant as a plan of this format rather than a .PQL record.
bool LooksLikePlanJson(std::string_view bytes);

// Reads a plan of this format. Throws PlanJsonError, naming the place and the reason, for
// bytes above PlanJsonMostBytes, text that is not UTF-8, JSON that is not well formed, a
// missing or wrong tag, a newer version (named), duplicate or unknown keys, values of the
// wrong type, nesting deeper than PlanJsonDeepest, numbers that are not finite or that no
// plan holds (the amounts a .PQL opening refuses, AmountNoPlanHolds, included), names longer
// than 12 characters or outside the plan's code page, and more than 30 creditors.
// Unused creditor slots are empty, with the kind Unused; the reserved block of a .PQL record
// holds blanks.
PlanJsonContents ReadPlanJson(std::string_view bytes);

// The plan as a file of this format: two-space indents, keys in a fixed order, a newline at
// the end. Every amount is written so that reading it gives back the very same 6-byte real:
// as the shortest decimal that does (18.9, 1250.5), so a plan typed in the dialog reads as
// typed.
// The progress section holds the baselines and records: each baseline as a plan of its own
// whose creditors name the plan's creditor they track by position; each record's lines name
// theirs the same way (a creditor that has left the plan is written by name alone).
std::string PlanJsonText(const PlanValues& plan, std::int16_t startYear, const PlanProgress& progress = {});

} // namespace pq
