// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report written into a PDF file as a whole or not at all: the job goes into a temporary
// file beside the target, which replaces the target only once the job has ended without an
// error. A failed or interrupted job leaves no partial file behind (and an older file of
// that name as it was).

#include "core/plan/clock.h"
#include "core/reports/reportcanvas.h"
#include "print/qtreportcanvas.h"

#include <QString>
#include <functional>
#include <string>

namespace pq {

// Runs `print` on a PDF canvas for `path`. Throws std::runtime_error with the system's text
// when the file cannot be written, or when `path` (or what a link there points to) is a
// device, a pipe or a socket, and lets through whatever `print` throws.
void WritePdfReport(const QString& path, const std::function<void(ReportCanvas&)>& print,
                    const PdfCanvasOptions& options = {});

// A date in the system's short date format, as Windows-1252 text for the reports' header.
std::string ShortDateText(const CalendarDate& date);

} // namespace pq
