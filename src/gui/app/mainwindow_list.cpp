// SPDX-License-Identifier: GPL-3.0-or-later
// The creditor list commands of the main window. While the list is edited the grid's text is
// the authority: a command writes cell text and then rebuilds the plan's slots from the whole
// grid, or changes the slots and refills the grid from them.

#include "gui/app/mainwindow.h"

#include "core/text/moneytext.h"
#include "gui/analysis/debtanalysiswindow.h"
#include "gui/entry/creditordialog.h"
#include "gui/platform/platform.h"
#include "gui/reduction/debtreductionwindow.h"

#include <QTableWidget>

#include <algorithm>

namespace pq {

namespace {

const QString MaximumEntriesText =
    QStringLiteral("The maximum number of entries has already been reached.  You can't enter any more.");

// A number cell's text as the plan's code page holds it; the cells hold digits, commas,
// spaces and a point only.
std::string cellBytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

// Row r of the grid from the creditor dialog's values.
void writeCreditorRow(TMainForm& form, int row, const CreditorFields& fields)
{
    form.setCellText(1, row, fields.name);
    form.setCellText(2, row, TMainForm::aprCellText(fields.apr));
    form.setCellText(3, row, TMainForm::moneyCellText(fields.balance));
    form.setCellText(4, row, TMainForm::moneyCellText(fields.payment));
    form.setCellText(5, row, TMainForm::moneyCellText(fields.cap));
}

void copyRow(TMainForm& form, int from, int to)
{
    for (int column = 0; column < TMainForm::GridColumns; ++column)
        form.setCellText(column, to, form.cellText(column, from));
}

void exchangeRows(TMainForm& form, int a, int b)
{
    for (int column = 0; column < TMainForm::GridColumns; ++column) {
        const QString textOfA = form.cellText(column, a);
        form.setCellText(column, a, form.cellText(column, b));
        form.setCellText(column, b, textOfA);
    }
}

} // namespace

// ---- Helpers ----------------------------------------------------------------------------

TCreditorInfo& TMainForm::creditorDialog()
{
    if (!m_creditorInfo)
        m_creditorInfo = new TCreditorInfo(m_platform, this);
    return *m_creditorInfo;
}

// The selected row, kept within the list: the selection guard keeps it there, and should the
// selection rest below the list after all, a command acts on the last creditor rather than
// on an unused row.
int TMainForm::currentCreditorRow() const
{
    return std::min<int>(selectedRow(), std::max(0, plan().CreditorCount - 1));
}

void TMainForm::rebuildFromGrid()
{
    try {
        ReadGridIntoPlan();
        UpdateTotals();
    } catch (const Real6Overflow& overflow) {
        tellOverflow(overflow);
    }
}

// Only a plan file can bring amounts too large to total; the creditor dialog refuses them.
void TMainForm::tellOverflow(const Real6Overflow& overflow)
{
    m_platform.messageBox(this, QString::fromLatin1(overflow.what()), MessageKind::Error, MessageButtons::Ok);
}

void TMainForm::orderByStrategy()
{
    if (m_document.ApplyStrategyOrder())
        FillGridFromPlan();
}

// ---- Selection guard --------------------------------------------------------------------

void TMainForm::sgridCreditorInfoClick()
{
    // The grid reports a click, arrow key, Page Down or End that tried to take the highlight
    // below the list; the highlight is on the last creditor (row 0 of an empty list).
    m_platform.beep(BeepSound::Simple);
    selectRow(std::max(0, plan().CreditorCount - 1));
}

// ---- Add and Edit -----------------------------------------------------------------------

void TMainForm::btnAddClick()
{
    if (plan().CreditorCount >= MaxCreditors) {
        m_platform.beep(BeepSound::Simple);
        m_platform.messageBox(this, MaximumEntriesText, MessageKind::Error, MessageButtons::Ok);
        return;
    }
    MarkModified(); // also when the dialog is cancelled

    TCreditorInfo& dialog = creditorDialog();
    dialog.setFields(CreditorFields{}); // add mode: empty, cap 15.00, a credit card
    dialog.setWindowTitle(QStringLiteral("Add Creditor Information"));
    if (!dialog.Execute())
        return;

    const int row = m_document.AddCreditor(dialog.fields().kind) - 1;
    writeCreditorRow(*this, row, dialog.fields());
    rebuildFromGrid();
    selectRow(row);
    EnablePlanCommands();
}

void TMainForm::btnEditClick()
{
    if (plan().CreditorCount == 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    MarkModified(); // also when the dialog is cancelled

    const int row = currentCreditorRow();
    CreditorFields fields;
    fields.addMode = false;
    fields.name = cellText(1, row);
    try {
        fields.apr = ReadDecimal(cellBytes(cellText(2, row))).value;
        fields.balance = ParseMoneyText(cellBytes(cellText(3, row)));
        fields.payment = ParseMoneyText(cellBytes(cellText(4, row)));
        fields.cap = ParseMoneyText(cellBytes(cellText(5, row)));
    } catch (const Real6Overflow& overflow) {
        tellOverflow(overflow);
        return;
    }
    fields.kind = plan().CreditorKind[row + 1];

    TCreditorInfo& dialog = creditorDialog();
    dialog.setFields(fields);
    dialog.setWindowTitle(QStringLiteral("Edit Creditor Information"));
    if (!dialog.Execute())
        return;

    writeCreditorRow(*this, row, dialog.fields());
    m_document.SetCreditorKind(row + 1, dialog.fields().kind);
    rebuildFromGrid(); // the selection stays on the row
}

// ---- Delete -----------------------------------------------------------------------------

void TMainForm::btnDeleteClick()
{
    if (plan().CreditorCount == 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }

    const int row = currentCreditorRow();
    const int lastRow = plan().CreditorCount - 1;
    if (row == MaxCreditors - 1) {
        // The thirtieth row of a full list: its slot is cleared and the grid refilled.
        clearRow(row);
        selectRow(row - 1);
        m_document.RemoveCreditor(row + 1);
        showModifiedMark();
        FillGridFromPlan();
        try {
            UpdateTotals();
        } catch (const Real6Overflow& overflow) {
            tellOverflow(overflow);
        }
    } else {
        // The rows below move up one; the last row in use is emptied.
        for (int below = row + 1; below <= lastRow; ++below)
            copyRow(*this, below, below - 1);
        clearRow(lastRow);
        if (row > 0 && row == lastRow)
            selectRow(row - 1);
        m_document.RemoveCreditor(row + 1);
        showModifiedMark();
        rebuildFromGrid();
    }
    if (plan().CreditorCount == 0)
        DisablePlanCommands();
}

// ---- Moves ------------------------------------------------------------------------------

void TMainForm::btnMoveDnClick()
{
    MarkModified(); // also when the move is refused
    const int row = currentCreditorRow();
    if (plan().CreditorCount == 0 || row >= plan().CreditorCount - 1) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    exchangeRows(*this, row, row + 1);
    m_document.ExchangeCreditors(row + 1);
    rebuildFromGrid();
    selectRow(row + 1);
}

void TMainForm::btnMoveUpClick()
{
    MarkModified(); // also when the move is refused
    const int row = currentCreditorRow();
    if (row == 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    exchangeRows(*this, row - 1, row);
    m_document.ExchangeCreditors(row);
    rebuildFromGrid();
    selectRow(row - 1);
}

// ---- Sort and the hand-over to the analysis windows -------------------------------------

void TMainForm::btnSortClick()
{
    orderByStrategy(); // sorting does not count as a change of the plan
}

// The Debt Analysis window opens at slot r + 1 of the row selected before the sort; both
// windows take the plan's values in the strategy's order and the plan file's title.

void TMainForm::IndividualBtnClick()
{
    if (plan().CreditorCount < 1) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    const int k = currentCreditorRow() + 1; // taken before the sort moves anything
    orderByStrategy();
    if (m_debtAnalysis)
        m_debtAnalysis->OpenDebtAnalysis(k, plan(), planFileTitle());
}

void TMainForm::MultipleBtnClick()
{
    orderByStrategy();
    if (!m_debtReduction)
        m_debtReduction = new TNadirIt(m_platform, this);
    m_debtReduction->Open(plan(), m_document.StartYear(), planFileTitle());
}

} // namespace pq
