// SPDX-License-Identifier: GPL-3.0-or-later
// payquell-cli print: each report of two fixed plans, turned back into text with
// `pdftotext -layout` and compared whole with the expected text under data/print/. The day
// is pinned with SOURCE_DATE_EPOCH and the start year given, so the files never drift.
// PAYQUELL_UPDATE_REFERENCE=1 rewrites the expected files (look at the diff before committing).

#include "cli/clirun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace pq {
namespace {

using pq::testing::CliResult;
using pq::testing::slurp;
namespace fs = std::filesystem;

// 21 December 2026, 00:00 UTC.
constexpr const char* PinnedDay = "1797811200";

class CliPrint : public pq::testing::CliTest {
protected:
    void SetUp() override
    {
        CliTest::SetUp();
        ::setenv("SOURCE_DATE_EPOCH", PinnedDay, 1);
    }
    void TearDown() override
    {
        ::unsetenv("SOURCE_DATE_EPOCH");
        CliTest::TearDown();
    }

    // The text of a PDF, page breaks as form feeds.
    std::string pdfText(const fs::path& pdf)
    {
        const CliResult r = runProgram("pdftotext", {"-layout", pdf.string(), "-"});
        EXPECT_EQ(r.status, 0) << "pdftotext (poppler-utils, installed by scripts/setup): " << r.err;
        return r.out;
    }
};

struct ReferenceCase {
    const char* plan;
    const char* report;
    std::vector<std::string> options;
};

TEST_F(CliPrint, EveryReportOfTwoPlansMatchesItsReferenceText)
{
    const bool update = std::getenv("PAYQUELL_UPDATE_REFERENCE") != nullptr;
    const ReferenceCase cases[] = {
        {"household", "payment-schedule", {}},
        {"household", "balance", {}},
        {"household", "summary", {}},
        {"household", "reduction", {}},
        {"household", "analysis", {"--creditor", "2"}},
        {"sixdebts", "payment-schedule", {}},
        {"sixdebts", "balance", {}},
        {"sixdebts", "summary", {}},
        {"sixdebts", "reduction", {}},
        {"sixdebts", "analysis", {"--creditor", "5", "--plus", "250"}},
        // Two cards whose payments do not cover their interest: nothing is ever paid off.
        {"underwater", "payment-schedule", {}},
        {"underwater", "balance", {}},
        {"underwater", "summary", {}},
        {"underwater", "reduction", {}},
        {"underwater", "analysis", {"--creditor", "1"}},
        {"household", "comparison", {}},
        {"sixdebts", "comparison", {}},
    };
    for (const ReferenceCase& c : cases) {
        const std::string name = std::string(c.plan) + "-" + c.report;
        const fs::path pdf = m_dir / (name + ".pdf");
        std::vector<std::string> args = {
            "print", c.report,     std::string(PAYQUELL_TEST_DATA) + "/" + c.plan + ".pql",
            "-o",    pdf.string(), "--start-year",
            "2027"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliResult r = run(args);
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, "") << name;
        const std::string text = pdfText(pdf);
        const fs::path expected = fs::path(PAYQUELL_TEST_DATA) / "print" / (name + ".txt");
        if (update) {
            std::ofstream(expected, std::ios::binary) << text;
            continue;
        }
        ASSERT_TRUE(fs::exists(expected)) << expected;
        EXPECT_EQ(text, slurp(expected)) << name << " differs from " << expected;
    }
}

// A plan that is never paid off: the first page of each schedule report says so, why and the
// pledge that ends it (the pledge reduce finds), and no pinned figure is printed anywhere.
TEST_F(CliPrint, ANeverEndingPlanSaysSoOnItsFirstPage)
{
    const std::string plan = std::string(PAYQUELL_TEST_DATA) + "/underwater.pql";
    const std::string pledge = "$10.00";
    ASSERT_NE(run({"reduce", plan, "--json"}).out.find("\"PledgeToEnd\": \"" + pledge + "\""),
              std::string::npos);
    for (const char* report : {"payment-schedule", "balance"}) {
        const fs::path pdf = m_dir / (std::string(report) + ".pdf");
        ASSERT_EQ(run({"print", report, plan, "-o", pdf.string(), "--start-year", "2027"}).status, 0)
            << report;
        const std::string text = pdfText(pdf);
        const std::string firstPage = text.substr(0, text.find('\f'));
        for (const std::string& line : {std::string("This plan is never paid off"),
                                        std::string("Store Card: the $25.00 payment does not cover"),
                                        "A pledge of " + pledge + " a month would pay it off",
                                        std::string("first 10 years only, to Dec 2036")})
            EXPECT_NE(firstPage.find(line), std::string::npos) << report << ": " << line;
        EXPECT_EQ(text.find("2,147,483,647"), std::string::npos) << report;
        EXPECT_EQ(text.find("2037"), std::string::npos) << report;
    }
}

TEST_F(CliPrint, TheFileNamesTheReportAndTheJobTitle)
{
    const fs::path pdf = m_dir / "balance.pdf";
    ASSERT_EQ(
        run({"print", "balance", std::string(PAYQUELL_TEST_DATA) + "/household.pql", "-o", pdf.string()})
            .status,
        0);
    const CliResult info = runProgram("pdfinfo", {pdf.string()});
    EXPECT_NE(info.out.find("Payquell - Balance Report"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("792 x 612 pts"), std::string::npos) << info.out; // letter, landscape
}

TEST_F(CliPrint, AFileThatCannotBeWrittenIsStatus4AndLeavesNothingBehind)
{
    const std::string plan = std::string(PAYQUELL_TEST_DATA) + "/household.pql";
    const fs::path missingFolder = m_dir / "no such folder" / "out.pdf";
    CliResult r = run({"print", "summary", plan, "-o", missingFolder.string()});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("out.pdf"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(missingFolder.parent_path()));

    // A folder in the way: refused, the folder as it was, no temporary left beside it.
    const fs::path folder = m_dir / "taken.pdf";
    fs::create_directories(folder);
    r = run({"print", "reduction", plan, "-o", folder.string()});
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));

