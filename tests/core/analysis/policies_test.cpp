// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/policies.h"

#include "core/number/rounding.h"
#include "core/reduction/reductiontexts.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// Records every notification the engine sends, in order, as a name and a number, and keeps the
// latest panel texts, graph labels and bar heights. The arrays are indexed by the policy cast to
// int, so Standard is slot 0 and Plus slot 1, as the expected call list and bars below show.
class RecordingView : public AnalysisView {
public:
    // The value is the gauge percent for "gauge", the policy number for "show" and "bar", and the
    // scale maximum for "scale".
    struct Call {
        std::string what;
        int value;
    };
    void SetGauge(std::int32_t percent) override { calls.push_back({"gauge", percent}); }
    void ShowResults(Policy p, const PolicyTexts& t) override
    {
        calls.push_back({"show", static_cast<int>(p)});
        texts[static_cast<int>(p)] = t;
    }
    void ScaleGraph(std::int32_t max, const std::array<std::string, 10>& l) override
    {
        calls.push_back({"scale", max});
        labels = l;
    }
    void SetBar(Policy p, std::int16_t h) override
    {
        calls.push_back({"bar", static_cast<int>(p)});
        bars[static_cast<int>(p)] = h;
    }
    std::vector<Call> calls;
    PolicyTexts texts[4];
    std::array<std::string, 10> labels;
    // Bars start at -1, so a bar that was never set is told apart from a bar set to height 0.
    int bars[4] = {-1, -1, -1, -1};
};

// Attaches the view before Open, so the engine's notifications reach it. It then runs all four
// policies in the order Standard, Plus, Const, ConstPlus, so each texts slot ends with that
// policy's last panel.
struct Analysis {
    DebtAnalysis engine;
    RecordingView view;
    // Creditor indices start at 1, so index 1 is the first creditor added to the empty plan.
    Analysis(const PlanValues& plan, int index = 1, int plus = 5)
    {
        engine.SetView(&view);
        engine.Open(plan, index, 2026);
        engine.SetPlusAmount(plus);
        for (Policy p : {Policy::Standard, Policy::Plus, Policy::Const, Policy::ConstPlus})
            engine.Run(p);
    }
    const PolicyTexts& t(Policy p) const { return view.texts[static_cast<int>(p)]; }
    const PolicyResult& r(Policy p) const { return engine.Result(p); }
};

PlanValues one(long double apr, long double balance, long double payment, long double cap)
{
    PlanValues plan = emptyPlan();
    addCreditor(plan, "Card", apr, balance, payment, cap);
    return plan;
}

// An empty string means the panel leaves that field blank: only Standard shows an average, and
// only the other three show savings.
struct Expected {
    Policy policy;
    const char *yr, *mo, *payments, *interest, *money, *average, *saved, *yrSaved, *moSaved;
};

// APR 18, balance 1,000, payment 25, cap 15, plus amount 20.
TEST(Policies, TheWorkedCardUnderAllFourPolicies)
{
    Analysis a(one(18.0L, 1000.0L, 25.0L, 15.0L), 1, 20);
    const Expected expected[] = {
        {Policy::Standard, "9", "5", "113", "$925.26", "$1,925.26", "$17.03", "", "", ""},
        {Policy::Plus, "2", "11", "35", "$271.33", "$1,271.33", "", "$653.93", "6", "6"},
        {Policy::Const, "5", "2", "62", "$538.66", "$1,538.66", "", "$386.60", "4", "3"},
        {Policy::ConstPlus, "2", "4", "28", "$225.54", "$1,225.54", "", "$699.72", "7", "1"},
    };
    for (const Expected& e : expected) {
        const PolicyTexts& t = a.t(e.policy);
        SCOPED_TRACE(static_cast<int>(e.policy));
        EXPECT_EQ(t.Yr, e.yr);
        EXPECT_EQ(t.Mo, e.mo);
        EXPECT_EQ(t.Payments, e.payments);
        EXPECT_EQ(t.Interest, e.interest);
        EXPECT_EQ(t.Money, e.money);
        EXPECT_EQ(t.Average, e.average);
        EXPECT_EQ(t.MoneySaved, e.saved);
        EXPECT_EQ(t.YrSaved, e.yrSaved);
        EXPECT_EQ(t.MoSaved, e.moSaved);
    }
    // The graph: 925.26 of interest gives the scale 930 and a Standard bar of 196.
    EXPECT_EQ(a.engine.ScaleMax(), 930);
    EXPECT_EQ(a.view.labels[0], "930");
    // The labels fall in tenths from the top: label 3 is 930 × 7/10 = 651.
    EXPECT_EQ(a.view.labels[3], "651");
    EXPECT_EQ(a.view.bars[0], 196);
    // Bars are the interest times 198 over the scale, truncated. For Standard, 925.26 × 198 / 930
    // ≈ 196.99, which gives 196. For Plus, 271 × 198 / 930 = 57.
    EXPECT_EQ(a.view.bars[1], 271 * 198 / 930);
}

