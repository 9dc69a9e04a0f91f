// SPDX-License-Identifier: GPL-3.0-or-later
// Progress against the plan: recorded months against the baseline, the plan carried on from
// the latest record, and the records' rules.
#include "core/document/planjson.h"
#include "core/plan/ordering.h"
#include "core/progress/progress.h"
#include "core/progress/progressfigures.h"
#include "core/reduction/scenarios.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// Every twoLoans plan starts in January of this year.
constexpr std::int16_t kYear = 2027;

CalendarMonth month(int year, int m)
{
    // Builds a CalendarMonth from plain ints.
    return CalendarMonth{static_cast<std::int16_t>(year), static_cast<std::int16_t>(m)};
}

// The plan worked by hand in tests/support/testplan.h, from January 2027: planned totals
// 3,000 - 300 n after month n up to May, then 1,500 - 300 (n - 5); debt-free in October.
PlanValues twoLoans()
{
    return pq::testing::twoLoansAtZero();
}

PlanProgress trackedFromTheStart(const PlanValues& plan)
{
    // Tracking starts with a single baseline taken from the plan at kYear, and no records.
    PlanProgress progress;
    progress.Baselines.push_back(BaselineOf(plan, kYear));
    return progress;
}

ProgressRecord record(const PlanValues& plan, CalendarMonth when, long double a, long double b)
{
    // A record of the two-creditor plan: a is A's balance and b is B's, in the plan's order.
    return RecordOfPlan(plan, when, {Real6(a), Real6(b)});
}

TEST(ProgressFigures, ThreeRecordsAheadOnPlanAndBehindAgainstAPlanWorkedByHand)
{
    const PlanValues plan = twoLoans();
    PlanProgress progress = trackedFromTheStart(plan);
    // The records are kept out of month order, and the standing's rows come out sorted (Feb, Mar,
    // Apr).
    KeepRecord(progress, record(plan, month(2027, 3), 400, 1700)); // month 3: planned 400 + 1,700
    KeepRecord(progress, record(plan, month(2027, 2), 500, 1800)); // month 2: planned 600 + 1,800
    KeepRecord(progress, record(plan, month(2027, 4), 300, 1600)); // month 4: planned 200 + 1,600

    const ProgressStanding standing = StandingOf(plan, kYear, progress);
    ASSERT_EQ(standing.Rows.size(), 3u);
    struct Expected {
        CalendarMonth when;
        std::int64_t planned;
        long double actual;
        std::int64_t plannedA;
        const char* difference;
    };
    // The planned totals follow the hand-worked rule 3,000 - 300 n: 2,400, 2,100 and 1,800. The
    // difference is actual minus planned, so 2,300 - 2,400 = -$100 means ahead.
    const Expected expected[] = {
        {month(2027, 2), 2400, 2300.0L, 600, "-$100.00"}, // ahead: $100 less owed
        {month(2027, 3), 2100, 2100.0L, 400, "$0.00"},    // on plan
        {month(2027, 4), 1800, 1900.0L, 200, "$100.00"},  // behind
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const ProgressRow& row = standing.Rows[i];
        SCOPED_TRACE(ProgressMonthText(row.When));
        EXPECT_EQ(row.When, expected[i].when);
        EXPECT_EQ(row.Planned, expected[i].planned);
        EXPECT_EQ(row.Actual.value(), expected[i].actual);
        EXPECT_EQ(SignedMoneyText(row.Difference()), expected[i].difference);
        ASSERT_EQ(row.Lines.size(), 2u);
        EXPECT_EQ(row.Lines[0].Name, "A");
        EXPECT_EQ(row.Lines[0].Planned, expected[i].plannedA);
        // B's planned line is the total less A's line, so the two lines add up to the row's total.
        EXPECT_EQ(row.Lines[1].Planned, expected[i].planned - expected[i].plannedA);
    }

    // Carried on from May 2027 with A $300 and B $1,600, Immediate: A takes $200 in May and its
    // last $100 in June, the other $100 of June going to B ($1,500 - $200 = $1,300); from
    // July B takes $300 a month: $1,000, $700, $400, $100, and its last $100 in November.
    ASSERT_TRUE(standing.Reprojection);
    const PlanValues& ahead = standing.Reprojection->Values;
    EXPECT_EQ(standing.Reprojection->StartYear, 2027);
    EXPECT_EQ(ahead.StartMonth, 5);
    EXPECT_EQ(ahead.RepaymentPlan, repayment::Immediate);
    ASSERT_EQ(ahead.CreditorCount, 2);
    EXPECT_EQ(ahead.Balance[1].value(), 300.0L);
    EXPECT_EQ(ahead.Balance[2].value(), 1600.0L);
    // The payments stay at $100, and the ratios are worked out again from the recorded balances:
    // 100/300 and 100/1,600.
    EXPECT_EQ(ahead.PayoffRatio[1].value(), Real6(100.0L / 300.0L).value());
    EXPECT_EQ(ahead.PayoffRatio[2].value(), Real6(100.0L / 1600.0L).value());
    const ScenarioResult& fpp = standing.Results[static_cast<std::size_t>(Scenario::FPP)];
    // FPP takes 7 months, May through November, with no interest.
    EXPECT_EQ(fpp.Months, 7);
    EXPECT_EQ(fpp.Interest, 0);
    EXPECT_EQ(standing.BaselineDebtFree, month(2027, 10));
    EXPECT_EQ(standing.ReprojectedDebtFree, month(2027, 11));
    // MonthsEarlier is baseline month minus re-projected month: October against November gives -1.
    EXPECT_EQ(standing.MonthsEarlier, -1);
    EXPECT_EQ(DebtFreeShiftText(standing), "1 month later than planned: Nov 2027 instead of Oct 2027");
}

