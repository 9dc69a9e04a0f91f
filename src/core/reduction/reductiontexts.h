// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts and graph values of the Debt Reduction window, made from the engine's results.
// The window, the reports and the command-line tool all take their figures from here, so
// every one of them shows the same text for the same plan.

#include "core/payoff/guard.h"
#include "core/reduction/scenario.h"
#include "core/reduction/schedule.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pq {

// Panel title of each scenario: "Minimum Payment From Statement", ...
std::string ScenarioTitle(Scenario scenario);

struct SummaryTexts {
    std::string NoOfDebts, StartMonth, Plan, Strategy, Balance, Payments, PledgeMoney, PmtsPlusPledge;
};

SummaryTexts SummaryPanelTexts(const PlanTotals& totals, const PlanCalendar& calendar);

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

// Figures written when a scenario ends; the savings are measured against the MP baseline:
// none when the baseline has not run, "n/a" when either run never ends or a saving lies
// beyond the range of the figures.
ScenarioFigures FinalFigures(Scenario scenario, const PlanCalendar& calendar, const ScenarioResult& result,
                             const ScenarioResult& baseline);

// "$" and the comma-grouped whole number. Within the 32-bit range it is FormatDollars;
// beyond it the same grouping continues ($3,000,000,000).
std::string DollarsText(std::int64_t value);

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
