// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/plandocument.h"

#include "core/document/planamounts.h"
#include "core/document/planjson.h"
#include "core/io/wholefile.h"
#include "core/plan/ordering.h"
#include "core/progress/progressfigures.h"
#include "core/reports/changetexts.h"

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
    // The id moves with the creditor, so its progress lines, which refer to that id, still find it
    // in its new slot.
    to.CreditorId[toSlot] = from.CreditorId[fromSlot];
}

} // namespace

// Each running total is assigned to a Real6, so a total that does not fit throws Real6Overflow.
// The count is clamped as in ListedCreditorRows.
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
        // The same sums are run only to see whether they throw; the totals themselves are
        // discarded.
        SumCreditors(plan);
        return true;
    } catch (const Real6Overflow&) {
        return false;
    }
}

std::string PlanDocument::WithPlanExtension(const std::string& path)
{
    return WithExtensionOf(path, PlanFileFormat::Pql);
}

std::string PlanDocument::WithExtensionOf(const std::string& path, PlanFileFormat format)
{
    const std::string extension = format == PlanFileFormat::Payquell ? OwnExtension : Extension;
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A dot before the last slash belongs to a folder name, so the extension is appended:
    // "a.b/plan" becomes "a.b/plan" plus the extension. An extension equal byte for byte stays;
    // any other is replaced.
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return path + extension;
    if (path.compare(dot, std::string::npos, extension) == 0)
        return path;
    return path.substr(0, dot) + extension;
}

PlanFileFormat PlanDocument::FormatOfName(const std::string& path)
{
    const std::string_view extension = OwnExtension;
    if (path.size() < extension.size())
        return PlanFileFormat::Pql;
    const std::string_view end = std::string_view(path).substr(path.size() - extension.size());
    // Only the path's A–Z are folded to lowercase; OwnExtension is compared as it stands.
    const bool own = std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
    return own ? PlanFileFormat::Payquell : PlanFileFormat::Pql;
}

PlanFileFormat PlanDocument::FormatOfName(const std::string& path, PlanFileFormat otherwise)
{
    if (FormatOfName(path) == PlanFileFormat::Payquell)
        return PlanFileFormat::Payquell;
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    // A name ending in a dot and three letters that spell p, q, l in either case counts as .PQL.
    // Any other name gets `otherwise`.
    if (dot != std::string::npos && name.size() - dot == 4 && (name[dot + 1] | 0x20) == 'p' &&
        (name[dot + 2] | 0x20) == 'q' && (name[dot + 3] | 0x20) == 'l')
        return PlanFileFormat::Pql;
    return otherwise;
}

std::string PlanDocument::FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

PlanDocument::PlanDocument()
{
    // Every slot is marked unused, then this empty state is taken as the saved one, so a fresh
    // document is not modified.
    m_state.Values.CreditorKind.fill(kind::Unused);
    keepAsSaved();
}

void PlanDocument::New(const Clock& clock)
{
    ClearPlan(m_state.Values, clock);
    m_state.Progress = {};
    m_record = PlanRecord{};
    m_format = PlanFileFormat::Pql;
    setPath({});
    m_modified = false;
    m_sums = PlanSums{};
    keepAsSaved();
}

