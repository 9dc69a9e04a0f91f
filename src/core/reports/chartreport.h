// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Balance Chart report: one landscape page with the header of the schedule reports
// (strategy, title, date, pledge money, page) and the balance chart below it. The chart is
// a picture, which a text canvas cannot draw: the caller paints it into the area it is
// given (the print layer does, with the canvas's painter).

#include "core/chart/chartlayout.h"
#include "core/plan/planrecord.h"
#include "core/reports/reportcanvas.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pq {

struct ChartReportInput {
    const PlanValues& Plan; // strategy and pledge money of the header, its planned changes
    std::string DatePrepared;
    std::int16_t StartYear = 0; // the year the plan starts in, the calendar of its changes
};

// One print job on `canvas`; `paintChart` gets the chart's area in device pixels, from the
// left to the right margin and from below the header to the bottom margin, unless the job
// was aborted. Errors of the canvas are thrown on.
void PrintBalanceChartReport(ReportCanvas& canvas, const ChartReportInput& input,
                             const std::function<void(const ChartRect&)>& paintChart);

} // namespace pq
