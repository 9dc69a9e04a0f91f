// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Debt Analysis window: one creditor of the plan at a time, the four single-debt payment
// policies run for it and shown side by side in four coloured panels, and an "Interest Cost"
// bar graph of them. The window works on its own copy of the plan and never changes the
// plan; the figures and texts come from the core's DebtAnalysis, the window only shows them
// (its edits through a PanelBinder, by the control names of the core's text table) and
// prints them from the engine, never from its controls.

#include "core/analysis/policies.h"
#include "core/plan/planrecord.h"
#include "core/reports/controltexts.h"
#include "gui/kit/panelbinder.h"
#include "gui/platform/modalrunner.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace Ui {
class TWhatif;
}

namespace pq {

class Platform;
class PrintStatusBox;
class TGetIntDlg;

class TWhatif : public QDialog, private AnalysisView {
    Q_OBJECT

public:
    static constexpr int BarColumnPixels = 198;

    explicit TWhatif(Platform& platform, QWidget* parent = nullptr);
    ~TWhatif() override;

    // The dialog the plus amount is asked with; without one the window makes its own when
    // first needed.
    void setNumberDialog(TGetIntDlg* dialog) { m_numberDialog = dialog; }
    // How the window is shown modally (see ModalRunner).
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

    // Opens the window on creditor `index` (1-based) of the plan handed over by the main
    // window, modally. `planFileTitle` is the plan file's name for the caption, empty for an
    // untitled plan. The plan is copied; the plus amount is the one last used.
    void OpenDebtAnalysis(int index, const PlanValues& plan, std::int16_t startYear,
                          const QString& planFileTitle = QString());

    const DebtAnalysis& analysis() const { return m_analysis; }
    // The texts the window shows, by control name, in the plan's code page, from the engine
    // (the name without its control characters, as the window shows it): what its report
    // prints.
    ControlTexts shownTexts() const;

    // --- Operations ---
    void ShowCreditor();
    void ClearResults(Policy policy);
    void ClearGraph();
    void showNeverEnding();

    // --- Handlers, as the design names them ---
    void FormCreate();
    void FormActivate();
    void btnPrevClick();
    void btnNextClick();
    void BtnCalcStandardClick();
    void BtnCalcPlusClick();
    void BtnCalcConstClick();
    void BtnCalcConstPlusClick();
    void btnPlusAmountClick();
    void PrintBtnClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the runs show (AnalysisView).
    int BarColumnHeight() const override { return BarColumnPixels; }
    void SetGauge(std::int32_t percent) override;
    void ShowResults(Policy policy, const PolicyTexts& texts) override;
    void ScaleGraph(std::int32_t scaleMax, const std::array<std::string, 10>& labels) override;
    void SetBar(Policy policy, std::int16_t height) override;

    void setUpControls();
    void connectHandlers();
    // A run started by one of the calculate buttons.
    void calculate(Policy policy, QPushButton* button);
    // Prev and Next after the index moved.
    void showAndRunStandard();
    void enableCalculateButtons();
    void setGaugeColour(Policy policy);
    void setPlusCaptions();
    // The bar's name for screen readers: its policy and the interest its panel shows.
    void nameBar(Policy policy);
    TGetIntDlg& numberDialog();

    // What a policy's panel has besides its edits (which the binder shows): the panel, its
    // title, its calculate button, its bar and its colour.
    struct PolicyControls {
        QFrame* panel = nullptr;
        QLabel* title = nullptr;
        QPushButton* calculate = nullptr;
        QFrame* bar = nullptr;
        QColor colour;
    };
    PolicyControls& controls(Policy policy) { return m_policies[static_cast<std::size_t>(policy)]; }

    Platform& m_platform;

    QLabel* m_neverEnds = nullptr; // lblNeverEnds, made at the first run
    TGetIntDlg* m_numberDialog = nullptr;
    ModalRunner m_runModal = RunModalLoop;
    DebtAnalysis m_analysis;
    QString m_planFileTitle;
    // Set when the window is opened; the first showing afterwards runs FormActivate.
    bool m_activatePending = false;
    QTimer m_activation; // runs FormActivate once the window is on the screen
    std::array<PolicyControls, PolicyCount> m_policies;
    // The edits of the record and of the four panels, by control name.
    PanelBinder m_panels;

    // The controls of debtanalysiswindow.ui, named as the design names them.
    std::unique_ptr<Ui::TWhatif> m_ui;
    std::unique_ptr<PrintStatusBox> m_printStatus;
    std::array<QLabel*, 10> m_scaleLabels{}; // lblGraph100 ... lblGraph10
};

} // namespace pq
