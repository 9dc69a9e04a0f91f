// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/plandocument.h"
#include "core/document/planjson.h"
#include "core/plan/planfile.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using namespace pq;
namespace fs = std::filesystem;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every value of a plan that the engine, the windows or a .PQL save reads.
void expectSamePlan(const PlanValues& a, const PlanValues& b, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(a.CreditorCount, b.CreditorCount);
    EXPECT_EQ(a.StartMonth, b.StartMonth);
    EXPECT_EQ(a.Strategy, b.Strategy);
    EXPECT_EQ(a.RepaymentPlan, b.RepaymentPlan);
    EXPECT_EQ(a.PledgeMoney.value(), b.PledgeMoney.value());
    for (int i = 1; i <= a.CreditorCount; ++i) {
        SCOPED_TRACE("creditor " + std::to_string(i));
        EXPECT_EQ(a.CreditorName[i].str(), b.CreditorName[i].str());
        EXPECT_EQ(a.CreditorKind[i], b.CreditorKind[i]);
        EXPECT_EQ(a.Apr[i].value(), b.Apr[i].value());
        EXPECT_EQ(a.Balance[i].value(), b.Balance[i].value());
        EXPECT_EQ(a.Payment[i].value(), b.Payment[i].value());
        EXPECT_EQ(a.PaymentCap[i].value(), b.PaymentCap[i].value());
        EXPECT_EQ(a.PayoffRatio[i].value(), b.PayoffRatio[i].value());
    }
}

std::vector<fs::path> storedPlans()
{
    std::vector<fs::path> plans;
    for (const char* folder : {PAYQUELL_SOURCE_DIR "/tests/cli/data", PAYQUELL_SOURCE_DIR "/fuzz/seeds"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".pql" || entry.path().extension() == ".PQL")
                plans.push_back(entry.path());
    return plans;
}

// A plan file of Payquell's own with one creditor whose values are given as JSON texts.
std::string oneCreditor(const std::string& creditorBody, const std::string& top = R"("startMonth": 3)")
{
    return R"({"format": "payquell-plan", "version": 1, )" + top +
           R"(, "startYear": 2027, "strategy": "apr", "repaymentPlan": "immediate", "pledge": 50,
  "creditors": [)" +
           creditorBody + "]}";
}

const std::string kVisa = R"({"name": "Visa", "kind": "card", "apr": 18.9, "balance": 1250.5, "payment": 35,
  "paymentFloor": 15})";

// A plan of one creditor (Visa) with the planned changes given as JSON texts.
std::string withChanges(const std::string& changes)
{
    return oneCreditor(kVisa).insert(oneCreditor(kVisa).size() - 1, R"(, "changes": [)" + changes + "]");
}

std::string refusalOf(const std::string& text)
{
    try {
        ReadPlanJson(text);
    } catch (const PlanJsonError& e) {
        return e.what();
    }
    return "(read without a refusal)";
}

} // namespace

// The household plan of the command-line tests as a file of Payquell's own, worked out from its
// .PQL by hand (docs/plan-file.md): the golden file is what the writer must give, and what
// the reader must take back to the very same values.
TEST(PlanJson, HouseholdPlanMatchesItsGoldenFile)
{
    const std::optional<PlanRecord> record =
        ReadCheckedPlanFile(PAYQUELL_SOURCE_DIR "/tests/cli/data/household.pql");
    ASSERT_TRUE(record);
    PlanValues plan;
    LoadPlanRecord(*record, plan);
    const std::string golden = fileText(PAYQUELL_TEST_DATA "/planjson/household.payquell");
    EXPECT_EQ(PlanJsonText(plan, 2027), golden);

    const PlanJsonContents read = ReadPlanJson(golden);
    EXPECT_EQ(read.startYear, 2027);
    expectSamePlan(plan, read.values, "household");
}

