// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/planrecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace pq;

namespace {

// The clock is fixed in July 2026, so ClearPlan gives a known start month (the first test expects
// 7) whatever day the tests run.
const FixedClock kClock({2026, 7, 15});

// Every test that builds a plan starts from this one, cleared against the fixed clock, and then
// adds creditors to it.
PlanValues emptyPlan()
{
    PlanValues plan;
    ClearPlan(plan, kClock);
    return plan;
}

// Creditor slots are numbered from 1, and slot 0 throws. The payoff ratio is worked out from
// payment and balance, so 25 on a balance of 1,000 gives 0.025.
void addCreditor(PlanValues& plan, const char* name, long double apr, long double balance,
                 long double payment, long double cap, std::uint8_t k)
{
    // The pre-increment means the first creditor goes into slot 1 and the count always equals the
    // last slot used.
    const int i = ++plan.CreditorCount;
    plan.CreditorName[i] = name;
    plan.Apr[i] = apr;
    plan.Balance[i] = balance;
    plan.Payment[i] = payment;
    plan.PaymentCap[i] = cap;
    plan.PayoffRatio[i] = PayoffRatioOf(payment, balance);
    plan.CreditorKind[i] = k;
}

long double realAt(const PlanRecord& r, std::size_t at)
{
    // Reads the six-byte real stored at a byte offset of the record.
    return Real6::decode(&r.Bytes[at]);
}

} // namespace

TEST(PlanRecord, ClearPlanMakesAnEmptyPlanInTodaysMonth)
{
    PlanValues plan;
    // Slot 3 is filled before clearing to show what ClearPlan does: it resets the balance but
    // keeps the kind.
    plan.CreditorKind[3] = kind::LoanMortgage;
    plan.Balance[3] = 12.0L;
    ClearPlan(plan, kClock);

    EXPECT_EQ(plan.CreditorCount, 0);
    EXPECT_EQ(plan.StartMonth, 7);
    EXPECT_EQ(plan.Strategy, strategy::AnnualPercentageRate);
    EXPECT_EQ(plan.PledgeMoney.value(), 0.0L);
    EXPECT_EQ(plan.Balance[3].value(), 0.0L);
    // Left for the callers.
    EXPECT_EQ(plan.CreditorKind[3], kind::LoanMortgage);

    PlanRecord record;
    StorePlanRecord(plan, record);
    // The reserved block of a new plan: empty texts padded with spaces, 200 spaces.
    for (std::size_t at = offset::ReservedTexts; at < PlanRecordSize; ++at) {
        // A length byte is zero and every other byte is a space. The length bytes are those of
        // Text7 and Text8, plus one every 61 bytes in the six-text block before Text7 (one length
        // byte and 60 cells per text).
        const bool lengthByte = at == offset::ReservedText7 || at == offset::ReservedText8 ||
                                (at < offset::ReservedText7 && (at - offset::ReservedTexts) % 61 == 0);
        EXPECT_EQ(record.Bytes[at], lengthByte ? 0 : ' ') << "byte " << at;
    }
}

TEST(PlanRecord, StoreLaysOutEveryFieldAtItsOffset)
{
    PlanValues plan = emptyPlan();
    plan.StartMonth = 12;
    plan.Strategy = strategy::QuickElimination;
    plan.PledgeMoney = 150.0L;
    plan.RepaymentPlan = repayment::Deferred;
    addCreditor(plan, "Visa", 18.9L, 1000.0L, 25.0L, 15.0L, kind::CreditCard);
    addCreditor(plan, "Car loan", 6.5L, 8000.0L, 250.0L, 250.0L, kind::LoanMortgage);

    PlanRecord r;
    StorePlanRecord(plan, r);
    // Bytes 11 to 13 hold the file tag "PQL".
    EXPECT_EQ(std::memcmp(&r.Bytes[11], "PQL", 3), 0);
    EXPECT_EQ(r.Bytes[offset::StartMonth], 12);
    // QuickElimination is stored as 1, and so is Deferred at RepaymentPlan.
    EXPECT_EQ(r.Bytes[offset::Strategy], 1);
    EXPECT_EQ(realAt(r, offset::PledgeMoney), 150.0L);
    EXPECT_EQ(r.Bytes[offset::RepaymentPlan], 1);
    // The creditor count is a 16-bit little-endian value at bytes 9 and 10.
    EXPECT_EQ(r.Bytes[9], 2);
    EXPECT_EQ(r.Bytes[10], 0);
    // Names take 13-byte slots from byte 14: a length byte, then up to 12 characters. Slot 2
    // starts at 27.
    EXPECT_EQ(r.Bytes[14], 4);
    EXPECT_EQ(std::memcmp(&r.Bytes[15], "Visa", 4), 0);
    EXPECT_EQ(r.Bytes[14 + 13], 8);
    EXPECT_EQ(std::memcmp(&r.Bytes[28], "Car loan", 8), 0);
    // Each per-creditor array holds 30 six-byte reals, 180 bytes long, one after another: APR at
    // 404, balance at 584, payment at 764, cap at 944 and payoff ratio at 1124. Kinds are one byte
    // each from 1304, and slot 2 sits 6 bytes into each real array. The APR is compared through
    // Real6 so the expected value carries the same rounding.
    EXPECT_EQ(realAt(r, 404 + 6), Real6(6.5L).value());
    EXPECT_EQ(realAt(r, 584 + 6), 8000.0L);
    EXPECT_EQ(realAt(r, 764), 25.0L);
    EXPECT_EQ(realAt(r, 944), 15.0L);
    EXPECT_EQ(realAt(r, 1124), Real6(0.025L).value());
    EXPECT_EQ(r.Bytes[1304], kind::CreditCard);
    EXPECT_EQ(r.Bytes[1305], kind::LoanMortgage);

    PlanValues back = emptyPlan();
    // Loading into a separate plan shows the values come from the bytes and not from the plan that
    // was stored.
    LoadPlanRecord(r, back);
    EXPECT_EQ(back.CreditorCount, 2);
    EXPECT_EQ(back.StartMonth, 12);
    EXPECT_EQ(back.CreditorName[2].str(), "Car loan");
    EXPECT_EQ(back.Apr[1].value(), plan.Apr[1].value());
    EXPECT_EQ(back.PayoffRatio[2].value(), plan.PayoffRatio[2].value());
}

