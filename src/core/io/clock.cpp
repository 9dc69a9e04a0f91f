// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/clock.h"

#include <ctime>

namespace pq {

CalendarDate SystemClock::today() const
{
    // localtime_r converts to the machine's time zone; tm_year counts from 1900 and tm_mon from 0.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

} // namespace pq