// Every stored plan goes to the new format and back with every value the same bit for bit,
// also payoff ratios and loan floors a hand-made .PQL holds out of step with the payment.
TEST(PlanJson, StoredPlansComeBackUnchanged)
{
    const std::vector<fs::path> plans = storedPlans();
    ASSERT_GE(plans.size(), 4U);
    for (const fs::path& path : plans) {
        const std::optional<PlanRecord> record = ReadCheckedPlanFile(path.string());
        ASSERT_TRUE(record) << path;
        PlanValues plan;
        LoadPlanRecord(*record, plan);
        const std::string text = PlanJsonText(plan, 1999);
        const PlanJsonContents read = ReadPlanJson(text);
        EXPECT_EQ(read.startYear, 1999);
        expectSamePlan(plan, read.values, path.filename().string());
        EXPECT_EQ(PlanJsonText(read.values, read.startYear), text) << "writing twice gives the same file";
    }

    PlanValues odd = emptyPlan(12);
    odd.PledgeMoney = -123.456789L;
    addCreditor(odd, "Caf\xE9 \x80 \"Q\"", 99.99L, 3e17L, 1.0L / 3.0L, 10.0L, 7.25L);
    addCreditor(odd, "", 0.0L, 0.0L, 500.0L, 500.0L);
    odd.PaymentCap[2] = 12.5L; // a loan whose floor is not its payment
    odd.Strategy = strategy::QuickElimination;
    odd.RepaymentPlan = repayment::Deferred;
    const PlanJsonContents read = ReadPlanJson(PlanJsonText(odd, 9899));
    expectSamePlan(odd, read.values, "odd values");
}

// Amounts as a user types them read as the same reals the creditor dialog keeps for the same
// text, and are written back as typed.
TEST(PlanJson, TypedAmountsReadAsTheDialogKeepsThem)
{
    for (const char* amount : {"18.9", "0.07", "1250.5", "99.99", "12345678.91", "0.01", "21.45", "7"}) {
        SCOPED_TRACE(amount);
        const std::string creditor = R"({"name": "A", "kind": "loan", "apr": 1, "balance": )" +
                                     std::string(amount) + R"(, "payment": )" + amount + "}";
        const PlanJsonContents read = ReadPlanJson(oneCreditor(creditor));
        EXPECT_EQ(read.values.Balance[1].value(), Real6(std::stold(amount)).value());
        EXPECT_EQ(read.values.Payment[1].value(), Real6(std::stold(amount)).value());
        const std::string written = PlanJsonText(read.values, read.startYear);
        EXPECT_NE(
            written.find("\"payment\": " + std::string(amount) + (std::string(amount) == "7" ? ".0" : "")),
            std::string::npos)
            << written;
    }
}

TEST(PlanJson, FileWithoutTheKeysAReaderCanDeriveStillReads)
{
    const PlanJsonContents read = ReadPlanJson(oneCreditor(
        kVisa + R"(, {"name": "Car", "kind": "loan", "apr": 6, "balance": 9000, "payment": 300})"));
    ASSERT_EQ(read.values.CreditorCount, 2);
    EXPECT_EQ(read.values.StartMonth, 3);
    EXPECT_EQ(read.startYear, 2027);
    EXPECT_EQ(read.values.PledgeMoney.value(), 50.0L);
    EXPECT_EQ(read.values.CreditorKind[1], kind::CreditCard);
    EXPECT_EQ(read.values.PaymentCap[1].value(), 15.0L);
    EXPECT_EQ(read.values.PayoffRatio[1].value(), Real6(Real6(35.0L) / Real6(1250.5L).value()).value());
    EXPECT_EQ(read.values.CreditorKind[2], kind::LoanMortgage);
    EXPECT_EQ(read.values.PaymentCap[2].value(), 300.0L) << "a loan's floor is its payment";
    EXPECT_EQ(read.values.CreditorKind[3], kind::Unused);
    // A byte-order mark and white space before the object are let pass.
    EXPECT_NO_THROW(ReadPlanJson("\xEF\xBB\xBF \n" + oneCreditor(kVisa)));
}

