// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/entry/creditorcsv.h"
#include "core/plan/planrecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pq;

namespace {

// Returns the message of the CreditorCsvError thrown for the text, so each case compares one
// string; a sheet that reads without throwing yields a sentinel that matches no expected refusal,
// and the failed comparison then shows it.
std::string sheetRefusal(const std::string& text)
{
    try {
        ReadCreditorCsv(text);
    } catch (const CreditorCsvError& e) {
        return e.what();
    }
    return "(read without a refusal)";
}

// The reason a one-row sheet's row is refused for, or "good".
std::string rowVerdict(const std::string& header, const std::string& row)
{
    // Each row gets a trailing newline as a saved sheet would have; the row count is returned
    // instead of indexing when anything but exactly one row comes back, so a dropped or split row
    // fails with a readable verdict.
    const CreditorSheet sheet = ReadCreditorCsv(header + "\n" + row + "\n");
    if (sheet.Rows.size() != 1)
        return "(" + std::to_string(sheet.Rows.size()) + " rows)";
    return sheet.Rows[0].Good ? "good" : sheet.Rows[0].Reason;
}

} // namespace

// A sheet as a bank's export or a European spreadsheet writes it: a byte-order mark, the
// columns in another order under other names, semicolons, CRLF, a quoted name holding the
// separator and a quote, dollar and percent signs, thousands commas, a blank line, an extra
// column, and two rows the creditor dialog would refuse.
TEST(CreditorCsv, ReadsASheetAsABankWritesIt)
{
    // No separator is given: the reader has to pick the semicolon itself, although the rows also
    // hold commas as thousands separators and one comma inside a quoted field.
    const std::string text =
        "\xEF\xBB\xBF"
        "Current Balance;Interest Rate;Creditor;Monthly Payment;Account No;TYPE;Payment Floor\r\n"
        "$1,250.50;18.9%;Visa;$35.00;1234;Credit Card;$25\r\n"
        "\r\n"
        "\"12,000\";6.5 %;\"Car \"\"B\"\"; ok\";310;;Mortgage;\r\n"
        "800;21.45;Store;10;77;card;15\r\n"
        "  $ 2,000 ;0;Mum;50;;;\r\n"
        "500;12;;20;;loan;\r\n";
    const CreditorSheet sheet = ReadCreditorCsv(text);
    EXPECT_EQ(sheet.Separator, ';');
    // The blank line yields no row, so six lines after the header give five rows; the Store row
    // and the nameless last row are the two bad ones.
    ASSERT_EQ(sheet.Rows.size(), 5U);
    EXPECT_EQ(sheet.GoodRows(), 3U);
    EXPECT_EQ(sheet.BadRows(), 2U);

    const CreditorCsvRow& visa = sheet.Rows[0];
    EXPECT_EQ(visa.Line, 2U);
    ASSERT_TRUE(visa.Good) << visa.Reason;
    EXPECT_EQ(visa.Creditor.Name, "Visa");
    EXPECT_EQ(visa.Creditor.Kind, kind::CreditCard);
    // The percent sign and dollar signs are dropped and the comma in 1,250.50 is read as grouping,
    // not as a decimal point.
    EXPECT_EQ(visa.Creditor.Apr, 18.9L);
    EXPECT_EQ(visa.Creditor.Balance, 1250.5L);
    EXPECT_EQ(visa.Creditor.Payment, 35.0L);
    // A card takes its PaymentCap from the Payment Floor column, whatever the header calls it.
    EXPECT_EQ(visa.Creditor.PaymentCap, 25.0L);

    const CreditorCsvRow& car = sheet.Rows[1];
    EXPECT_EQ(car.Line, 4U);
    ASSERT_TRUE(car.Good) << car.Reason;
    // Quoting keeps the semicolon inside the name and each doubled quote comes out single; the raw
    // name on the row and the creditor's name agree.
    EXPECT_EQ(car.Name, "Car \"B\"; ok");
    EXPECT_EQ(car.Creditor.Name, "Car \"B\"; ok");
    EXPECT_EQ(car.Creditor.Kind, kind::LoanMortgage);
    EXPECT_EQ(car.Creditor.Apr, 6.5L);
    EXPECT_EQ(car.Creditor.Balance, 12000.0L);
    EXPECT_EQ(car.Creditor.PaymentCap, 310.0L) << "a loan's floor is its payment";

    // 800 at 21.45 %: 800 x (21.45 / 1200 + 0.0005) = 14.70, cut to 14, plus 1 is 15.00.
    EXPECT_EQ(sheet.Rows[2].Line, 5U);
    EXPECT_FALSE(sheet.Rows[2].Good);
    EXPECT_EQ(sheet.Rows[2].Reason,
              "$10.00 is too low and will never pay off this debt: the payment must be at least $15.00.");

    // No type and an empty minimum: a loan, at 0 % (the smallest payment is then 1.00).
    const CreditorCsvRow& mum = sheet.Rows[3];
    // The spaces around the balance, one of them between the dollar sign and the digits, do not
    // stop it reading as 2000.
    ASSERT_TRUE(mum.Good) << mum.Reason;
    EXPECT_EQ(mum.Creditor.Kind, kind::LoanMortgage);
    EXPECT_EQ(mum.Creditor.Balance, 2000.0L);

    // The whole row is refused for the blank name alone, though all its other fields are readable.
    EXPECT_EQ(sheet.Rows[4].Line, 7U);
    EXPECT_EQ(sheet.Rows[4].Reason, "The Creditor Name can not be blank.");
}

