// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// payquell-cli: reads a plan file and prints what the windows would show, without a display.

#include "cli/commandline.h"
#include "core/io/clock.h"

namespace pq {
class PlanDocument;
}

#include <ostream>
#include <string>
#include <vector>

namespace pq::cli {

namespace status {
constexpr int Ok = 0;
constexpr int Failed = 1; // anything else that went wrong
constexpr int Usage = 2;
constexpr int NotAPlanFile = 3;
constexpr int Unreadable = 4;
constexpr int WriteFailed = 4; // print, chart: the output file, or the standard output, could not be written
} // namespace status

// Opens a plan file of either kind into `document` as the window's File > Open does (amounts
// no plan can hold, or whose totals cannot be formed, make no plan), telling why not on `err`.
// Returns status::Ok, NotAPlanFile or Unreadable.
int OpenPlanDocument(const std::string& path, PlanDocument& document, std::ostream& err);

// Runs one command line (without the program name). Output goes to `out` in UTF-8,
// messages to `err`; returns the exit status. The clock gives the default start year.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Clock& clock);

} // namespace pq::cli