bool PlanDocument::Open(const std::string& path)
{
    // Check and read the whole file first, in one read: until it is in, the plan stays as it
    // was.
    m_openRefusal.clear();
    // Reading is limited to PlanJsonMostBytes. A failed read returns false with no refusal text.
    const std::optional<std::string> bytes = ReadPlanFileBytes(path, PlanJsonMostBytes);
    if (!bytes)
        return false;
    // The file is read into locals that start from the current plan. Members are assigned only
    // after every check passes, so a refused file leaves the document as it was.
    PlanValues values = m_state.Values;
    PlanRecord record;
    std::int16_t startYear = m_state.StartYear;
    PlanProgress progress; // a .PQL holds none
    PlanFileFormat format = PlanFileFormat::Pql;
    // A .PQL is recognized by its exact record size together with the "PQL" tag at
    // offset::FileTag. Anything else is tried as JSON.
    if (bytes->size() == PlanRecordSize && bytes->compare(offset::FileTag, 3, "PQL") == 0) {
        std::copy(bytes->begin(), bytes->end(), record.Bytes.begin());
        LoadPlanRecord(record, values);
        // The amounts are checked after loading, so the refusal can name the creditor and the
        // field.
        if (const auto refusal = AmountNoPlanHolds(values)) {
            m_openRefusal = *refusal;
            return false;
        }
    } else if (LooksLikePlanJson(*bytes)) {
        try {
            PlanJsonContents contents = ReadPlanJson(*bytes);
            values = contents.values;
            startYear = contents.startYear;
            progress = std::move(contents.progress);
        } catch (const PlanJsonError& e) {
            m_openRefusal = e.what();
            return false;
        }
        // The record a .PQL save of this plan starts from: a new plan's.
        record = PlanRecord{};
        // The plan is stored into a new plan's record, so a later .PQL save starts from those
        // bytes rather than from the previous file's.
        StorePlanRecord(values, record);
        format = PlanFileFormat::Payquell;
    } else {
        // Neither kind. A file named as Payquell's own is told why (a damaged or a foreign
        // file under that name); any other is no plan, in the design's words alone.
        if (FormatOfName(path) == PlanFileFormat::Payquell)
            m_openRefusal = "the file holds no JSON object, so it is no Payquell plan";
        return false;
    }
    PlanSums sums;
    try {
        // Totals that do not fit a Real6 refuse the open too, without a refusal text.
        sums = SumCreditors(values);
    } catch (const Real6Overflow&) {
        return false;
    }
    m_state.Values = values;
    m_record = record;
    m_sums = sums;
    m_state.StartYear = startYear;
    m_state.Progress = std::move(progress);
    m_format = format;
    setPath(path);
    m_modified = false;
    keepAsSaved();
    return true;
}

void PlanDocument::Save(const std::string& path)
{
    Save(path, m_format);
}

void PlanDocument::Save(const std::string& path, PlanFileFormat format)
{
    if (format == PlanFileFormat::Pql) {
        // A .PQL has no room for planned changes or progress: the caller lets them go first
        // (DropWhatPqlCannotHold) or saves in Payquell's own file; never lost unasked.
        if (!PqlHoldsAll())
            throw PlanFileError(path +
                                (m_state.Values.Changes.empty()
                                     ? ": a .PQL file cannot hold the plan's progress records"
                                     : ": a .PQL file cannot hold the plan's planned changes") +
                                "; no plan is saved");
        // The record is built in a copy and kept only after WritePlanFile returns. If the write
        // throws, m_record is unchanged.
        PlanRecord record = m_record;
        StorePlanRecord(m_state.Values, record);
        WritePlanFile(path, record);
        m_record = record;
    } else {
        WholeFileRules rules;
        rules.notDone = "no plan is saved";
        rules.mostLeftoverBytes = PlanJsonMostBytes;
        try {
            WriteFileWhole(path, PlanJsonText(m_state.Values, m_state.StartYear, m_state.Progress),
                           FileOwners(), rules);
        } catch (const FileWriteError& e) {
            // Write errors are rethrown as PlanFileError, so callers catch one type for both
            // formats.
            throw PlanFileError(e.what());
        }
        // After a JSON save the record is refreshed, so a later .PQL save reflects the current
        // plan.
        StorePlanRecord(m_state.Values, m_record);
    }
    // Format, path, the modified flag and the saved state change only after the write succeeds. A
    // failed save leaves the document marked as before.
    m_format = format;
    setPath(path);
    m_modified = false;
    keepAsSaved();
}

void PlanDocument::DropWhatPqlCannotHold()
{
    // When there is nothing to drop, the document is not marked as modified.
    if (PqlHoldsAll())
        return;
    changed();
    m_state.Values.Changes.clear();
    m_state.Progress = {};
}