TEST(CreditorCsv, HeaderNamesAndTypes)
{
    // The same debt under each name a column goes by; the kind from the type, or without
    // one from whether a minimum is given.
    struct Case {
        const char* header;
        const char* row;
        std::uint8_t kind;
        long double cap;
    };
    // With no type, a filled minimum makes a card capped at that minimum, while a missing or empty
    // one makes a loan capped at its payment; a card with no minimum comes out capped at 15.00,
    // and a loan ignores a given minimum, as the student loan row shows.
    const Case cases[] = {
        {"Name,APR,Balance,Payment", "Visa,18,1000,50", kind::LoanMortgage, 50.0L},
        {"creditor name,rate,balance,payment,minimum payment", "Visa,18,1000,50,20", kind::CreditCard, 20.0L},
        {"Creditor,Annual Percentage Rate,Current Balance,Monthly Payment,Min Payment", "Visa,18,1000,50,",
         kind::LoanMortgage, 50.0L},
        {"Kind,Name,APR,Balance,Payment,Payment Cap", "CARD,Visa,18,1000,50,", kind::CreditCard, 15.0L},
        {"Type,Name,APR,Balance,Payment", "Loan/Mortgage,Visa,18,1000,50", kind::LoanMortgage, 50.0L},
        {"Type,Name,APR,Balance,Payment,Minimum", "student loan,Visa,18,1000,50,30", kind::LoanMortgage,
         50.0L},
        {"Type,Name,APR,Balance,Payment", "Store Card,Visa,18,1000,50", kind::CreditCard, 15.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // The row has no trailing newline, so a last line is read even when the file does not end
        // in one.
        const CreditorSheet sheet = ReadCreditorCsv(std::string(c.header) + "\n" + c.row);
        ASSERT_EQ(sheet.Rows.size(), 1U);
        ASSERT_TRUE(sheet.Rows[0].Good) << sheet.Rows[0].Reason;
        EXPECT_EQ(sheet.Rows[0].Creditor.Kind, c.kind);
        EXPECT_EQ(sheet.Rows[0].Creditor.PaymentCap, c.cap);
        // The Apr is 18 in every case, so each name the rate column goes by is recognised.
        EXPECT_EQ(sheet.Rows[0].Creditor.Apr, 18.0L);
    }
}

// Each row the dialog would refuse, with its reason; a name is refused, never cut.
TEST(CreditorCsv, RefusesRowsAsTheCreditorDialogWould)
{
    const std::string header = "Name,Type,APR,Balance,Payment,Minimum";
    struct Case {
        std::string row;
        const char* verdict;
    };
    // Padding around a name is trimmed before the blank and length checks, and a name over 12
    // characters is refused, not shortened; a leading =, @ or - marks a formula. A comma is not
    // taken as a decimal point, exponents are refused here though ReadAmount reads them, and
    // parentheses mean below zero. 99.99% with payment 90 passes: 1000 x (99.99 / 1200 + 0.0005) =
    // 83.83, cut to 83, plus 1 is 84.
    const std::vector<Case> cases = {
        {"Visa,card,18,1000,50,15", "good"},
        {"  Visa  ,card,18,1000,50,15", "good"},
        {",card,18,1000,50,15", "The Creditor Name can not be blank."},
        {"Visa Platinum Card,card,18,1000,50,15", "the Name is longer than 12 characters"},
        {"Caf\xC3\xA9 \xE2\x82\xAC,card,18,1000,50,15", "good"},
        {"\xE4\xB8\xAD\xE5\x9B\xBD Bank,card,18,1000,50,15",
         "the Name holds a character a plan cannot hold (it keeps Windows-1252 letters only)"},
        {"=HYPERLINK(1),card,18,1000,50,15", "the Name is a spreadsheet formula"},
        {"@SUM(A1),card,18,1000,50,15", "the Name is a spreadsheet formula"},
        {"-Visa,card,18,1000,50,15", "the Name is a spreadsheet formula"},
        {"Visa,card,=1+1,1000,50,15", "the APR is a spreadsheet formula, not an amount"},
        {"Visa,lease,18,1000,50,15",
         "the Type is neither a card nor a loan (card, credit card, loan, mortgage)"},
        {"Visa,card,eighteen,1000,50,15", "the APR is not an amount"},
        {"Visa,card,18,\"1,25\",1,15", "the Balance is not an amount"},
        {"Visa,card,18,1e3,50,15", "the Balance is not an amount"},
        {"Visa,card,18,-1000,50,15", "the Balance is below zero"},
        {"Visa,card,18,($1000),50,15", "the Balance is below zero"},
        {"Visa,card,18,1" + std::string(40, '0') + ",50,15", "the Balance is more than a plan can hold"},
        {"Visa,card,100,1000,50,15", "the APR must be below 100% (99.99% at most)"},
        {"Visa,card,99.999,1000,50,15", "the APR must be below 100% (99.99% at most)"},
        {"Visa,card,99.99%,1000,90,15", "good"},
        {"Visa,card,18,0,50,15", "The Balance must be greater than $0.00."},
        {"Visa,card,18,,50,15", "The Balance must be greater than $0.00."},
        {"Visa,card,18,1000,0.004,15", "The Payment must be greater than $0.00."},
        // 1000 at 18 %: 1000 x 0.0155 = 15.50, cut to 15, plus 1 is 16.00.
        {"Visa,card,18,1000,15.99,15",
         "$15.99 is too low and will never pay off this debt: the payment must be at least $16.00."},
        {"Visa,card,18,1000,16,15", "good"},
        {"Visa,card,0,1000,0.99,15",
         "$0.99 is too low and will never pay off this debt: the payment must be at least $1.00."},
        {"Visa,card,0,1000,1,15", "good"},
        {"Visa,card,18,1000,2000,15", "good"}, // more than the balance: the dialog asks, and allows it
        {"Visa,card,18,1000,50,9.99", "the Minimum Payment of a card must be at least $10."},
        {"Visa,card,18,1000,50,x", "the Minimum Payment is not an amount"},
        {"Visa,loan,18,1000,50,x", "good"}, // a loan has no minimum of its own
    };
    // A payment of 0.004 counts as $0.00; a card minimum under $10 is refused here rather than
    // raised as NormaliseCapText does, and a loan's Minimum is not read at all, so even "x"
    // passes.
    for (const Case& c : cases)
        EXPECT_EQ(rowVerdict(header, c.row), c.verdict) << c.row;
}

// Files that are no sheet of debts, hostile or not: refused as a whole, with the line, and
// nothing read.
TEST(CreditorCsv, RefusesFilesThatAreNoSheetOfDebts)
{
    const std::string header = "Name,APR,Balance,Payment\n";
    // Ten thousand rows, far past the limit, so the refusal has to name the first row beyond it.
    std::string manyRows = header;
    for (int i = 0; i < 10000; ++i)
        manyRows += "Visa,18,1000,50\n";
    // The NUL row is built with an explicit length of 16 so the string keeps the bytes after the
    // NUL, which building it from the literal alone would cut off.
    struct Case {
        std::string text;
        const char* refusal;
    };
    // Blank lines and bare separators count as an empty sheet; a sheet without a header has its
    // first row taken as the header, so its missing Name column is what gets reported.
    const std::vector<Case> cases = {
        {"", "the sheet is empty: it needs a header row naming the columns"},
        {"\n \r\n,,\n", "the sheet is empty: it needs a header row naming the columns"},
        {"Name,Rate,Balance\nVisa,18,1000\n", "line 1: the header row names no Payment column (taken: "
                                              "payment, monthlypayment, in any letter case)"},
        {"Visa,18,1000,50\n",
         "line 1: the header row names no Name column (taken: name, creditor, creditorname, in any "
         "letter case)"},
        {"Name,APR,Balance,Balance,Payment\n", "line 1: two columns are the Balance (columns 3 and 4)"},
        {header + "Visa,18,1000,50\nCar,6,\"9000,310\n",
         "line 3: a quoted field opened on this line is never closed"},
        {header + "Visa,18,1000,50\nCar\xE9,6,9000,310\n",
         "line 3: the text is not UTF-8 (save the sheet as \"CSV UTF-8\")"},
        {header + "Visa,18,1000,50\n" + std::string("Car,6\0,9000,310\n", 16),
         "line 3: the file holds a NUL byte, so it is no text sheet"},
        {manyRows,
         "line 1002: the sheet has more than 1000 rows; no list of a household's debts is that long"},
        {header + "Visa,18,1000," + std::string(100 * 1024 * 1024, '5') + "\n",
         "the file is larger than 1024 kB; no list of a household's debts is nearly that large"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheetRefusal(c.text), c.refusal) << c.text.substr(0, 80);
}
