// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/entry/creditorcsv.h"

#include "core/entry/creditorinput.h"
#include "core/number/rounding.h"
#include "core/plan/planrecord.h"
#include "core/text/codepage.h"
#include "core/text/moneytext.h"

#include <algorithm>
#include <array>
#include <optional>

namespace pq {

namespace {

// A UTF-8 byte-order mark, which some spreadsheets put before the text. ReadCreditorCsv drops it
// before any other check, so the first header cell still folds to a known name.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Counted in Windows-1252 bytes after conversion, so each character of that code page counts one.
constexpr std::size_t kLongestName = 12;
constexpr long double kDefaultCap = 15.0L; // the dialog's payment cap for a new card
// judge refuses a card whose Minimum Payment cell gives less than this.
constexpr long double kSmallestCap = 10.0L;
// Rates at or above this are refused, so 99.99 passes and 100 does not.
constexpr long double kFirstRefusedApr = 100.0L; // the rate field holds 99.99 at most

// Indexes both the column-position array in ReadCreditorCsv and columnNames(); ColumnCount sizes
// both, so the order here must match the table there.
enum Column : std::size_t {
    NameColumn,
    TypeColumn,
    AprColumn,
    BalanceColumn,
    PaymentColumn,
    MinimumColumn,
    ColumnCount
};

// What each column is called in the messages, and the header texts taken for it (lower
// case, letters and digits only).
struct ColumnNames {
    // The column's name as the refusal messages write it.
    const char* title;
    std::vector<std::string_view> headers;
};
const std::array<ColumnNames, ColumnCount>& columnNames()
{
    // Built once, on the first call. Entries follow the Column order; each header text is compared
    // after folded(), so "Interest Rate" matches "interestrate".
    static const std::array<ColumnNames, ColumnCount> names = {{
        {"Name", {"name", "creditor", "creditorname"}},
        {"Type", {"type", "kind"}},
        {"APR", {"apr", "rate", "interestrate", "annualpercentagerate"}},
        {"Balance", {"balance", "currentbalance"}},
        {"Payment", {"payment", "monthlypayment"}},
        {"Minimum Payment", {"minimumpayment", "minpayment", "minimum", "paymentfloor", "paymentcap"}},
    }};
    return names;
}

// Letters and digits of a text, letters in lower case: "Minimum Payment" -> "minimumpayment".
std::string folded(std::string_view text)
{
    // Spaces, punctuation and any non-ASCII byte are dropped, so "APR (%)" folds to "apr".
    std::string out;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            out += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
    }
    return out;
}

std::string_view trimmedBlanks(std::string_view text)
{
    // Only spaces and tabs are trimmed; a text of nothing else gives an empty view.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // For " 12 ", first is 1 and the last kept index is 2, so the length is 2 and the result is
    // "12".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

[[noreturn]] void refuseSheet(std::size_t line, const std::string& reason)
{
    // Every refusal of the sheet as a whole is prefixed "line N: ".
    throw CreditorCsvError("line " + std::to_string(line) + ": " + reason);
}

std::size_t lineOf(std::string_view text, std::size_t offset)
{
    return 1 + static_cast<std::size_t>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// The separator: whichever of comma and semicolon the first line holds more of outside
// quotes (a comma when neither).
char separatorOf(std::string_view text)
{
    // Only the first line is scanned: the loop stops at the first CR or LF outside quotes. For
    // "Name;APR,Balance" both counts are 1, and the tie gives ','.
    std::size_t commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

// line is where the record starts; fields hold the raw text, untrimmed and without their quotes.
struct Record {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// RFC 4180: a field in double quotes may hold separators, line breaks and "" for a quote;
// records end with CRLF or LF. A quote inside an unquoted field is taken as it stands.
std::vector<Record> recordsOf(std::string_view text, char separator)
{
    std::vector<Record> records;
    // line counts physical lines, including breaks inside quoted fields, so a record's line stays
    // where it starts and the next record's line is still right.
    std::size_t i = 0, line = 1;
    while (i < text.size()) {
        Record record;
        record.line = line;
        std::string field;
        // wasQuoted keeps a field from opening quotes twice: after the closing quote, any further
        // quote is taken as text.
        bool quoted = false, wasQuoted = false;
        // Kept for the message when a quoted field runs to the end of the text.
        const std::size_t quoteLine = line;
        for (;;) {
            // The end of the text closes the last record even without a final line break. A
            // trailing newline adds no empty record, because the outer loop stops once i reaches
            // the end.
            if (i >= text.size()) {
                if (quoted)
                    refuseSheet(quoteLine, "a quoted field opened on this line is never closed");
                record.fields.push_back(std::move(field));
                break;
            }
            const char c = text[i];
            if (quoted) {
                // Inside quotes, "" stands for one quote and takes two bytes.
                if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                } else if (c == '"') {
                    quoted = false;
                    ++i;
                } else {
                    // Line breaks inside quotes stay in the field, but they still count toward
                    // later records' line numbers.
                    line += c == '\n' ? 1 : 0;
                    field += c;
                    ++i;
                }
            } else if (c == '"' && field.empty() && !wasQuoted) {
                quoted = wasQuoted = true;
                ++i;
            } else if (c == separator) {
                record.fields.push_back(std::move(field));
                field.clear();
                wasQuoted = false;
                ++i;
            } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                i += c == '\r' ? 2 : 1;
                ++line;
                record.fields.push_back(std::move(field));
                break;
            } else {
                field += c;
                ++i;
            }
        }
        records.push_back(std::move(record));
        // The +1 leaves room for the header. Blank records are counted here as well.
        if (records.size() > CreditorCsvMostRows + 1)
            refuseSheet(records.back().line, "the sheet has more than " +
                                                 std::to_string(CreditorCsvMostRows) +
                                                 " rows; no list of a household's debts is that long");
    }
    return records;
}

// A record of empty or blank-only fields, such as ",,," or an empty line, is skipped wherever it
// stands.
bool blankRecord(const Record& record)
{
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& f) { return trimmedBlanks(f).empty(); });
}

// A cell a spreadsheet would run as a formula when the sheet is opened again.
bool isFormula(std::string_view cell, bool name)
{
    // Leading blanks are ignored, so " =SUM(A1)" counts as a formula.
    cell = trimmedBlanks(cell);
    if (cell.empty())
        return false;
    if (cell[0] == '=' || cell[0] == '@')
        return true;
    // A leading + or - marks a formula only in a name, since amounts may start with a minus sign.
    return name && (cell[0] == '+' || cell[0] == '-');
}

// Digits, with commas between groups of three if any, and an optional point and decimals.
bool plainNumber(std::string_view text)
{
    // Only the first point splits the text. A second point falls in the decimals and fails the
    // digit test.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // "." alone is refused; "5." and ".5" are taken.
    if (!digits(decimals) || (whole.empty() && decimals.empty()))
        return false;
    if (whole.find(',') == std::string_view::npos)
        return digits(whole);
    // 1,250 and 12,345,678: one to three digits, then groups of exactly three.
    const std::size_t first = whole.find(',');
    // For "1,250", first is 1; at=1 finds ',' and "250", and at=5 ends the loop: true. For
    // "12,34", at=2 gives at+4=6 > 5: false.
    if (first == 0 || first > 3 || !digits(whole.substr(0, first)))
        return false;
    for (std::size_t at = first; at < whole.size(); at += 4)
        if (whole[at] != ',' || at + 4 > whole.size() || !digits(whole.substr(at + 1, 3)))
            return false;
    return true;
}

struct AmountCell {
    // Stays 0 for an empty cell or a refused one.
    long double value = 0.0L;
    std::string problem; // empty when the cell is an amount
};

// "1,250.50", "$1,250.50", "$ 1,250.50", "18.9%" (a percent sign only where `percent`); a
// minus sign or parentheses make it negative; an empty cell is 0, as an empty field of
// the dialog is.
AmountCell amountOf(std::string_view cell, bool percent)
{
    AmountCell amount;
    std::string_view text = trimmedBlanks(cell);
    // Empty is 0 with no problem; judge then refuses a zero Balance or Payment by its own message.
    if (text.empty())
        return amount;
    if (isFormula(text, false)) {
        amount.problem = "is a spreadsheet formula, not an amount";
        return amount;
    }
    bool negative = false;
    // Accounting style: "(12.50)" is negative.
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        negative = true;
        text = trimmedBlanks(text.substr(1, text.size() - 2));
    }
    // Parentheses, minus and dollar are peeled in that order, so "-$5" is read but "$-5" is not.
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text = trimmedBlanks(text.substr(1));
    }
    if (!text.empty() && text.front() == '$')
        text = trimmedBlanks(text.substr(1));
    if (percent && !text.empty() && text.back() == '%')
        text = trimmedBlanks(text.substr(0, text.size() - 1));
    if (!plainNumber(text)) {
        amount.problem = "is not an amount";
        return amount;
    }
    std::string digits;
    // Group commas go only after plainNumber has checked their places.
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c != ','; });
    const long double value = ReadDecimal(digits).value;
    // The range is checked before the sign, so an oversized negative amount is named as too large.
    if (!AmountFitsAList(value)) {
        amount.problem = "is more than a plan can hold";
        return amount;
    }
    // "-0" and "(0.00)" pass as zero.
    if (negative && value != 0.0L) {
        amount.problem = "is below zero";
        return amount;
    }
    // As the dialog keeps it: rounded to cents, written with two decimals, read back.
    amount.value = ReadDecimal(TwoDecimalText(roundToCents(value))).value;
    return amount;
}

