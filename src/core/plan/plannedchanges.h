// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Planned changes: what the household knows will happen to the plan on a given calendar
// month. Three kinds:
//   - an extra payment: an amount (above 0) paid once that month on top of everything else;
//   - a pledge change: from that month on the monthly pledge money is the new amount (0 too);
//   - a rate change: from that month on one creditor's APR is the new rate (0 to 100).
// Amounts and rates are 6-byte reals, as the plan holds its own.
//
// Where they live: the plan values (PlanValues::Changes, in core/plan/planrecord.h) carry the
// list in the order the user entered it, so the document, its undo states and every window
// and command that takes the plan values take the changes with them. A rate change names its
// creditor by the creditor's id (PlanValues::CreditorId), which moves with the creditor when
// the list is sorted, reordered or a creditor above it is deleted; deleting the creditor drops
// its changes (DropCreditorChanges). The fixed-size plan record has no room for them: a plan
// read from a record has none. A plan file that keeps them writes each one with its month as
// "YYYY-MM" (ChangeMonthText), its kind, the amount or rate, and for a rate change the
// creditor's position in the file's list of creditors (CreditorSlotOf); reading it back gives
// the creditors ids in list order (ResetCreditorIds) and maps each position to its id.
//
// In a run, month n is the plan's start month + n - 1. Pledge and rate changes take effect
// from month 2 on (the start month's values are the plan's own), an extra payment from
// month 1; a change dated earlier is kept but not used.

#include "core/number/real6.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pq {

// A calendar month: year and month 1..12.
struct CalendarMonth {
    std::int16_t Year = 1990;
    std::int16_t Month = 1;

    // Months since January of year 0: consecutive months differ by one.
    std::int32_t Index() const { return std::int32_t{Year} * 12 + (Month - 1); }
    friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
    friend auto operator<=>(const CalendarMonth& a, const CalendarMonth& b)
    {
        return a.Index() <=> b.Index();
    }
};

enum class ChangeKind : std::uint8_t {
    ExtraPayment,
    PledgeChange,
    RateChange,
};

struct PlannedChange {
    ChangeKind Kind = ChangeKind::ExtraPayment;
    CalendarMonth When;
    // Dollars for an extra payment or a pledge change; the APR in percent for a rate change.
    Real6 Amount;
    // A rate change's creditor: its id (PlanValues::CreditorId, 1..30). 0 for the other kinds.
    std::uint8_t Creditor = 0;

    friend bool operator==(const PlannedChange& a, const PlannedChange& b)
    {
        return a.Kind == b.Kind && a.When == b.When && a.Amount.value() == b.Amount.value() &&
               a.Creditor == b.Creditor;
    }
};

// In the order the user entered them: where changes of one kind (and creditor) take effect
// in the same month, the last one listed counts.
using PlannedChanges = std::vector<PlannedChange>;

// The years a change may be dated in.
constexpr std::int16_t MinChangeYear = 1900;
constexpr std::int16_t MaxChangeYear = 9999;

// "YYYY-MM": four digits of year (MinChangeYear..MaxChangeYear), a hyphen and two digits of
// month 01..12, nothing else. Nothing for any other text.
std::optional<CalendarMonth> ReadChangeMonth(std::string_view text);
// The month as "YYYY-MM".
std::string ChangeMonthText(const CalendarMonth& month);

// Money read as the creditor dialog reads its amount fields (digits with at most one point),
// rounded to cents. Nothing for a text that is not such an amount or is too large for a
// plan to hold. An extra payment must then be above 0; a pledge may be 0.
std::optional<Real6> ReadChangeMoney(std::string_view text);
// An APR in percent, read as the money is, rounded to cents; nothing unless 0 to 100.
std::optional<Real6> ReadChangeRate(std::string_view text);

// The month number of a calendar month in a run that starts in startMonth of startYear
// (the start month is month 1; earlier months give 0 or less).
std::int32_t RunMonthOf(const CalendarMonth& when, std::int16_t startMonth, std::int16_t startYear);

// The first month of a run a change can take effect in: 1 for an extra payment, 2 for the
// others.
constexpr std::int32_t FirstEffectiveMonth(ChangeKind kind)
{
    return kind == ChangeKind::ExtraPayment ? 1 : 2;
}

// Whether a run that starts in startMonth of startYear uses the change: false for one dated
// before the plan starts (for a pledge or rate change, in or before the start month).
bool ChangeIsUsed(const PlannedChange& change, std::int16_t startMonth, std::int16_t startYear);

// Drops the rate changes of the creditor with the given id (the creditor is deleted).
void DropCreditorChanges(PlannedChanges& changes, std::uint8_t creditorId);

} // namespace pq