std::vector<std::string> PlanDocument::WhatPqlCannotHold() const
{
    std::vector<std::string> lines;
    // There is one line per planned change, then one progress summary such as "Progress: 1
    // recorded month, 2 baselines".
    for (const PlannedChange& change : m_state.Values.Changes)
        lines.push_back(ListedChangeText(change, m_state.Values, m_state.StartYear));
    if (const PlanProgress& progress = m_state.Progress; progress.Tracking()) {
        const std::size_t records = progress.Records.size();
        const std::size_t baselines = progress.Baselines.size();
        lines.push_back("Progress: " + std::to_string(records) +
                        (records == 1 ? " recorded month, " : " recorded months, ") +
                        std::to_string(baselines) + (baselines == 1 ? " baseline" : " baselines"));
    }
    return lines;
}

void PlanDocument::StartTracking()
{
    changed();
    // Each call appends another baseline taken from the plan as it stands now.
    m_state.Progress.Baselines.push_back(BaselineOf(m_state.Values, m_state.StartYear));
}

void PlanDocument::KeepProgressRecord(const ProgressRecord& record)
{
    changed();
    KeepRecord(m_state.Progress, record);
}

bool PlanDocument::RemoveProgressRecord(const CalendarMonth& month)
{
    // A month with no record changes nothing and leaves the modified flag alone.
    if (!RemoveRecord(m_state.Progress, month))
        return false;
    changed();
    return true;
}

bool PlanDocument::PlanFromLatestRecord()
{
    // PlanFromHere works on a copy, so a failure leaves the state untouched.
    PlanState next = m_state;
    if (!PlanFromHere(next.Values, next.StartYear, next.Progress))
        return false;
    changed();
    m_state = std::move(next);
    try {
        UpdateTotals();
    } catch (const Real6Overflow&) {
        // The recorded balances were checked against what a list holds; the totals stay.
    }
    return true;
}

void PlanDocument::RestoreState(const PlanState& state)
{
    m_state = state;
    // The flag is computed by comparing with the saved state, so restoring exactly the saved state
    // clears it.
    m_modified = !MatchesSaved();
    m_sums = SumCreditors(m_state.Values);
}

void PlanDocument::BeginAtYear(std::int16_t year)
{
    // The current and saved start years change together, so this does not count as a modification.
    m_state.StartYear = year;
    m_saved.StartYear = year;
}

void PlanDocument::SetStartMonth(std::int16_t month)
{
    changed();
    m_state.Values.StartMonth = month;
}

void PlanDocument::SetStrategy(std::uint8_t strategy)
{
    changed();
    m_state.Values.Strategy = strategy;
}

void PlanDocument::SetPledgeMoney(const Real6& amount)
{
    changed();
    m_state.Values.PledgeMoney = amount;
}

void PlanDocument::SetRepaymentPlan(std::uint8_t plan)
{
    changed();
    m_state.Values.RepaymentPlan = plan;
}

int PlanDocument::AddCreditor(std::uint8_t kind)
{
    const int slot = m_state.Values.CreditorCount + 1;
    m_state.Values.CreditorKind[slot] = kind; // refuses a thirty-first before anything changes
    changed();
    m_state.Values.CreditorCount = static_cast<std::int16_t>(slot);
    return slot;
}