    // A read-only folder: the old file stays, nothing new appears.
    const fs::path locked = m_dir / "locked";
    fs::create_directories(locked);
    std::ofstream(locked / "old.pdf") << "old";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(locked.c_str(), W_OK) != 0) { // root may write anyway
        r = run({"print", "balance", plan, "-o", (locked / "old.pdf").string()});
        EXPECT_EQ(r.status, 4);
        EXPECT_EQ(slurp(locked / "old.pdf"), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
    }
    fs::permissions(locked, fs::perms::owner_all);
}

// The finished PDF replaces its target, so a pipe (or a device, or a socket) given as the
// output would be swapped for a regular file: it is refused and left as it is, also behind a
// link.
TEST_F(CliPrint, APipeOrDeviceIsNoPlaceForAReport)
{
    const std::string plan = std::string(PAYQUELL_TEST_DATA) + "/household.pql";
    const fs::path pipe = m_dir / "pipe.pdf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path link = m_dir / "link.pdf";
    fs::create_symlink(pipe, link);
    for (const fs::path& out : {pipe, link}) {
        const CliResult r = run({"print", "summary", plan, "-o", out.string()});
        EXPECT_EQ(r.status, 4) << out;
        EXPECT_EQ(
            r.err,
            "payquell-cli: " + out.string() +
                ": Not a plain file (a device, a pipe or a socket); no report is written in its place\n");
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe))) << out;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << out;
    }
    // No temporary file is left beside them (the folder holds the run's stdout and stderr).
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 4);
}

// A limit on the size of the files the program may write stops the report half-way: the
// program reports a failed write, as on a full disk, instead of being ended by the limit's
// signal, and leaves no temporary file.
TEST_F(CliPrint, AFileSizeLimitIsAFailedWriteNotTheEnd)
{
    const std::string plan = std::string(PAYQUELL_TEST_DATA) + "/household.pql";
    const fs::path out = m_dir / "reports" / "summary.pdf";
    fs::create_directories(out.parent_path());
    const CliResult r = run({"print", "summary", plan, "-o", out.string()}, 1000);
    EXPECT_EQ(r.status, 4) << "-1: ended by a signal";
    EXPECT_EQ(r.err, "payquell-cli: " + out.string() + ": File too large\n");
    EXPECT_TRUE(fs::is_empty(out.parent_path()));
}

TEST_F(CliPrint, AnExistingFileIsReplacedWhole)
{
    const fs::path pdf = m_dir / "report.pdf";
    std::ofstream(pdf) << std::string(1 << 20, 'x'); // longer than the report
    ASSERT_EQ(
        run({"print", "reduction", std::string(PAYQUELL_TEST_DATA) + "/household.pql", "-o", pdf.string()})
            .status,
        0);
    const std::string bytes = slurp(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(bytes.find("xxxx"), std::string::npos);
    EXPECT_NE(pdfText(pdf).find("Debt Reduction Report"), std::string::npos);
}

TEST_F(CliPrint, WrongUsageIsStatus2AndWritesNothing)
{
    const std::string plan = std::string(PAYQUELL_TEST_DATA) + "/household.pql";
    const std::string out = (m_dir / "out.pdf").string();
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"print", "summary", plan}, "print needs -o OUT.pdf"},
        {{"print", plan, "-o", out}, "unknown report"},
        {{"print", "ledger", plan, "-o", out}, "unknown report \"ledger\""},
        {{"print", "analysis", plan, "-o", out}, "the analysis report needs --creditor K"},
        {{"print", "analysis", plan, "-o", out, "--creditor", "4"}, "--creditor must be from 1 to 3"},
        {{"print", "balance", plan, "-o", out, "--creditor", "1"}, "--creditor and --plus belong to"},
        {{"print", "summary", plan, "-o", out, "--json"}, "--json does not belong to the print command"},
        {{"print", "summary", plan, "-o"}, "-o needs a value"},
    };
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(out)) << c.message;
    }
}

TEST_F(CliPrint, APlanThatIsNotAPlanIsStatus3)
{
    const std::string bad = writeBytes("bad.pql", "not a plan");
    const CliResult r = run({"print", "summary", bad, "-o", (m_dir / "o.pdf").string()});
    EXPECT_EQ(r.status, 3);
    EXPECT_FALSE(fs::exists(m_dir / "o.pdf"));
}

} // namespace
} // namespace pq
