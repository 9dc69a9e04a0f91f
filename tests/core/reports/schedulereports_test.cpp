// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/schedulereports.h"

#include "core/reduction/scenarios.h"
#include "core/text/moneytext.h"
#include "support/recordingcanvas.h"
#include "support/testplan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pq {
namespace {

using Kind = CanvasCall::Kind;
using pq::testing::addCreditor;
using pq::testing::emptyPlan;

// One month of a hand-made schedule: per creditor, its payment and the balance after it.
struct MonthFigures {
    std::vector<std::pair<std::int32_t, std::int32_t>> paymentAndBalance;
};

PayoffSchedule scheduleOf(const std::vector<MonthFigures>& months)
{
    PayoffSchedule schedule;
    for (const MonthFigures& m : months) {
        TScheduleMonth image;
        std::int32_t total = 0;
        for (std::size_t i = 0; i < m.paymentAndBalance.size(); ++i) {
            image.Payments[i + 1] = m.paymentAndBalance[i].first;
            image.Balances[i + 1] = m.paymentAndBalance[i].second;
            total += m.paymentAndBalance[i].second;
        }
        image.Balances[0] = total;
        schedule.AppendScheduleMonth(image);
    }
    return schedule;
}

// A plan of `names` starting in `startMonth`; the report reads only names, count, start
// month, strategy and pledge.
PlanValues planOf(const std::vector<std::string>& names, int startMonth)
{
    PlanValues plan = emptyPlan(startMonth);
    for (const std::string& name : names)
        addCreditor(plan, name, 18.0L, 1000.0L, 100.0L, 15.0L);
    plan.PledgeMoney = 50.0L;
    return plan;
}

struct Printed {
    std::shared_ptr<const Recording> recording;

    // The texts of one printed line: the texts sharing the y of the first text equal to
    // `first` on `page`, from that text on.
    std::vector<std::string> rowOf(const std::string& first, int page = 0, int occurrence = 0) const
    {
        const auto texts = recording->texts();
        int seen = 0;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            if (texts[k].text != first || (page && texts[k].page != page) || seen++ < occurrence)
                continue;
            std::vector<std::string> row;
            for (std::size_t m = k;
                 m < texts.size() && texts[m].y == texts[k].y && texts[m].page == texts[k].page; ++m)
                row.push_back(texts[m].text);
            return row;
        }
        return {};
    }
    int countOf(const std::string& text) const
    {
        int n = 0;
        for (const CanvasText& t : recording->texts())
            n += t.text == text ? 1 : 0;
        return n;
    }
};

Printed print(bool balances, const PayoffSchedule& schedule, const PlanValues& plan, std::int16_t year = 2027,
              RecordingPage page = {})
{
    RecordingCanvas canvas(page);
    const ScheduleReportInput input{schedule, plan, year, "1/15/2027"};
    if (balances)
        PrintBalanceReport(canvas, input);
    else
        PrintPaymentSchedule(canvas, input);
    return {canvas.recording()};
}

using Row = std::vector<std::string>;

