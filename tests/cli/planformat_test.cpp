// SPDX-License-Identifier: GPL-3.0-or-later
// payquell-cli convert and import, and every computing command on a plan in either kind of
// file: a .PQL and the same plan converted to Payquell's own format (and back) give the very
// same output, byte for byte.

#include "cli/clirun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pq::testing::CliResult;
using pq::testing::slurp;

// PlanFormatCli extends CliTest with two helpers. One runs the tool from a chosen working folder.
// The other compares a command's status, standard error and standard output across the three kinds
// of file made by threeKinds.
class PlanFormatCli : public pq::testing::CliTest {
protected:
    // Runs in a folder, so that the plan shows by the same name whichever folder holds it.
    CliResult runIn(const fs::path& folder, const std::vector<std::string>& args)
    {
        // The working folder belongs to the whole process, so it is put back after the run. Each
        // args names the plan by a relative path, so any message quoting it reads the same
        // whichever folder the run used.
        const fs::path cwd = fs::current_path();
        fs::current_path(folder);
        CliResult r = run(args);
        fs::current_path(cwd);
        return r;
    }

    // Three folders, each with the plan as NAME: the .PQL itself, the plan converted to
    // Payquell's own format (under the same name: the content says which kind it is), and
    // that converted back to a .PQL.
    std::vector<fs::path> threeKinds(const fs::path& pql, const std::string& name, const std::string& year)
    {
        // create_directories succeeds on folders that already exist; the test removes all three
        // after each stored plan, so the next plan fills empty folders.
        const std::vector<fs::path> folders = {m_dir / "pql", m_dir / "own", m_dir / "back"};
        for (const fs::path& f : folders)
            fs::create_directories(f);
        fs::copy_file(pql, folders[0] / name, fs::copy_options::overwrite_existing);
        // The conversion is first written under a .payquell name, because convert chooses the kind
        // it writes from the output's extension (a .txt output is refused below); only then is it
        // renamed to NAME.
        const fs::path own = m_dir / "converted.payquell";
        // --start-year here puts the year into the converted file, which is what lets the
        // own-format run without --start-year match the pinned .PQL run in the test below.
        const CliResult to = run({"convert", pql.string(), "-o", own.string(), "--start-year", year});
        EXPECT_EQ(to.status, 0) << to.err;
        fs::rename(own, folders[1] / name);
        // This conversion reads a file whose name is NAME but whose content is Payquell's own
        // format, so the reader must go by content, and it writes a .PQL again.
        const CliResult back =
            run({"convert", (folders[1] / name).string(), "-o", (m_dir / "back.PQL").string()});
        EXPECT_EQ(back.status, 0) << back.err;
        fs::rename(m_dir / "back.PQL", folders[2] / name);
        return folders;
    }

    void expectSameOutputs(const std::vector<fs::path>& folders, const std::vector<std::string>& args,
                           const std::string& what)
    {
        // Folder 0, holding the untouched .PQL, is the reference; every other folder must equal it
        // in status, error text and output, byte for byte, and SCOPED_TRACE names the command and
        // folder of any mismatch.
        const CliResult first = runIn(folders[0], args);
        for (std::size_t k = 1; k < folders.size(); ++k) {
            const CliResult other = runIn(folders[k], args);
            SCOPED_TRACE(what + " in " + folders[k].filename().string());
            EXPECT_EQ(other.status, first.status);
            EXPECT_EQ(other.err, first.err);
            EXPECT_EQ(other.out, first.out);
        }
    }
};

