// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/policies.h"

#include "core/analysis/paymenttoend.h"
#include "core/number/rounding.h"
#include "core/payoff/graphscale.h"
#include "core/payoff/guard.h"
#include "core/payoff/monthlyrate.h"

#include <algorithm>

namespace pq {

namespace {

// A single shared view whose methods are all the no-op defaults. simulate compares a view's
// address with this one to tell a quiet run from a shown one.
AnalysisView& quietView()
{
    static AnalysisView quiet;
    return quiet;
}

// A plan with no creditors still gives slot 1. Otherwise the index is held within 1..count, so 7
// with 3 creditors gives 3 and 0 gives 1.
std::int16_t clampIndex(int index, int count)
{
    return static_cast<std::int16_t>(std::clamp(index, 1, std::max(count, 1)));
}

} // namespace

AnalysisView& DebtAnalysis::view()
{
    // With no view attached, shown runs report to the quiet view instead.
    return m_view ? *m_view : quietView();
}

void DebtAnalysis::Open(const PlanValues& plan, int index, std::int16_t startYear)
{
    // The plan and start year must be stored before SetIndex, because SetIndex builds the
    // creditor's rate changes from both.
    m_plan = plan;
    m_startYear = startYear;
    SetIndex(index);
}

void DebtAnalysis::SetIndex(int index)
{
    m_index = clampIndex(index, m_plan.CreditorCount);
    m_rateChanges.clear();
    // The change table is built only when the plan has changes. Otherwise the runs keep the
    // creditor's own APR throughout.
    if (!m_plan.Changes.empty())
        m_rateChanges = ChangeTable(m_plan, m_startYear).RatesOf(m_index);
    // Everything measured for the previous creditor is dropped, including the flag that marks
    // Standard as known. The next Plus, Const or ConstPlus run therefore works out its yardstick
    // again.
    m_results = {};
    m_hasRun = {};
    m_bars = {};
    m_standardKnown = false;
    m_paymentNeeded = AmountToEnd{};
}

void DebtAnalysis::SetPlusAmount(int amount)
{
    // An amount equal to the current one keeps every result. Standard and Const never use the plus
    // amount, so their results survive a change.
    const auto clamped = static_cast<std::int16_t>(std::clamp(amount, 0, MaxPlusAmount));
    if (clamped == m_plusAmount)
        return;
    m_plusAmount = clamped;
    for (Policy p : {Policy::Plus, Policy::ConstPlus}) {
        const auto slot = static_cast<std::size_t>(p);
        m_results[slot] = PolicyResult{};
        m_hasRun[slot] = false;
        m_bars[slot] = 0;
    }
}

void DebtAnalysis::Run(Policy policy)
{
    // The quiet Standard run still sets m_scaleMax, so this policy's bar is scaled against
    // Standard's interest. Standard's own bar is zeroed again so that it stays blank.
    if (policy != Policy::Standard && !m_standardKnown) {
        // The yardstick of the savings, worked out without showing it: the Standard panel
        // and bar stay blank until Standard itself is run.
        simulate(Policy::Standard, quietView());
        m_bars[static_cast<std::size_t>(Policy::Standard)] = 0;
        m_standardKnown = true;
    }
    simulate(policy, view());
    m_hasRun[static_cast<std::size_t>(policy)] = true;
    // Any earlier answer is dropped first, and the search runs only when Const hit the guard. The
    // search makes many quiet Const runs of its own.
    if (policy == Policy::Const) {
        m_paymentNeeded = AmountToEnd{};
        if (Result(Policy::Const).NeverEnds) {
            m_paymentNeeded.Needed = true;
            m_paymentNeeded.Amount = PaymentToEnd(m_plan, m_index, m_startYear);
        }
    }
    if (policy == Policy::Standard)
        m_standardKnown = true;
}

const PolicyResult& DebtAnalysis::RunQuietly(Policy policy)
{
    // The run overwrites the policy's stored result and bar, and a Standard run also sets the
    // scale. Savings are measured against whatever Standard result is stored at that moment, and
    // HasRun is left unchanged.
    simulate(policy, quietView());
    return Result(policy);
}

void DebtAnalysis::simulate(Policy policy, AnalysisView& v)
{
    const int i = m_index;
    const std::size_t slot = static_cast<std::size_t>(policy);
    PolicyResult& r = m_results[slot];
    const PolicyResult& standard = m_results[static_cast<std::size_t>(Policy::Standard)];
    const bool withPlus = policy == Policy::Plus || policy == Policy::ConstPlus;

    // The gauge starts at 0 for every run, shown or quiet.
    v.SetGauge(0);
    // The working values: 6-byte reals like every money value of the plan. The rate is the
    // one in force each month.
    Real6 monthlyRate = MonthlyRateOf(m_plan.Apr[i]);
    // Position in the creditor's rate changes. Only the next change is ever checked, so the
    // changes must be in month order.
    std::size_t nextRateChange = 0;
    const Real6 payment = m_plan.Payment[i];
    const Real6 cap = m_plan.PaymentCap[i];
    const Real6 ratio = m_plan.PayoffRatio[i];
    Real6 balance = m_plan.Balance[i];
    r = PolicyResult{};
    r.StartBalance = m_plan.Balance[i];
    // The first month of every policy pays this amount, with the plus amount added for Plus and
    // ConstPlus.
    const Real6 basePayment = withPlus ? payment + m_plusAmount : payment.value();
    Real6 p = basePayment;
    Real6 interest;
    bool firstMonth = true;

    auto monthStep = [&] {
        // A change takes effect in the month whose number, TotalPayments + 1, matches it.
        if (nextRateChange < m_rateChanges.size() &&
            m_rateChanges[nextRateChange].first == r.TotalPayments + 1)
            monthlyRate = m_rateChanges[nextRateChange++].second.MonthlyRate;
        // Interest is rounded to cents and added before the payment. For example, a balance of
        // 1000 at 0.015 gains 15.00 to 1015, and a payment of 25 leaves 990.
        interest = roundToCents(balance * monthlyRate);
        balance = balance + interest;
        if (p >= balance)
            p = balance; // the last payment clears the debt, this month's interest included
        balance = balance - p;
        r.PrincipalPaid = r.PrincipalPaid + (p - interest);
        r.InterestPaid = r.InterestPaid + interest;
        r.MoneyPaid = r.MoneyPaid + p;
        ++r.TotalPayments;
        r.PayoffYears = static_cast<std::int16_t>(r.TotalPayments / 12);
        r.PayoffMonths = static_cast<std::int16_t>(r.TotalPayments % 12);
        // Average to the cent, truncated: 100.00 paid over 3 months gives 3333.33, which truncates
        // to 3333, so 33.33.
        if (policy == Policy::Standard && !firstMonth)
            r.AveragePayment = truncateToward0(r.MoneyPaid / r.TotalPayments * 100.0L) / 100.0L;
        // A zero starting balance (only a hand-made file has one) counts as all paid.
        r.PercentPaid =
            r.StartBalance == 0.0L ? 100 : wholeDollars(r.PrincipalPaid * 100.0L / r.StartBalance);
    };
    // For Standard and Plus, the payment is the balance times the ratio, rounded half-even, but
    // never below the cap. For example, 990 at 0.025 gives 24.75, which rounds to 25, while 400
    // gives 10, which is raised to a cap of 15. When the base payment equals the cap, the payment
    // stays at the base. The plus amount is added after the cap.
    auto policyPayment = [&]() -> long double {
        switch (policy) {
        case Policy::Standard:
        case Policy::Plus: {
            Real6 declining;
            if (basePayment == cap)
                declining = basePayment;
            else
                declining = roundHalfEven(balance * ratio);
            if (declining < cap)
                declining = cap;
            return withPlus ? declining + m_plusAmount : declining.value();
        }
        case Policy::Const: return payment;
        case Policy::ConstPlus: return payment + m_plusAmount;
        }
        return payment;
    };
    // Progress texts are made only for a window that shows them, never for a quiet run.
    const bool quiet = &v == &quietView();
    auto show = [&] {
        if (quiet)
            return;
        v.ShowResults(policy, ResultTexts(policy, r));
        v.SetGauge(r.PercentPaid);
    };

    try {
        // monthStep runs once before the loop so that a debt paid off in its first month still
        // counts one payment.
        monthStep(); // the first month pays the base payment, neither cap nor ratio applied
        firstMonth = false;
        show();
        while (balance > 0.0L) {
            // The guard is checked before each further month, so a run never makes more payments
            // than NeverEndingGuardMonths.
            if (r.TotalPayments >= NeverEndingGuardMonths) {
                r.NeverEnds = true;
                break;
            }
            p = policyPayment();
            monthStep();
            // Interim texts are shown once per year of payments.
            if (r.TotalPayments % 12 == 0)
                show();
        }
    } catch (const Real6Overflow&) {
        // A balance beyond the 6-byte real's range is never paid off.
        r.NeverEnds = true;
    }

    // These are recomputed here because a guard stop or an overflow can leave the per-month values
    // unfinished. A debt paid off in the first month gets its average only here, since monthStep
    // skips the average in the first month.
    r.PayoffYears = static_cast<std::int16_t>(r.TotalPayments / 12);
    r.PayoffMonths = static_cast<std::int16_t>(r.TotalPayments % 12);
    if (policy == Policy::Standard && r.TotalPayments > 0)
        r.AveragePayment = truncateToward0(r.MoneyPaid / r.TotalPayments * 100.0L) / 100.0L;
    if (!r.NeverEnds)
        r.PercentPaid = 100;
    if (policy != Policy::Standard) {
        // Savings are counted against the stored Standard result. A slower policy gets negative
        // savings. MoneySaved keeps the 0 it was reset to when the difference does not fit a
        // 6-byte real.
        const std::int32_t difference = standard.TotalPayments - r.TotalPayments;
        r.TimeSavedYears = static_cast<std::int16_t>(difference / 12);
        r.TimeSavedMonths = static_cast<std::int16_t>(difference % 12);
        const long double saved = standard.MoneyPaid - r.MoneyPaid;
        if (Real6::fits(saved))
            r.MoneySaved = saved;
        r.BaselineNeverEnds = standard.NeverEnds;
    }
    if (!quiet)
        v.ShowResults(policy, ResultTexts(policy, r));
    v.SetGauge(r.NeverEnds ? r.PercentPaid : 100);
    // Every Standard run sets the scale, a quiet one included. Bars drawn afterwards use it, and
    // until a Standard run has happened the scale is 0, so bars are 0.
    if (policy == Policy::Standard) {
        m_scaleMax = ScaleMaxFor(r.InterestPaid);
        v.ScaleGraph(m_scaleMax, ScaleLabels(m_scaleMax));
    }
    // A run stopped by the guard ("n/a") has no interest to draw: no bar from its partial sum.
    m_bars[slot] =
        r.NeverEnds ? std::int16_t{0} : PolicyBarHeight(r.InterestPaid, m_scaleMax, v.BarColumnHeight());
    v.SetBar(policy, m_bars[slot]);
}

} // namespace pq
