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

// A UTF-8 byte order mark. A file may begin with it; it is cut off before the size is measured
// against nothing else, so the UTF-8 check, the parser and every line and column reported count
// from the byte after it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The longest creditor name in Windows-1252 bytes, the capacity of the short string that holds it;
// the refusals call it 12 characters, and names are measured after conversion, not in their UTF-8
// bytes.
constexpr std::size_t kLongestName = ShortString<12>::Capacity;

// The strategy and repayment-plan bytes by their names in the file, in byte order.
constexpr std::array<std::string_view, 3> kStrategyNames = {"apr", "quick", "custom"};
// In each of these arrays the index is the byte kept in the plan: choiceOf returns it on reading
// and writePlanKeys indexes with it on writing. The writer maps repayment::Immediate to index 0
// and every other byte to index 1.
constexpr std::array<std::string_view, 2> kRepaymentNames = {"immediate", "deferred"};
// The kinds of planned change by their names in the file, in ChangeKind's order.
constexpr std::array<std::string_view, 3> kChangeKindNames = {"extra", "pledge", "rate"};

// Only a mark at the very start is removed; one further in stays part of the text. An empty or
// shorter view fails the comparison and comes back unchanged.
std::string_view withoutByteOrderMark(std::string_view bytes)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

// "line 3, column 14" of a byte offset (both counted from 1, columns in bytes).
std::string lineAndColumn(std::string_view text, std::size_t offset)
{
    // An offset past the end, such as a parser position after the last byte, is clamped, so every
    // newline in the text is counted.
    offset = std::min(offset, text.size());
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
    const std::size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    // With no newline before the offset, or at offset 0, the column is the offset plus one: offset
    // 1 in "ab" is column 2.
    const std::size_t column =
        lineStart == std::string_view::npos || offset == 0 ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where a value lies in the document: "creditors[2].apr" (items counted from 1).
std::string placeOf(const std::string& parent, std::string_view key)
{
    // The root's place is empty, so its keys are named bare ("startMonth"), and nested keys join
    // with a dot ("progress" and "baseline" give "progress.baseline").
    return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

// Takes a zero-based index and names it from 1: index 2 under "creditors" gives "creditors[3]".
std::string itemPlace(const std::string& parent, std::size_t index)
{
    return parent + "[" + std::to_string(index + 1) + "]";
}

// Every refusal of the reader is a PlanJsonError whose message is "place: reason", or the reason
// alone at the root, e.g. "creditors[1].apr: a number is expected, not a text".
[[noreturn]] void refuse(const std::string& place, const std::string& reason)
{
    throw PlanJsonError(place.empty() ? reason : place + ": " + reason);
}

// Follows the parser through the document to refuse, as they come, a key given twice in one
// object and objects or arrays nested too deep, naming where.
class StructureGuard {
public:
    // Called by the parser for each event; the library's depth argument is unused because the
    // frame stack tracks nesting and places. Returning true keeps every value, so the guard only
    // refuses and never filters.
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed)
    {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // Checked before the new frame is pushed and the root object takes a frame, so at most
            // PlanJsonDeepest containers can be open at once, root included; the next one is
            // refused at the place it would have had.
            if (m_frames.size() >= static_cast<std::size_t>(PlanJsonDeepest))
                refuse(childPlace(), "objects and arrays are nested more than " +
                                         std::to_string(PlanJsonDeepest) + " deep; no plan is");
            // The place is taken before the push, while the parent is on top: an array's item
            // count is still the new item's zero-based index, and an object's last key is the key
            // this container is the value of.
            m_frames.push_back({event == Json::parse_event_t::array_start, childPlace(), {}, 0, {}});
            break;
        case Json::parse_event_t::key: {
            Frame& top = m_frames.back();
            // On a key event the parser passes the key text in `parsed`; it names the place of the
            // value that follows and of any container opened as that value.
            top.lastKey = parsed.get<std::string>();
            // The set holds each key seen in this object, so a repeated key is refused at its
            // second appearance, before the library merges the two.
            if (!top.keys.insert(top.lastKey).second)
                refuse(placeOf(top.place, top.lastKey), "the key is given twice in one object");
            break;
        }
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            // The closed frame is popped first, so the finished container then counts as one item
            // of the array that holds it.
            m_frames.pop_back();
            itemDone();
            break;
        // A finished scalar also counts as an item when its parent is an array; in an object
        // nothing is counted, since places there come from keys.
        case Json::parse_event_t::value: itemDone(); break;
        }
        return true;
    }

private:
    // One open object or array: `keys` and `lastKey` serve objects only, `items` arrays only, and
    // `place` is where the container itself stands.
    struct Frame {
        bool array = false;
        std::string place;
        std::set<std::string> keys;
        std::size_t items = 0;
        std::string lastKey;
    };

    // At the root no frame is open yet, so the root object gets an empty place.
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
    // Every kind of number (signed, unsigned or floating) falls to the default, so messages say "a
    // number" whatever its form.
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
    // Builds "expected is expected, not found" at the place, e.g. "version: a whole number is
    // expected, not a text".
    refuse(place, std::string(expected) + " is expected, not " + typeName(value));
}

