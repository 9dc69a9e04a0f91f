// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-debt payoff policies: one creditor of the plan paid off month by month under
//   Standard  - the card issuer's declining payment (a share of the balance, whole dollars,
//               never below the payment cap);
//   Plus      - that payment plus the plus amount;
//   Const     - the statement payment every month;
//   ConstPlus - the statement payment plus the plus amount every month.
// Standard is the yardstick the other three measure their savings against.

#include "core/analysis/analysistexts.h"
#include "core/payoff/amounttoend.h"
#include "core/payoff/changetable.h"
#include "core/plan/planrecord.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace pq {

// What a run shows while it runs and when it ends; the Debt Analysis window implements it,
// so does the command-line tool. Every method has a quiet default.
class AnalysisView {
public:
    virtual ~AnalysisView() = default;
    // Height of a bar's column in pixels.
    virtual int BarColumnHeight() const { return 198; }
    // Share of the starting balance paid off, in whole percent (PercentGaugeWidth turns it
    // into pixels).
    virtual void SetGauge(std::int32_t /*percent*/) {}
    virtual void ShowResults(Policy, const PolicyTexts&) {}
    // At the end of a Standard run: the top of the scale and the ten labels, top to bottom.
    virtual void ScaleGraph(std::int32_t /*scaleMax*/, const std::array<std::string, 10>&) {}
    virtual void SetBar(Policy, std::int16_t /*height*/) {}
};

// The engine of the Debt Analysis window. Open it on a plan and a creditor, then run any
// policy from its button in any order: each run is complete in itself. Plus, Const and
// ConstPlus measure their savings against Standard for the creditor on show; when Standard
// has not run for it, its figures are worked out first, quietly (its panel stays blank).
class DebtAnalysis {
public:
    static constexpr int DefaultPlusAmount = 5;
    static constexpr int MaxPlusAmount = 9999;

    explicit DebtAnalysis(AnalysisView* view = nullptr) : m_view(view) {}
    void SetView(AnalysisView* view) { m_view = view; }

    // The window's opening on creditor `index` (1-based) of the plan, which starts in its
    // start month of startYear: the calendar the plan's rate changes are dated against.
    void Open(const PlanValues& plan, int index, std::int16_t startYear);
    // Moves to another creditor (1..CreditorCount) and clears every result.
    void SetIndex(int index);
    // 0 to 9999; values outside are held at the nearer end. A new amount clears the
    // results and bars of Plus and ConstPlus, which were measured with the old one.
    void SetPlusAmount(int amount);

    void RunStandard() { Run(Policy::Standard); }
    void RunPlus() { Run(Policy::Plus); }
    void RunConst() { Run(Policy::Const); }
    void RunConstPlus() { Run(Policy::ConstPlus); }
    void Run(Policy policy);
    // A run of the policy that shows nothing, works out no yardstick first and does not count
    // as the policy's run for its panel: for searches that run the engine many times.
    const PolicyResult& RunQuietly(Policy policy);

    const PlanValues& Plan() const { return m_plan; }
    std::int16_t StartYear() const { return m_startYear; }
    int Index() const { return m_index; }
    int PlusAmount() const { return m_plusAmount; }
    const PolicyResult& Result(Policy p) const { return m_results[static_cast<std::size_t>(p)]; }
    // The policy has run since the creditor was shown (and, for Plus and ConstPlus, since
    // the plus amount last changed): its panel shows its result.
    bool HasRun(Policy p) const { return m_hasRun[static_cast<std::size_t>(p)]; }
    std::int32_t ScaleMax() const { return m_scaleMax; }
    // After a Const run that never ends: the smallest whole-dollar monthly payment with which
    // it would end (PaymentToEnd); otherwise nothing needed. Cleared with the results.
    const AmountToEnd& PaymentNeeded() const { return m_paymentNeeded; }
    std::int16_t BarHeight(Policy p) const { return m_bars[static_cast<std::size_t>(p)]; }

private:
    // One run to its end: fills the policy's result and bar (Standard also the scale),
    // reporting to the view.
    void simulate(Policy policy, AnalysisView& v);
    AnalysisView& view();

    AnalysisView* m_view = nullptr;
    PlanValues m_plan;
    std::int16_t m_startYear = 1990;
    // The rate changes of the creditor on show, by month of the run.
    std::vector<std::pair<std::int32_t, RateInForce>> m_rateChanges;
    std::int16_t m_index = 1;
    std::int16_t m_plusAmount = DefaultPlusAmount;
    std::array<PolicyResult, PolicyCount> m_results{};
    std::array<bool, PolicyCount> m_hasRun{};
    std::array<std::int16_t, PolicyCount> m_bars{};
    std::int32_t m_scaleMax = 0;
    AmountToEnd m_paymentNeeded;
    // The Standard result belongs to the creditor on show.
    bool m_standardKnown = false;
};

} // namespace pq
