// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/paymenttoend.h"

#include "core/analysis/policies.h"
#include "core/number/rounding.h"
#include "core/payoff/amounttoend.h"
#include "core/payoff/monthlyrate.h"
#include "core/payoff/smallestamount.h"

#include <cmath>

namespace pq {

// Returns none for a slot outside 1..CreditorCount. Otherwise it searches whole dollars from 0 to
// MaxAmountToEnd.
std::optional<std::int64_t> PaymentToEnd(const PlanValues& plan, int index, std::int16_t startYear)
{
    if (index < 1 || index > plan.CreditorCount)
        return std::nullopt;
    // A payment no more than the first month's interest repays nothing: the search starts
    // one dollar above it.
    std::int64_t seed = 0;
    try {
        // Rounding to cents comes before the floor. For example, 14.994 rounds to 14.99, which
        // floors to 14, so the seed is 15. A NaN or negative interest seeds 0, and an interest at
        // or above the limit seeds the limit itself.
        const long double interest =
            std::floor(roundToCents(MonthlyRateOf(plan.Apr[index]) * plan.Balance[index]));
        seed = !(interest >= 0.0L) ? 0
               : interest >= static_cast<long double>(MaxAmountToEnd)
                   ? MaxAmountToEnd
                   : static_cast<std::int64_t>(interest) + 1;
    } catch (const Real6Overflow&) {
        seed = MaxAmountToEnd;
    }
    // One engine and one copy of the plan serve every probe. Open resets the engine's results and
    // rate changes each time, so no probe sees the one before it.
    DebtAnalysis analysis;
    PlanValues trial = plan;
    return SmallestEndingAmount(seed, 0, MaxAmountToEnd, [&](std::int64_t payment) {
        // Const pays the creditor's own payment every month, so writing the probe into that slot
        // makes each Const run test exactly that amount.
        trial.Payment[index] = static_cast<long double>(payment);
        analysis.Open(trial, index, startYear);
        return !analysis.RunQuietly(Policy::Const).NeverEnds;
    });
}

// Returns "" for a bad slot. The plus amount is added only for Plus and ConstPlus. Standard and
// Plus are described with the declining payment; Const and ConstPlus with the constant one.
std::string PolicyNeverEndsText(const PlanValues& plan, int index, Policy policy, int plusAmount)
{
    if (index < 1 || index > plan.CreditorCount)
        return "";
    const bool withPlus = policy == Policy::Plus || policy == Policy::ConstPlus;
    const bool declining = policy == Policy::Standard || policy == Policy::Plus;
    const long double payment = plan.Payment[index] + (withPlus ? plusAmount : 0);
    return DebtNeverEndsText(CreditorCaption(plan.CreditorName[index].str(), index), plan.Apr[index],
                             plan.Balance[index], payment, declining);
}

void AddNeverEndingTexts(TextTable& texts, const DebtAnalysis& analysis)
{
    // The NeverEnds line appears only after a Const run that hit the guard. PaymentToEnd comes
    // from PaymentNeeded, which Run fills only after such a run, so both are "" otherwise.
    const bool never = analysis.HasRun(Policy::Const) && analysis.Result(Policy::Const).NeverEnds;
    texts.Set("NeverEnds", never ? NeverEndsLine({PolicyNeverEndsText(analysis.Plan(), analysis.Index(),
                                                                      Policy::Const, analysis.PlusAmount())})
                                 : "");
    texts.Set("PaymentToEnd", AmountToEndText(analysis.PaymentNeeded()));
}

std::string PolicyNeverEndingNotice(const DebtAnalysis& analysis)
{
    // The last match wins, so the order of this list sets the priority. Const beats Standard,
    // Standard beats Plus, and Plus beats ConstPlus.
    std::optional<Policy> cause;
    for (Policy p : {Policy::ConstPlus, Policy::Plus, Policy::Standard, Policy::Const})
        if (analysis.HasRun(p) && analysis.Result(p).NeverEnds)
            cause = p; // Const before the others
    if (!cause)
        return "";
    std::string notice = "Never paid off:\n" + PolicyNeverEndsText(analysis.Plan(), analysis.Index(), *cause,
                                                                   analysis.PlusAmount());
    // Needed is set only by a never-ending Const run. An empty Amount then means that no
    // whole-dollar payment up to MaxAmountToEnd ended a run.
    const AmountToEnd& payment = analysis.PaymentNeeded();
    if (payment.Needed)
        notice += payment.Amount
                      ? "\nA payment of " + AmountToEndText(payment) + " a month, held constant, ends it."
                      : std::string("\nNo payment the program can hold ends it.");
    return notice;
}

} // namespace pq