// The keys of an object: each known one (the required ones present), no other.
void checkKeys(const Json& object, const std::string& place, std::initializer_list<std::string_view> required,
               std::initializer_list<std::string_view> optional)
{
    // Unknown keys are sought first, in the order the file lists them (an ordered_json keeps it),
    // so a misspelt key is named as unknown rather than reported as the missing key it was meant
    // to be.
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        const auto known = [&](std::initializer_list<std::string_view> keys) {
            return std::find(keys.begin(), keys.end(), key) != keys.end();
        };
        if (!known(required) && !known(optional))
            refuse(placeOf(place, key), "the key is unknown to this version of Payquell");
    }
    // Missing keys are reported next, in the order of the required list, at the object's own
    // place; at the root that place reads "the plan".
    for (std::string_view key : required)
        if (!object.contains(key))
            refuse(place.empty() ? std::string("the plan") : place,
                   "the key \"" + std::string(key) + "\" is missing");
}

// Used only for keys checkKeys has already confirmed present; `at` throws the library's
// out_of_range for an absent key.
const Json& member(const Json& object, std::string_view key)
{
    return object.at(std::string(key));
}

// Only JSON integers pass: "3.0" is parsed as a floating number and refused as not whole. The
// message shows the value as written in the file, via dump.
int integerIn(const Json& value, const std::string& place, int lowest, int highest)
{
    if (!value.is_number_integer())
        wrongType(place, "a whole number", value);
    // The library keeps a non-negative literal as unsigned, so the sign is tested first; reading a
    // large unsigned value as int64 would wrap to a negative number.
    const bool negative = value.is_number_unsigned() ? false : value.get<std::int64_t>() < 0;
    // Unsigned values above INT64_MAX are clamped to it: 18446744073709551615 becomes INT64_MAX,
    // still above any highest bound, and is refused with its own digits.
    const std::int64_t n = negative ? value.get<std::int64_t>()
                                    : static_cast<std::int64_t>(std::min<std::uint64_t>(
                                          value.get<std::uint64_t>(), static_cast<std::uint64_t>(INT64_MAX)));
    if (n < lowest || n > highest)
        refuse(place, "must be from " + std::to_string(lowest) + " to " + std::to_string(highest) + ", not " +
                          value.dump());
    // The cast cannot lose digits, since n lies between two int bounds.
    return static_cast<int>(n);
}

// A number as a 6-byte real. Non-finite numbers (1e999 reads as infinity) and numbers the
// real cannot hold are refused.
Real6 realOf(const Json& value, const std::string& place)
{
    // Integers and floating numbers are both accepted and read through a double; a JSON integer
    // with more digits than a double carries is rounded on the way.
    if (!value.is_number())
        wrongType(place, "a number", value);
    const double number = value.get<double>();
    // NaN and infinities are refused here, so Real6 is only ever given finite values.
    if (!std::isfinite(number))
        refuse(place, "the number is not finite; no plan holds it");
    // Real6 throws Real6Overflow for a value beyond its range; that becomes a refusal at the
    // value's place, and since refuse never returns, control never reaches the end of the function
    // without a value.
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
    // Builds the list of allowed names for the messages: three names give "\"apr\", \"quick\" or
    // \"custom\"", two give "\"immediate\" or \"deferred\"".
    std::string list;
    for (std::size_t i = 0; i < N; ++i)
        list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + ("\"" + std::string(names[i]) + "\"");
    if (!value.is_string())
        wrongType(place, ("one of " + list).c_str(), value);
    const std::string& text = value.get_ref<const std::string&>();
    // Matching is exact and case-sensitive ("APR" is refused); the index found is the byte
    // returned.
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text)
            return static_cast<std::uint8_t>(i);
    refuse(place, "must be " + list);
}

