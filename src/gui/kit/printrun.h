// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's print run: the print dialog through the platform (cancel changes nothing), then
// the reports one after the other with the Print Status box telling which, Print disabled
// meanwhile. Each report is a job of its own: one that fails is given up and the next still
// prints. Once the window is back as it was, the errors are told in one message.

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace pq {

class Platform;
class PrintStatusBox;
class ReportCanvas;

struct PrintJob {
    QString status; // what the status box says meanwhile ("Printing Balance Report")
    std::function<void(ReportCanvas&)> print;
};

struct PrintRunWindow {
    QWidget* window;        // the print dialog's and the message's parent
    PrintStatusBox& status; // shown while the jobs print
    QWidget* printButton;   // disabled while they print
    // Runs once the window is back as it was, before an error is told (the Payments &
    // Balances window activates itself there).
    std::function<void()> whenBack = {};
};

// The message of a report that failed: the printer's or the file's own words, or a plain
// sentence when they are empty.
QString printErrorText(const std::exception& error);

// What a run that wrote its reports to several files says: "The reports were written to these
// files in FOLDER:" and each file's name on a line of its own.
QString writtenFilesText(const QStringList& files);

// Runs the jobs on the printer the user chooses. False when the print dialog was cancelled:
// then nothing printed and nothing changed. True when the jobs ran, whether or not all of
// them printed. When the jobs went to more than one file, the message names every file.
bool RunPrintJobs(Platform& platform, const PrintRunWindow& window, const std::vector<PrintJob>& jobs);

} // namespace pq
