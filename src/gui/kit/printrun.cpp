// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/printrun.h"

#include "core/reports/reportcanvas.h"
#include "gui/kit/printstatusbox.h"
#include "gui/platform/platform.h"
#include "print/qtcodepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString writtenFilesText(const QStringList& files)
{
    QString text = u"The reports were written to these files"_s;
    const QString folder = QFileInfo(files.front()).absolutePath();
    bool oneFolder = true;
    for (const QString& file : files)
        oneFolder = oneFolder && QFileInfo(file).absolutePath() == folder;
    text += oneFolder ? u" in "_s + QDir::toNativeSeparators(folder) + u":"_s : u":"_s;
    for (const QString& file : files)
        text += u"\n"_s + (oneFolder ? QFileInfo(file).fileName() : QDir::toNativeSeparators(file));
    return text;
}

bool RunPrintJobs(Platform& platform, const PrintRunWindow& window, const std::vector<PrintJob>& jobs)
{
    std::unique_ptr<ReportCanvas> printer = platform.choosePrinter(window.window);
    if (!printer)
        return false;
    window.printButton->setEnabled(false);
    QStringList errors;
    QStringList written; // the files the jobs went to, in the order they were written
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        if (k == 0)
            window.status.show(jobs[k].status);
        else
            window.status.setText(jobs[k].status);
        try {
            jobs[k].print(*printer);
            const QString file = QFile::decodeName(QByteArray::fromStdString(printer->writtenFile()));
            if (!file.isEmpty() && !written.contains(file))
                written << file;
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
    // Reports printed to a file beyond the one chosen went to files of their own: each is named.
    const QString files = written.size() > 1 ? writtenFilesText(written) : QString();
    if (!errors.isEmpty())
        platform.messageBox(window.window,
                            errors.join(u"\n\n"_s) + (files.isEmpty() ? QString() : u"\n\n"_s + files),
                            MessageKind::Error, MessageButtons::Ok);
    else if (!files.isEmpty())
        platform.messageBox(window.window, files, MessageKind::Information, MessageButtons::Ok);
    return true;
}

} // namespace pq
