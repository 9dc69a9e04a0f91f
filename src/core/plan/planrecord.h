// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan: its values (PlanValues), the 1916-byte PlanRecord that is the exact image of a
// plan file, and the copies between them. Reading and writing the file: core/plan/planfile.h.

#include "core/io/clock.h"
#include "core/number/real6.h"
#include "core/plan/plannedchanges.h"
#include "core/plan/shortstring.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace pq {

constexpr int MaxCreditors = 30;
constexpr std::size_t PlanRecordSize = 1916;

// Strategy byte.
namespace strategy {
constexpr std::uint8_t AnnualPercentageRate = 0;
constexpr std::uint8_t QuickElimination = 1;
constexpr std::uint8_t CustomArrangement = 2;
} // namespace strategy

// RepaymentPlan byte.
namespace repayment {
constexpr std::uint8_t Immediate = 0; // pledge money used immediately
constexpr std::uint8_t Deferred = 1;  // pledge money use deferred by one month
} // namespace repayment

// CreditorKind byte.
namespace kind {
constexpr std::uint8_t Unused = 0;
constexpr std::uint8_t CreditCard = 1;
constexpr std::uint8_t LoanMortgage = 2;
} // namespace kind

// Byte offsets of the record's fields. Slot i of an array lies at its offset plus
// (i - 1) times the element size; integers are little-endian; there is no padding.
namespace offset {
constexpr std::size_t StartMonth = 0;
constexpr std::size_t Strategy = 1;
constexpr std::size_t PledgeMoney = 2;
constexpr std::size_t RepaymentPlan = 8;
constexpr std::size_t CreditorCount = 9;
constexpr std::size_t FileTag = 11;
constexpr std::size_t CreditorName = 14; // 30 texts of capacity 12
constexpr std::size_t Apr = 404;
constexpr std::size_t Balance = 584;
constexpr std::size_t Payment = 764;
constexpr std::size_t PaymentCap = 944;
constexpr std::size_t PayoffRatio = 1124;
constexpr std::size_t CreditorKind = 1304;
constexpr std::size_t ReservedTexts = 1334; // 6 texts of capacity 60
constexpr std::size_t ReservedText7 = 1700; // capacity 2
constexpr std::size_t ReservedText8 = 1703; // capacity 12
constexpr std::size_t ReservedBytes = 1716; // 200 raw bytes
} // namespace offset

// One value per creditor slot, numbered 1 to 30 as the plan numbers them. A slot number
// outside 1..30 throws std::out_of_range instead of touching memory outside the array.
template <typename T> class SlotArray {
public:
    T& operator[](int slot) { return m_items.at(index(slot)); }
    const T& operator[](int slot) const { return m_items.at(index(slot)); }
    void fill(const T& value) { m_items.fill(value); }

    bool operator==(const SlotArray&) const = default;

private:
    static std::size_t index(int slot)
    {
        if (slot < 1 || slot > MaxCreditors)
            throw std::out_of_range("creditor slot out of range");
        return static_cast<std::size_t>(slot - 1);
    }
    std::array<T, MaxCreditors> m_items{};
};

// The block at the end of the record that no operation uses: kept as read, written back
// unchanged.
struct ReservedTexts {
    std::array<ShortString<60>, 6> Texts;
    ShortString<2> Text7;
    ShortString<12> Text8;
    std::array<std::uint8_t, 200> Bytes{};

    bool operator==(const ReservedTexts&) const = default;
};

// Slot i holding id i: the creditor ids of a plan just read or cleared.
inline SlotArray<std::uint8_t> SlotOrderCreditorIds()
{
    SlotArray<std::uint8_t> ids;
    for (int slot = 1; slot <= MaxCreditors; ++slot)
        ids[slot] = static_cast<std::uint8_t>(slot);
    return ids;
}

// The plan values that travel in a PlanRecord, and the planned changes that do not.
struct PlanValues {
    ReservedTexts Reserved;
    std::int16_t CreditorCount = 0;
    std::int16_t StartMonth = 1;
    std::uint8_t Strategy = strategy::AnnualPercentageRate;
    Real6 PledgeMoney;
    std::uint8_t RepaymentPlan = repayment::Immediate;
    SlotArray<ShortString<12>> CreditorName;
    SlotArray<Real6> Apr;
    SlotArray<Real6> Balance;
    SlotArray<Real6> Payment;
    SlotArray<Real6> PaymentCap;
    SlotArray<Real6> PayoffRatio;
    SlotArray<std::uint8_t> CreditorKind;
    // Each slot's creditor id, 1..30, a different one in every slot: it moves with the
    // creditor wherever the creditor moves, so a planned change names its creditor by it.
    // Not in the record.
    SlotArray<std::uint8_t> CreditorId = SlotOrderCreditorIds();
    // Not in the record (see core/plan/plannedchanges.h).
    PlannedChanges Changes;

    // Equal plans: every value the same (reals by value, texts by their characters in use).
    bool operator==(const PlanValues&) const = default;
};

// The slot (1..CreditorCount) of the creditor with the given id; 0 when no creditor in use
// has it.
int CreditorSlotOf(const PlanValues& plan, std::uint8_t creditorId);

// The whole plan as one 1916-byte block, byte for byte the plan file.
struct PlanRecord {
    std::array<std::uint8_t, PlanRecordSize> Bytes{};

    bool hasFileTag() const;
};

// Makes the plan an empty one, without planned changes and with the creditor ids in slot
// order; the start month becomes today's month. Leaves CreditorKind
// alone (the kind bytes are written to the next file as they are).
void ClearPlan(PlanValues& plan, const Clock& clock);

// Gives a slot an empty name and zero rate, balance, payment, cap and ratio. The kind byte
// is left to the caller.
void ClearCreditorSlot(PlanValues& plan, int slot);

// The creditor in `slot` leaves the list, with its planned changes, and those below move up
// one slot. The slot that falls empty is cleared and takes the creditor's id (the ids stay
// one per slot); its kind byte stays as it was (written to the next file as it is), but the
// thirtieth slot of a full list becomes unused. A slot outside the list changes nothing.
void RemoveCreditorSlot(PlanValues& plan, int slot);

// Record -> plan values, without planned changes and with the creditor ids in slot order
// (the record holds neither). Values outside their ranges are clamped (see docs/plan-file.md),
// so nothing downstream reads or writes outside the 30 slots.
void LoadPlanRecord(const PlanRecord& record, PlanValues& plan);

// Plan values -> record, tag "PQL" first. Bytes whose meaning does not change (the
// characters after a text's length, a real that already holds the value) stay as they were.
void StorePlanRecord(const PlanValues& plan, PlanRecord& record);

// Payment / Balance in extended precision, 0 when the balance is exactly 0.
long double PayoffRatioOf(long double payment, long double balance);

} // namespace pq
