#pragma once
// The texts and graph values of the Debt Reduction window, made from the engine's results.
// The window, the reports and the command-line tool all take their figures from here, so
// every one of them shows the same text for the same plan.

#include "core/reduction/schedule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pq {

enum class Scenario { MP = 0, MPP = 1, FPN = 2, FPP = 3 };
constexpr int ScenarioCount = 4;

// A run that has not paid every debt after this many months stops; it never ends.
constexpr std::int32_t NeverEndingGuardMonths = 1200;

// The guard's texts. A run stopped by the guard shows NeverText as its debt-free date and
// NotApplicableText wherever another of its figures would stand; so does every saving
// measured against (or by) such a run.
inline constexpr const char* NeverText = "Never";
inline constexpr const char* NotApplicableText = "n/a";

// Panel title of each scenario: "Minimum Payment From Statement", ...
std::string ScenarioTitle(Scenario scenario);

// Plan totals of the summary panel, in whole dollars. Sums are held in 64 bits, so thirty
// creditors of a hundred million dollars each still add up.
struct PlanTotals {
    std::int16_t CreditorCount = 0;
    std::int16_t StartMonth = 1;
    std::uint8_t RepaymentPlan = 0;
    std::uint8_t Strategy = 0;
    std::int64_t Pledge = 0;
    std::int64_t TotalBalance = 0;
    std::int64_t TotalPayments = 0;
    std::int64_t PaymentsPlusPledge = 0;
};

struct SummaryTexts {
    std::string NoOfDebts, StartMonth, Plan, Strategy, Balance, Payments, PledgeMoney, PmtsPlusPledge;
};

SummaryTexts SummaryPanelTexts(const PlanTotals& totals, const PlanCalendar& calendar);

// What a finished (or guard-stopped) scenario leaves behind.
struct ScenarioResult {
    bool HasRun = false;
    bool NeverEnds = false;    // stopped by the guard: no zero balance within the limit
    std::int32_t Months = 0;   // months required (the month of the last payment)
    std::int64_t Interest = 0; // whole dollars
    std::int64_t MoneyPaid = 0;
};

// The texts of one scenario panel. Absent items are left as the panel shows them: the time
// required (Yr, Mo) belongs to MP only; the savings come with the final figures of MPP,
// FPN and FPP.
struct ScenarioFigures {
    std::string DebtFreeDate, MonthsRequired, InterestPaid, MoneyPaid;
    std::optional<std::string> Yr, Mo;
    std::optional<std::string> MoneySaved, YrSaved, MoSaved;
};

// What one scenario panel shows. Reset gives the state after the window's activation:
// dates, months, years and months empty, every money value "$". Apply writes the figures a
// run reports, leaving alone what they do not carry.
struct ScenarioPanel {
    std::string DebtFreeDate, MonthsRequired, Yr, Mo, InterestPaid, MoneyPaid, MoneySaved, YrSaved, MoSaved;

    ScenarioPanel() { Reset(); }
    void Reset();
    void Apply(const ScenarioFigures& figures);
};

// Figures shown while a scenario runs: months reached and sums so far.
ScenarioFigures ProgressFigures(Scenario scenario, const PlanCalendar& calendar, std::int32_t months,
                                std::int64_t interest, std::int64_t moneyPaid);

// Figures written when a scenario ends; the savings are measured against the MP baseline.
ScenarioFigures FinalFigures(Scenario scenario, const PlanCalendar& calendar, const ScenarioResult& result,
                             const ScenarioResult& baseline);

// "$" and the comma-grouped whole number. Within the 32-bit range it is FormatDollars;
// beyond it the same grouping continues ($3,000,000,000).
std::string DollarsText(std::int64_t value);

// The value at the top of a graph's scale for v: at least 10, strictly above v, rounded up
// in steps of the second digit's place, at most 9,900,000. A value of 8 digits or more (or
// any value whose scale would pass the cap) gets the cap; a negative value gets 10.
std::int32_t GraphScale(std::int64_t v);

// The ten scale labels from top (100 %) to bottom (10 %): s, s * 9 / 10, ... s / 10, each
// truncated toward zero and grouped by thousands. All empty when s is 0.
std::array<std::string, 10> ScaleLabels(std::int32_t scale);

// "Interest Cost" or "Time in Months".
std::string GraphTitle(bool interestMode);

// A bar's height: areaHeight * value / scale, truncated toward zero. The product is formed
// without overflow; a scale of 0 or less gives 0, a negative value gives 0 and a height
// beyond 16 bits is held at 32767 (the window clips a bar at its column's top anyway).
std::int16_t BarHeight(int areaHeight, std::int64_t value, std::int64_t scale);

// The gauge: `part` of `whole` as pixels of `fullWidth`, rounded half-even, held within
// 0..fullWidth; 0 when whole is 0 or less.
int GaugePixels(long double part, long double whole, int fullWidth);

} // namespace pq