std::optional<std::uint8_t> kindOfType(std::string_view type)
{
    static const std::array<std::string_view, 6> cards = {"card",      "creditcard", "credit",
                                                          "storecard", "chargecard", "cc"};
    static const std::array<std::string_view, 9> loans = {"loan",         "mortgage", "loanmortgage",
                                                          "carloan",      "autoloan", "studentloan",
                                                          "personalloan", "homeloan", "installmentloan"};
    // Folding makes "Credit Card", "credit-card" and "CREDITCARD" all "creditcard".
    const std::string key = folded(type);
    if (std::find(cards.begin(), cards.end(), key) != cards.end())
        return kind::CreditCard;
    if (std::find(loans.begin(), loans.end(), key) != loans.end())
        return kind::LoanMortgage;
    return std::nullopt;
}

// The row held to the creditor dialog's rules, in the order its OK button checks them.
void judge(CreditorCsvRow& row, bool hasType, bool hasMinimum)
{
    // Sets Reason and leaves Good false. Each return refuse(...) stops at the first broken rule.
    const auto refuse = [&](std::string reason) { row.Reason = std::move(reason); };

    if (isFormula(row.Name, true))
        return refuse("the Name is a spreadsheet formula");
    // The trimmed name is checked and converted; the formula test trims on its own.
    const std::string_view name = trimmedBlanks(row.Name);
    if (name.empty())
        return refuse("The Creditor Name can not be blank.");
    const std::optional<std::string> nameBytes = Utf8ToCp1252(name);
    if (!nameBytes)
        return refuse("the Name holds a character a plan cannot hold (it keeps Windows-1252 letters only)");
    // The length is measured after conversion, so "Café" counts 4.
    if (nameBytes->size() > kLongestName)
        return refuse("the Name is longer than 12 characters");

    // A filled Type cell decides the kind. Failing that, a filled Minimum cell makes a card;
    // otherwise it is a loan. With no Type column and Minimum "25", the row is a card capped at
    // 25.
    std::uint8_t kind = kind::LoanMortgage;
    const std::string_view minimumText = trimmedBlanks(row.Minimum);
    if (hasType && !trimmedBlanks(row.Type).empty()) {
        if (isFormula(row.Type, false))
            return refuse("the Type is a spreadsheet formula");
        const std::optional<std::uint8_t> typed = kindOfType(row.Type);
        if (!typed)
            return refuse("the Type is neither a card nor a loan (card, credit card, loan, mortgage)");
        kind = *typed;
    } else if (hasMinimum && !minimumText.empty()) {
        kind = kind::CreditCard;
    }

    // The members refer to the row's own strings. The order APR, Balance, Payment sets which bad
    // cell is named first.
    const struct {
        const std::string& text;
        const char* title;
        bool percent;
    } cells[] = {{row.Apr, "APR", true}, {row.Balance, "Balance", false}, {row.Payment, "Payment", false}};
    std::array<long double, 3> values{};
    for (std::size_t k = 0; k < 3; ++k) {
        const AmountCell cell = amountOf(cells[k].text, cells[k].percent);
        if (!cell.problem.empty())
            return refuse("the " + std::string(cells[k].title) + " " + cell.problem);
        values[k] = cell.value;
    }
    const auto [apr, balance, payment] = values;
    // Checked on the value already rounded to cents.
    if (apr >= kFirstRefusedApr)
        return refuse("the APR must be below 100% (99.99% at most)");
    if (balance == 0.0L)
        return refuse("The Balance must be greater than $0.00.");
    if (payment == 0.0L)
        return refuse("The Payment must be greater than $0.00.");
    // MinimumPayment gives the least payment for this rate and balance; the message states both
    // amounts with two decimals.
    const long double least = MinimumPayment(apr, balance);
    if (payment < least)
        return refuse("$" + TwoDecimalText(payment) +
                      " is too low and will never pay off this debt: the payment must be at least $" +
                      TwoDecimalText(least) + ".");

    // A loan's cap is its payment. A card takes 15 unless its Minimum cell gives an amount.
    long double cap = payment;
    if (kind == kind::CreditCard) {
        cap = kDefaultCap;
        if (!minimumText.empty()) {
            const AmountCell cell = amountOf(minimumText, false);
            if (!cell.problem.empty())
                return refuse("the Minimum Payment " + cell.problem);
            cap = cell.value;
        }
        // A Minimum of "5" is refused; an empty one gives 15, which passes.
        if (cap < kSmallestCap)
            return refuse("the Minimum Payment of a card must be at least $10.");
    }

    row.Good = true;
    // Only a row that passes every rule gets a Creditor.
    row.Creditor = CreditorEntry{*nameBytes, kind, apr, balance, payment, cap};
}

} // namespace

