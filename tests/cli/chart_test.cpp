// SPDX-License-Identifier: GPL-3.0-or-later
// payquell-cli chart: the balance chart as an SVG, PNG or PDF file, written whole or not at
// all, with the names of the plan (Windows-1252) shown right.

#include "cli/clirun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using pq::testing::addCreditor;
using pq::testing::CliResult;
using pq::testing::emptyPlan;
using pq::testing::slurp;

class CliChart : public pq::testing::CliTest {
protected:
    std::string plan()
    {
        // The 3 sets the start month, March, which the chart's description checks. The two
        // balances, 2500 + 9000, make the $11,500 it states.
        pq::PlanValues p = emptyPlan(3);
        p.Strategy = pq::strategy::CustomArrangement;
        // Byte 0xE9 and byte 0x80, the euro sign in Windows-1252, test the code-page conversion;
        // the '&' tests SVG escaping.
        addCreditor(p, "Caf\xE9 & Bar \x80", 18.0L, 2500.0L, 100.0L, 40.0L);
        addCreditor(p, "Car Loan", 6.0L, 9000.0L, 300.0L, 300.0L);
        return writePlan("plan.pql", p);
    }
    // Reads four bytes from `at` as an unsigned big-endian number. The caller must make sure at +
    // 4 is within the string.
    std::uint32_t bigEndian(const std::string& bytes, std::size_t at)
    {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    }
};

