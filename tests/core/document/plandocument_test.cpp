// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/creditorrows.h"
#include "core/document/plandocument.h"
#include "core/document/planjson.h"
#include "core/plan/ordering.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

using namespace pq;
namespace fs = std::filesystem;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("payquell-document-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    static std::vector<std::uint8_t> bytesOf(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeBytes(const std::string& p, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A plan file of two creditors whose unused bytes carry marks of another program.
    std::string foreignFile(const std::string& name)
    {
        PlanValues plan = emptyPlan(4);
        addCreditor(plan, "Card", 18.0L, 1000.0L, 25.0L, 15.0L);
        addCreditor(plan, "Car", 6.0L, 9000.0L, 300.0L, 300.0L);
        PlanRecord record = pq::testing::recordOf(plan);
        record.Bytes[offset::ReservedBytes + 7] = 0xA5;
        record.Bytes[offset::CreditorName + 13 + 1 + 3] =
            'x'; // slot 2: after its length byte and the 3 letters of "Car"
        const std::string p = path(name);
        writeBytes(p, {record.Bytes.begin(), record.Bytes.end()});
        return p;
    }

    fs::path m_dir;
};

TEST(PlanExtension, TheNameAPlanIsSavedUnder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"plan", "plan.PQL"},
        {"plan.PQL", "plan.PQL"},
        {"plan.pql", "plan.PQL"}, // the letter case is part of the rule
        {"plan.txt", "plan.PQL"},
        {"a.tar.gz", "a.tar.PQL"},                                    // only the last extension goes
        {"/home/me/my.plans/budget", "/home/me/my.plans/budget.PQL"}, // a dot in a folder is no extension
        {"/home/me/.hidden", "/home/me/.PQL"},
        {"/home/me/plan.", "/home/me/plan.PQL"},
    };
    for (const auto& [given, saved] : cases)
        EXPECT_EQ(PlanDocument::WithPlanExtension(given), saved) << given;
    EXPECT_EQ(PlanDocument::FileNameOf("/home/me/budget.PQL"), "budget.PQL");
    EXPECT_EQ(PlanDocument::FileNameOf("budget.PQL"), "budget.PQL");
    EXPECT_EQ(PlanDocument::FileNameOf(""), "");
}

// What the file holds and this program gives no meaning comes back unchanged from open and
// save; the path, title and mark follow the file.
TEST_F(Document, OpenAndSaveKeepTheForeignBytes)
{
    const std::string from = foreignFile("from.PQL");
    PlanDocument doc;
    doc.SetModified(true);
    ASSERT_TRUE(doc.Open(from));
    EXPECT_EQ(doc.Values().CreditorCount, 2);
    EXPECT_EQ(doc.Values().StartMonth, 4);
    EXPECT_EQ(doc.PlanFilePath(), from);
    EXPECT_EQ(doc.PlanFileTitle(), "from.PQL");
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.Totals().Count, 2);
    EXPECT_EQ(doc.Totals().Balance.value(), 10000.0L);
    EXPECT_EQ(doc.Totals().Payment.value(), 325.0L);

    // The list's texts as the window holds them, with another rate for the card.
    doc.ReadCreditorRows(
        {{"Card", "19.50", "1,000.00", "25.00", "15.00"}, {"Car", "6.00", "9,000.00", "300.00", "300.00"}});
    EXPECT_TRUE(doc.Modified());
    const std::string to = path("to.PQL");
    doc.Save(to);
    EXPECT_EQ(doc.PlanFilePath(), to);
    EXPECT_EQ(doc.PlanFileTitle(), "to.PQL");
    EXPECT_FALSE(doc.Modified());

    std::vector<std::uint8_t> expected = bytesOf(from);
    const std::vector<std::uint8_t> written = bytesOf(to);
    ASSERT_EQ(written.size(), PlanRecordSize);
    EXPECT_EQ(written[offset::ReservedBytes + 7], 0xA5);
    EXPECT_EQ(written[offset::CreditorName + 13 + 1 + 3], 'x');
    PlanValues reread;
    PlanRecord record;
    std::copy(written.begin(), written.end(), record.Bytes.begin());
    LoadPlanRecord(record, reread);
    EXPECT_EQ(reread.Apr[1].value(), 19.5L);
    // Only the changed rate differs from the file that was opened.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < PlanRecordSize; ++i)
        differing += written[i] != expected[i];
    EXPECT_GT(differing, 0u);
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + offset::Apr, expected.begin()));
    EXPECT_TRUE(
        std::equal(written.begin() + offset::Apr + 6, written.end(), expected.begin() + offset::Apr + 6));
}

