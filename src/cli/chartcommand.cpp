// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/chartcommand.h"

#include "cli/cli.h"
#include "cli/printcommand.h"
#include "core/chart/chartdata.h"
#include "core/io/wholefile.h"
#include "core/text/codepage.h"
#include "core/text/outputtext.h"
#include "print/chartfile.h"
#include "print/pdfreport.h"
#include "print/reportfonts.h"

#include <new>

namespace pq::cli {

bool IsChartFileName(const std::string& output)
{
    return ChartFileFormatOf(output).has_value();
}

int WriteChart(const ChartRequest& request, const PlanValues& plan, const Clock& clock, std::ostream& err)
{
    // Memory is checked before anything is drawn or opened, so a shortfall writes no file and
    // returns WriteFailed.
    if (!HasRoom(DrawingRoom)) {
        err << "payquell-cli: not enough memory to draw the chart; no chart is written\n";
        return status::WriteFailed;
    }
    ensureGuiApplication();
    ReductionEngine engine;
    engine.Open(plan, static_cast<std::int16_t>(request.startYear));
    // Only the FPP run is computed before the chart data are taken from the engine, for either
    // kind of chart.
    engine.CalcFPP();
    const ChartData chart = request.scenarios ? ScenarioChartData(engine) : BalanceChartData(engine);
    // The output's name goes to the file system as the bytes it was given.
    return WriteOutput(
        [&] {
            // The file is written inside WriteOutput, whose result is the command's exit status.
            // The phrase passed with it completes the failure message on err.
            WriteChartFile(request.output, {chart, engine.Plan(), ShortDateText(clock.today())});
        },
        "draw the chart; no chart is written", err);
}

} // namespace pq::cli
