// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/scenarios.h"

#include "core/number/rounding.h"
#include "core/payoff/graphscale.h"
#include "core/payoff/monthlyrate.h"
#include "core/plan/ordering.h"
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
    m_changes = ChangeTable(m_plan, startYear);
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
            needed.Amount = PledgeToEnd(m_plan, m_calendar.StartYear);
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

// One debt of MP or MPP paid off on its own, month by month, from its statement balance,
// at the rate in force each month.
struct DebtPayoff {
    DebtPayoff() = default;
    DebtPayoff(const PlanValues& plan, int i, bool mp, const ChangeTable& changes)
        : rate(MonthlyRateOf(plan.Apr[i])), statement(plan.Payment[i]), cap(plan.PaymentCap[i]),
          ratio(plan.PayoffRatio[i]), balance(plan.Balance[i]), payment(statement), declining(mp),
          rateChanges(changes.HasRateChanges() ? changes.RatesOf(i) : RateChanges{})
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
        if (nextRateChange < rateChanges.size() && rateChanges[nextRateChange].first == months + 1)
            rate = rateChanges[nextRateChange++].second.MonthlyRate;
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
    // The debt's rate changes by month of the run, and the next one to come.
    using RateChanges = std::vector<std::pair<std::int32_t, RateInForce>>;
    RateChanges rateChanges;
    std::size_t nextRateChange = 0;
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

std::optional<RateChangeShortfall> ShortfallAfterRateChange(const PlanValues& plan, std::int16_t startYear,
                                                            int slot, bool declining)
{
    const ChangeTable changes(plan, startYear);
    DebtPayoff d(plan, slot, declining, changes);
    try {
        while (d.owes() && d.months < NeverEndingGuardMonths) {
            if (d.months > 0)
                d.choosePayment();
            const std::size_t next = d.nextRateChange;
            if (next < d.rateChanges.size() && d.rateChanges[next].first == d.months + 1) {
                const RateInForce& rate = d.rateChanges[next].second;
                const long double interest = roundToCents(rate.MonthlyRate * d.balance);
                if (d.payment <= interest)
                    return RateChangeShortfall{d.months + 1, d.payment, interest, rate.Apr};
            }
            d.payMonth();
        }
    } catch (const Real6Overflow&) {
    }
    return std::nullopt;
}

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
            d = DebtPayoff(m_plan, i, scenario == Scenario::MP, m_changes);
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
            d = DebtPayoff(m_plan, i, mp, m_changes);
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

namespace {

// One run of FPN or FPP, month by month, in named steps. Every debt is paid its own payment
// (payOwnPayments), the month's pledge and extra payments join the pool (addPledge), and the
// pool is rolled over the debts in visiting order (rollPoolOver). The visiting order is the
// plan's order; under the APR strategy a month in which a rate changes sorts it again on
// the rates then in force. The schedule's columns keep the plan's order.
class RollOverRun {
public:
    RollOverRun(const PlanValues& plan, const PlanCalendar& calendar, const ChangeTable& changes, bool fpp)
        : m_plan(plan), m_calendar(calendar), m_changes(changes), m_fpp(fpp), m_count(plan.CreditorCount),
          m_pledge(fpp ? plan.PledgeMoney : Real6()), m_deferred(plan.RepaymentPlan == repayment::Deferred),
          m_resorts(plan.Strategy == strategy::AnnualPercentageRate && changes.HasRateChanges())
    {
    }

    // Every debt at its start balance. Returns what is owed: only positive balances count,
    // since a negative one (a hand-made file's) would otherwise hide the other debts and end
    // the run before they are paid.
    Real6 start()
    {
        Real6 owed;
        for (int i = 1; i <= m_count; ++i) {
            m_rate[i] = MonthlyRateOf(m_plan.Apr[i]);
            m_apr[i] = m_plan.Apr[i];
            m_own[i] = roundHalfEven(m_plan.Payment[i]);
            m_paid[i] = m_own[i];
            m_start[i] = m_plan.Balance[i];
            m_balance[i] = m_plan.Balance[i];
            m_order[static_cast<std::size_t>(i)] = i;
            if (m_balance[i] > 0.0L)
                owed = owed + m_balance[i];
        }
        return owed;
    }

