// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/progressreport.h"

#include "core/progress/progress.h"
#include "support/recordingcanvas.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pq {
namespace {

// The plan worked by hand in tests/support/testplan.h, from January 2027 (planned totals
// $2,400 in February, $2,100 in March, $1,800 in April), with an extra payment in September.
PlanValues twoLoans()
{
    PlanValues plan = pq::testing::twoLoansAtZero();
    // A $250 extra payment in September 2027. It appears in the printed change list and in the
    // debt-free month.
    plan.Changes = {{ChangeKind::ExtraPayment, {2027, 9}, 250.0L, 0}};
    return plan;
}

std::shared_ptr<const Recording> printed(const PlanValues& plan, const PlanProgress& progress)
{
    // Reprojection texts are built only when the standing has a reprojection; otherwise a null
    // pointer is passed. The texts live in this scope until printing is done, because only their
    // address is passed.
    const ProgressStanding standing = StandingOf(plan, 2027, progress);
    ControlTexts texts;
    if (standing.Reprojection)
        texts = ReprojectionTexts(*standing.Reprojection);
    RecordingCanvas canvas;
    PrintProgressReport(canvas,
                        {standing, standing.Reprojection ? &texts : nullptr, plan, 2027, "1/15/2028"});
    return canvas.recording();
}

TEST(ProgressReport, PrintsEachRecordedMonthTheCarriedOnPlanAndThePlannedChanges)
{
    const PlanValues plan = twoLoans();
    PlanProgress progress;
    // A baseline must exist before records are kept. The three records total $2,300, $2,100 and
    // $1,900, against planned $2,400, $2,100 and $1,800. That is −$100 ahead, $0 on plan and $100
    // behind (actual minus planned).
    progress.Baselines.push_back(BaselineOf(plan, 2027));
    KeepRecord(progress, RecordOfPlan(plan, {2027, 2}, {Real6(500.0L), Real6(1800.0L)}));
    KeepRecord(progress, RecordOfPlan(plan, {2027, 3}, {Real6(400.0L), Real6(1700.0L)}));
    KeepRecord(progress, RecordOfPlan(plan, {2027, 4}, {Real6(300.0L), Real6(1600.0L)}));
    const auto rec = printed(plan, progress);
    EXPECT_EQ(rec->jobTitle(), "Payquell - Progress Report");
    EXPECT_EQ(rec->orientation(), PageOrientation::Portrait);
    EXPECT_EQ(rec->pageCount(), 1);
    // Each month on one line: the month, the planned and actual totals, the difference and
    // the word for it.
    const std::vector<std::vector<std::string>> lines = {
        {"Feb 2027", "$2,400.00", "$2,300.00", "-$100.00", "ahead"},
        {"Mar 2027", "$2,100.00", "$2,100.00", "$0.00", "on plan"},
        {"Apr 2027", "$1,800.00", "$1,900.00", "$100.00", "behind"},
    };
    for (const auto& line : lines) {
        const std::optional<CanvasText> month = rec->find(line[0]);
        ASSERT_TRUE(month) << line[0];
        // Collects every text at the month's y in drawing order. The exact match means nothing
        // else shares the line and the columns come in this order.
        std::vector<std::string> onLine;
        for (const CanvasText& t : rec->texts())
            if (t.y == month->y)
                onLine.push_back(t.text);
        EXPECT_EQ(onLine, line);
    }
    // May 2027 is the month after the last record, April.
    EXPECT_TRUE(rec->find("Carried On From May 2027"));
    // The $250 of September pays B's last $50 in October either way.
    EXPECT_TRUE(rec->find("On plan: debt-free in Oct 2027"));
    EXPECT_TRUE(rec->find("    Extra payment of $250.00 in Sep 2027"));
}

TEST(ProgressReport, RunsOnToFurtherPagesWithTheColumnHeadsAgain)
{
    PlanValues plan = twoLoans();
    // A $200,000 second loan keeps the records' $190,000 balance going, so 120 months (Jan 2027 to
    // Dec 2036) run past two pages.
    plan.Balance[2] = 200000.0L;
    PlanProgress progress;
    progress.Baselines.push_back(BaselineOf(plan, 2027));
    for (int n = 0; n < 120; ++n)
        KeepRecord(progress, RecordOfPlan(plan, MonthsAfter({2027, 1}, n), {Real6(0.0L), Real6(190000.0L)}));
    const auto rec = printed(plan, progress);
    ASSERT_GT(rec->pageCount(), 2);
    for (int page = 1; page <= rec->pageCount(); ++page) {
        const auto texts = rec->textsOnPage(page);
        const bool months = std::any_of(texts.begin(), texts.end(), [](const CanvasText& t) {
            // A month line is recognized by its text shape: eight characters, a space at index 3,
            // and a year beginning with "20".
            return t.text.size() == 8 && t.text[3] == ' ' && t.text.substr(4, 2) == "20"; // "Mar 2031"
        });
        const bool heads =
            std::any_of(texts.begin(), texts.end(), [](const CanvasText& t) { return t.text == "Month"; });
        // Column heads appear on each page that carries month lines, and always on page 1.
        EXPECT_EQ(heads, months || page == 1) << page;
        for (const CanvasText& t : texts)
            EXPECT_LE(t.y, 6300) << t.text;
    }
    // Each month is printed exactly once, so a page break neither repeats nor drops a row.
    for (int n = 0; n < 120; ++n) {
        const std::string month = ProgressMonthText(MonthsAfter({2027, 1}, n));
        const auto texts = rec->texts();
        EXPECT_EQ(
            std::count_if(texts.begin(), texts.end(), [&](const CanvasText& t) { return t.text == month; }),
            1)
            << month;
    }
}

TEST(ProgressReport, APlanWithoutRecordsSaysSo)
{
    const PlanValues plan = twoLoans();
    PlanProgress progress;
    progress.Baselines.push_back(BaselineOf(plan, 2027));
    const auto rec = printed(plan, progress);
    EXPECT_TRUE(rec->find("No month is recorded yet."));
    // With no records the column heads are not printed at all, only the notice.
    EXPECT_FALSE(rec->find("Month"));
}

} // namespace
} // namespace pq
