// SPDX-License-Identifier: GPL-3.0-or-later
// TMainForm: the Edit menu's Undo and Redo. Each change of the plan is kept as the plan's
// whole state before and after it (the document gives and takes its state), with the row
// selected at either moment; Undo and Redo put that state back and show the plan again from
// it, so the list, the order, every value and what a save writes are exactly as they were.

#include "gui/app/mainwindow.h"

#include "ui_mainwindow.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoCommand>
#include <QUndoStack>

namespace pq {

namespace {

// The history lasts while the program runs; a bound keeps a day's editing from growing it
// without end.
constexpr int HistorySteps = 1000;

// A step's name in a menu item: an ampersand in a creditor's name is shown, not taken for
// the item's Alt letter.
QString menuText(const QString& name)
{
    QString text = name;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// One change of the plan: the state before and after, and the row selected at either moment.
// It is pushed once the change was made, so its first redo has nothing to do.
class PlanChangeCommand : public QUndoCommand {
public:
    PlanChangeCommand(TMainForm& form, const QString& name, const TMainForm::PlanStep& step)
        : QUndoCommand(name), m_form(form), m_before(step.before), m_rowBefore(step.rowBefore),
          m_after(form.m_document.State()), m_rowAfter(form.selectedRow())
    {
    }

    void undo() override { m_form.restorePlan(m_before, m_rowBefore); }
    void redo() override
    {
        if (m_made) {
            m_made = false;
            return;
        }
        m_form.restorePlan(m_after, m_rowAfter);
    }

private:
    TMainForm& m_form;
    PlanState m_before;
    int m_rowBefore;
    PlanState m_after;
    int m_rowAfter;
    bool m_made = true;
};

void TMainForm::setUpHistory()
{
    m_history = new QUndoStack(this);
    m_history->setUndoLimit(HistorySteps);
    m_ui->menuUndo->setShortcut(QKeySequence::Undo);
    m_ui->menuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {m_ui->menuUndo, m_ui->menuRedo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action); // the keys work while the menu is closed
    }
    connect(m_ui->menuUndo, &QAction::triggered, m_history, &QUndoStack::undo);
    connect(m_ui->menuRedo, &QAction::triggered, m_history, &QUndoStack::redo);
    connect(m_history, &QUndoStack::canUndoChanged, this, &TMainForm::showHistory);
    connect(m_history, &QUndoStack::canRedoChanged, this, &TMainForm::showHistory);
    connect(m_history, &QUndoStack::undoTextChanged, this, &TMainForm::showHistory);
    connect(m_history, &QUndoStack::redoTextChanged, this, &TMainForm::showHistory);
    showHistory();
}

// Undo and Redo say what they take back or make again, and are greyed with nothing to do;
// a screen reader reads the same words and the greying.
void TMainForm::showHistory()
{
    const auto show = [](QAction* action, const QString& verb, bool can, const QString& name) {
        action->setEnabled(can);
        action->setText(QLatin1Char('&') + verb + (can ? QLatin1Char(' ') + menuText(name) : QString()));
        action->setToolTip(can ? verb + QLatin1Char(' ') + name : verb);
    };
    show(m_ui->menuUndo, QStringLiteral("Undo"), m_history->canUndo(), m_history->undoText());
    show(m_ui->menuRedo, QStringLiteral("Redo"), m_history->canRedo(), m_history->redoText());
}

void TMainForm::startHistory()
{
    ++m_historyNumber;
    m_history->clear();
}

TMainForm::PlanStep TMainForm::beginPlanChange() const
{
    return PlanStep{m_document.State(), currentCreditorRow(), m_historyNumber};
}

void TMainForm::endPlanChange(const PlanStep& step, const QString& name)
{
    if (name.isEmpty() || step.history != m_historyNumber || m_document.State() == step.before)
        return;
    m_history->push(new PlanChangeCommand(*this, name, step));
}

void TMainForm::recordPlanChange(const std::function<QString()>& change)
{
    const PlanStep step = beginPlanChange();
    endPlanChange(step, change());
}

void TMainForm::restorePlan(const PlanState& state, int row)
{
    try {
        m_document.RestoreState(state);
    } catch (const Real6Overflow& overflow) {
        tellOverflow(overflow); // the state is back; its totals could not be formed
    }
    showWholePlan(row);
}

void TMainForm::showWholePlan(int row)
{
    const int count = std::clamp<int>(plan().CreditorCount, 0, MaxCreditors);
    FillGridFromPlan(); // the grid shows the plan: rows it no longer holds are empty
    ShowTotals();
    showPlanWarning();
    ShowPlanSettings();
    SelectStartYear(m_document.StartYear());
    if (count > 0)
        EnablePlanCommands();
    else
        DisablePlanCommands();
    showModifiedMark();
    selectRow(std::min(row, std::max(0, count - 1)));
}

} // namespace pq
