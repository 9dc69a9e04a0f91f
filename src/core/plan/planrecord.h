// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan: the main window's working variables (WorkingPlan), the 1916-byte PlanRecord that
// is both the hand-over to the analysis windows and the exact image of a plan file, and the
// copies and file operations between them.

#include "core/number/real6.h"
#include "core/plan/clock.h"
#include "core/plan/fileowners.h"
#include "core/plan/shortstring.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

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
};

// The plan values that travel in a PlanRecord.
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
};

// The main window's plan: the plan values plus what is not stored in the file.
struct WorkingPlan : PlanValues {
    std::int16_t StartYear = 1990; // not in the record or the file
    bool Modified = false;
    std::string PlanFilePath;  // full path of the current plan file; empty when never saved
    std::string PlanFileTitle; // its file-name part; empty for an untitled plan
};

// The whole plan as one 1916-byte block, byte for byte the plan file.
struct PlanRecord {
    std::array<std::uint8_t, PlanRecordSize> Bytes{};

    bool hasFileTag() const;
};

// A plan file that could not be opened, created, read or written. The message is the
// system's own text for the failure, with the path in front.
class PlanFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes the plan an empty one; the start month becomes today's month. Leaves CreditorKind,
// StartYear, Modified and PlanFileTitle alone.
void ClearPlan(WorkingPlan& plan, const Clock& clock);

// Gives a slot an empty name and zero rate, balance, payment, cap and ratio. The kind byte
// is left to the caller.
void ClearCreditorSlot(PlanValues& plan, int slot);

// Record -> plan values. Values outside their ranges are clamped (see docs/plan-file.md),
// so nothing downstream reads or writes outside the 30 slots.
void LoadPlanRecord(const PlanRecord& record, PlanValues& plan);

// Plan values -> record, tag "PQL" first. Bytes whose meaning does not change (the
// characters after a text's length, a real that already holds the value) stay as they were.
void StorePlanRecord(const PlanValues& plan, PlanRecord& record);

// False when the file is not a regular file (a pipe, a device, a socket: refused before it
// is opened, so nothing waits on it), is not exactly 1916 bytes, or bytes 11 to 13 are not
// "PQL". Throws PlanFileError when the file cannot be opened or read, or is a folder.
bool CheckPlanFile(const std::string& path);

// Reads the 1916 bytes of a checked file. Throws PlanFileError on failure.
void ReadPlanFile(const std::string& path, PlanRecord& record);

// Writes the record as the whole file. The bytes go to a hidden temporary file in the same
// folder (".<name>.XXXXXX.saving"), which is flushed to disk and then renamed over the
// target, so a failure leaves an existing plan file untouched. Throws PlanFileError on
// failure (the temporary file is removed). Refuses a target that is not a regular file, a
// symbolic link that leads nowhere, and a link another user placed in a shared sticky folder.
// The new file keeps the permissions (less set-user-ID and set-group-ID), the owner and the
// group of the file it replaces, as far as the process may set them. After the rename,
// temporary files of the same plan that the user's earlier, interrupted saves left behind
// are removed.
void WritePlanFile(const std::string& path, const PlanRecord& record);
void WritePlanFile(const std::string& path, const PlanRecord& record, const FileOwners& owners);

// Deletes a plan file. Throws PlanFileError with the system's message when it cannot.
void DeletePlanFile(const std::string& path);

// Payment / Balance in extended precision, 0 when the balance is exactly 0.
long double PayoffRatioOf(long double payment, long double balance);

} // namespace pq