TEST(PlanRecord, PayoffRatioOfAZeroBalanceIsZero)
{
    // A zero balance gives 0 instead of a division by zero. Otherwise the ratio is payment over
    // balance, so 25 / 1,000 = 0.025.
    EXPECT_EQ(PayoffRatioOf(25.0L, 0.0L), 0.0L);
    EXPECT_EQ(PayoffRatioOf(25.0L, 1000.0L), 0.025L);
}

TEST(PlanRecord, LoadAndStoreReproduceEveryByteOfAForeignRecord)
{
    // A record full of arbitrary bytes whose values are all in range: garbage after text
    // lengths, zeros with stray fraction bits, stale kinds in unused slots.
    PlanRecord foreign;
    // A repeating byte pattern fills the whole record. The bytes that must hold valid values are
    // then overwritten.
    for (std::size_t i = 0; i < PlanRecordSize; ++i)
        foreign.Bytes[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
    // Month 3, strategy 2, repayment plan 1, a little-endian count of 5, and the file tag.
    foreign.Bytes[0] = 3;
    foreign.Bytes[1] = 2;
    foreign.Bytes[8] = 1;
    foreign.Bytes[9] = 5;
    foreign.Bytes[10] = 0;
    std::memcpy(&foreign.Bytes[11], "PQL", 3);
    // Name lengths run from 0 to 12, within the capacity, with pattern bytes after them. The five
    // slots in use get kinds 1 or 2 in turn, the unused ones get 7, and the first byte of each APR
    // real is zeroed.
    for (std::size_t i = 0; i < 30; ++i) {
        foreign.Bytes[14 + i * 13] = static_cast<std::uint8_t>(i % 13);
        foreign.Bytes[1304 + i] = static_cast<std::uint8_t>(i < 5 ? 1 + i % 2 : 7);
        foreign.Bytes[404 + i * 6] = 0; // a zero with fraction bits set
    }
    for (std::size_t t = 0; t < 6; ++t)
        foreign.Bytes[1334 + t * 61] = static_cast<std::uint8_t>(t * 10);
    // Text7 gets length 2, its capacity, and Text8 gets length 12.
    foreign.Bytes[1700] = 2;
    foreign.Bytes[1703] = 12;

    PlanValues plan = emptyPlan();
    LoadPlanRecord(foreign, plan);
    // Storing over a copy of the foreign record leaves the bytes the plan doesn't hold as they
    // were, so the result must match byte for byte.
    PlanRecord copy = foreign;
    StorePlanRecord(plan, copy);
    EXPECT_EQ(copy.Bytes, foreign.Bytes);

    // Storing into a fresh record keeps every meaningful byte and the whole reserved block.
    PlanRecord fresh;
    StorePlanRecord(plan, fresh);
    // Only the bytes from 1334 on, the reserved block, are compared. Earlier bytes such as the
    // garbage after names can differ in a fresh record.
    EXPECT_TRUE(std::equal(foreign.Bytes.begin() + 1334, foreign.Bytes.end(), fresh.Bytes.begin() + 1334));
    PlanValues again = emptyPlan();
    LoadPlanRecord(fresh, again);
    PlanRecord twice;
    StorePlanRecord(again, twice);
    // A second load and store of the fresh record must change nothing.
    EXPECT_EQ(twice.Bytes, fresh.Bytes);
}

TEST(PlanRecord, OutOfRangeValuesAreClampedOnLoad)
{
    // Each case overwrites bytes at an offset in a record stored from a two-creditor plan, then
    // checks how the load clamps them.
    struct Hostile {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
        std::function<void(const PlanValues&)> expect;
    };
    // Counts clamp to 0..30 (FF FF is -1) and months to 1..12. Bad enums fall to the last value,
    // and lengths to the cell count. A bad kind in a slot in use is chosen from payment against
    // cap: Loan pays 10 against a cap of 10, so LoanMortgage; Card pays 30 against 15, so
    // CreditCard. Slot 7 lies past the count of 2, so its 9 is kept.
    const std::vector<Hostile> cases = {
        {"count 31", 9, {31, 0}, [](const PlanValues& p) { EXPECT_EQ(p.CreditorCount, 30); }},
        {"count 32767", 9, {0xFF, 0x7F}, [](const PlanValues& p) { EXPECT_EQ(p.CreditorCount, 30); }},
        {"count -1", 9, {0xFF, 0xFF}, [](const PlanValues& p) { EXPECT_EQ(p.CreditorCount, 0); }},
        {"month 0", 0, {0}, [](const PlanValues& p) { EXPECT_EQ(p.StartMonth, 1); }},
        {"month 13", 0, {13}, [](const PlanValues& p) { EXPECT_EQ(p.StartMonth, 12); }},
        {"month 255", 0, {255}, [](const PlanValues& p) { EXPECT_EQ(p.StartMonth, 12); }},
        {"strategy 3",
         1,
         {3},
         [](const PlanValues& p) { EXPECT_EQ(p.Strategy, strategy::CustomArrangement); }},
        {"plan 7", 8, {7}, [](const PlanValues& p) { EXPECT_EQ(p.RepaymentPlan, repayment::Deferred); }},
        {"name length 200",
         14,
         {200, 'A', 'B'},
         [](const PlanValues& p) { EXPECT_EQ(p.CreditorName[1].size(), 12u); }},
        {"reserved length 255",
         1334,
         {255},
         [](const PlanValues& p) { EXPECT_EQ(p.Reserved.Texts[0].size(), 60u); }},
        {"short reserved length 9",
         1700,
         {9},
         [](const PlanValues& p) { EXPECT_EQ(p.Reserved.Text7.size(), 2u); }},
        {"kind 0 in use, payment = cap",
         1304,
         {0},
         [](const PlanValues& p) { EXPECT_EQ(p.CreditorKind[1], kind::LoanMortgage); }},
        {"kind 9 in use, payment != cap",
         1305,
         {9},
         [](const PlanValues& p) { EXPECT_EQ(p.CreditorKind[2], kind::CreditCard); }},
        {"stale kind beyond the count is kept",
         1310,
         {9},
         [](const PlanValues& p) { EXPECT_EQ(p.CreditorKind[7], 9); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlanValues base = emptyPlan();
        addCreditor(base, "Loan", 5.0L, 100.0L, 10.0L, 10.0L, kind::LoanMortgage);
        addCreditor(base, "Card", 20.0L, 900.0L, 30.0L, 15.0L, kind::CreditCard);
        PlanRecord r;
        StorePlanRecord(base, r);
        // Writes the case's bytes over the stored record at its offset.
        std::copy(c.bytes.begin(), c.bytes.end(), r.Bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        PlanValues loaded = emptyPlan();
        LoadPlanRecord(r, loaded);
        c.expect(loaded);
        // Whatever was loaded stores without touching anything outside the record.
        PlanRecord out;
        // Storing the clamped plan must still give a tagged record with the count in range.
        StorePlanRecord(loaded, out);
        EXPECT_TRUE(out.hasFileTag());
        EXPECT_LE(loaded.CreditorCount, MaxCreditors);
        EXPECT_GE(loaded.CreditorCount, 0);
    }
}

TEST(PlanRecord, SlotsOutsideOneToThirtyAreRefused)
{
    PlanValues plan = emptyPlan();
    // Slots run from 1 to 30, so indexes 0 and 31 throw std::out_of_range.
    EXPECT_THROW(plan.Balance[0], std::out_of_range);
    EXPECT_THROW(plan.Balance[31], std::out_of_range);
    EXPECT_NO_THROW(plan.Balance[30]);
}

TEST(ShortString, AssignmentTruncatesToTheCapacity)
{
    // The capacity is 12, so the name is cut to its first 12 characters, trailing space included.
    ShortString<12> name("A very long creditor name");
    EXPECT_EQ(name.str(), "A very long ");
    name = "Visa";
    EXPECT_EQ(name.str(), "Visa");
    // Cell 4 keeps the 'r' of "very", since assigning "Visa" only rewrites cells 0 to 3 and the
    // length.
    EXPECT_EQ(name.cells()[4], 'r'); // cells beyond the length keep what they held
}
