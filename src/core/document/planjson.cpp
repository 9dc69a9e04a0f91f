// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/planjson.h"

#include "core/document/planamounts.h"
#include "core/entry/creditorinput.h"
#include "core/plan/plannedchanges.h"
#include "core/text/codepage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <set>
#include <vector>

namespace pq {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kLongestName = ShortString<12>::Capacity;

// The strategy and repayment-plan bytes by their names in the file, in byte order.
constexpr std::array<std::string_view, 3> kStrategyNames = {"apr", "quick", "custom"};
constexpr std::array<std::string_view, 2> kRepaymentNames = {"immediate", "deferred"};
// The kinds of planned change by their names in the file, in ChangeKind's order.
constexpr std::array<std::string_view, 3> kChangeKindNames = {"extra", "pledge", "rate"};

std::string_view withoutByteOrderMark(std::string_view bytes)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

// "line 3, column 14" of a byte offset (both counted from 1, columns in bytes).
std::string lineAndColumn(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
    const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t column =
        lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where a value lies in the document: "creditors[2].apr" (items counted from 1).
std::string placeOf(const std::string& parent, std::string_view key)
{
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string itemPlace(const std::string& parent, std::size_t index)
{
    return parent + "[" + std::to_string(index + 1) + "]";
}

[[noreturn]] void refuse(const std::string& place, const std::string& reason)
{
    throw PlanJsonError(place.empty() ? reason : place + ": " + reason);
}

// Follows the parser through the document to refuse, as they come, a key given twice in one
// object and objects or arrays nested too deep, naming where.
class StructureGuard {
public:
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed)
    {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            if (m_frames.size() >= static_cast<std::size_t>(PlanJsonDeepest))
                refuse(childPlace(), "objects and arrays are nested more than " +
                                         std::to_string(PlanJsonDeepest) + " deep; no plan is");
            m_frames.push_back({event == Json::parse_event_t::array_start, childPlace(), {}, 0, {}});
            break;
        case Json::parse_event_t::key: {
            Frame& top = m_frames.back();
            top.lastKey = parsed.get<std::string>();
            if (!top.keys.insert(top.lastKey).second)
                refuse(placeOf(top.place, top.lastKey), "the key is given twice in one object");
            break;
        }
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            m_frames.pop_back();
            itemDone();
            break;
        case Json::parse_event_t::value: itemDone(); break;
        }
        return true;
    }

private:
    struct Frame {
        bool array = false;
        std::string place;
        std::set<std::string> keys;
        std::size_t items = 0;
        std::string lastKey;
    };

    std::string childPlace() const
    {
        if (m_frames.empty())
            return {};
        const Frame& top = m_frames.back();
        return top.array ? itemPlace(top.place, top.items) : placeOf(top.place, top.lastKey);
    }
    void itemDone()
    {
        if (!m_frames.empty() && m_frames.back().array)
            ++m_frames.back().items;
    }

    std::vector<Frame> m_frames;
};

const char* typeName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::null: return "null";
    default: return "a number";
    }
}

[[noreturn]] void wrongType(const std::string& place, const char* expected, const Json& value)
{
    refuse(place, std::string(expected) + " is expected, not " + typeName(value));
}

// The keys of an object: each known one (the required ones present), no other.
void checkKeys(const Json& object, const std::string& place, std::initializer_list<std::string_view> required,
               std::initializer_list<std::string_view> optional)
{
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        const auto known = [&](std::initializer_list<std::string_view> keys) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        if (!known(required) && !known(optional))
            refuse(placeOf(place, key), "the key is unknown to this version of Payquell");
    }
    for (std::string_view key : required)
        if (!object.contains(key))
            refuse(place.empty() ? std::string("the plan") : place,
                   "the key \"" + std::string(key) + "\" is missing");
}

const Json& member(const Json& object, std::string_view key)
{
    return object.at(std::string(key));
}

