// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A balance chart written into a file: SVG (a drawing that scales), PNG (a picture) or PDF
// (the Balance Chart report page). The file is written whole or not at all: the drawing goes
// into a temporary file beside the target, which replaces the target only when complete.

#include "core/chart/chartdata.h"
#include "core/plan/planrecord.h"

#include <QSize>
#include <QString>
#include <optional>
#include <string>

namespace pq {

enum class ChartFileFormat { Svg, Png, Pdf };

// The format a file name asks for by its extension (any case), or none.
std::optional<ChartFileFormat> ChartFileFormatOf(const QString& path);

struct ChartFileRequest {
    const ChartData& Chart;
    const PlanValues& Plan;   // the report page's header (PDF)
    std::string DatePrepared; // the same
    QSize Size{1200, 700};    // SVG and PNG, in pixels at 96 per inch
};

// Throws std::runtime_error with a Windows-1252 text naming the file when it cannot be
// written, when its extension is none of the three, or when `path` is a device, a pipe or a
// socket (which a finished file would replace).
void WriteChartFile(const QString& path, const ChartFileRequest& request);

} // namespace pq
