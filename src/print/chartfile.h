// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A balance chart written into a file: SVG (a drawing that scales), PNG (a picture) or PDF
// (the Balance Chart report page). The drawing is made in memory and written whole by the
// one writer of the program's files (core/io/wholefile.h), by its rules.

#include "core/chart/chartdata.h"
#include "core/plan/planrecord.h"

#include <QSize>
#include <QString>
#include <optional>
#include <string>

namespace pq {

enum class ChartFileFormat { Svg, Png, Pdf };

// The format a file name (bytes) asks for by its extension (any case), or none.
std::optional<ChartFileFormat> ChartFileFormatOf(const std::string& path);

struct ChartFileRequest {
    const ChartData& Chart;
    const PlanValues& Plan;   // the report page's header (PDF)
    std::string DatePrepared; // the same
    QSize Size{1200, 700};    // SVG and PNG, in pixels at 96 per inch
};

// `path` is bytes, as the file system names the file. Throws FileWriteError ("path: why")
// when the file cannot be written or is refused (a folder, a device, a pipe, a socket, a
// dangling link, another user's link in a shared sticky folder), or when its extension is
// none of the three; std::runtime_error (Windows-1252) when the drawing fails.
void WriteChartFile(const std::string& path, const ChartFileRequest& request);

} // namespace pq