// One creditor of a plan. A baseline's creditor may name the creditor of the plan it is
// (`tracks`, its position in the plan's list, 1 to trackable): its id is put there, 0 without.
void readCreditor(const Json& item, const std::string& place, PlanValues& plan, int slot,
                  std::uint8_t* tracks = nullptr, int trackable = 0)
{
    // `tracks` is accepted as a key only for a baseline's creditor; on a plan's own creditor it is
    // refused as unknown.
    if (!item.is_object())
        wrongType(place, "an object", item);
    if (tracks)
        checkKeys(item, place, {"name", "kind", "apr", "balance", "payment"},
                  {"paymentFloor", "payoffRatio", "tracks"});
    else
        checkKeys(item, place, {"name", "kind", "apr", "balance", "payment"},
                  {"paymentFloor", "payoffRatio"});
    // The range 1 to trackable is never empty because readBaseline passes at least 1; an empty
    // plan is refused for a `tracks` afterwards, in readBaseline. Without the key, 0 is stored,
    // meaning no tracked creditor.
    if (tracks)
        *tracks =
            item.contains("tracks")
                ? static_cast<std::uint8_t>(integerIn(item["tracks"], placeOf(place, "tracks"), 1, trackable))
                : std::uint8_t{0};

    const Json& name = member(item, "name");
    const std::string namePlace = placeOf(place, "name");
    if (!name.is_string())
        wrongType(namePlace, "a text", name);
    // The name is measured in Windows-1252 bytes: "Café" is five UTF-8 bytes but four code-page
    // bytes, so it counts as four.
    const std::optional<std::string> bytes = Utf8ToCp1252(name.get_ref<const std::string&>());
    if (!bytes)
        refuse(namePlace, "the name holds a character the plan's code page (Windows-1252) does not have");
    if (bytes->size() > kLongestName)
        refuse(namePlace, "the name is longer than 12 characters");
    plan.CreditorName[slot] = *bytes;

    const Json& kindValue = member(item, "kind");
    const std::string kindPlace = placeOf(place, "kind");
    // A non-text kind gets the type message; a text other than "card" or "loan" gets the value
    // message. The comparisons are between JSON values, so only exact lowercase text matches.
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
    // The floor is kept in PaymentCap. A card must give it; a loan without it takes its payment,
    // which is the case the writer omits, so a written file reads back to the same values.
    if (item.contains("paymentFloor"))
        plan.PaymentCap[slot] = realOf(member(item, "paymentFloor"), placeOf(place, "paymentFloor"));
    else if (card)
        refuse(place, "the key \"paymentFloor\" is missing (a card has one)");
    else
        plan.PaymentCap[slot] = plan.Payment[slot]; // a loan's floor is its payment
    // Without the key the ratio is formed from payment and balance, the same formula the writer
    // compares against before leaving the key out.
    if (item.contains("payoffRatio"))
        plan.PayoffRatio[slot] = realOf(member(item, "payoffRatio"), placeOf(place, "payoffRatio"));
    else
        plan.PayoffRatio[slot] = PayoffRatioOf(plan.Payment[slot], plan.Balance[slot]);
}

// The "month" of an object (a planned change, a record): "YYYY-MM".
CalendarMonth monthOf(const Json& item, const std::string& place)
{
    // The month text is read by ReadChangeMonth; a malformed text, or a year outside MinChangeYear
    // to MaxChangeYear, is refused with the value as written in the file.
    const Json& month = member(item, "month");
    const std::string monthPlace = placeOf(place, "month");
    if (!month.is_string())
        wrongType(monthPlace, "a month as \"YYYY-MM\"", month);
    const std::optional<CalendarMonth> when = ReadChangeMonth(month.get_ref<const std::string&>());
    if (!when)
        refuse(monthPlace, "must be a month as \"YYYY-MM\" in the years " + std::to_string(MinChangeYear) +
                               " to " + std::to_string(MaxChangeYear) + ", not " + month.dump());
    return *when;
}

