// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/printcommand.h"

#include "cli/cli.h"
#include "core/analysis/analysistable.h"
#include "core/analysis/paymenttoend.h"
#include "core/compare/pledgegoal.h"
#include "core/io/wholefile.h"
#include "core/number/rounding.h"
#include "core/reduction/pledgetoend.h"
#include "core/reduction/reductiontable.h"
#include "core/reports/comparisonreport.h"
#include "core/reports/progressreport.h"
#include "core/reports/schedulereports.h"
#include "core/reports/textreports.h"
#include "core/text/codepage.h"
#include "core/text/outputtext.h"
#include "print/pdfreport.h"
#include "print/reportfonts.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>

#include <sys/mman.h>

namespace pq::cli {

namespace {

// Qt's own notes (a missing runtime folder, font fallbacks) are not the tool's messages:
// only its critical errors reach stderr.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "payquell-cli: %s\n", message.toLocal8Bit().constData());
}

} // namespace

// The PDF writer lays text out with the system's fonts, which takes a GUI application; the
// offscreen platform serves when no display is wanted or there is none.
bool HasRoom(std::size_t bytes)
{
    void* room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    ::munmap(room, bytes);
    return true;
}

void ensureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    qInstallMessageHandler(qtMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "payquell-cli";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process and never destroyed: at exit, Qt's font cache is gone
    // before a static application's destructor would unload the report font.
    static const QGuiApplication* const application = new QGuiApplication(argc, argv);
    (void)application;
}

namespace {

// The comparison window's report as it opens on the plan: the four orders with the plan's
// pledge, and what each dollar buys in the plan's own order up to the default maximum.
std::function<void(ReportCanvas&)> ComparisonReport(const PlanValues& plan, std::int16_t startYear,
                                                    const std::string& date)
{
    auto comparison = std::make_shared<OrderComparison>();
    comparison->Open(plan, startYear);
    const PayoffOrder own = OrderOfStrategy(plan.Strategy);
    auto summary = std::make_shared<ControlTexts>(ReductionTable(comparison->Engine(own)));
    auto rows = std::make_shared<std::vector<ComparisonRow>>(ComparisonRows(*comparison));
    auto sweep = std::make_shared<std::vector<SweepPoint>>(
        SweepUpTo(comparison->Plan(own), startYear, DefaultSweepMaximum(plan.PledgeMoney)));
    const std::int64_t current = wholeDollars64(plan.PledgeMoney) * 100;
    const std::string neverEnds = ComparisonNeverEndingNotice(*comparison);
    return [=](ReportCanvas& canvas) {
        PrintComparisonReport(canvas, {*summary, *rows, OrderTitle(own), *sweep, current, "", date, neverEnds,
                                       &comparison->Plan(own), startYear});
    };
}

// The Progress window's report: each recorded month against the plan and the plan carried on
// from the latest record.
std::function<void(ReportCanvas&)> ProgressReport(const PlanValues& plan, std::int16_t startYear,
                                                  const PlanProgress& progress, const std::string& date)
{
    auto standing = std::make_shared<ProgressStanding>(StandingOf(plan, startYear, progress));
    auto texts = std::make_shared<ControlTexts>();
    if (standing->Reprojection)
        *texts = ReprojectionTexts(*standing->Reprojection);
    return [=](ReportCanvas& canvas) {
        PrintProgressReport(
            canvas, {*standing, standing->Reprojection ? texts.get() : nullptr, plan, startYear, date});
    };
}

} // namespace

const std::vector<std::string>& PrintReportNames()
{
    static const std::vector<std::string> names = {"payment-schedule", "balance",    "summary", "reduction",
                                                   "analysis",         "comparison", "progress"};
    return names;
}

