// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report written into a PDF file as a whole or not at all: the job is made in memory and
// the finished file goes to disk through the one safe writer (core/io/wholefile.h), which
// replaces the target only once every byte is in. A failed or interrupted job leaves no file
// behind (and an older file of that name as it was).

#include "core/io/clock.h"
#include "core/io/fileowners.h"
#include "core/io/wholefile.h"
#include "core/reports/reportcanvas.h"
#include "print/qtreportcanvas.h"

#include <functional>
#include <string>

namespace pq {

// The writer's rules for reports: "no report is written" when a target is refused.
WholeFileRules ReportFileRules();

// Runs `print` on a PDF canvas and writes the result to `path` (bytes, as the file system
// names the file). The target is looked at before the job runs: a folder, a device, a pipe,
// a socket, a dangling link or a link another user placed in a shared sticky folder is
// refused with FileWriteError, as is a write that fails (the system's text, after the path).
// Whatever `print` throws is let through, and nothing is written then.
void WritePdfReport(const std::string& path, const std::function<void(ReportCanvas&)>& print,
                    const PdfCanvasOptions& options = {}, const FileOwners& owners = FileOwners());

// A date in the system's short date format, as Windows-1252 text for the reports' header.
std::string ShortDateText(const CalendarDate& date);

} // namespace pq
