// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control names of the Debt Analysis window's texts: each is the objectName of its
// control, the row name of AnalysisTable, the JSON key of payquell-cli analyze and what the
// Individual Debt Analysis report reads. Use these constants, never the strings.

#include "core/analysis/policy.h"
#include "core/text/controlname.h"

#include <array>
#include <string_view>
#include <vector>

namespace pq::analysisname {

// The record panel: "Record Number" n "of" m and the creditor.
inline constexpr std::string_view StatusBarIndex = "StatusBarIndex";
inline constexpr std::string_view StatusBarTotal = "StatusBarTotal";
inline constexpr std::string_view RecordName = "EditRecordName";
inline constexpr std::string_view RecordApr = "EditRecordAPR";
inline constexpr std::string_view RecordBalance = "EditRecordBal";
inline constexpr std::string_view RecordPayment = "EditRecordPmt";
inline constexpr std::string_view RecordCap = "EditRecordCap";
inline constexpr std::string_view RecordPaymentPercent = "EditRecordPmtPct";
inline constexpr std::array<std::string_view, 8> Record = {StatusBarIndex, StatusBarTotal,      RecordName,
                                                           RecordApr,      RecordBalance,       RecordPayment,
                                                           RecordCap,      RecordPaymentPercent};

// One policy's panel: its title and its edits. Standard shows the average payment, the others
// what they save against Standard; a name the panel does not have is empty.
struct PolicyPanel {
    std::string_view Prefix;
    std::string_view Title, Yr, Mo, Payments, Interest, Money, Average, MoneySaved, YrSaved, MoSaved;

    // The panel's edits from top to bottom (the title not included).
    std::vector<std::string_view> Edits() const;
};

inline constexpr std::array<PolicyPanel, PolicyCount> Policies = {{
    {"Std",
     "StdPanelTitle",
     "EditStdYr",
     "EditStdMo",
     "EditStdPayments",
     "EditStdInterest",
     "EditStdMoney",
     "EditStdAverage",
     {},
     {},
     {}},
    {"Plus",
     "PlusPanelTitle",
     "EditPlusYr",
     "EditPlusMo",
     "EditPlusPayments",
     "EditPlusInterest",
     "EditPlusMoney",
     {},
     "EditPlusMoneySaved",
     "EditPlusYrSaved",
     "EditPlusMoSaved"},
    {"Const",
     "ConstPanelTitle",
     "EditConstYr",
     "EditConstMo",
     "EditConstPayments",
     "EditConstInterest",
     "EditConstMoney",
     {},
     "EditConstMoneySaved",
     "EditConstYrSaved",
     "EditConstMoSaved"},
    {"ConstPlus",
     "ConstPlusPanelTitle",
     "EditConstPlusYr",
     "EditConstPlusMo",
     "EditConstPlusPayments",
     "EditConstPlusInterest",
     "EditConstPlusMoney",
     {},
     "EditConstPlusMoneySaved",
     "EditConstPlusYrSaved",
     "EditConstPlusMoSaved"},
}};

inline constexpr const PolicyPanel& Of(Policy policy)
{
    return Policies[static_cast<std::size_t>(policy)];
}

// Every text in the window's order: the record, the four titles, then each panel's edits.
std::vector<std::string_view> AllTexts();

// A title is the prefix and "PanelTitle"; an edit is "Edit", the prefix and the figure.
constexpr bool SpeltFromParts(const PolicyPanel& p)
{
    auto edit = [&](std::string_view name, std::string_view figure) {
        return name.empty() || (name.substr(0, 4) == "Edit" && IsJoined(name.substr(4), p.Prefix, figure));
    };
    return IsJoined(p.Title, p.Prefix, "PanelTitle") && edit(p.Yr, "Yr") && edit(p.Mo, "Mo") &&
           edit(p.Payments, "Payments") && edit(p.Interest, "Interest") && edit(p.Money, "Money") &&
           edit(p.Average, "Average") && edit(p.MoneySaved, "MoneySaved") && edit(p.YrSaved, "YrSaved") &&
           edit(p.MoSaved, "MoSaved");
}
static_assert(SpeltFromParts(Policies[0]) && SpeltFromParts(Policies[1]) && SpeltFromParts(Policies[2]) &&
              SpeltFromParts(Policies[3]));
static_assert(IsJoined(RecordName, "EditRecord", "Name") && IsJoined(RecordApr, "EditRecord", "APR") &&
              IsJoined(RecordBalance, "EditRecord", "Bal") && IsJoined(RecordPayment, "EditRecord", "Pmt") &&
              IsJoined(RecordCap, "EditRecord", "Cap") &&
              IsJoined(RecordPaymentPercent, "EditRecord", "PmtPct") &&
              IsJoined(StatusBarIndex, "StatusBar", "Index") &&
              IsJoined(StatusBarTotal, "StatusBar", "Total"));

} // namespace pq::analysisname