// Each refusal names the place and the reason.
TEST(PlanJson, RefusesWhatNoPlanOfThisFormatHolds)
{
    const std::string valid = oneCreditor(kVisa);
    std::string deep = "[";
    for (int i = 0; i < 20; ++i)
        deep += "[";
    struct Case {
        std::string text;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"{\"format\": \"payquell-plan\", \"version\": 1, \"startMonth\": 3 \xFF}",
         "line 1, column 59: the text is not UTF-8"},
        {"{\"format\": \"payquell-plan\",\n \"version\": 1,,",
         "line 2, column 15: the JSON is not well formed"},
        {"[1, 2]", "the file holds no JSON object"},
        {R"({"version": 1})", "the key \"format\" is missing"},
        {R"({"format": "spreadsheet", "version": 1})", "format: the file is no Payquell plan"},
        {R"({"format": "payquell-plan", "version": 7, "colour": 1})",
         "version: the plan was saved in format version 7 by a newer Payquell; this version reads format "
         "version 1"},
        {R"({"format": "payquell-plan", "version": "1"})", "version: a whole number is expected, not a text"},
        {R"({"format": "payquell-plan", "version": 0})", "version: 0 is no version of this format"},
        {oneCreditor(kVisa, R"("startMonth": 3, "startMonth": 4)"), "startMonth: the key is given twice"},
        {oneCreditor(R"({"name": "A", "name": "B"})"), "creditors[1].name: the key is given twice"},
        {oneCreditor(kVisa, R"("startMonth": 3, "colour": "red")"), "colour: the key is unknown"},
        {oneCreditor(kVisa +
                     R"(, {"name": "B", "kind": "loan", "apr": 1, "balance": 1, "payment": 1, "x": 1})"),
         "creditors[2].x: the key is unknown"},
        {oneCreditor(kVisa, R"("startMonth": 13)"), "startMonth: must be from 1 to 12, not 13"},
        {oneCreditor(kVisa, R"("startMonth": 2.5)"), "startMonth: a whole number is expected, not a number"},
        {oneCreditor(
             R"({"name": "A", "kind": "card", "apr": "18", "balance": 1, "payment": 1, "paymentFloor": 10})"),
         "creditors[1].apr: a number is expected, not a text"},
        {oneCreditor(
             R"({"name": "A", "kind": "card", "apr": 1, "balance": 1e999, "payment": 1, "paymentFloor": 10})"),
         "line 2, column 68: the number is not finite"},
        {oneCreditor(kVisa, R"("startMonth": 3, "pledge": 1e39)"), "pledge: the key is given twice"},
        {R"({"format": "payquell-plan", "version": 1, "startMonth": 3, "startYear": 2027, "strategy": "apr",
            "repaymentPlan": "immediate", "pledge": 1e39, "creditors": []})",
         "pledge: the number is more than a plan can hold"},
        {oneCreditor(
             R"({"name": "A", "kind": "card", "apr": 1, "balance": -5, "payment": 1, "paymentFloor": 10})"),
         "A (creditor 1): the Current Balance is below zero."},
        {oneCreditor(
             R"({"name": "A", "kind": "card", "apr": 250, "balance": 5, "payment": 1, "paymentFloor": 10})"),
         "A (creditor 1): the Annual Percentage Rate is outside 0 to 100%."},
        {oneCreditor(R"({"name": "A", "kind": "card", "apr": 1, "balance": 5, "payment": 1})"),
         "creditors[1]: the key \"paymentFloor\" is missing (a card has one)"},
        {oneCreditor(R"({"name": "Thirteen chars", "kind": "loan", "apr": 1, "balance": 5, "payment": 1})"),
         "creditors[1].name: the name is longer than 12 characters"},
        {oneCreditor(R"({"name": "Caf\u00e9 \u20ac", "kind": "loan", "apr": 1, "balance": 5, "payment": 1})"),
         "(read without a refusal)"},
        {oneCreditor(R"({"name": "\u4e2d", "kind": "loan", "apr": 1, "balance": 5, "payment": 1})"),
         "creditors[1].name: the name holds a character the plan's code page (Windows-1252) does not have"},
        {oneCreditor(R"({"name": "A", "kind": "lease", "apr": 1, "balance": 5, "payment": 1})"),
         "creditors[1].kind: must be \"card\" or \"loan\""},
        {oneCreditor(kVisa, R"("startMonth": 3, "strategy": "fastest")"), "strategy: the key is given twice"},
        {R"({"format": "payquell-plan", "version": 1, "startMonth": 3, "startYear": 2027, "strategy": "fastest",
            "repaymentPlan": "immediate", "pledge": 0, "creditors": []})",
         R"(strategy: must be "apr", "quick" or "custom")"},
        {R"({"format": "payquell-plan", "version": 1, "startMonth": 3, "startYear": 1899, "strategy": "apr",
            "repaymentPlan": "immediate", "pledge": 0, "creditors": []})",
         "startYear: must be from 1900 to 9899, not 1899"},
        {R"({"format": "payquell-plan", "version": 1, "startMonth": 3, "startYear": 2027, "strategy": "apr",
            "repaymentPlan": "immediate", "creditors": []})",
         "the plan: the key \"pledge\" is missing"},
        {withChanges(R"({"month": "2027-04"})"), "changes[1]: the key \"kind\" is missing"},
        {withChanges(R"({"month": "2027-04", "kind": "bonus", "amount": 5})"),
         R"(changes[1].kind: must be "extra", "pledge" or "rate")"},
        {withChanges(R"({"month": "2027-13", "kind": "extra", "amount": 5})"),
         R"(changes[1].month: must be a month as "YYYY-MM" in the years 1900 to 9999, not "2027-13")"},
        {withChanges(R"({"month": 202704, "kind": "extra", "amount": 5})"),
         R"(changes[1].month: a month as "YYYY-MM" is expected, not a number)"},
        {withChanges(R"({"month": "2027-04", "kind": "extra", "amount": 5, "creditor": 1})"),
         "changes[1].creditor: the key is unknown"},
        {withChanges(
             R"({"month": "2027-04", "kind": "extra", "amount": 5}, {"month": "2027-04", "kind": "extra", "amount": 0})"),
         "changes[2].amount: an extra payment is more than $0.00"},
        {withChanges(R"({"month": "2027-04", "kind": "pledge", "amount": -1})"),
         "changes[1].amount: the pledge is below zero"},
        {withChanges(R"({"month": "2027-04", "kind": "pledge", "amount": 1e37})"),
         "changes[1].amount: the amount is more than a plan can hold"},
        {withChanges(R"({"month": "2027-04", "kind": "rate", "creditor": 2, "apr": 9})"),
         "changes[1].creditor: must be from 1 to 1, not 2"},
        {withChanges(R"({"month": "2027-04", "kind": "rate", "creditor": 1, "apr": 100.5})"),
         "changes[1].apr: the rate is outside 0 to 100%"},
        {withChanges(R"({"month": "2027-04", "kind": "rate", "creditor": 1})"),
         "changes[1]: the key \"apr\" is missing"},
        {R"({"format": "payquell-plan", "version": 1, "startMonth": 3, "startYear": 2027, "strategy": "apr",
            "repaymentPlan": "immediate", "pledge": 0, "creditors": [], "progress": {"records": [1]}})",
         "progress.records: records need a baseline to be measured against"},
        {R"({"format": "payquell-plan", "version": 1, "x": )" + deep,
         "x[1][1][1][1][1][1][1]: objects and arrays are nested more than 8 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string refusal = refusalOf(c.text);
        EXPECT_EQ(refusal.rfind(c.refusal, 0), 0U) << refusal;
    }

    // Thirty creditors are a plan; thirty-one are not.
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += std::string(i ? ", " : "") + kVisa;
    EXPECT_EQ(ReadPlanJson(oneCreditor(thirty)).values.CreditorCount, 30);
    EXPECT_EQ(refusalOf(oneCreditor(thirty + ", " + kVisa)),
              "creditors: 31 creditors; a plan holds at most 30");

    // A file above the cap is refused before it is parsed.
    const std::string large = valid.substr(0, valid.size() - 1) + std::string(PlanJsonMostBytes, ' ') + "}";
    EXPECT_EQ(refusalOf(large).rfind("the file is larger than 1024 kB", 0), 0U);
}