bool IsPrintReport(const std::string& name)
{
    const auto& names = PrintReportNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

int PrintReport(const PrintRequest& request, const PlanRecord& record, const Clock& clock, std::ostream& err)
{
    if (!HasRoom(DrawingRoom)) {
        err << "payquell-cli: not enough memory to make the report; no report is written\n";
        return status::WriteFailed;
    }
    ensureGuiApplication();
    const std::string date = ShortDateText(clock.today());
    // The runs first: nothing is written for a request that cannot be printed.
    std::function<void(ReportCanvas&)> print;

    ReductionEngine engine;
    DebtAnalysis analysis;
    ControlTexts texts;
    PlanValues plan;
    LoadPlanRecord(record, plan);
    plan.CreditorId = request.ordered.CreditorId;
    plan.Changes = request.ordered.Changes;
    if (request.report == "analysis") {
        if (plan.CreditorCount < 1) {
            err << "payquell-cli: the plan has no creditors to analyze\n\n" << UsageText();
            return status::Usage;
        }
        if (request.creditor > plan.CreditorCount) {
            err << "payquell-cli: --creditor must be from 1 to " << plan.CreditorCount
                << " (the plan's creditor count)\n\n"
                << UsageText();
            return status::Usage;
        }
        analysis.Open(plan, request.creditor, static_cast<std::int16_t>(request.startYear));
        analysis.SetPlusAmount(request.plus);
        analysis.RunStandard();
        analysis.RunPlus();
        analysis.RunConst();
        analysis.RunConstPlus();
        texts = AnalysisTable(analysis);
        AddNeverEndingTexts(texts, analysis);
        print = [&](ReportCanvas& canvas) { PrintIndividualAnalysis(canvas, {texts, date}); };
    } else if (request.report == "comparison") {
        print = ComparisonReport(request.fileOrder, static_cast<std::int16_t>(request.startYear), date);
    } else if (request.report == "progress") {
        print = ProgressReport(request.fileOrder, static_cast<std::int16_t>(request.startYear),
                               request.progress, date);
    } else {
        engine.Open(plan, static_cast<std::int16_t>(request.startYear));
        engine.CalcAllScenarios();
        texts = ReductionTable(engine);
        AddNeverEndingTexts(texts, engine);
        const ScheduleReportInput schedule{engine.Schedule(), engine.Plan(),
                                           static_cast<std::int16_t>(request.startYear), date,
                                           engine.Result(Scenario::FPP).NeverEnds};
        if (request.report == "payment-schedule")
            print = [schedule](ReportCanvas& canvas) { PrintPaymentSchedule(canvas, schedule); };
        else if (request.report == "balance")
            print = [schedule](ReportCanvas& canvas) { PrintBalanceReport(canvas, schedule); };
        else if (request.report == "summary")
            print = [&](ReportCanvas& canvas) {
                PrintPayoffSummary(canvas, {engine.Plan(), texts, date, engine.Calendar().StartYear});
            };
        else
            print = [&](ReportCanvas& canvas) { PrintDebtReductionReport(canvas, {texts, date}); };
    }

    // The output's name goes to the file system as the bytes it was given.
    return WriteOutput([&] { WritePdfReport(request.output, print); },
                       "make the report; no report is written", err);
}

int WriteOutput(const std::function<void()>& write, const char* outOfMemory, std::ostream& err)
{
    try {
        write();
    } catch (const FileWriteError& e) {
        err << "payquell-cli: " << TerminalText(e.what()) << "\n";
        return status::WriteFailed;
    } catch (const ReportFontError& e) {
        err << "payquell-cli: " << Cp1252ToUtf8(e.what()) << "\n";
        return status::Failed;
    } catch (const std::bad_alloc&) {
        err << "payquell-cli: not enough memory to " << outOfMemory << "\n";
        return status::WriteFailed;
    } catch (const std::exception& e) {
        err << "payquell-cli: " << Cp1252ToUtf8(e.what()) << "\n";
        return status::WriteFailed;
    }
    return status::Ok;
}

} // namespace pq::cli