// One planned change: its month as "YYYY-MM", its kind, and the amount (an extra payment,
// above 0; a pledge, 0 or more: each as the creditor dialog keeps an amount) or, for a rate
// change, the creditor's position in the list and the APR (0 to 100). The plan's creditors
// are read, with their ids in list order.
PlannedChange readChange(const Json& item, const std::string& place, const PlanValues& plan)
{
    if (!item.is_object())
        wrongType(place, "an object", item);
    // The kind is read before the other keys are checked because it decides which keys are
    // allowed, so a change with an unknown kind is refused for its kind, not for its keys.
    if (!item.contains("kind"))
        refuse(place, "the key \"kind\" is missing");
    PlannedChange change;
    change.Kind = static_cast<ChangeKind>(choiceOf(item["kind"], placeOf(place, "kind"), kChangeKindNames));
    const bool rate = change.Kind == ChangeKind::RateChange;
    if (rate)
        checkKeys(item, place, {"month", "kind", "creditor", "apr"}, {});
    else
        checkKeys(item, place, {"month", "kind", "amount"}, {});

    change.When = monthOf(item, place);

    if (rate) {
        // The range is widened to at least 1 so integerIn gets a valid range; with no creditors a
        // position of 1 passes and is then refused by the next check, any other by integerIn.
        const int position = integerIn(member(item, "creditor"), placeOf(place, "creditor"), 1,
                                       std::max<int>(plan.CreditorCount, 1));
        if (plan.CreditorCount == 0)
            refuse(placeOf(place, "creditor"), "the plan lists no creditors");
        // The list position becomes the creditor's id, so readPlanKeys must have read the
        // creditors and set CreditorCount before the changes are read.
        change.Creditor = plan.CreditorId[position];
        // For a rate change the APR is kept in Amount and must lie from 0 to LargestApr.
        change.Amount = realOf(member(item, "apr"), placeOf(place, "apr"));
        if (change.Amount.value() < 0.0L || change.Amount.value() > LargestApr)
            refuse(placeOf(place, "apr"), "the rate is outside 0 to 100%");
        return change;
    }
    const std::string amountPlace = placeOf(place, "amount");
    change.Amount = realOf(member(item, "amount"), amountPlace);
    const long double amount = change.Amount.value();
    // An extra payment of exactly 0 is refused here; a pledge of 0 passes both checks. Any
    // negative amount reaching the next check is a pledge, since negative extras are refused
    // already.
    if (change.Kind == ChangeKind::ExtraPayment && !(amount > 0.0L))
        refuse(amountPlace, "an extra payment is more than $0.00");
    if (amount < 0.0L)
        refuse(amountPlace, "the pledge is below zero");
    // The last check bounds the amount by what a list can hold, as the creditor dialog keeps it.
    if (!AmountFitsAList(amount))
        refuse(amountPlace, "the amount is more than a plan can hold");
    return change;
}

// The planned changes, in the order listed: where changes of one kind (and creditor) take
// effect in the same month, the last one listed counts.
PlannedChanges readChanges(const Json& changes, const std::string& place, const PlanValues& plan)
{
    if (!changes.is_array())
        wrongType(place, "an array", changes);
    PlannedChanges read;
    // Changes keep the file's order, which decides the one that counts when two fall in the same
    // month.
    read.reserve(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i)
        read.push_back(readChange(changes[i], itemPlace(place, i), plan));
    return read;
}

// The plan's own keys of an object (the file itself, or a baseline under `place`). A
// baseline's creditors may track the plan's (`tracks`, up to `trackable`).
void readPlanKeys(const Json& object, const std::string& place, PlanValues& plan, std::int16_t& startYear,
                  SlotArray<std::uint8_t>* tracks = nullptr, int trackable = 0)
{
    // The plan is cleared against a fixed clock at a default date, so nothing of today or of the
    // plan being read into survives; every slot is then unused until a listed creditor fills it.
    // Callers must have run checkKeys, because the object's members are read with operator[].
    ClearPlan(plan, FixedClock(CalendarDate{}));
    plan.CreditorKind.fill(kind::Unused);
    plan.StartMonth =
        static_cast<std::int16_t>(integerIn(object["startMonth"], placeOf(place, "startMonth"), 1, 12));
    startYear = static_cast<std::int16_t>(
        integerIn(object["startYear"], placeOf(place, "startYear"), FirstStartYear, LastStartYear));
    plan.Strategy = choiceOf(object["strategy"], placeOf(place, "strategy"), kStrategyNames);
    plan.RepaymentPlan = choiceOf(object["repaymentPlan"], placeOf(place, "repaymentPlan"), kRepaymentNames);
    plan.PledgeMoney = realOf(object["pledge"], placeOf(place, "pledge"));

    const std::string creditorsPlace = placeOf(place, "creditors");
    const Json& creditors = object["creditors"];
    if (!creditors.is_array())
        wrongType(creditorsPlace, "an array", creditors);
    // The count is checked before any creditor is read, so an over-long list is refused by its
    // size and never writes past the last slot.
    if (creditors.size() > static_cast<std::size_t>(MaxCreditors))
        refuse(creditorsPlace, std::to_string(creditors.size()) + " creditors; a plan holds at most " +
                                   std::to_string(MaxCreditors));
    // Each plan creditor may be tracked by one baseline creditor only; creditors tracking nothing
    // (0) are not entered, so they may be many.
    std::set<std::uint8_t> tracked;
    for (std::size_t i = 0; i < creditors.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        std::uint8_t* tracking = tracks ? &(*tracks)[slot] : nullptr;
        readCreditor(creditors[i], itemPlace(creditorsPlace, i), plan, slot, tracking, trackable);
        if (tracking && *tracking != 0 && !tracked.insert(*tracking).second)
            refuse(placeOf(itemPlace(creditorsPlace, i), "tracks"),
                   "another creditor of the baseline tracks creditor " + std::to_string(*tracking));
    }
    // The count is set once every creditor is read and before the changes, since readChange finds
    // rate-change creditors by position in it.
    plan.CreditorCount = static_cast<std::int16_t>(creditors.size());
    if (object.contains("changes"))
        plan.Changes = readChanges(object["changes"], placeOf(place, "changes"), plan);
}

