// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/chartreport.h"

#include "core/reports/changetexts.h"
#include "core/reports/pageframe.h"
#include "core/reports/schedulereports.h"

namespace pq {

void PrintBalanceChartReport(ReportCanvas& canvas, const ChartReportInput& input,
                             const std::function<void(const ChartRect&)>& paintChart)
{
    ReportFrame frame(canvas, ReportKind::BalanceChart, PlanHeaderFacts(input.Plan, input.DatePrepared));
    frame.Begin();
    frame.PageHeader();
    // The plan's planned changes (their months are marked on the chart), the first few in
    // words above it.
    if (!frame.Aborted())
        PrintPlannedChanges(frame, input.Plan, input.StartYear, 4);
    frame.Down(2);
    const PageGeometry& g = frame.Geometry();
    const ChartRect area{static_cast<double>(g.Left), static_cast<double>(frame.Y()),
                         static_cast<double>(g.PrintableWidth()), static_cast<double>(g.Bottom - frame.Y())};
    if (!frame.Aborted() && area.Height > 0)
        paintChart(area);
    frame.End();
}

} // namespace pq
