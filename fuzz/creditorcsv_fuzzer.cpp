// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the CSV reader of debts. A sheet is either refused whole with
// CreditorCsvError (any other exception ends the run) or read into rows, each good row a
// creditor the creditor dialog would take, each bad one with its reason.

#include "core/entry/creditorcsv.h"
#include "core/entry/creditorinput.h"
#include "core/plan/planrecord.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pq::CreditorSheet sheet;
    try {
        sheet = pq::ReadCreditorCsv(bytes);
    } catch (const pq::CreditorCsvError& e) {
        check(std::string_view(e.what()).size() > 0, "a refusal says why");
        return 0;
    }
    check(sheet.Separator == ',' || sheet.Separator == ';', "a separator");
    check(sheet.Rows.size() <= pq::CreditorCsvMostRows, "rows within the cap");
    std::size_t lastLine = 0;
    for (const pq::CreditorCsvRow& row : sheet.Rows) {
        check(row.Line > lastLine, "rows in line order");
        lastLine = row.Line;
        if (!row.Good) {
            check(!row.Reason.empty(), "a bad row says why");
            continue;
        }
        const pq::CreditorEntry& c = row.Creditor;
        check(!c.Name.empty() && c.Name.size() <= 12 && c.Name.front() != ' ', "a name the dialog takes");
        check(c.Kind == pq::kind::CreditCard || c.Kind == pq::kind::LoanMortgage, "a kind");
        check(c.Apr >= 0.0L && c.Apr < 100.0L, "a rate the dialog takes");
        check(c.Balance > 0.0L && c.Payment > 0.0L, "a balance and a payment");
        check(pq::AmountFitsAList(c.Balance) && pq::AmountFitsAList(c.Payment) &&
                  pq::AmountFitsAList(c.PaymentCap),
              "amounts a plan holds");
        check(c.Payment >= pq::MinimumPayment(c.Apr, c.Balance), "a payment that pays the debt off");
        check(c.Kind == pq::kind::LoanMortgage ? c.PaymentCap == c.Payment : c.PaymentCap >= 10.0L,
              "a card's floor of at least $10, a loan's its payment");
    }
    return 0;
}