// Each button's run stands on its own: pressed before Standard, the others measure their
// savings against the creditor's Standard run all the same, and Standard's panel and bar stay
// blank; moving to another creditor measures against that creditor's Standard.
TEST(Policies, SavingsWithoutStandardFirst)
{
    PlanValues plan = one(18.0L, 1000.0L, 25.0L, 15.0L);
    addCreditor(plan, "Other", 24.0L, 3000.0L, 90.0L, 20.0L);
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        // The reference runs all four policies in the usual order on the target creditor, giving
        // the savings each policy should show.
        const Analysis reference(plan, index, 20);
        DebtAnalysis engine;
        RecordingView view;
        engine.SetView(&view);
        // Standard is run on the other creditor and the engine then switches creditors, so no
        // Standard result exists for the creditor being measured.
        engine.Open(plan, index == 1 ? 2 : 1, 2026);
        engine.Run(Policy::Standard);
        engine.SetIndex(index);
        engine.SetPlusAmount(20);
        for (Policy p : {Policy::ConstPlus, Policy::Const, Policy::Plus}) {
            engine.Run(p);
            EXPECT_EQ(view.texts[static_cast<int>(p)].MoneySaved, reference.t(p).MoneySaved);
            EXPECT_EQ(view.texts[static_cast<int>(p)].YrSaved, reference.t(p).YrSaved);
            EXPECT_EQ(view.texts[static_cast<int>(p)].MoSaved, reference.t(p).MoSaved);
        }
        // Switching the index leaves Standard unrun for the new creditor, which is why its bar
        // stays 0.
        EXPECT_FALSE(engine.HasRun(Policy::Standard));
        EXPECT_EQ(engine.BarHeight(Policy::Standard), 0);
        EXPECT_EQ(engine.BarHeight(Policy::Const), reference.engine.BarHeight(Policy::Const));
    }
}

// Month 1 of Standard charges 15.00 and pays 25.00; and for every policy the money paid
// less the interest is the starting balance to the cent (the last payment is never larger
// than what is owed).
TEST(Policies, FirstMonthAndTheLastPayment)
{
    PlanValues plan = one(18.0L, 1000.0L, 25.0L, 15.0L);
    DebtAnalysis engine;
    engine.Open(plan, 1, 2026);
    // Keeps only the first ShowResults call, which the engine sends after month 1.
    struct FirstShow : RecordingView {
        void ShowResults(Policy p, const PolicyTexts& t) override
        {
            if (first.Payments.empty())
                first = t;
            RecordingView::ShowResults(p, t);
        }
        PolicyTexts first;
    } firstView;
    engine.SetView(&firstView);
    engine.RunStandard();
    EXPECT_EQ(firstView.first.Payments, "1");
    // 18 % a year is 1.5 % a month, and 1.5 % of 1,000 is 15.00.
    EXPECT_EQ(firstView.first.Interest, "$15.00");
    EXPECT_EQ(firstView.first.Money, "$25.00");

    Analysis a(plan, 1, 20);
    for (Policy p : {Policy::Standard, Policy::Plus, Policy::Const, Policy::ConstPlus})
        EXPECT_EQ(roundToCents(a.r(p).MoneyPaid - a.r(p).InterestPaid), 1000.0L) << static_cast<int>(p);
}

// A 13.09 % loan of 7,908.95 paid with 273.06 ends after 35 payments: the running balance
// is a 6-byte real, and the 35th payment clears it.
TEST(Policies, MoneyIsHeldInSixByteReals)
{
    Analysis a(one(13.09L, 7908.95L, 273.06L, 273.06L));
    EXPECT_EQ(a.r(Policy::Standard).TotalPayments, 35);
    EXPECT_EQ(a.r(Policy::Const).TotalPayments, 35);
}

TEST(Policies, DebtPaidByTheFirstPayment)
{
    // 12 % a year on 100 is 1.00 of interest for the month, so the single payment is 101.00, not
    // the 500.00 offered.
    Analysis a(one(12.0L, 100.0L, 500.0L, 15.0L));
    EXPECT_EQ(a.t(Policy::Standard).Payments, "1");
    EXPECT_EQ(a.t(Policy::Standard).Money, "$101.00");
    EXPECT_EQ(a.t(Policy::Standard).Average, "$101.00");
}

TEST(Policies, LoanStandardEqualsConst)
{
    // The payment and the cap are both 350, so Const matches Standard, and zero savings still
    // print as "$0.00" and "0".
    Analysis a(one(7.5L, 12000.0L, 350.0L, 350.0L));
    EXPECT_EQ(a.t(Policy::Const).Money, a.t(Policy::Standard).Money);
    EXPECT_EQ(a.t(Policy::Const).MoneySaved, "$0.00");
    EXPECT_EQ(a.t(Policy::Const).YrSaved, "0");
    EXPECT_EQ(a.t(Policy::Const).MoSaved, "0");
}