// Reads one baseline against the plan already read; readProgress is called only after readPlanKeys
// has filled that plan.
TrackingBaseline readBaseline(const Json& item, const std::string& place, const PlanValues& plan)
{
    if (!item.is_object())
        wrongType(place, "an object", item);
    checkKeys(item, place, {"startMonth", "startYear", "strategy", "repaymentPlan", "pledge", "creditors"},
              {"changes"});
    TrackingBaseline baseline;
    SlotArray<std::uint8_t> positions;
    // trackable is at least 1, so integerIn always has a range; tracks against an empty plan are
    // refused just below.
    readPlanKeys(item, place, baseline.Values, baseline.StartYear, &positions,
                 std::max<int>(plan.CreditorCount, 1));
    // Each baseline must pass the same amount checks as the plan itself.
    if (const auto refusal = AmountNoPlanHolds(baseline.Values))
        refuse(place, *refusal);
    for (int slot = 1; slot <= baseline.Values.CreditorCount; ++slot) {
        if (positions[slot] != 0 && plan.CreditorCount == 0)
            refuse(
                placeOf(itemPlace(placeOf(place, "creditors"), static_cast<std::size_t>(slot - 1)), "tracks"),
                "the plan lists no creditors");
        // Positions in the plan's list become the plan creditors' ids; 0 stays 0, meaning the
        // baseline creditor tracks none.
        baseline.Tracks[slot] = positions[slot] == 0 ? std::uint8_t{0} : plan.CreditorId[positions[slot]];
    }
    return baseline;
}

// An amount of a record: 0 or more, as the creditor dialog keeps it.
Real6 recordedAmount(const Json& value, const std::string& place)
{
    // A recorded balance or payment must be 0 or more and within what a list holds; 0 is allowed.
    const Real6 amount = realOf(value, place);
    if (amount.value() < 0.0L)
        refuse(place, "the amount is below zero");
    if (!AmountFitsAList(amount.value()))
        refuse(place, "the amount is more than a plan can hold");
    return amount;
}

ProgressRecord readRecord(const Json& item, const std::string& place, const PlanValues& plan)
{
    if (!item.is_object())
        wrongType(place, "an object", item);
    // A line gives its name and balance; the plan creditor it belongs to and the amount paid are
    // optional.
    checkKeys(item, place, {"month", "balances"}, {});
    ProgressRecord record;
    record.When = monthOf(item, place);

    const std::string linesPlace = placeOf(place, "balances");
    const Json& lines = member(item, "balances");
    if (!lines.is_array())
        wrongType(linesPlace, "an array", lines);
    if (lines.size() > static_cast<std::size_t>(MaxCreditors))
        refuse(linesPlace, std::to_string(lines.size()) + " balances; a plan holds at most " +
                               std::to_string(MaxCreditors) + " creditors");
    std::set<int> positions;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string linePlace = itemPlace(linesPlace, i);
        const Json& line = lines[i];
        if (!line.is_object())
            wrongType(linePlace, "an object", line);
        checkKeys(line, linePlace, {"name", "balance"}, {"creditor", "paid"});
        RecordedBalance read;
        const Json& name = member(line, "name");
        if (!name.is_string())
            wrongType(placeOf(linePlace, "name"), "a text", name);
        const std::optional<std::string> bytes = Utf8ToCp1252(name.get_ref<const std::string&>());
        // A name that cannot be converted and one longer than 12 bytes get the same message.
        if (!bytes || bytes->size() > kLongestName)
            refuse(placeOf(linePlace, "name"),
                   "must be a creditor's name: up to 12 characters of Windows-1252");
        read.Name = *bytes;
        // Lines without a creditor are not compared with one another; only two lines naming the
        // same position in one month are refused.
        if (line.contains("creditor")) {
            const int position = integerIn(line["creditor"], placeOf(linePlace, "creditor"), 1,
                                           std::max<int>(plan.CreditorCount, 1));
            if (plan.CreditorCount == 0)
                refuse(placeOf(linePlace, "creditor"), "the plan lists no creditors");
            if (!positions.insert(position).second)
                refuse(placeOf(linePlace, "creditor"),
                       "creditor " + std::to_string(position) + " is recorded twice in this month");
            read.Creditor = plan.CreditorId[position];
        }
        read.Balance = recordedAmount(member(line, "balance"), placeOf(linePlace, "balance"));
        if (line.contains("paid"))
            read.Paid = recordedAmount(line["paid"], placeOf(linePlace, "paid"));
        record.Balances.push_back(read);
    }
    return record;
}