int integerIn(const Json& value, const std::string& place, int lowest, int highest)
{
    if (!value.is_number_integer())
        wrongType(place, "a whole number", value);
    const bool negative = value.is_number_unsigned() ? false : value.get<std::int64_t>() < 0;
    const std::int64_t n = negative ? value.get<std::int64_t>()
                                    : static_cast<std::int64_t>(std::min<std::uint64_t>(
                                          value.get<std::uint64_t>(), static_cast<std::uint64_t>(INT64_MAX)));
    if (n < lowest || n > highest)
        refuse(place, "must be from " + std::to_string(lowest) + " to " + std::to_string(highest) + ", not " +
                          value.dump());
    return static_cast<int>(n);
}

// A number as a 6-byte real. Non-finite numbers (1e999 reads as infinity) and numbers the
// real cannot hold are refused.
Real6 realOf(const Json& value, const std::string& place)
{
    if (!value.is_number())
        wrongType(place, "a number", value);
    const double number = value.get<double>();
    if (!std::isfinite(number))
        refuse(place, "the number is not finite; no plan holds it");
    try {
        return Real6(static_cast<long double>(number));
    } catch (const Real6Overflow&) {
        refuse(place, "the number is more than a plan can hold");
    }
}

template <std::size_t N>
std::uint8_t choiceOf(const Json& value, const std::string& place,
                      const std::array<std::string_view, N>& names)
{
    std::string list;
    for (std::size_t i = 0; i < N; ++i)
        list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + ("\"" + std::string(names[i]) + "\"");
    if (!value.is_string())
        wrongType(place, ("one of " + list).c_str(), value);
    const std::string& text = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text)
            return static_cast<std::uint8_t>(i);
    refuse(place, "must be " + list);
}

void readCreditor(const Json& item, const std::string& place, PlanValues& plan, int slot)
{
    if (!item.is_object())
        wrongType(place, "an object", item);
    checkKeys(item, place, {"name", "kind", "apr", "balance", "payment"}, {"paymentFloor", "payoffRatio"});

    const Json& name = member(item, "name");
    const std::string namePlace = placeOf(place, "name");
    if (!name.is_string())
        wrongType(namePlace, "a text", name);
    const std::optional<std::string> bytes = Utf8ToCp1252(name.get_ref<const std::string&>());
    if (!bytes)
        refuse(namePlace, "the name holds a character the plan's code page (Windows-1252) does not have");
    if (bytes->size() > kLongestName)
        refuse(namePlace, "the name is longer than 12 characters");
    plan.CreditorName[slot] = *bytes;

    const Json& kindValue = member(item, "kind");
    const std::string kindPlace = placeOf(place, "kind");
    if (!kindValue.is_string() || (kindValue != "card" && kindValue != "loan")) {
        if (!kindValue.is_string())
            wrongType(kindPlace, "\"card\" or \"loan\"", kindValue);
        refuse(kindPlace, "must be \"card\" or \"loan\"");
    }
    const bool card = kindValue == "card";
    plan.CreditorKind[slot] = card ? kind::CreditCard : kind::LoanMortgage;

    plan.Apr[slot] = realOf(member(item, "apr"), placeOf(place, "apr"));
    plan.Balance[slot] = realOf(member(item, "balance"), placeOf(place, "balance"));
    plan.Payment[slot] = realOf(member(item, "payment"), placeOf(place, "payment"));
    if (item.contains("paymentFloor"))
        plan.PaymentCap[slot] = realOf(member(item, "paymentFloor"), placeOf(place, "paymentFloor"));
    else if (card)
        refuse(place, "the key \"paymentFloor\" is missing (a card has one)");
    else
        plan.PaymentCap[slot] = plan.Payment[slot]; // a loan's floor is its payment
    if (item.contains("payoffRatio"))
        plan.PayoffRatio[slot] = realOf(member(item, "payoffRatio"), placeOf(place, "payoffRatio"));
    else
        plan.PayoffRatio[slot] = PayoffRatioOf(plan.Payment[slot], plan.Balance[slot]);
}

