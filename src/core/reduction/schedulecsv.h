// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The payoff schedule as a spreadsheet takes it: RFC 4180 CSV, one row per month, the month,
// the total balance, then each creditor's payment and balance. payquell-cli and the Payments
// & Balances window's export write the same text.

#include "core/plan/planrecord.h"
#include "core/reduction/schedule.h"

#include <string>

namespace pq {

// One field: quoted (quotes doubled) when it holds a comma, a quote, CR or LF.
std::string CsvField(const std::string& text);

// The header "Month,Total Balance,<name> Payment,<name> Balance,..." for creditors 1 to the
// plan's count, then one row per schedule record; CRLF line ends; UTF-8 (names are converted
// from the plan's Windows-1252 bytes).
std::string ScheduleCsv(const PlanValues& plan, const PayoffSchedule& schedule);

} // namespace pq
