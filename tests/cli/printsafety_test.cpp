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

// Runs payquell-cli in a child process whose address space is limited to `limit` bytes
// (setrlimit(RLIMIT_AS)); status -1 when a signal ended it.
CliResult runWithAddressLimit(const fs::path& dir, rlim_t limit, const std::vector<std::string>& args)
{
    const fs::path outPath = dir / "limited-out.txt";
    const fs::path errPath = dir / "limited-err.txt";
    std::vector<std::string> argv = {PAYQUELL_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        const rlimit room{limit, limit};
        ::setrlimit(RLIMIT_AS, &room);
        ::execv(pointers[0], pointers.data());
        ::_exit(126);
    }
    CliResult r;
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

// Under every limit of the address space from the least the tool starts in up to where all
// its outputs fit, each output is either written whole (status 0) or refused as "not enough
// memory" (status 4) with no file: never a crash, an abort or another message. The plan is
// the largest there is: thirty debts that never end, 1,200 months of figures.
TEST_F(CliPrintSafety, EveryOutputRunsOutOfMemoryCleanly)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limits leave";
#endif
    PlanValues endless = pq::testing::emptyPlan(1);
    endless.PledgeMoney = Real6(25.0L);
    for (int i = 0; i < MaxCreditors; ++i)
        pq::testing::addCreditor(endless, "Debt", 30.0L, 1000.0L, 10.0L, 10.0L);
    const std::string planFile = writePlan("endless.pql", endless);
    constexpr rlim_t mebibyte = rlim_t{1} << 20;
    rlim_t least = 16 * mebibyte; // the least the tool starts in: its libraries loaded
    while (least < 1024 * mebibyte && runWithAddressLimit(m_dir, least, {"--version"}).status != 0)
        least += mebibyte;
    ASSERT_LT(least, 1024 * mebibyte);
    struct Output {
        std::vector<std::string> args;
        const char* file; // "" for the standard output
    };
    const fs::path out = m_dir / "out";
    const Output outputs[] = {
        {{"chart", planFile, "-o", out.string() + ".svg"}, ".svg"},
        {{"chart", planFile, "-o", out.string() + ".png"}, ".png"},
        {{"chart", planFile, "-o", out.string() + ".pdf"}, ".pdf"},
        {{"print", "balance", planFile, "-o", out.string() + ".pdf"}, ".pdf"},
        {{"sweep", planFile, "--pledge", "0:20000:1", "--json"}, ""},
    };
    bool allWritten = false;
    for (rlim_t limit = least; limit < least + 96 * mebibyte && !allWritten; limit += 3 * mebibyte) {
        allWritten = true;
        for (const Output& o : outputs) {
            const fs::path file = out.string() + o.file;
            fs::remove(file);
            const CliResult r = runWithAddressLimit(m_dir, limit, o.args);
            SCOPED_TRACE(o.args[0] + " " + o.file + " within " + std::to_string(limit / mebibyte) + " MiB");
            ASSERT_TRUE(r.status == 0 || r.status == 4) << r.status << " " << r.err;
            if (r.status == 0) {
                EXPECT_EQ(r.err, "");
                EXPECT_TRUE(*o.file == '\0' ? !r.out.empty() : fs::file_size(file) > 0);
                continue;
            }
            allWritten = false;
            EXPECT_EQ(r.err.rfind("payquell-cli: not enough memory", 0), 0u) << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err; // one line, no other message
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(fs::exists(file));
        }
    }
    EXPECT_TRUE(allWritten) << "no limit tried let every output be written";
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

// A chart, in any of its formats, is refused as the report is when no font can draw its
// text: a picture of boxes is no chart.
TEST_F(CliPrintSafety, ChartsWithoutAUsableFontAreRefused)
{
    const fs::path conf = m_dir / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    ::setenv("PAYQUELL_REPORT_FONT_DIR", (m_dir / "no-fonts").c_str(), 1);
    for (const char* name : {"boxes.svg", "boxes.png", "boxes.pdf"}) {
        const fs::path chart = m_dir / name;
        const CliResult r = run({"chart", plan(), "-o", chart.string()});
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_NE(r.err.find("text cannot be drawn: no font has the character"), std::string::npos)
            << name << r.err;
        EXPECT_FALSE(fs::exists(chart)) << name;
    }
    ::unsetenv("PAYQUELL_REPORT_FONT_DIR");
    ::unsetenv("FONTCONFIG_FILE");
    // With the report font back, the same charts are drawn.
    for (const char* name : {"chart.svg", "chart.png"}) {
        const fs::path chart = m_dir / name;
        EXPECT_EQ(run({"chart", plan(), "-o", chart.string()}).status, 0) << name;
        EXPECT_TRUE(fs::exists(chart)) << name;
    }
}

} // namespace
} // namespace pq
