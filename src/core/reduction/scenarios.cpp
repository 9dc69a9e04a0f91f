// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/scenarios.h"

#include "core/number/rounding.h"
#include "core/payoff/graphscale.h"
#include "core/payoff/monthlyrate.h"
#include "core/reduction/pledgetoend.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pq {

namespace {

// The largest sum of balances a roll-over run counts: the schedule holds them in 64-bit whole
// dollars. A plan owing more than this has grown past any payment (no plan opens owing that
// much), so it is never paid off, as one beyond the 6-byte real's range is not.
constexpr long double LargestCountedBalance = LargestCountedDollars;

std::int64_t addSaturated(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// A running sum of 6-byte reals. A sum beyond the format's range (only a hand-made file
// gets there) is kept in extended precision rather than stopping the summary.
long double addToRealSum(long double sum, long double value)
{
    const long double exact = sum + value;
    return Real6::fits(exact) ? Real6::round(exact) : exact;
}

ReductionView& quietView()
{
    static ReductionView quiet;
    return quiet;
}

} // namespace

ReductionView& ReductionEngine::view()
{
    return m_view ? *m_view : quietView();
}

PlanTotals SummarizePlan(const PlanValues& plan)
{
    PlanTotals t;
    t.CreditorCount = plan.CreditorCount;
    t.StartMonth = plan.StartMonth;
    t.RepaymentPlan = plan.RepaymentPlan;
    t.Strategy = plan.Strategy;
    t.Pledge = wholeDollars64(plan.PledgeMoney);
    long double balance = 0.0L;
    for (int i = 1; i <= plan.CreditorCount; ++i) {
        balance = addToRealSum(balance, plan.Balance[i]);
        t.TotalPayments = addSaturated(t.TotalPayments, wholeDollars64(plan.Payment[i]));
    }
    t.TotalBalance = wholeDollars64(balance);
    t.PaymentsPlusPledge = addSaturated(t.TotalPayments, t.Pledge);
    return t;
}

void ReductionEngine::Open(const PlanValues& plan, std::int16_t startYear)
{
    m_plan = plan;
    m_calendar.StartMonth = m_plan.StartMonth;
    m_calendar.StartYear = startYear;
    m_totals = SummarizePlan(m_plan);
    m_results = {};
    m_interestScale = 0;
    m_monthsScale = 0;
    m_schedule.FreeSchedule();
    m_pledgeNeeded.reset();
    ResetPanels();
}

void ReductionEngine::ResetPanels()
{
    for (ScenarioPanel& panel : m_panels)
        panel.Reset();
    m_interestBars = {};
    m_timeBars = {};
}

void ReductionEngine::CalcMP()
{
    Calc(Scenario::MP);
}
void ReductionEngine::CalcMPP()
{
    Calc(Scenario::MPP);
}
void ReductionEngine::CalcFPN()
{
    Calc(Scenario::FPN);
}
void ReductionEngine::CalcFPP()
{
    Calc(Scenario::FPP);
}

void ReductionEngine::Calc(Scenario scenario)
{
    ReductionView& v = view();
    switch (scenario) {
    case Scenario::MP: finish(scenario, runSequential(scenario, v)); return;
    case Scenario::MPP:
        ensureBaseline();
        finish(scenario, runSequential(scenario, v));
        return;
    case Scenario::FPN:
        ensureBaseline();
        finish(scenario, runRollOver(scenario, v, nullptr));
        return;
    case Scenario::FPP:
        ensureBaseline();
        m_schedule.FreeSchedule();
        finish(scenario, runRollOver(scenario, v, m_buildsSchedule ? &m_schedule : nullptr));
        return;
    }
}

void ReductionEngine::SetPledgeMoney(const Real6& pledge)
{
    m_plan.PledgeMoney = pledge;
    m_totals = SummarizePlan(m_plan);
    const std::size_t fpp = index(Scenario::FPP);
    m_results[fpp] = ScenarioResult{};
    m_panels[fpp].Reset();
    m_interestBars[fpp] = 0;
    m_timeBars[fpp] = 0;
    m_schedule.FreeSchedule();
    m_pledgeNeeded.reset();
}

const AmountToEnd& ReductionEngine::PledgeNeeded() const
{
    if (!m_pledgeNeeded) {
        AmountToEnd needed;
        if (Result(Scenario::FPP).NeverEnds) {
            needed.Needed = true;
            needed.Amount = PledgeToEnd(m_plan);
        }
        m_pledgeNeeded = needed;
    }
    return *m_pledgeNeeded;
}

ScenarioResult ReductionEngine::RunQuietly(Scenario scenario) const
{
    if (scenario == Scenario::MP || scenario == Scenario::MPP)
        return runSequential(scenario, quietView());
    return runRollOver(scenario, quietView(), nullptr);
}

void ReductionEngine::CalcAllScenarios()
{
    CalcMP();
    CalcMPP();
    CalcFPN();
    CalcFPP();
}

void ReductionEngine::setBaseline(const ScenarioResult& mp)
{
    m_results[index(Scenario::MP)] = mp;
    if (mp.NeverEnds) {
        scaleFromEndedRuns();
        return;
    }
    m_interestScale = GraphScale(mp.Interest);
    m_monthsScale = GraphScale(mp.Months);
}

bool ReductionEngine::scaleFromEndedRuns()
{
    // A run stopped by the guard has no figures to scale by: the largest of the runs that
    // ended set the scales (none yet: no scale).
    std::int64_t interest = 0;
    std::int32_t months = 0;
    bool any = false;
    for (const ScenarioResult& r : m_results) {
        if (!r.HasRun || r.NeverEnds)
            continue;
        any = true;
        interest = std::max(interest, r.Interest);
        months = std::max(months, r.Months);
    }
    const std::int32_t interestScale = any ? GraphScale(interest) : 0;
    const std::int32_t monthsScale = any ? GraphScale(months) : 0;
    const bool changed = interestScale != m_interestScale || monthsScale != m_monthsScale;
    m_interestScale = interestScale;
    m_monthsScale = monthsScale;
    return changed;
}

void ReductionEngine::ensureBaseline()
{
    if (!m_results[index(Scenario::MP)].HasRun)
        setBaseline(runSequential(Scenario::MP, quietView()));
}

namespace {

// One debt of MP or MPP paid off on its own, month by month, from its statement balance.
struct DebtPayoff {
    DebtPayoff() = default;
    DebtPayoff(const PlanValues& plan, int i, bool mp)
        : rate(MonthlyRateOf(plan.Apr[i])), statement(plan.Payment[i]), cap(plan.PaymentCap[i]),
          ratio(plan.PayoffRatio[i]), balance(plan.Balance[i]), payment(statement), declining(mp)
    {
    }