// One planned change: its month as "YYYY-MM", its kind, and the amount (an extra payment,
// above 0; a pledge, 0 or more: each as the creditor dialog keeps an amount) or, for a rate
// change, the creditor's position in the list and the APR (0 to 100). The plan's creditors
// are read, with their ids in list order.
PlannedChange readChange(const Json& item, const std::string& place, const PlanValues& plan)
{
    if (!item.is_object())
        wrongType(place, "an object", item);
    if (!item.contains("kind"))
        refuse(place, "the key \"kind\" is missing");
    PlannedChange change;
    change.Kind = static_cast<ChangeKind>(choiceOf(item["kind"], placeOf(place, "kind"), kChangeKindNames));
    const bool rate = change.Kind == ChangeKind::RateChange;
    if (rate)
        checkKeys(item, place, {"month", "kind", "creditor", "apr"}, {});
    else
        checkKeys(item, place, {"month", "kind", "amount"}, {});

    const Json& month = member(item, "month");
    const std::string monthPlace = placeOf(place, "month");
    if (!month.is_string())
        wrongType(monthPlace, "a month as \"YYYY-MM\"", month);
    const std::optional<CalendarMonth> when = ReadChangeMonth(month.get_ref<const std::string&>());
    if (!when)
        refuse(monthPlace, "must be a month as \"YYYY-MM\" in the years " + std::to_string(MinChangeYear) +
                               " to " + std::to_string(MaxChangeYear) + ", not " + month.dump());
    change.When = *when;

    if (rate) {
        const int position = integerIn(member(item, "creditor"), placeOf(place, "creditor"), 1,
                                       std::max<int>(plan.CreditorCount, 1));
        if (plan.CreditorCount == 0)
            refuse(placeOf(place, "creditor"), "the plan lists no creditors");
        change.Creditor = plan.CreditorId[position];
        change.Amount = realOf(member(item, "apr"), placeOf(place, "apr"));
        if (change.Amount.value() < 0.0L || change.Amount.value() > LargestApr)
            refuse(placeOf(place, "apr"), "the rate is outside 0 to 100%");
        return change;
    }
    const std::string amountPlace = placeOf(place, "amount");
    change.Amount = realOf(member(item, "amount"), amountPlace);
    const long double amount = change.Amount.value();
    if (change.Kind == ChangeKind::ExtraPayment && !(amount > 0.0L))
        refuse(amountPlace, "an extra payment is more than $0.00");
    if (amount < 0.0L)
        refuse(amountPlace, "the pledge is below zero");
    if (!AmountFitsAList(amount))
        refuse(amountPlace, "the amount is more than a plan can hold");
    return change;
}

// The planned changes, in the order listed: where changes of one kind (and creditor) take
// effect in the same month, the last one listed counts.
PlannedChanges readChanges(const Json& changes, const PlanValues& plan)
{
    if (!changes.is_array())
        wrongType("changes", "an array", changes);
    PlannedChanges read;
    read.reserve(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i)
        read.push_back(readChange(changes[i], itemPlace("changes", i), plan));
    return read;
}

// The section the progress records will fill: this version holds it empty and reads no
// entries in it.
void readProgress(const Json& root)
{
    if (root.contains("progress")) {
        const Json& progress = member(root, "progress");
        if (!progress.is_object())
            wrongType("progress", "an object", progress);
        checkKeys(progress, "progress", {}, {"baseline", "records"});
        if (progress.contains("baseline") && !progress["baseline"].is_null())
            refuse("progress.baseline", "this version of Payquell does not read progress records");
        if (progress.contains("records")) {
            const Json& records = progress["records"];
            if (!records.is_array())
                wrongType("progress.records", "an array", records);
            if (!records.empty())
                refuse("progress.records", "this version of Payquell does not read progress records");
        }
    }
}

