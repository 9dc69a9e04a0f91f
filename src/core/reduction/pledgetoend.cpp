// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/pledgetoend.h"

#include "core/compare/pledgegoal.h"
#include "core/number/rounding.h"
#include "core/payoff/amounttoend.h"
#include "core/payoff/guard.h"
#include "core/payoff/monthlyrate.h"
#include "core/plan/ordering.h"
#include "core/reduction/scenarios.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

// The plan with only creditor `slot`, in the first slot.
PlanValues debtAlone(const PlanValues& plan, int slot)
{
    // The copy keeps every plan-wide field as the plan has it. Only slot 1 is then overwritten
    // with the fields of `slot`.
    PlanValues one = plan;
    one.CreditorName[1] = plan.CreditorName[slot];
    one.Apr[1] = plan.Apr[slot];
    one.Balance[1] = plan.Balance[slot];
    one.Payment[1] = plan.Payment[slot];
    one.PaymentCap[1] = plan.PaymentCap[slot];
    one.PayoffRatio[1] = plan.PayoffRatio[slot];
    one.CreditorKind[1] = plan.CreditorKind[slot];
    // A swap rather than a copy keeps the ids distinct across slots. A copy would leave the same
    // id in both slot 1 and `slot`.
    std::swap(one.CreditorId[1], one.CreditorId[slot]); // its rate changes go with it
    // Only slot 1 is counted from here; the copied values left in the other slots stay as they
    // were.
    one.CreditorCount = 1;
    return one;
}

// "Never paid off:", the reasons and the pledge's sentence, one line each.
std::string noticeOf(const std::vector<std::string>& reasons, const std::string& pledgeSentence)
{
    // Each piece goes on its own line with no trailing newline. For example, two reasons and a
    // sentence give four lines; an empty sentence adds none.
    std::string notice = "Never paid off:";
    for (const std::string& reason : reasons)
        notice += "\n" + reason;
    if (!pledgeSentence.empty())
        notice += "\n" + pledgeSentence;
    return notice;
}

} // namespace

std::string PledgeToEndSentence(const AmountToEnd& pledge)
{
    // Returning an empty string here lets noticeOf leave the pledge line out.
    if (!pledge.Needed)
        return "";
    // An empty Amount means the search found no pledge up to the limit that ends the plan.
    return pledge.Amount ? "A pledge of " + AmountToEndText(pledge) + " a month ends it."
                         : std::string("No pledge the program can hold ends it.");
}

std::int64_t PledgeSeed(const PlanValues& plan)
{
    // Only the first month is looked at: each creditor's interest for one month rounded to cents,
    // against the payments rounded half-even.
    long double interest = 0.0L;
    long double payments = 0.0L;
    try {
        for (int i = 1; i <= plan.CreditorCount; ++i) {
            // A creditor with no positive balance accrues no interest, but its payment still
            // counts toward covering the others.
            if (plan.Balance[i] > 0.0L)
                interest += roundToCents(MonthlyRateOf(plan.Apr[i]) * plan.Balance[i]);
            payments += roundHalfEven(plan.Payment[i]);
        }
    } catch (const Real6Overflow&) {
        // When a figure overflows Real6, the seed is the cap itself.
        return MaxAmountToEnd;
    }
    // For example, interest of 120.40 against payments of 100.00 gives ceil(20.40) = 21.
    const long double shortfall = std::ceil(interest - payments);
    // This also catches NaN. Payments that cover the interest give a seed of 0.
    if (!(shortfall > 0.0L))
        return 0;
    // The value is clamped before the cast so the seed never exceeds MaxAmountToEnd and the cast
    // stays in range.
    if (shortfall >= static_cast<long double>(MaxAmountToEnd))
        return MaxAmountToEnd;
    return static_cast<std::int64_t>(shortfall);
}

std::optional<std::int64_t> PledgeToEnd(const PlanValues& plan, std::int16_t startYear)
{
    // The search runs the engine for at most NeverEndingGuardMonths. Found is false when no pledge
    // ended a run within it.
    const PledgeSearch search = SmallestPledgeWithin(plan, NeverEndingGuardMonths, startYear);
    if (!search.Found)
        return std::nullopt;
    return search.Pledge;
}

