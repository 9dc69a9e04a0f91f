// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysisnames.h"

namespace pq::analysisname {

// Walks the figures from top to bottom and drops the names this panel lacks, so Standard gives six
// edits (ending with Average) and each other panel gives eight (ending with the three savings).
std::vector<std::string_view> PolicyPanel::Edits() const
{
    std::vector<std::string_view> names;
    for (std::string_view name : {Yr, Mo, Payments, Interest, Money, Average, MoneySaved, YrSaved, MoSaved})
        if (!name.empty())
            names.push_back(name);
    return names;
}

// Builds the list as 8 record names, then 4 titles, then 6 + 8 + 8 + 8 edits, 42 in all. The
// titles are taken in a separate loop so that all four come before any edit.
std::vector<std::string_view> AllTexts()
{
    std::vector<std::string_view> names(Record.begin(), Record.end());
    for (const PolicyPanel& panel : Policies)
        names.push_back(panel.Title);
    for (const PolicyPanel& panel : Policies)
        for (std::string_view name : panel.Edits())
            names.push_back(name);
    return names;
}

} // namespace pq::analysisname