TEST(ProgressFigures, TheDebtFreeDateMovesWithTheLatestRecord)
{
    const PlanValues plan = twoLoans();
    struct Case {
        const char* name;
        CalendarMonth when;
        long double a, b;
        // How many months ahead of the baseline the re-projected debt-free month falls, negative
        // when it is later.
        std::optional<std::int32_t> earlier;
        const char* words;
    };
    const Case cases[] = {
        // On plan in month 4: the rest of the plan as made.
        {"on plan", month(2027, 4), 200, 1600, 0, "On plan: debt-free in Oct 2027"},
        // A paid early (recorded at 0: it takes no part, nor does its payment): B $1,000 at
        // $200 a month from May.
        {"A paid early", month(2027, 4), 0, 1000, 1,
         "1 month earlier than planned: Sep 2027 instead of Oct 2027"},
        // Everything recorded as paid: debt-free in the record's month.
        {"all paid", month(2027, 6), 0, 0, 4, "4 months earlier than planned: Jun 2027 instead of Oct 2027"},
        // Past the baseline's end, still owing: B $500 at $200 from December.
        {"late", month(2027, 11), 0, 500, -4, "4 months later than planned: Feb 2028 instead of Oct 2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh progress with one record.
        PlanProgress progress = trackedFromTheStart(plan);
        KeepRecord(progress, record(plan, c.when, c.a, c.b));
        const ProgressStanding standing = StandingOf(plan, kYear, progress);
        EXPECT_EQ(standing.MonthsEarlier, c.earlier);
        EXPECT_EQ(DebtFreeShiftText(standing), c.words);
    }
}

TEST(ProgressFigures, PlannedBalancesAreZeroAfterTheBaselineEnds)
{
    const PlanValues plan = twoLoans();
    PlanProgress progress = trackedFromTheStart(plan);
    // November lies past October, the baseline's debt-free month, so both the total and B's
    // planned line are 0.
    KeepRecord(progress, record(plan, month(2027, 11), 0, 500));
    const ProgressStanding standing = StandingOf(plan, kYear, progress);
    ASSERT_EQ(standing.Rows.size(), 1u);
    EXPECT_EQ(standing.Rows[0].Planned, 0);
    EXPECT_EQ(standing.Rows[0].Lines[1].Planned, 0);
}

// The re-projection is exactly the plan a user would type in the month after the latest
// record: the same figures from the engine, run on a plan made by hand.
TEST(ProgressFigures, TheReprojectionIsThePlanTypedAnewWithTheRecordedBalances)
{
    // The baseline is the six-debt plan sorted by APR on the deferred plan.
    PlanValues plan = pq::testing::sixDebts();
    plan.Strategy = strategy::AnnualPercentageRate;
    plan.RepaymentPlan = repayment::Deferred;
    ApplyStrategyOrder(plan);
    PlanProgress progress;
    progress.Baselines.push_back(BaselineOf(plan, 2026));
    // Recorded in the order the plan lists them; the Store card (24 %) paid off.
    std::vector<Real6> balances;
    // Each balance is 90% of the plan's, in slot order, and the Store card's is 0.
    for (int slot = 1; slot <= plan.CreditorCount; ++slot)
        balances.emplace_back(plan.CreditorName[slot].view() == "Store" ? 0.0L
                                                                        : plan.Balance[slot].value() * 0.9L);
    KeepRecord(progress, RecordOfPlan(plan, month(2026, 8), balances));

    // The hand-typed plan starts the month after the August record, with the Store card left out.
    PlanValues typed = emptyPlan(9);
    typed.Strategy = strategy::AnnualPercentageRate;
    typed.PledgeMoney = 100.0L;
    for (int slot = 1; slot <= plan.CreditorCount; ++slot)
        if (plan.CreditorName[slot].view() != "Store")
            addCreditor(typed, plan.CreditorName[slot].str(), plan.Apr[slot],
                        plan.Balance[slot].value() * 0.9L, plan.Payment[slot], plan.PaymentCap[slot]);
    ApplyStrategyOrder(typed);

    const ProgressStanding standing = StandingOf(plan, 2026, progress);
    ASSERT_TRUE(standing.Reprojection);
    // Creditor ids and kinds are taken from the typed plan, so the equality covers everything
    // else.
    PlanValues ahead = standing.Reprojection->Values;
    ahead.CreditorId = typed.CreditorId; // ids only name creditors; they play no part in a run
    ahead.CreditorKind = typed.CreditorKind;
    EXPECT_EQ(ahead, typed);
    ReductionEngine engine;
    // The engine runs on the typed plan. Every scenario's months, interest and money paid must
    // equal the standing's results.
    engine.Open(typed, 2026);
    engine.CalcAllScenarios();
    for (int s = 0; s < ScenarioCount; ++s) {
        const ScenarioResult& want = engine.Result(static_cast<Scenario>(s));
        const ScenarioResult& got = standing.Results[static_cast<std::size_t>(s)];
        EXPECT_EQ(got.Months, want.Months) << s;
        EXPECT_EQ(got.Interest, want.Interest) << s;
        EXPECT_EQ(got.MoneyPaid, want.MoneyPaid) << s;
    }
}

TEST(ProgressFigures, TheReprojectionTakesThePledgeAndRatesInForceAndKeepsLaterChanges)
{
    PlanValues plan = twoLoans();
    // The March pledge and the April rate for B are in force by the April record. The April extra
    // payment falls in the recorded month and is not carried on. The June and July changes lie
    // ahead, so they stay.
    plan.Changes = {
        {ChangeKind::PledgeChange, month(2027, 3), 250.0L, 0},
        {ChangeKind::RateChange, month(2027, 4), 12.0L, plan.CreditorId[2]},
        {ChangeKind::ExtraPayment, month(2027, 4), 500.0L, 0},
        {ChangeKind::ExtraPayment, month(2027, 6), 400.0L, 0},
        {ChangeKind::PledgeChange, month(2027, 7), 50.0L, 0},
        // Dated in the plan's start month: never used, so never taken.
        {ChangeKind::PledgeChange, month(2027, 1), 999.0L, 0},
    };
    PlanProgress progress = trackedFromTheStart(plan);
    KeepRecord(progress, record(plan, month(2027, 4), 100, 1000));
    const std::optional<DatedPlan> ahead = ReprojectedPlan(plan, kYear, progress);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->Values.PledgeMoney.value(), 250.0L);
    EXPECT_EQ(ahead->Values.Apr[2].value(), 12.0L);
    // Only B's rate changed, so A's stays at 0.
    EXPECT_EQ(ahead->Values.Apr[1].value(), 0.0L);
    const PlannedChanges kept = {plan.Changes[3], plan.Changes[4]};
    EXPECT_EQ(ahead->Values.Changes, kept);
}

