#include "cli/printcommand.h"

#include "cli/cli.h"
#include "core/analysis/policies.h"
#include "core/reduction/scenarios.h"
#include "core/reports/schedulereports.h"
#include "core/reports/textreports.h"
#include "core/text/codepage.h"
#include "print/pdfreport.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

namespace pq::cli {

namespace {

// Qt's own notes (a missing runtime folder, font fallbacks) are not the tool's messages:
// only its critical errors reach stderr.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "payquell-cli: %s\n", message.toLocal8Bit().constData());
}

// The PDF writer lays text out with the system's fonts, which takes a GUI application; the
// offscreen platform serves when no display is wanted or there is none.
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
    static QGuiApplication application(argc, argv);
}

class PanelsView : public ReductionView {
public:
    void ShowFigures(Scenario s, const ScenarioFigures& f) override
    {
        panels[static_cast<std::size_t>(s)].Apply(f);
    }
    std::array<ScenarioPanel, ScenarioCount> panels;
};

// The Debt Reduction window's panels after its four runs, by control name.
ControlTexts reductionTexts(const ReductionEngine& engine, const PanelsView& view)
{
    const SummaryTexts summary = SummaryPanelTexts(engine.Totals(), engine.Calendar());
    ControlTexts texts = {{"CDS_NoOfDebts", summary.NoOfDebts},
                          {"CDS_StartMonth", summary.StartMonth},
                          {"CDS_Plan", summary.Plan},
                          {"CDS_Strategy", summary.Strategy},
                          {"CDS_Balance", summary.Balance},
                          {"CDS_Payments", summary.Payments},
                          {"CDS_PledgeMoney", summary.PledgeMoney},
                          {"CDS_PmtsPlusPledge", summary.PmtsPlusPledge}};
    const char* const prefix[] = {"MP", "MPP", "FPN", "FPP"};
    for (std::size_t s = 0; s < ScenarioCount; ++s) {
        const ScenarioPanel& p = view.panels[s];
        const std::string x = prefix[s];
        texts[x + "_DebtFreeDate"] = p.DebtFreeDate;
        texts[x + "_MonthsRequired"] = p.MonthsRequired;
        texts[x + "_Yr"] = p.Yr;
        texts[x + "_Mo"] = p.Mo;
        texts[x + "_InterestPaid"] = p.InterestPaid;
        texts[x + "_MoneyPaid"] = p.MoneyPaid;
        texts[x + "_MoneySaved"] = p.MoneySaved;
        texts[x + "_YrSaved"] = p.YrSaved;
        texts[x + "_MoSaved"] = p.MoSaved;
    }
    return texts;
}

class ResultsView : public AnalysisView {
public:
    void ShowResults(Policy p, const PolicyTexts& t) override { texts[static_cast<std::size_t>(p)] = t; }
    std::array<PolicyTexts, PolicyCount> texts;
};

// The Debt Analysis window's edits and titles after its four runs, by control name.
ControlTexts analysisTexts(const DebtAnalysis& analysis, const ResultsView& view)
{
    const RecordTexts rec = RecordPanelTexts(analysis.Plan(), analysis.Index());
    ControlTexts texts = {{"EditRecordName", rec.Name},      {"EditRecordAPR", rec.Apr},
                          {"EditRecordBal", rec.Balance},    {"EditRecordPmt", rec.Payment},
                          {"EditRecordCap", rec.PaymentCap}, {"EditRecordPmtPct", rec.PaymentPercent}};
    const char* const panel[] = {"StdPanelTitle", "PlusPanelTitle", "ConstPanelTitle", "ConstPlusPanelTitle"};
    const char* const prefix[] = {"Std", "Plus", "Const", "ConstPlus"};
    for (std::size_t k = 0; k < PolicyCount; ++k) {
        texts[panel[k]] = PanelTitle(static_cast<Policy>(k), analysis.PlusAmount());
        const PolicyTexts& t = view.texts[k];
        const std::string x = std::string("Edit") + prefix[k];
        texts[x + "Yr"] = t.Yr;
        texts[x + "Mo"] = t.Mo;
        texts[x + "Payments"] = t.Payments;
        texts[x + "Interest"] = t.Interest;
        texts[x + "Money"] = t.Money;
        if (k == 0) {
            texts[x + "Average"] = t.Average;
        } else {
            texts[x + "MoneySaved"] = t.MoneySaved;
            texts[x + "YrSaved"] = t.YrSaved;
            texts[x + "MoSaved"] = t.MoSaved;
        }
    }
    return texts;
}

} // namespace

const std::vector<std::string>& PrintReportNames()
{
    static const std::vector<std::string> names = {"payment-schedule", "balance", "summary", "reduction",
                                                   "analysis"};
    return names;
}

bool IsPrintReport(const std::string& name)
{
    const auto& names = PrintReportNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

int PrintReport(const PrintRequest& request, const PlanRecord& record, const Clock& clock, std::ostream& err)
{
    ensureGuiApplication();
    const std::string date = ShortDateText(clock.today());
    // The runs first: nothing is written for a request that cannot be printed.
    std::function<void(ReportCanvas&)> print;

    ReductionEngine engine;
    PanelsView panels;
    DebtAnalysis analysis;
    ResultsView results;
    ControlTexts texts;
    if (request.report == "analysis") {
        PlanValues plan;
        LoadPlanRecord(record, plan);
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
        analysis.SetView(&results);
        analysis.Open(record, request.creditor);
        analysis.SetPlusAmount(request.plus);
        analysis.RunStandard();
        analysis.RunPlus();
        analysis.RunConst();
        analysis.RunConstPlus();
        texts = analysisTexts(analysis, results);
        print = [&](ReportCanvas& canvas) { PrintIndividualAnalysis(canvas, {texts, date}); };
    } else {
        engine.SetView(&panels);
        engine.Open(record, static_cast<std::int16_t>(request.startYear));
        engine.SummarizePlan();
        engine.FreeSchedule();
        engine.CalcAllScenarios();
        texts = reductionTexts(engine, panels);
        const ScheduleReportInput schedule{engine.Schedule(), engine.Plan(),
                                           static_cast<std::int16_t>(request.startYear), date};
        if (request.report == "payment-schedule")
            print = [schedule](ReportCanvas& canvas) { PrintPaymentSchedule(canvas, schedule); };
        else if (request.report == "balance")
            print = [schedule](ReportCanvas& canvas) { PrintBalanceReport(canvas, schedule); };
        else if (request.report == "summary")
            print = [&](ReportCanvas& canvas) { PrintPayoffSummary(canvas, {engine.Plan(), texts, date}); };
        else
            print = [&](ReportCanvas& canvas) { PrintDebtReductionReport(canvas, {texts, date}); };
    }

    try {
        WritePdfReport(QFile::decodeName(request.output.c_str()), print);
    } catch (const std::exception& e) {
        err << "payquell-cli: " << Cp1252ToUtf8(e.what()) << "\n";
        return status::WriteFailed;
    }
    return status::Ok;
}

} // namespace pq::cli