TEST(PlanJson, LooksLikePlanJsonByTheFirstCharacter)
{
    EXPECT_TRUE(LooksLikePlanJson("{}"));
    EXPECT_TRUE(LooksLikePlanJson("\xEF\xBB\xBF\r\n\t {"));
    EXPECT_FALSE(LooksLikePlanJson(""));
    EXPECT_FALSE(LooksLikePlanJson("[{}]"));
    EXPECT_FALSE(LooksLikePlanJson(std::string(1916, '\0')));
}

class PlanDocumentFormats : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("payquell-planjson-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    fs::path m_dir;
};

// The document tells the two kinds of file apart by what they hold, whatever their names,
// saves each in the kind it came in and keeps the start year only where the file holds one.
TEST_F(PlanDocumentFormats, OpensEitherKindByContentAndSavesInTheSameKind)
{
    const std::string pql = PAYQUELL_SOURCE_DIR "/tests/cli/data/household.pql";
    PlanDocument pqlDocument;
    pqlDocument.SetStartYear(2031);
    ASSERT_TRUE(pqlDocument.Open(pql));
    EXPECT_EQ(pqlDocument.Format(), PlanFileFormat::Pql);
    EXPECT_EQ(pqlDocument.StartYear(), 2031) << "a .PQL holds no year";

    // Saved in Payquell's own format under a name that says .PQL: it still opens as one.
    pqlDocument.Save(path("misnamed.PQL"), PlanFileFormat::Payquell);
    EXPECT_EQ(pqlDocument.Format(), PlanFileFormat::Payquell);
    EXPECT_EQ(fileText(path("misnamed.PQL")), PlanJsonText(pqlDocument.Values(), 2031));
    PlanDocument own;
    own.SetStartYear(1990);
    ASSERT_TRUE(own.Open(path("misnamed.PQL")));
    EXPECT_EQ(own.Format(), PlanFileFormat::Payquell);
    EXPECT_EQ(own.StartYear(), 2031) << "the year comes from the file";
    EXPECT_FALSE(own.Modified());
    expectSamePlan(pqlDocument.Values(), own.Values(), "opened again");
    EXPECT_EQ(own.Totals().Balance.value(), pqlDocument.Totals().Balance.value());

    // Save keeps the kind it came in; back to .PQL it gives the household file's bytes.
    own.SetPledgeMoney(own.Values().PledgeMoney);
    own.Save(path("again.payquell"));
    EXPECT_EQ(fileText(path("again.payquell")), fileText(path("misnamed.PQL")));
    own.Save(path("back.PQL"), PlanFileFormat::Pql);
    EXPECT_EQ(own.Format(), PlanFileFormat::Pql);
    PlanDocument back;
    ASSERT_TRUE(back.Open(path("back.PQL")));
    EXPECT_EQ(back.Format(), PlanFileFormat::Pql);
    expectSamePlan(pqlDocument.Values(), back.Values(), "back to .PQL");

    // A refused file of the new kind leaves the open plan as it was, and says why.
    std::ofstream(path("bad.payquell")) << oneCreditor(kVisa, R"("startMonth": 0)");
    EXPECT_FALSE(back.Open(path("bad.payquell")));
    EXPECT_EQ(back.OpenRefusal(), "startMonth: must be from 1 to 12, not 0");
    EXPECT_EQ(back.PlanFilePath(), path("back.PQL"));
    EXPECT_EQ(back.Format(), PlanFileFormat::Pql);
    // Neither kind: no refusal sentence, just no plan.
    std::ofstream(path("notes.txt")) << "Visa 1250.50\n";
    EXPECT_FALSE(back.Open(path("notes.txt")));
    EXPECT_EQ(back.OpenRefusal(), "");
}