// A file that is no plan, or one that cannot be read, leaves everything as it was.
TEST_F(Document, NoPlanFileChangesNothing)
{
    const std::string good = foreignFile("good.PQL");
    std::vector<std::uint8_t> bytes = bytesOf(good);

    std::vector<std::uint8_t> shortFile(bytes.begin(), bytes.end() - 1);
    writeBytes(path("short.PQL"), shortFile);
    std::vector<std::uint8_t> untagged = bytes;
    untagged[offset::FileTag + 2] = 'X';
    writeBytes(path("untagged.PQL"), untagged);
    // Each balance fits a 6-byte real; their sum does not.
    PlanValues huge = emptyPlan(1);
    addCreditor(huge, "A", 1.0L, 1.5e38L, 100.0L, 100.0L);
    addCreditor(huge, "B", 1.0L, 1.5e38L, 100.0L, 100.0L);
    const PlanRecord hugeRecord = pq::testing::recordOf(huge);
    writeBytes(path("huge.PQL"), {hugeRecord.Bytes.begin(), hugeRecord.Bytes.end()});

    PlanDocument doc;
    ASSERT_TRUE(doc.Open(good));
    doc.ReadCreditorRows(
        {{"Card", "18.00", "1,000.00", "25.00", "15.00"}, {"Car", "7.00", "9,000.00", "300.00", "300.00"}});
    const PlanRecord recordBefore = doc.Record();
    for (const char* name : {"short.PQL", "untagged.PQL", "huge.PQL"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(doc.Open(path(name)));
        EXPECT_EQ(doc.PlanFilePath(), good);
        EXPECT_EQ(doc.PlanFileTitle(), "good.PQL");
        EXPECT_TRUE(doc.Modified());
        EXPECT_EQ(doc.Values().Apr[2].value(), 7.0L);
        EXPECT_EQ(doc.Values().CreditorCount, 2);
        EXPECT_EQ(doc.Record().Bytes, recordBefore.Bytes);
        EXPECT_EQ(doc.Totals().Balance.value(), 10000.0L);
    }
    EXPECT_THROW(doc.Open(path("missing.PQL")), PlanFileError);
    EXPECT_EQ(doc.PlanFilePath(), good);
    EXPECT_TRUE(doc.Modified());
}

// Opening a plan opens the file once and reads its bytes once, so the plan that was checked
// is the plan that was read. The kernel's file notices count the opens and the reads.
TEST_F(Document, OpenReadsTheFileOnce)
{
    const std::string file = foreignFile("once.PQL");
    const int notices = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(notices, 0);
    ASSERT_GE(::inotify_add_watch(notices, file.c_str(), IN_OPEN | IN_ACCESS | IN_CLOSE), 0);

    PlanDocument doc;
    ASSERT_TRUE(doc.Open(file));
    EXPECT_EQ(doc.Values().CreditorCount, 2);

    int opens = 0, reads = 0, closes = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(notices, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            opens += (event->mask & IN_OPEN) != 0;
            reads += (event->mask & IN_ACCESS) != 0;
            closes += (event->mask & IN_CLOSE) != 0;
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(notices);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(closes, 1);
}

// A save that fails keeps the plan's path and mark: the plan is not on disk.
TEST_F(Document, FailedSaveKeepsPathAndMark)
{
    PlanDocument doc;
    ASSERT_TRUE(doc.Open(foreignFile("plan.PQL")));
    doc.SetModified(true);
    EXPECT_THROW(doc.Save(path("no-such-folder/plan.PQL")), PlanFileError);
    EXPECT_EQ(doc.PlanFileTitle(), "plan.PQL");
    EXPECT_TRUE(doc.Modified());
}

TEST_F(Document, NewIsEmptyUntitledAndStartsThisMonth)
{
    PlanDocument doc;
    ASSERT_TRUE(doc.Open(foreignFile("plan.PQL")));
    doc.SetModified(true);
    doc.SetStartYear(2031);
    doc.StartTracking();
    doc.New(FixedClock({2026, 9, 14}));
    EXPECT_FALSE(doc.Progress().Tracking()); // the new plan is not the old one
    EXPECT_EQ(doc.StartYear(), 2031);        // the year is not part of the plan's file
    EXPECT_EQ(doc.Values().CreditorCount, 0);
    EXPECT_EQ(doc.Values().StartMonth, 9);
    EXPECT_EQ(doc.PlanFilePath(), "");
    EXPECT_EQ(doc.PlanFileTitle(), "");
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.Totals().Count, 0);
    EXPECT_FALSE(doc.Record().hasFileTag());
    EXPECT_EQ(doc.Values().CreditorKind[2], kind::LoanMortgage); // written to the next file as it was
}

TEST(DocumentMark, SaveQuestionOnlyForAChangedPlanWithCreditors)
{
    struct Case {
        int creditors;
        bool modified;
        bool ask;
    };
    for (const Case c :
         {Case{0, false, false}, Case{0, true, false}, Case{1, false, false}, Case{1, true, true}}) {
        PlanDocument doc;
        for (int i = 0; i < c.creditors; ++i)
            doc.AddCreditor(kind::CreditCard);
        doc.SetModified(c.modified);
        EXPECT_EQ(doc.NeedsSaveQuestion(), c.ask) << c.creditors << c.modified;
        EXPECT_EQ(doc.CanSave(), c.creditors > 0);
    }
}

// Totals that cannot be formed are refused and the previous ones stay.
TEST(DocumentTotals, OverflowKeepsThePreviousTotals)
{
    PlanDocument doc;
    doc.AddCreditor(kind::CreditCard);
    doc.ReadCreditorRows({{"A", "1", "1,000.00", "100.00", "100.00"}});
    EXPECT_EQ(doc.UpdateTotals().Balance.value(), 1000.0L);
    EXPECT_TRUE(SumsFit(doc.Values()));
    doc.ReadCreditorRows({{"A", "1", "1,000.00", "100.00", "100.00"},
                          {"B", "1", "1.5e38", "100.00", "100.00"},
                          {"C", "1", "1.5e38", "100.00", "100.00"}});
    EXPECT_FALSE(SumsFit(doc.Values()));
    EXPECT_THROW(doc.UpdateTotals(), Real6Overflow);
    EXPECT_EQ(doc.Totals().Count, 1);
    EXPECT_EQ(doc.Totals().Balance.value(), 1000.0L);
}

// Every change of the plan marks it modified by itself; sorting and the start year, which
// the file does not hold, do not.
TEST_F(Document, ChangesMarkThePlanModified)
{
    const std::string file = foreignFile("plan.PQL");
    const std::vector<std::pair<const char*, std::function<void(PlanDocument&)>>> changes = {
        {"start month", [](PlanDocument& d) { d.SetStartMonth(5); }},
        {"strategy", [](PlanDocument& d) { d.SetStrategy(strategy::QuickElimination); }},
        {"pledge", [](PlanDocument& d) { d.SetPledgeMoney(50.0L); }},
        {"repayment plan", [](PlanDocument& d) { d.SetRepaymentPlan(repayment::Deferred); }},
        {"add", [](PlanDocument& d) { EXPECT_EQ(d.AddCreditor(kind::LoanMortgage), 3); }},
        {"kind", [](PlanDocument& d) { d.SetCreditorKind(1, kind::LoanMortgage); }},
        {"remove", [](PlanDocument& d) { d.RemoveCreditor(1); }},
        {"exchange", [](PlanDocument& d) { d.ExchangeCreditors(1); }},
        {"rows",
         [](PlanDocument& d) {
             d.ReadCreditorRows({{"Card", "18", "1,000.00", "25", "15"}});
         }},
        {"order", [](PlanDocument& d) { d.UseOrder(d.Values()); }},
    };
    for (const auto& [what, change] : changes) {
        PlanDocument doc;
        ASSERT_TRUE(doc.Open(file));
        change(doc);
        EXPECT_TRUE(doc.Modified()) << what;
    }

    PlanDocument doc;
    ASSERT_TRUE(doc.Open(file));
    doc.SetStartYear(2030);
    doc.ApplyStrategyOrder();
    EXPECT_FALSE(doc.Modified());
}

// What a save of the document would write now, in the kind of file it came in, without
// writing it.
std::vector<std::uint8_t> bytesASaveWrites(const PlanDocument& doc)
{
    if (doc.Format() == PlanFileFormat::Payquell) {
        const std::string text = PlanJsonText(doc.Values(), doc.StartYear());
        return {text.begin(), text.end()};
    }
    PlanRecord record = doc.Record();
    StorePlanRecord(doc.Values(), record);
    return {record.Bytes.begin(), record.Bytes.end()};
}

// Every change can be taken back by the state given before it, and made again by the state
// given after it: the plan, the bytes a save writes and the mark are those of that moment.
TEST_F(Document, StatesTakeEveryChangeBackAndForth)
{
    const std::string file = foreignFile("plan.PQL");
    using Step = std::function<void(PlanDocument&)>;
    struct Case {
        const char* what;
        Step change;
        Step prepare = nullptr; // saved before the change
        bool marks = true;      // the change makes the plan differ from its file
        bool ownFile = false;   // saved in Payquell's own file before the change
    };
    const Step nothing = [](PlanDocument&) {};
    const Case cases[] = {
        {"start month", [](PlanDocument& d) { d.SetStartMonth(11); }},
        {"start year (a .PQL holds none)", [](PlanDocument& d) { d.SetStartYear(2031); }, nullptr, false},
        {"start year of Payquell's own file", [](PlanDocument& d) { d.SetStartYear(2031); }, nothing, true,
         true},
        {"strategy", [](PlanDocument& d) { d.SetStrategy(strategy::QuickElimination); }},
        {"pledge", [](PlanDocument& d) { d.SetPledgeMoney(50.0L); }},
        {"repayment plan", [](PlanDocument& d) { d.SetRepaymentPlan(repayment::Deferred); }},
        {"add",
         [](PlanDocument& d) {
             d.AddCreditor(kind::LoanMortgage);
             d.ReadCreditorRows({{"Card", "18.00", "1,000.00", "25.00", "15.00"},
                                 {"Car", "6.00", "9,000.00", "300.00", "300.00"},
                                 {"Boat", "9.25", "20,000.00", "410.00", "410.00"}});
         }},
        {"kind", [](PlanDocument& d) { d.SetCreditorKind(2, kind::CreditCard); }},
        {"planned changes",
         [](PlanDocument& d) {
             d.SetPlannedChanges(
                 {{ChangeKind::ExtraPayment, {2027, 3}, Real6(250.0L)},
                  {ChangeKind::RateChange, {2027, 6}, Real6(9.9L), d.Values().CreditorId[2]}});
         }},
        {"remove a creditor with a planned change", [](PlanDocument& d) { d.RemoveCreditor(1); },
         [](PlanDocument& d) {
             d.SetPlannedChanges(
                 {{ChangeKind::RateChange, {2027, 6}, Real6(9.9L), d.Values().CreditorId[1]}});
         },
         true, true}, // Undo brings the change back with its creditor
        {"remove first", [](PlanDocument& d) { d.RemoveCreditor(1); }},
        {"remove last", [](PlanDocument& d) { d.RemoveCreditor(2); }},
        {"exchange", [](PlanDocument& d) { d.ExchangeCreditors(1); }},
        {"sort", [](PlanDocument& d) { EXPECT_TRUE(d.ApplyStrategyOrder()); },
         [](PlanDocument& d) { d.ExchangeCreditors(1); }}, // the lower rate first
        {"order",
         [](PlanDocument& d) {
             PlanValues swapped = d.Values();
             SwapCreditors(swapped, 2);
             d.UseOrder(swapped);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanDocument doc;
        ASSERT_TRUE(doc.Open(file));
        if (c.prepare) {
            c.prepare(doc);
            doc.Save(path(c.ownFile ? "prepared.payquell" : "prepared.PQL"),
                     c.ownFile ? PlanFileFormat::Payquell : PlanFileFormat::Pql);
        }
        const std::vector<std::uint8_t> fileBytes = bytesOf(doc.PlanFilePath());
        const PlanState before = doc.State();
        const std::vector<std::uint8_t> bytesBefore = bytesASaveWrites(doc);
        ASSERT_EQ(bytesBefore, fileBytes); // what was opened is what a save writes
        c.change(doc);
        const PlanState after = doc.State();
        const std::vector<std::uint8_t> bytesAfter = bytesASaveWrites(doc);
        ASSERT_FALSE(after == before);
        EXPECT_EQ(doc.MatchesSaved(), !c.marks);

        doc.RestoreState(before); // undo
        EXPECT_TRUE(doc.State() == before);
        EXPECT_TRUE(doc.MatchesSaved());
        EXPECT_FALSE(doc.Modified());
        EXPECT_EQ(bytesASaveWrites(doc), bytesBefore);
        EXPECT_EQ(doc.Totals().Count, before.Values.CreditorCount);

        doc.RestoreState(after); // redo
        EXPECT_TRUE(doc.State() == after);
        EXPECT_EQ(doc.Modified(), c.marks);
        EXPECT_EQ(bytesASaveWrites(doc), bytesAfter);
        EXPECT_EQ(doc.Totals().Count, after.Values.CreditorCount);

        doc.RestoreState(before); // a save after undo writes the file as it was
        const std::string undone =
            path(doc.Format() == PlanFileFormat::Pql ? "undone.PQL" : "undone.payquell");
        doc.Save(undone);
        EXPECT_EQ(bytesOf(undone), fileBytes);
    }
}

// The mark follows the plan last saved, not the one opened: after a save, going back to the
// opened plan is a change, and coming forward to the saved one is none.
TEST_F(Document, TheMarkFollowsTheLastSave)
{
    PlanDocument doc;
    ASSERT_TRUE(doc.Open(foreignFile("plan.PQL")));
    const PlanState opened = doc.State();
    doc.SetPledgeMoney(75.0L);
    const PlanState pledged = doc.State();
    doc.Save(path("saved.PQL"));
    EXPECT_TRUE(doc.MatchesSaved());

    doc.RestoreState(opened);
    EXPECT_TRUE(doc.Modified());
    EXPECT_TRUE(doc.NeedsSaveQuestion());
    doc.RestoreState(pledged);
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.NeedsSaveQuestion());

    // New starts over: the empty plan in the year the window chose is the saved one.
    doc.New(FixedClock({2026, 9, 14}));
    doc.BeginAtYear(2026);
    EXPECT_TRUE(doc.MatchesSaved());
    const PlanState begun = doc.State();
    doc.SetStartYear(2027); // not marked: a new plan is a .PQL one, which holds no year
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(doc.MatchesSaved());
    doc.RestoreState(begun);
    EXPECT_TRUE(doc.MatchesSaved());
    EXPECT_FALSE(doc.Modified());
}

// Removing a creditor moves those below up one slot. The kind byte of the slot that falls
// empty is written to the next file as it was, except a full list's thirtieth.
TEST(DocumentCreditors, RemoveMovesTheCreditorsBelowUp)
{
    PlanDocument doc;
    for (const std::uint8_t k : {kind::CreditCard, kind::LoanMortgage, kind::CreditCard})
        doc.AddCreditor(k);
    doc.ReadCreditorRows({{"One", "1", "100", "10", "10"},
                          {"Two", "2", "200", "20", "20"},
                          {"Three", "3", "300", "30", "30"}});
    doc.RemoveCreditor(1);
    EXPECT_EQ(doc.Values().CreditorCount, 2);
    EXPECT_EQ(doc.Values().CreditorName[1].str(), "Two");
    EXPECT_EQ(doc.Values().Balance[1].value(), 200.0L);
    EXPECT_EQ(doc.Values().CreditorName[2].str(), "Three");
    EXPECT_EQ(doc.Values().CreditorName[3].str(), "");
    EXPECT_EQ(doc.Values().Balance[3].value(), 0.0L);
    EXPECT_EQ(doc.Values().CreditorKind[1], kind::LoanMortgage);
    EXPECT_EQ(doc.Values().CreditorKind[2], kind::CreditCard);
    EXPECT_EQ(doc.Values().CreditorKind[3], kind::CreditCard); // as it was

    PlanDocument full;
    for (int i = 1; i <= MaxCreditors; ++i)
        full.AddCreditor(kind::LoanMortgage);
    EXPECT_THROW(full.AddCreditor(kind::CreditCard), std::out_of_range);
    EXPECT_EQ(full.Values().CreditorCount, MaxCreditors);
    full.RemoveCreditor(MaxCreditors);
    EXPECT_EQ(full.Values().CreditorCount, MaxCreditors - 1);
    EXPECT_EQ(full.Values().CreditorKind[MaxCreditors], kind::Unused);
    EXPECT_EQ(full.Values().CreditorKind[MaxCreditors - 1], kind::LoanMortgage);
}

// The list's texts as the plan reads them.
TEST(CreditorRows, TextsBecomePlanValues)
{
    PlanValues plan = emptyPlan(1);
    for (int i = 1; i <= 3; ++i)
        addCreditor(plan, "Old", 5.0L, 500.0L, 50.0L, 50.0L);
    plan.CreditorKind[1] = kind::CreditCard;
    plan.CreditorKind[3] = kind::LoanMortgage;

    ReadCreditorRows({{"Visa", "  9.50", "    1,234.50 ", "       25.00 ", "       15.00 "},
                      {"Store card", "abc", "", "1 000.25", "$10.00"}},
                     plan);
    EXPECT_EQ(plan.CreditorCount, 2);
    EXPECT_EQ(plan.CreditorName[1].str(), "Visa");
    EXPECT_EQ(plan.Apr[1].value(), Real6(9.5L).value());
    EXPECT_EQ(plan.Balance[1].value(), Real6(1234.5L).value());
    EXPECT_EQ(plan.Payment[1].value(), 25.0L);
    EXPECT_EQ(plan.PaymentCap[1].value(), 15.0L);
    EXPECT_EQ(plan.PayoffRatio[1].value(), Real6(25.0L / 1234.5L).value());
    // A text that is not a number reads as 0, and so does the ratio of a zero balance.
    EXPECT_EQ(plan.Apr[2].value(), 0.0L);
    EXPECT_EQ(plan.Balance[2].value(), 0.0L);
    EXPECT_EQ(plan.Payment[2].value(), Real6(1000.25L).value());
    EXPECT_EQ(plan.PaymentCap[2].value(), 0.0L);
    EXPECT_EQ(plan.PayoffRatio[2].value(), 0.0L);
    // The slot after the rows is emptied; every kind byte stays.
    EXPECT_EQ(plan.CreditorName[3].str(), "");
    EXPECT_EQ(plan.Balance[3].value(), 0.0L);
    EXPECT_EQ(plan.CreditorKind[1], kind::CreditCard);
    EXPECT_EQ(plan.CreditorKind[3], kind::LoanMortgage);

    EXPECT_THROW(ReadCreditorRows({{"Huge", "1", "1e39", "1", "1"}}, plan), Real6Overflow);
}

// What the list shows of a creditor, and the plan keeping it: the rate to two decimals
// (padded so that 9.50 lines up under 19.50), the amounts to the cent, the name's bytes as
// they are.
TEST(CreditorRows, TheListShowsAndThePlanKeepsItsFigures)
{
    const std::pair<long double, const char*> rates[] = {
        {9.5L, "  9.50"}, {19.5L, "19.50"}, {0.0L, "  0.00"}, {100.0L, "100.00"}, {7.126L, "  7.13"}};
    for (const auto& [rate, text] : rates)
        EXPECT_EQ(ListedAprText(rate), text) << rate;

    PlanValues plan = emptyPlan(1);
    addCreditor(plan, std::string("Vi\x01sa\x81", 6), 7.126L, 1234.567L, 25.004L, 15.0L);
    addCreditor(plan, "Car", 6.0L, 9000.0L, 300.0L, 300.0L);
    const std::vector<CreditorRowTexts> rows = ListedCreditorRows(plan);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, std::string("Vi\x01sa\x81", 6));
    EXPECT_EQ(rows[0].Apr, "  7.13");
    EXPECT_EQ(rows[0].Balance, ListedMoneyText(1234.57L));
    EXPECT_EQ(rows[0].Payment, ListedMoneyText(25.0L));
    EXPECT_EQ(rows[1].PaymentCap, ListedMoneyText(300.0L));

    // The plan holds more places than the list shows until a change of the list.
    PlanDocument doc;
    doc.ReadCreditorRows({{std::string("Vi\x01sa\x81", 6), "7.126", "1,234.567", "25.004", "15"},
                          {"Car", "6", "9000", "300", "300"}});
    EXPECT_EQ(doc.Values().Balance[1].value(), Real6(1234.567L).value());
    doc.SetModified(false);
    doc.KeepListedFigures();
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.Values().CreditorName[1].str(), std::string("Vi\x01sa\x81", 6));
    EXPECT_EQ(doc.Values().Apr[1].value(), Real6(7.13L).value());
    EXPECT_EQ(doc.Values().Balance[1].value(), Real6(1234.57L).value());
    EXPECT_EQ(doc.Values().PayoffRatio[1].value(), Real6(25.0L / Real6(1234.57L).value()).value());

    // A row from the creditor dialog replaces its slot; the others keep what the list shows.
    doc.SetCreditorRow(2, {"Truck", "4.25", "12,000.00", "350.00", "350.00"});
    EXPECT_EQ(doc.Values().CreditorCount, 2);
    EXPECT_EQ(doc.Values().CreditorName[2].str(), "Truck");
    EXPECT_EQ(doc.Values().Balance[2].value(), 12000.0L);
    EXPECT_EQ(doc.Values().Apr[1].value(), Real6(7.13L).value());
}

} // namespace