TEST(PaymentSchedule, APlanStartingInAprilMarksJanToMarAndEndsInAugust)
{
    // April 2027 to August 2028: 17 months, Card paid off in June 2027.
    std::vector<MonthFigures> months;
    for (int k = 1; k <= 17; ++k) {
        const bool cardOpen = k <= 3;
        months.push_back({{{cardOpen ? 100 : 0, k < 3 ? 300 - 100 * k : 0}, {1200 + k, 20000 - 1000 * k}}});
    }
    const PlanValues plan = planOf({"Card", "Long named loan"}, 4);
    const Printed p = print(false, scheduleOf(months), plan);

    EXPECT_EQ(p.rowOf("2027 Payments"), Row{"2027 Payments"});
    EXPECT_EQ(p.rowOf("Card"),
              (Row{"Card", "***", "***", "***", "100", "100", "100", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(p.rowOf("Long named l"), (Row{"Long named l", "***", "***", "***", "1,201", "1,202", "1,203",
                                            "1,204", "1,205", "1,206", "1,207", "1,208", "1,209"}));
    // The second year: Card's balance reached 0, so it has no row; the schedule ends in
    // August and the last four months are marked.
    EXPECT_EQ(p.rowOf("2028 Payments").size(), 1u);
    EXPECT_EQ(p.countOf("Card"), 1);
    EXPECT_EQ(p.rowOf("Long named l", 0, 1), (Row{"Long named l", "1,210", "1,211", "1,212", "1,213", "1,214",
                                                  "1,215", "1,216", "1,217", "***", "***", "***", "***"}));
    EXPECT_EQ(p.countOf("2029 Payments"), 0);
    EXPECT_EQ(p.recording->jobTitle(), "Payquell - Payment Schedule");
    EXPECT_EQ(p.recording->count(Kind::EndJob), 1);
}

TEST(PaymentSchedule, MonthColumnsEndAtTheirEdgesAndNamesStartAtLeft)
{
    const PlanValues plan = planOf({"Card"}, 1);
    const Printed p = print(false, scheduleOf({{{{25, 0}}}}), plan);
    const PageGeometry g = LandscapeGeometry(6300, 4800, 600, 600);
    const auto card = p.recording->find("Card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->x, g.Left);
    EXPECT_EQ(card->font.style, fontstyle::Regular);
    EXPECT_EQ(card->font.pointSize, 9);
    const auto dec = p.recording->find("Dec");
    ASSERT_TRUE(dec);
    EXPECT_EQ(dec->x + RecordingCanvas::fixedTextWidth(dec->font, "Dec"), g.Right);
    EXPECT_EQ(dec->font.style, fontstyle::Bold | fontstyle::Underline);
    const auto jan = p.recording->find("Jan");
    EXPECT_EQ(jan->x + RecordingCanvas::fixedTextWidth(jan->font, "Jan"), g.Right - 11 * g.ColumnUnit);
    // The block heading three lines under the header's last line, the month names one below.
    const auto heading = p.recording->find("2027 Payments");
    EXPECT_EQ(heading->y, g.Top + 3 * g.LineHeight + 3 * g.LineHeight);
    EXPECT_EQ(jan->y, heading->y + g.LineHeight);
    EXPECT_EQ(card->y, jan->y + g.LineHeight);
}

TEST(ScheduleReports, BothReportsEndWithTheScheduleAndMarkTheMonthsOutsideIt)
{
    // One creditor whose balance never reaches 0, so its row runs to the schedule's end.
    const struct {
        int startMonth;
        int months;
        int blocks;
        int marked; // "***" cells: months of the first year before the start, of the last after the end
    } cases[] = {
        {4, 17, 2, 3 + 4}, // April 2027 to August 2028
        {1, 12, 1, 0},     // ends in December: no extra block
        {4, 21, 2, 3},     // April 2027 to December 2028
        {12, 1, 1, 11},    // one month, December
        {1, 13, 2, 11},    // one month into the second year
    };
    for (bool balances : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(balances ? "balances " : "payments ") + std::to_string(c.startMonth) +
                         "/" + std::to_string(c.months));
            const std::vector<MonthFigures> months(static_cast<std::size_t>(c.months),
                                                   MonthFigures{{{10, 9}}});
            const Printed p = print(balances, scheduleOf(months), planOf({"Card"}, c.startMonth));
            const std::string heading = balances ? " Balances" : " Payments";
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(p.countOf(std::to_string(2027 + k) + heading), k < c.blocks ? 1 : 0) << 2027 + k;
            EXPECT_EQ(p.countOf("***"), c.marked);
            EXPECT_EQ(p.countOf("Card"), c.blocks);
            EXPECT_EQ(p.recording->count(Kind::EndJob), 1);
        }
    }
}

TEST(BalanceReport, RowsEndByTheirOwnRulesAndTheTotalRowNeedsTwoCreditors)
{
    // Jan 2027 start. A paid off in December 2027 (payment in that month), B in March 2028,
    // C runs on to May 2029.
    std::vector<MonthFigures> months;
    for (int k = 1; k <= 29; ++k) {
        const int a = k < 12 ? 1200 - 100 * k : 0;
        const int b = k < 15 ? 1500 - 100 * k : 0;
        const int c = 2900 - 100 * k;
        months.push_back({{{k <= 12 ? 100 : 0, a}, {k <= 15 ? 100 : 0, b}, {100, c}}});
    }
    const PlanValues plan = planOf({"A", "B", "C"}, 1);
    const Printed p = print(true, scheduleOf(months), plan);

    EXPECT_EQ(p.rowOf("A").back(), "0");
    // Paid off in December of the first year: still a row of zeros in the second.
    EXPECT_EQ(p.rowOf("A", 0, 1), (Row{"A", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(p.countOf("A"), 2);
    // Paid off in a later year: no row in the year after.
    EXPECT_EQ(p.countOf("B"), 2);
    EXPECT_EQ(p.rowOf("C", 0, 2),
              (Row{"C", "400", "300", "200", "100", "0", "***", "***", "***", "***", "***", "***", "***"}));
    // Remaining Balance while two or more rows print; in 2029 only C is left.
    EXPECT_EQ(p.countOf("Remaining Balance"), 2);
    EXPECT_EQ(p.rowOf("Remaining Balance"),
              (Row{"Remaining Balance", "5,300", "5,000", "4,700", "4,400", "4,100", "3,800", "3,500",
                   "3,200", "2,900", "2,600", "2,300", "2,000"}));
    const auto total = p.recording->find("Remaining Balance");
    const auto lastRow = p.recording->find("C");
    const int line = LandscapeGeometry(6300, 4800, 600, 600).LineHeight;
    EXPECT_EQ(total->y, lastRow->y + line + line / 2);
    EXPECT_EQ(total->font.style, fontstyle::Bold);
    EXPECT_EQ(p.recording->jobTitle(), "Payquell - Balance Report");
    EXPECT_TRUE(p.recording->find("2029 Balances"));
}

TEST(BalanceReport, OneCreditorHasNoRemainingBalanceRow)
{
    const Printed p = print(true, scheduleOf({{{{100, 50}}}, {{{50, 0}}}}), planOf({"Card"}, 3));
    EXPECT_EQ(p.countOf("Remaining Balance"), 0);
    EXPECT_EQ(p.rowOf("Card"),
              (Row{"Card", "***", "***", "50", "0", "***", "***", "***", "***", "***", "***", "***", "***"}));
}

TEST(ScheduleReports, AFigureTooWideForItsColumnIsPrintedSmallerClearOfItsNeighbour)
{
    // Column unit 407 at 600 dpi. A 9 pt byte is 38 pixels (39 bold), so a cell keeps 369
    // pixels (368 bold): "99,999,999" (380) goes down to 8 pt (34 a byte), the total
    // "199,999,998" (429 bold) to 7 pt (30 a byte bold). Figures that fit keep 9 pt.
    const PayoffSchedule schedule =
        scheduleOf({{{{0, 99999999}, {0, 99999999}}}, {{{100, 1000}, {100, 1000}}}});
    const Printed p = print(true, schedule, planOf({"A", "B"}, 1));
    const PageGeometry g = LandscapeGeometry(6300, 4800, 600, 600);
    const struct {
        const char* text;
        int month;
        int points;
        int style;
    } cases[] = {
        {"99,999,999", 1, 8, fontstyle::Regular}, {"1,000", 2, 9, fontstyle::Regular},
        {"***", 3, 9, fontstyle::Regular},        {"199,999,998", 1, 7, fontstyle::Bold},
        {"2,000", 2, 9, fontstyle::Bold},
    };
    for (const auto& c : cases) {
        const auto cell = p.recording->find(c.text);
        ASSERT_TRUE(cell) << c.text;
        EXPECT_EQ(cell->font.pointSize, c.points) << c.text;
        EXPECT_EQ(cell->font.style, c.style) << c.text;
        const int edge = g.Right - (12 - c.month) * g.ColumnUnit;
        EXPECT_EQ(cell->x + RecordingCanvas::fixedTextWidth(cell->font, c.text), edge) << c.text;
        EXPECT_GT(cell->x, edge - g.ColumnUnit) << c.text; // clear of the column before
    }
    // The next row starts in the row's own size again.
    const auto b = p.recording->find("B");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->font.pointSize, 9);
}

TEST(ScheduleReports, BlocksThatDoNotFitStartANewPageWithTheFullHeader)
{
    // Thirty creditors over five years: each block of 30 rows needs 33 lines, so every
    // block after the first goes on a new page.
    std::vector<std::string> names;
    std::vector<std::pair<std::int32_t, std::int32_t>> figures;
    for (int i = 1; i <= 30; ++i) {
        names.push_back("Creditor " + std::to_string(i));
        figures.push_back({10, 1000});
    }
    const std::vector<MonthFigures> months(60, MonthFigures{figures});
    const Printed p = print(false, scheduleOf(months), planOf(names, 1));
    EXPECT_EQ(p.recording->pageCount(), 5);
    EXPECT_EQ(p.recording->count(Kind::NewPage), 4);
    for (int page = 1; page <= 5; ++page) {
        const auto pageNumber = p.recording->find("Page " + std::to_string(page));
        ASSERT_TRUE(pageNumber) << page;
        EXPECT_EQ(pageNumber->page, page);
        const auto heading = p.recording->find(std::to_string(2026 + page) + " Payments");
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->page, page);
    }
    // Every text stays within the page's bottom.
    const PageGeometry g = LandscapeGeometry(6300, 4800, 600, 600);
    for (const CanvasText& t : p.recording->texts())
        EXPECT_LE(t.y, g.Bottom) << t.text;
}

TEST(ScheduleReports, SmallBlocksShareAPageUntilTheNextWouldPassTheBottom)
{
    // Two creditors, ten years. Line 100, bottom 4680; after the header Y = 660. A block
    // starts on the page while Y + 5 lines + its rows <= 4680.
    // Payment Schedule: rows 2 lines; each block moves Y by 3 + 1 + 1 + 2 = 7 lines, so
    // blocks start at 660, 1360, 2060, 2760, 3460, not at 4160.
    // Balance Report: rows 2 lines + the Remaining Balance row (half a line above it, one
    // line) = 350; each block moves Y by 850: 660, 1510, 2360, 3210, not at 4060.
    const struct {
        bool balances;
        std::vector<int> blockStarts;
        int pages;
    } cases[] = {
        {false, {660, 1360, 2060, 2760, 3460}, 2},
        {true, {660, 1510, 2360, 3210}, 3},
    };
    const std::vector<MonthFigures> months(120, MonthFigures{{{1, 9}, {2, 9}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balances ? "balances" : "payments");
        const Printed p = print(c.balances, scheduleOf(months), planOf({"A", "B"}, 1));
        const std::string heading = c.balances ? " Balances" : " Payments";
        std::vector<int> starts;
        for (const CanvasText& t : p.recording->textsOnPage(1))
            if (t.text.find(heading) != std::string::npos)
                starts.push_back(t.y - 300); // the heading is 3 lines below the block's Y
        EXPECT_EQ(starts, c.blockStarts);
        EXPECT_EQ(p.recording->pageCount(), c.pages);
        const int firstOnPage2 = 2027 + static_cast<int>(c.blockStarts.size());
        EXPECT_EQ(p.recording->find(std::to_string(firstOnPage2) + heading)->page, 2);
        EXPECT_EQ(p.recording->find("Page " + std::to_string(c.pages))->page, c.pages);
    }
}

TEST(ScheduleReports, AnAbortedJobStopsAtOnceAndIsNotEnded)
{
    RecordingCanvas canvas;
    canvas.abortAfterTexts(12);
    const PayoffSchedule schedule = scheduleOf(std::vector<MonthFigures>(36, MonthFigures{{{1, 9}}}));
    const PlanValues plan = planOf({"Card"}, 1);
    PrintPaymentSchedule(canvas, {schedule, plan, 2027, "d"});
    const auto rec = canvas.recording();
    EXPECT_EQ(rec->texts().size(), 12u);
    EXPECT_EQ(rec->count(Kind::EndJob), 0);
    EXPECT_EQ(rec->count(Kind::NewPage), 0);
}

TEST(ScheduleReports, NamesAreThePlansFirstTwelveCharacters)
{
    PlanValues plan = planOf({"Card"}, 1);
    plan.CreditorName[1] = "Mortgage on the house";
    const Printed p = print(false, scheduleOf({{{{1, 0}}}}), plan);
    EXPECT_TRUE(p.recording->find("Mortgage on "));
}

TEST(ScheduleReports, TheEngineSchedulePrintsItsFirstAndLastMonths)
{
    // Through the real engine: a card of 1,000 at 18 % paid 100 a month from October.
    PlanValues plan = emptyPlan(10);
    addCreditor(plan, "Card", 18.0L, 1000.0L, 100.0L, 15.0L);
    ReductionEngine engine;
    engine.Open(plan, 2026);
    engine.CalcFPP();
    const PayoffSchedule& schedule = engine.Schedule();
    ASSERT_GT(schedule.size(), 3u);
    const Printed p = print(false, schedule, engine.Plan(), 2026);
    const Row first = p.rowOf("Card");
    ASSERT_EQ(first.size(), 13u);
    EXPECT_EQ(first[9], "***");
    EXPECT_EQ(first[10], FormatThousands(schedule.Head()->Payments[1]));
}

// A never-ending plan through the real engine: both reports say so on their first page with
// the reasons and the pledge that ends it, print its first ten calendar years and say so, and
// never a pinned figure.
TEST(ScheduleReports, ANeverEndingPlanSaysSoAndPrintsTenYears)
{
    PlanValues plan = emptyPlan(3);
    addCreditor(plan, "Store Card", 24.99L, 1500.0L, 25.0L, 25.0L);
    addCreditor(plan, "Visa", 19.99L, 3000.0L, 45.0L, 25.0L);
    plan.PledgeMoney = 5.0L;
    ReductionEngine engine;
    engine.Open(plan, 2027);
    engine.CalcFPP();
    ASSERT_TRUE(engine.Result(Scenario::FPP).NeverEnds);
    for (const bool balances : {false, true}) {
        RecordingCanvas canvas;
        const ScheduleReportInput input{engine.Schedule(), engine.Plan(), 2027, "1/15/2027", true};
        balances ? PrintBalanceReport(canvas, input) : PrintPaymentSchedule(canvas, input);
        const auto rec = canvas.recording();
        std::vector<std::string> firstPage;
        for (const CanvasText& t : rec->textsOnPage(1))
            firstPage.push_back(t.text);
        const std::string pledge = "$" + std::to_string(*engine.PledgeNeeded().Amount) + ".00";
        for (const std::string& line :
             {std::string(
                  "This plan is never paid off: with the pledge money it still owes after 100 years."),
              std::string("    Store Card: the $25.00 payment does not cover its $31.24 of monthly interest"),
              std::string("    Visa: the $45.00 payment does not cover its $49.97 of monthly interest"),
              "A pledge of " + pledge + " a month would pay it off within 100 years.",
              std::string("The tables show its first 10 years only, to Dec 2036.")})
            EXPECT_NE(std::find(firstPage.begin(), firstPage.end(), line), firstPage.end()) << line;
        const std::string kind = balances ? " Balances" : " Payments";
        EXPECT_TRUE(rec->find("2036" + kind));
        EXPECT_FALSE(rec->find("2037" + kind));
        for (const CanvasText& t : rec->texts())
            EXPECT_EQ(t.text.find("2,147,483,647"), std::string::npos);
    }
}

// Balances that pass the largest figure a cell holds within the ten years: the tables stop
// before the first such month and say where.
TEST(ScheduleReports, ANeverEndingPlanStopsBeforeAPinnedFigure)
{
    PlanValues plan = emptyPlan(1);
    addCreditor(plan, "Giant", 99.0L, 1500000000.0L, 0.0L, 0.0L, 0.0L);
    ReductionEngine engine;
    engine.Open(plan, 2027);
    engine.CalcFPP();
    RecordingCanvas canvas;
    PrintBalanceReport(canvas, {engine.Schedule(), engine.Plan(), 2027, "1/15/2027", true});
    const auto rec = canvas.recording();
    EXPECT_TRUE(rec->find("The tables stop at Apr 2027: after it the figures are too large to print."));
    EXPECT_FALSE(rec->find("2028 Balances"));
    for (const CanvasText& t : rec->texts())
        EXPECT_EQ(t.text.find("2,147,483,647"), std::string::npos);
}

// A plan with planned changes lists them on both reports' first page, in the words of every
// list of changes (one dated before the plan starts says it is not used); a plan without them
// prints no such block.
TEST(ScheduleReports, PlannedChangesAreListedOnTheFirstPage)
{
    PlanValues plan = planOf({"Visa", "Store"}, 4);
    const PayoffSchedule schedule = scheduleOf({{{{100, 900}, {100, 900}}}, {{{100, 800}, {100, 800}}}});
    EXPECT_EQ(print(false, schedule, plan).countOf("Planned changes"), 0);

    plan.Changes = {{ChangeKind::ExtraPayment, {2027, 6}, Real6(1200.0L)},
                    {ChangeKind::RateChange, {2027, 9}, Real6(24.99L), plan.CreditorId[2]},
                    {ChangeKind::PledgeChange, {2027, 4}, Real6(0.0L)}};
    for (const bool balances : {false, true}) {
        SCOPED_TRACE(balances ? "balances" : "payments");
        const Printed p = print(balances, schedule, plan);
        EXPECT_EQ(p.rowOf("Planned changes", 1), Row{"Planned changes"});
        EXPECT_EQ(p.countOf("    Extra payment of $1,200.00 in Jun 2027"), 1);
        EXPECT_EQ(p.countOf("    Store at 24.99% from Sep 2027"), 1);
        EXPECT_EQ(p.countOf("    Pledge of $0.00 from Apr 2027 (before the plan starts: not used)"), 1);
    }
}

} // namespace
} // namespace pq