// What was actually paid: the baseline in force (null when the plan is not tracked), the
// earlier ones, and the records by month.
PlanProgress readProgress(const Json& root, const PlanValues& plan)
{
    PlanProgress progress;
    // Without the key the plan is untracked: no baselines and no records.
    if (!root.contains("progress"))
        return progress;
    const Json& section = member(root, "progress");
    if (!section.is_object())
        wrongType("progress", "an object", section);
    checkKeys(section, "progress", {}, {"baseline", "earlierBaselines", "records"});
    if (section.contains("earlierBaselines")) {
        const Json& earlier = section["earlierBaselines"];
        if (!earlier.is_array())
            wrongType("progress.earlierBaselines", "an array", earlier);
        // Earlier baselines are stored first and the one in force last, so Baselines.back() is the
        // baseline in force, as progressObject writes it.
        for (std::size_t i = 0; i < earlier.size(); ++i)
            progress.Baselines.push_back(
                readBaseline(earlier[i], itemPlace("progress.earlierBaselines", i), plan));
    }
    // A "baseline" given as null counts as untracked, the way progressObject writes a plan without
    // baselines.
    const bool tracked = section.contains("baseline") && !section["baseline"].is_null();
    if (tracked)
        progress.Baselines.push_back(readBaseline(section["baseline"], "progress.baseline", plan));
    else if (!progress.Baselines.empty())
        refuse("progress.baseline", "earlier baselines need the one in force");

    if (section.contains("records")) {
        const Json& records = section["records"];
        if (!records.is_array())
            wrongType("progress.records", "an array", records);
        // An empty records array is accepted even without a baseline, since the writer always
        // writes one.
        if (!records.empty() && !tracked)
            refuse("progress.records", "records need a baseline to be measured against");
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string place = itemPlace("progress.records", i);
            const ProgressRecord record = readRecord(records[i], place, plan);
            // The first baseline stored is the oldest one; tracked guarantees at least one, so
            // front() is present for every record.
            const TrackingBaseline& first = progress.Baselines.front();
            const CalendarMonth firstMonth = StartOf(first.Values.StartMonth, first.StartYear);
            if (record.When < firstMonth)
                refuse(placeOf(place, "month"), ChangeMonthText(record.When) +
                                                    " is before the first baseline starts (" +
                                                    ChangeMonthText(firstMonth) + ")");
            // The latest recordable month is taken from the progress as read so far, records
            // included.
            if (LatestRecordableMonth(progress) < record.When)
                refuse(placeOf(place, "month"),
                       ChangeMonthText(record.When) +
                           " is past the last month the plan can be carried on from");
            // Months must strictly rise: a month given twice, or one earlier than the record
            // before it, is refused.
            if (!progress.Records.empty() && !(progress.Records.back().When < record.When))
                refuse(placeOf(place, "month"), "the records are listed by month, one a month");
            progress.Records.push_back(record);
        }
    }
    return progress;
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
        // A value too long for the 80-byte buffer ends the search, and the real's own double is
        // returned.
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
    // A byte order mark and leading spaces, tabs, carriage returns and line feeds are skipped; the
    // check looks at one byte and says nothing of the rest of the text. An empty or all-blank
    // input gives false.
    bytes = withoutByteOrderMark(bytes);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '{';
}

