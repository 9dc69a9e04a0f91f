// SPDX-License-Identifier: GPL-3.0-or-later
// The creditor list commands of the main window. Each changes the plan document through its
// operations; the plan then keeps what the list shows of its creditors (the rate to two
// decimals, the amounts to the cent) and the grid shows the document again.

#include "gui/app/mainwindow.h"

#include "core/document/creditorrows.h"
#include "gui/analysis/debtanalysiswindow.h"
#include "gui/entry/creditordialog.h"
#include "gui/kit/fittedtext.h"
#include "gui/platform/platform.h"
#include "gui/reduction/debtreductionwindow.h"
#include "print/qtcodepage.h"

#include <algorithm>
#include <functional>

namespace pq {

namespace {

const QString MaximumEntriesText =
    QStringLiteral("The maximum number of entries has already been reached.  You can't enter any more.");

// A row of the list from the creditor dialog's values, as the list shows them.
CreditorRowTexts listedRow(const CreditorFields& fields)
{
    return {toCp1252(fields.name), ListedAprText(fields.apr), ListedMoneyText(fields.balance),
            ListedMoneyText(fields.payment), ListedMoneyText(fields.cap)};
}

// The creditor dialog's values of a creditor of the plan.
CreditorFields fieldsOf(const PlanValues& plan, int slot)
{
    CreditorFields fields;
    fields.addMode = false;
    fields.name = fromCp1252(plan.CreditorName[slot].str());
    fields.apr = plan.Apr[slot];
    fields.balance = plan.Balance[slot];
    fields.payment = plan.Payment[slot];
    fields.cap = plan.PaymentCap[slot];
    fields.kind = plan.CreditorKind[slot];
    return fields;
}

} // namespace

// ---- Helpers ----------------------------------------------------------------------------

// The name of a step that adds, edits or deletes the creditor in the row, as the Edit menu
// says it: Delete Creditor "Visa".
QString TMainForm::creditorStepName(const char* verb, int row) const
{
    return QString::fromLatin1(verb) + QStringLiteral(" Creditor \"") +
           visibleText(fromCp1252(plan().CreditorName[row + 1].str())).trimmed() + QLatin1Char('"');
}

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

void TMainForm::changeList(const std::function<void()>& change)
{
    try {
        change();
        UpdateTotals();
    } catch (const Real6Overflow& overflow) {
        tellOverflow(overflow);
    }
    FillGridFromPlan();
}

// Only a plan file can bring amounts too large to total; the creditor dialog refuses them.
void TMainForm::tellOverflow(const Real6Overflow& overflow)
{
    m_platform.messageBox(this, QString::fromLatin1(overflow.what()), MessageKind::Error, MessageButtons::Ok);
}

// A sort that moved something is a step of its own, whichever command sorted.
void TMainForm::orderByStrategy()
{
    const PlanStep step = beginPlanChange();
    if (!m_document.ApplyStrategyOrder())
        return;
    FillGridFromPlan();
    endPlanChange(step, plan().Strategy == strategy::QuickElimination
                            ? QStringLiteral("Sort by Quick Elimination")
                            : QStringLiteral("Sort by APR"));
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
    const PlanStep step = beginPlanChange();
    MarkModified(); // also when the dialog is cancelled

    TCreditorInfo& dialog = creditorDialog();
    dialog.setFields(CreditorFields{}); // add mode: empty, cap 15.00, a credit card
    dialog.setWindowTitle(QStringLiteral("Add Creditor Information"));
    if (!dialog.Execute())
        return;

    const int slot = m_document.AddCreditor(dialog.fields().kind);
    changeList([&] { m_document.SetCreditorRow(slot, listedRow(dialog.fields())); });
    selectRow(slot - 1);
    EnablePlanCommands();
    endPlanChange(step, creditorStepName("Add", slot - 1));
}

void TMainForm::btnEditClick()
{
    if (plan().CreditorCount == 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    const PlanStep step = beginPlanChange();
    MarkModified(); // also when the dialog is cancelled

    const int row = currentCreditorRow();
    TCreditorInfo& dialog = creditorDialog();
    dialog.setFields(fieldsOf(plan(), row + 1));
    dialog.setWindowTitle(QStringLiteral("Edit Creditor Information"));
    if (!dialog.Execute())
        return;

    m_document.SetCreditorKind(row + 1, dialog.fields().kind);
    // The selection stays on the row.
    changeList([&] { m_document.SetCreditorRow(row + 1, listedRow(dialog.fields())); });
    endPlanChange(step, creditorStepName("Edit", row));
}

// ---- Delete -----------------------------------------------------------------------------

void TMainForm::btnDeleteClick()
{
    if (plan().CreditorCount == 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }

    const PlanStep step = beginPlanChange();
    const int row = currentCreditorRow();
    const QString name = creditorStepName("Delete", row);
    const int lastRow = plan().CreditorCount - 1;
    if (row == MaxCreditors - 1) {
        // The thirtieth row of a full list: its slot is cleared and the list shown again.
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
        // The rows below move up one.
        if (row > 0 && row == lastRow)
            selectRow(row - 1);
        m_document.RemoveCreditor(row + 1);
        showModifiedMark();
        changeList([this] { ReadGridIntoPlan(); });
    }
    if (plan().CreditorCount == 0)
        DisablePlanCommands();
    endPlanChange(step, name);
}

// ---- Moves ------------------------------------------------------------------------------

void TMainForm::btnMoveDnClick()
{
    const PlanStep step = beginPlanChange();
    MarkModified(); // also when the move is refused
    const int row = currentCreditorRow();
    if (plan().CreditorCount == 0 || row >= plan().CreditorCount - 1) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    m_document.ExchangeCreditors(row + 1);
    changeList([this] { ReadGridIntoPlan(); });
    selectRow(row + 1);
    endPlanChange(step, QStringLiteral("Move Down"));
}

void TMainForm::btnMoveUpClick()
{
    const PlanStep step = beginPlanChange();
    MarkModified(); // also when the move is refused
    const int row = currentCreditorRow();
    if (row == 0) {
        m_platform.beep(BeepSound::Simple);
        return;
    }
    m_document.ExchangeCreditors(row);
    changeList([this] { ReadGridIntoPlan(); });
    selectRow(row - 1);
    endPlanChange(step, QStringLiteral("Move Up"));
}

// ---- Sort and the hand-over to the analysis windows -------------------------------------

void TMainForm::btnSortClick()
{
    orderByStrategy(); // not marked as a change of the plan, but a step Undo takes back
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
        m_debtAnalysis->OpenDebtAnalysis(k, plan(), m_document.StartYear(), planFileTitle());
}

void TMainForm::MultipleBtnClick()
{
    orderByStrategy();
    if (!m_debtReduction)
        m_debtReduction = new TNadirIt(m_platform, this);
    m_debtReduction->Open(plan(), m_document.StartYear(), planFileTitle());
}

} // namespace pq
