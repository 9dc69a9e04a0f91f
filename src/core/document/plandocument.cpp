// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/plandocument.h"

#include "core/document/planamounts.h"
#include "core/plan/ordering.h"

#include <algorithm>

namespace pq {

namespace {

// A creditor's name, five reals and kind byte.
void copyCreditor(const PlanValues& from, int fromSlot, PlanValues& to, int toSlot)
{
    to.CreditorName[toSlot] = from.CreditorName[fromSlot];
    to.Apr[toSlot] = from.Apr[fromSlot];
    to.Balance[toSlot] = from.Balance[fromSlot];
    to.Payment[toSlot] = from.Payment[fromSlot];
    to.PaymentCap[toSlot] = from.PaymentCap[fromSlot];
    to.PayoffRatio[toSlot] = from.PayoffRatio[fromSlot];
    to.CreditorKind[toSlot] = from.CreditorKind[fromSlot];
    to.CreditorId[toSlot] = from.CreditorId[fromSlot];
}

} // namespace

PlanSums SumCreditors(const PlanValues& plan)
{
    PlanSums sums;
    sums.Count = std::clamp<int>(plan.CreditorCount, 0, MaxCreditors);
    for (int slot = 1; slot <= sums.Count; ++slot) {
        sums.Balance = sums.Balance.value() + plan.Balance[slot].value();
        sums.Payment = sums.Payment.value() + plan.Payment[slot].value();
    }
    return sums;
}

bool SumsFit(const PlanValues& plan)
{
    try {
        SumCreditors(plan);
        return true;
    } catch (const Real6Overflow&) {
        return false;
    }
}

std::string PlanDocument::WithPlanExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return path + Extension;
    if (path.compare(dot, std::string::npos, Extension) == 0)
        return path;
    return path.substr(0, dot) + Extension;
}

std::string PlanDocument::FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

PlanDocument::PlanDocument()
{
    m_values.CreditorKind.fill(kind::Unused);
}

void PlanDocument::New(const Clock& clock)
{
    ClearPlan(m_values, clock);
    m_record = PlanRecord{};
    setPath({});
    m_modified = false;
    m_sums = PlanSums{};
}

bool PlanDocument::Open(const std::string& path)
{
    // Check and read the whole file first, in one read: until it is in, the plan stays as it
    // was.
    m_openRefusal.clear();
    const std::optional<PlanRecord> read = ReadCheckedPlanFile(path);
    if (!read)
        return false;
    const PlanRecord& record = *read;
    PlanValues values = m_values;
    LoadPlanRecord(record, values);
    if (const auto refusal = AmountNoPlanHolds(values)) {
        m_openRefusal = *refusal;
        return false;
    }
    PlanSums sums;
    try {
        sums = SumCreditors(values);
    } catch (const Real6Overflow&) {
        return false;
    }
    m_values = values;
    m_record = record;
    m_sums = sums;
    setPath(path);
    m_modified = false;
    return true;
}

void PlanDocument::Save(const std::string& path)
{
    StorePlanRecord(m_values, m_record);
    WritePlanFile(path, m_record);
    setPath(path);
    m_modified = false;
}

void PlanDocument::SetStartMonth(std::int16_t month)
{
    changed();
    m_values.StartMonth = month;
}

void PlanDocument::SetStrategy(std::uint8_t strategy)
{
    changed();
    m_values.Strategy = strategy;
}

void PlanDocument::SetPledgeMoney(const Real6& amount)
{
    changed();
    m_values.PledgeMoney = amount;
}

void PlanDocument::SetRepaymentPlan(std::uint8_t plan)
{
    changed();
    m_values.RepaymentPlan = plan;
}

int PlanDocument::AddCreditor(std::uint8_t kind)
{
    const int slot = m_values.CreditorCount + 1;
    m_values.CreditorKind[slot] = kind; // refuses a thirty-first before anything changes
    changed();
    m_values.CreditorCount = static_cast<std::int16_t>(slot);
    return slot;
}

void PlanDocument::SetCreditorKind(int slot, std::uint8_t kind)
{
    changed();
    m_values.CreditorKind[slot] = kind;
}

void PlanDocument::RemoveCreditor(int slot)
{
    const int last = m_values.CreditorCount;
    if (slot < 1 || slot > last)
        return;
    changed();
    // The creditor's changes go with it; its id passes to the slot that falls empty, so the
    // ids stay one per slot.
    const std::uint8_t id = m_values.CreditorId[slot];
    DropCreditorChanges(m_values.Changes, id);
    for (int to = slot; to < last; ++to)
        copyCreditor(m_values, to + 1, m_values, to);
    ClearCreditorSlot(m_values, last);
    m_values.CreditorId[last] = id;
    if (slot == MaxCreditors)
        m_values.CreditorKind[last] = kind::Unused;
    m_values.CreditorCount = static_cast<std::int16_t>(last - 1);
}

void PlanDocument::ExchangeCreditors(int slot)
{
    changed();
    pq::SwapCreditors(m_values, slot + 1);
}

void PlanDocument::ReadCreditorRows(const std::vector<CreditorRowTexts>& rows)
{
    changed();
    pq::ReadCreditorRows(rows, m_values);
}

void PlanDocument::SetPlannedChanges(const PlannedChanges& changes)
{
    changed();
    m_values.Changes = changes;
}

void PlanDocument::UseOrder(const PlanValues& ordered)
{
    changed();
    for (int slot = 1; slot <= MaxCreditors; ++slot)
        copyCreditor(ordered, slot, m_values, slot);
    m_values.Strategy = strategy::CustomArrangement;
}

bool PlanDocument::ApplyStrategyOrder()
{
    return pq::ApplyStrategyOrder(m_values);
}

const PlanSums& PlanDocument::UpdateTotals()
{
    m_sums = SumCreditors(m_values);
    return m_sums;
}

void PlanDocument::setPath(const std::string& path)
{
    m_path = path;
    m_title = FileNameOf(path);
}

} // namespace pq
