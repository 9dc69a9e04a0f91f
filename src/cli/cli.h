// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// payquell-cli: reads a plan file and prints what the windows would show, without a display.

#include "cli/commandline.h"
#include "core/io/clock.h"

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

// Runs one command line (without the program name). Output goes to `out` in UTF-8,
// messages to `err`; returns the exit status. The clock gives the default start year.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Clock& clock);

} // namespace pq::cli
