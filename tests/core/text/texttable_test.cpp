// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/texttable.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pq;

namespace {

// Setting an existing key replaces its text in its first position; keys compare case-sensitively,
// and Text on a missing key throws std::out_of_range.
TEST(TextTable, KeepsTheOrderOfFirstSettingAndReplacesInPlace)
{
    TextTable table;
    table.Set("B", "1");
    table.Set("A", "2");
    table.Set("B", "3");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.Rows()[0], (TextTable::Row{"B", "3"}));
    EXPECT_EQ(table.Rows()[1], (TextTable::Row{"A", "2"}));
    EXPECT_EQ(table.Text("A"), "2");
    EXPECT_TRUE(table.Has("B"));
    EXPECT_FALSE(table.Has("b"));
    EXPECT_THROW(table.Text("C"), std::out_of_range);
}

TEST(TextTable, BuiltFromRowsChangedAndShortened)
{
    // A repeated key in the list keeps its first position with its last text; [] on a new key
    // appends it, += extends existing text, and erasing an absent key does nothing.
    TextTable table = {{"A", "1"}, {"B", "2"}, {"A", "3"}};
    EXPECT_EQ(table.Rows(), (std::vector<TextTable::Row>{{"A", "3"}, {"B", "2"}}));
    table["C"] = "4";
    table["B"] += "5";
    table.erase("A");
    table.erase("none");
    EXPECT_EQ(table.Rows(), (std::vector<TextTable::Row>{{"B", "25"}, {"C", "4"}}));
}

} // namespace
