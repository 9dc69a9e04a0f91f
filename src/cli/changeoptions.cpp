// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/changeoptions.h"

#include "core/text/codepage.h"

#include <cmath>

namespace pq::cli {

namespace {

std::string kindText(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::ExtraPayment: return "extra payment";
    case ChangeKind::PledgeChange: return "pledge change";
    case ChangeKind::RateChange: return "rate change";
    }
    // Reached only by a value outside the three named kinds, which then lists with an empty kind.
    return "";
}

// "K", 1 to 30 digits-only; 0 when the text is no such number.
int creditorNumber(const std::string& text)
{
    // At most two characters keeps stoi within int range. "0" and "00" give 0 and are refused like
    // any non-number, and a value above MaxCreditors is refused as well: "07" gives 7, "123" gives
    // 0.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int k = std::stoi(text);
    return k <= MaxCreditors ? k : 0;
}

} // namespace

std::string ReadChangeOption(const std::string& option, const std::string& text, ChangeOption& into)
{
    const bool rate = option == "--rate";
    const std::string shape = rate ? "K:YYYY-MM:APR" : "YYYY-MM:AMOUNT";
    const std::string quoted = option + " \"" + text + "\"";
    // Cleared first, so a refused text leaves no field from an earlier call. given is set before
    // parsing, for later messages.
    into = ChangeOption{};
    into.given = option + " " + text;
    std::string rest = text;
    if (rate) {
        // For --rate the text is split at its first two colons: "4:2027-07:24.99" gives K "4",
        // month "2027-07" and amount "24.99". Everything after the second colon is the amount,
        // colons included.
        const std::size_t colon = rest.find(':');
        if (colon == std::string::npos)
            return quoted + ": needs " + shape;
        into.creditor = creditorNumber(rest.substr(0, colon));
        if (into.creditor == 0)
            return quoted + ": K is not a creditor number (1 to the plan's creditor count)";
        rest = rest.substr(colon + 1);
    }
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos)
        return quoted + ": needs " + shape;
    const auto month = ReadChangeMonth(rest.substr(0, colon));
    if (!month)
        return quoted + ": the month is not YYYY-MM (1900-01 to 9999-12)";
    const std::string amount = rest.substr(colon + 1);
    into.change.When = *month;
    if (rate) {
        // The APR text is read twice: ReadChangeMoney decides its form and gives the value, and
        // ReadChangeRate checks only the 0 to 100 range.
        const auto apr = ReadChangeMoney(amount);
        if (!apr)
            return quoted + ": the APR is not a number (digits with at most one point)";
        if (!ReadChangeRate(amount))
            return quoted + ": the APR is outside 0 to 100";
        into.change.Kind = ChangeKind::RateChange;
        into.change.Amount = *apr;
        return "";
    }
    const auto money = ReadChangeMoney(amount);
    if (!money)
        return quoted + ": the amount is not money (dollars and cents, digits with at most one point)";
    if (option == "--extra") {
        // A zero amount is refused for --extra. Any option other than --rate and --extra becomes a
        // pledge change, where 0 passes.
        if (!(money->value() > 0.0L))
            return quoted + ": an extra payment must be above 0";
        into.change.Kind = ChangeKind::ExtraPayment;
    } else {
        into.change.Kind = ChangeKind::PledgeChange;
    }
    into.change.Amount = *money;
    return "";
}

std::string ApplyChangeOptions(const std::vector<ChangeOption>& options, bool noChanges, PlanValues& ordered,
                               PlanValues& asFiled)
{
    PlannedChanges changes = noChanges ? PlannedChanges{} : ordered.Changes;
    for (const ChangeOption& o : options) {
        PlannedChange change = o.change;
        if (change.Kind == ChangeKind::RateChange) {
            // K can only be checked here, against the loaded plan. On this refusal neither plan's
            // Changes is touched. The message splits given at its first space to rebuild the same
            // quoted form ReadChangeOption uses.
            if (o.creditor > ordered.CreditorCount)
                return o.given.substr(0, o.given.find(' ')) + " \"" + o.given.substr(o.given.find(' ') + 1) +
                       "\": K must be from 1 to " + std::to_string(ordered.CreditorCount) +
                       " (the plan's creditor count)";
            // The change keeps the id of the creditor in slot K of the strategy order, not K
            // itself, so the same list also serves asFiled, whose slots follow the file's order.
            change.Creditor = ordered.CreditorId[o.creditor];
        }
        changes.push_back(change);
    }
    // Both plans receive the list only after every option has passed.
    ordered.Changes = changes;
    asFiled.Changes = changes;
    return "";
}

Json ChangesJson(const PlanValues& plan, int startYear)
{
    Json list = Json::array();
    for (const PlannedChange& c : plan.Changes) {
        Json item = Json::object();
        item["Month"] = ChangeMonthText(c.When);
        item["Kind"] = kindText(c.Kind);
        const int slot = c.Kind == ChangeKind::RateChange ? CreditorSlotOf(plan, c.Creditor) : 0;
        item["Creditor"] = slot > 0 ? Cp1252ToUtf8(plan.CreditorName[slot].str()) : std::string();
        // Cents, as the nearest double: 24.99, never the 6-byte real's 24.990000000000236.
        item["Amount"] = std::round(static_cast<double>(c.Amount.value()) * 100.0) / 100.0;
        // A rate change whose creditor has no slot in the plan gets an empty name and is never
        // marked used, whatever its month.
        item["Used"] = ChangeIsUsed(c, plan.StartMonth, static_cast<std::int16_t>(startYear)) &&
                       (c.Kind != ChangeKind::RateChange || slot > 0);
        list.push_back(std::move(item));
    }
    return list;
}

void AddChangesJson(Json& document, const PlanValues& plan, int startYear)
{
    if (!plan.Changes.empty())
        document["Changes"] = ChangesJson(plan, startYear);
}

} // namespace pq::cli
