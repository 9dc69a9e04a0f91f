// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan being edited in the main window, with everything that belongs to its file: the
// plan values, the start year, the record of the file they came from (bytes this program
// gives no meaning are written back as they were read), the path and title, the modified
// mark and the totals of the list.

#include "core/document/creditorrows.h"
#include "core/document/planstate.h"
#include "core/entry/creditorcsv.h"
#include "core/io/clock.h"
#include "core/number/real6.h"
#include "core/plan/planfile.h"
#include "core/plan/planrecord.h"

#include <cstdint>
#include <string>
#include <vector>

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

// The two kinds of plan file: the 1916-byte .PQL record and Payquell's own JSON plan
// (core/document/planjson.h), which holds the start year as well.
enum class PlanFileFormat { Pql, Payquell };

// The plan being edited, as the main window keeps it: its values, the start year, the path
// and title of its file, the kind of file it came from and the modified mark. The values
// change only through the operations below, and every change of the plan marks it modified;
// New, Open and Save clear the mark. The document also keeps the plan as it was last begun,
// opened or saved, so that a plan taken back to that state (by Undo) is known to equal its
// file again.
class PlanDocument {
public:
    // The extension of a plan file, letter case included.
    static constexpr const char* Extension = ".PQL";
    // The extension of Payquell's own plan file.
    static constexpr const char* OwnExtension = ".payquell";

    // The name a plan is saved under: another extension is replaced by ".PQL", a name
    // without one gets it appended. The extension is the text from the last "." of the
    // file-name part on.
    static std::string WithPlanExtension(const std::string& path);
    // The same rule for either kind of file: ".PQL" or ".payquell" (letter case included).
    static std::string WithExtensionOf(const std::string& path, PlanFileFormat format);
    // The kind of file a name asks for: Payquell's own for a name ending in ".payquell"
    // (any letter case), the .PQL record for any other.
    static PlanFileFormat FormatOfName(const std::string& path);
    // The kind of file a name chosen in Save As asks for: ".payquell" or ".pql" (any letter
    // case) name theirs; any other extension, or none, keeps the plan's kind.
    static PlanFileFormat FormatOfName(const std::string& path, PlanFileFormat otherwise);
    // The file-name part of a path: what follows the last "/".
    static std::string FileNameOf(const std::string& path);

    // An empty, untitled plan with every slot unused.
    PlanDocument();

    // The plan values, as the list shows them and the analysis windows take them.
    const PlanValues& Values() const { return m_state.Values; }
    // The year the plan starts in; stored in Payquell's own file, not in a .PQL.
    std::int16_t StartYear() const { return m_state.StartYear; }

    // --- The plan as one value, for the Edit menu's history ---
    // Everything the user can change: the values and the start year.
    const PlanState& State() const { return m_state; }
    // Takes a state given before (Undo, Redo): the totals are formed again, and the mark is
    // set exactly when the plan now differs from the one last begun, opened or saved. The
    // path, the title, the kind of file and the file's record stay. When the totals cannot be
    // formed (Real6Overflow, as UpdateTotals) the state is taken all the same and the previous
    // totals stay.
    void RestoreState(const PlanState& state);
    // The plan equals the one last begun, opened or saved, as far as its kind of file holds
    // it: a .PQL holds no start year, so another year alone leaves it equal.
    bool MatchesSaved() const
    {
        return m_format == PlanFileFormat::Pql
                   ? m_state.Values == m_saved.Values && m_state.Progress == m_saved.Progress
                   : m_state == m_saved;
    }
    // The plan changed since the last New, Open or Save.
    bool Modified() const { return m_modified; }
    // The full path of the current plan file, as the file system spells it; empty for a plan
    // never opened or saved.
    const std::string& PlanFilePath() const { return m_path; }
    // The file-name part of the path, as the status bar and the windows' captions show it;
    // empty for an untitled plan.
    const std::string& PlanFileTitle() const { return m_title; }

    // A new, empty, untitled plan starting in today's month. The kind bytes stay (they are
    // written to the next file as they are); the file's record starts empty.
    void New(const Clock& clock);

    // Reads a plan file of either kind, told apart by its content whatever its name: 1916
    // bytes tagged "PQL" are a .PQL record; a file that starts with "{" is read as Payquell's
    // own (ReadPlanJson). False, with nothing changed, when the file is no plan: neither of
    // those, a creditor amount no plan can hold (AmountNoPlanHolds), a plan file of Payquell's
    // own that ReadPlanJson refuses (the sentence naming the place and the reason is then in
    // OpenRefusal), or amounts whose totals cannot be formed. Throws PlanFileError, with
    // nothing changed, when the file cannot be read. On success the plan, its record, format,
    // path and title are the file's, the mark is cleared and the totals are formed; the start
    // year is the file's when it holds one, and stays as it was for a .PQL.
    bool Open(const std::string& path);
    // Why the last Open refused a file: the sentence naming the place and the reason (in the
    // plan's code page), or empty.
    const std::string& OpenRefusal() const { return m_openRefusal; }
    // The kind of file the plan came from or was last saved as; a new plan is a .PQL one.
    PlanFileFormat Format() const { return m_format; }