std::size_t PlanDocument::AddCreditors(const std::vector<CreditorEntry>& entries)
{
    // Entries beyond the free slots are ignored. The count returned is how many joined, which is 0
    // when the list is full or no entries are given.
    const std::size_t room = static_cast<std::size_t>(
        MaxCreditors - std::clamp<int>(m_state.Values.CreditorCount, 0, MaxCreditors));
    const std::size_t joining = std::min(room, entries.size());
    if (joining == 0)
        return 0;
    // Every value is formed before the plan is touched, so an amount that does not fit a
    // 6-byte real (Real6Overflow) leaves the plan as it was.
    PlanValues values = m_state.Values;
    for (std::size_t k = 0; k < joining; ++k) {
        const CreditorEntry& entry = entries[k];
        const int slot = values.CreditorCount + 1;
        values.CreditorName[slot] = entry.Name;
        values.CreditorKind[slot] = entry.Kind;
        values.Apr[slot] = entry.Apr;
        values.Balance[slot] = entry.Balance;
        values.Payment[slot] = entry.Payment;
        // A LoanMortgage's payment cap is its payment; any other kind keeps the entry's own cap.
        values.PaymentCap[slot] = entry.Kind == kind::LoanMortgage ? entry.Payment : entry.PaymentCap;
        values.PayoffRatio[slot] = PayoffRatioOf(values.Payment[slot], values.Balance[slot]);
        values.CreditorCount = static_cast<std::int16_t>(slot);
    }
    changed();
    m_state.Values = values;
    return joining;
}

void PlanDocument::SetCreditorKind(int slot, std::uint8_t kind)
{
    changed();
    m_state.Values.CreditorKind[slot] = kind;
}

void PlanDocument::RemoveCreditor(int slot)
{
    // A slot outside 1 to the count is ignored and does not mark the plan modified.
    if (slot < 1 || slot > m_state.Values.CreditorCount)
        return;
    changed();
    // Its lines in the progress records stay, no longer tied to a creditor of the plan: the
    // id passes to the slot that falls empty and may be given to another creditor.
    CreditorLeavesProgress(m_state.Progress, m_state.Values.CreditorId[slot]);
    RemoveCreditorSlot(m_state.Values, slot);
}

void PlanDocument::ExchangeCreditors(int slot)
{
    changed();
    pq::SwapCreditors(m_state.Values, slot + 1);
}

void PlanDocument::ReadCreditorRows(const std::vector<CreditorRowTexts>& rows)
{
    changed();
    pq::ReadCreditorRows(rows, m_state.Values);
}

void PlanDocument::SetPlannedChanges(const PlannedChanges& changes)
{
    changed();
    m_state.Values.Changes = changes;
}

void PlanDocument::SetCreditorRow(int slot, const CreditorRowTexts& row)
{
    // The whole plan is rebuilt from the list's texts with one row replaced, so every creditor is
    // reduced to what the list shows. A slot out of range only re-reads the rows.
    std::vector<CreditorRowTexts> rows = pq::ListedCreditorRows(m_state.Values);
    if (slot >= 1 && slot <= static_cast<int>(rows.size()))
        rows[static_cast<std::size_t>(slot - 1)] = row;
    ReadCreditorRows(rows);
}

void PlanDocument::KeepListedFigures()
{
    // Rereading the plan's own listed texts cuts each figure to the places the list shows.
    ReadCreditorRows(pq::ListedCreditorRows(m_state.Values));
}

void PlanDocument::UseOrder(const PlanValues& ordered)
{
    changed();
    // Every slot up to MaxCreditors is copied, unused ones too, but the count stays. So `ordered`
    // must hold this plan's creditors in another order, as PlanInOrder gives. Custom Arrangement
    // keeps that order when the plan is stored.
    for (int slot = 1; slot <= MaxCreditors; ++slot)
        copyCreditor(ordered, slot, m_state.Values, slot);
    m_state.Values.Strategy = strategy::CustomArrangement;
}

bool PlanDocument::ApplyStrategyOrder()
{
    return pq::ApplyStrategyOrder(m_state.Values);
}

const PlanSums& PlanDocument::UpdateTotals()
{
    // On Real6Overflow the assignment never happens, so m_sums keeps its previous totals.
    m_sums = SumCreditors(m_state.Values);
    return m_sums;
}

void PlanDocument::setPath(const std::string& path)
{
    m_path = path;
    // The title is the part after the last slash; an empty path gives an empty title.
    m_title = FileNameOf(path);
}

} // namespace pq
