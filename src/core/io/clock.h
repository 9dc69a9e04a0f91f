// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's date reaches the plan code through this interface, so tests can fix the day.

namespace pq {

struct CalendarDate {
    int year = 1990;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate today() const = 0;
};

// The local date of the machine.
class SystemClock final : public Clock {
public:
    CalendarDate today() const override;
};

// A clock stopped on one day, for tests and tools.
class FixedClock final : public Clock {
public:
    explicit FixedClock(CalendarDate date) : m_date(date) {}
    CalendarDate today() const override { return m_date; }
    void set(CalendarDate date) { m_date = date; }

private:
    CalendarDate m_date;
};

} // namespace pq