    bool owes() const { return balance > 0.0L; }

    // The payment of every month after the first (the first always pays the statement).
    void choosePayment()
    {
        if (statement == cap)
            payment = statement;
        else if (declining)
            payment = roundHalfEven(ratio * balance); // whole dollars of the balance before interest
        if (payment < cap)
            payment = cap;
    }

    // Interest to cents, then the payment (all that is left when it is less). Returns what
    // the month repaid of the principal, for the plan's running sum.
    long double payMonth()
    {
        const Real6 interest = roundToCents(rate * balance);
        balance = balance + interest;
        if (payment >= balance)
            payment = balance; // the debt is paid off
        balance = balance - payment;
        const long double repaid = payment - interest;
        interestPaid = interestPaid + interest;
        moneyPaid = moneyPaid + payment;
        ++months;
        return repaid;
    }

    Real6 rate, statement, cap, ratio;
    Real6 balance, payment;
    Real6 interestPaid, moneyPaid; // this debt's sums
    std::int32_t months = 0;
    bool declining = false;
    bool stoppedByGuard = false;
};

// The plan's sums of the debts run so far, added in plan order.
struct PlanSums {
    Real6 interest, paid;

    void add(const DebtPayoff& d, ScenarioResult& result)
    {
        interest = interest + d.interestPaid;
        result.Interest = wholeDollars64(interest);
        paid = paid + d.moneyPaid;
        result.MoneyPaid = wholeDollars64(paid);
    }
};

} // namespace

// MP and MPP: one debt at a time, in plan order, each from its statement balance to zero,
// each from the start month. The scenario's months are the longest single payoff.
ScenarioResult ReductionEngine::runSequential(Scenario scenario, ReductionView& v,
                                              std::vector<long double>* balances) const
{
    ScenarioResult result;
    result.HasRun = true;
    if (&v == &quietView() && balances == nullptr && runDebtsSideBySide(scenario == Scenario::MP, result))
        return result;
    result = ScenarioResult{};
    result.HasRun = true;

    const int width = v.GaugeFullWidth();
    const long double total = static_cast<long double>(m_totals.TotalBalance);
    PlanSums sums;
    Real6 principalRepaid;
    DebtPayoff d;
    auto progressPoint = [&] {
        // Without a whole dollar to repay the gauge has nothing to measure and stays empty.
        v.SetGauge(GaugePixels(principalRepaid, total, width));
        v.ShowFigures(scenario, ProgressFigures(scenario, m_calendar, result.Months,
                                                wholeDollars64(sums.interest + d.interestPaid),
                                                wholeDollars64(sums.paid + d.moneyPaid)));
    };
    auto oneMonth = [&] {
        principalRepaid = principalRepaid + d.payMonth();
        if (d.months > result.Months)
            result.Months = d.months;
        if (balances) {
            const auto month = static_cast<std::size_t>(d.months);
            if (balances->size() <= month)
                balances->resize(month + 1, 0.0L);
            (*balances)[month] += d.balance;
        }
    };

    try {
        for (int i = 1; i <= m_plan.CreditorCount && !result.NeverEnds; ++i) {
            d = DebtPayoff(m_plan, i, scenario == Scenario::MP);
            // A debt with nothing owed needs no month at all (a plan whose balances are all 0
            // takes 0 months).
            if (!d.owes())
                continue;
            oneMonth();
            progressPoint();
            while (d.owes()) {
                if (d.months >= NeverEndingGuardMonths) {
                    result.NeverEnds = true;
                    break;
                }
                d.choosePayment();
                oneMonth();
                if (d.months % 36 == 0)
                    progressPoint();
            }
            sums.add(d, result);
        }
    } catch (const Real6Overflow&) {
        // A balance beyond the 6-byte real's range can never be paid off.
        result.NeverEnds = true;
    }
    return result;
}

// A quiet MP or MPP run with every debt in flight at once. The debts do not depend on each
// other, so the floating-point unit works on the others while each waits for its previous
// month; the plan-order sums follow. The figures are those of the one-by-one run as long as
// nothing overflows: the running sum of principal repaid is then never looked at. Returns
// false for a plan where something could overflow, which the one-by-one run then handles.
bool ReductionEngine::runDebtsSideBySide(bool mp, ScenarioResult& result) const
{
    const int count = m_plan.CreditorCount;
    std::array<DebtPayoff, MaxCreditors> debts; // debt i at i - 1
    std::array<DebtPayoff*, MaxCreditors> inFlight{};
    std::size_t flying = 0;
    long double repaidMagnitude = 0.0L; // bounds the plan-order sum of principal repaid
    try {
        for (int i = 1; i <= count; ++i) {
            DebtPayoff& d = debts[static_cast<std::size_t>(i - 1)];
            d = DebtPayoff(m_plan, i, mp);
            if (!d.owes())
                continue;
            const long double repaid = d.payMonth(); // the statement payment
            repaidMagnitude += repaid < 0 ? -repaid : repaid;
            inFlight[flying++] = &d;
        }
        while (flying > 0) {
            for (std::size_t k = 0; k < flying;) {
                DebtPayoff& d = *inFlight[k];
                if (!d.owes() || d.months >= NeverEndingGuardMonths) {
                    d.stoppedByGuard = d.owes();
                    inFlight[k] = inFlight[--flying];
                    continue;
                }
                d.choosePayment();
                const long double repaid = d.payMonth();
                repaidMagnitude += repaid < 0 ? -repaid : repaid;
                ++k;
            }
        }
    } catch (const Real6Overflow&) {
        return false;
    }
    if (!(repaidMagnitude < Real6::MaxValue / 2))
        return false;

    PlanSums sums;
    try {
        for (int i = 1; i <= count && !result.NeverEnds; ++i) {
            const DebtPayoff& d = debts[static_cast<std::size_t>(i - 1)];
            if (d.months == 0)
                continue;
            if (d.months > result.Months)
                result.Months = d.months;
            result.NeverEnds = d.stoppedByGuard;
            sums.add(d, result);
        }
    } catch (const Real6Overflow&) {
        result.NeverEnds = true;
    }
    return true;
}

// FPN and FPP: all debts at once. Every unpaid debt gets its own payment; what paid-off
// debts free, plus the month's pledge, forms a pool that the second pass hands to the first
// debt in plan order that still owes money, then to the next, and so on.
ScenarioResult ReductionEngine::runRollOver(Scenario scenario, ReductionView& v, PayoffSchedule* schedule,
                                            std::vector<long double>* balances) const
{
    const bool fpp = scenario == Scenario::FPP;
    const int width = v.GaugeFullWidth();
    const int count = m_plan.CreditorCount;
    const bool quiet = &v == &quietView(); // progress texts only for a window that shows them

    // Per creditor: start balance, balance, scheduled payment, payment made.
    SlotArray<Real6> S, B, Q, P;

    std::int16_t n = 0; // the month counter is 16 bits wide; the guard keeps it far from the top
    std::int64_t TI = 0;
    std::int64_t TP = 0;
    const Real6 pledgeMoney = fpp ? m_plan.PledgeMoney : Real6();
    const bool deferred = m_plan.RepaymentPlan == repayment::Deferred;

    SlotArray<Real6> rate;
    SlotArray<Real6> q; // each debt's own payment, in whole dollars
    ScenarioResult result;
    result.HasRun = true;
    TScheduleMonth image;

    try {
        Real6 R;
        for (int i = 1; i <= count; ++i) {
            rate[i] = MonthlyRateOf(m_plan.Apr[i]);
            q[i] = roundHalfEven(m_plan.Payment[i]);
            Q[i] = q[i];
            P[i] = q[i];
            S[i] = m_plan.Balance[i];
            B[i] = m_plan.Balance[i];
            // Only what is owed counts: a negative balance (a hand-made file's) would
            // otherwise hide the other debts and end the run before they are paid.
            if (B[i] > 0.0L)
                R = R + B[i];
        }
        const Real6 R0 = R;
        if (balances)
            balances->push_back(R);

        while (R > 0.0L) {
            if (n >= NeverEndingGuardMonths) {
                result.NeverEnds = true;
                break;
            }
            ++n;
            const Real6 monthPledge = (fpp && deferred && n == 1) ? Real6() : pledgeMoney;
            Real6 pool;

            // First pass: interest to cents, each debt's own payment.
            for (int i = 1; i <= count; ++i) {
                Q[i] = q[i];
                S[i] = B[i];
                if (B[i] > 0.0L) {
                    B[i] = roundToCents(S[i] * rate[i] + S[i]);
                    if (B[i] > Q[i]) {
                        P[i] = Q[i];
                        B[i] = B[i] - P[i];
                    } else {
                        pool = pool + (Q[i] - B[i]);
                        P[i] = B[i];
                        B[i] = 0.0L;
                    }
                } else {
                    P[i] = 0.0L;
                    pool = pool + q[i];
                    B[i] = 0.0L;
                }
            }
            pool = pool + monthPledge;

            // Second pass: the unrounded balances, the pool rolled over in plan order.
            Real6 MI;
            for (int i = 1; i <= count; ++i) {
                MI = MI + rate[i] * S[i];
                B[i] = rate[i] * S[i] + S[i];
                if (B[i] > 0.0L) {
                    pool = pool + P[i];
                    P[i] = pool;
                    if (B[i] > P[i]) {
                        pool = 0.0L;
                        B[i] = B[i] - P[i];
                    } else {
                        P[i] = B[i];
                        pool = pool - P[i];
                        B[i] = 0.0L;
                        if (schedule && S[i] > 0.0L)
                            schedule->SetPayoffMonth(i, n); // owed at the month's start, paid now
                    }
                }
            }
            TI = addSaturated(TI, wholeDollars64(MI));

            R = 0.0L;
            for (int i = 1; i <= count; ++i)
                if (B[i] > 0.0L)
                    R = R + B[i];
            if (!(R < LargestCountedBalance)) {
                result.NeverEnds = true;
                break;
            }

            if (fpp && !schedule) {
                // The same whole-dollar payments as the schedule's, without its records.
                for (int i = 1; i <= count; ++i) {
                    P[i] = roundHalfEven(P[i]);
                    TP = addSaturated(TP, wholeDollars64(P[i]));
                }
            } else if (fpp) {
                ClearMonthImage(image);
                image.DateLabel = MonthDateText(m_calendar, n);
                std::int64_t totalBalance = 0; // below LargestCountedBalance: no overflow
                for (int i = 1; i <= count; ++i) {
                    P[i] = roundHalfEven(P[i]);
                    const std::int64_t paid = wholeDollars64(P[i]);
                    image.Payments[static_cast<std::size_t>(i)] = paid;
                    TP = addSaturated(TP, paid);
                    const std::int64_t balance = wholeDollars64(B[i]);
                    image.Balances[static_cast<std::size_t>(i)] = balance;
                    totalBalance += balance;
                }
                image.Balances[0] = totalBalance;
                schedule->AppendScheduleMonth(image);
            } else {
                for (int i = 1; i <= count; ++i)
                    TP = addSaturated(TP, wholeDollars64(P[i]));
            }

            if (balances)
                balances->push_back(R);

            if (n % 7 == 0 && !quiet) {
                v.SetGauge(width - GaugePixels(R, R0, width));
                v.ShowFigures(scenario, ProgressFigures(scenario, m_calendar, n, TI, TP));
            }
        }
    } catch (const Real6Overflow&) {
        result.NeverEnds = true;
    }
    result.Months = n;
    // Interest is what was paid beyond the balances (this replaces the monthly sums). Balances
    // whose sum lies beyond the 64-bit range of whole dollars (only a hand-made file holds
    // them) leave nothing to measure it by: the run is refused as an overflow of the 6-byte
    // real is.
    const bool totalHeld = m_totals.TotalBalance != std::numeric_limits<std::int64_t>::min() &&
                           m_totals.TotalBalance != std::numeric_limits<std::int64_t>::max();
    if (!totalHeld || __builtin_sub_overflow(TP, m_totals.TotalBalance, &result.Interest)) {
        result.NeverEnds = true;
        result.Interest = 0;
    }
    result.MoneyPaid = TP;
    return result;
}

BalanceTrace ReductionEngine::TotalBalances(Scenario scenario) const
{
    std::vector<long double> sums;
    BalanceTrace trace;
    if (scenario == Scenario::MP || scenario == Scenario::MPP) {
        long double owed = 0.0L; // point 0: what the debts that are run owe at the start
        for (int i = 1; i <= m_plan.CreditorCount; ++i)
            if (m_plan.Balance[i] > 0.0L)
                owed += m_plan.Balance[i];
        sums.push_back(owed);
        trace.NeverEnds = runSequential(scenario, quietView(), &sums).NeverEnds;
    } else {
        trace.NeverEnds = runRollOver(scenario, quietView(), nullptr, &sums).NeverEnds;
    }
    trace.Totals.reserve(sums.size());
    for (const long double sum : sums) {
        // A sum whole dollars cannot count ends the trace where it was last counted.
        if (!(sum < LargestCountedBalance))
            break;
        trace.Totals.push_back(wholeDollars64(sum));
    }
    return trace;
}

void ReductionEngine::finish(Scenario scenario, const ScenarioResult& result)
{
    ReductionView& v = view();
    const std::size_t s = index(scenario);
    if (scenario == Scenario::MP)
        setBaseline(result);
    else
        m_results[s] = result;
    if (scenario == Scenario::FPP)
        m_pledgeNeeded.reset();
    const ScenarioFigures figures =
        FinalFigures(scenario, m_calendar, result, m_results[index(Scenario::MP)]);
    m_panels[s].Apply(figures);
    v.ShowFigures(scenario, figures);
    v.SetGauge(v.GaugeFullWidth());
    // Scales follow MP; when MP never ends, the runs that ended set them, and the bars
    // already drawn are drawn again to the new scale.
    const bool rescaled =
        scenario != Scenario::MP && m_results[index(Scenario::MP)].NeverEnds && scaleFromEndedRuns();
    if (scenario == Scenario::MP || rescaled)
        v.ShowScales(m_interestScale, m_monthsScale);
    for (int k = 0; k < ScenarioCount; ++k) {
        const auto other = static_cast<Scenario>(k);
        if (other != scenario && !(rescaled && m_results[index(other)].HasRun))
            continue;
        // A run stopped by the guard has no bar: its partial sums are no cost of the plan.
        const ScenarioResult& r = m_results[index(other)];
        const int h = v.BarAreaHeight(other);
        m_interestBars[index(other)] =
            static_cast<std::int16_t>(r.NeverEnds ? 0 : BarHeight(h, r.Interest, m_interestScale));
        m_timeBars[index(other)] =
            static_cast<std::int16_t>(r.NeverEnds ? 0 : BarHeight(h, r.Months, m_monthsScale));
        v.ShowBars(other, m_interestBars[index(other)], m_timeBars[index(other)]);
    }
}

} // namespace pq
