#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program by keyboard only, as a person without a mouse would: start, three
creditors added (after a walk with Tab through the main window), one edited, one deleted, one moved, the list sorted, the plan saved under a
new name, a change, then Exit and the save question answered Yes. Every key goes through
xdotool to the focused window; nothing is clicked. The accessibility bus only reads: after each
step the focused control is printed, and the values a screen reader hears are checked.

    harness/session.py build/src/gui/app/payquell -- keyboard_session.py

The saved plan (household.PQL), pictures and the trees a screen reader reads
(atspi-dump*.txt) are kept with the run's artifacts. Exits non-zero, saying why, at the first
step that does not do what it should."""
import os

import e2e
import payquell
import pyatspi

program, main = payquell.start()


def step(what):
    e2e.step("%-34s focus: %s" % (what, e2e.focused_control(program)))


def count():
    return len(grid_rows())


def fill(dialog, field_name, text):
    """Types TEXT into the field that has the keyboard, which must be FIELD_NAME, then Enter."""
    field = e2e.find(dialog, "text", field_name)
    e2e.wait_for("the keyboard in %r" % field_name, lambda: e2e.focused(field))
    e2e.type_text(text)
    e2e.wait_for("%r typed into %r" % (text, field_name), lambda: e2e.text_of(field).replace(",", "") == text)
    e2e.key("Return")
    e2e.wait_for("the keyboard to leave %r" % field_name, lambda: not e2e.focused(field))


def creditor(name, apr, balance, payment, loan=False):
    """The Add Creditor Information dialog (Insert), filled field by field with Enter."""
    before = count()
    e2e.key("Insert")
    dialog = e2e.window(program, "Add Creditor Information")
    for field_name, text in (("Creditor Name", name), ("Annual Percentage Rate", apr),
                             ("Current Balance", balance), ("Monthly Payment", payment)):
        fill(dialog, field_name, text)
    if loan:
        # Tab on to the kind buttons, Down to Loan/Mortgage.
        e2e.tab_to(dialog, lambda now: now.startswith("radio button"), "the kind of debt")
        e2e.key("Down")
        choice = e2e.find(dialog, "radio button", "Loan/Mortgage")
        e2e.wait_for("Loan/Mortgage chosen", lambda: e2e.state(choice, pyatspi.STATE_CHECKED))
    e2e.screenshot("entered-" + name.replace(" ", "-"))
    e2e.key("alt+o")
    e2e.gone(dialog, "the dialog to close")
    payquell.focus_main()
    e2e.wait_for("%s in the list" % name, lambda: count() == before + 1)
    step("added %s" % name)


def press_reached(name, backwards=False):
    """Tab (Shift+Tab) to the button NAME, then Space."""
    e2e.tab_to(main, lambda now: now == "push button %r" % name, name, backwards=backwards)
    e2e.key("space")


def grid_rows():
    """The creditors' names in list order, as the grid's cells give them."""
    table = e2e.find(main, "table", "Creditors").queryTable()
    return [n for n in (table.getAccessibleAt(r, 1).name.strip() for r in range(table.nRows)) if n]


step("started")
# Every control of the main window is reached with Tab, in the order it stands: the list and
# its buttons, then the plan settings (the start month and year are today's).
order = e2e.tab_order(main)
expected = ["table 'Creditors'", "push button 'Sort'", "push button 'Add...'", "push button 'Edit...'",
            "push button 'Delete'", "push button 'Move Up'", "push button 'Move Dn'", "combo box 'Start month: ",
            "combo box 'Start year: ", "combo box 'Payoff Strategy: Annual Percentage Rate'",
            "push button 'Pledge Money: $0.00'", "combo box 'Repayment Plan: Immediate'"]
if len(order) != len(expected) or not all(have.startswith(want) for have, want in zip(order, expected)):
    e2e.fail("the Tab order of a new plan's main window is %r" % order)
step("Tab walked %d controls" % len(order))
creditor("Visa", "18.9", "4200", "120")
creditor("Car Loan", "6.5", "14500", "385", loan=True)
creditor("Store Card", "24.99", "900", "35")
e2e.screenshot("three-added")
if grid_rows() != ["Visa", "Car Loan", "Store Card"]:
    e2e.fail("the list is %r" % grid_rows())

# Edit: Up to Car Loan, Enter opens it; Tab to the payment, which is raised to 400.
e2e.key("Up")
e2e.key("Return")
dialog = e2e.window(program, "Edit Creditor Information")
e2e.wait_for("the Car Loan in the dialog", lambda: e2e.text_of(e2e.find(dialog, "text", "Creditor Name")) == "Car Loan")
e2e.tab_to(dialog, lambda now: now == "text 'Monthly Payment'", "the payment")
e2e.type_text("400")
payment = e2e.find(dialog, "text", "Monthly Payment")
e2e.wait_for("400 typed over the payment", lambda: e2e.text_of(payment).replace(",", "") in ("400", "400.00"))
e2e.key("alt+o")
e2e.gone(dialog, "the dialog to close")
payquell.focus_main()
e2e.wait_for("the new total payment", lambda: e2e.values(main, "Total Monthly Pmt") == ["$555.00"])
step("edited Car Loan")

# Delete: Down to Store Card, the last row, and Delete.
e2e.key("Down")
e2e.key("Delete")
e2e.wait_for("Store Card gone", lambda: count() == 2)
step("deleted Store Card")
creditor("Mortgage", "4.25", "182000", "1150", loan=True)

# Move: Mortgage up one, by the Move Up button reached with Tab.
press_reached("Move Up")
e2e.wait_for("Mortgage moved up", lambda: grid_rows() == ["Visa", "Mortgage", "Car Loan"])
step("moved Mortgage up")

# Sort: Shift+Tab back to Sort, then Space (by rate, the plan's strategy: the highest first).
press_reached("Sort", backwards=True)
e2e.wait_for("the list sorted", lambda: grid_rows() == ["Visa", "Car Loan", "Mortgage"])
step("sorted")
e2e.screenshot("sorted")

# Save As: Ctrl+Shift+S, the file name typed, Enter; the program adds its extension.
target = e2e.artifact("household.pql")
saved = e2e.artifact("household.PQL")
for old in (target, saved):
    if os.path.exists(old):
        os.remove(old)
e2e.key("ctrl+shift+s")
dialog = e2e.window(program, "Save File As")
name = e2e.find(dialog, "text", "File name:")
e2e.wait_for("the file name field with the keyboard", lambda: e2e.focused(name))
e2e.key("ctrl+a")
e2e.type_text(target)
e2e.wait_for("the typed name", lambda: e2e.text_of(name) == target)
e2e.key("Return")
e2e.gone(dialog, "the save dialog to close")
payquell.focus_main()
e2e.wait_for("the saved plan's name in the main window", lambda: e2e.values(main, "File") == ["household.PQL"])
step("saved as household.PQL")
e2e.screenshot("saved")

# The values a screen reader hears: totals, file name, modified mark, pledge amount.
expected = ["label 'Number of creditors: 3'", "label 'Total Current Balance: $200,700.00'",
            "label 'Total Monthly Pmt: $1,670.00'", "label 'File: household.PQL'",
            "label 'Not modified'", "push button 'Pledge Money: $0.00'"]
e2e.wait_for("the saved plan's values",
                    lambda: (lambda t: t if all(line in t for line in expected) else None)(e2e.tree(main)))
e2e.dump(main, path=e2e.artifact("atspi-dump.txt"))

# A change after the save (Move Dn, reached with Tab): the plan is modified again.
press_reached("Move Dn")
e2e.wait_for("the Modified mark", lambda: "label 'Modified'" in e2e.tree(main))
e2e.dump(main, path=e2e.artifact("atspi-dump-modified.txt"))
step("moved one down after saving")

# Exit (Ctrl+Q): the save question comes up; Yes (Alt+Y) saves and quits.
e2e.key("ctrl+q")
e2e.message_box(program, "Save changes to household.PQL?")
e2e.screenshot("save-question")
step("exit asked")
e2e.key("alt+y")
e2e.program_ends("the program to quit after saving")
with open(saved, "rb") as f:
    plan = f.read()
if b"Mortgage" not in plan or b"Car Loan" not in plan or b"Store Card" in plan:
    e2e.fail("the plan saved on Exit does not hold the list")
if not os.path.exists(saved) or os.path.exists(target):
    e2e.fail("the plan was not saved as household.PQL")
e2e.step("saved on Exit and quit")
