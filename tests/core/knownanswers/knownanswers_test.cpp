// SPDX-License-Identifier: GPL-3.0-or-later
// The engine, the single-debt policies, the four payoff orders side by side, the pledge sweep
// and the balance charts' value steps against answers worked out without their code: by hand,
// from the amortisation formula, from the worked card of the design notes, and from an exact
// model of the arithmetic in fractions. The tables and where each row comes from are in
// tests/core/data/knownanswers (knownanswers.py writes them and explains every case).

#include "core/analysis/policies.h"
#include "core/chart/chartlayout.h"
#include "core/compare/comparison.h"
#include "core/compare/pledgesweep.h"
#include "core/reduction/reductionnames.h"
#include "core/reduction/scenarios.h"
#include "core/text/moneytext.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // Starts with one empty field, so an empty line gives one empty field and a trailing comma
    // gives a trailing empty field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes, a doubled quote stands for one literal quote; for example, "a""b" gives
        // a"b.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            // The quote characters themselves are dropped and only switch the quoted state.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            // Everything else, including commas inside quotes, is kept as it stands.
            fields.back() += c;
        }
    }
    return fields;
}

// The rows of a table, each keyed by its column names; lines starting with # are comments.
std::vector<Row> readTable(const std::string& name)
{
    // PAYQUELL_TEST_DATA comes from the build; a missing file leaves the stream failed, and no
    // rows are returned, which TablesAreRead catches.
    std::ifstream in(std::string(PAYQUELL_TEST_DATA) + "/knownanswers/" + name);
    std::vector<Row> rows;
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        // Blank and # lines are skipped before the header too, so the header is the first other
        // line.
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = splitCsv(line);
        if (header.empty()) {
            header = fields;
            continue;
        }
        Row row;
        // A row shorter than the header lacks its later columns, so row.at throws for them; extra
        // fields are ignored.
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i)
            row[header[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

long double number(const Row& row, const std::string& column)
{
    // std::stold throws on an empty field, so optional columns are checked for emptiness before
    // this is called.
    return std::stold(row.at(column));
}

// Dollars with cents as a whole number of cents.
long long cents(long double dollars)
{
    // llround rounds to the nearest cent, with halves away from zero; for example, 18.9 gives
    // 1890.
    return std::llround(dollars * 100.0L);
}

// A creditor as the plan holds it: the payoff ratio is payment / balance, worked out in
// extended precision and stored in the plan's real type.
void addDebt(PlanValues& plan, long double apr, long double balance, long double payment, long double cap)
{
    // Creditors are named "Debt 1", "Debt 2" and so on from the count before adding; a zero
    // balance gets ratio 0 instead of a division by zero.
    pq::testing::addCreditor(plan, "Debt " + std::to_string(plan.CreditorCount + 1), apr, balance, payment,
                             cap, balance == 0.0L ? 0.0L : payment / balance);
}

// The plan of a row: its creditors ("apr:balance:payment:cap|..."), its pledge and its
// repayment plan.
PlanValues planOf(const Row& row)
{
    // Each creditor is "apr:balance:payment:cap", and creditors are separated by "|".
    PlanValues plan = pq::testing::emptyPlan();
    std::stringstream creditors(row.at("creditors"));
    for (std::string creditor; std::getline(creditors, creditor, '|');) {
        std::stringstream parts(creditor);
        std::vector<long double> v;
        for (std::string part; std::getline(parts, part, ':');)
            v.push_back(std::stold(part));
        // EXPECT rather than ASSERT because planOf returns a value; resize then pads a short entry
        // with zeros or cuts a long one, so the test goes on and reports the row.
        EXPECT_EQ(v.size(), 4u) << creditor;
        v.resize(4);
        addDebt(plan, v[0], v[1], v[2], v[3]);
    }
    // Pledge and repayment columns are optional; when absent, the values of emptyPlan stay.
    if (row.count("pledge"))
        plan.PledgeMoney = number(row, "pledge");
    if (row.count("repayment"))
        plan.RepaymentPlan = row.at("repayment") == "Deferred" ? repayment::Deferred : repayment::Immediate;
    return plan;
}

std::string testName(const Row& row, const std::string& what)
{
    std::string name;
    // gtest names allow only letters, digits and underscores, so every other character becomes
    // '_'; for example, "card 1" and "Plus" give "card_1_Plus".
    for (char c : row.at("case") + "_" + what)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// ---- The single-debt policies ----------------------------------------------------------------

class KnownPolicyAnswers : public ::testing::TestWithParam<Row> {};

// .at throws on a policy name that is not listed, which fails the test.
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
    analysis.Open(plan, 1, 2026);
    analysis.SetPlusAmount(std::stoi(row.at("plus")));
    const Policy policy = policies.at(row.at("policy"));
    // The standard run is done before the chosen policy on every row, Standard rows included.
    analysis.RunStandard();
    analysis.Run(policy);
    const PolicyResult& result = analysis.Result(policy);
    // ASSERT stops here, as the totals of a plan that never ends are not compared.
    ASSERT_FALSE(result.NeverEnds);

    // Within the rounding that the row's source leaves open (0 for exact answers).
    const long long slack = cents(number(row, "tolerance"));
    EXPECT_EQ(result.TotalPayments, std::stoi(row.at("payments")));
    EXPECT_NEAR(cents(result.InterestPaid), cents(number(row, "interest")), slack) << "interest";
    EXPECT_NEAR(cents(result.MoneyPaid), cents(number(row, "money_paid")), slack) << "money paid";
    // Years and months must add up to the payment count; for example, 3 years and 4 months is 40
    // payments.
    EXPECT_EQ(result.PayoffYears * 12 + result.PayoffMonths, result.TotalPayments);
    // An empty column means the source gives no figure, and the check is skipped; when present, it
    // must match to the cent.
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
    PlanValues plan = planOf(row);

    ReductionEngine engine;
    engine.Open(plan, 2026);
    // CalcMP runs before the chosen scenario on every row, MP rows included.
    engine.CalcMP();
    const Scenario scenario = scenarios.at(row.at("scenario"));
    engine.Calc(scenario);
    const ScenarioResult& result = engine.Result(scenario);
    ASSERT_FALSE(result.NeverEnds);

    // Here the tolerance stays in dollars and the figures are compared as long double, not in
    // cents.
    const long double slack = number(row, "tolerance");
    EXPECT_EQ(result.Months, std::stoi(row.at("months")));
    EXPECT_NEAR(static_cast<long double>(result.Interest), number(row, "interest"), slack) << "interest";
    EXPECT_NEAR(static_cast<long double>(result.MoneyPaid), number(row, "money_paid"), slack) << "money paid";
}

INSTANTIATE_TEST_SUITE_P(Table, KnownScenarioAnswers, ::testing::ValuesIn(readTable("scenarios.csv")),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             // Scenario and repayment are in the name because rows of one case
                             // differ only in them.
                             return testName(row.param,
                                             row.param.at("scenario") + "_" + row.param.at("repayment"));
                         });

// ---- The four payoff orders side by side ---------------------------------------------------------

class KnownOrderAnswers : public ::testing::TestWithParam<Row> {};

const std::map<std::string, PayoffOrder> orders = {{"Apr", PayoffOrder::Apr},
                                                   {"Quick", PayoffOrder::Quick},
                                                   {"Balance", PayoffOrder::Balance},
                                                   {"Custom", PayoffOrder::Custom}};

TEST_P(KnownOrderAnswers, MatchTheComparison)
{
    const Row& row = GetParam();
    SCOPED_TRACE(row.at("source"));
    OrderComparison comparison;
    comparison.Open(planOf(row), 2027);
    const PayoffOrder order = orders.at(row.at("order"));
    // Only the FPP figures of the row's order are compared, and exactly, with no tolerance.
    const ScenarioResult& fpp = comparison.Engine(order).Result(Scenario::FPP);
    ASSERT_FALSE(fpp.NeverEnds);
    EXPECT_EQ(fpp.Months, std::stoi(row.at("months")));
    EXPECT_EQ(static_cast<long double>(fpp.Interest), number(row, "interest")) << "interest";
    EXPECT_EQ(static_cast<long double>(fpp.MoneyPaid), number(row, "money_paid")) << "money paid";

    // The least interest with pledge is marked best, in every order that has it.
    for (const ComparisonRow& r : ComparisonRows(comparison)) {
        if (r.Run == Scenario::FPP && r.What == ComparedFigure::InterestPaid) {
            // Cells are indexed by the order's enum value, so the order of PayoffOrder values must
            // match the order of the cells.
            EXPECT_EQ(r.Cells[static_cast<std::size_t>(order)].Best, row.at("best_interest") == "yes");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KnownOrderAnswers, ::testing::ValuesIn(readTable("orders.csv")),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return testName(row.param, row.param.at("order"));
                         });

// ---- The pledge sweep ------------------------------------------------------------------------------

class KnownSweepAnswers : public ::testing::TestWithParam<Row> {};

TEST_P(KnownSweepAnswers, MatchTheSweepPointOfThePledge)
{
    const Row& row = GetParam();
    SCOPED_TRACE(row.at("source"));
    PlanValues plan = planOf(row);
    // start is "YYYY-MM": substr(5) gives the month and substr(0, 4) the year; for example,
    // "2027-03" gives month 3 of 2027.
    plan.StartMonth = static_cast<std::uint8_t>(std::stoi(row.at("start").substr(5)));
    const auto year = static_cast<std::int16_t>(std::stoi(row.at("start").substr(0, 4)));
    const std::vector<SweepPoint> points = SweepPledges(plan, year, std::stoll(row.at("from")),
                                                        std::stoll(row.at("to")), std::stoll(row.at("step")));
    const long long pledge = cents(number(row, "pledge"));
    // The row's pledge must be one of the swept points; otherwise the ASSERT below fails.
    const auto point = std::find_if(points.begin(), points.end(),
                                    [pledge](const SweepPoint& p) { return p.PledgeCents == pledge; });
    ASSERT_NE(point, points.end()) << "no point at " << pledge << " cents";
    EXPECT_EQ(point->Fpp.Months, std::stoi(row.at("months")));
    EXPECT_EQ(static_cast<long double>(point->Fpp.MoneyPaid), number(row, "money_paid"));
    const reductionname::ScenarioPanel& fpp = reductionname::Of(Scenario::FPP);
    EXPECT_EQ(TrimBlanks(point->Texts.Text(fpp.DebtFreeDate)), row.at("debt_free_date")); // padded as shown
    // std::stoi skips leading blanks, so the padded text parses without trimming.
    EXPECT_EQ(std::stoi(point->Texts.Text(fpp.MonthsRequired)), std::stoi(row.at("months")));
}

INSTANTIATE_TEST_SUITE_P(Table, KnownSweepAnswers, ::testing::ValuesIn(readTable("sweep.csv")),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return testName(row.param, row.param.at("pledge"));
                         });

// ---- The value steps of the balance charts -------------------------------------------------------

TEST(KnownValueSteps, MatchTheChartsScale)
{
    for (const Row& row : readTable("valuesteps.csv")) {
        SCOPED_TRACE(row.at("case") + ": " + row.at("source"));
        // Each row gives the largest value and the number of intervals, and expects the step and
        // top of the scale.
        const NiceScale scale = NiceValueScale(std::stoll(row.at("maximum")), std::stoi(row.at("intervals")));
        EXPECT_EQ(scale.Step, std::stoll(row.at("step")));
        EXPECT_EQ(scale.Top, std::stoll(row.at("top")));
    }
}

// ---- Plans with planned changes ----------------------------------------------------------------

class KnownChangeAnswers : public ::testing::TestWithParam<Row> {};

// Month n of the table's run, for a plan that starts in November 2026: the changes cross the
// turn of the year.
CalendarMonth runMonth(int n)
{
    // Counts months from year 0: November 2026 is 2026*12+10; for example, n = 3 gives index
    // 24324, which is January 2027.
    const int index = 2026 * 12 + (11 - 1) + (n - 1);
    return {static_cast<std::int16_t>(index / 12), static_cast<std::int16_t>(index % 12 + 1)};
}

TEST_P(KnownChangeAnswers, MatchTheEngine)
{
    const Row& row = GetParam();
    SCOPED_TRACE(row.at("source"));
    // The 11 matches the November start that runMonth assumes.
    PlanValues plan = pq::testing::emptyPlan(11);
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
    // Only "apr" selects AnnualPercentageRate; any other text gives CustomArrangement.
    plan.Strategy =
        row.at("strategy") == "apr" ? strategy::AnnualPercentageRate : strategy::CustomArrangement;
    // A change is "rate:creditor:month:amount", "extra:month:amount" or a pledge change as
    // "kind:month:amount".
    std::stringstream changes(row.at("changes"));
    for (std::string text; std::getline(changes, text, '|');) {
        std::stringstream parts(text);
        std::vector<std::string> v;
        for (std::string part; std::getline(parts, part, ':');)
            v.push_back(part);
        PlannedChange change;
        if (v.at(0) == "rate") {
            change.Kind = ChangeKind::RateChange;
            change.Creditor = plan.CreditorId[std::stoi(v.at(1))];
            // The creditor index is removed so that the month and amount sit at positions 1 and 2
            // for every kind.
            v.erase(v.begin() + 1);
        } else {
            // Any kind other than "rate" or "extra" is taken as a pledge change.
            change.Kind = v.at(0) == "extra" ? ChangeKind::ExtraPayment : ChangeKind::PledgeChange;
        }
        change.When = runMonth(std::stoi(v.at(1)));
        change.Amount = std::stold(v.at(2));
        plan.Changes.push_back(change);
    }

    ReductionEngine engine;
    engine.Open(plan, 2026);
    engine.CalcMP();
    const Scenario scenario = scenarios.at(row.at("scenario"));
    engine.Calc(scenario);
    const ScenarioResult& result = engine.Result(scenario);
    ASSERT_FALSE(result.NeverEnds);
    EXPECT_EQ(result.Months, std::stoi(row.at("months")));
    // Interest and money paid are read as whole numbers and compared exactly.
    EXPECT_EQ(result.Interest, std::stoll(row.at("interest"))) << "interest";
    EXPECT_EQ(result.MoneyPaid, std::stoll(row.at("money_paid"))) << "money paid";
}

INSTANTIATE_TEST_SUITE_P(Table, KnownChangeAnswers, ::testing::ValuesIn(readTable("changes.csv")),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return testName(row.param, row.param.at("scenario") + "_" +
                                                            row.param.at("repayment") + "_" +
                                                            row.param.at("strategy"));
                         });

// The tables are there and whole: a missing file would otherwise leave the suites empty.
TEST(KnownAnswers, TablesAreRead)
{
    // The minimum counts also catch a table that is cut short.
    EXPECT_GE(readTable("policies.csv").size(), 20u);
    EXPECT_GE(readTable("scenarios.csv").size(), 15u);
    EXPECT_GE(readTable("orders.csv").size(), 8u);
    EXPECT_GE(readTable("sweep.csv").size(), 4u);
    EXPECT_GE(readTable("valuesteps.csv").size(), 10u);
    EXPECT_GE(readTable("changes.csv").size(), 9u);
}

} // namespace
