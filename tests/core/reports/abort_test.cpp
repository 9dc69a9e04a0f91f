// SPDX-License-Identifier: GPL-3.0-or-later
// A job aborted from the print manager: whatever report it is and wherever the abort comes
// (before the first text, inside the header, inside a block, right at the end of a page),
// nothing more is drawn, no further page is started and the job is not ended again. The
// reports are fed by the real engine on a plan of thirty creditors, so the year-block
// reports run over several pages.

#include "core/analysis/analysistable.h"
#include "core/analysis/policies.h"
#include "core/reduction/reductiontable.h"
#include "core/reduction/scenarios.h"
#include "core/reports/schedulereports.h"
#include "core/reports/textreports.h"
#include "support/recordingcanvas.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace pq {
namespace {

using Kind = CanvasCall::Kind;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

struct Fixture {
    ReductionEngine engine;
    ControlTexts reduction;
    DebtAnalysis analysis;
    ControlTexts analysisTexts;

    Fixture()
    {
        PlanValues plan = emptyPlan(5);
        for (int i = 1; i <= MaxCreditors; ++i)
            addCreditor(plan, "Creditor " + std::to_string(i), 12.0L + i % 7, 1500.0L + 100.0L * i, 60.0L + i,
                        15.0L);
        plan.PledgeMoney = 40.0L;
        engine.Open(plan, 2027);
        engine.CalcAllScenarios();
        reduction = ReductionTable(engine);
        analysis.Open(plan, 3, 2026);
        analysis.SetPlusAmount(25);
        analysis.RunStandard();
        analysis.RunPlus();
        analysis.RunConst();
        analysis.RunConstPlus();
        analysisTexts = AnalysisTable(analysis);
    }
};

const Fixture& fixture()
{
    static const Fixture f;
    return f;
}

using Report = std::function<void(ReportCanvas&)>;

std::shared_ptr<const Recording> run(const Report& report, int abortAfter = -1)
{
    RecordingCanvas canvas(RecordingPage{6300, 4800, 600, 600});
    if (abortAfter >= 0)
        canvas.abortAfterTexts(abortAfter);
    report(canvas);
    return canvas.recording();
}

TEST(AbortedJob, EveryReportStopsWhereverTheAbortComes)
{
    const Fixture& f = fixture();
    const ScheduleReportInput schedule{f.engine.Schedule(), f.engine.Plan(), 2027, "1/15/2027"};
    const struct {
        const char* name;
        bool severalPages;
        Report report;
    } reports[] = {
        {"payment schedule", true, [&](ReportCanvas& c) { PrintPaymentSchedule(c, schedule); }},
        {"balance report", true, [&](ReportCanvas& c) { PrintBalanceReport(c, schedule); }},
        {"payoff summary", false,
         [&](ReportCanvas& c) {
             PrintPayoffSummary(c, {f.engine.Plan(), f.reduction, "1/15/2027", 2026});
         }},
        {"debt reduction", false,
         [&](ReportCanvas& c) {
             PrintDebtReductionReport(c, {f.reduction, "1/15/2027"});
         }},
        {"debt analysis", false,
         [&](ReportCanvas& c) {
             PrintIndividualAnalysis(c, {f.analysisTexts, "1/15/2027"});
         }},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.name);
        const auto whole = run(r.report);
        ASSERT_EQ(whole->count(Kind::EndJob), 1);
        ASSERT_EQ(whole->pageCount() > 1, r.severalPages) << whole->pageCount();
        const int total = static_cast<int>(whole->texts().size());
        const int firstPage = static_cast<int>(whole->textsOnPage(1).size());
        // 0: before the first text; 2: between the product and its trademark sign; 9: in
        // the header's last line; the end of the first page; a few texts into the second.
        std::set<int> points = {0, 2, 9, firstPage, total - 1};
        if (r.severalPages)
            points.insert(firstPage + 5);
        for (int after : points) {
            SCOPED_TRACE(after);
            const auto rec = run(r.report, after);
            ASSERT_EQ(static_cast<int>(rec->texts().size()), after);
            EXPECT_EQ(rec->count(Kind::EndJob), 0);
            // Nothing is drawn or started after the text that saw the abort.
            int seen = 0;
            for (const CanvasCall& call : rec->calls) {
                if (seen == after) {
                    EXPECT_NE(call.kind, Kind::NewPage);
                    EXPECT_NE(call.kind, Kind::TextOut);
                }
                seen += call.kind == Kind::TextOut ? 1 : 0;
            }
            // The job stays on the page of the last text drawn.
            const auto wholeTexts = whole->texts();
            EXPECT_EQ(rec->pageCount(), after > 0 ? wholeTexts[static_cast<std::size_t>(after - 1)].page : 1);
        }
    }
}

} // namespace
} // namespace pq
