// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export… of the payoff schedule, as Payments & Balances and the Balance Chart offer it.

#include <QString>

class QWidget;

namespace pq {

class Platform;
class ReductionEngine;

// Asks for a CSV file (the plan's file name with ".csv" as the suggestion, "schedule.csv"
// for an untitled plan; an existing file is replaced only after the user agrees) and writes
// the schedule of the engine's last with-pledge run to it, whole or not at all, by the rules
// of every file the program writes. A failure beeps and is told in a message: the path, and
// the reason under it.
void ExportScheduleCsv(Platform& platform, QWidget* parent, const ReductionEngine& engine,
                       const QString& planFileTitle);

} // namespace pq