std::vector<std::string> NeverEndingReasons(const PlanValues& plan, Scenario scenario, std::int16_t startYear)
{
    // Only MP tests each debt with the declining payment. MPP, FPN and FPP all test it with MPP's
    // constant statement payment.
    const bool declining = scenario == Scenario::MP;
    const Scenario alone = declining ? Scenario::MP : Scenario::MPP;
    std::vector<std::string> reasons;
    // One engine is reopened for each single-debt plan.
    ReductionEngine engine;
    for (int i = 1; i <= plan.CreditorCount; ++i) {
        // A debt already at 0 cannot be the cause.
        if (!(plan.Balance[i] > 0.0L))
            continue;
        const PlanValues one = debtAlone(plan, i);
        engine.Open(one, startYear);
        // A debt that ends when paid on its own is not a reason.
        if (!engine.RunQuietly(alone).NeverEnds)
            continue;
        const std::string caption = CreditorCaption(plan.CreditorName[i].str(), i);
        // Covered at first, and no longer once a rate change takes effect: that change is why.
        const bool coveredAtFirst =
            plan.Payment[i] > roundToCents(MonthlyRateOf(plan.Apr[i]) * plan.Balance[i]);
        // The rate-change shortfall is only searched for when the single-debt plan has rate
        // changes.
        const auto shortfall = coveredAtFirst && engine.Changes().HasRateChanges()
                                   ? ShortfallAfterRateChange(one, startYear, 1, declining)
                                   : std::nullopt;
        // Without a shortfall, the generic text states the debt's APR, balance and payment.
        if (shortfall)
            reasons.push_back(
                DebtNeverEndsAfterRateChangeText(caption, MonthDateText(engine.Calendar(), shortfall->Month),
                                                 shortfall->Payment, shortfall->Interest, shortfall->Apr));
        else
            reasons.push_back(
                DebtNeverEndsText(caption, plan.Apr[i], plan.Balance[i], plan.Payment[i], declining));
    }
    // No single debt is the cause, so one text for the whole plan states what it pays each month.
    if (reasons.empty()) {
        long double monthly = 0.0L;
        for (int i = 1; i <= plan.CreditorCount; ++i)
            monthly += roundHalfEven(plan.Payment[i]);
        // For example, payments of 300 and a pledge of 50 give 350 for FPP and 300 for every other
        // scenario.
        if (scenario == Scenario::FPP)
            monthly += plan.PledgeMoney;
        reasons.push_back(PlanNeverEndsText(monthly));
    }
    return reasons;
}

void AddNeverEndingTexts(TextTable& texts, const ReductionEngine& engine)
{
    // NeverEnds is empty when FPP ends. PledgeToEnd is set from the engine's PledgeNeeded in
    // either case.
    const bool never = engine.Result(Scenario::FPP).NeverEnds;
    texts.Set("NeverEnds", never ? NeverEndsLine(NeverEndingReasons(engine.Plan(), Scenario::FPP,
                                                                    engine.Calendar().StartYear))
                                 : "");
    texts.Set("PledgeToEnd", AmountToEndText(engine.PledgeNeeded()));
}

std::string NeverEndingNotice(const ReductionEngine& engine)
{
    // The loop overwrites `cause`, so the last match in MP, MPP, FPN, FPP order wins. A scenario
    // counts only when its panel shows NeverText and its result never ends.
    std::optional<Scenario> cause;
    for (Scenario s : {Scenario::MP, Scenario::MPP, Scenario::FPN, Scenario::FPP})
        if (engine.Panel(s).DebtFreeDate == NeverText && engine.Result(s).NeverEnds)
            cause = s; // the last one that never ends: FPP before the others
    if (!cause)
        return "";
    // The pledge sentence belongs only to FPP; any other cause gets an empty sentence and so no
    // pledge line.
    return noticeOf(NeverEndingReasons(engine.Plan(), *cause, engine.Calendar().StartYear),
                    *cause == Scenario::FPP ? PledgeToEndSentence(engine.PledgeNeeded()) : std::string());
}

std::string WithPledgeNeverEndingNotice(const ReductionEngine& engine)
{
    // Unlike NeverEndingNotice, this checks FPP's result alone and not its panel text.
    if (!engine.Result(Scenario::FPP).NeverEnds)
        return "";
    return noticeOf(NeverEndingReasons(engine.Plan(), Scenario::FPP, engine.Calendar().StartYear),
                    PledgeToEndSentence(engine.PledgeNeeded()));
}

std::string PlanNeverEndsWarning(const PlanValues& plan, std::int16_t startYear)
{
    // A copy is put in strategy order so the caller's plan is untouched, while the run, the
    // reasons and the pledge search all see that order.
    PlanValues ordered = plan;
    ApplyStrategyOrder(ordered);
    ReductionEngine engine;
    engine.Open(ordered, startYear);
    if (!engine.RunQuietly(Scenario::FPP).NeverEnds)
        return "";
    // Needed is set by hand so the sentence always appears. An empty Amount from PledgeToEnd gives
    // the "No pledge the program can hold" sentence.
    AmountToEnd pledge;
    pledge.Needed = true;
    pledge.Amount = PledgeToEnd(ordered, startYear);
    return noticeOf(NeverEndingReasons(ordered, Scenario::FPP, startYear), PledgeToEndSentence(pledge));
}

} // namespace pq
