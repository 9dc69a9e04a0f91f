// SPDX-License-Identifier: GPL-3.0-or-later
// A few hundred plans of every shape plangen draws (never-ending ones, thirty creditors, huge
// and tiny amounts, names in Windows-1252): each gives the same figures as a .PQL, converted
// to Payquell's own format and converted back. The tool runs in this process, so hundreds
// of plans take seconds.

#include "cli/cli.h"
#include "cli/clirun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pq::testing::CliResult;

class GeneratedPlans : public pq::testing::CliTest {
protected:
    CliResult cli(const std::vector<std::string>& args)
    {
        std::ostringstream out, err;
        CliResult r;
        r.status = pq::cli::RunCli(args, out, err, m_clock);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    pq::FixedClock m_clock{pq::CalendarDate{2026, 12, 13}};
};

TEST_F(GeneratedPlans, GiveTheSameFiguresInEitherKindOfFile)
{
    const fs::path generated = m_dir / "generated";
    fs::create_directories(generated);
    const CliResult made =
        runProgram(PAYQUELL_PLANGEN, {"--seed", "29", "--count", "300", "--out", generated.string()});
    ASSERT_EQ(made.status, 0) << made.err;
    std::vector<fs::path> plans;
    for (const auto& entry : fs::directory_iterator(generated))
        plans.push_back(entry.path());
    ASSERT_EQ(plans.size(), 300U);

    // Each kind under the same name in a folder of its own: the name shows in the tables.
    const std::vector<fs::path> folders = {m_dir / "pql", m_dir / "own", m_dir / "back"};
    for (const fs::path& f : folders)
        fs::create_directories(f);
    const fs::path cwd = fs::current_path();
    for (const fs::path& plan : plans) {
        SCOPED_TRACE(plan.filename().string());
        fs::copy_file(plan, folders[0] / "plan.PQL", fs::copy_options::overwrite_existing);
        const fs::path own = m_dir / "own.payquell";
        ASSERT_EQ(cli({"convert", plan.string(), "-o", own.string()}).status, 0);
        fs::rename(own, folders[1] / "plan.PQL");
        ASSERT_EQ(
            cli({"convert", (folders[1] / "plan.PQL").string(), "-o", (folders[2] / "plan.PQL").string()})
                .status,
            0);

        for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                 {"reduce", "plan.PQL", "--json"},
                 {"reduce", "plan.PQL"},
                 {"schedule", "plan.PQL", "--json"},
                 {"analyze", "plan.PQL", "--creditor", "1", "--json"},
                 {"compare", "plan.PQL", "--json"},
             }) {
            std::vector<CliResult> results;
            for (const fs::path& folder : folders) {
                fs::current_path(folder);
                results.push_back(cli(args));
            }
            fs::current_path(cwd);
            for (std::size_t k = 1; k < results.size(); ++k) {
                SCOPED_TRACE(args[0] + " in " + folders[k].filename().string());
                EXPECT_EQ(results[k].status, results[0].status);
                EXPECT_EQ(results[k].err, results[0].err);
                EXPECT_EQ(results[k].out, results[0].out);
            }
        }
        if (HasFailure())
            return; // one plan's differences say enough
    }
}

} // namespace
