// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/schedule.h"

namespace pq {

// Used by MonthDateText and by the report texts of planned changes. Index 0 and index 12 both give
// "Dec", so a remainder of 0 in MonthDateText names December.
std::string MonthName(int month)
{
    static const char* const names[] = {"Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 0 || month > 12)
        return "";
    return names[month];
}

std::string MonthDateText(const PlanCalendar& calendar, std::int32_t monthNumber)
{
    // A calendar of StartMonth 11 and StartYear Y, with n = 2, gives a = 12, q = 1 and r = 0, so
    // the year is Y + 1 - 1 = Y and the text is "Dec Y". With n = 3 it gives r = 1, so the text is
    // "Jan Y+1". Month 0 of a January start gives "Dec Y-1".
    const std::int64_t n = monthNumber < 0 ? 0 : monthNumber;
    const std::int64_t a = calendar.StartMonth + n - 1;
    const std::int64_t q = a / 12;
    const std::int64_t r = a % 12;
    const std::int64_t year = calendar.StartYear + q - (r == 0 ? 1 : 0);
    return MonthName(static_cast<int>(r)) + " " + std::to_string(year);
}

void ClearMonthImage(TScheduleMonth& image)
{
    image.DateLabel = "";
    image.Balances.fill(0);
    image.Payments.fill(0);
}

const TScheduleMonth* PayoffSchedule::Next(const TScheduleMonth* record) const
{
    // Stepping by pointer works because the records sit one after another in one vector. The
    // record passed in must be one of this schedule's own records.
    if (record == nullptr || record == Tail())
        return nullptr;
    return record + 1;
}

const TScheduleMonth* PayoffSchedule::Prev(const TScheduleMonth* record) const
{
    if (record == nullptr || record == Head())
        return nullptr;
    return record - 1;
}

const TScheduleMonth* PayoffSchedule::Month(std::size_t k) const
{
    // Month numbers are 1-based, so a k of 0 gives nullptr, just as a k past the last month does.
    if (k < 1 || k > m_months.size())
        return nullptr;
    return &m_months[k - 1];
}

void PayoffSchedule::FreeSchedule()
{
    // swap with an empty vector so the memory is given back, not just the size reset
    std::vector<TScheduleMonth>().swap(m_months);
    // The payoff months are cleared too, so after the free every PayoffMonth reads 0.
    m_payoffMonths.fill(0);
}

std::int32_t PayoffSchedule::PayoffMonth(int creditor) const
{
    // A creditor number outside 1..30 reads as 0, the same answer as for a creditor that was never
    // paid off. Index 0 of the array is never used.
    if (creditor < 1 || creditor > 30)
        return 0;
    return m_payoffMonths[static_cast<std::size_t>(creditor)];
}

void PayoffSchedule::SetPayoffMonth(int creditor, std::int32_t month)
{
    // A creditor number outside 1..30 is ignored without any error.
    if (creditor >= 1 && creditor <= 30)
        m_payoffMonths[static_cast<std::size_t>(creditor)] = month;
}

std::vector<std::string> PayoffDates(const PayoffSchedule& schedule, const PlanCalendar& calendar, int count)
{
    std::vector<std::string> dates;
    for (int i = 1; i <= count; ++i) {
        const std::int32_t month = schedule.PayoffMonth(i);
        // A month of 0 gives an empty string rather than being skipped. This keeps element i-1 of
        // the list lined up with creditor i.
        dates.push_back(month > 0 ? MonthDateText(calendar, month) : std::string());
    }
    return dates;
}

} // namespace pq
