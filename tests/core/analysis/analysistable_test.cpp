// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysistable.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

// APR 18, balance 1,000, payment 25, cap 15, as the second of two creditors.
struct CardAnalysis {
    DebtAnalysis analysis;
    CardAnalysis()
    {
        PlanValues plan = emptyPlan();
        addCreditor(plan, "Loan", 6.0L, 500.0L, 50.0L, 50.0L);
        addCreditor(plan, "Card", 18.0L, 1000.0L, 25.0L, 15.0L);
        analysis.Open(plan, 2, 2026);
    }
    std::string text(const char* name) const { return AnalysisTable(analysis).Text(name); }
};

TEST(AnalysisTable, OneRowPerEditAndTitleInTheWindowsOrder)
{
    CardAnalysis card;
    std::vector<std::string> expected = {
        "StatusBarIndex",  "StatusBarTotal",      "EditRecordName",   "EditRecordAPR", "EditRecordBal",
        "EditRecordPmt",   "EditRecordCap",       "EditRecordPmtPct", "StdPanelTitle", "PlusPanelTitle",
        "ConstPanelTitle", "ConstPlusPanelTitle", "EditStdYr",        "EditStdMo",     "EditStdPayments",
        "EditStdInterest", "EditStdMoney",        "EditStdAverage"};
    for (const char* x : {"Plus", "Const", "ConstPlus"})
        for (const char* name :
             {"Yr", "Mo", "Payments", "Interest", "Money", "MoneySaved", "YrSaved", "MoSaved"})
            expected.push_back(std::string("Edit") + x + name);
    const TextTable table = AnalysisTable(card.analysis);
    std::vector<std::string> names;
    for (const auto& row : table.Rows())
        names.push_back(row.first);
    EXPECT_EQ(names, expected);
}

// The record panel is filled at once; Standard alone (as the window runs it on opening)
// fills its panel and leaves the three others empty.
TEST(AnalysisTable, PanelsFillRunByRun)
{
    CardAnalysis card;
    EXPECT_EQ(card.text("StatusBarIndex"), "2");
    EXPECT_EQ(card.text("StatusBarTotal"), "2");
    EXPECT_EQ(card.text("EditRecordName"), "Card");
    EXPECT_EQ(card.text("EditRecordBal"), "$1,000.00");
    EXPECT_EQ(card.text("PlusPanelTitle"), "Minimum Payment Plus $5");
    EXPECT_EQ(card.text("EditStdYr"), "");

    card.analysis.RunStandard();
    EXPECT_EQ(card.text("EditStdYr"), "9");
    EXPECT_EQ(card.text("EditStdMo"), "5");
    EXPECT_EQ(card.text("EditStdPayments"), "113");
    EXPECT_EQ(card.text("EditStdInterest"), "$925.26");
    EXPECT_EQ(card.text("EditStdAverage"), "$17.03");
    EXPECT_EQ(card.text("EditConstPayments"), "");
    EXPECT_EQ(card.text("EditPlusMoneySaved"), "");

    card.analysis.RunConst();
    EXPECT_EQ(card.text("EditConstPayments"), "62");
    EXPECT_EQ(card.text("EditConstMoneySaved"), "$386.60");
}

// A new plus amount retitles Plus and ConstPlus and empties their panels (their figures
// were made with the old amount); the same amount again changes nothing. A new creditor
// empties every panel.
TEST(AnalysisTable, PlusAmountAndCreditorChangesEmptyWhatTheyInvalidate)
{
    CardAnalysis card;
    card.analysis.SetPlusAmount(20);
    for (Policy p : {Policy::Standard, Policy::Plus, Policy::Const, Policy::ConstPlus})
        card.analysis.Run(p);
    EXPECT_EQ(card.text("EditPlusPayments"), "35");
    card.analysis.SetPlusAmount(20);
    EXPECT_EQ(card.text("EditConstPlusPayments"), "28");

    card.analysis.SetPlusAmount(7);
    EXPECT_EQ(card.text("ConstPlusPanelTitle"), "Payment Held Const Plus $7");
    EXPECT_EQ(card.text("EditPlusPayments"), "");
    EXPECT_EQ(card.text("EditConstPlusMoneySaved"), "");
    EXPECT_EQ(card.analysis.BarHeight(Policy::Plus), 0);
    EXPECT_EQ(card.text("EditConstPayments"), "62");
    EXPECT_EQ(card.text("EditStdPayments"), "113");

    card.analysis.SetIndex(1);
    EXPECT_EQ(card.text("EditRecordName"), "Loan");
    EXPECT_EQ(card.text("EditStdPayments"), "");
    EXPECT_EQ(card.text("EditConstPayments"), "");
}

} // namespace
