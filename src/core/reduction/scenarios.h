// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The debt-reduction engine: the whole plan repaid month by month under four scenarios.
//   MP  - each debt on its own, the statement's declining payment (the baseline);
//   MPP - each debt on its own, the statement payment held constant;
//   FPN - all debts together, money freed by paid-off debts rolls over in plan order;
//   FPP - as FPN plus the monthly pledge money; builds the payoff schedule.
// Money, rates and running sums are 6-byte reals (every assignment goes through Real6);
// expressions are evaluated in extended precision.

#include "core/payoff/amounttoend.h"
#include "core/payoff/changetable.h"
#include "core/plan/planrecord.h"
#include "core/reduction/reductiontexts.h"
#include "core/reduction/scenario.h"
#include "core/reduction/schedule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pq {

// What a run shows while it runs and when it ends. The Debt Reduction window implements it;
// so does the command-line tool. Every method has a quiet default.
class ReductionView {
public:
    virtual ~ReductionView() = default;
    // Full width of the progress gauge in pixels.
    virtual int GaugeFullWidth() const { return 200; }
    // Height of the scenario's bar area in pixels.
    virtual int BarAreaHeight(Scenario) const { return 198; }
    virtual void SetGauge(int /*pixels*/) {}
    // Interim figures at progress points, then the final ones.
    virtual void ShowFigures(Scenario, const ScenarioFigures&) {}
    // At the end of MP: the scales of both graph modes; the window redraws its labels for
    // the mode it shows (ScaleLabels, GraphTitle).
    virtual void ShowScales(std::int32_t /*interestScale*/, std::int32_t /*monthsScale*/) {}
    // At the end of every scenario: both bar heights; the window shows the one its graph
    // mode selects.
    virtual void ShowBars(Scenario, std::int16_t /*interestBar*/, std::int16_t /*timeBar*/) {}
};

// The plan's total balance month by month under one scenario, in whole dollars: point 0 is
// what is owed at the start, point k what is left after month k's payments.
struct BalanceTrace {
    bool NeverEnds = false; // stopped by the guard: the points end before the debts do
    std::vector<std::int64_t> Totals;
};

// A debt paid on its own (MP's declining payment or the statement payment held constant) whose
// payment stops covering its interest when a rate change takes effect: the month of the run,
// that month's payment and interest and the new rate.
struct RateChangeShortfall {
    std::int32_t Month = 0;
    long double Payment = 0.0L;
    long double Interest = 0.0L;
    long double Apr = 0.0L;
};
// The first such month of creditor `slot`; nothing when no rate change leaves its payment at
// or below the interest (or the debt is paid before).
std::optional<RateChangeShortfall> ShortfallAfterRateChange(const PlanValues& plan, std::int16_t startYear,
                                                            int slot, bool declining);

// The summary panel's totals of a plan.
PlanTotals SummarizePlan(const PlanValues& plan);

// The engine of the Debt Reduction window. Open it on a plan, then run any scenario from its
// button in any order: each run is complete in itself. A run of MPP, FPN or FPP measures its
// savings against the MP baseline of the open plan; when MP has not run since the opening,
// the baseline is worked out first, quietly (the MP panel and bars stay as they are).
class ReductionEngine {
public:
    explicit ReductionEngine(ReductionView* view = nullptr) : m_view(view) {}

    void SetView(ReductionView* view) { m_view = view; }

    // The window's opening: the plan is copied, the calendar set, the totals summed and the
    // plan's planned changes dated against the calendar; the results, scales, panels, bars
    // and the schedule of an earlier plan are cleared.
    void Open(const PlanValues& plan, std::int16_t startYear);
    // The panels' reset of each activation: every panel as after opening and the bars at 0;
    // the results, the scales and the schedule stay (savings are still measured against MP).
    void ResetPanels();

