// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

namespace {

// SOURCE_DATE_EPOCH (seconds since 1970, the reproducible-builds convention) fixes "today":
// the default start year and the date the printed reports were prepared. The day is taken
// in UTC so that the same value gives the same date everywhere.
std::optional<pq::CalendarDate> pinnedDate()
{
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    const std::string text = value;
    if (text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::time_t seconds = static_cast<std::time_t>(std::stoll(text));
    std::tm utc{};
    if (gmtime_r(&seconds, &utc) == nullptr)
        return std::nullopt;
    return pq::CalendarDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

} // namespace

int main(int argc, char** argv)
{
    // A limit on file sizes (ulimit -f) then fails the write with "File too large", reported
    // as any failed write, instead of ending the program half-way through it.
    std::signal(SIGXFSZ, SIG_IGN);
    // A reader that went away (payquell-cli ... | head) fails the write with "Broken pipe",
    // a failed write told as such (status 4), instead of ending the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    // The tool never needs a display: print draws its reports with the offscreen platform,
    // whatever platform the environment names for the desktop (none may be reachable over
    // ssh or from cron, and Qt would end the program when it cannot start one).
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("QT_QPA_PLATFORMTHEME");
    std::vector<std::string> args(argv + 1, argv + argc);
    const pq::SystemClock systemClock;
    const std::optional<pq::CalendarDate> pinned = pinnedDate();
    const pq::FixedClock fixedClock(pinned.value_or(pq::CalendarDate{}));
    const pq::Clock& clock = pinned ? static_cast<const pq::Clock&>(fixedClock) : systemClock;
    const int status = pq::cli::RunCli(args, std::cout, std::cerr, clock);
    std::cout.flush();
    return status;
}
