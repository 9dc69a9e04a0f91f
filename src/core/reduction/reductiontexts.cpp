// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/reductiontexts.h"

#include "core/number/rounding.h"
#include "core/plan/planrecord.h"
#include "core/text/moneytext.h"

#include <limits>

namespace pq {

std::string ScenarioTitle(Scenario scenario)
{
    switch (scenario) {
    case Scenario::MP: return "Minimum Payment From Statement";
    case Scenario::MPP: return "Minimum Payment Held Constant";
    case Scenario::FPN: return "Payquell Without Pledge $";
    case Scenario::FPP: return "Payquell With Pledge $";
    }
    // This is reached only for a value outside the four enumerators.
    return "";
}

SummaryTexts SummaryPanelTexts(const PlanTotals& totals, const PlanCalendar& calendar)
{
    SummaryTexts t;
    t.NoOfDebts = std::to_string(totals.CreditorCount);
    t.StartMonth = MonthName(calendar.StartMonth) + " " + std::to_string(calendar.StartYear);
    // Any repayment value other than Deferred shows as Immediate.
    t.Plan = totals.RepaymentPlan == repayment::Deferred ? "Deferred" : "Immediate";
    // Any strategy other than Quick or APR shows as Custom.
    switch (totals.Strategy) {
    case strategy::QuickElimination: t.Strategy = "Quick"; break;
    case strategy::AnnualPercentageRate: t.Strategy = "APR"; break;
    default: t.Strategy = "Custom"; break;
    }
    t.Balance = DollarsText(totals.TotalBalance);
    t.Payments = DollarsText(totals.TotalPayments);
    t.PledgeMoney = DollarsText(totals.Pledge);
    t.PmtsPlusPledge = DollarsText(totals.PaymentsPlusPledge);
    return t;
}

void ScenarioPanel::Reset()
{
    // Text fields go blank, and the money fields keep just the "$".
    DebtFreeDate = MonthsRequired = Yr = Mo = YrSaved = MoSaved = "";
    InterestPaid = MoneyPaid = MoneySaved = "$";
}

// The four figures every run has always overwrite. An optional figure replaces its text only when
// present, so for example MPP progress figures leave MoneySaved as it was.
void ScenarioPanel::Apply(const ScenarioFigures& f)
{
    DebtFreeDate = f.DebtFreeDate;
    MonthsRequired = f.MonthsRequired;
    InterestPaid = f.InterestPaid;
    MoneyPaid = f.MoneyPaid;
    if (f.Yr)
        Yr = *f.Yr;
    if (f.Mo)
        Mo = *f.Mo;
    if (f.MoneySaved)
        MoneySaved = *f.MoneySaved;
    if (f.YrSaved)
        YrSaved = *f.YrSaved;
    if (f.MoSaved)
        MoSaved = *f.MoSaved;
}

namespace {

bool isRollOver(Scenario s)
{
    return s == Scenario::FPN || s == Scenario::FPP;
}

// For example, 42 months shows as " 42" for FPN or FPP and "42" for MP.
std::string monthsText(Scenario scenario, std::int32_t months)
{
    // the roll-over panels put one blank before the number
    return (isRollOver(scenario) ? " " : "") + std::to_string(months);
}

} // namespace

ScenarioFigures ProgressFigures(Scenario scenario, const PlanCalendar& calendar, std::int32_t months,
                                std::int64_t interest, std::int64_t moneyPaid)
{
    ScenarioFigures f;
    f.DebtFreeDate = MonthDateText(calendar, months);
    f.MonthsRequired = monthsText(scenario, months);
    f.InterestPaid = DollarsText(interest);
    f.MoneyPaid = DollarsText(moneyPaid);
    // For example, 38 months gives Yr "3" and Mo "2".
    if (scenario == Scenario::MP) {
        f.Yr = std::to_string(months / 12);
        f.Mo = std::to_string(months % 12);
    }
    return f;
}

ScenarioFigures FinalFigures(Scenario scenario, const PlanCalendar& calendar, const ScenarioResult& result,
                             const ScenarioResult& baseline)
{
    ScenarioFigures f;
    // A run that never ends shows Never, and every count and money figure becomes not applicable.
    if (result.NeverEnds) {
        f.DebtFreeDate = NeverText;
        f.MonthsRequired = NotApplicableText;
        f.InterestPaid = NotApplicableText;
        f.MoneyPaid = NotApplicableText;
        if (scenario == Scenario::MP) {
            f.Yr = NotApplicableText;
            f.Mo = NotApplicableText;
        }
    } else {
        f = ProgressFigures(scenario, calendar, result.Months, result.Interest, result.MoneyPaid);
    }
    // Savings are measured against a baseline that ran; without one there is none to show.
    if (scenario == Scenario::MP || !baseline.HasRun)
        return f;
    std::int64_t moneySaved = 0;
    std::int32_t monthsSaved = 0;
    // The builtins return true when a difference does not fit. For example, a baseline of 120
    // months and $30,000 against 84 months and $24,500 saves $5,500, 3 years and 0 months.
    if (result.NeverEnds || baseline.NeverEnds ||
        __builtin_sub_overflow(baseline.MoneyPaid, result.MoneyPaid, &moneySaved) ||
        __builtin_sub_overflow(baseline.Months, result.Months, &monthsSaved)) {
        // A saving that cannot be held (figures of a hand-made file) is not shown either.
        f.MoneySaved = NotApplicableText;
        f.YrSaved = NotApplicableText;
        f.MoSaved = NotApplicableText;
    } else {
        f.MoneySaved = DollarsText(moneySaved);
        // Integer division truncates toward zero, so a loss of 14 months shows as "-1" years and
        // "-2" months.
        f.YrSaved = std::to_string(monthsSaved / 12);
        f.MoSaved = std::to_string(monthsSaved % 12);
    }
    return f;
}

std::string DollarsText(std::int64_t value)
{
    // Values within 32 bits go through FormatDollars; wider values are grouped here.
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        return FormatDollars(static_cast<std::int32_t>(value));
    // Beyond 32 bits: keep grouping by threes from the right.
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    // The minus sign is stripped before grouping and put back after the "$". For example,
    // -5000000000 becomes "$-5,000,000,000".
    if (negative)
        digits.erase(0, 1);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left form a multiple of three; i > 0 stops a leading comma
        // on 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return std::string("$") + (negative ? "-" : "") + grouped;
}

std::string GraphTitle(bool interestMode)
{
    return interestMode ? "Interest Cost" : "Time in Months";
}

std::int16_t BarHeight(int areaHeight, std::int64_t value, std::int64_t scale)
{
    // A zero or negative scale, value or area gives no bar.
    if (scale <= 0 || value <= 0 || areaHeight <= 0)
        return 0;
    constexpr std::int64_t tallest = std::numeric_limits<std::int16_t>::max();
    std::int64_t product = 0;
    // An overflowing product means the bar is taller than an int16 can hold, so it is clamped to
    // 32767.
    if (__builtin_mul_overflow(static_cast<std::int64_t>(areaHeight), value, &product))
        return static_cast<std::int16_t>(tallest);
    // The height is truncated; for example, an area of 200, a value of 30 and a scale of 60 give
    // 100.
    const std::int64_t height = product / scale;
    return static_cast<std::int16_t>(height > tallest ? tallest : height);
}

int GaugePixels(long double part, long double whole, int fullWidth)
{
    // The negated test also catches a NaN whole.
    if (!(whole > 0.0L) || fullWidth <= 0)
        return 0;
    // For example, part 1, whole 4 and width 90 give 22.5, which rounds half-even to 22.
    const long double pixels = roundHalfEven(part * fullWidth / whole);
    if (!(pixels > 0.0L))
        return 0;
    // A part at or above the whole fills the gauge and never exceeds fullWidth.
    if (pixels >= fullWidth)
        return fullWidth;
    return static_cast<int>(pixels);
}

} // namespace pq
