// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report canvas on a printer the user picks in the print dialog. Qt's dialog also offers
// printing to a PDF file, which goes through the same canvas.

#include "core/reports/reportcanvas.h"

#include <memory>

class QPrinter;
class QWidget;

namespace pq {

// The print dialog on the system's default printer. A canvas on the chosen printer, or
// nullptr when the user cancels the dialog.
std::unique_ptr<ReportCanvas> choosePrinterCanvas(QWidget* parent);

// A canvas on a printer already set up, as the print dialog leaves it.
std::unique_ptr<ReportCanvas> printerCanvas(std::unique_ptr<QPrinter> printer);

} // namespace pq