std::size_t CreditorSheet::GoodRows() const
{
    // The rows that passed judge; refused rows stay in Rows with their Reason.
    return static_cast<std::size_t>(
        std::count_if(Rows.begin(), Rows.end(), [](const CreditorCsvRow& r) { return r.Good; }));
}

CreditorSheet ReadCreditorCsv(std::string_view bytes)
{
    // The limit applies to the raw bytes, before the byte-order mark is dropped.
    if (bytes.size() > CreditorCsvMostBytes)
        throw CreditorCsvError("the file is larger than " + std::to_string(CreditorCsvMostBytes / 1024) +
                               " kB; no list of a household's debts is nearly that large");
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    // NUL and UTF-8 faults are reported by line, counted from the text after the mark.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        refuseSheet(lineOf(bytes, nul), "the file holds a NUL byte, so it is no text sheet");
    if (const std::size_t bad = FirstInvalidUtf8(bytes); bad != std::string_view::npos)
        refuseSheet(lineOf(bytes, bad), "the text is not UTF-8 (save the sheet as \"CSV UTF-8\")");

    CreditorSheet sheet;
    // Taken from the first line of text, which is a blank line when the sheet starts with one; a
    // blank first line gives ','.
    sheet.Separator = separatorOf(bytes);
    const std::vector<Record> records = recordsOf(bytes, sheet.Separator);
    // The header is the first record that is not blank, so leading blank lines are skipped.
    const auto header =
        std::find_if(records.begin(), records.end(), [](const Record& r) { return !blankRecord(r); });
    if (header == records.end())
        throw CreditorCsvError("the sheet is empty: it needs a header row naming the columns");

    // at[c] holds the zero-based field index of column c, or nothing if the header does not name
    // it.
    std::array<std::optional<std::size_t>, ColumnCount> at;
    for (std::size_t f = 0; f < header->fields.size(); ++f) {
        // Header cells that match no column are ignored, along with their data.
        const std::string key = folded(header->fields[f]);
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            const auto& names = columnNames()[c].headers;
            if (std::find(names.begin(), names.end(), key) == names.end())
                continue;
            // Two headers for one column are refused; the message gives 1-based column numbers.
            if (at[c])
                refuseSheet(header->line, "two columns are the " + std::string(columnNames()[c].title) +
                                              " (columns " + std::to_string(*at[c] + 1) + " and " +
                                              std::to_string(f + 1) + ")");
            at[c] = f;
        }
    }
    // Type and Minimum Payment may be missing; the other four are required.
    for (std::size_t c : {NameColumn, AprColumn, BalanceColumn, PaymentColumn})
        if (!at[c]) {
            std::string also;
            for (std::string_view name : columnNames()[c].headers)
                also += (also.empty() ? "" : ", ") + std::string(name);
            refuseSheet(header->line, "the header row names no " + std::string(columnNames()[c].title) +
                                          " column (taken: " + also + ", in any letter case)");
        }

    // Each record after the header that is not blank becomes a row, good or refused.
    for (auto record = std::next(header); record != records.end(); ++record) {
        if (blankRecord(*record))
            continue;
        CreditorCsvRow row;
        row.Line = record->line;
        // A short record reads its missing cells as empty; fields beyond the known columns are
        // ignored.
        const auto cell = [&](Column c) {
            return at[c] && *at[c] < record->fields.size() ? record->fields[*at[c]] : std::string();
        };
        row.Name = cell(NameColumn);
        row.Type = cell(TypeColumn);
        row.Apr = cell(AprColumn);
        row.Balance = cell(BalanceColumn);
        row.Payment = cell(PaymentColumn);
        row.Minimum = cell(MinimumColumn);
        // Tells judge whether the Type and Minimum columns exist, since an absent column and an
        // empty cell lead to the same kind choice.
        judge(row, at[TypeColumn].has_value(), at[MinimumColumn].has_value());
        sheet.Rows.push_back(std::move(row));
    }
    return sheet;
}

} // namespace pq
