// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/plannedchanges.h"
#include "core/plan/planrecord.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace pq;

namespace {

// Only exactly four year digits, a hyphen and two month digits are accepted, with years 1900 to
// 9999 and months 01 to 12. Signs, spaces, slashes, a day part or a one-digit month all fail.
TEST(PlannedChangeTexts, MonthsAreYearHyphenMonth)
{
    struct Case {
        const char* text;
        std::optional<CalendarMonth> month;
    };
    const Case cases[] = {
        {"2027-07", CalendarMonth{2027, 7}},
        {"1900-01", CalendarMonth{1900, 1}},
        {"9999-12", CalendarMonth{9999, 12}},
        {"2027-13", std::nullopt},
        {"2027-00", std::nullopt},
        {"2027-7", std::nullopt},
        {"27-07", std::nullopt},
        {"2027/07", std::nullopt},
        {"2027-07-01", std::nullopt},
        {" 2027-07", std::nullopt},
        {"1899-12", std::nullopt},
        {"+027-07", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadChangeMonth(c.text), c.month) << c.text;
        // Each accepted text must come back unchanged from ChangeMonthText, so the writer keeps
        // the zero padding the reader demands.
        if (c.month) {
            EXPECT_EQ(ChangeMonthText(*c.month), c.text);
        }
    }
}

// Money is rounded to cents, so 150.006 reads as 150.01. Rates take the same text but must stay at
// or under 100 after that rounding: 100.004 becomes 100.00 and passes, while 100.01 and 150 do
// not. Both readers refuse an empty text, a lone point, signs, currency marks, group commas,
// exponents and a number too long to hold.
TEST(PlannedChangeTexts, MoneyAndRatesAreReadAsTheCreditorDialogReadsThem)
{
    struct Case {
        const char* text;
        std::optional<long double> money; // ReadChangeMoney
        std::optional<long double> rate;  // ReadChangeRate
    };
    const Case cases[] = {
        {"150", 150.0L, std::nullopt},
        {"150.006", 150.01L, std::nullopt}, // to cents
        {"0", 0.0L, 0.0L},
        {".5", 0.5L, 0.5L},
        {"24.99", 24.99L, 24.99L},
        {"100", 100.0L, 100.0L},
        {"100.004", 100.0L, 100.0L}, // 100.00 once in cents
        {"100.01", 100.01L, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"-5", std::nullopt, std::nullopt},
        {"$150", std::nullopt, std::nullopt},
        {"1,500", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"1000000000000000000000000000000000000000000000", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Real6> money = ReadChangeMoney(c.text);
        ASSERT_EQ(money.has_value(), c.money.has_value()) << c.text;
        if (money) {
            EXPECT_EQ(money->value(), Real6(*c.money).value()) << c.text;
        }
        const std::optional<Real6> rate = ReadChangeRate(c.text);
        ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.text;
        if (rate) {
            EXPECT_EQ(rate->value(), Real6(*c.rate).value()) << c.text;
        }
    }
}

// Month 1 is the start month; pledge and rate changes count from month 2, extra payments
// from month 1.
TEST(PlannedChangeMonths, WhichChangesARunUses)
{
    // The run month is (year − start year) × 12 + (month − start month) + 1. For a November 2026
    // start, December 2025 gives −12 + 1 + 1 = −10, and November 2036 gives 121.
    struct Case {
        ChangeKind kind;
        CalendarMonth when;
        std::int32_t runMonth;
        bool used;
    };
    // The plan starts in November 2026.
    const Case cases[] = {
        {ChangeKind::ExtraPayment, {2026, 11}, 1, true},    {ChangeKind::ExtraPayment, {2026, 10}, 0, false},
        {ChangeKind::PledgeChange, {2026, 11}, 1, false},   {ChangeKind::RateChange, {2026, 11}, 1, false},
        {ChangeKind::RateChange, {2026, 12}, 2, true},      {ChangeKind::PledgeChange, {2027, 1}, 3, true},
        {ChangeKind::ExtraPayment, {2025, 12}, -10, false}, {ChangeKind::ExtraPayment, {2036, 11}, 121, true},
    };
    for (const Case& c : cases) {
        // The creditor id 0 and the amount 10 are the same for every case, so only the kind and
        // the month decide the expectation.
        const PlannedChange change{c.kind, c.when, 10.0L, 0};
        EXPECT_EQ(RunMonthOf(c.when, 11, 2026), c.runMonth) << ChangeMonthText(c.when);
        EXPECT_EQ(ChangeIsUsed(change, 11, 2026), c.used) << ChangeMonthText(c.when);
    }
}

// A plan read from a record has no changes and its ids in slot order, whatever the plan
// values held before.
TEST(PlannedChangeIds, ARecordGivesNoChangesAndSlotOrderIds)
{
    PlanValues plan = pq::testing::sixDebts();
    const PlanRecord record = pq::testing::recordOf(plan);
    // Swapping two ids and adding a change give LoadPlanRecord something to undo; it must reset
    // both rather than keep what the plan held.
    std::swap(plan.CreditorId[1], plan.CreditorId[4]);
    plan.Changes.push_back({ChangeKind::RateChange, {2027, 3}, 5.0L, plan.CreditorId[1]});
    LoadPlanRecord(record, plan);
    EXPECT_TRUE(plan.Changes.empty());
    // Every slot up to MaxCreditors expects its own number as its id, the unused slots included.
    for (int slot = 1; slot <= MaxCreditors; ++slot)
        EXPECT_EQ(plan.CreditorId[slot], slot);
    // CreditorSlotOf maps an id back to its slot, with 0 standing for no slot in use.
    EXPECT_EQ(CreditorSlotOf(plan, 4), 4);
    EXPECT_EQ(CreditorSlotOf(plan, 7), 0); // beyond the six in use
}

TEST(PlannedChangeIds, DroppingACreditorsChangesKeepsTheOthersInOrder)
{
    const PlannedChange a{ChangeKind::RateChange, {2027, 3}, 5.0L, 2};
    const PlannedChange b{ChangeKind::PledgeChange, {2027, 4}, 50.0L, 0};
    const PlannedChange c{ChangeKind::RateChange, {2027, 5}, 6.0L, 3};
    const PlannedChange d{ChangeKind::RateChange, {2027, 6}, 7.0L, 2};
    PlannedChanges changes{a, b, c, d};
    // Changes a and d carry creditor id 2 and are dropped; b, with id 0, and c stay in their
    // original order.
    DropCreditorChanges(changes, 2);
    EXPECT_EQ(changes, (PlannedChanges{b, c}));
}

} // namespace