TEST(PlanDocumentNames, ExtensionOfEachKind)
{
    struct Case {
        const char* path;
        PlanFileFormat format;
        const char* named;
    };
    const Case cases[] = {
        {"/h/plan", PlanFileFormat::Payquell, "/h/plan.payquell"},
        {"/h/plan.PQL", PlanFileFormat::Payquell, "/h/plan.payquell"},
        {"/h/plan.payquell", PlanFileFormat::Pql, "/h/plan.PQL"},
        {"/h/v1.2/plan", PlanFileFormat::Payquell, "/h/v1.2/plan.payquell"},
        {"/h/plan.Payquell", PlanFileFormat::Payquell, "/h/plan.payquell"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanDocument::WithExtensionOf(c.path, c.format), c.named) << c.path;
    EXPECT_EQ(PlanDocument::FormatOfName("a/b.payquell"), PlanFileFormat::Payquell);
    EXPECT_EQ(PlanDocument::FormatOfName("a/b.PAYQUELL"), PlanFileFormat::Payquell);
    EXPECT_EQ(PlanDocument::FormatOfName("a/b.PQL"), PlanFileFormat::Pql);
    EXPECT_EQ(PlanDocument::FormatOfName("payquell"), PlanFileFormat::Pql);
    // In Save As, another extension or none keeps the plan's kind.
    EXPECT_EQ(PlanDocument::FormatOfName("a/b.txt", PlanFileFormat::Payquell), PlanFileFormat::Payquell);
    EXPECT_EQ(PlanDocument::FormatOfName("a/b", PlanFileFormat::Payquell), PlanFileFormat::Payquell);
    EXPECT_EQ(PlanDocument::FormatOfName("a/b.Pql", PlanFileFormat::Payquell), PlanFileFormat::Pql);
    EXPECT_EQ(PlanDocument::FormatOfName("a/b.payquell", PlanFileFormat::Pql), PlanFileFormat::Payquell);
    EXPECT_EQ(PlanDocument::FormatOfName("a.pql/b", PlanFileFormat::Payquell), PlanFileFormat::Payquell);
}

// The golden files the JSON Schema is tested against (planschema_test.py): the reader takes
// every plan the schema takes and refuses every file it refuses.
TEST(PlanJson, ReaderAgreesWithTheSchemaOnTheGoldenFiles)
{
    int plans = 0, refused = 0;
    for (const auto& entry : fs::directory_iterator(PAYQUELL_TEST_DATA "/planjson")) {
        if (entry.path().extension() != ".payquell")
            continue;
        EXPECT_NO_THROW(ReadPlanJson(fileText(entry.path()))) << entry.path();
        ++plans;
    }
    for (const auto& entry : fs::directory_iterator(PAYQUELL_TEST_DATA "/planjson/refused")) {
        EXPECT_THROW(ReadPlanJson(fileText(entry.path())), PlanJsonError) << entry.path();
        ++refused;
    }
    EXPECT_GE(plans, 2);
    EXPECT_GE(refused, 9);
    const PlanJsonContents minimal = ReadPlanJson(fileText(PAYQUELL_TEST_DATA "/planjson/minimal.payquell"));
    EXPECT_EQ(minimal.values.CreditorName[1].str(), "Caf\xE9 \x80");
    EXPECT_EQ(minimal.values.Strategy, strategy::CustomArrangement);
    EXPECT_EQ(minimal.values.RepaymentPlan, repayment::Deferred);
}

// A file named as Payquell's own that is no JSON object at all (nested arrays, random bytes
// past the size cap) is refused with the reason; another name keeps the design's verdict
// alone.
TEST_F(PlanDocumentFormats, AFileNamedAsAPlanButNoObjectSaysWhy)
{
    const auto write = [this](const std::string& name, const std::string& bytes) {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    };
    std::string random(3 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 2654435761U) >> 13);
    random[0] = '\x9c';
    for (const std::string& file :
         {write("deep.payquell", std::string(100000, '[')), write("random.PAYQUELL", random)}) {
        PlanDocument document;
        EXPECT_FALSE(document.Open(file)) << file;
        EXPECT_EQ(document.OpenRefusal(), "the file holds no JSON object, so it is no Payquell plan") << file;
    }
    PlanDocument document;
    EXPECT_FALSE(document.Open(write("deep.txt", std::string(100000, '['))));
    EXPECT_EQ(document.OpenRefusal(), "");
}

