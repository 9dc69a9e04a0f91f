// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/planamounts.h"

#include "core/entry/creditorinput.h"

namespace pq {

namespace {

// Why the rate lies outside its bounds, or nothing.
std::optional<std::string> rateProblem(long double apr)
{
    // apr == apr is false only for NaN. It is tested first because NaN fails both comparisons
    // below and would otherwise pass the range test.
    if (!(apr == apr))
        return "is not a number";
    if (apr < 0.0L || apr > LargestApr)
        return "is outside 0 to 100%";
    return std::nullopt;
}

// Why an amount lies outside its bounds, or nothing.
std::optional<std::string> amountProblem(long double amount)
{
    if (!(amount == amount))
        return "is not a number";
    if (amount < 0.0L)
        return "is below zero";
    if (!AmountFitsAList(amount))
        return "is more than a plan can hold";
    return std::nullopt;
}

std::string creditorOf(const PlanValues& plan, int slot)
{
    const std::string name = plan.CreditorName[slot].str();
    const std::string number = std::to_string(slot);
    // A name that is empty or all blanks is shown by number alone, as "Creditor 3".
    if (name.find_first_not_of(' ') == std::string::npos)
        return "Creditor " + number;
    return name + " (creditor " + number + ")";
}

} // namespace

std::optional<std::string> AmountNoPlanHolds(const PlanValues& plan)
{
    // Slots are checked in order and fields in the array's order; only the first problem found is
    // returned.
    for (int i = 1; i <= plan.CreditorCount; ++i) {
        struct Field {
            const char* name;
            std::optional<std::string> problem;
        };
        const Field fields[] = {
            {"Annual Percentage Rate", rateProblem(plan.Apr[i])},
            {"Current Balance", amountProblem(plan.Balance[i])},
            {"Monthly Payment", amountProblem(plan.Payment[i])},
            {"Payment Cap", amountProblem(plan.PaymentCap[i])},
        };
        for (const Field& f : fields)
            if (f.problem)
                return creditorOf(plan, i) + ": the " + f.name + " " + *f.problem + ".";
    }
    return std::nullopt;
}

} // namespace pq