    void CalcMP();
    void CalcMPP();
    void CalcFPN();
    // Builds the payoff schedule of the run in place of the previous one and leaves it behind
    // for the Payments & Balances window and the reports.
    void CalcFPP();
    void Calc(Scenario scenario);
    // The four scenarios in the order of the window's Calc buttons: MP, MPP, FPN, FPP.
    void CalcAllScenarios();
    // A quiet run of the scenario that keeps its total balance month by month (for the chart
    // of the four scenarios); results, panels, bars and the schedule stay as they are.
    BalanceTrace TotalBalances(Scenario scenario) const;
    // Releases the payoff schedule (the window does when it closes or recomputes).
    void FreeSchedule() { m_schedule.FreeSchedule(); }
    // Replaces the open plan's pledge money and the totals made from it. MP, MPP and FPN do
    // not use the pledge, so their results, panels and bars stay; FPP's go back to their
    // opening state and its schedule is released. A comparison moves the pledge this way
    // without running the baseline again.
    void SetPledgeMoney(const Real6& pledge);
    // Whether CalcFPP builds the payoff schedule (it does unless told otherwise). Runs that
    // want only FPP's figures, many of them, leave it out; the figures are the same.
    void SetBuildsSchedule(bool builds) { m_buildsSchedule = builds; }

    const PlanValues& Plan() const { return m_plan; }
    const PlanCalendar& Calendar() const { return m_calendar; }
    const PlanTotals& Totals() const { return m_totals; }
    // The planned changes the runs use, by month of the run.
    const ChangeTable& Changes() const { return m_changes; }
    const ScenarioResult& Result(Scenario s) const { return m_results[index(s)]; }
    // What the scenario's panel shows: the final figures of its last run since the opening
    // (or the last ResetPanels), else the panel's opening state.
    const ScenarioPanel& Panel(Scenario s) const { return m_panels[index(s)]; }
    const PayoffSchedule& Schedule() const { return m_schedule; }
    // After an FPP run that never ends: the smallest whole-dollar pledge with which it would
    // end (PledgeToEnd); otherwise nothing needed. Worked out when first asked after the run
    // (a search of many runs), so runs nobody asks about cost nothing more.
    const AmountToEnd& PledgeNeeded() const;

    // A run of the scenario on the open plan that shows nothing and leaves everything the
    // window shows as it was (panels, bars, scales, baseline, schedule): for searches that
    // run the engine many times.
    ScenarioResult RunQuietly(Scenario scenario) const;
    std::int32_t InterestScale() const { return m_interestScale; }
    std::int32_t MonthsScale() const { return m_monthsScale; }
    std::int16_t InterestBar(Scenario s) const { return m_interestBars[index(s)]; }
    std::int16_t TimeBar(Scenario s) const { return m_timeBars[index(s)]; }

private:
    static std::size_t index(Scenario s) { return static_cast<std::size_t>(s); }
    ReductionView& view();
    // The simulations: they read the plan, calendar and totals, report progress to the view
    // and return what the run leaves behind; FPP appends its months to the schedule.
    // With `balances`, each month's balances are added up there (index = month number).
    ScenarioResult runSequential(Scenario scenario, ReductionView& v,
                                 std::vector<long double>* balances = nullptr) const;
    bool runDebtsSideBySide(bool mp, ScenarioResult& result) const;
    ScenarioResult runRollOver(Scenario scenario, ReductionView& v, PayoffSchedule* schedule,
                               std::vector<long double>* balances = nullptr) const;
    void setBaseline(const ScenarioResult& mp);
    void ensureBaseline();
    // The scales from the largest figures of the runs that ended; true when they changed.
    bool scaleFromEndedRuns();
    void finish(Scenario scenario, const ScenarioResult& result);

    ReductionView* m_view = nullptr;
    PlanValues m_plan;
    PlanCalendar m_calendar;
    PlanTotals m_totals;
    ChangeTable m_changes;
    std::array<ScenarioResult, ScenarioCount> m_results{};
    std::array<ScenarioPanel, ScenarioCount> m_panels{};
    std::int32_t m_interestScale = 0;
    std::int32_t m_monthsScale = 0;
    std::array<std::int16_t, ScenarioCount> m_interestBars{};
    std::array<std::int16_t, ScenarioCount> m_timeBars{};
    PayoffSchedule m_schedule;
    bool m_buildsSchedule = true;
    mutable std::optional<AmountToEnd> m_pledgeNeeded; // nothing until asked after FPP
};

} // namespace pq