    // Month n begins: the changes dated in it take effect.
    void beginMonth(std::int16_t n)
    {
        m_month = n;
        m_extras = nullptr;
        const ChangeMonth* changes = m_changes.empty() ? nullptr : m_cursor.Take(n);
        if (!changes)
            return;
        if (changes->Pledge && m_fpp)
            m_pledge = *changes->Pledge;
        if (m_fpp && !changes->Extras.empty())
            m_extras = &changes->Extras;
        for (const RateInForce& r : changes->Rates) {
            m_rate[r.Slot] = r.MonthlyRate;
            m_apr[r.Slot] = r.Apr;
        }
        if (m_resorts && !changes->Rates.empty())
            SortVisitingOrderByApr(m_order, m_count, m_apr, m_plan.PayoffRatio);
    }

    // First pass: interest to cents and each debt's own payment; what a debt paid off or
    // owing nothing does not need of its own payment goes to the pool.
    void payOwnPayments()
    {
        m_pool = 0.0L;
        for (int k = 1; k <= m_count; ++k) {
            const int i = m_order[static_cast<std::size_t>(k)];
            m_start[i] = m_balance[i];
            if (m_balance[i] > 0.0L) {
                m_balance[i] = roundToCents(m_start[i] * m_rate[i] + m_start[i]);
                if (m_balance[i] > m_own[i]) {
                    m_paid[i] = m_own[i];
                    m_balance[i] = m_balance[i] - m_paid[i];
                } else {
                    m_pool = m_pool + (m_own[i] - m_balance[i]);
                    m_paid[i] = m_balance[i];
                    m_balance[i] = 0.0L;
                }
            } else {
                m_paid[i] = 0.0L;
                m_pool = m_pool + m_own[i];
                m_balance[i] = 0.0L;
            }
        }
    }

    // The month's pledge joins the pool (none in the first month of a Deferred plan), then
    // the month's extra payments one by one.
    void addPledge()
    {
        const Real6 monthPledge = (m_fpp && m_deferred && m_month == 1) ? Real6() : m_pledge;
        m_pool = m_pool + monthPledge;
        if (m_extras)
            for (const Real6& extra : *m_extras)
                m_pool = m_pool + extra;
    }

    // Second pass: the unrounded balances, the pool rolled over in visiting order. Returns
    // the month's interest in whole dollars.
    std::int64_t rollPoolOver(PayoffSchedule* schedule)
    {
        Real6 interest;
        for (int k = 1; k <= m_count; ++k) {
            const int i = m_order[static_cast<std::size_t>(k)];
            interest = interest + m_rate[i] * m_start[i];
            m_balance[i] = m_rate[i] * m_start[i] + m_start[i];
            if (m_balance[i] > 0.0L) {
                m_pool = m_pool + m_paid[i];
                m_paid[i] = m_pool;
                if (m_balance[i] > m_paid[i]) {
                    m_pool = 0.0L;
                    m_balance[i] = m_balance[i] - m_paid[i];
                } else {
                    m_paid[i] = m_balance[i];
                    m_pool = m_pool - m_paid[i];
                    m_balance[i] = 0.0L;
                    if (schedule && m_start[i] > 0.0L)
                        schedule->SetPayoffMonth(i, m_month); // owed at the month's start, paid now
                }
            }
        }
        return wholeDollars64(interest);
    }