TEST_F(CliChart, WritesSvgPngAndThePdfReport)
{
    const std::string p = plan();
    const fs::path svg = m_dir / "chart.svg";
    CliResult r = run({"chart", p, "-o", svg.string(), "--start-year", "2027"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    std::string bytes = slurp(svg);
    // rfind at position 0 returns 0 only when the text starts with the pattern.
    EXPECT_EQ(bytes.rfind("<?xml", 0), 0u);
    EXPECT_NE(bytes.find("</svg>"), std::string::npos);
    EXPECT_NE(bytes.find("<title>Balances With Pledge Money</title>"), std::string::npos);
    // 0xE9 must arrive as UTF-8 C3 A9, 0x80 as E2 82 AC, and '&' as "&amp;".
    EXPECT_NE(bytes.find(">Caf\xC3\xA9 &amp; Bar \xE2\x82\xAC</text>"), std::string::npos)
        << "the name, UTF-8";
    EXPECT_NE(bytes.find(">Jan 2028</text>"), std::string::npos);
    EXPECT_NE(bytes.find(">$0</text>"), std::string::npos);
    EXPECT_NE(bytes.find("<desc>Balances fall from $11,500 before the first payment in Mar 2027"),
              std::string::npos);

    // The upper-case ".SVG" must still be taken as an SVG file.
    const fs::path scenarios = m_dir / "scenarios.SVG";
    r = run({"chart", "--scenarios", p, "-o", scenarios.string(), "--start-year", "2027"});
    ASSERT_EQ(r.status, 0) << r.err;
    bytes = slurp(scenarios);
    for (const char* title : {"Minimum Payment From Statement", "Minimum Payment Held Constant",
                              "Payquell Without Pledge $", "Payquell With Pledge $"})
        EXPECT_NE(bytes.find(std::string(">") + title + "</text>"), std::string::npos) << title;

    const fs::path png = m_dir / "chart.png";
    r = run({"chart", p, "-o", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    bytes = slurp(png);
    // 33 bytes are the 8-byte signature plus the 25-byte header chunk (4 length, 4 type, 13 data,
    // 4 CRC). Width is at offset 16 and height at 20, right after the chunk's length and type.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(bigEndian(bytes, 16), 1200u); // width and height of the header chunk
    EXPECT_EQ(bigEndian(bytes, 20), 700u);
    // The file ends with the IEND chunk: length, type and CRC, 4 bytes each, so the type sits 8
    // bytes from the end.
    EXPECT_EQ(bytes.substr(bytes.size() - 8, 4), "IEND");

    const fs::path pdf = m_dir / "chart.pdf";
    r = run({"chart", p, "-o", pdf.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const CliResult text = runProgram("pdftotext", {"-layout", pdf.string(), "-"});
    EXPECT_NE(text.out.find("Balance Chart"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Caf\xC3\xA9 & Bar \xE2\x82\xAC"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Page 1"), std::string::npos);
    const CliResult info = runProgram("pdfinfo", {pdf.string()});
    EXPECT_NE(info.out.find("Payquell - Balance Chart"), std::string::npos) << info.out;
    // Searching for " 1\n" from "Pages:" onward checks that the page count is 1.
    EXPECT_NE(info.out.find(" 1\n", info.out.find("Pages:")), std::string::npos) << info.out;
}

// A write that fails leaves the old file as it was and nothing beside it; an old file is
// replaced only by a whole new one.
TEST_F(CliChart, WholeOrNotAtAll)
{
    const std::string p = plan();
    const fs::path folder = m_dir / "charts";
    fs::create_directories(folder);
    for (const char* name : {"old.svg", "old.png", "old.pdf"}) {
        SCOPED_TRACE(name);
        const fs::path out = folder / name;
        std::ofstream(out) << "old";
        // The run must fail with the system's "File too large" text and status 4. The old bytes
        // must stay, and the folder must still hold one file, so nothing half-written is left
        // beside the old one.
        CliResult r = run({"chart", p, "-o", out.string()}, 1000);
        EXPECT_EQ(r.status, 4) << "-1: ended by a signal";
        EXPECT_EQ(r.err, "payquell-cli: " + out.string() + ": File too large\n");
        EXPECT_EQ(slurp(out), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

        // 2,097,152 bytes, more than any chart. A new file written over the old one without
        // truncating would leave "xxxx" at its end.
        std::ofstream(out) << std::string(1 << 21, 'x'); // longer than any chart
        r = run({"chart", p, "-o", out.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(slurp(out).find("xxxx"), std::string::npos);
        // Removing the file restores the single-file count the next extension's loop checks.
        fs::remove(out);
    }

    const fs::path missing = m_dir / "no such folder" / "chart.svg";
    CliResult r = run({"chart", p, "-o", missing.string()});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("chart.svg"), std::string::npos) << r.err;
    // The chart command must not create the missing folder.
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    const fs::path pipe = m_dir / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    r = run({"chart", p, "-o", pipe.string()});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.err,
              "payquell-cli: " + pipe.string() +
                  ": Not a plain file (a device, a pipe or a socket); no chart is written in its place\n");
    // symlink_status looks at the path itself: it is still the FIFO, not replaced by a plain file.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
}

TEST_F(CliChart, WrongUsageIsStatus2AndWritesNothing)
{
    const std::string p = plan();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"chart", p, "-o", (m_dir / "chart.jpg").string()},
         "chart writes an .svg, .png or .pdf file, not \""},
        {{"chart", p}, "chart needs -o OUT.svg|OUT.png|OUT.pdf"},
        {{"chart", p, "-o", (m_dir / "c.svg").string(), "--json"},
         "--json does not belong to the chart command"},
        {{"chart", "-o", (m_dir / "c.svg").string()}, "chart needs PLAN"},
    };
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        // Each message must open the error text right after the program's prefix, not just appear
        // somewhere in it.
        EXPECT_EQ(r.err.rfind(std::string("payquell-cli: ") + c.message, 0), 0u) << r.err;
    }
    // Neither output file may exist after refused usage.
    EXPECT_FALSE(fs::exists(m_dir / "chart.jpg"));
    EXPECT_FALSE(fs::exists(m_dir / "c.svg"));
    const CliResult help = run({"--help"});
    EXPECT_NE(
        help.out.find("payquell-cli chart PLAN -o OUT.svg|OUT.png|OUT.pdf [--scenarios] [--start-year YEAR]"),
        std::string::npos)
        << help.out;
}

} // namespace
