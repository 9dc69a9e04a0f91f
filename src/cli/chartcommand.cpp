// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/chartcommand.h"

#include "cli/cli.h"
#include "cli/printcommand.h"
#include "core/chart/chartdata.h"
#include "core/text/codepage.h"
#include "print/chartfile.h"
#include "print/pdfreport.h"

#include <QFile>

namespace pq::cli {

bool IsChartFileName(const std::string& output)
{
    return ChartFileFormatOf(QFile::decodeName(output.c_str())).has_value();
}

int WriteChart(const ChartRequest& request, const PlanValues& plan, const Clock& clock, std::ostream& err)
{
    ensureGuiApplication();
    ReductionEngine engine;
    engine.Open(plan, static_cast<std::int16_t>(request.startYear));
    engine.CalcFPP();
    const ChartData chart = request.scenarios ? ScenarioChartData(engine) : BalanceChartData(engine);
    try {
        WriteChartFile(QFile::decodeName(request.output.c_str()),
                       {chart, engine.Plan(), ShortDateText(clock.today())});
    } catch (const std::exception& e) {
        err << "payquell-cli: " << Cp1252ToUtf8(e.what()) << "\n";
        return status::WriteFailed;
    }
    return status::Ok;
}

} // namespace pq::cli