TEST(Policies, PlusAmountZeroRepeatsStandardAndConst)
{
    Analysis a(one(18.0L, 1000.0L, 25.0L, 15.0L), 1, 0);
    EXPECT_EQ(a.t(Policy::Plus).Money, a.t(Policy::Standard).Money);
    EXPECT_EQ(a.t(Policy::Plus).MoneySaved, "$0.00");
    EXPECT_EQ(a.t(Policy::Plus).YrSaved, "0");
    EXPECT_EQ(a.t(Policy::ConstPlus).Money, a.t(Policy::Const).Money);
}

// A cap above the statement payment: Standard pays at least the cap from month 2 and
// finishes first, so Const shows negative savings.
TEST(Policies, CapAboveThePaymentGivesNegativeSavings)
{
    // A cap of 60 is above the 20 payment. The test asks that Const take more than twelve months
    // longer than Standard.
    Analysis a(one(12.0L, 1000.0L, 20.0L, 60.0L));
    const PolicyResult& c = a.r(Policy::Const);
    EXPECT_LT(c.MoneySaved.value(), 0.0L);
    const int difference = a.r(Policy::Standard).TotalPayments - c.TotalPayments;
    ASSERT_LT(difference, -12);
    // C++ division truncates toward zero, so both parts come out negative; for example, -25 months
    // gives "-2" and "-1".
    EXPECT_EQ(a.t(Policy::Const).YrSaved, std::to_string(difference / 12));
    EXPECT_EQ(a.t(Policy::Const).MoSaved, std::to_string(difference % 12));
    EXPECT_EQ(a.t(Policy::Const).MoneySaved.substr(0, 2), "$-");
}

TEST(Policies, NoInterestAtZeroApr)
{
    Analysis a(one(0.0L, 1000.0L, 25.0L, 15.0L));
    for (Policy p : {Policy::Standard, Policy::Plus, Policy::Const, Policy::ConstPlus})
        EXPECT_EQ(a.t(p).Interest, "$0.00");
    EXPECT_EQ(a.view.bars[0], 0);
    // With no interest, the scale falls to its floor of 10, the same value ScaleMaxFor gives for
    // 0.40.
    EXPECT_EQ(a.engine.ScaleMax(), 10);
}

// Notifications arrive in this order: gauge 0, results and gauge after month 1, every 12th
// month, at the end; Standard then scales the graph; the bar comes last.
TEST(Policies, NotificationOrder)
{
    // At 0 % APR, 240 at 10 a month takes 24 payments. Each show is followed by a gauge of months
    // done × 100 / 24: after month 1 that is 4 (from 4.17), after month 12 it is 50, and after
    // month 24 it is 100. The end sends one more show and gauge, then the scale (10, since there
    // is no interest) and the bar.
    PlanValues plan = one(0.0L, 240.0L, 10.0L, 10.0L); // 24 months
    DebtAnalysis engine;
    RecordingView view;
    engine.SetView(&view);
    engine.Open(plan, 1, 2026);
    engine.RunStandard();
    std::vector<std::string> seen;
    for (const auto& c : view.calls)
        seen.push_back(c.what + ":" + std::to_string(c.value));
    EXPECT_EQ(seen, (std::vector<std::string>{"gauge:0", "show:0", "gauge:4", "show:0", "gauge:50", "show:0",
                                              "gauge:100", "show:0", "gauge:100", "scale:10", "bar:0"}));
}

TEST(Guard, TheLevellingDeclinePaymentNeverEnds)
{
    // 24 % of 5,000 is 100 of interest a month. Const's 103 covers that, while Standard and a plus
    // of 0 are stopped at 1,200 payments and flagged NeverEnds. Savings measured against a run
    // that never ends print NotApplicableText.
    Analysis a(one(24.0L, 5000.0L, 103.0L, 10.0L), 1, 0);
    EXPECT_TRUE(a.r(Policy::Standard).NeverEnds);
    EXPECT_EQ(a.r(Policy::Standard).TotalPayments, 1200);
    EXPECT_EQ(a.t(Policy::Standard).Yr, NeverText);
    EXPECT_EQ(a.t(Policy::Standard).Payments, NotApplicableText);
    EXPECT_EQ(a.t(Policy::Standard).Average, NotApplicableText);
    EXPECT_TRUE(a.r(Policy::Plus).NeverEnds); // a plus of 0 levels off the same way
    // Const finishes, but its savings have no finite yardstick.
    EXPECT_FALSE(a.r(Policy::Const).NeverEnds);
    EXPECT_EQ(a.t(Policy::Const).MoneySaved, NotApplicableText);
    EXPECT_EQ(a.t(Policy::Const).MoSaved, NotApplicableText);
    EXPECT_NE(a.t(Policy::Const).Payments, NotApplicableText);
}

