// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/compare/comparison.h"

#include "core/reduction/pledgetoend.h"
#include "core/reduction/reductiontable.h"
#include "core/text/moneytext.h"

#include <algorithm>
#include <optional>

namespace pq {

// Each engine runs on its own copy of the plan, sorted into that engine's order. Schedule building
// is switched off before Open because the comparison reads only figures. m_open is set only after
// every engine has run all its scenarios, so IsOpen is never true while some engine is still
// unopened.
void OrderComparison::Open(const PlanValues& plan, std::int16_t startYear)
{
    for (const PayoffOrder order : AllPayoffOrders) {
        ReductionEngine& engine = m_engines[index(order)];
        engine.SetBuildsSchedule(false);
        engine.Open(PlanInOrder(plan, order), startYear);
        engine.CalcAllScenarios();
    }
    m_open = true;
}

// Only FPP is run again, in each of the engines. The FPN, MP and MPP results from Open stay as
// they were.
void OrderComparison::SetPledgeMoney(const Real6& pledge)
{
    for (ReductionEngine& engine : m_engines) {
        engine.SetPledgeMoney(pledge);
        engine.CalcFPP();
    }
}

// The empty text after the switch is reached only by a value outside the enum.
std::string ComparedFigureCaption(ComparedFigure figure)
{
    switch (figure) {
    case ComparedFigure::DebtFreeDate: return "Debt Free Date";
    case ComparedFigure::MonthsRequired: return "Months Required";
    case ComparedFigure::InterestPaid: return "Total Interest Paid";
    case ComparedFigure::MoneySaved: return "Money Saved";
    case ComparedFigure::TimeSaved: return "Time Saved";
    }
    return "";
}

namespace {

// The scenario part of a control name, placed between the order's short name and the figure name.
const char* scenarioPrefix(Scenario scenario)
{
    switch (scenario) {
    case Scenario::MP: return "MP";
    case Scenario::MPP: return "MPP";
    case Scenario::FPN: return "FPN";
    case Scenario::FPP: return "FPP";
    }
    return "";
}

// The caption without spaces, for use inside control names.
const char* figureName(ComparedFigure figure)
{
    switch (figure) {
    case ComparedFigure::DebtFreeDate: return "DebtFreeDate";
    case ComparedFigure::MonthsRequired: return "MonthsRequired";
    case ComparedFigure::InterestPaid: return "InterestPaid";
    case ComparedFigure::MoneySaved: return "MoneySaved";
    case ComparedFigure::TimeSaved: return "TimeSaved";
    }
    return "";
}

// The text the Debt Reduction window shows for the figure; the time saved in one text.
std::string cellText(const ScenarioPanel& panel, ComparedFigure figure)
{
    switch (figure) {
    case ComparedFigure::DebtFreeDate: return TrimBlanks(panel.DebtFreeDate);
    case ComparedFigure::MonthsRequired: return TrimBlanks(panel.MonthsRequired);
    case ComparedFigure::InterestPaid: return panel.InterestPaid;
    case ComparedFigure::MoneySaved: return panel.MoneySaved;
    case ComparedFigure::TimeSaved:
        // An empty or not-applicable year text is shown on its own, with no " Yr … Mo" around it.
        // Otherwise, for example, YrSaved "2" and MoSaved "3" give "2 Yr 3 Mo".
        if (panel.YrSaved.empty() || panel.YrSaved == NotApplicableText)
            return panel.YrSaved;
        return panel.YrSaved + " Yr " + panel.MoSaved + " Mo";
    }
    return "";
}

// The figure as a number where smaller is better, or nothing for a run that never ends
// (or a saving measured against one).
std::optional<std::int64_t> score(const ReductionEngine& engine, Scenario scenario, ComparedFigure figure)
{
    const ScenarioResult& run = engine.Result(scenario);
    const ScenarioResult& mp = engine.Result(Scenario::MP);
    // A scenario that has not run or never ends gets no score, so ComparisonRows can never mark it
    // best.
    if (!run.HasRun || run.NeverEnds)
        return std::nullopt;
    switch (figure) {
    case ComparedFigure::DebtFreeDate:
    // The date and the month count are both ranked by the run's number of months.
    case ComparedFigure::MonthsRequired: return run.Months;
    case ComparedFigure::InterestPaid: return run.Interest;
    case ComparedFigure::MoneySaved:
    case ComparedFigure::TimeSaved:
        // Saving more is better: the score is the saving with its sign turned.
        if (!mp.HasRun || mp.NeverEnds)
            return std::nullopt;
        // The saving against MP with its sign turned. For example, if MP paid 10000 and this run
        // paid 8000, the score is 8000 - 10000 = -2000, and a bigger saving gives a lower score.
        // If the subtraction overflows, there is no score.
        std::int64_t lessSaved = 0;
        if (figure == ComparedFigure::MoneySaved
                ? __builtin_sub_overflow(run.MoneyPaid, mp.MoneyPaid, &lessSaved)
                : __builtin_sub_overflow(std::int64_t{run.Months}, std::int64_t{mp.Months}, &lessSaved))
            return std::nullopt;
        return lessSaved;
    }
    return std::nullopt;
}

} // namespace

std::string ComparisonCellName(PayoffOrder order, Scenario scenario, ComparedFigure figure)
{
    return std::string(OrderShortName(order)) + "_" + scenarioPrefix(scenario) + "_" + figureName(figure);
}

std::vector<ComparisonRow> ComparisonRows(const OrderComparison& comparison)
{
    // Rows come in scenario order FPN then FPP. Within each scenario the figures follow
    // AllComparedFigures, which gives ten rows.
    std::vector<ComparisonRow> rows;
    for (const Scenario scenario : {Scenario::FPN, Scenario::FPP})
        for (const ComparedFigure figure : AllComparedFigures) {
            ComparisonRow row;
            row.Run = scenario;
            row.What = figure;
            // Scores are indexed by the order's enum value, the same index as row.Cells, so score
            // k belongs to cell k.
            std::array<std::optional<std::int64_t>, PayoffOrderCount> scores;
            for (const PayoffOrder order : AllPayoffOrders) {
                const std::size_t k = static_cast<std::size_t>(order);
                const ReductionEngine& engine = comparison.Engine(order);
                row.Cells[k].Name = ComparisonCellName(order, scenario, figure);
                row.Cells[k].Text = cellText(engine.Panel(scenario), figure);
                scores[k] = score(engine, scenario, figure);
            }
            // The best is the smallest score present. If no order has a score, best stays empty.
            std::optional<std::int64_t> best;
            for (const auto& s : scores)
                if (s && (!best || *s < *best))
                    best = s;
            // Every order equal to the minimum is marked best. An empty score never equals an
            // engaged best, and with no best at all no cell is marked.
            for (std::size_t k = 0; k < scores.size(); ++k)
                row.Cells[k].Best = best && scores[k] == best;
            // AllSame holds only when every cell is best. So if all four runs never end, AllSame
            // is false, because no cell is best.
            row.AllSame = std::all_of(row.Cells.begin(), row.Cells.end(),
                                      [](const ComparisonCell& cell) { return cell.Best; });
            rows.push_back(row);
        }
    return rows;
}

TextTable ComparisonTable(const std::vector<ComparisonRow>& rows)
{
    // Cell names differ by order, scenario and figure, so no Set call overwrites another cell's
    // text.
    TextTable table;
    for (const ComparisonRow& row : rows)
        for (const ComparisonCell& cell : row.Cells)
            table.Set(cell.Name, cell.Text);
    return table;
}

std::string ComparisonCellCaption(PayoffOrder order, Scenario scenario, ComparedFigure figure)
{
    // Any scenario other than FPP reads as "without pledge".
    return OrderTitle(order) + (scenario == Scenario::FPP ? ", with pledge, " : ", without pledge, ") +
           ComparedFigureCaption(figure);
}

std::string ComparisonCellDescription(const ComparisonRow& row, PayoffOrder order)
{
    // An empty cell text reads "none". A tied row's remark replaces the "best" remark, so a row
    // where all orders tie does not call every cell best.
    const ComparisonCell& cell = row.Cells[static_cast<std::size_t>(order)];
    std::string text =
        ComparisonCellCaption(order, row.Run, row.What) + ": " + (cell.Text.empty() ? "none" : cell.Text);
    if (row.AllSame)
        text += std::string(", ") + AllOrdersSameText;
    else if (cell.Best)
        text += ", the best of the four orders";
    return text;
}

bool AllOrdersSame(const std::vector<ComparisonRow>& rows)
{
    // An empty list gives false, so a comparison with no rows never claims that the orders tie.
    return !rows.empty() &&
           std::all_of(rows.begin(), rows.end(), [](const ComparisonRow& row) { return row.AllSame; });
}

std::string ComparisonNeverEndingNotice(const OrderComparison& comparison)
{
    // Nothing is said before Open, because the engines have no results yet.
    if (!comparison.IsOpen())
        return "";
    // withoutPledge becomes true if the FPN run of any order never ends. withPledge collects each
    // order whose FPP run never ends.
    bool withoutPledge = false;
    std::vector<PayoffOrder> withPledge;
    for (const PayoffOrder order : AllPayoffOrders) {
        const ReductionEngine& engine = comparison.Engine(order);
        withoutPledge = withoutPledge || engine.Result(Scenario::FPN).NeverEnds;
        if (engine.Result(Scenario::FPP).NeverEnds)
            withPledge.push_back(order);
    }
    if (!withoutPledge && withPledge.empty())
        return "";
    // The debts that never end are the same in every order; the plan's own order names them.
    const Scenario cause = withPledge.empty() ? Scenario::FPN : Scenario::FPP;
    std::string notice = "Never paid off:";
    for (const std::string& reason :
         NeverEndingReasons(comparison.Plan(PayoffOrder::Custom), cause, comparison.Calendar().StartYear))
        notice += "\n" + reason;
    // Only runs without pledge money fail here, so one sentence covers every order.
    if (withPledge.empty()) {
        notice +=
            "\nWithout pledge money it is never paid off; the pledge money shown ends it in every order.";
        return notice;
    }
    for (const PayoffOrder order : withPledge) {
        std::string sentence = PledgeToEndSentence(comparison.Engine(order).PledgeNeeded());
        // The first letter is shifted down by the ASCII distance between 'A' and 'a', so the
        // sentence reads on after the order's title and colon. This expects the sentence to start
        // with a capital letter.
        if (!sentence.empty())
            sentence.front() = static_cast<char>(sentence.front() - 'A' + 'a');
        notice += "\n" + OrderTitle(order) + ": " + sentence;
    }
    return notice;
}

} // namespace pq
