// SPDX-License-Identifier: GPL-3.0-or-later
// The engine and the single-debt policies against answers worked out without their code: by
// hand, from the amortisation formula, from the worked card of the design notes, and from an
// exact model of the arithmetic in fractions. The tables and where each row comes from are in
// tests/core/data/knownanswers (knownanswers.py writes them and explains every case).

#include "core/analysis/policies.h"
#include "core/reduction/scenarios.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace pq;

namespace {

using Row = std::map<std::string, std::string>;

// One line of a CSV file: fields split at commas, a quoted field may hold commas.
std::vector<std::string> splitCsv(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The rows of a table, each keyed by its column names; lines starting with # are comments.
std::vector<Row> readTable(const std::string& name)
{
    std::ifstream in(std::string(PAYQUELL_TEST_DATA) + "/knownanswers/" + name);
    std::vector<Row> rows;
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = splitCsv(line);
        if (header.empty()) {
            header = fields;
            continue;
        }
        Row row;
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

long double number(const Row& row, const std::string& column)
{
    return std::stold(row.at(column));
}

// Dollars with cents as a whole number of cents.
long long cents(long double dollars)
{
    return std::llround(dollars * 100.0L);
}

// A creditor as the plan holds it: the payoff ratio is payment / balance, worked out in
// extended precision and stored in the plan's real type.
void addDebt(PlanValues& plan, long double apr, long double balance, long double payment, long double cap)
{
    pq::testing::addCreditor(plan, "Debt " + std::to_string(plan.CreditorCount + 1), apr, balance, payment,
                             cap, balance == 0.0L ? 0.0L : payment / balance);
}

std::string testName(const Row& row, const std::string& what)
{
    std::string name;
    for (char c : row.at("case") + "_" + what)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// ---- The single-debt policies ----------------------------------------------------------------

class KnownPolicyAnswers : public ::testing::TestWithParam<Row> {};

const std::map<std::string, Policy> policies = {{"Standard", Policy::Standard},
                                                {"Plus", Policy::Plus},
                                                {"Const", Policy::Const},
                                                {"ConstPlus", Policy::ConstPlus}};

TEST_P(KnownPolicyAnswers, MatchTheEngine)
{
    const Row& row = GetParam();
    SCOPED_TRACE(row.at("source"));
    PlanValues plan = pq::testing::emptyPlan();
    addDebt(plan, number(row, "apr"), number(row, "balance"), number(row, "payment"), number(row, "cap"));
    DebtAnalysis analysis;
    analysis.Open(plan, 1);
    analysis.SetPlusAmount(std::stoi(row.at("plus")));
    const Policy policy = policies.at(row.at("policy"));
    analysis.RunStandard();
    analysis.Run(policy);
    const PolicyResult& result = analysis.Result(policy);
    ASSERT_FALSE(result.NeverEnds);

    // Within the rounding that the row's source leaves open (0 for exact answers).
    const long long slack = cents(number(row, "tolerance"));
    EXPECT_EQ(result.TotalPayments, std::stoi(row.at("payments")));
    EXPECT_NEAR(cents(result.InterestPaid), cents(number(row, "interest")), slack) << "interest";
    EXPECT_NEAR(cents(result.MoneyPaid), cents(number(row, "money_paid")), slack) << "money paid";
    EXPECT_EQ(result.PayoffYears * 12 + result.PayoffMonths, result.TotalPayments);
    if (!row.at("average").empty()) {
        EXPECT_EQ(cents(result.AveragePayment), cents(number(row, "average"))) << "average payment";
    }
    if (!row.at("money_saved").empty()) {
        EXPECT_EQ(cents(result.MoneySaved), cents(number(row, "money_saved"))) << "money saved";
        EXPECT_EQ(result.TimeSavedYears * 12 + result.TimeSavedMonths, std::stoi(row.at("time_saved")))
            << "time saved";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KnownPolicyAnswers, ::testing::ValuesIn(readTable("policies.csv")),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return testName(row.param, row.param.at("policy"));
                         });

// ---- The debt-reduction scenarios --------------------------------------------------------------

class KnownScenarioAnswers : public ::testing::TestWithParam<Row> {};

const std::map<std::string, Scenario> scenarios = {
    {"MP", Scenario::MP}, {"MPP", Scenario::MPP}, {"FPN", Scenario::FPN}, {"FPP", Scenario::FPP}};

TEST_P(KnownScenarioAnswers, MatchTheEngine)
{
    const Row& row = GetParam();
    SCOPED_TRACE(row.at("source"));
    PlanValues plan = pq::testing::emptyPlan();
    std::stringstream creditors(row.at("creditors"));
    for (std::string creditor; std::getline(creditors, creditor, '|');) {
        std::stringstream parts(creditor);
        std::vector<long double> v;
        for (std::string part; std::getline(parts, part, ':');)
            v.push_back(std::stold(part));
        ASSERT_EQ(v.size(), 4u) << creditor;
        addDebt(plan, v[0], v[1], v[2], v[3]);
    }
    plan.PledgeMoney = number(row, "pledge");
    plan.RepaymentPlan = row.at("repayment") == "Deferred" ? repayment::Deferred : repayment::Immediate;

    ReductionEngine engine;
    engine.Open(plan, 2026);
    engine.CalcMP();
    const Scenario scenario = scenarios.at(row.at("scenario"));
    engine.Calc(scenario);
    const ScenarioResult& result = engine.Result(scenario);
    ASSERT_FALSE(result.NeverEnds);

    const long double slack = number(row, "tolerance");
    EXPECT_EQ(result.Months, std::stoi(row.at("months")));
    EXPECT_NEAR(static_cast<long double>(result.Interest), number(row, "interest"), slack) << "interest";
    EXPECT_NEAR(static_cast<long double>(result.MoneyPaid), number(row, "money_paid"), slack) << "money paid";
}

INSTANTIATE_TEST_SUITE_P(Table, KnownScenarioAnswers, ::testing::ValuesIn(readTable("scenarios.csv")),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return testName(row.param,
                                             row.param.at("scenario") + "_" + row.param.at("repayment"));
                         });

// The tables are there and whole: a missing file would otherwise leave the suites empty.
TEST(KnownAnswers, TablesAreRead)
{
    EXPECT_GE(readTable("policies.csv").size(), 20u);
    EXPECT_GE(readTable("scenarios.csv").size(), 15u);
}

} // namespace