TEST(Guard, ZeroStartBalanceAndHugeBalances)
{
    // A zero balance still counts as one payment and as 100 percent paid.
    Analysis zero(one(18.0L, 0.0L, 25.0L, 15.0L));
    EXPECT_EQ(zero.t(Policy::Standard).Payments, "1");
    EXPECT_EQ(zero.r(Policy::Standard).PercentPaid, 100);

    // With the largest six-byte balance and a payment of 1, every policy hits the guard. Even
    // ConstPlus then shows NeverText and no savings.
    Analysis huge(one(99.0L, Real6::MaxValue, 1.0L, 1.0L));
    for (Policy p : {Policy::Standard, Policy::Plus, Policy::Const, Policy::ConstPlus})
        EXPECT_TRUE(huge.r(p).NeverEnds);
    EXPECT_EQ(huge.t(Policy::ConstPlus).Yr, NeverText);
    EXPECT_EQ(huge.t(Policy::ConstPlus).MoneySaved, NotApplicableText);
}

TEST(RecordPanel, TextsOfTheCreditorOnShow)
{
    PlanValues plan = emptyPlan();
    addCreditor(plan, "First", 9.9L, 50.0L, 10.0L, 10.0L);
    addCreditor(plan, "Visa", 18.0L, 1234.5L, 25.0L, 15.0L);
    // Index 2 is "Visa", the second creditor added. Its payment percent is 25 / 1,234.50 ≈ 2.025
    // %, which shows as "2.03%".
    const RecordTexts t = RecordPanelTexts(plan, 2);
    EXPECT_EQ(t.StatusBarIndex, "2");
    EXPECT_EQ(t.StatusBarTotal, "2");
    EXPECT_EQ(t.Name, "Visa");
    EXPECT_EQ(t.Apr, "18.00%");
    EXPECT_EQ(t.Balance, "$1,234.50");
    EXPECT_EQ(t.Payment, "$25.00");
    EXPECT_EQ(t.PaymentCap, "$15.00");
    EXPECT_EQ(t.PaymentPercent, "2.03%");
}

TEST(Titles, PanelTitlesFollowThePlusAmount)
{
    EXPECT_EQ(PanelTitle(Policy::Standard, 20), "Minimum Payment From Statement");
    EXPECT_EQ(PanelTitle(Policy::Plus, 20), "Minimum Payment Plus $20");
    EXPECT_EQ(PanelTitle(Policy::Const, 20), "Payment Held Constant");
    EXPECT_EQ(PanelTitle(Policy::ConstPlus, 5), "Payment Held Const Plus $5");
    // The caption prints the amount with no thousands separator.
    EXPECT_EQ(PlusAmountCaption(9999), "$9999");
}

struct ScaleCase {
    long double interest;
    std::int32_t scaleMax;
};

TEST(ScaleGraph, ScaleMaxFromStandardsInterest)
{
    // The cases show the scale rounded up above the interest to two significant figures: 100 gives
    // 110, 925.26 gives 930 and 1,234 gives 1,300. The scale is at least 10, even for negative
    // interest, and at most 9,900,000, even for 1e30.
    const ScaleCase cases[] = {
        {0.40L, 10},           {99.0L, 100},           {100.0L, 110},      {925.26L, 930}, {1234.0L, 1300},
        {9999999.0L, 9900000}, {10000000.0L, 9900000}, {1.0e30L, 9900000}, {-50.0L, 10}};
    for (const ScaleCase& c : cases)
        EXPECT_EQ(ScaleMaxFor(c.interest), c.scaleMax) << static_cast<double>(c.interest);
}

TEST(SetBar, NeverDividesByZeroAndClipsNothingItself)
{
    // A zero scale gives height 0 instead of dividing. A height too large for the int16 bar stops
    // at 32767.
    EXPECT_EQ(PolicyBarHeight(925.26L, 930), 196);
    EXPECT_EQ(PolicyBarHeight(925.26L, 0), 0);
    EXPECT_EQ(PolicyBarHeight(1900.0L, 930), 404); // taller than its column
    EXPECT_EQ(PolicyBarHeight(1.0e30L, 9900000), 32767);
    // The gauge width is the full width times percent over 100, held between 0 and the width; for
    // example, 200 × 99 / 100 = 198, and 250 % gives 200.
    EXPECT_EQ(PercentGaugeWidth(200, 50), 100);
    EXPECT_EQ(PercentGaugeWidth(200, 99), 198);
    EXPECT_EQ(PercentGaugeWidth(200, -3), 0);
    EXPECT_EQ(PercentGaugeWidth(200, 250), 200);
}

} // namespace
