// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reduction/schedulecsv.h"

#include "core/text/codepage.h"
#include "core/text/outputtext.h"

#include <algorithm>

namespace pq {

std::string CsvField(const std::string& text)
{
    // Text that holds none of the four special characters is returned as it is, with no quotes.
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        // Each quote is written twice inside the quotes: a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string ScheduleCsv(const PlanValues& plan, const PayoffSchedule& schedule)
{
    // The count is clamped to 0..MaxCreditors, so a bad count in the plan cannot index past the
    // name arrays or the per-month arrays.
    const int count = std::max<int>(0, std::min<int>(plan.CreditorCount, MaxCreditors));
    std::string out = "Month,Total Balance";
    for (int i = 1; i <= count; ++i) {
        // A name from the plan file carries no control character into the file, and cannot
        // start a formula in a spreadsheet.
        const std::string name = Cp1252ToUtf8(plan.CreditorName[i].str());
        out +=
            ',' + CsvField(CsvCellText(name + " Payment")) + ',' + CsvField(CsvCellText(name + " Balance"));
    }
    out += "\r\n";
    // An empty schedule gives only the header line.
    for (const TScheduleMonth* m = schedule.Head(); m; m = schedule.Next(m)) {
        out += CsvField(CsvCellText(Cp1252ToUtf8(m->DateLabel.str())));
        // The balances and payments are whole-dollar integers. They are written bare, since they
        // never need quoting.
        out += ',' + std::to_string(m->TotalBalance());
        for (int i = 1; i <= count; ++i) {
            const auto k = static_cast<std::size_t>(i);
            out += ',' + std::to_string(m->Payments[k]) + ',' + std::to_string(m->Balances[k]);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace pq
