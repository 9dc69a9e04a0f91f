// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/printrun.h"

#include "core/reports/reportcanvas.h"
#include "gui/kit/printstatusbox.h"
#include "gui/platform/platform.h"
#include "print/qtcodepage.h"

#include <QCoreApplication>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace pq {

QString printErrorText(const std::exception& error)
{
    const QString text = fromCp1252(error.what());
    return text.isEmpty() ? u"The report could not be printed."_s : text;
}

bool RunPrintJobs(Platform& platform, const PrintRunWindow& window, const std::vector<PrintJob>& jobs)
{
    std::unique_ptr<ReportCanvas> printer = platform.choosePrinter(window.window);
    if (!printer)
        return false;
    window.printButton->setEnabled(false);
    QStringList errors;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        if (k == 0)
            window.status.show(jobs[k].status);
        else
            window.status.setText(jobs[k].status);
        try {
            jobs[k].print(*printer);
        } catch (const std::exception& e) {
            const QString error = printErrorText(e);
            if (!errors.contains(error))
                errors << error;
            // A job cut off in its middle is ended as it stands, as the printer would end it
            // when the run is over, so the next report starts a job of its own.
            try {
                printer->endJob();
            } catch (const std::exception&) {
                // It had not begun, or the printer refuses even that: nothing more to end.
            }
        }
    }
    printer.reset(); // the jobs are handed to the printer, or given up
    window.status.hide();
    // The window repaints without the box; clicks and keys wait for the message loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window.printButton->setEnabled(true);
    if (window.whenBack)
        window.whenBack();
    if (!errors.isEmpty())
        platform.messageBox(window.window, errors.join(u"\n\n"_s), MessageKind::Error, MessageButtons::Ok);
    return true;
}

} // namespace pq
