// SPDX-License-Identifier: GPL-3.0-or-later
// Runs whole plans through the engine, as the windows and payquell-cli do: the strategy's
// ordering, the four debt-reduction scenarios in an order the input picks, the payoff
// schedule, and the four payoff policies for every creditor, with the texts of both windows.
// The first 1916 bytes of the input are the plan record (short inputs are filled with zero
// bytes, and the tag is set, so every input passes the file check); the bytes after it pick
// the order of the runs, the plus amount and the start year. Aborts on an inconsistency; the
// sanitizers abort on undefined behaviour.

#include "core/analysis/analysistable.h"
#include "core/analysis/policies.h"
#include "core/payoff/guard.h"
#include "core/plan/ordering.h"
#include "core/plan/planrecord.h"
#include "core/reduction/reductiontable.h"
#include "core/reduction/scenarios.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

// The bytes after the record, read one at a time; zero once they run out.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Every text a window shows stays short, and no figure shows "nan" or "inf" (the creditor's
// name, shown as it was typed, may say anything).
void checkTexts(const pq::TextTable& table)
{
    for (const auto& [name, text] : table.Rows()) {
        check(text.size() < 80, "a window text stays short");
        if (name == "EditRecordName")
            continue;
        check(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos,
              "no figure shows a value that is not a number");
    }
}

// What ordering may do: move whole creditors, never lose, add or change one.
void checkOrdering(const pq::PlanValues& before, const pq::PlanValues& after)
{
    check(after.CreditorCount == before.CreditorCount, "ordering keeps the count");
    std::map<std::string, int> seen;
    auto key = [](const pq::PlanValues& p, int i) {
        return std::string(p.CreditorName[i].view()) + '|' + std::to_string(double(p.Apr[i].value())) + '|' +
               std::to_string(double(p.Balance[i].value())) + '|' +
               std::to_string(double(p.Payment[i].value())) + '|' + std::to_string(p.CreditorKind[i]);
    };
    for (int i = 1; i <= before.CreditorCount; ++i)
        ++seen[key(before, i)];
    for (int i = 1; i <= after.CreditorCount; ++i)
        --seen[key(after, i)];
    for (const auto& [k, n] : seen)
        check(n == 0, "ordering moves whole creditors");
    for (int i = 2; i <= after.CreditorCount; ++i) {
        if (after.Strategy == pq::strategy::AnnualPercentageRate)
            check(after.Apr[i - 1].value() >= after.Apr[i].value(), "highest rate first");
        else if (after.Strategy == pq::strategy::QuickElimination)
            check(after.PayoffRatio[i - 1].value() >= after.PayoffRatio[i].value(), "highest ratio first");
    }
}

void runScenarios(const pq::PlanValues& plan, Choices& choices)
{
    const auto year = static_cast<std::int16_t>(1900 + choices.next() % 200);
    pq::ReductionEngine engine;
    engine.Open(plan, year);
    // Any order of the buttons, a scenario now and then twice: each run is complete in itself.
    std::array<pq::Scenario, 4> order{pq::Scenario::MP, pq::Scenario::MPP, pq::Scenario::FPN,
                                      pq::Scenario::FPP};
    std::rotate(order.begin(), order.begin() + choices.next() % 4, order.end());
    if (choices.next() & 1)
        std::swap(order[1], order[2]);
    for (pq::Scenario s : order)
        engine.Calc(s);
    if (choices.next() & 1)
        engine.Calc(order[0]);
    checkTexts(pq::ReductionTable(engine));

    for (pq::Scenario s : order) {
        const pq::ScenarioResult& r = engine.Result(s);
        check(r.HasRun, "every scenario ran");
        check(r.Months >= 0 && r.Months <= pq::NeverEndingGuardMonths, "months within the guard");
    }

    // The schedule: one record per month of the last FPP run, walked both ways.
    const pq::PayoffSchedule& schedule = engine.Schedule();
    const pq::ScenarioResult& fpp = engine.Result(pq::Scenario::FPP);
    check(schedule.size() <= static_cast<std::size_t>(pq::NeverEndingGuardMonths),
          "schedule within the guard");
    if (!fpp.NeverEnds)
        check(schedule.size() == static_cast<std::size_t>(fpp.Months), "a record per month");
    std::size_t forward = 0;
    for (const pq::TScheduleMonth* m = schedule.Head(); m; m = schedule.Next(m)) {
        ++forward;
        check(m->Payments[0] == 0, "no payment at index 0");
        check(m->DateLabel.size() <= 8, "date label fits");
    }
    std::size_t backward = 0;
    for (const pq::TScheduleMonth* m = schedule.Tail(); m; m = schedule.Prev(m))
        ++backward;
    check(forward == schedule.size() && backward == schedule.size(), "the schedule walks whole");
    (void)pq::MonthDateText(engine.Calendar(), static_cast<std::int32_t>(schedule.size()));
}

void runPolicies(const pq::PlanValues& plan, Choices& choices)
{
    const int plus = (choices.next() << 8 | choices.next()) % (pq::DebtAnalysis::MaxPlusAmount + 1);
    std::array<pq::Policy, 4> order{pq::Policy::Standard, pq::Policy::Plus, pq::Policy::Const,
                                    pq::Policy::ConstPlus};
    std::rotate(order.begin(), order.begin() + choices.next() % 4, order.end());
    pq::DebtAnalysis analysis;
    for (int k = 1; k <= plan.CreditorCount; ++k) {
        analysis.Open(plan, k, 2026);
        analysis.SetPlusAmount(plus);
        for (pq::Policy p : order)
            analysis.Run(p);
        checkTexts(pq::AnalysisTable(analysis));
        for (pq::Policy p : order) {
            const pq::PolicyResult& r = analysis.Result(p);
            check(analysis.HasRun(p), "every policy ran");
            // No payment at all when the first month's figures already overflow.
            check(r.TotalPayments >= 0 && r.TotalPayments <= pq::NeverEndingGuardMonths,
                  "payments within the guard");
            check(r.TotalPayments > 0 || r.NeverEnds, "a run without payments never ends");
            check(analysis.BarHeight(p) >= 0, "bars are not negative");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pq::PlanRecord record;
    std::copy_n(data, std::min(size, pq::PlanRecordSize), record.Bytes.begin());
    record.Bytes[pq::offset::FileTag] = 'P';
    record.Bytes[pq::offset::FileTag + 1] = 'Q';
    record.Bytes[pq::offset::FileTag + 2] = 'L';
    Choices choices(data + std::min(size, pq::PlanRecordSize), size - std::min(size, pq::PlanRecordSize));

    // As the main window and payquell-cli do: load, order by the strategy, hand over.
    pq::PlanValues loaded;
    pq::LoadPlanRecord(record, loaded);
    pq::PlanValues ordered = loaded;
    pq::ApplyStrategyOrder(ordered);
    checkOrdering(loaded, ordered);
    pq::StorePlanRecord(ordered, record);
    pq::PlanValues plan;
    pq::LoadPlanRecord(record, plan);

    runScenarios(plan, choices);
    runPolicies(plan, choices);
    return 0;
}