// A rate change names its creditor by an id that moves with it: through a sort, an exchange
// and the removal of a creditor above it. Removing the creditor drops its changes and no
// other, and a creditor added later does not inherit them.
TEST(DocumentCreditors, PlannedChangesFollowTheirCreditor)
{
    PlanDocument doc;
    for (int i = 0; i < 3; ++i)
        doc.AddCreditor(kind::CreditCard);
    doc.ReadCreditorRows({{"Low", "5", "100", "10", "10"},
                          {"High", "20", "200", "20", "20"},
                          {"Mid", "10", "300", "30", "30"}});
    const auto idOf = [&doc](const char* name) {
        for (int slot = 1; slot <= doc.Values().CreditorCount; ++slot)
            if (doc.Values().CreditorName[slot].str() == name)
                return doc.Values().CreditorId[slot];
        return std::uint8_t{0};
    };
    const std::uint8_t low = idOf("Low");
    const std::uint8_t high = idOf("High");
    const PlannedChange rateOfLow{ChangeKind::RateChange, {2027, 7}, 24.99L, low};
    const PlannedChange rateOfHigh{ChangeKind::RateChange, {2027, 8}, 9.5L, high};
    const PlannedChange extra{ChangeKind::ExtraPayment, {2027, 4}, 500.0L, 0};
    doc.SetPlannedChanges({rateOfLow, extra, rateOfHigh});
    EXPECT_TRUE(doc.Modified());

    doc.SetStrategy(strategy::AnnualPercentageRate);
    ASSERT_TRUE(doc.ApplyStrategyOrder()); // High, Mid, Low
    EXPECT_EQ(CreditorSlotOf(doc.Values(), low), 3);
    EXPECT_EQ(CreditorSlotOf(doc.Values(), high), 1);
    doc.ExchangeCreditors(1); // Mid, High, Low
    EXPECT_EQ(CreditorSlotOf(doc.Values(), high), 2);

    doc.RemoveCreditor(1); // High, Low: the ids move up with them
    EXPECT_EQ(CreditorSlotOf(doc.Values(), high), 1);
    EXPECT_EQ(CreditorSlotOf(doc.Values(), low), 2);
    EXPECT_EQ(doc.Values().Changes, (PlannedChanges{rateOfLow, extra, rateOfHigh}));

    doc.RemoveCreditor(2); // Low goes, with its rate change
    EXPECT_EQ(doc.Values().Changes, (PlannedChanges{extra, rateOfHigh}));
    EXPECT_EQ(CreditorSlotOf(doc.Values(), low), 0);
    const int added = doc.AddCreditor(kind::CreditCard);
    for (const PlannedChange& c : doc.Values().Changes)
        EXPECT_NE(c.Creditor, doc.Values().CreditorId[added]);

    // Every slot keeps an id of its own.
    std::vector<bool> seen(MaxCreditors + 1, false);
    for (int slot = 1; slot <= MaxCreditors; ++slot) {
        const std::uint8_t id = doc.Values().CreditorId[slot];
        ASSERT_TRUE(id >= 1 && id <= MaxCreditors);
        EXPECT_FALSE(seen[id]) << "id " << int{id} << " twice";
        seen[id] = true;
    }
}