// The shortest decimal (up to six places) that reads back as exactly this 6-byte real, or
// the real itself when none does (a 6-byte real is always exactly a double, and the writer
// prints a double in the shortest form that reads back as it).
double exactNumber(const Real6& real)
{
    const double value = static_cast<double>(real.value());
    for (int places = 0; places <= 6; ++places) {
        std::array<char, 80> text{};
        const auto written =
            std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, places);
        if (written.ec != std::errc())
            break;
        double candidate = 0.0;
        if (std::from_chars(text.data(), written.ptr, candidate).ec != std::errc())
            break;
        try {
            if (Real6::round(static_cast<long double>(candidate)) == real.value())
                return candidate;
        } catch (const Real6Overflow&) {
            break;
        }
    }
    return value;
}

} // namespace

bool LooksLikePlanJson(std::string_view bytes)
{
    bytes = withoutByteOrderMark(bytes);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '{';
}

PlanJsonContents ReadPlanJson(std::string_view bytes)
{
    if (bytes.size() > PlanJsonMostBytes)
        refuse({}, "the file is larger than " + std::to_string(PlanJsonMostBytes / 1024) +
                       " kB; no plan is nearly that large");
    const std::string_view text = withoutByteOrderMark(bytes);
    if (const std::size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos)
        refuse(lineAndColumn(text, bad), "the text is not UTF-8");

    Json root;
    try {
        root = Json::parse(text.begin(), text.end(), StructureGuard());
    } catch (const Json::parse_error& e) {
        // What the parser says, without its own prefix and without the bytes it last read.
        std::string reason = e.what();
        if (const std::size_t colon = reason.find(": "); colon != std::string::npos)
            reason.erase(0, colon + 2);
        if (const std::size_t lastRead = reason.find("; last read"); lastRead != std::string::npos)
            reason.erase(lastRead);
        refuse(lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1),
               "the JSON is not well formed (" + reason + ")");
    } catch (const Json::out_of_range& e) {
        // A number too large for any finite value ("1e999"): the parser names the number,
        // and its first place in the text is where it stands.
        const std::string message = e.what();
        const std::size_t open = message.find('\'');
        const std::size_t close = message.rfind('\'');
        std::string place;
        if (open != std::string::npos && close > open)
            if (const std::size_t at = text.find(message.substr(open + 1, close - open - 1));
                at != std::string::npos)
                place = lineAndColumn(text, at);
        refuse(place, "the number is not finite; no plan holds it");
    }
    if (!root.is_object())
        refuse({}, "the file holds no JSON object, so it is no Payquell plan");

    // The tag and the version first: a file of another kind or of a newer Payquell is told
    // as such, not as a list of keys this version does not know.
    if (!root.contains("format"))
        refuse({}, "the key \"format\" is missing, so the file is no Payquell plan");
    if (root["format"] != PlanJsonTag)
        refuse("format",
               "the file is no Payquell plan (the tag is not \"" + std::string(PlanJsonTag) + "\")");
    if (!root.contains("version"))
        refuse({}, "the key \"version\" is missing");
    const Json& version = root["version"];
    if (!version.is_number_integer())
        wrongType("version", "a whole number", version);
    if (version.is_number_unsigned()
            ? version.get<std::uint64_t>() > static_cast<std::uint64_t>(PlanJsonVersion)
            : version.get<std::int64_t>() > PlanJsonVersion)
        refuse("version", "the plan was saved in format version " + version.dump() +
                              " by a newer Payquell; this version reads format version " +
                              std::to_string(PlanJsonVersion));
    if (version.get<std::int64_t>() < 1)
        refuse("version", version.dump() + " is no version of this format");

    checkKeys(
        root, {},
        {"format", "version", "startMonth", "startYear", "strategy", "repaymentPlan", "pledge", "creditors"},
        {"changes", "progress"});

    PlanJsonContents contents;
    PlanValues& plan = contents.values;
    ClearPlan(plan, FixedClock(CalendarDate{}));
    plan.CreditorKind.fill(kind::Unused);
    plan.StartMonth = static_cast<std::int16_t>(integerIn(root["startMonth"], "startMonth", 1, 12));
    contents.startYear =
        static_cast<std::int16_t>(integerIn(root["startYear"], "startYear", FirstStartYear, LastStartYear));
    plan.Strategy = choiceOf(root["strategy"], "strategy", kStrategyNames);
    plan.RepaymentPlan = choiceOf(root["repaymentPlan"], "repaymentPlan", kRepaymentNames);
    plan.PledgeMoney = realOf(root["pledge"], "pledge");

    const Json& creditors = root["creditors"];
    if (!creditors.is_array())
        wrongType("creditors", "an array", creditors);
    if (creditors.size() > static_cast<std::size_t>(MaxCreditors))
        refuse("creditors", std::to_string(creditors.size()) + " creditors; a plan holds at most " +
                                std::to_string(MaxCreditors));
    for (std::size_t i = 0; i < creditors.size(); ++i)
        readCreditor(creditors[i], itemPlace("creditors", i), plan, static_cast<int>(i) + 1);
    plan.CreditorCount = static_cast<std::int16_t>(creditors.size());
    if (root.contains("changes"))
        plan.Changes = readChanges(root["changes"], plan);
    readProgress(root);

    if (const auto refusal = AmountNoPlanHolds(plan))
        refuse({}, *refusal);
    return contents;
}

