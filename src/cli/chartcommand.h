// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// payquell-cli chart: the balance chart of the plan with pledge money (or, with --scenarios,
// the total balance of the four scenarios) written as an SVG, PNG or PDF file, drawn by the
// same code the chart window paints with.

#include "core/io/clock.h"
#include "core/plan/planrecord.h"

#include <ostream>
#include <string>

namespace pq::cli {

struct ChartRequest {
    std::string output; // .svg, .png or .pdf
    bool scenarios = false;
    int startYear = 1990;
};

// Whether the file name's extension is one the chart can be written as.
bool IsChartFileName(const std::string& output);

// Writes the chart of an ordered plan into request.output, whole or not at all. Returns an
// exit status: 0 done, 4 the file could not be written (the message on `err`).
int WriteChart(const ChartRequest& request, const PlanValues& plan, const Clock& clock, std::ostream& err);

} // namespace pq::cli