    // Writes the plan to the path as given (the caller chose the name, WithPlanExtension
    // included), in the kind of file the plan came in. A .PQL: the values are stored into the
    // file's record first. On success the path and title become the new ones and the mark is
    // cleared; on failure (PlanFileError) both stay.
    void Save(const std::string& path);
    // The same in the kind of file given, which the plan keeps from then on. A .PQL cannot
    // hold planned changes: a plan that has any is refused (PlanFileError) with nothing
    // written, rather than saved without them.
    void Save(const std::string& path, PlanFileFormat format);
    // Whether a .PQL holds all of the plan: it has no planned changes and is not tracked.
    bool PqlHoldsAll() const { return m_state.Values.Changes.empty() && !m_state.Progress.Tracking(); }
    // Lets go of what a .PQL cannot hold (the planned changes, the progress records and
    // baselines), as a change of the plan.
    void DropWhatPqlCannotHold();
    // What a .PQL cannot hold, a line each: every planned change as the lists show it, then
    // the progress ("Progress: 3 recorded months, 1 baseline"). Texts in the plan's code page.
    std::vector<std::string> WhatPqlCannotHold() const;

    // The record of the file the plan came from or was last saved to, the values stored in it
    // at that save.
    const PlanRecord& Record() const { return m_record; }

    // --- Changes of the plan; each one marks it modified ---
    void SetStartMonth(std::int16_t month);
    void SetStrategy(std::uint8_t strategy);
    void SetPledgeMoney(const Real6& amount);
    void SetRepaymentPlan(std::uint8_t plan);
    // A creditor of the given kind joins the end of the list; its values come with the next
    // ReadCreditorRows. Returns its slot.
    int AddCreditor(std::uint8_t kind);
    void SetCreditorKind(int slot, std::uint8_t kind);
    // The creditor leaves the list, with its planned changes, and those below move up one
    // slot. The slot that falls empty is cleared; its kind byte stays as it was (written to
    // the next file as it is), but the thirtieth slot of a full list becomes unused.
    void RemoveCreditor(int slot);
    // Creditors brought in (from a CSV sheet) join the end of the list, in their order, as
    // one change, as many as fit the thirty slots. Returns how many joined: the first that
    // many entries; the rest did not fit. Nothing changes, and the plan is not marked, when
    // none fits or none is given.
    std::size_t AddCreditors(const std::vector<CreditorEntry>& entries);
    // The creditors in `slot` and `slot` + 1 change places.
    void ExchangeCreditors(int slot);
    // The creditors rebuilt from the list's texts (see ReadCreditorRows in creditorrows.h).
    // Throws Real6Overflow when an amount does not fit a 6-byte real; the plan is marked
    // modified all the same.
    void ReadCreditorRows(const std::vector<CreditorRowTexts>& rows);
    // The plan's planned changes, all of them at once (see core/plan/plannedchanges.h).
    void SetPlannedChanges(const PlannedChanges& changes);
    // --- Progress (core/progress/progress.h) ---
    const PlanProgress& Progress() const { return m_state.Progress; }
    // Keeps the plan as it stands as the baseline in force (another one when the plan is
    // tracked already: the earlier ones and the records stay).
    void StartTracking();
    // Adds the record, or replaces the one of its month. The caller has checked it
    // (RecordRefusal).
    void KeepProgressRecord(const ProgressRecord& record);
    // Deletes the record of the month; false, and nothing changed, when there is none.
    bool RemoveProgressRecord(const CalendarMonth& month);
    // Plan from here (PlanFromHere in core/progress/progressfigures.h): the plan starts the
    // month after the latest record with the recorded balances, and that plan becomes the
    // baseline in force. False, and nothing changed, without records.
    bool PlanFromLatestRecord();

    // The creditor in `slot` takes the texts of a list row (the creditor dialog's values as
    // the list shows them), and the plan keeps what the list shows of every creditor
    // (ListedCreditorRows read back). Throws Real6Overflow as ReadCreditorRows does.
    void SetCreditorRow(int slot, const CreditorRowTexts& row);
    // The plan keeps what the list shows of every creditor, after a change of the list.
    void KeepListedFigures();
    // The creditors in another order (from a comparison of orders), kept as a Custom
    // Arrangement.
    void UseOrder(const PlanValues& ordered);

    // --- What does not count as a change ---
    // Orders the creditors by the plan's strategy. True when the order changed.
    bool ApplyStrategyOrder();
    // The start year the user chose: a change the window may take back, but one the design
    // does not mark (the year is not in the file).
    void SetStartYear(std::int16_t year) { m_state.StartYear = year; }
    // The year a plan just begun or opened starts in: the plan as begun or opened starts in
    // it too, so it still equals its file.
    void BeginAtYear(std::int16_t year);

    // Sets or clears the mark without a change: a command the user began counts as a change
    // even when it is cancelled or refused, so the save question covers a plan the user may
    // believe changed.
    void SetModified(bool modified) { m_modified = modified; }
    // A changed plan with creditors: letting it go needs the user's word. Changes to an
    // empty plan are let go without a question.
    bool NeedsSaveQuestion() const { return m_modified && m_state.Values.CreditorCount > 0; }
    // Something to save: at least one creditor.
    bool CanSave() const { return m_state.Values.CreditorCount > 0; }

    // Forms the totals again after the values changed. Throws Real6Overflow when they cannot
    // be formed; the previous totals then stay.
    const PlanSums& UpdateTotals();
    const PlanSums& Totals() const { return m_sums; }

private:
    void setPath(const std::string& path);
    // A change of the plan is under way.
    void changed() { m_modified = true; }
    // The plan as it stands is the one begun, opened or saved.
    void keepAsSaved() { m_saved = m_state; }

    // The plan the user edits, and the plan as last begun, opened or saved.
    PlanState m_state;
    PlanState m_saved;
    bool m_modified = false;
    std::string m_path;
    std::string m_title;
    PlanRecord m_record;
    PlanFileFormat m_format = PlanFileFormat::Pql;
    PlanSums m_sums;
    std::string m_openRefusal;
};

} // namespace pq
