// SPDX-License-Identifier: GPL-3.0-or-later
// payquell-cli record and progress: months recorded into a plan file and measured against it.
#include "cli/clirun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pq::testing::CliResult;
using pq::testing::slurp;
using Json = nlohmann::json;

const fs::path kData = PAYQUELL_TEST_DATA;

class ProgressCli : public pq::testing::CliTest {
protected:
    // Two loans at 0 %, paid in the plan's own order with $100 of pledge from January 2027:
    // A ($1,000, $100 a month) is paid in May and B ($2,000, $100) in October 2027.
    std::string twoLoans()
    {
        return writeBytes("two.payquell", R"({"format": "payquell-plan", "version": 1, "startMonth": 1,
  "startYear": 2027, "strategy": "custom", "repaymentPlan": "immediate", "pledge": 100,
  "creditors": [{"name": "A", "kind": "loan", "apr": 0, "balance": 1000, "payment": 100},
                {"name": "B", "kind": "loan", "apr": 0, "balance": 2000, "payment": 100}]})");
    }
};

// The re-projection is the plan a user would type anew: the Reprojection of progress --json
// equals reduce --json on a plan file made by hand with the latest record's balances,
// starting the month after it, Immediate (tracked-carried-on.payquell).
TEST_F(ProgressCli, TheReprojectionIsReduceOnThePlanTypedByHandFromTheLatestRecord)
{
    const CliResult progress = run({"progress", (kData / "tracked.payquell").string(), "--json"});
    const CliResult reduce = run({"reduce", (kData / "tracked-carried-on.payquell").string(), "--json"});
    ASSERT_EQ(progress.status, 0) << progress.err;
    ASSERT_EQ(reduce.status, 0) << reduce.err;
    const Json standing = Json::parse(progress.out);
    EXPECT_EQ(standing["Reprojection"], Json::parse(reduce.out));
    EXPECT_EQ(standing["BaselineDebtFreeDate"], "Apr 2037");
    EXPECT_EQ(standing["MonthsEarlier"], -2);
}

TEST_F(ProgressCli, RecordedMonthsAreWrittenIntoThePlanAndMeasured)
{
    const std::string plan = twoLoans();
    // A plan not tracked yet shows no record and starts tracking with its first record.
    CliResult r = run({"progress", plan, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Json::parse(r.out)["Records"], Json::array());
    EXPECT_TRUE(Json::parse(r.out)["Reprojection"].is_null());

    for (const std::vector<std::string>& month : {std::vector<std::string>{"2027-03", "1:400", "2:1700"},
                                                  {"2027-02", "1:500", "2:1800"},
                                                  {"2027-04", "1:250", "2:1600"},
                                                  {"2027-04", "2:1600", "1:300"}}) { // April again: replaced
        r = run({"record", plan, "--month", month[0], "--balance", month[1], "--balance", month[2]});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out + r.err, "");
    }
    r = run({"progress", plan, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json standing = Json::parse(r.out);
    const Json expected = Json::parse(R"([
        {"Month": "Feb 2027", "Planned": "$2,400.00", "Actual": "$2,300.00", "Difference": "-$100.00"},
        {"Month": "Mar 2027", "Planned": "$2,100.00", "Actual": "$2,100.00", "Difference": "$0.00"},
        {"Month": "Apr 2027", "Planned": "$1,800.00", "Actual": "$1,900.00", "Difference": "$100.00"}])");
    EXPECT_EQ(standing["Records"], expected);
    // From May: A $300 and B $1,600 with $300 a month in all: paid in November.
    EXPECT_EQ(standing["Reprojection"]["FPP_DebtFreeDate"], "Nov 2027");
    EXPECT_EQ(standing["Reprojection"]["CDS_StartMonth"], "May 2027");
    EXPECT_EQ(standing["BaselineDebtFreeDate"], "Oct 2027");
    EXPECT_EQ(standing["MonthsEarlier"], -1);

    // What was paid is kept with the balance.
    r = run({"record", plan, "--month", "2027-05", "--balance", "1:100", "--balance", "2:1500", "--paid",
             "1:200"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json file = Json::parse(slurp(plan));
    const Json& may = file["progress"]["records"][3];
    EXPECT_EQ(may["month"], "2027-05");
    EXPECT_EQ(may["balances"][0],
              Json::parse(R"({"creditor": 1, "name": "A", "balance": 100.0, "paid": 200.0})"));
    EXPECT_FALSE(may["balances"][1].contains("paid"));
}

TEST_F(ProgressCli, ARecordThatCannotBeKeptIsRefusedAndNothingIsWritten)
{
    const std::string plan = twoLoans();
    ASSERT_EQ(run({"record", plan, "--month", "2027-02", "--balance", "1:500", "--balance", "2:1800"}).status,
              0);
    const std::string before = slurp(plan);
    const std::string pql = (kData / "household.pql").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"record", plan, "--month", "2027-03", "--balance", "1:400"},
         2,
         "payquell-cli: The record has no balance for B; every creditor of the plan is recorded (a paid-off "
         "one as 0).\n"},
        {{"record", plan, "--month", "2026-12", "--balance", "1:1", "--balance", "2:1"},
         2,
         "payquell-cli: Dec 2026 is before the tracked plan starts (Jan 2027).\n"},
        {{"record", plan, "--month", "2027-03", "--balance", "1:1", "--balance", "3:1"},
         2,
         "payquell-cli: --balance 3: K must be from 1 to 2 (the plan's creditor count)\n"},
        {{"record", plan, "--month", "2027-03", "--balance", "1:1", "--balance", "1:2"},
         2,
         "payquell-cli: --balance 1 is given twice\n"},
        {{"record", plan, "--month", "2027-03", "--balance", "1:1", "--balance", "2:1", "--paid", "2:x"},
         2,
         "payquell-cli: --paid needs K:AMOUNT, the creditor's number and dollars (2:1250.50), not \"2:x\""},
        {{"record", plan, "--month", "2027-3", "--balance", "1:1", "--balance", "2:1"},
         2,
         "payquell-cli: --month needs a month as YYYY-MM, not \"2027-3\""},
        {{"record", pql, "--month", "2027-03", "--balance", "1:1"},
         2,
         "payquell-cli: " + pql +
             ": a .PQL file cannot hold progress records; convert it to Payquell's own file first "
             "(payquell-cli convert PLAN -o PLAN.payquell) and record in that\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[3]);
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.substr(0, c.message.size()), c.message);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(slurp(plan), before);
}

// A .PQL holds no progress: converting a tracked plan to one is refused, naming it, unless
// --drop-extras lets it go.
TEST_F(ProgressCli, ConvertingATrackedPlanToAPqlNeedsDropExtras)
{
    const std::string out = (fs::path(writeBytes("x", "")).parent_path() / "out.PQL").string();
    CliResult r = run({"convert", (kData / "tracked.payquell").string(), "-o", out});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Progress: 3 recorded months, 1 baseline"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out));
    r = run({"convert", (kData / "tracked.payquell").string(), "-o", out, "--drop-extras"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(out), 1916u);
}

} // namespace
