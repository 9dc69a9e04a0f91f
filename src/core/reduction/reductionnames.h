// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control names of the Debt Reduction window's value panels: each is the objectName of
// its panel, the row name of ReductionTable, the JSON key of payquell-cli reduce and what the
// reports and the Payments & Balances window read. Use these constants, never the strings.

#include "core/reduction/scenario.h"
#include "core/text/controlname.h"

#include <array>
#include <string_view>
#include <vector>

namespace pq::reductionname {

// The Complete Debt Summary.
inline constexpr std::string_view NoOfDebts = "CDS_NoOfDebts";
inline constexpr std::string_view StartMonth = "CDS_StartMonth";
inline constexpr std::string_view Plan = "CDS_Plan";
inline constexpr std::string_view Strategy = "CDS_Strategy";
inline constexpr std::string_view Balance = "CDS_Balance";
inline constexpr std::string_view Payments = "CDS_Payments";
inline constexpr std::string_view PledgeMoney = "CDS_PledgeMoney";
inline constexpr std::string_view PmtsPlusPledge = "CDS_PmtsPlusPledge";
inline constexpr std::array<std::string_view, 8> Summary = {
    NoOfDebts, StartMonth, Plan, Strategy, Balance, Payments, PledgeMoney, PmtsPlusPledge};

// One scenario's panel: its figures, and what it takes (MP: Yr, Mo) or saves against MP (the
// others: MoneySaved, YrSaved, MoSaved). A name the scenario's panel does not have is empty.
struct ScenarioPanel {
    std::string_view Prefix;
    std::string_view DebtFreeDate, MonthsRequired, Yr, Mo, InterestPaid, MoneyPaid, MoneySaved, YrSaved,
        MoSaved;

    // The panel's names from top to bottom.
    std::vector<std::string_view> Names() const;
};

inline constexpr std::array<ScenarioPanel, ScenarioCount> Scenarios = {{
    {"MP",
     "MP_DebtFreeDate",
     "MP_MonthsRequired",
     "MP_Yr",
     "MP_Mo",
     "MP_InterestPaid",
     "MP_MoneyPaid",
     {},
     {},
     {}},
    {"MPP",
     "MPP_DebtFreeDate",
     "MPP_MonthsRequired",
     {},
     {},
     "MPP_InterestPaid",
     "MPP_MoneyPaid",
     "MPP_MoneySaved",
     "MPP_YrSaved",
     "MPP_MoSaved"},
    {"FPN",
     "FPN_DebtFreeDate",
     "FPN_MonthsRequired",
     {},
     {},
     "FPN_InterestPaid",
     "FPN_MoneyPaid",
     "FPN_MoneySaved",
     "FPN_YrSaved",
     "FPN_MoSaved"},
    {"FPP",
     "FPP_DebtFreeDate",
     "FPP_MonthsRequired",
     {},
     {},
     "FPP_InterestPaid",
     "FPP_MoneyPaid",
     "FPP_MoneySaved",
     "FPP_YrSaved",
     "FPP_MoSaved"},
}};

inline constexpr const ScenarioPanel& Of(Scenario scenario)
{
    return Scenarios[static_cast<std::size_t>(scenario)];
}

// Every value panel in the window's order: the summary, then each scenario top to bottom.
std::vector<std::string_view> AllPanels();

// Each name is its scenario's prefix, "_" and the figure it shows.
constexpr bool SpeltFromParts(const ScenarioPanel& p)
{
    auto part = [&](std::string_view name, std::string_view figure) {
        return name.empty() || IsJoined(name, p.Prefix, "_", figure);
    };
    return part(p.DebtFreeDate, "DebtFreeDate") && part(p.MonthsRequired, "MonthsRequired") &&
           part(p.Yr, "Yr") && part(p.Mo, "Mo") && part(p.InterestPaid, "InterestPaid") &&
           part(p.MoneyPaid, "MoneyPaid") && part(p.MoneySaved, "MoneySaved") && part(p.YrSaved, "YrSaved") &&
           part(p.MoSaved, "MoSaved");
}
static_assert(SpeltFromParts(Scenarios[0]) && SpeltFromParts(Scenarios[1]) && SpeltFromParts(Scenarios[2]) &&
              SpeltFromParts(Scenarios[3]));
static_assert(IsJoined(NoOfDebts, "CDS_", "NoOfDebts") && IsJoined(StartMonth, "CDS_", "StartMonth") &&
              IsJoined(Plan, "CDS_", "Plan") && IsJoined(Strategy, "CDS_", "Strategy") &&
              IsJoined(Balance, "CDS_", "Balance") && IsJoined(Payments, "CDS_", "Payments") &&
              IsJoined(PledgeMoney, "CDS_", "PledgeMoney") &&
              IsJoined(PmtsPlusPledge, "CDS_", "PmtsPlusPledge"));

} // namespace pq::reductionname
