// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progresscommands.h"

#include "cli/changeoptions.h"
#include "cli/cli.h"
#include "cli/json.h"
#include "cli/reducefields.h"
#include "core/document/plandocument.h"
#include "core/plan/ordering.h"
#include "core/progress/progressfigures.h"
#include "core/reduction/reductionnames.h"
#include "core/reduction/reductiontexts.h"
#include "core/reduction/schedulecsv.h"
#include "core/text/codepage.h"
#include "core/text/moneytext.h"
#include "core/text/outputtext.h"

#include <iomanip>
#include <set>
#include <sstream>

namespace pq::cli {

namespace {

// Converts from CP1252 first, so that TerminalText is given UTF-8 to work on.
std::string shown(const std::string& cp1252)
{
    return TerminalText(Cp1252ToUtf8(cp1252));
}

// Whole dollars as signed money text, widened to long double because that is the type
// SignedMoneyText takes here.
std::string moneyOf(std::int64_t dollars)
{
    return SignedMoneyText(static_cast<long double>(dollars));
}

// "Month  Planned  Actual  Difference" with the columns right-aligned under their heads.
void tableRow(std::ostream& out, const std::string& month, const std::string& planned,
              const std::string& actual, const std::string& difference)
{
    // std::setw applies only to the next value, so each column sets its own width: the month is
    // padded to 10 on the left, and the three amounts are right-aligned in 18 each.
    out << std::left << std::setw(10) << month << std::right << std::setw(18) << planned << std::setw(18)
        << actual << std::setw(18) << difference << '\n';
}

// Every key is always present, in this order, because ordered_json keeps insertion order. Records
// may be an empty array, and absent figures are written as null rather than left out, so a reader
// sees the same set of keys for every plan.
Json progressJson(const ProgressStanding& standing)
{
    Json records = Json::array();
    for (const ProgressRow& row : standing.Rows)
        records.push_back(Json{{"Month", ProgressMonthText(row.When)},
                               {"Planned", moneyOf(row.Planned)},
                               {"Actual", SignedMoneyText(row.Actual.value())},
                               {"Difference", SignedMoneyText(row.Difference())}});
    Json document = Json::object();
    document["Records"] = std::move(records);
    if (standing.Reprojection) {
        const DatedPlan& ahead = *standing.Reprojection;
        // The carried-on plan is reported with the same fields and changes that reduce output
        // uses, dated from the reprojection's own start year.
        Json reprojection = FieldsObject(ReduceFields(ahead.Values, ahead.StartYear));
        AddChangesJson(reprojection, ahead.Values, ahead.StartYear);
        document["Reprojection"] = std::move(reprojection);
    } else {
        document["Reprojection"] = nullptr;
    }
    document["BaselineDebtFreeDate"] =
        standing.BaselineDebtFree ? Json(ProgressMonthText(*standing.BaselineDebtFree)) : Json(nullptr);
    document["MonthsEarlier"] = standing.MonthsEarlier ? Json(*standing.MonthsEarlier) : Json(nullptr);
    return document;
}

// RFC 4180, as the schedule: the program's own texts only, so no cell starts a formula.
void progressCsv(std::ostream& out, const ProgressStanding& standing)
{
    // Lines end in CRLF, as RFC 4180 asks. The month is written bare because its text holds no
    // comma or quote, while each money text goes through CsvField.
    out << "Month,Planned,Actual,Difference\r\n";
    for (const ProgressRow& row : standing.Rows)
        out << ProgressMonthText(row.When) << ',' << CsvField(moneyOf(row.Planned)) << ','
            << CsvField(SignedMoneyText(row.Actual.value())) << ','
            << CsvField(SignedMoneyText(row.Difference())) << "\r\n";
}

void progressTable(std::ostream& out, const Options& o, const ProgressStanding& standing)
{
    out << "Progress (" << TerminalText(o.plan) << ")\n\n";
    // The heading row is written only above rows. With none, the loop below writes nothing and the
    // notice stands alone.
    if (standing.Rows.empty())
        out << "No month is recorded yet.\n";
    else
        tableRow(out, "Month", "Planned", "Actual", "Difference");
    for (const ProgressRow& row : standing.Rows)
        tableRow(out, ProgressMonthText(row.When), moneyOf(row.Planned), SignedMoneyText(row.Actual.value()),
                 SignedMoneyText(row.Difference()));
    if (standing.BaselineDebtFree)
        out << "\nPlanned: debt-free in " << ProgressMonthText(*standing.BaselineDebtFree) << "\n";
    // With no reprojection, the table ends at the planned debt-free month.
    if (!standing.Reprojection)
        return;
    const DatedPlan& ahead = *standing.Reprojection;
    const TextTable fields = ReduceFields(ahead.Values, ahead.StartYear);
    // These are the control names of the FPP scenario, the ones under which ReduceFields filed its
    // texts.
    const auto& fpp = reductionname::Scenarios[static_cast<std::size_t>(Scenario::FPP)];
    out << "\nCarried on from " << ProgressMonthText(StartOf(ahead.Values.StartMonth, ahead.StartYear))
        << " with the recorded balances (" << ScenarioTitle(Scenario::FPP) << "):\n";
    // The caption is padded to 20 columns. The field text is trimmed of blanks and then converted
    // from CP1252 for the terminal.
    auto line = [&](const char* caption, std::string_view control) {
        out << "  " << std::left << std::setw(20) << caption << shown(TrimBlanks(fields.Text(control)))
            << '\n';
    };
    line("Debt Free Date", fpp.DebtFreeDate);
    line("Months Required", fpp.MonthsRequired);
    line("Total Interest Paid", fpp.InterestPaid);
    line("Money Saved", fpp.MoneySaved);
    out << '\n' << shown(DebtFreeShiftText(standing)) << '\n';
}

} // namespace

// JSON and CSV are written even for an untracked plan, with no records; only the table names it as
// untracked.
int RunProgress(const Options& o, std::ostream& out, std::ostream& err)
{
    PlanDocument document;
    if (const int opened = OpenPlanDocument(o.plan, document, err); opened != status::Ok)
        return opened;
    const ProgressStanding standing =
        StandingOf(document.Values(), document.StartYear(), document.Progress());
    if (o.json) {
        out << JsonText(progressJson(standing));
        return status::Ok;
    }
    if (o.csv) {
        progressCsv(out, standing);
        return status::Ok;
    }
    if (!document.Progress().Tracking()) {
        out << "Progress (" << TerminalText(o.plan)
            << ")\n\nThe plan is not tracked: no month is recorded.\n";
        return status::Ok;
    }
    progressTable(out, o, standing);
    return status::Ok;
}

int RunRecord(const Options& o, std::ostream& err)
{
    PlanDocument document;
    if (const int opened = OpenPlanDocument(o.plan, document, err); opened != status::Ok)
        return opened;
    // Progress records exist only in the Payquell format, so any other file is refused with status
    // Usage before anything is parsed from the options.
    if (document.Format() != PlanFileFormat::Payquell) {
        err << "payquell-cli: " << TerminalText(o.plan)
            << ": a .PQL file cannot hold progress records; convert it to Payquell's own file first "
               "(payquell-cli convert PLAN -o PLAN.payquell) and record in that\n";
        return status::Usage;
    }
    // K counts the creditors in the plan's strategy order, as --creditor does.
    PlanValues ordered = document.Values();
    // K indexes the strategy-ordered copy from 1. For example, K=2 means ordered.CreditorId[2],
    // whatever slot that id has in the file.
    ApplyStrategyOrder(ordered);
    const int count = ordered.CreditorCount;
    auto idOf = [&](const RecordAmount& given) -> std::optional<std::uint8_t> {
        // With three creditors, a K of 0 or 4 gives no id and the balance is refused.
        if (given.creditor < 1 || given.creditor > count)
            return std::nullopt;
        return ordered.CreditorId[given.creditor];
    };

    ProgressRecord record;
    record.When = o.record.month;
    // Each K may be given once; a repeated --balance for the same K is refused.
    std::set<int> seen;
    for (const RecordAmount& given : o.record.balances) {
        const std::optional<std::uint8_t> id = idOf(given);
        if (!id) {
            err << "payquell-cli: --balance " << given.creditor << ": K must be from 1 to " << count
                << " (the plan's creditor count)\n";
            return status::Usage;
        }
        if (!seen.insert(given.creditor).second) {
            err << "payquell-cli: --balance " << given.creditor << " is given twice\n";
            return status::Usage;
        }
        const int slot = CreditorSlotOf(ordered, *id);
        // Paid starts empty and is filled only by a matching --paid below.
        record.Balances.push_back({*id, ordered.CreditorName[slot], given.amount, std::nullopt});
    }
    std::set<int> paidSeen;
    for (const RecordAmount& given : o.record.paid) {
        const std::optional<std::uint8_t> id = idOf(given);
        // One test covers both a bad K and a repeat. The message picks its wording by whether an
        // id was found.
        if (!id || !paidSeen.insert(given.creditor).second) {
            err << "payquell-cli: --paid " << given.creditor
                << (id ? " is given twice\n"
                       : ": K must be from 1 to " + std::to_string(count) + " (the plan's creditor count)\n");
            return status::Usage;
        }
        for (RecordedBalance& line : record.Balances)
            if (line.Creditor == *id)
                line.Paid = given.amount;
        // A --paid with no --balance for that K has matched no line above, and it is refused here.
        // The command returns before anything is saved.
        if (!seen.contains(given.creditor)) {
            err << "payquell-cli: --paid " << given.creditor << " has no --balance " << given.creditor
                << "\n";
            return status::Usage;
        }
    }
    // Recorded in the file's order of creditors, as the window records them.
    ProgressRecord inPlanOrder{record.When, {}};
    // The lines are gathered in the file's slot order, whatever order they were given in.
    // Creditors with no --balance are left out.
    for (int slot = 1; slot <= document.Values().CreditorCount; ++slot)
        if (const RecordedBalance* line = LineOf(record, document.Values().CreditorId[slot]))
            inPlanOrder.Balances.push_back(*line);

    // Tracking starts before the check, so RecordRefusal judges the record against a baseline. If
    // the record is refused, nothing is saved, and the start of tracking is not kept either.
    if (!document.Progress().Tracking())
        document.StartTracking();
    if (const auto refusal = RecordRefusal(document.Values(), document.Progress(), inPlanOrder)) {
        err << "payquell-cli: " << shown(*refusal) << "\n";
        return status::Usage;
    }
    document.KeepProgressRecord(inPlanOrder);
    try {
        // The plan is written back over the file it was read from, always in the Payquell format.
        document.Save(o.plan, PlanFileFormat::Payquell);
    } catch (const PlanFileError& e) {
        err << "payquell-cli: " << TerminalText(e.what()) << "\n";
        return status::WriteFailed;
    }
    return status::Ok;
}

} // namespace pq::cli