// Planned changes are kept in Payquell's own file as they were made, rate changes by their
// creditor wherever the list has moved it; a .PQL has no room for them, so a save as .PQL is
// refused until they are let go, and nothing is written meanwhile.
TEST_F(PlanDocumentFormats, PlannedChangesAreKeptInTheOwnFileAndNeverLostInAPql)
{
    PlanDocument document;
    ASSERT_TRUE(document.Open(PAYQUELL_SOURCE_DIR "/tests/cli/data/household.pql"));
    document.ExchangeCreditors(1); // the second creditor now stands first, with its id
    const std::uint8_t moved = document.Values().CreditorId[1];
    const PlannedChanges changes = {
        {ChangeKind::ExtraPayment, {2027, 6}, Real6(500.0L)},
        {ChangeKind::RateChange, {2027, 9}, Real6(24.99L), moved},
        {ChangeKind::PledgeChange, {2026, 1}, Real6(0.0L)}, // before the start: kept all the same
        {ChangeKind::ExtraPayment, {2027, 6}, Real6(0.07L)},
    };
    document.SetPlannedChanges(changes);

    EXPECT_THROW(document.Save(path("changes.PQL"), PlanFileFormat::Pql), PlanFileError);
    EXPECT_FALSE(fs::exists(path("changes.PQL")));
    EXPECT_TRUE(document.Modified());
    EXPECT_FALSE(document.PqlHoldsAll());

    document.Save(path("changes.payquell"), PlanFileFormat::Payquell);
    const std::string text = fileText(path("changes.payquell"));
    EXPECT_NE(text.find(R"("month": "2027-09",
      "kind": "rate",
      "creditor": 1,
      "apr": 24.99)"),
              std::string::npos)
        << text;
    PlanDocument reopened;
    ASSERT_TRUE(reopened.Open(path("changes.payquell")));
    ASSERT_EQ(reopened.Values().Changes.size(), changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const PlannedChange& read = reopened.Values().Changes[i];
        EXPECT_EQ(read.Kind, changes[i].Kind) << i;
        EXPECT_EQ(read.When, changes[i].When) << i;
        EXPECT_EQ(read.Amount.value(), changes[i].Amount.value()) << i;
    }
    EXPECT_EQ(CreditorSlotOf(reopened.Values(), reopened.Values().Changes[1].Creditor), 1);
    EXPECT_EQ(reopened.Values().CreditorName[1].str(), document.Values().CreditorName[1].str());
    EXPECT_EQ(PlanJsonText(reopened.Values(), reopened.StartYear()), text) << "saved twice, the same bytes";

    // Let go of, the changes leave the plan as one change, and the .PQL is written.
    reopened.DropWhatPqlCannotHold();
    EXPECT_TRUE(reopened.Modified());
    EXPECT_TRUE(reopened.Values().Changes.empty());
    reopened.Save(path("changes.PQL"), PlanFileFormat::Pql);
    EXPECT_EQ(fs::file_size(path("changes.PQL")), PlanRecordSize);
}
