// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan being edited in the main window, with everything that belongs to its file: the
// plan values, the record of the file they came from (bytes this program gives no meaning
// are written back as they were read), the path and title, the modified mark and the totals
// of the list.

#include "core/number/real6.h"
#include "core/plan/clock.h"
#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"

#include <string>

namespace pq {

// The list's totals: the balances and the payments added up as 6-byte reals.
struct PlanSums {
    int Count = 0;
    Real6 Balance;
    Real6 Payment;
};

// The sums of the creditors in use. Throws Real6Overflow when a sum does not fit a 6-byte
// real (only amounts read from a hand-made file can get there).
PlanSums SumCreditors(const PlanValues& plan);

// Whether the sums of the creditors in use fit a 6-byte real.
bool SumsFit(const PlanValues& plan);

class PlanDocument {
public:
    // The extension of a plan file, letter case included.
    static constexpr const char* Extension = ".PQL";

    // The name a plan is saved under: another extension is replaced by ".PQL", a name
    // without one gets it appended. The extension is the text from the last "." of the
    // file-name part on.
    static std::string WithPlanExtension(const std::string& path);
    // The file-name part of a path: what follows the last "/".
    static std::string FileNameOf(const std::string& path);

    // An empty, untitled plan with every slot unused.
    PlanDocument();

    // The plan with its start year, path, title and mark, as the other windows read it.
    const WorkingPlan& Plan() const { return m_plan; }
    // The plan values, for the list and settings commands to change in place.
    PlanValues& Values() { return m_plan; }

    // A new, empty, untitled plan starting in today's month. The kind bytes stay (they are
    // written to the next file as they are); the file's record starts empty.
    void New(const Clock& clock);

    // Reads a plan file. False, with nothing changed, when the file is no plan: not 1916
    // bytes, no "PQL" tag, a creditor amount no plan can hold (AmountNoPlanHolds; the
    // sentence is then in OpenRefusal) or amounts whose totals cannot be formed. Throws PlanFileError,
    // with nothing changed, when the file cannot be read. On success the plan, its record,
    // path and title are the file's, the mark is cleared and the totals are formed; the
    // start year stays (it is not in the file).
    bool Open(const std::string& path);
    // Why the last Open refused a file of the right size and tag: the sentence naming the
    // creditor and the field, or empty.
    const std::string& OpenRefusal() const { return m_openRefusal; }

    // Writes the plan to the path as given (the caller chose the name, WithPlanExtension
    // included). The values are stored into the record first. On success the path and title
    // become the new ones and the mark is cleared; on failure (PlanFileError) both stay.
    void Save(const std::string& path);

    // The values stored into the file's record, as the analysis windows take the plan over
    // and as the next save writes it.
    const PlanRecord& StoreRecord();
    const PlanRecord& Record() const { return m_record; }

    void SetStartYear(std::int16_t year) { m_plan.StartYear = year; }
    void SetModified(bool modified) { m_plan.Modified = modified; }
    // A changed plan with creditors: letting it go needs the user's word. Changes to an
    // empty plan are let go without a question.
    bool NeedsSaveQuestion() const { return m_plan.Modified && m_plan.CreditorCount > 0; }
    // Something to save: at least one creditor.
    bool CanSave() const { return m_plan.CreditorCount > 0; }

    // Forms the totals again after the values changed. Throws Real6Overflow when they cannot
    // be formed; the previous totals then stay.
    const PlanSums& UpdateTotals();
    const PlanSums& Totals() const { return m_sums; }

private:
    void setPath(const std::string& path);

    WorkingPlan m_plan;
    PlanRecord m_record;
    PlanSums m_sums;
    std::string m_openRefusal;
};

} // namespace pq
