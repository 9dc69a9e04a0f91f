// SPDX-License-Identifier: GPL-3.0-or-later
// payquell-cli on the plan files kept under tests/cli/data, with the start year pinned, each
// output compared whole with its reference file under tests/cli/data/reference. A JSON
// output is also read with nlohmann-json and compared as a document, so a change of layout
// and a change of a value are told apart in the failure message.
//
// The reference files were written by payquell-cli. When a figure changes on purpose, write
// them again with the commands in the table below and read the difference before committing.

#include "cli/clirun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pq::testing::CliResult;
using pq::testing::slurp;

struct Case {
    std::vector<std::string> args; // run in tests/cli/data, so that the plan shows by its name
    const char* reference;
};

const Case cases[] = {
    {{"reduce", "household.pql", "--start-year", "2027"}, "household-reduce.txt"},
    {{"reduce", "household.pql", "--start-year", "2027", "--json"}, "household-reduce.json"},
    {{"reduce", "sixdebts.pql", "--start-year", "2027"}, "sixdebts-reduce.txt"},
    {{"reduce", "sixdebts.pql", "--start-year", "2027", "--json"}, "sixdebts-reduce.json"},
    {{"reduce", "thirty.pql", "--start-year", "2027"}, "thirty-reduce.txt"},
    {{"reduce", "thirty.pql", "--start-year", "2027", "--json"}, "thirty-reduce.json"},
    {{"analyze", "household.pql", "--creditor", "2", "--plus", "20"}, "household-analyze-2-plus20.txt"},
    {{"analyze", "household.pql", "--creditor", "2", "--plus", "20", "--json"},
     "household-analyze-2-plus20.json"},
    {{"analyze", "sixdebts.pql", "--creditor", "1"}, "sixdebts-analyze-1.txt"},
    {{"analyze", "sixdebts.pql", "--creditor", "1", "--json"}, "sixdebts-analyze-1.json"},
    {{"analyze", "thirty.pql", "--creditor", "30", "--plus", "0"}, "thirty-analyze-30-plus0.txt"},
    {{"analyze", "thirty.pql", "--creditor", "30", "--plus", "0", "--json"}, "thirty-analyze-30-plus0.json"},
    // Two cards whose payments do not cover their interest: nothing ends but FPP with a larger pledge.
    {{"reduce", "underwater.pql", "--start-year", "2027"}, "underwater-reduce.txt"},
    {{"reduce", "underwater.pql", "--start-year", "2027", "--json"}, "underwater-reduce.json"},
    {{"analyze", "underwater.pql", "--creditor", "1"}, "underwater-analyze-1.txt"},
    {{"analyze", "underwater.pql", "--creditor", "1", "--json"}, "underwater-analyze-1.json"},
    {{"schedule", "household.pql", "--start-year", "2027", "--json"}, "household-schedule.json"},
    {{"schedule", "household.pql", "--start-year", "2027", "--csv"}, "household-schedule.csv"},
    {{"schedule", "sixdebts.pql", "--start-year", "2027", "--json"}, "sixdebts-schedule.json"},
    {{"schedule", "sixdebts.pql", "--start-year", "2027", "--csv"}, "sixdebts-schedule.csv"},
    {{"schedule", "thirty.pql", "--start-year", "2027", "--json"}, "thirty-schedule.json"},
    {{"schedule", "thirty.pql", "--start-year", "2027", "--csv"}, "thirty-schedule.csv"},
    {{"compare", "sixdebts.pql", "--start-year", "2027"}, "sixdebts-compare.txt"},
    {{"compare", "sixdebts.pql", "--start-year", "2027", "--json"}, "sixdebts-compare.json"},
    {{"compare", "thirty.pql", "--start-year", "2027"}, "thirty-compare.txt"},
    {{"goal", "sixdebts.pql", "--by", "2035-01", "--start-year", "2027"}, "sixdebts-goal-2035-01.txt"},
    {{"goal", "sixdebts.pql", "--by", "2035-01", "--start-year", "2027", "--json"},
     "sixdebts-goal-2035-01.json"},
    {{"goal", "thirty.pql", "--by", "2029-06", "--strategy", "balance", "--start-year", "2027", "--json"},
     "thirty-goal-2029-06-balance.json"},
    {{"goal", "household.pql", "--by", "2027-01", "--start-year", "2027", "--json"},
     "household-goal-2027-01.json"},
    {{"sweep", "household.pql", "--pledge", "0:200:50", "--start-year", "2027", "--csv"},
     "household-sweep-0-200-50.csv"},
    {{"sweep", "sixdebts.pql", "--pledge", "0:300:100", "--strategy", "quick", "--start-year", "2027",
      "--json"},
     "sixdebts-sweep-0-300-100-quick.json"},
    // Three months recorded against the plan: on plan, ahead and behind.
    {{"progress", "tracked.payquell"}, "tracked-progress.txt"},
    {{"progress", "tracked.payquell", "--json"}, "tracked-progress.json"},
    {{"progress", "tracked.payquell", "--csv"}, "tracked-progress.csv"},
};

using CliReference = pq::testing::CliTest;

TEST_F(CliReference, EveryOutputEqualsItsReferenceFile)
{
    const fs::path data = PAYQUELL_TEST_DATA;
    const fs::path cwd = fs::current_path();
    std::vector<CliResult> results;
    fs::current_path(data);
    for (const Case& c : cases)
        results.push_back(run(c.args));
    fs::current_path(cwd);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const CliResult& r = results[i];
        SCOPED_TRACE(c.reference);
        const fs::path file = data / "reference" / c.reference;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const std::string expected = slurp(file);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (fs::path(c.reference).extension() == ".json") {
            const nlohmann::ordered_json got = nlohmann::ordered_json::parse(r.out, nullptr, false);
            ASSERT_FALSE(got.is_discarded()) << "not JSON:\n" << r.out;
            EXPECT_EQ(got, nlohmann::ordered_json::parse(expected)) << "values or key order differ";
        }
        EXPECT_EQ(r.out, expected);
    }
}

} // namespace
