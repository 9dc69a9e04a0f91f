// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Payments & Balances window: what each creditor is paid and still owes, month by month,
// under the payoff schedule the Debt Reduction window has just computed. Two views, payments
// above and balances below, each 6 creditors by 5 months, each scrolled on its own.

#include "core/reduction/scenarios.h"
#include "core/text/texttable.h"
#include "gui/kit/panelbinder.h"
#include "gui/platform/modalrunner.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class TShowPmt1;
}

namespace pq {

class BalanceChartWindow;
class Platform;
class PrintStatusBox;

class TShowPmt1 : public QDialog {
    Q_OBJECT

public:
    static constexpr int Rows = 6;
    static constexpr int Columns = 5;

    explicit TShowPmt1(Platform& platform, QWidget* parent = nullptr);
    ~TShowPmt1() override;

    // Shows the window modally on the engine's schedule and plan copy, with the Debt
    // Reduction window's panel texts (CDS_NoOfDebts, CDS_Plan, ...) and the plan file's
    // title. The engine must outlive the showing; nothing of it is changed.
    int Open(const ReductionEngine& engine, const TextTable& reductionTexts, const QString& planFileTitle);
    // Open in its two halves, for a caller that shows the window itself.
    void prepareShowing(const ReductionEngine& engine, const TextTable& reductionTexts,
                        const QString& planFileTitle);
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }
    // The Balance Chart window of the Chart button, made when first needed.
    BalanceChartWindow* chartWindow();

    // Handlers.
    void FormCreate();
    void FormActivate();
    void PArrowUpClick();
    void PArrowDnClick();
    void PArrowLClick();
    void PArrowRClick();
    void PArrowLLClick();
    void PArrowRRClick();
    void BArrowUpClick();
    void BArrowDnClick();
    void BArrowLClick();
    void BArrowRClick();
    void BArrowLLClick();
    void BArrowRRClick();
    void BtnCalcMPClick(); // aligns balances to payments
    void BitBtn2Click();   // aligns payments to balances
    void ComboBox1Change();
    void PrintBtnClick();
    void BitBtn3Click();
    void BitBtn1Click();
    void ExportBtnClick();
    void ChartBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum ViewKind { PaymentView = 0, BalanceView = 1 };
    // The title over a view's grid: the payment view's keeps the design's name BalanceTitle,
    // the balance view's Panel3.
    QLabel* viewTitle(ViewKind kind) const;
    // Where a view stands: the plan index of the creditor in data row 1 and the months of
    // its first and last filled columns (always 0 to 4 months apart).
    struct Position {
        int topRow = 1;
        const TScheduleMonth* first = nullptr;
        const TScheduleMonth* last = nullptr;
    };
    // The panels of one view.
    struct View {
        std::array<QLabel*, Rows + 1> names{};                          // Creditor0..6 / BCreditor0..6
        std::array<QLabel*, Rows + 1> firstColumn{};                    // MinPmt0..6 / SBal0..6
        std::array<std::array<QLabel*, Rows + 1>, Columns + 1> cells{}; // [c][r], c 1..5, r 0..6
        Position position;
    };

    void createGrid(ViewKind kind, int top);
    void connectHandlers();

    int creditorCount() const;
    QString creditorName(int k) const;
    void clearView(ViewKind kind);
    void fillFirstColumns(ViewKind kind);
    void fillGrid(ViewKind kind);
    void markPlannedChanges(QLabel* heading, std::int32_t month);
    void refill(ViewKind kind);
    void rowUp(ViewKind kind);
    void rowDown(ViewKind kind);
    void columnLeft(ViewKind kind);
    void columnRight(ViewKind kind);
    void screenLeft(ViewKind kind);
    void screenRight(ViewKind kind);
    void firstMonth(ViewKind kind);
    void lastMonth(ViewKind kind);
    // A view's title takes the focus after the design's tab stops; there the arrows move a
    // row or a month, Page Up and Page Down a screen, Home and End to the first and last month.
    void makeViewKeys();
    bool viewKeyPress(ViewKind kind, int key);
    void nameView(ViewKind kind);
    void align(ViewKind to, ViewKind from);
    void setCell(QLabel* panel, const QString& caption, const QString& text);
    void showNeverEnding();

    // The window's size in its layout file, without the never-ending strip.
    static constexpr int DesignWidth = 610;
    static constexpr int DesignHeight = 452;

    Platform& m_platform;
    ModalRunner m_runModal = RunModalLoop;
    BalanceChartWindow* m_chartWindow = nullptr;
    const ReductionEngine* m_engine = nullptr;
    TextTable m_reductionTexts;
    PanelBinder m_infoPanels; // the plan's row: DebtsPanel, PlanPanel, StrategyPanel, PledgePanel
    std::unique_ptr<PrintStatusBox> m_printStatus;
    QLabel* m_neverEnds = nullptr; // lblNeverEnds, under the buttons while the schedule never ends
    QString m_planFileTitle;
    bool m_printMark = false; // set by a print run: the next activation keeps the views
    std::array<View, 2> m_views;

    // The controls of paymentsviewer.ui, named as the design names them; the grids' panels
    // are made by createGrid and kept in m_views.
    std::unique_ptr<Ui::TShowPmt1> m_ui;
    std::array<QLabel*, Columns + 1> m_balanceOwed{};      // BalOwed0..5
    std::array<std::array<QPushButton*, 6>, 2> m_arrows{}; // LL, L, R, RR, Up, Dn per view
};

} // namespace pq
