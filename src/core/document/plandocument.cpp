// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/plandocument.h"

#include "core/document/planamounts.h"

#include <algorithm>

namespace pq {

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
    m_plan.CreditorKind.fill(kind::Unused);
}

void PlanDocument::New(const Clock& clock)
{
    ClearPlan(m_plan, clock);
    m_record = PlanRecord{};
    setPath({});
    m_plan.Modified = false;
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
    PlanValues values = m_plan;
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
    static_cast<PlanValues&>(m_plan) = values;
    m_record = record;
    m_sums = sums;
    setPath(path);
    m_plan.Modified = false;
    return true;
}

void PlanDocument::Save(const std::string& path)
{
    WritePlanFile(path, StoreRecord());
    setPath(path);
    m_plan.Modified = false;
}

const PlanRecord& PlanDocument::StoreRecord()
{
    StorePlanRecord(m_plan, m_record);
    return m_record;
}

const PlanSums& PlanDocument::UpdateTotals()
{
    m_sums = SumCreditors(m_plan);
    return m_sums;
}

void PlanDocument::setPath(const std::string& path)
{
    m_plan.PlanFilePath = path;
    m_plan.PlanFileTitle = FileNameOf(path);
}

} // namespace pq
