// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/comparecommands.h"

#include "cli/cli.h"
#include "cli/commandline.h"
#include "cli/json.h"
#include "cli/reducefields.h"
#include "core/compare/comparison.h"
#include "core/compare/pledgegoal.h"
#include "core/compare/pledgesweep.h"
#include "core/reduction/schedulecsv.h"
#include "core/text/codepage.h"
#include "core/text/moneyamount.h"
#include "core/text/outputtext.h"

#include <algorithm>
#include <iomanip>

namespace pq::cli {

namespace {

// The largest pledge a sweep takes: $999,999,999.99.
constexpr std::int64_t MaxPledgeCents = 99'999'999'999;

// Rejects the empty string as well, so a piece cut from a too-short text fails. Allowing only 0-9
// also keeps signs and spaces away from std::stoi.
bool digitsOnly(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYY-MM": a year from 1900 to 9999 and a month from 01 to 12.
std::string readBy(const std::string& text, CompareOptions& into)
{
    // Built once because the shape check and the month check both return this same sentence.
    std::string wrong = "--by needs a month as YYYY-MM (2030-06), not \"" + text + "\"";
    // Exactly "YYYY-MM": "2030-6" is six characters and fails here. Once the digits pass, both
    // std::stoi calls are sure to succeed.
    if (text.size() != 7 || text[4] != '-' || !digitsOnly(text.substr(0, 4)) || !digitsOnly(text.substr(5)))
        return wrong;
    into.byYear = std::stoi(text.substr(0, 4));
    into.byMonth = std::stoi(text.substr(5));
    // A month such as "00" or "13" has the right shape but is caught here.
    if (into.byMonth < 1 || into.byMonth > 12)
        return wrong;
    // Any year a schedule can reach: a plan that starts in 9899 may be debt-free in 9999.
    if (into.byYear < FirstStartYear || into.byYear > LastPlanYear)
        return "--by needs a year from " + std::to_string(FirstStartYear) + " to " +
               std::to_string(LastPlanYear);
    // The empty string is the "nothing wrong" answer that CheckCompareOptions passes on.
    return "";
}

// An amount of money as every pledge is read ("150", "$12.50", "1,000"), with at most two
// decimals and at most 999999999.99. Returns false for anything else.
bool readCents(const std::string& text, std::int64_t& cents)
{
    // Fails when the text gives no exact cents or goes above MaxPledgeCents; `cents` is left as it
    // was on failure.
    const MoneyAmount amount = ReadMoneyAmount(text);
    if (!amount.ExactCents || *amount.ExactCents > MaxPledgeCents)
        return false;
    cents = *amount.ExactCents;
    return true;
}

// Splits at the first two colons into FROM, TO and STEP, in cents. For example, "0:500:25" gives
// 0, 50000 and 2500.
std::string readPledges(const std::string& text, CompareOptions& into)
{
    const std::size_t first = text.find(':');
    // Without a first colon, `second` stays npos, so the test below fails without reading any
    // field.
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    // The reads stop at the first bad field. `into` may then hold part of the values, but the
    // error sentence is returned anyway.
    if (second == std::string::npos || !readCents(text.substr(0, first), into.fromCents) ||
        !readCents(text.substr(first + 1, second - first - 1), into.toCents) ||
        !readCents(text.substr(second + 1), into.stepCents))
        return "--pledge needs FROM:TO:STEP in dollars (0:500:25), each at most 999999999.99, not \"" + text +
               "\"";
    if (into.toCents < into.fromCents)
        return "--pledge needs FROM no larger than TO";
    if (into.stepCents == 0)
        return "--pledge needs a STEP above 0";
    // Integer division counts the pledges: 0:500:25 gives 50000/2500+1 = 21, and 0:510:25 also
    // gives 21 because a TO off the step grid is never reached. STEP is at least 1 cent here, so
    // the division is always defined.
    if ((into.toCents - into.fromCents) / into.stepCents + 1 > MaxSweepPoints)
        return "--pledge gives more than " + std::to_string(MaxSweepPoints) + " pledges; take a larger STEP";
    return "";
}

// ---------------------------------------------------------------- compare

int compare(const Options& o, const PlanValues& plan, int startYear, std::ostream& out)
{
    // The JSON form keys one object per payoff order by OrderKey and adds the planned changes; the
    // table below is skipped.
    if (o.json) {
        Json document = Json::object();
        for (const PayoffOrder order : AllPayoffOrders)
            document[OrderKey(order)] = FieldsObject(ReduceFields(PlanInOrder(plan, order), startYear));
        AddChangesJson(document, plan, startYear);
        out << JsonText(document);
        return status::Ok;
    }

    OrderComparison comparison;
    comparison.Open(plan, static_cast<std::int16_t>(startYear));
    out << "Compare Orders (" << TerminalText(o.plan) << ")\n\n";
    for (const PayoffOrder order : AllPayoffOrders)
        out << std::left << std::setw(9) << OrderShortName(order) << OrderTitle(order) << '\n';
    // Each cell right-aligned, a best figure followed by " *".
    auto line = [&out](const std::string& caption, const std::array<std::string, PayoffOrderCount>& cells,
                       const std::array<bool, PayoffOrderCount>& best) {
        // Pads the caption to 24 columns, or one space if it is longer. Each cell is right-aligned
        // in 14 columns, so a 9-character cell gets 5 spaces. The mark is " *" or two spaces, so
        // the columns stay in line.
        std::string text = caption + std::string(caption.size() < 24 ? 24 - caption.size() : 1, ' ');
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const std::string& cell = cells[k];
            text +=
                std::string(cell.size() < 14 ? 14 - cell.size() : 1, ' ') + cell + (best[k] ? " *" : "  ");
        }
        // Drops the two spaces left after an unmarked last cell.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        // Widths are counted before the Cp1252 text becomes UTF-8, so each character counts as one
        // byte.
        out << TerminalText(Cp1252ToUtf8(text)) << '\n';
    };
    std::array<std::string, PayoffOrderCount> heads;
    for (const PayoffOrder order : AllPayoffOrders)
        heads[static_cast<std::size_t>(order)] = OrderShortName(order);
    const std::vector<ComparisonRow> rows = ComparisonRows(comparison);
    for (const ComparisonRow& row : rows) {
        // A DebtFreeDate row opens each scenario's block: a blank line and a header row of order
        // short names. The `{}` gives all-false marks, so the header has no stars.
        if (row.What == ComparedFigure::DebtFreeDate) {
            out << '\n';
            line(ScenarioTitle(row.Run), heads, {});
        }
        std::array<std::string, PayoffOrderCount> cells;
        std::array<bool, PayoffOrderCount> best{};
        for (std::size_t k = 0; k < cells.size(); ++k) {
            cells[k] = row.Cells[k].Text;
            best[k] = row.Cells[k].Best;
        }
        line(ComparedFigureCaption(row.What), cells, best);
    }
    out << "\n* the best figure of the row; savings against Minimum Payment From Statement\n";
    return status::Ok;
}

// ---------------------------------------------------------------- goal

int goal(const Options& o, const PlanValues& plan, int startYear, std::ostream& out)
{
    const CompareOptions& c = o.compare;
    // Uses --strategy when given, and otherwise the order of the plan's own strategy.
    const PayoffOrder order = c.order.value_or(OrderOfStrategy(plan.Strategy));
    const PledgeGoal answer =
        FindPledgeGoal(plan, order, static_cast<std::int16_t>(startYear), c.byYear, c.byMonth);
    if (o.json) {
        Json document = Json::object();
        document["Strategy"] = OrderTitle(order);
        document["By"] = answer.By;
        document["PledgeNeeded"] = answer.PledgeNeeded;
        // The document holds either DebtFreeDate or Reason, never both.
        if (answer.Reached)
            document["DebtFreeDate"] = answer.DebtFreeDate;
        else
            document["Reason"] = Cp1252ToUtf8(answer.Reason);
        AddChangesJson(document, plan, startYear);
        out << JsonText(document);
        return status::Ok;
    }
    out << GoalQuestion(answer) << " (" << TerminalText(o.plan) << ")\n\n";
    out << "Order           " << OrderTitle(order) << '\n';
    if (answer.Reached) {
        out << "Pledge Needed   " << answer.PledgeNeeded << " a month\n";
        out << "Debt Free Date  " << answer.DebtFreeDate << '\n';
    } else {
        out << "Pledge Needed   none\n";
        out << "Reason          " << TerminalText(Cp1252ToUtf8(answer.Reason)) << '\n';
    }
    return status::Ok;
}

// ---------------------------------------------------------------- sweep

int sweep(const Options& o, const PlanValues& plan, int startYear, std::ostream& out)
{
    const CompareOptions& c = o.compare;
    const PayoffOrder order = c.order.value_or(OrderOfStrategy(plan.Strategy));
    const std::vector<SweepPoint> points = SweepPledges(
        PlanInOrder(plan, order), static_cast<std::int16_t>(startYear), c.fromCents, c.toCents, c.stepCents);
    auto pledge = [](const SweepPoint& p) {
        // Turns cents into dollars for PledgeText: 1250 becomes 12.5.
        return PledgeText(static_cast<long double>(p.PledgeCents) / 100.0L);
    };
    if (o.json) {
        // JsonText of the array of rows, written a row at a time.
        std::string text = "[";
        for (const SweepPoint& p : points) {
            Json row = Json::object();
            row["Pledge"] = pledge(p);
            const Json fields = FieldsObject(p.Texts);
            for (const auto& [key, value] : fields.items())
                row[key] = value;
            // A size above 1 means a row already follows the "[", so a comma is needed. Each row
            // is written at depth 1 so its fields indent under the array. An empty sweep prints
            // "[]".
            if (text.size() > 1)
                text += ',';
            text += JsonElementText(row, 1);
        }
        text += "]\n";
        out << text;
        return status::Ok;
    }
    // RFC 4180, as the schedule: CRLF line ends, fields quoted where they must be.
    std::string header = "Pledge";
    // The header takes its keys from the first point only. An empty sweep prints a header of
    // "Pledge" alone and no rows.
    if (!points.empty())
        for (const auto& [key, text] : points.front().Texts.Rows())
            header += "," + key;
    out << header << "\r\n";
    for (const SweepPoint& p : points) {
        std::string row = CsvField(pledge(p));
        for (const auto& [key, text] : p.Texts.Rows())
            row += "," + CsvField(Cp1252ToUtf8(text));
        out << row << "\r\n";
    }
    return status::Ok;
}

} // namespace

// Lets CheckCompareOptions skip the checks for every other command.
bool IsCompareCommand(const std::string& command)
{
    return command == "compare" || command == "goal" || command == "sweep";
}

std::string CheckCompareOptions(const std::string& command, const std::string& by,
                                const std::optional<std::string>& order, const std::string& pledges,
                                CompareOptions& into)
{
    if (!IsCompareCommand(command))
        return "";
    if (order) { // given, if only as "": an empty order is no order
        into.order = OrderOfKey(*order);
        if (!into.order)
            return "--strategy needs apr, quick, balance or custom, not \"" + *order + "\"";
    }
    // An absent --by arrives as "", which fails readBy's shape check, so goal cannot run without
    // --by. compare checks only --strategy.
    if (command == "goal")
        return readBy(by, into);
    if (command == "sweep")
        return readPledges(pledges, into);
    return "";
}

int RunCompareCommand(const Options& o, const PlanValues& plan, int startYear, std::ostream& out)
{
    // Any command other than compare or goal falls through to sweep, so the caller must check
    // IsCompareCommand before calling this.
    if (o.command == "compare")
        return compare(o, plan, startYear, out);
    if (o.command == "goal")
        return goal(o, plan, startYear, out);
    return sweep(o, plan, startYear, out);
}

} // namespace pq::cli
