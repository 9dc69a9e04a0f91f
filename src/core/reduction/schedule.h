// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The payoff schedule: one record per simulated month of the accelerated payoff with pledge
// money, with what was paid to and what is left on each creditor, in whole dollars (64 bits:
// a never-ending plan's balances grow far past the 32-bit range, and every figure is its
// true one, never a limit it was pinned to). The calendar every debt-reduction figure uses
// lives here too.

#include "core/plan/shortstring.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pq {

// Month numbers count from the plan's start month: month 1 is the start month in the start
// year, month 0 the month before it.
struct PlanCalendar {
    std::int16_t StartMonth = 1; // 1..12
    std::int16_t StartYear = 1990;
};

// "Jan" .. "Dec" for 1..12; 0 and 12 both give "Dec". Any other value gives "".
std::string MonthName(int month);

// "Mmm yyyy" of month number n (n >= 0; a negative n is taken as 0).
std::string MonthDateText(const PlanCalendar& calendar, std::int32_t monthNumber);

struct TScheduleMonth {
    ShortString<8> DateLabel;
    // Index 0 is TotalBalance, the sum of 1..30, the balance of each creditor after the
    // month's payment.
    std::array<std::int64_t, 31> Balances{};
    // 1..30: everything paid to each creditor this month; index 0 is unused and stays 0.
    std::array<std::int64_t, 31> Payments{};

    std::int64_t TotalBalance() const { return Balances[0]; }
};

void ClearMonthImage(TScheduleMonth& image);

// The list of month records. Record k (1-based) is month k. Records are only appended while
// the schedule is built and released all together; the list never changes in between, so a
// record pointer stays valid until Free. Memory grows with the number of months only.
class PayoffSchedule {
public:
    const TScheduleMonth* Head() const { return m_months.empty() ? nullptr : &m_months.front(); }
    const TScheduleMonth* Tail() const { return m_months.empty() ? nullptr : &m_months.back(); }
    // The following or preceding record, or nullptr at either end.
    const TScheduleMonth* Next(const TScheduleMonth* record) const;
    const TScheduleMonth* Prev(const TScheduleMonth* record) const;
    // Record of month k (1-based), or nullptr.
    const TScheduleMonth* Month(std::size_t k) const;

    std::size_t size() const { return m_months.size(); }
    bool empty() const { return m_months.empty(); }

    void AppendScheduleMonth(const TScheduleMonth& image) { m_months.push_back(image); }
    // Releases every record; afterwards the schedule is empty.
    void FreeSchedule();

    // The month of creditor i's last payment (1..30), the one that brought its unrounded
    // balance to zero; 0 when the schedule ends with it still owing, or it owed nothing. The
    // stored whole dollars cannot tell: a last payment of a few cents shows as $0.
    std::int32_t PayoffMonth(int creditor) const;
    void SetPayoffMonth(int creditor, std::int32_t month);

private:
    std::vector<TScheduleMonth> m_months;
    std::array<std::int32_t, 31> m_payoffMonths{};
};

// The payoff date of each creditor 1..count: MonthDateText of its payoff month ("Mar 2029"),
// or "" for one that is never paid off (or owed nothing, so never paid).
std::vector<std::string> PayoffDates(const PayoffSchedule& schedule, const PlanCalendar& calendar, int count);

} // namespace pq