// Progress is a change of the plan like any other, lives only in Payquell's own file, and
// outlives a creditor's leaving: its lines stay with their names, tied to no creditor.
TEST_F(Document, ProgressIsAChangeSavedOnlyInPayquellsOwnFile)
{
    PlanDocument doc;
    doc.New(FixedClock({2027, 1, 5}));
    doc.BeginAtYear(2027);
    for (const char* name : {"A", "B"}) {
        const int slot = doc.AddCreditor(kind::LoanMortgage);
        doc.SetCreditorRow(slot, {name, "0.00", "1,000.00", "100.00", "100.00"});
    }
    doc.Save(path("plan.PQL"));
    ASSERT_FALSE(doc.Modified());

    doc.StartTracking();
    EXPECT_TRUE(doc.Modified());
    EXPECT_FALSE(doc.PqlHoldsAll());
    const std::uint8_t idOfA = doc.Values().CreditorId[1];
    doc.KeepProgressRecord(RecordOfPlan(doc.Values(), {2027, 2}, {Real6(900.0L), Real6(880.0L)}));
    EXPECT_EQ(doc.WhatPqlCannotHold(), std::vector<std::string>{"Progress: 1 recorded month, 1 baseline"});
    EXPECT_THROW(doc.Save(path("plan.PQL")), PlanFileError);

    doc.RemoveCreditor(1);
    ASSERT_EQ(doc.Progress().Records.size(), 1u);
    const RecordedBalance& leftA = doc.Progress().Records[0].Balances[0];
    EXPECT_EQ(leftA.Creditor, 0);
    EXPECT_EQ(leftA.Name.view(), "A");
    EXPECT_EQ(doc.Progress().Baselines[0].Tracks[1], 0);
    (void)idOfA;

    doc.Save(path("plan.payquell"), PlanFileFormat::Payquell);
    PlanDocument again;
    ASSERT_TRUE(again.Open(path("plan.payquell")));
    // The same plan, creditor ids aside (a file names creditors by position).
    EXPECT_EQ(PlanJsonText(again.Values(), again.StartYear(), again.Progress()),
              PlanJsonText(doc.Values(), doc.StartYear(), doc.Progress()));
    EXPECT_EQ(again.Progress().Records[0].Balances[1].Creditor, again.Values().CreditorId[1]);
    EXPECT_FALSE(again.RemoveProgressRecord({2027, 3}));
    EXPECT_FALSE(again.Modified());
    EXPECT_TRUE(again.RemoveProgressRecord({2027, 2}));
    EXPECT_TRUE(again.Modified());

    doc.DropWhatPqlCannotHold();
    EXPECT_TRUE(doc.PqlHoldsAll());
    EXPECT_NO_THROW(doc.Save(path("plan.PQL"), PlanFileFormat::Pql));
}
