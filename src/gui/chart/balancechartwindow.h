// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Balance Chart window: the balances of the plan with pledge money month by month as a
// chart (or the total balance of the four scenarios), and the whole schedule as one table,
// on two tabs. Opened from Payments & Balances and from Debt Reduction once its with-pledge
// run has made the schedule. Resizable; its size is kept for the next showing (QSettings).

#include "core/chart/chartdata.h"
#include "core/reduction/scenarios.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

namespace Ui {
class BalanceChartWindow;
}

namespace pq {

class ChartWidget;
class Platform;
class PrintStatusBox;
class ScheduleTableModel;
class ScheduleTableView;

class BalanceChartWindow final : public QDialog {
    Q_OBJECT

public:
    explicit BalanceChartWindow(Platform& platform, QWidget* parent = nullptr);
    ~BalanceChartWindow() override;

    // Shows the window modally on the engine's schedule (after its FPP run) and plan copy;
    // the engine must outlive the showing and is not changed.
    int Open(const ReductionEngine& engine, const QString& planFileTitle);
    // Open in its two halves, for a caller that shows the window itself.
    void prepareShowing(const ReductionEngine& engine, const QString& planFileTitle);
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

    // Handlers.
    void ScenariosBoxClick();
    void ExportBtnClick();
    void CopyBtnClick();
    void PrintBtnClick();
    void HelpBtnClick();

    ChartWidget* chart() const;
    ScheduleTableView* table() const;
    ScheduleTableModel* tableModel() const { return m_model; }

    // Where the window keeps its size between showings.
    static QString SizeKey();

protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showChart();
    // The month's read-out wraps: it keeps room for the most lines any month of the chart
    // needs at the label's width, so stepping through the months never moves the chart.
    void fitReadOut();

    Platform& m_platform;
    std::unique_ptr<Ui::BalanceChartWindow> m_ui;
    ScheduleTableModel* m_model;
    ModalRunner m_runModal = RunModalLoop;
    const ReductionEngine* m_engine = nullptr;
    QString m_planFileTitle;
    std::optional<ChartData> m_scenarios; // worked out when first asked for
    QStringList m_longestReadOuts;        // the read-outs of the months with the most to say
    std::unique_ptr<PrintStatusBox> m_printStatus;
};

} // namespace pq
