// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysistexts.h"

#include "core/number/rounding.h"
#include "core/payoff/graphscale.h"
#include "core/text/moneytext.h"

#include <cmath>
#include <limits>

namespace pq {

// The two status-bar texts are always filled, even for a bad slot. For example, slot 0 of a
// 3-creditor plan gives "0" and "3", and every creditor text stays empty. The plan's arrays are
// indexed by the 1-based slot directly.
RecordTexts RecordPanelTexts(const PlanValues& plan, int index)
{
    RecordTexts t;
    t.StatusBarIndex = std::to_string(index);
    t.StatusBarTotal = std::to_string(plan.CreditorCount);
    if (index < 1 || index > plan.CreditorCount)
        return t;
    t.Name = plan.CreditorName[index].str();
    t.Apr = TwoDecimalText(plan.Apr[index]) + "%";
    t.Balance = "$" + FormatMoney(plan.Balance[index]);
    t.Payment = "$" + FormatMoney(plan.Payment[index]);
    t.PaymentCap = "$" + FormatMoney(plan.PaymentCap[index]);
    // The payoff ratio is stored as a fraction and shown as a percent, so 0.025 becomes 2.5 before
    // it is formatted.
    t.PaymentPercent = TwoDecimalText(plan.PayoffRatio[index] * 100.0L) + "%";
    return t;
}

std::string PlusAmountCaption(int plusAmount)
{
    return "$" + std::to_string(plusAmount);
}

// The cases return the four titles. The empty string after the switch is returned only for a value
// outside the four policies.
std::string PanelTitle(Policy policy, int plusAmount)
{
    switch (policy) {
    case Policy::Standard: return "Minimum Payment From Statement";
    case Policy::Plus: return "Minimum Payment Plus " + PlusAmountCaption(plusAmount);
    case Policy::Const: return "Payment Held Constant";
    case Policy::ConstPlus: return "Payment Held Const Plus " + PlusAmountCaption(plusAmount);
    }
    return "";
}

// A run cut off by the guard shows NeverText for the years and n/a for every count and sum,
// because the count is only as far as the guard went. A policy's savings are also n/a when either
// its own run or the Standard run it is measured against never ends. Standard's average is n/a
// only when Standard itself never ends.
PolicyTexts ResultTexts(Policy policy, const PolicyResult& r)
{
    PolicyTexts t;
    if (r.NeverEnds) {
        t.Yr = NeverText;
        t.Mo = t.Payments = t.Interest = t.Money = NotApplicableText;
    } else {
        t.Yr = std::to_string(r.PayoffYears);
        t.Mo = std::to_string(r.PayoffMonths);
        t.Payments = std::to_string(r.TotalPayments);
        t.Interest = "$" + FormatMoney(r.InterestPaid);
        t.Money = "$" + FormatMoney(r.MoneyPaid);
    }
    if (policy == Policy::Standard) {
        t.Average = r.NeverEnds ? NotApplicableText : "$" + FormatMoney(r.AveragePayment);
    } else if (r.NeverEnds || r.BaselineNeverEnds) {
        t.MoneySaved = t.YrSaved = t.MoSaved = NotApplicableText;
    } else {
        t.MoneySaved = "$" + FormatMoney(r.MoneySaved);
        t.YrSaved = std::to_string(r.TimeSavedYears);
        t.MoSaved = std::to_string(r.TimeSavedMonths);
    }
    return t;
}

// Truncates to whole dollars before scaling. A NaN or negative sum is treated as 0. Any sum of
// 2^62 or more goes straight to the top of int64, so the cast below never sees a value out of
// range.
std::int32_t ScaleMaxFor(long double interestPaid)
{
    const long double whole = truncateToward0(interestPaid);
    if (std::isnan(whole) || whole < 0.0L)
        return GraphScale(0);
    if (whole >= 0x1p62L)
        return GraphScale(std::numeric_limits<std::int64_t>::max());
    return GraphScale(static_cast<std::int64_t>(whole));
}

// The test !(interestPaid > 0) also sends NaN to 0. Example: interest 925.26, scale 930 and column
// 198 give 183201.48 / 930 = 196.99, which truncates to 196.
std::int16_t PolicyBarHeight(long double interestPaid, std::int32_t scaleMax, int columnHeight)
{
    if (scaleMax <= 0 || columnHeight <= 0 || !(interestPaid > 0.0L))
        return 0;
    const long double height = truncateToward0(interestPaid * columnHeight / scaleMax);
    constexpr long double tallest = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(height >= tallest ? tallest : height);
}

// The product is formed in 64 bits so a wide gauge cannot overflow. For example, width 300 at 37
// percent gives 300 * 37 / 100 = 111.
int PercentGaugeWidth(int fullWidth, std::int32_t percent)
{
    if (fullWidth <= 0 || percent <= 0)
        return 0;
    if (percent >= 100)
        return fullWidth;
    return static_cast<int>(static_cast<std::int64_t>(fullWidth) * percent / 100);
}

} // namespace pq
