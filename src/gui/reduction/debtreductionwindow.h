// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Debt Reduction window: the plan's summary, the four repayment scenarios side by side,
// the bar graph comparing them by interest cost or by time, and the progress gauge. It runs
// the scenarios on its own copy of the plan and opens the Payments & Balances window on the
// schedule of the run with pledge money.

#include "core/reduction/scenarios.h"
#include "core/text/texttable.h"
#include "gui/kit/panelbinder.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace Ui {
class TNadirIt;
}

namespace pq {

class Platform;
class BalanceChartWindow;
class PrintStatusBox;
class TShowPmt1;

class TNadirIt : public QDialog, public ReductionView {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 632;
    static constexpr int ClientHeight = 453;

    explicit TNadirIt(Platform& platform, QWidget* parent = nullptr);
    ~TNadirIt() override;

    // The window's opening: the plan is copied (in the order the main window sorted it), the
    // start year and the plan file's title taken, the results, bars and graph mode reset,
    // and the window shown modally. Returns when Done, Esc or the close box closes it; the
    // plan is not changed.
    int Open(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle);
    // Open without the showing, for a caller that shows the window itself.
    void prepareShowing(const PlanValues& plan, std::int16_t startYear, const QString& planFileTitle);
    QString titleOf(Scenario scenario) const;
    void showChangesIncluded(const PlanValues& plan, std::int16_t startYear);

    // How the window and the Payments & Balances window are shown modally.
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }
    // The Payments & Balances window of Show Payments; without one, the window makes its own
    // when first needed.
    void setPaymentsViewer(TShowPmt1* viewer) { m_viewer = viewer; }
    // The Balance Chart window of the Balance Chart button (after the with-pledge run), made
    // when first needed.
    BalanceChartWindow* chartWindow();

    const ReductionEngine& engine() const { return m_engine; }
    // What every value panel shows now, by control name, in the window's order (the
    // program's single-byte texts): what the Payments & Balances window and the reports read.
    TextTable panelTexts() const;
    const QString& planFileTitle() const { return m_planFileTitle; }
    bool interestMode() const { return m_interestMode; }

    // Handlers.
    void FormCreate();
    void FormActivate();
    void FormClose();
    void BtnCalcMPClick();
    void BtnCalcMPPClick();
    void BtnCalcFPNClick();
    void BtnCalcFPPClick();
    void BtnShowPmtsClick();
    void BtnChartClick();
    void BtnInterestClick();
    void BtnTimeClick();
    void PrintBtnClick();
    void BitBtn1Click();

    // ReductionView: the engine's progress and figures.
    int GaugeFullWidth() const override;
    int BarAreaHeight(Scenario scenario) const override;
    void SetGauge(int pixels) override;
    void ShowFigures(Scenario scenario, const ScenarioFigures& figures) override;
    void ShowScales(std::int32_t interestScale, std::int32_t monthsScale) override;
    void ShowBars(Scenario scenario, std::int16_t interestBar, std::int16_t timeBar) override;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void connectHandlers();

    // Sets a value panel's text (the program's single-byte text).
    void setPanel(std::string_view name, const std::string& text);
    // During a run: paints the running scenario's panel and the gauge now (see the .cpp).
    void paintProgress(bool force = false);
    void fillSummary();
    void resetScenarioPanels();
    void drawScaleLabels();
    void showBarHeights();
    void setBar(Scenario scenario, int height);
    // The words beside "Never" and the marks in place of the bars of runs that never end.
    void showNeverEnding();
    void setGaugeColour(Scenario scenario);
    void runScenario(QPushButton* button, Scenario scenario);
    QString panelText(std::string_view name) const;
    void nameBar(Scenario scenario);
    void processPendingMessages();

    Platform& m_platform;
    ModalRunner m_runModal = RunModalLoop;
    QLabel* m_neverEnds = nullptr;                     // lblNeverEnds
    std::array<QLabel*, ScenarioCount> m_neverMarks{}; // NeverMark_MP ... in the bar columns
    TShowPmt1* m_viewer = nullptr;
    BalanceChartWindow* m_chartWindow = nullptr;
    ReductionEngine m_engine;
    QString m_withPledgeTitle; // the design's title of the with-pledge panel
    QString m_planFileTitle;
    bool m_interestMode = true;
    bool m_returning = false;
    bool m_running = false; // a scenario is under way: figures are painted at once
    QTimer m_activation;    // FormActivate once the window is on the screen
    Scenario m_runningScenario = Scenario::MP;
    QElapsedTimer m_paintClock;
    static constexpr int ProgressPaintInterval = 16; // ms, about one screen refresh
    // The value panels by control name: what each shows (or, during a run, will show at the
    // next paint), and the caption screen readers hear with it.
    PanelBinder m_panels;
    std::unique_ptr<PrintStatusBox> m_printStatus;

    // The controls of debtreductionwindow.ui, named as the design names them, and the ones
    // the code walks by scenario or by place.
    std::unique_ptr<Ui::TNadirIt> m_ui;
    std::array<QFrame*, ScenarioCount> m_scenarioPanels{}; // MP_Panel, MPP_Panel, FPN_Panel, FPP_Panel
    std::array<QLabel*, 10> m_scaleLabels{};               // lblGraph100 .. lblGraph10
    std::array<QFrame*, ScenarioCount> m_barAreas{};       // MP_Bg, MPC_Bg, ZM_Bg, ZMP_Bg
    std::array<QFrame*, ScenarioCount> m_bars{};           // MP_Fg, MPC_Fg, ZM_Fg, ZMP_Fg
    std::array<QLabel*, ScenarioCount> m_titles{};         // MP_Title, MPP_Title, FPN_Title, FPP_Title
    QLabel* m_runStatus = nullptr;                         // lblRunStatus: a run's end, for screen readers
};

} // namespace pq