    // Adds what the month paid, in whole dollars, to `paid`: FPP pays whole dollars and,
    // with a schedule, appends the month's record to it.
    void recordPayments(PayoffSchedule* schedule, TScheduleMonth& image, std::int64_t& paid)
    {
        if (!m_fpp) {
            for (int i = 1; i <= m_count; ++i)
                paid = addSaturated(paid, wholeDollars64(m_paid[i]));
            return;
        }
        if (!schedule) {
            // The same whole-dollar payments as the schedule's, without its records.
            for (int i = 1; i <= m_count; ++i) {
                m_paid[i] = roundHalfEven(m_paid[i]);
                paid = addSaturated(paid, wholeDollars64(m_paid[i]));
            }
            return;
        }
        ClearMonthImage(image);
        image.DateLabel = MonthDateText(m_calendar, m_month);
        // What is owed lies below LargestCountedBalance (the caller's check); a balance below
        // zero, which only a record no plan file opens with holds, may lie anywhere, so the
        // total holds at the end of the 64-bit range rather than overflow.
        std::int64_t totalBalance = 0;
        for (int i = 1; i <= m_count; ++i) {
            m_paid[i] = roundHalfEven(m_paid[i]);
            const std::int64_t payment = wholeDollars64(m_paid[i]);
            image.Payments[static_cast<std::size_t>(i)] = payment;
            paid = addSaturated(paid, payment);
            const std::int64_t balance = wholeDollars64(m_balance[i]);
            image.Balances[static_cast<std::size_t>(i)] = balance;
            totalBalance = addSaturated(totalBalance, balance);
        }
        image.Balances[0] = totalBalance;
        schedule->AppendScheduleMonth(image);
    }

    // What is still owed after the month, in plan order; the caller ends the run as never
    // paid off when it reaches what 64-bit whole dollars count, before the month is recorded.
    Real6 owed() const
    {
        Real6 owed;
        for (int i = 1; i <= m_count; ++i)
            if (m_balance[i] > 0.0L)
                owed = owed + m_balance[i];
        return owed;
    }

private:
    const PlanValues& m_plan;
    const PlanCalendar& m_calendar;
    const ChangeTable& m_changes;
    ChangeCursor m_cursor{m_changes};
    const bool m_fpp;
    const int m_count;
    Real6 m_pledge; // the pledge in force (FPP only)
    const bool m_deferred;
    const bool m_resorts; // the visiting order is sorted again when a rate changes
    std::int16_t m_month = 0;
    const std::vector<Real6>* m_extras = nullptr; // this month's extra payments (FPP only)
    VisitingOrder m_order{};
    // Per creditor: the rate in force (monthly, and the APR it comes from), its own payment
    // in whole dollars, the balance at the month's start, the balance and the payment made.
    SlotArray<Real6> m_rate, m_apr, m_own, m_start, m_balance, m_paid;
    Real6 m_pool;
};

} // namespace

// FPN and FPP: all debts at once. Every unpaid debt gets its own payment; what paid-off
// debts free, plus the month's pledge, forms a pool that the second pass hands to the first
// debt in visiting order that still owes money, then to the next, and so on.
ScenarioResult ReductionEngine::runRollOver(Scenario scenario, ReductionView& v, PayoffSchedule* schedule,
                                            std::vector<long double>* balances) const
{
    const int width = v.GaugeFullWidth();
    const bool quiet = &v == &quietView(); // progress texts only for a window that shows them
    RollOverRun run(m_plan, m_calendar, m_changes, scenario == Scenario::FPP);

    std::int16_t n = 0; // the month counter is 16 bits wide; the guard keeps it far from the top
    std::int64_t interest = 0;
    std::int64_t paid = 0;
    ScenarioResult result;
    result.HasRun = true;
    TScheduleMonth image;

    try {
        Real6 owed = run.start();
        const Real6 owedAtStart = owed;
        if (balances)
            balances->push_back(owed);

        while (owed > 0.0L) {
            if (n >= NeverEndingGuardMonths) {
                result.NeverEnds = true;
                break;
            }
            ++n;
            run.beginMonth(n);
            run.payOwnPayments();
            run.addPledge();
            interest = addSaturated(interest, run.rollPoolOver(schedule));
            owed = run.owed();
            if (!(owed < LargestCountedBalance)) {
                result.NeverEnds = true;
                break;
            }
            run.recordPayments(schedule, image, paid);
            if (balances)
                balances->push_back(owed);

            if (n % 7 == 0 && !quiet) {
                v.SetGauge(width - GaugePixels(owed, owedAtStart, width));
                v.ShowFigures(scenario, ProgressFigures(scenario, m_calendar, n, interest, paid));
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
    if (!totalHeld || __builtin_sub_overflow(paid, m_totals.TotalBalance, &result.Interest)) {
        result.NeverEnds = true;
        result.Interest = 0;
    }
    result.MoneyPaid = paid;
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
