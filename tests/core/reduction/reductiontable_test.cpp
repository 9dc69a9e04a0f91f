// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/reductiontable.h"

#include "support/testplan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pq;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

namespace {

std::vector<std::string> namesOf(const TextTable& table)
{
    std::vector<std::string> names;
    for (const auto& row : table.Rows())
        names.push_back(row.first);
    return names;
}

// APR 18, balance 1,000, payment 25, cap 15, from January 2026.
struct CardReduction {
    ReductionEngine engine;
    CardReduction()
    {
        PlanValues plan = emptyPlan(1);
        addCreditor(plan, "Card", 18.0L, 1000.0L, 25.0L, 15.0L);
        plan.PledgeMoney = 10.0L;
        engine.Open(plan, 2026);
    }
    std::string text(const char* name) const { return ReductionTable(engine).Text(name); }
};

TEST(ReductionTable, OneRowPerValuePanelInTheWindowsOrder)
{
    CardReduction card;
    std::vector<std::string> expected = {
        "CDS_NoOfDebts", "CDS_StartMonth",  "CDS_Plan",           "CDS_Strategy",    "CDS_Balance",
        "CDS_Payments",  "CDS_PledgeMoney", "CDS_PmtsPlusPledge", "MP_DebtFreeDate", "MP_MonthsRequired",
        "MP_Yr",         "MP_Mo",           "MP_InterestPaid",    "MP_MoneyPaid"};
    for (const char* x : {"MPP", "FPN", "FPP"})
        for (const char* name : {"_DebtFreeDate", "_MonthsRequired", "_InterestPaid", "_MoneyPaid",
                                 "_MoneySaved", "_YrSaved", "_MoSaved"})
            expected.push_back(std::string(x) + name);
    EXPECT_EQ(namesOf(ReductionTable(card.engine)), expected);
}

// At opening only the summary is filled; each panel fills as its scenario runs, and MP
// alone (as the window runs it on opening) leaves the other panels as they were.
TEST(ReductionTable, PanelsFillRunByRun)
{
    CardReduction card;
    EXPECT_EQ(card.text("CDS_NoOfDebts"), "1");
    EXPECT_EQ(card.text("CDS_StartMonth"), "Jan 2026");
    EXPECT_EQ(card.text("CDS_PmtsPlusPledge"), "$35");
    EXPECT_EQ(card.text("MP_DebtFreeDate"), "");
    EXPECT_EQ(card.text("MP_InterestPaid"), "$");

    card.engine.CalcMP();
    EXPECT_EQ(card.text("MP_DebtFreeDate"), "May 2035");
    EXPECT_EQ(card.text("MP_MonthsRequired"), "113");
    EXPECT_EQ(card.text("MP_Yr"), "9");
    EXPECT_EQ(card.text("MP_Mo"), "5");
    EXPECT_EQ(card.text("MP_InterestPaid"), "$925");
    EXPECT_EQ(card.text("MP_MoneyPaid"), "$1,925");
    EXPECT_EQ(card.text("MPP_MonthsRequired"), "");
    EXPECT_EQ(card.text("MPP_MoneySaved"), "$");

    card.engine.CalcMPP();
    EXPECT_EQ(card.text("MPP_MoneyPaid"), "$1,539");
    EXPECT_EQ(card.text("MPP_MoneySaved"), "$386");
    EXPECT_EQ(card.text("MPP_YrSaved"), "4");
    EXPECT_EQ(card.text("MPP_MoSaved"), "3");
    EXPECT_EQ(card.text("FPP_DebtFreeDate"), "");
}

// The reset of an activation (the return from the Payments & Balances window) empties the
// panels but keeps MP's result: a later run still measures its savings against it.
TEST(ReductionTable, ResetPanelsKeepsTheBaseline)
{
    CardReduction card;
    card.engine.CalcMP();
    card.engine.ResetPanels();
    EXPECT_EQ(card.text("MP_DebtFreeDate"), "");
    EXPECT_EQ(card.text("MP_MoneyPaid"), "$");
    EXPECT_EQ(card.text("CDS_Balance"), "$1,000");
    card.engine.CalcMPP();
    EXPECT_EQ(card.text("MP_MoneyPaid"), "$");
    EXPECT_EQ(card.text("MPP_MoneySaved"), "$386");
}

} // namespace