TEST_F(PlanFormatCli, EveryCommandGivesTheSameFiguresForTheConvertedPlan)
{
    // Each stored plan is placed under the one name plan.pql with start year 2027, so every
    // command below sees the same relative name in all three folders.
    for (const char* stored : {"household.pql", "sixdebts.pql", "thirty.pql", "underwater.pql"}) {
        const std::vector<fs::path> folders =
            threeKinds(fs::path(PAYQUELL_TEST_DATA) / stored, "plan.pql", "2027");
        // The commands cover text, --json and --csv output, and the analyze, goal and sweep
        // options, so every computing path reads the converted plan.
        const std::vector<std::vector<std::string>> commands = {
            {"reduce", "plan.pql", "--start-year", "2027"},
            {"reduce", "plan.pql", "--start-year", "2027", "--json"},
            {"analyze", "plan.pql", "--creditor", "1"},
            {"analyze", "plan.pql", "--creditor", "2", "--plus", "20", "--json"},
            {"schedule", "plan.pql", "--start-year", "2027", "--json"},
            {"schedule", "plan.pql", "--start-year", "2027", "--csv"},
            {"compare", "plan.pql", "--start-year", "2027", "--json"},
            {"goal", "plan.pql", "--by", "2031-06", "--start-year", "2027", "--json"},
            {"sweep", "plan.pql", "--pledge", "0:300:100", "--start-year", "2027", "--csv"},
        };
        for (const auto& args : commands)
            expectSameOutputs(folders, args, std::string(stored) + ": " + args[0]);

        // The chart, written as a file.
        std::vector<std::string> charts;
        // The chart goes to a file in each folder, not to standard output, so its bytes are read
        // back with slurp and compared with the first folder's.
        for (const fs::path& folder : folders) {
            const CliResult r =
                runIn(folder, {"chart", "plan.pql", "-o", "chart.svg", "--start-year", "2027"});
            EXPECT_EQ(r.status, 0) << r.err;
            charts.push_back(slurp(folder / "chart.svg"));
        }
        EXPECT_EQ(charts[1], charts[0]) << stored;
        EXPECT_EQ(charts[2], charts[0]) << stored;

        // The converted plan holds its year: without --start-year it starts in 2027 too.
        const CliResult pinned = runIn(folders[0], {"reduce", "plan.pql", "--start-year", "2027", "--json"});
        // Only the converted file stores a start year; its reduce without --start-year must equal
        // the .PQL's reduce with --start-year 2027.
        const CliResult own = runIn(folders[1], {"reduce", "plan.pql", "--json"});
        EXPECT_EQ(own.out, pinned.out) << stored;
        fs::remove_all(m_dir / "pql");
        fs::remove_all(m_dir / "own");
        fs::remove_all(m_dir / "back");
    }
}

TEST_F(PlanFormatCli, ConvertWritesTheKindOutsExtensionNames)
{
    const std::string pql = std::string(PAYQUELL_TEST_DATA) + "/household.pql";
    const std::string own = (m_dir / "h.payquell").string();
    ASSERT_EQ(run({"convert", pql, "-o", own, "--start-year", "2027"}).status, 0);
    // The converted file is compared whole with a stored .payquell file, so any change in field
    // order, number form or indentation fails here.
    EXPECT_EQ(slurp(own),
              slurp(fs::path(PAYQUELL_TEST_DATA) / "../../core/data/planjson/household.payquell"));
    // --start-year replaces the year a plan file holds.
    const std::string moved = (m_dir / "moved.PAYQUELL").string();
    // The upper-case .PAYQUELL extension must still select Payquell's own format, or the startYear
    // text would not be found.
    ASSERT_EQ(run({"convert", own, "-o", moved, "--start-year", "2031"}).status, 0);
    EXPECT_NE(slurp(moved).find("\"startYear\": 2031,"), std::string::npos);
    // A .PQL converted to a .PQL keeps every byte, the reserved block included.
    const std::string copy = (m_dir / "copy.pql").string();
    // Without --start-year, a .PQL converted to a .PQL must equal its source byte for byte.
    ASSERT_EQ(run({"convert", pql, "-o", copy}).status, 0);
    EXPECT_EQ(slurp(copy), slurp(pql));

    // Expected status is 2 for wrong usage, 3 for a file that is no plan and 4 for a write that
    // fails.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err; // the first line
    };
    // notes.txt is plain text; bad.payquell has the right format name but version 9. Both are
    // refused with status 3.
    const std::string notes = writeBytes("notes.txt", "Visa 1250.50\n");
    const std::string bad = writeBytes("bad.payquell", R"({"format": "payquell-plan", "version": 9})");
    const std::vector<Case> cases = {
        {{"convert", pql, "-o", (m_dir / "x.txt").string()},
         2,
         "payquell-cli: convert writes a .PQL or a .payquell file, not \"" + (m_dir / "x.txt").string() +
             "\""},
        {{"convert", pql}, 2, "payquell-cli: convert needs -o OUT.PQL|OUT.payquell"},
        {{"convert", notes, "-o", (m_dir / "n.PQL").string()}, 3, notes + " is not a valid Payquell file."},
        {{"convert", bad, "-o", (m_dir / "n.PQL").string()}, 3, bad + " is not a valid Payquell file."},
        {{"convert", own, "-o", own},
         2,
         "payquell-cli: " + own + ": this is the file read; nothing is written over it"},
        {{"convert", pql, "-o", (m_dir / "no/such/folder/x.PQL").string()},
         4,
         "payquell-cli: " + (m_dir / "no/such/folder/x.PQL").string() + ": No such file or directory"},
    };
    // Only the first line of standard error is compared; the version detail for bad.payquell is
    // checked separately after the loop.
    for (const Case& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
    }
    // n.PQL is the output of both refused conversions and must not exist after them.
    EXPECT_FALSE(fs::exists(m_dir / "n.PQL"));
    EXPECT_NE(run({"convert", bad, "-o", (m_dir / "n.PQL").string()})
                  .err.find("version: the plan was saved in format "
                            "version 9 by a newer Payquell"),
              std::string::npos);
}

