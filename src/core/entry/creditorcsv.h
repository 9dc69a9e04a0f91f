// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Debts brought in from a spreadsheet: a CSV sheet read as creditors, each row held to the
// creditor dialog's rules. One reader for the main window's import and payquell-cli import.
//
// The sheet as people have it: a header row naming the columns in any order, letter case
// and spaces ignored (Name or Creditor; Type or Kind; APR or Rate; Balance; Payment; Minimum
// Payment or Payment Floor; other columns are passed over); comma or semicolon separated
// (whichever the header row holds more of); fields quoted as RFC 4180 has it; UTF-8 with or
// without a byte-order mark; amounts such as 1,250.50, $1,250.50 and 18.9%. Types such as
// "card", "Credit Card", "loan" and "Mortgage"; without a type an empty or missing minimum
// payment means a loan.

#include "core/number/real6.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pq {

// A sheet above this size, or with more rows than this, is no list of a household's debts.
constexpr std::size_t CreditorCsvMostBytes = std::size_t{1024} * 1024;
constexpr std::size_t CreditorCsvMostRows = 1000;

// One creditor as the dialog would take it: the name in the plan's code page (Windows-1252),
// the kind byte (kind::CreditCard or kind::LoanMortgage) and the amounts rounded to cents;
// a loan's floor is its payment.
struct CreditorEntry {
    std::string Name;
    std::uint8_t Kind = 0;
    long double Apr = 0.0L;
    long double Balance = 0.0L;
    long double Payment = 0.0L;
    long double PaymentCap = 0.0L;
};

// A row read as a creditor, or refused with the reason, by the line it starts on (the
// header is on its line too; lines counted from 1).
struct CreditorCsvRow {
    std::size_t Line = 0;
    // The row's fields as the sheet has them (UTF-8), for a preview: name, type, rate,
    // balance, payment and minimum, empty where the sheet has no such column.
    std::string Name, Type, Apr, Balance, Payment, Minimum;
    bool Good = false;
    CreditorEntry Creditor; // Good
    std::string Reason;     // not Good: why, in the creditor dialog's words where it has some
};

struct CreditorSheet {
    char Separator = ',';
    std::vector<CreditorCsvRow> Rows; // every row but the header and blank ones, in order
    std::size_t GoodRows() const;
    std::size_t BadRows() const { return Rows.size() - GoodRows(); }
};

// A file that is no sheet of debts at all: too large, too many rows, not UTF-8 text, NUL
// bytes, no header naming the columns needed, a quote left open. The message says where
// and why.
class CreditorCsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the sheet. Throws CreditorCsvError when the whole file is refused; a row the
// creditor dialog would refuse is in the sheet, not Good, with the dialog's reason: a blank
// name, a name longer than 12 characters or holding a character the plan's code page lacks
// (refused, never cut), a cell that is a spreadsheet formula, an amount that is no amount
// or is below zero, a rate of 100% or more, a zero balance or payment, a payment too low
// ever to pay the debt off, a card's minimum below $10.
CreditorSheet ReadCreditorCsv(std::string_view bytes);

} // namespace pq
