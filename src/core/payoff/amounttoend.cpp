// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/payoff/amounttoend.h"

#include "core/number/rounding.h"
#include "core/payoff/guard.h"
#include "core/payoff/monthlyrate.h"
#include "core/text/moneytext.h"

namespace pq {

namespace {

// Every money figure in these texts gets its "$" here, ahead of FormatMoney's text.
std::string money(long double value)
{
    return "$" + FormatMoney(value);
}

// The tail for runs whose payment covers the interest yet stops at NeverEndingGuardMonths, which
// is 1200 months or 100 years.
const char* const withinGuard = " within 100 years";

} // namespace

std::string AmountToEndText(const AmountToEnd& amount)
{
    // Needed is checked first, so a run that ends shows nothing whatever Amount holds; Needed with
    // no Amount means no whole dollar up to MaxAmountToEnd ends the run.
    if (!amount.Needed)
        return "";
    if (!amount.Amount)
        return NotApplicableText;
    return money(static_cast<long double>(*amount.Amount));
}

std::string CreditorCaption(const std::string& name, int slot)
{
    // An empty name and a name of only spaces both give npos, so slot 3 is shown as "Creditor 3".
    if (name.find_first_not_of(' ') == std::string::npos)
        return "Creditor " + std::to_string(slot);
    return name;
}

std::string DebtNeverEndsText(const std::string& caption, long double apr, long double balance,
                              long double payment, bool declining)
{
    // The first month's interest at the monthly rate, rounded to cents: at 18 % the rate is 0.015,
    // so a $1,000.00 balance gives $15.00.
    const long double interest = roundToCents(MonthlyRateOf(apr) * balance);
    // A payment equal to the interest also counts, since the balance then never falls.
    if (payment <= interest)
        return caption + ": the " + money(payment) + " payment does not cover its " + money(interest) +
               " of monthly interest";
    // A falling payment has no single figure to show, so its wording replaces the amount.
    const std::string paid =
        declining ? "the payment falling with its balance" : "the " + money(payment) + " payment";
    return caption + ": " + paid + " does not pay off its " + money(balance) + withinGuard;
}

std::string DebtNeverEndsAfterRateChangeText(const std::string& caption, const std::string& month,
                                             long double payment, long double interest, long double apr)
{
    return caption + ": from " + month + " the " + money(payment) + " payment does not cover its " +
           money(interest) + " of monthly interest at " + TwoDecimalText(apr) + " %";
}

std::string PlanNeverEndsText(long double monthlyMoney)
{
    return "the " + money(monthlyMoney) + " paid each month does not pay off the plan" + withinGuard;
}

std::string NeverEndsLine(const std::vector<std::string>& reasons)
{
    std::string line = "Never ends: ";
    // The separator goes before every reason but the first; with no reasons the line is "Never
    // ends: " alone.
    for (std::size_t k = 0; k < reasons.size(); ++k)
        line += (k ? "; " : "") + reasons[k];
    return line;
}

} // namespace pq
