// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts a window shows, by control name ("MP_DebtFreeDate" -> "Jun 2031"): the reports
// that print what a window shows read them from here, so they print exactly its texts.

#include "core/text/texttable.h"

#include <string>
#include <string_view>

namespace pq {

// The table the window's core function returns (ReductionTable, AnalysisTable).
using ControlTexts = TextTable;

// The text of one control. A name the table lacks is a fault of the caller: it throws
// std::out_of_range naming the control, so a report never prints a silent blank for it.
const std::string& TextOf(const ControlTexts& texts, std::string_view control);

} // namespace pq