// A plan's planned changes go to Payquell's own file whole; to a .PQL, which has no room for
// them, only with --drop-extras, and the refusal lists what would be lost.
TEST_F(PlanFormatCli, ConvertNeverLosesPlannedChangesUnasked)
{
    // changes.payquell holds three planned changes, which a .PQL file has no room for.
    const std::string withChanges =
        std::string(PAYQUELL_TEST_DATA) + "/../../core/data/planjson/changes.payquell";
    const std::string own = (m_dir / "again.payquell").string();
    // Converting own format to own format keeps the changes: the schedules match, and the written
    // file still holds creditor 1's rate change in this exact layout.
    ASSERT_EQ(run({"convert", withChanges, "-o", own}).status, 0);
    EXPECT_EQ(run({"schedule", own, "--json"}).out, run({"schedule", withChanges, "--json"}).out);
    EXPECT_NE(slurp(own).find(R"("kind": "rate",
      "creditor": 1,
      "apr": 24.99)"),
              std::string::npos);

    const std::string pql = (m_dir / "lost.PQL").string();
    // The refusal is status 2 and lists each change on its own line, indented by two spaces, after
    // the count of three.
    const CliResult refused = run({"convert", withChanges, "-o", pql});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "payquell-cli: " + pql +
                  ": a .PQL file cannot hold the plan's 3 planned changes; give --drop-extras to "
                  "convert without them; nothing is written\n"
                  "  Extra payment of $1,200.00 in Apr 2027\n"
                  "  Pledge of $250.00 from Jan 2028\n"
                  "  Promo Card at 24.99% from Jul 2027\n");
    EXPECT_FALSE(fs::exists(pql));

    // With --drop-extras the .PQL is written. Its schedule at start year 2027 equals the source's
    // schedule with --no-changes, so only the changes were lost.
    ASSERT_EQ(run({"convert", withChanges, "-o", pql, "--drop-extras"}).status, 0);
    EXPECT_EQ(run({"schedule", pql, "--json", "--start-year", "2027"}).out,
              run({"schedule", withChanges, "--json", "--no-changes"}).out);
}

// A sheet as a bank or a spreadsheet writes it becomes a plan; its expected file is worked
// out from the sheet by hand.
TEST_F(PlanFormatCli, ImportMakesAPlanFromASheet)
{
    // The sheet starts with a UTF-8 byte order mark, separates fields with ';', ends lines with
    // CRLF and orders its columns unlike the plan. It writes money with '$' and thousands
    // separators and rates with '%'; all of this must be read.
    const std::string sheet =
        writeBytes("debts.csv", "\xEF\xBB\xBF"
                                "Balance;Rate;Name;Monthly Payment;Type;Minimum Payment\r\n"
                                "\"$9,000.00\";6%;Car;300;Loan;\r\n"
                                "$1,250.50;18.9%;Visa;35;Credit Card;$25\r\n");
    const std::string plan = (m_dir / "new.payquell").string();
    // The expected file below shows strategy "custom" with Visa (balance 1250.5) before Car
    // (9000), and no paymentFloor for Car, whose Minimum Payment cell is empty.
    const CliResult r =
        run({"import", sheet, "-o", plan, "--start", "2027-03", "--strategy", "balance", "--pledge", "$150"});
    ASSERT_EQ(r.status, 0) << r.err;
    // A successful import writes nothing to standard error.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(slurp(plan), R"({
  "format": "payquell-plan",
  "version": 1,
  "startMonth": 3,
  "startYear": 2027,
  "strategy": "custom",
  "repaymentPlan": "immediate",
  "pledge": 150.0,
  "creditors": [
    {
      "name": "Visa",
      "kind": "card",
      "apr": 18.9,
      "balance": 1250.5,
      "payment": 35.0,
      "paymentFloor": 25.0
    },
    {
      "name": "Car",
      "kind": "loan",
      "apr": 6.0,
      "balance": 9000.0,
      "payment": 300.0
    }
  ],
  "changes": [],
  "progress": {
    "baseline": null,
    "records": []
  }
}
)");
    // The same sheet as a .PQL, in the sheet's order under a new plan's strategy.
    const std::string pql = (m_dir / "new.PQL").string();
    // Without --strategy the .PQL import orders by APR, so Visa at 18.9% becomes creditor 1 ahead
    // of Car at 6%.
    ASSERT_EQ(run({"import", sheet, "-o", pql}).status, 0);
    const CliResult analyzed = run({"analyze", pql, "--creditor", "1", "--json"});
    EXPECT_NE(analyzed.out.find("\"EditRecordName\": \"Visa\""), std::string::npos)
        << "APR order: Visa first";
}