PlanJsonContents ReadPlanJson(std::string_view bytes)
{
    // The size is measured on the raw bytes, mark included, before any work; the message gives the
    // limit in whole kilobytes, rounded down.
    if (bytes.size() > PlanJsonMostBytes)
        refuse({}, "the file is larger than " + std::to_string(PlanJsonMostBytes / 1024) +
                       " kB; no plan is nearly that large");
    const std::string_view text = withoutByteOrderMark(bytes);
    // The UTF-8 check comes before parsing, so a bad byte is placed by its own offset.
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
        // The exception's byte is the library's count of bytes read, counted from 1; one less is
        // the offset of the last byte read, and 0 stays 0.
        refuse(lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1),
               "the JSON is not well formed (" + reason + ")");
    } catch (const Json::out_of_range& e) {
        // A number too large for any finite value ("1e999"): the parser names the number,
        // and its first place in the text is where it stands.
        const std::string message = e.what();
        // The number is the text between the first and last single quote of the message; its first
        // occurrence in the text gives the place, and when it is not found the refusal has no
        // place.
        const std::size_t open = message.find('\'');
        const std::size_t close = message.rfind('\'');
        std::string place;
        if (open != std::string::npos && close > open)
            if (const std::size_t at = text.find(message.substr(open + 1, close - open - 1));
                at != std::string::npos)
                place = lineAndColumn(text, at);
        refuse(place, "the number is not finite; no plan holds it");
    }
    // A file whose top value is an array, text or number is refused here.
    if (!root.is_object())
        refuse({}, "the file holds no JSON object, so it is no Payquell plan");

    // The tag and the version first: a file of another kind or of a newer Payquell is told
    // as such, not as a list of keys this version does not know.
    if (!root.contains("format"))
        refuse({}, "the key \"format\" is missing, so the file is no Payquell plan");
    // The tag is compared as a JSON value, so a non-text "format" differs too.
    if (root["format"] != PlanJsonTag)
        refuse("format",
               "the file is no Payquell plan (the tag is not \"" + std::string(PlanJsonTag) + "\")");
    if (!root.contains("version"))
        refuse({}, "the key \"version\" is missing");
    const Json& version = root["version"];
    if (!version.is_number_integer())
        wrongType("version", "a whole number", version);
    // Signed and unsigned versions are compared apart, so a huge unsigned version is told as newer
    // rather than wrapping to a negative number.
    if (version.is_number_unsigned()
            ? version.get<std::uint64_t>() > static_cast<std::uint64_t>(PlanJsonVersion)
            : version.get<std::int64_t>() > PlanJsonVersion)
        refuse("version", "the plan was saved in format version " + version.dump() +
                              " by a newer Payquell; this version reads format version " +
                              std::to_string(PlanJsonVersion));
    // Reached only with a version no higher than PlanJsonVersion, so reading it as int64 cannot
    // wrap; 0 and negatives are refused.
    if (version.get<std::int64_t>() < 1)
        refuse("version", version.dump() + " is no version of this format");

    checkKeys(
        root, {},
        {"format", "version", "startMonth", "startYear", "strategy", "repaymentPlan", "pledge", "creditors"},
        {"changes", "progress"});

    PlanJsonContents contents;
    PlanValues& plan = contents.values;
    // The plan is read first, then the progress against it, because baselines and records name
    // plan creditors by position.
    readPlanKeys(root, {}, plan, contents.startYear);
    contents.progress = readProgress(root, plan);

    // The amount checks run on the whole plan after progress is read, so a well-formed file with
    // an amount no plan holds is still refused.
    if (const auto refusal = AmountNoPlanHolds(plan))
        refuse({}, *refusal);
    return contents;
}

