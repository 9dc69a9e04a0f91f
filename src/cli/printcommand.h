// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// payquell-cli print: one of the five printed reports written to a PDF file, through the
// same report code and page frame the desktop program prints with.

#include "core/io/clock.h"
#include "core/plan/planrecord.h"
#include "core/progress/progress.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pq::cli {

// The report names the command takes: payment-schedule, balance, summary, reduction,
// analysis, comparison, progress.
const std::vector<std::string>& PrintReportNames();
bool IsPrintReport(const std::string& name);

struct PrintRequest {
    std::string report;
    std::string output;
    int startYear = 1990;
    int creditor = 1; // the analysis report's creditor, 1 to the creditor count
    int plus = 5;
    PlanValues fileOrder; // comparison: the plan in the file's own order
    // The plan in its strategy's order, as the record holds it: the planned changes and the
    // creditor ids they name (the record holds neither).
    PlanValues ordered;
    // progress: what the plan file keeps of it.
    PlanProgress progress;
};

// A GUI application for the PDF writer's and the charts' fonts, on the offscreen platform
// unless another is asked for; made once.
void ensureGuiApplication();

// The room a drawing needs at most beyond what the tool holds when it starts one: the Qt
// application and its fonts, the largest chart's picture with its PNG or SVG text, a
// report's first pages. Qt and the font and picture libraries under it do not all fail
// cleanly when memory runs out (some crash), so print and chart make sure of this room
// before Qt starts; a report that grows past it fails cleanly as before.
constexpr std::size_t DrawingRoom = std::size_t{32} << 20;

// Whether `bytes` of address space can be had now (nothing is kept).
bool HasRoom(std::size_t bytes);

// Runs `write` (which puts one file on disk) and turns what it throws into a message on `err`
// and an exit status: 0 done, 1 text no font can draw, 4 the file could not be written or there
// was not memory enough (then "not enough memory to " `outOfMemory`).
int WriteOutput(const std::function<void()>& write, const char* outOfMemory, std::ostream& err);

// Writes the report of an ordered plan record into request.output, as a whole or not at all.
// Returns an exit status: 0 done, 2 a creditor outside the plan, 4 the file could not be
// written or the report failed (its message on `err`).
int PrintReport(const PrintRequest& request, const PlanRecord& record, const Clock& clock, std::ostream& err);

} // namespace pq::cli