// Bad rows are all listed with their lines and nothing is written; a file that is no sheet
// is refused whole; either way the status is 3.
TEST_F(PlanFormatCli, ImportRefusesBadRowsAndHostileSheetsWritingNothing)
{
    const std::string header = "Name,APR,Balance,Payment,Minimum Payment\n";
    std::string tenThousand = header;
    for (int i = 0; i < 10000; ++i)
        tenThousand += "Visa,18,1000,50,15\n";
    struct Case {
        std::string name, bytes;
        std::vector<std::string> err;
    };
    const std::vector<Case> cases = {
        {"rows.csv",
         header +
             "Visa,18,1000,50,15\n,18,1000,50,15\n\"=HYPERLINK(\"\"http://x\"\")\",1,1,1,\nCar,6,9000,0,\n",
         {":3: The Creditor Name can not be blank.", ":4: the Name is a spreadsheet formula",
          ":5: The Payment must be greater than $0.00.", ": 3 of 4 rows are refused; no plan is written"}},
        {"long-line.csv",
         header + "Visa,18,1000," + std::string(100 * 1024 * 1024, '5') + "\n",
         {": the file is larger than 1024 kB; no list of a household's debts is nearly that large"}},
        {"rows10000.csv",
         tenThousand,
         {": line 1002: the sheet has more than 1000 rows; no list of a household's debts is that long"}},
        {"nul.csv",
         header + std::string("Vi\0sa,18,1000,50,15\n", 20),
         {": line 2: the file holds a NUL byte, so it is no text sheet"}},
        {"latin1.csv",
         header + "Caf\xE9,18,1000,50,15\n",
         {": line 2: the text is not UTF-8 (save the sheet as \"CSV UTF-8\")"}},
        {"empty.csv", "", {": the sheet is empty: it needs a header row naming the columns"}},
        {"header.csv", "Visa,18,1000,50\n", {": line 1: the header row names no Name column"}},
        {"thirtyone.csv",
         header +
             [] {
                 std::string rows;
                 for (int i = 0; i < 31; ++i)
                     rows += "Visa,18,1000,50,15\n";
                 return rows;
             }(),
         {": the sheet lists 31 debts; a plan holds at most 30; no plan is written"}},
    };
    for (const Case& c : cases) {
        const std::string sheet = writeBytes(c.name, c.bytes);
        const std::string plan = (m_dir / "out.PQL").string();
        const CliResult r = run({"import", sheet, "-o", plan});
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        // Each search starts where the previous line was found, so the expected lines must appear
        // in the given order; once one is missing, every later search also fails.
        std::size_t at = 0;
        for (const std::string& line : c.err) {
            at = r.err.find(sheet + line, at);
            EXPECT_NE(at, std::string::npos) << "missing: " << line << "\nin: " << r.err;
        }
        // No plan may exist after any refusal. The sheet is removed so the next case starts
        // without it.
        EXPECT_FALSE(fs::exists(plan));
        fs::remove(sheet);
    }

    const std::string sheet = writeBytes("good.csv", header + "Visa,18,1000,50,15\n");
    // All four are usage errors with status 2: a .csv output, month 13, an unknown strategy and a
    // pledge that is no amount.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import", sheet, "-o", "x.csv"},
             {"import", sheet, "-o", "x.PQL", "--start", "2027-13"},
             {"import", sheet, "-o", "x.PQL", "--strategy", "fastest"},
             {"import", sheet, "-o", "x.PQL", "--pledge", "lots"},
         }) {
        const CliResult r = run(args);
        EXPECT_EQ(r.status, 2) << args.back();
        // x.PQL is a relative name, so it is looked for in the test's current folder, where any
        // such run would have written it.
        EXPECT_FALSE(fs::exists("x.PQL"));
    }
}

} // namespace
