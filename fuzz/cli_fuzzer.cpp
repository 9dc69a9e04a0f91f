// SPDX-License-Identifier: GPL-3.0-or-later
// Runs payquell-cli's commands on fuzzed plans, in the process: reduce and analyze as tables
// and JSON, schedule as JSON and CSV, compare and goal as tables and JSON, sweep as JSON and
// CSV, and now and then a chart (SVG or PNG) or a printed report (the comparison among them)
// into a file. The first 1916 bytes of the input are the plan record (short inputs are
// filled with zero bytes, and the tag is set, so every input is a plan file); the bytes after
// it pick the command, the start year, the creditor, the plus amount, the order, the month
// to be debt-free by and the pledges (fuzz/seeds/cli holds inputs longer than the record, so
// the fuzzer starts with them; scripts/fuzz lets inputs grow that long). Aborts when a
// command fails where it must not, when a table or CSV carries a control character, when
// the JSON does not parse, when an SVG file is not well-formed XML, or when print or chart
// reports success without its file.

#include "cli/cli.h"
#include "core/plan/planrecord.h"

#include <QFile>
#include <QXmlStreamReader>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

void check(bool condition, const char* what, const std::string& detail = {})
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
        std::abort();
    }
}

const std::string& folder()
{
    static const std::string path = [] {
        const std::string p = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                              "/payquell-cli-fuzz-" + std::to_string(::getpid());
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

// Tables end lines with LF, CSV with CR LF; nothing else below a blank may be in them.
void checkNoControls(const std::string& text, bool crlf, const std::string& command)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        check(u >= 0x20 || c == '\n' || (crlf && c == '\r'), "no control character in the output", command);
        check(u != 0x7F, "no DEL in the output", command);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pq::PlanRecord record;
    for (std::size_t i = 0; i < pq::PlanRecordSize && i < size; ++i)
        record.Bytes[i] = data[i];
    record.Bytes[pq::offset::FileTag] = 'P';
    record.Bytes[pq::offset::FileTag + 1] = 'Q';
    record.Bytes[pq::offset::FileTag + 2] = 'L';
    const std::uint8_t* choice = size > pq::PlanRecordSize ? data + pq::PlanRecordSize : nullptr;
    const std::size_t choices = choice ? size - pq::PlanRecordSize : 0;
    auto next = [&, at = std::size_t(0)]() mutable -> unsigned { return at < choices ? choice[at++] : 0; };

    const std::string plan = folder() + "/plan.PQL";
    {
        std::ofstream out(plan, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(record.Bytes.data()), pq::PlanRecordSize);
    }
    const std::string year = std::to_string(1900 + (next() * 256 + next()) % 8000);
    const std::string creditor = std::to_string(1 + next() % 30);
    const std::string plus = std::to_string(next() * 40);
    static const char* const orders[] = {"apr", "quick", "balance", "custom"};
    const std::string order = orders[next() % 4];
    const unsigned byMonth = 1 + next() % 12;
    const std::string by = std::to_string(std::stoi(year) + static_cast<int>(next() % 120)) + "-" +
                           (byMonth < 10 ? "0" : "") + std::to_string(byMonth);
    const std::string from = std::to_string(next() * 3) + "." + std::to_string(next() % 100);
    const std::string pledges =
        from + ":" + std::to_string(next() * 40 + 1000) + ":" + std::to_string(1 + next() * 5);
    const unsigned command = next() % 32;
    std::vector<std::string> args;
    std::string file; // the file a command writes
    switch (command % 16) {
    case 0: args = {"reduce", plan, "--start-year", year}; break;
    case 1: args = {"reduce", plan, "--start-year", year, "--json"}; break;
    case 2: args = {"analyze", plan, "--creditor", creditor, "--plus", plus}; break;
    case 3: args = {"analyze", plan, "--creditor", creditor, "--plus", plus, "--json"}; break;
    case 4: args = {"schedule", plan, "--start-year", year, "--json"}; break;
    case 5: args = {"schedule", plan, "--start-year", year, "--csv"}; break;
    case 6: args = {"compare", plan, "--start-year", year}; break;
    case 7: args = {"compare", plan, "--start-year", year, "--json"}; break;
    case 8: args = {"goal", plan, "--by", by, "--strategy", order, "--start-year", year}; break;
    case 9: args = {"goal", plan, "--by", by, "--strategy", order, "--start-year", year, "--json"}; break;
    case 10:
        args = {"sweep", plan, "--pledge", pledges, "--strategy", order, "--start-year", year, "--json"};
        break;
    case 11: args = {"sweep", plan, "--pledge", pledges, "--start-year", year, "--csv"}; break;
    case 12:
    case 13: {
        // Charts cost more than tables: one input in sixteen draws one.
        if (command < 16) {
            args = {"compare", plan, "--start-year", year};
            break;
        }
        file = folder() + (command % 16 == 12 ? "/chart.svg" : "/chart.png");
        std::remove(file.c_str());
        args = {"chart", plan, "-o", file, "--start-year", year};
        if (next() % 2)
            args.push_back("--scenarios");
        break;
    }
    default: {
        if (command < 16) {
            args = {"reduce", plan, "--start-year", year};
            break;
        }
        static const char* const reports[] = {"payment-schedule", "balance",  "summary",
                                              "reduction",        "analysis", "comparison"};
        const std::string report = reports[next() % 6];
        file = folder() + "/report.pdf";
        std::remove(file.c_str());
        args = {"print", report, plan, "-o", file, "--start-year", year};
        if (report == "analysis")
            args.insert(args.end(), {"--creditor", creditor, "--plus", plus});
    }
    }

    std::ostringstream out;
    std::ostringstream err;
    const int status = pq::cli::RunCli(args, out, err, pq::FixedClock({2026, 12, 21}));
    const std::string what = args.front() + (args.size() > 4 ? " " + args[4] : std::string());
    // 2 only where a creditor beyond the plan's count was asked for; 3 for totals that
    // cannot be formed, as the window refuses them.
    check(status == 0 || status == 2 || status == 3, "the command ends with 0, 2 or 3",
          what + ": " + err.str());
    if (status != 0)
        return 0;
    const std::string text = out.str();
    if (args.front() == "print" || args.front() == "chart") {
        std::ifstream written(file, std::ios::binary);
        std::string head(8, '\0');
        written.read(head.data(), 8);
        if (file.ends_with(".pdf")) {
            check(head.rfind("%PDF-", 0) == 0, "print wrote a PDF file", what);
        } else if (file.ends_with(".png")) {
            check(head == "\x89PNG\r\n\x1A\n", "chart wrote a PNG file", what);
        } else {
            QFile svg(QString::fromStdString(file));
            check(svg.open(QIODevice::ReadOnly), "chart wrote an SVG file", what);
            QXmlStreamReader xml(&svg);
            bool script = false;
            while (!xml.atEnd())
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("script"))
                    script = true;
            check(!xml.hasError(), "the SVG is well-formed XML",
                  what + ": " + xml.errorString().toStdString());
            check(!script, "the SVG holds no script", what);
        }
        return 0;
    }
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
    const bool csv = std::find(args.begin(), args.end(), "--csv") != args.end();
    if (json)
        check(nlohmann::json::accept(text), "the JSON parses", text);
    else
        checkNoControls(text, csv, what);
    return 0;
}