TEST(ProgressRecords, RefusedWithASentence)
{
    const PlanValues plan = twoLoans();
    const PlanProgress progress = trackedFromTheStart(plan);
    // Faulty records: A given twice, B dropped, a negative balance for B, an unknown creditor id
    // 9, and a negative payment.
    ProgressRecord twice = record(plan, month(2027, 2), 1, 2);
    twice.Balances[1] = twice.Balances[0];
    ProgressRecord missing = record(plan, month(2027, 2), 1, 2);
    missing.Balances.pop_back();
    ProgressRecord negative = record(plan, month(2027, 2), 1, -2);
    ProgressRecord stranger = record(plan, month(2027, 2), 1, 2);
    stranger.Balances[0].Creditor = 9;
    ProgressRecord badPayment = record(plan, month(2027, 2), 1, 2);
    badPayment.Balances[0].Paid = Real6(-5.0L);
    struct Case {
        const char* name;
        PlanProgress progress;
        ProgressRecord record;
        const char* refusal;
    };
    const Case cases[] = {
        {"not tracked",
         {},
         record(plan, month(2027, 2), 1, 2),
         "Progress is not being tracked for this plan; start tracking first."},
        {"before the start", progress, record(plan, month(2026, 12), 1, 2),
         "Dec 2026 is before the tracked plan starts (Jan 2027)."},
        {"past the guard", progress, record(plan, month(2127, 1), 1, 2),
         "Jan 2127 is too far ahead: the plan carried on from it would start past 1200 months of the plan "
         "(the last month is Dec 2126)."},
        {"a creditor twice", progress, twice, "The record gives A twice."},
        {"a creditor missing", progress, missing,
         "The record has no balance for B; every creditor of the plan is recorded (a paid-off one as 0)."},
        {"below zero", progress, negative, "B: the balance is below zero."},
        {"not in the plan", progress, stranger, "The record names a creditor that is not in the plan."},
        {"payment below zero", progress, badPayment, "A: the payment is below zero."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted record maps to "(kept)", so acceptance and refusals compare as text.
        EXPECT_EQ(RecordRefusal(plan, c.progress, c.record).value_or("(kept)"), c.refusal);
    }
    // A record in the plan's start month itself is accepted.
    EXPECT_FALSE(RecordRefusal(plan, progress, record(plan, month(2027, 1), 0, 0)));
    EXPECT_FALSE(RecordRefusal(plan, progress, record(plan, month(2126, 12), 0, 0)));
}

TEST(ProgressRecords, KeptByMonthOneAMonth)
{
    const PlanValues plan = twoLoans();
    PlanProgress progress = trackedFromTheStart(plan);
    KeepRecord(progress, record(plan, month(2027, 5), 1, 1));
    KeepRecord(progress, record(plan, month(2027, 2), 2, 2));
    // A second record for May replaces the first (balance 3), and the records stay sorted by
    // month.
    KeepRecord(progress, record(plan, month(2027, 5), 3, 3));
    ASSERT_EQ(progress.Records.size(), 2u);
    EXPECT_EQ(progress.Records[0].When, month(2027, 2));
    EXPECT_EQ(progress.Records[1].Balances[0].Balance.value(), 3.0L);
    // Removing succeeds once; the second time nothing for February is left.
    EXPECT_TRUE(RemoveRecord(progress, month(2027, 2)));
    EXPECT_FALSE(RemoveRecord(progress, month(2027, 2)));
    EXPECT_EQ(progress.Records.size(), 1u);
}

TEST(ProgressRecords, PlanFromHereStartsAfterTheLatestRecordAndKeepsTheHistory)
{
    PlanValues plan = twoLoans();
    std::int16_t year = kYear;
    PlanProgress progress = trackedFromTheStart(plan);
    // Without a record there is nothing to carry on from, and the plan is left unchanged.
    EXPECT_FALSE(PlanFromHere(plan, year, progress)); // no record yet
    KeepRecord(progress, record(plan, month(2027, 2), 500, 1800));
    KeepRecord(progress, record(plan, month(2027, 4), 0, 1500)); // A paid: it leaves the plan
    const std::uint8_t idOfA = plan.CreditorId[1];
    const std::uint8_t idOfB = plan.CreditorId[2];

    // The plan is replaced: it starts the month after the latest record, keeps only creditors
    // still owing at their recorded balances, and the new baseline appended equals it.
    ASSERT_TRUE(PlanFromHere(plan, year, progress));
    EXPECT_EQ(year, 2027);
    EXPECT_EQ(plan.StartMonth, 5);
    ASSERT_EQ(plan.CreditorCount, 1);
    EXPECT_EQ(plan.CreditorName[1].view(), "B");
    EXPECT_EQ(plan.Balance[1].value(), 1500.0L);
    ASSERT_EQ(progress.Baselines.size(), 2u);
    EXPECT_EQ(progress.Baselines.back().Values, plan);
    ASSERT_EQ(progress.Records.size(), 2u);
    // A's lines stay, with its name, no longer tied to a creditor of the plan.
    EXPECT_EQ(progress.Records[0].Balances[0].Creditor, 0);
    EXPECT_EQ(progress.Records[0].Balances[0].Name.view(), "A");
    EXPECT_EQ(progress.Records[0].Balances[1].Creditor, idOfB);
    // In the first baseline, Tracks[1] reads 0 once A has left the plan.
    EXPECT_EQ(progress.Baselines.front().Tracks[1], 0);
    (void)idOfA;

    // Carried on from the new baseline: on plan until something else is recorded.
    const ProgressStanding standing = StandingOf(plan, year, progress);
    // Carried on from a baseline that was just made, the standing shows no shift.
    EXPECT_EQ(standing.MonthsEarlier, 0);
    // The earlier records are measured against the baseline they were made under.
    EXPECT_EQ(standing.Rows[0].Planned, 2400);
    // B at $1,500 with $100 and the $100 pledge: 8 months from May, so December.
    EXPECT_EQ(standing.BaselineDebtFree, month(2027, 12));
}

TEST(ProgressFile, BaselinesAndRecordsReadBackAsWritten)
{
    PlanValues plan = twoLoans();
    plan.Changes = {{ChangeKind::RateChange, month(2027, 6), 9.5L, plan.CreditorId[2]}};
    std::int16_t year = kYear;
    PlanProgress progress = trackedFromTheStart(plan);
    // The first record has a fractional balance and a payment on B. PlanFromHere then leaves two
    // baselines and a line for A tied to no creditor.
    ProgressRecord first = record(plan, month(2027, 2), 500.25L, 1800);
    first.Balances[1].Paid = Real6(100.5L);
    KeepRecord(progress, first);
    KeepRecord(progress, record(plan, month(2027, 4), 0, 1500));
    ASSERT_TRUE(PlanFromHere(plan, year, progress));

    const std::string text = PlanJsonText(plan, year, progress);
    const PlanJsonContents read = ReadPlanJson(text);
    EXPECT_EQ(read.startYear, year);
    // Writing what was read must give back the same text.
    EXPECT_EQ(PlanJsonText(read.values, read.startYear, read.progress), text);
    ASSERT_EQ(read.progress.Baselines.size(), 2u);
    ASSERT_EQ(read.progress.Records.size(), 2u);
    // The lines keep their creditor where it is still in the plan, and their payments.
    EXPECT_EQ(read.progress.Records[0].Balances[0].Creditor, 0);
    EXPECT_EQ(read.progress.Records[0].Balances[1].Creditor, read.values.CreditorId[1]);
    EXPECT_EQ(read.progress.Records[0].Balances[1].Paid.value().value(), 100.5L);
    EXPECT_EQ(read.progress.Records[0].Balances[0].Balance.value(), 500.25L);
    EXPECT_EQ(read.progress.Baselines.back().Tracks[1], read.values.CreditorId[1]);
    EXPECT_EQ(read.progress.Baselines.front().Tracks[1], 0);
    // The figures read back are the figures written.
    const ProgressStanding before = StandingOf(plan, year, progress);
    const ProgressStanding after = StandingOf(read.values, read.startYear, read.progress);
    EXPECT_EQ(DebtFreeShiftText(after), DebtFreeShiftText(before));
    EXPECT_EQ(after.Rows.size(), before.Rows.size());
}

TEST(ProgressFile, RefusedNamingThePlace)
{
    // A plan with the single creditor A. Each case appends its progress object and a closing
    // brace.
    const std::string head = R"({"format": "payquell-plan", "version": 1, "startMonth": 1, "startYear": 2027,
  "strategy": "custom", "repaymentPlan": "immediate", "pledge": 100,
  "creditors": [{"name": "A", "kind": "loan", "apr": 0, "balance": 1000, "payment": 100}], "progress": )";
    // A baseline starting March 2027 whose creditor tracks plan creditor 1.
    const std::string baseline = R"({"startMonth": 3, "startYear": 2027, "strategy": "custom",
  "repaymentPlan": "immediate", "pledge": 100,
  "creditors": [{"name": "A", "kind": "loan", "apr": 0, "balance": 1000, "payment": 100, "tracks": 1}]})";
    auto line = [](const std::string& month, const std::string& balance) {
        // A record for the given month with a single balance for creditor 1.
        return R"({"month": ")" + month + R"(", "balances": [{"creditor": 1, "name": "A", "balance": )" +
               balance + "}]}";
    };
    struct Case {
        std::string progress;
        const char* refusal;
    };
    // The JSON paths count from 1: records[2] is the second record, listed before the first's
    // month.
    const Case cases[] = {
        {R"({"baseline": null, "records": [)" + line("2027-04", "5") + "]}",
         "progress.records: records need a baseline to be measured against"},
        {R"({"baseline": )" + baseline + R"(, "records": [)" + line("2027-02", "5") + "]}",
         "progress.records[1].month: 2027-02 is before the first baseline starts (2027-03)"},
        {R"({"baseline": )" + baseline + R"(, "records": [)" + line("2027-05", "5") + ", " +
             line("2027-04", "5") + "]}",
         "progress.records[2].month: the records are listed by month, one a month"},
        {R"({"baseline": )" + baseline + R"(, "records": [)" + line("2027-04", "-5") + "]}",
         "progress.records[1].balances[1].balance: the amount is below zero"},
        {R"({"baseline": )" + baseline +
             R"(, "records": [{"month": "2027-04", "balances": [{"creditor": 2, "name": "A", "balance": 1}]}]})",
         "progress.records[1].balances[1].creditor: must be from 1 to 1, not 2"},
        {R"({"baseline": )" +
             std::string(baseline).replace(baseline.find("\"tracks\": 1"), 11, "\"tracks\": 3") + "}",
         "progress.baseline.creditors[1].tracks: must be from 1 to 1, not 3"},
        {R"({"earlierBaselines": [)" + baseline + "]}",
         "progress.baseline: earlier baselines need the one in force"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        try {
            // Each case must throw PlanJsonError. Reaching ADD_FAILURE means the read went
            // through.
            ReadPlanJson(head + c.progress + "}");
            ADD_FAILURE() << "read";
        } catch (const PlanJsonError& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal);
        }
    }
    // A plan without creditors has none a baseline's creditor can be.
    const std::string noCreditors = R"({"format": "payquell-plan", "version": 1, "startMonth": 1,
  "startYear": 2027, "strategy": "custom", "repaymentPlan": "immediate", "pledge": 100, "creditors": [],
  "progress": {"baseline": )" + baseline +
                                    "}}";
    try {
        // Tracks are checked against the plan's creditors, so a plan with none refuses any
        // baseline creditor.
        ReadPlanJson(noCreditors);
        ADD_FAILURE() << "read";
    } catch (const PlanJsonError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "progress.baseline.creditors[1].tracks: the plan lists no creditors");
    }
}

} // namespace
