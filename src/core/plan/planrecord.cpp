// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/plan/planrecord.h"

#include <algorithm>

namespace pq {

namespace {

// A real takes 6 bytes; a name field is a length byte plus 12 characters, a reserved text a length
// byte plus 60.
constexpr std::size_t kRealSize = 6;
constexpr std::size_t kNameFieldSize = 13;
constexpr std::size_t kReservedTextFieldSize = 61;

std::size_t slotOffset(std::size_t arrayOffset, int slot, std::size_t elementSize)
{
    // Slots count from 1: Apr of slot 3 lies at 404 + 2 * 6 = 416.
    return arrayOffset + static_cast<std::size_t>(slot - 1) * elementSize;
}

long double readReal(const PlanRecord& r, std::size_t at)
{
    return Real6::decode(&r.Bytes[at]);
}

// A real that already holds the value keeps its bytes, so a zero stored with stray fraction
// bits (zero all the same) survives a load and store unchanged.
void writeReal(PlanRecord& r, std::size_t at, const Real6& value)
{
    if (readReal(r, at) == value.value())
        return;
    const Real6::Bytes bytes = value.toBytes();
    std::copy(bytes.begin(), bytes.end(), r.Bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

template <std::size_t N> void readText(const PlanRecord& r, std::size_t at, ShortString<N>& text)
{
    // A length byte larger than the capacity is cut to it, so a name stored with length 200 reads
    // as its 12 characters.
    const std::size_t length = std::min<std::size_t>(r.Bytes[at], N);
    text.assign(std::string_view(reinterpret_cast<const char*>(&r.Bytes[at + 1]), length));
}

template <std::size_t N> void writeText(PlanRecord& r, std::size_t at, const ShortString<N>& text)
{
    // Only the characters in use are written; the cells after them keep whatever the record held.
    r.Bytes[at] = static_cast<std::uint8_t>(text.size());
    std::copy_n(text.view().data(), text.size(), r.Bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// The reserved texts are carried whole (every character cell), so a foreign file's block is
// reproduced byte for byte even where the cells lie beyond a text's length.
template <std::size_t N> void readWholeText(const PlanRecord& r, std::size_t at, ShortString<N>& text)
{
    // All N cells are copied first and the text then takes its length from the clamped length
    // byte, so cells past the length still come back out in writeWholeText.
    std::copy_n(r.Bytes.begin() + static_cast<std::ptrdiff_t>(at + 1), N, text.cells().begin());
    text.assign(std::string_view(text.cells().data(), std::min<std::size_t>(r.Bytes[at], N)));
}

template <std::size_t N> void writeWholeText(PlanRecord& r, std::size_t at, const ShortString<N>& text)
{
    r.Bytes[at] = static_cast<std::uint8_t>(text.size());
    std::copy_n(text.cells().begin(), N, r.Bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

std::int16_t readInt16(const PlanRecord& r, std::size_t at)
{
    // Little-endian, low byte first: bytes 05 00 give 5, FF FF give -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(r.Bytes[at] | (r.Bytes[at + 1] << 8)));
}

void writeInt16(PlanRecord& r, std::size_t at, std::int16_t value)
{
    const auto u = static_cast<std::uint16_t>(value);
    r.Bytes[at] = static_cast<std::uint8_t>(u & 0xFF);
    r.Bytes[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

} // namespace

bool PlanRecord::hasFileTag() const
{
    return Bytes[offset::FileTag] == 'P' && Bytes[offset::FileTag + 1] == 'Q' &&
           Bytes[offset::FileTag + 2] == 'L';
}

long double PayoffRatioOf(long double payment, long double balance)
{
    // The division is only made for a nonzero balance.
    return balance == 0.0L ? 0.0L : payment / balance;
}

void ClearPlan(PlanValues& plan, const Clock& clock)
{
    plan.CreditorCount = 0;
    plan.StartMonth = static_cast<std::int16_t>(clock.today().month);
    plan.Strategy = strategy::AnnualPercentageRate;
    plan.PledgeMoney = 0.0L;
    plan.RepaymentPlan = repayment::Immediate;
    // The reserved block is reset to spaces, so the next file written from a cleared plan carries
    // no leftover reserved data.
    for (auto& text : plan.Reserved.Texts)
        text.fill(' ', 0);
    plan.Reserved.Text7.fill(' ', 0);
    plan.Reserved.Text8.fill(' ', 0);
    plan.Reserved.Bytes.fill(' ');
    for (int i = 1; i <= MaxCreditors; ++i)
        ClearCreditorSlot(plan, i);
    plan.CreditorId = SlotOrderCreditorIds();
    plan.Changes.clear();
}

int CreditorSlotOf(const PlanValues& plan, std::uint8_t creditorId)
{
    // Only slots in use are searched: an id parked in an emptied slot past CreditorCount gives 0.
    for (int slot = 1; slot <= plan.CreditorCount; ++slot)
        if (plan.CreditorId[slot] == creditorId)
            return slot;
    return 0;
}

void ClearCreditorSlot(PlanValues& plan, int slot)
{
    plan.CreditorName[slot] = "";
    plan.Apr[slot] = 0.0L;
    plan.Balance[slot] = 0.0L;
    plan.Payment[slot] = 0.0L;
    plan.PaymentCap[slot] = 0.0L;
    plan.PayoffRatio[slot] = 0.0L;
}

void RemoveCreditorSlot(PlanValues& plan, int slot)
{
    // The count is clamped so a damaged value cannot drive the shift outside slots 1..30.
    const int last = std::clamp<int>(plan.CreditorCount, 0, MaxCreditors);
    if (slot < 1 || slot > last)
        return;
    // The id is saved first because the shift below overwrites CreditorId[slot].
    const std::uint8_t id = plan.CreditorId[slot];
    DropCreditorChanges(plan.Changes, id);
    for (int to = slot; to < last; ++to) {
        plan.CreditorName[to] = plan.CreditorName[to + 1];
        plan.Apr[to] = plan.Apr[to + 1];
        plan.Balance[to] = plan.Balance[to + 1];
        plan.Payment[to] = plan.Payment[to + 1];
        plan.PaymentCap[to] = plan.PaymentCap[to + 1];
        plan.PayoffRatio[to] = plan.PayoffRatio[to + 1];
        plan.CreditorKind[to] = plan.CreditorKind[to + 1];
        plan.CreditorId[to] = plan.CreditorId[to + 1];
    }
    ClearCreditorSlot(plan, last);
    // The freed id moves to the emptied slot so the ids stay one per slot: ids 1,2,3 with slot 1
    // removed become 2,3,1 and the count 2.
    plan.CreditorId[last] = id;
    // Only when slot 30 itself is removed is its kind byte marked unused; otherwise the emptied
    // slot keeps its old kind byte.
    if (slot == MaxCreditors)
        plan.CreditorKind[last] = kind::Unused;
    plan.CreditorCount = static_cast<std::int16_t>(last - 1);
}

void LoadPlanRecord(const PlanRecord& record, PlanValues& plan)
{
    // Ids and changes are reset first because the record holds neither.
    plan.CreditorId = SlotOrderCreditorIds();
    plan.Changes.clear();
    for (std::size_t t = 0; t < plan.Reserved.Texts.size(); ++t)
        readWholeText(record, offset::ReservedTexts + t * kReservedTextFieldSize, plan.Reserved.Texts[t]);
    readWholeText(record, offset::ReservedText7, plan.Reserved.Text7);
    readWholeText(record, offset::ReservedText8, plan.Reserved.Text8);
    std::copy_n(record.Bytes.begin() + offset::ReservedBytes, plan.Reserved.Bytes.size(),
                plan.Reserved.Bytes.begin());

    // Out-of-range values of a hand-made or damaged file are clamped to the nearest
    // meaningful value rather than refused, so the user still sees the plan.
    const int month = record.Bytes[offset::StartMonth];
    // A month byte of 0 reads as 1, 13 or more as 12.
    plan.StartMonth = static_cast<std::int16_t>(std::clamp(month, 1, 12));
    // Any strategy byte above 2 reads as CustomArrangement.
    plan.Strategy = std::min<std::uint8_t>(record.Bytes[offset::Strategy], strategy::CustomArrangement);
    plan.PledgeMoney = Real6::fromBytes(&record.Bytes[offset::PledgeMoney]);
    // Every byte other than Immediate reads as Deferred.
    plan.RepaymentPlan = record.Bytes[offset::RepaymentPlan] == repayment::Immediate ? repayment::Immediate
                                                                                     : repayment::Deferred;
    // A stored count of -3 becomes 0, 45 becomes 30.
    plan.CreditorCount = std::clamp<std::int16_t>(readInt16(record, offset::CreditorCount), 0, MaxCreditors);

    // All 30 slots are read, including those past the count, so their contents are written back
    // unchanged.
    for (int i = 1; i <= MaxCreditors; ++i) {
        readText(record, slotOffset(offset::CreditorName, i, kNameFieldSize), plan.CreditorName[i]);
        plan.Apr[i] = Real6::fromBytes(&record.Bytes[slotOffset(offset::Apr, i, kRealSize)]);
        plan.Balance[i] = Real6::fromBytes(&record.Bytes[slotOffset(offset::Balance, i, kRealSize)]);
        plan.Payment[i] = Real6::fromBytes(&record.Bytes[slotOffset(offset::Payment, i, kRealSize)]);
        plan.PaymentCap[i] = Real6::fromBytes(&record.Bytes[slotOffset(offset::PaymentCap, i, kRealSize)]);
        plan.PayoffRatio[i] = Real6::fromBytes(&record.Bytes[slotOffset(offset::PayoffRatio, i, kRealSize)]);
        std::uint8_t k = record.Bytes[offset::CreditorKind + static_cast<std::size_t>(i - 1)];
        // A slot in use must be a card or a loan; a loan's cap equals its payment.
        if (i <= plan.CreditorCount && k != kind::CreditCard && k != kind::LoanMortgage)
            k = plan.Payment[i].value() == plan.PaymentCap[i].value() ? kind::LoanMortgage : kind::CreditCard;
        plan.CreditorKind[i] = k;
    }
}

void StorePlanRecord(const PlanValues& plan, PlanRecord& record)
{
    // The tag is written every time, so a record built from scratch is still recognised by
    // hasFileTag.
    record.Bytes[offset::FileTag] = 'P';
    record.Bytes[offset::FileTag + 1] = 'Q';
    record.Bytes[offset::FileTag + 2] = 'L';
    for (std::size_t t = 0; t < plan.Reserved.Texts.size(); ++t)
        writeWholeText(record, offset::ReservedTexts + t * kReservedTextFieldSize, plan.Reserved.Texts[t]);
    writeWholeText(record, offset::ReservedText7, plan.Reserved.Text7);
    writeWholeText(record, offset::ReservedText8, plan.Reserved.Text8);
    std::copy(plan.Reserved.Bytes.begin(), plan.Reserved.Bytes.end(),
              record.Bytes.begin() + offset::ReservedBytes);

    // Only the low byte is stored; LoadPlanRecord clamps it back into 1..12.
    record.Bytes[offset::StartMonth] = static_cast<std::uint8_t>(plan.StartMonth & 0xFF);
    record.Bytes[offset::Strategy] = plan.Strategy;
    // writeReal leaves the six bytes untouched when they already hold this value.
    writeReal(record, offset::PledgeMoney, plan.PledgeMoney);
    record.Bytes[offset::RepaymentPlan] = plan.RepaymentPlan;
    writeInt16(record, offset::CreditorCount, plan.CreditorCount);

    for (int i = 1; i <= MaxCreditors; ++i) {
        writeText(record, slotOffset(offset::CreditorName, i, kNameFieldSize), plan.CreditorName[i]);
        writeReal(record, slotOffset(offset::Apr, i, kRealSize), plan.Apr[i]);
        writeReal(record, slotOffset(offset::Balance, i, kRealSize), plan.Balance[i]);
        writeReal(record, slotOffset(offset::Payment, i, kRealSize), plan.Payment[i]);
        writeReal(record, slotOffset(offset::PaymentCap, i, kRealSize), plan.PaymentCap[i]);
        writeReal(record, slotOffset(offset::PayoffRatio, i, kRealSize), plan.PayoffRatio[i]);
        // Kind bytes are one per slot, 30 bytes from offset 1304, slot i at 1304 + i - 1.
        record.Bytes[offset::CreditorKind + static_cast<std::size_t>(i - 1)] = plan.CreditorKind[i];
    }
}

} // namespace pq