namespace {

// The plan's own keys into an object, in the file's order. A baseline's creditors name the
// plan's creditor each one tracks (`tracks`: its position in `plan`).
void writePlanKeys(Json& object, const PlanValues& values, std::int16_t startYear,
                   const SlotArray<std::uint8_t>* tracks = nullptr, const PlanValues* plan = nullptr)
{
    // Stored bytes are clamped to what the reader accepts: month 0 is written as 1, a strategy
    // byte past the names as "custom", and the creditor count is kept within 0 to MaxCreditors.
    object["startMonth"] = std::clamp<int>(values.StartMonth, 1, 12);
    object["startYear"] = startYear;
    object["strategy"] = kStrategyNames[std::min<std::size_t>(values.Strategy, kStrategyNames.size() - 1)];
    object["repaymentPlan"] = kRepaymentNames[values.RepaymentPlan == repayment::Immediate ? 0 : 1];
    object["pledge"] = exactNumber(values.PledgeMoney);
    Json creditors = Json::array();
    const int count = std::clamp<int>(values.CreditorCount, 0, MaxCreditors);
    for (int slot = 1; slot <= count; ++slot) {
        Json creditor = Json::object();
        // Every kind other than LoanMortgage is written as a card, so a card floor is always
        // written.
        const bool card = values.CreditorKind[slot] != kind::LoanMortgage;
        creditor["name"] = Cp1252ToUtf8(values.CreditorName[slot].view());
        creditor["kind"] = card ? "card" : "loan";
        creditor["apr"] = exactNumber(values.Apr[slot]);
        creditor["balance"] = exactNumber(values.Balance[slot]);
        creditor["payment"] = exactNumber(values.Payment[slot]);
        // What a reader takes when the key is left out is left out: a loan's floor is its
        // payment, and the payoff ratio is payment / balance.
        if (card || values.PaymentCap[slot].value() != values.Payment[slot].value())
            creditor["paymentFloor"] = exactNumber(values.PaymentCap[slot]);
        const Real6 ratio = PayoffRatioOf(values.Payment[slot], values.Balance[slot]);
        if (values.PayoffRatio[slot].value() != ratio.value())
            creditor["payoffRatio"] = exactNumber(values.PayoffRatio[slot]);
        // Only baselines write `tracks`; a tracked id that is no longer in the plan's list
        // (position 0) is left out and reads back as tracking nothing.
        if (tracks && plan)
            if (const int position = CreditorSlotOf(*plan, (*tracks)[slot]); position != 0)
                creditor["tracks"] = position;
        creditors.push_back(std::move(creditor));
    }
    object["creditors"] = std::move(creditors);
    Json changes = Json::array();
    for (const PlannedChange& change : values.Changes) {
        Json item = Json::object();
        item["month"] = ChangeMonthText(change.When);
        item["kind"] = kChangeKindNames[static_cast<std::size_t>(change.Kind)];
        if (change.Kind == ChangeKind::RateChange) {
            // Its creditor by position in the list; a change whose creditor has left the list
            // applies to nothing and is not written.
            const int position = CreditorSlotOf(values, change.Creditor);
            if (position == 0)
                continue;
            item["creditor"] = position;
            item["apr"] = exactNumber(change.Amount);
        } else {
            item["amount"] = exactNumber(change.Amount);
        }
        changes.push_back(std::move(item));
    }
    // The array is written even when empty; the reader accepts it either way.
    object["changes"] = std::move(changes);
}

Json baselineObject(const TrackingBaseline& baseline, const PlanValues& plan)
{
    Json object = Json::object();
    // The plan given is the one whose positions the baseline's tracks are written against, the
    // same list a reader resolves them in.
    writePlanKeys(object, baseline.Values, baseline.StartYear, &baseline.Tracks, &plan);
    return object;
}

Json progressObject(const PlanProgress& progress, const PlanValues& plan)
{
    Json section = Json::object();
    // The last baseline is the one in force; with none, null is written, which the reader takes as
    // untracked.
    section["baseline"] =
        progress.Baselines.empty() ? Json(nullptr) : baselineObject(progress.Baselines.back(), plan);
    // The earlier baselines are all but the last, oldest first, matching the order the reader
    // stores them in; the key is written only when there is one.
    if (progress.Baselines.size() > 1) {
        Json earlier = Json::array();
        for (std::size_t i = 0; i + 1 < progress.Baselines.size(); ++i)
            earlier.push_back(baselineObject(progress.Baselines[i], plan));
        section["earlierBaselines"] = std::move(earlier);
    }
    Json records = Json::array();
    for (const ProgressRecord& record : progress.Records) {
        Json lines = Json::array();
        for (const RecordedBalance& line : record.Balances) {
            Json item = Json::object();
            // A line whose creditor has left the list is written without a position; its name
            // still identifies it.
            if (const int position = CreditorSlotOf(plan, line.Creditor); position != 0)
                item["creditor"] = position;
            item["name"] = Cp1252ToUtf8(line.Name.view());
            item["balance"] = exactNumber(line.Balance);
            if (line.Paid)
                item["paid"] = exactNumber(*line.Paid);
            lines.push_back(std::move(item));
        }
        // Records are written in stored order; the reader requires rising months, so the stored
        // list must already keep them that way.
        records.push_back(Json{{"month", ChangeMonthText(record.When)}, {"balances", std::move(lines)}});
    }
    section["records"] = std::move(records);
    return section;
}

} // namespace

std::string PlanJsonText(const PlanValues& plan, std::int16_t startYear, const PlanProgress& progress)
{
    Json root = Json::object();
    // The tag and version come first in the ordered object, the two keys the reader checks before
    // all others.
    root["format"] = PlanJsonTag;
    root["version"] = PlanJsonVersion;
    writePlanKeys(root, plan, startYear);
    root["progress"] = progressObject(progress, plan);
    // Written with two-space indentation and a final newline; names reach it already converted
    // from Windows-1252 to UTF-8.
    return root.dump(2) + "\n";
}

} // namespace pq
