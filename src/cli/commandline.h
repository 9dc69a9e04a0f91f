// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of payquell-cli: its commands, file names and options, read with CLI11,
// and the usage text made from the same definitions, so that every option is listed.

#include "cli/changeoptions.h"
#include "cli/comparecommands.h"
#include "core/document/planjson.h"

#include "core/plan/planyears.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pq::cli {

// The start years a plan can have (core/plan/planyears.h says why).
constexpr int MinStartYear = FirstStartYear;
constexpr int MaxStartYear = LastStartYear;

// "K:AMOUNT" of record's --balance and --paid: K a creditor's number in the plan's strategy
// order (checked once the plan is read), the amount read as the creditor dialog reads it.
struct RecordAmount {
    int creditor = 0;
    Real6 amount;
};

// What record is told to keep.
struct RecordOptions {
    CalendarMonth month;
    std::vector<RecordAmount> balances;
    std::vector<RecordAmount> paid;
};

// One command as given, its numbers checked against their ranges.
struct Options {
    std::string command;
    std::string report; // print
    std::string plan;
    std::string output; // print, chart
    bool json = false;
    bool csv = false;
    bool scenarios = false; // chart
    std::optional<int> startYear;
    std::optional<int> creditor;
    std::optional<int> plus;
    bool dropExtras = false;                       // convert
    std::optional<std::pair<int, int>> startMonth; // import: year and month
    std::optional<long double> pledge;             // import
    CompareOptions compare;                        // compare, goal, sweep
    // The computing commands' planned changes: --extra, --pledge-from and --rate in the order
    // given, and --no-changes (the plan file's own changes left out).
    std::vector<ChangeOption> changes;
    bool noChanges = false;
    RecordOptions record; // record
};

struct CommandLine {
    enum class Ask { Run, Help, Version, WrongUsage };
    Ask ask = Ask::Run;
    Options options;     // Run
    std::string message; // WrongUsage: what is wrong, in a sentence without the program's name
};

// Reads a command line (without the program name). "--help" or "-h" asks for the usage text,
// "--version" for the version and the licence; "--" ends the options, so a file name may start
// with "-" after it.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The usage text printed by --help (on stdout) and after wrong usage (on stderr).
std::string UsageText();

} // namespace pq::cli
