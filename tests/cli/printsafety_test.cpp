// SPDX-License-Identifier: GPL-3.0-or-later
// payquell-cli print writes its PDF file by the rules of plan saves: nothing through a link
// another user planted or a dangling one, nothing into a pipe, never over the plan itself,
// names as the bytes given; and it needs no display and survives a lack of memory.

#include "cli/clirun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace pq {
namespace {

using pq::testing::CliResult;
using pq::testing::slurp;
namespace fs = std::filesystem;

class CliPrintSafety : public pq::testing::CliTest {
protected:
    std::string plan() const { return std::string(PAYQUELL_TEST_DATA) + "/household.pql"; }
    CliResult print(const std::string& output) { return run({"print", "summary", plan(), "-o", output}); }
    bool isPdf(const fs::path& file) { return slurp(file).rfind("%PDF-", 0) == 0; }
};

TEST_F(CliPrintSafety, LinksAndPipesAreRefusedAsPlanSavesRefuseThem)
{
    const fs::path victim = m_dir / "victim.txt";
    std::ofstream(victim) << "mine";

    // A dangling link: its target is not created.
    fs::create_symlink(m_dir / "made-by-print.pdf", m_dir / "dangling.pdf");
    CliResult r = print((m_dir / "dangling.pdf").string());
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("The symbolic link leads to no file; no report is written through it"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(m_dir / "made-by-print.pdf"));

    // A pipe: refused at once, nothing waits on it.
    ASSERT_EQ(::mkfifo((m_dir / "pipe.pdf").c_str(), 0600), 0);
    const auto start = std::chrono::steady_clock::now();
    r = print((m_dir / "pipe.pdf").string());
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("Not a plain file"), std::string::npos) << r.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // "d/" names the folder it is about.
    fs::create_directory(m_dir / "d");
    r = print((m_dir / "d").string() + "/");
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err, "payquell-cli: " + (m_dir / "d").string() + "/: Is a directory\n");

    // Another user's link in a shared sticky folder (a second user takes it over where the
    // test may give it away).
    if (::geteuid() == 0) {
        const fs::path shared = m_dir / "shared";
        fs::create_directory(shared);
        fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
        fs::create_symlink(victim, shared / "report.pdf");
        ASSERT_EQ(::lchown((shared / "report.pdf").c_str(), 65534, 65534), 0); // nobody
        r = print((shared / "report.pdf").string());
        EXPECT_EQ(r.status, 4);
        EXPECT_NE(r.err.find("placed in this shared folder by another user"), std::string::npos) << r.err;
    }
    EXPECT_EQ(slurp(victim), "mine");
}

TEST_F(CliPrintSafety, TheOutputIsNeverThePlanItself)
{
    const fs::path copy = m_dir / "plan.pql";
    fs::copy_file(plan(), copy);
    fs::create_symlink(copy, m_dir / "link.pdf");
    fs::create_hard_link(copy, m_dir / "second.pdf");
    for (const char* output : {"plan.pql", "link.pdf", "second.pdf"}) {
        const CliResult r = run({"print", "summary", copy.string(), "-o", (m_dir / output).string()});
        EXPECT_EQ(r.status, 2) << output;
        EXPECT_NE(r.err.find("this is the plan file itself"), std::string::npos) << r.err;
        EXPECT_EQ(slurp(copy), slurp(plan())) << output;
    }
    fs::create_symlink(copy, m_dir / "link.svg");
    for (const char* output : {"link.pdf", "link.svg"}) {
        const CliResult r = run({"chart", copy.string(), "-o", (m_dir / output).string()});
        EXPECT_EQ(r.status, 2) << output;
        EXPECT_NE(r.err.find("this is the plan file itself"), std::string::npos) << r.err;
        EXPECT_EQ(slurp(copy), slurp(plan())) << output;
    }
}

TEST_F(CliPrintSafety, AnOutputNameIsTheBytesGiven)
{
    const fs::path twin = m_dir / "report\xEF\xBF\xBD.pdf";
    std::ofstream(twin) << "the other report";
    const CliResult r = print((m_dir / "report\xFF.pdf").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(twin), "the other report");
    EXPECT_TRUE(isPdf(m_dir / "report\xFF.pdf"));
}

TEST_F(CliPrintSafety, ADesktopPlatformWithoutADisplayIsNoObstacle)
{
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    const CliResult r = print((m_dir / "r.pdf").string());
    ::unsetenv("QT_QPA_PLATFORM");
    if (display)
        ::setenv("DISPLAY", kept.c_str(), 1);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(isPdf(m_dir / "r.pdf"));
}

TEST_F(CliPrintSafety, RunningOutOfMemoryIsAFailedWriteWithNoFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    const fs::path out = m_dir / "schedule.pdf";
    const CliResult r = runProgram("sh", {"-c", "ulimit -v 100000; exec \"$0\" \"$@\"", PAYQUELL_CLI, "print",
                                          "payment-schedule", plan(), "-o", out.string()});
    if (r.status == 0)
        GTEST_SKIP() << "the report fitted into the limit on this build";
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err, "payquell-cli: not enough memory to make the report; no report is written\n");
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(CliPrintSafety, ReportsDrawTheirTextWhateverFontsTheMachineHas)
{
    const fs::path conf = m_dir / "fonts.conf"; // a font configuration that knows no font
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    const fs::path pdf = m_dir / "summary.pdf";
    CliResult r = print(pdf.string());
    EXPECT_EQ(r.status, 0) << r.err;
    const CliResult text = runProgram("pdftotext", {"-layout", pdf.string(), "-"});
    EXPECT_NE(text.out.find("Payoff Summary Report"), std::string::npos) << text.out;

    // Without the report font either, nothing can draw the text: a failure, not boxes.
    ::setenv("PAYQUELL_REPORT_FONT_DIR", (m_dir / "no-fonts").c_str(), 1);
    const fs::path boxes = m_dir / "boxes.pdf";
    r = print(boxes.string());
    ::unsetenv("PAYQUELL_REPORT_FONT_DIR");
    ::unsetenv("FONTCONFIG_FILE");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The report's text cannot be drawn"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(boxes));
}

} // namespace
} // namespace pq
