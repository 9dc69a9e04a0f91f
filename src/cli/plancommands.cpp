// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/plancommands.h"

#include "cli/cli.h"
#include "core/compare/orders.h"
#include "core/document/plandocument.h"
#include "core/entry/creditorcsv.h"
#include "core/io/wholefile.h"
#include "core/plan/planfile.h"
#include "core/text/codepage.h"
#include "core/text/outputtext.h"

#include <algorithm>

namespace pq::cli {

namespace {

// An output file never takes the place of the file it is made from.
bool outputIsTheInput(const Options& o, std::ostream& err)
{
    if (!IsSameFile(o.output, o.plan))
        return false;
    err << "payquell-cli: " << TerminalText(o.output)
        << ": this is the file read; nothing is written over it\n";
    return true;
}

// Writes the plan in the kind of file OUT's extension names.
int save(PlanDocument& document, const Options& o, std::ostream& err)
{
    try {
        document.Save(o.output, PlanDocument::FormatOfName(o.output));
    } catch (const PlanFileError& e) {
        err << "payquell-cli: " << TerminalText(e.what()) << "\n";
        return status::WriteFailed;
    }
    return status::Ok;
}

int thisYear(const Clock& clock)
{
    return std::clamp(clock.today().year, MinStartYear, MaxStartYear);
}

} // namespace

int RunConvert(const Options& o, std::ostream& err, const Clock& clock)
{
    PlanDocument document;
    if (const int opened = OpenPlanDocument(o.plan, document, err); opened != status::Ok)
        return opened;
    if (outputIsTheInput(o, err))
        return status::Usage;
    // A .PQL holds no year: it starts in this year unless --start-year says otherwise, as
    // the other commands take it; --start-year also replaces the year a plan file holds.
    if (o.startYear)
        document.SetStartYear(static_cast<std::int16_t>(*o.startYear));
    else if (document.Format() == PlanFileFormat::Pql)
        document.SetStartYear(static_cast<std::int16_t>(thisYear(clock)));
    // What a .PQL cannot hold is never lost unasked: the conversion is refused, naming it,
    // unless --drop-extras lets it go.
    if (PlanDocument::FormatOfName(o.output) == PlanFileFormat::Pql && !document.PqlHoldsAll()) {
        if (!o.dropExtras) {
            const std::size_t changes = document.Values().Changes.size();
            const std::string progress = document.Progress().Tracking() ? "progress records" : "";
            std::string what = changes == 0 ? progress
                                            : std::to_string(changes) + " planned " +
                                                  (changes == 1 ? "change" : "changes") +
                                                  (progress.empty() ? "" : " and its " + progress);
            err << "payquell-cli: " << TerminalText(o.output) << ": a .PQL file cannot hold the plan's "
                << what << "; give --drop-extras to convert without them; nothing is written\n";
            for (const std::string& line : document.WhatPqlCannotHold())
                err << "  " << TerminalText(Cp1252ToUtf8(line)) << "\n";
            return status::Usage;
        }
        document.DropWhatPqlCannotHold();
    }
    return save(document, o, err);
}

int RunImport(const Options& o, std::ostream& err, const Clock& clock)
{
    std::optional<std::string> bytes;
    try {
        bytes = ReadPlanFileBytes(o.plan, CreditorCsvMostBytes);
    } catch (const PlanFileError& e) {
        err << TerminalText(e.what()) << "\n";
        return status::Unreadable;
    }
    if (!bytes) {
        err << TerminalText(o.plan) << ": not a regular file; no sheet is read from it\n";
        return status::NotAPlanFile;
    }
    CreditorSheet sheet;
    try {
        sheet = ReadCreditorCsv(*bytes);
    } catch (const CreditorCsvError& e) {
        err << TerminalText(o.plan) << ": " << TerminalText(e.what()) << "\n";
        return status::NotAPlanFile;
    }
    if (sheet.BadRows() > 0) {
        for (const CreditorCsvRow& row : sheet.Rows)
            if (!row.Good)
                err << TerminalText(o.plan) << ":" << row.Line << ": " << TerminalText(row.Reason) << "\n";
        err << TerminalText(o.plan) << ": " << sheet.BadRows() << " of " << sheet.Rows.size()
            << (sheet.Rows.size() == 1 ? " row is" : " rows are") << " refused; no plan is written\n";
        return status::NotAPlanFile;
    }
    if (sheet.Rows.empty()) {
        err << TerminalText(o.plan) << ": the sheet lists no debts; no plan is written\n";
        return status::NotAPlanFile;
    }
    if (sheet.Rows.size() > static_cast<std::size_t>(MaxCreditors)) {
        err << TerminalText(o.plan) << ": the sheet lists " << sheet.Rows.size()
            << " debts; a plan holds at most " << MaxCreditors << "; no plan is written\n";
        return status::NotAPlanFile;
    }
    if (outputIsTheInput(o, err))
        return status::Usage;

    PlanDocument document;
    document.New(clock);
    document.SetStartYear(static_cast<std::int16_t>(o.startMonth ? o.startMonth->first : thisYear(clock)));
    if (o.startMonth)
        document.SetStartMonth(static_cast<std::int16_t>(o.startMonth->second));
    if (o.pledge)
        document.SetPledgeMoney(*o.pledge);
    std::vector<CreditorEntry> entries;
    for (const CreditorCsvRow& row : sheet.Rows)
        entries.push_back(row.Creditor);
    document.AddCreditors(entries);
    // The sheet's order under the strategy of a new plan, or the order asked for (smallest
    // balance first travels as a Custom Arrangement).
    if (o.compare.order) {
        const PlanValues ordered = PlanInOrder(document.Values(), *o.compare.order);
        document.UseOrder(ordered);
        document.SetStrategy(ordered.Strategy);
    }
    return save(document, o, err);
}

} // namespace pq::cli