std::string PlanJsonText(const PlanValues& plan, std::int16_t startYear)
{
    Json root = Json::object();
    root["format"] = PlanJsonTag;
    root["version"] = PlanJsonVersion;
    root["startMonth"] = std::clamp<int>(plan.StartMonth, 1, 12);
    root["startYear"] = startYear;
    root["strategy"] = kStrategyNames[std::min<std::size_t>(plan.Strategy, kStrategyNames.size() - 1)];
    root["repaymentPlan"] = kRepaymentNames[plan.RepaymentPlan == repayment::Immediate ? 0 : 1];
    root["pledge"] = exactNumber(plan.PledgeMoney);
    Json creditors = Json::array();
    const int count = std::clamp<int>(plan.CreditorCount, 0, MaxCreditors);
    for (int slot = 1; slot <= count; ++slot) {
        Json creditor = Json::object();
        const bool card = plan.CreditorKind[slot] != kind::LoanMortgage;
        creditor["name"] = Cp1252ToUtf8(plan.CreditorName[slot].view());
        creditor["kind"] = card ? "card" : "loan";
        creditor["apr"] = exactNumber(plan.Apr[slot]);
        creditor["balance"] = exactNumber(plan.Balance[slot]);
        creditor["payment"] = exactNumber(plan.Payment[slot]);
        // What a reader takes when the key is left out is left out: a loan's floor is its
        // payment, and the payoff ratio is payment / balance.
        if (card || plan.PaymentCap[slot].value() != plan.Payment[slot].value())
            creditor["paymentFloor"] = exactNumber(plan.PaymentCap[slot]);
        const Real6 ratio = PayoffRatioOf(plan.Payment[slot], plan.Balance[slot]);
        if (plan.PayoffRatio[slot].value() != ratio.value())
            creditor["payoffRatio"] = exactNumber(plan.PayoffRatio[slot]);
        creditors.push_back(std::move(creditor));
    }
    root["creditors"] = std::move(creditors);
    Json changes = Json::array();
    for (const PlannedChange& change : plan.Changes) {
        Json item = Json::object();
        item["month"] = ChangeMonthText(change.When);
        item["kind"] = kChangeKindNames[static_cast<std::size_t>(change.Kind)];
        if (change.Kind == ChangeKind::RateChange) {
            // Its creditor by position in the list; a change whose creditor has left the list
            // applies to nothing and is not written.
            const int position = CreditorSlotOf(plan, change.Creditor);
            if (position == 0)
                continue;
            item["creditor"] = position;
            item["apr"] = exactNumber(change.Amount);
        } else {
            item["amount"] = exactNumber(change.Amount);
        }
        changes.push_back(std::move(item));
    }
    root["changes"] = std::move(changes);
    root["progress"] = Json{{"baseline", nullptr}, {"records", Json::array()}};
    return root.dump(2) + "\n";
}

} // namespace pq
