// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the reader of Payquell's own plan file. A file is either refused
// with PlanJsonError (any other exception ends the run) or read into a plan that passes the
// checks of an opened plan and that writing and reading again give back unchanged, progress
// records included; the figures of a tracked plan's progress are then made (for plans with a
// few baselines: each one is a run of the engine).

#include "core/document/planamounts.h"
#include "core/document/plandocument.h"
#include "core/document/planjson.h"
#include "core/progress/progressfigures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

bool samePlan(const pq::PlanValues& a, const pq::PlanValues& b)
{
    if (a.CreditorCount != b.CreditorCount || a.StartMonth != b.StartMonth || a.Strategy != b.Strategy ||
        a.RepaymentPlan != b.RepaymentPlan || a.PledgeMoney.value() != b.PledgeMoney.value())
        return false;
    for (int i = 1; i <= a.CreditorCount; ++i)
        if (a.CreditorName[i].view() != b.CreditorName[i].view() || a.CreditorKind[i] != b.CreditorKind[i] ||
            a.Apr[i].value() != b.Apr[i].value() || a.Balance[i].value() != b.Balance[i].value() ||
            a.Payment[i].value() != b.Payment[i].value() ||
            a.PaymentCap[i].value() != b.PaymentCap[i].value() ||
            a.PayoffRatio[i].value() != b.PayoffRatio[i].value())
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pq::PlanJsonContents read;
    try {
        read = pq::ReadPlanJson(bytes);
    } catch (const pq::PlanJsonError& e) {
        check(std::string_view(e.what()).size() > 0, "a refusal says why");
        return 0;
    }
    const pq::PlanValues& plan = read.values;
    check(plan.CreditorCount >= 0 && plan.CreditorCount <= pq::MaxCreditors, "count in range");
    check(plan.StartMonth >= 1 && plan.StartMonth <= 12, "month in range");
    check(read.startYear >= pq::FirstStartYear && read.startYear <= pq::LastStartYear, "year in range");
    check(plan.Strategy <= 2 && plan.RepaymentPlan <= 1, "strategy and plan in range");
    for (int i = 1; i <= plan.CreditorCount; ++i) {
        check(plan.CreditorKind[i] == pq::kind::CreditCard || plan.CreditorKind[i] == pq::kind::LoanMortgage,
              "kinds of slots in use");
        check(plan.CreditorName[i].size() <= 12, "names fit");
    }
    check(!pq::AmountNoPlanHolds(plan), "amounts a plan holds");
    check(pq::SumsFit(plan), "the totals can be formed");

    const std::string text = pq::PlanJsonText(plan, read.startYear, read.progress);
    pq::PlanJsonContents again;
    try {
        again = pq::ReadPlanJson(text);
    } catch (const pq::PlanJsonError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        check(false, "what was written reads again");
    }
    check(again.startYear == read.startYear, "the year comes back");
    check(samePlan(plan, again.values), "every value comes back");
    check(again.progress == read.progress, "the progress comes back");
    check(pq::PlanJsonText(again.values, again.startYear, again.progress) == text,
          "writing twice gives the same text");

    if (read.progress.Tracking() && read.progress.Baselines.size() <= 4) {
        const pq::ProgressStanding standing = pq::StandingOf(plan, read.startYear, read.progress);
        check(standing.Rows.size() == read.progress.Records.size(), "a row for every record");
        check(standing.Reprojection.has_value() == !read.progress.Records.empty(),
              "a re-projection after a record");
        if (standing.MonthsEarlier)
            check(!pq::DebtFreeShiftText(standing).empty(), "the shift said in words");
    }
    return 0;
}
