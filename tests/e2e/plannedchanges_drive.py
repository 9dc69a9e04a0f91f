#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Planned changes by keyboard alone: a plan with three changes opened with Ctrl+O, Plan >
Planned Changes opened with Ctrl+J and its rows read as a screen reader reads them, an extra
payment added through Alt+A (the kind, month, year and amount reached by Tab and typed), the
new row read, deleted with the Delete key, the window closed with Esc; then both edits taken
back with Ctrl+Z and Exit (Ctrl+Q) asks nothing, the plan being its file's again.

    harness/session.py build/src/gui/app/payquell -- plannedchanges_drive.py PLAN.payquell

Pictures of the window and the dialog and the trees a screen reader reads are kept with the
run's artifacts. Exits non-zero, saying why, at the first step that does not do what it
should."""
import sys

import e2e
import payquell

if len(sys.argv) != 2:
    e2e.fail("usage: plannedchanges_drive.py PLAN.payquell")

program, main = payquell.start()
payquell.open_plan(program, main, sys.argv[1])
payquell.focus_main()


def rows(grid):
    """Each change's cells as a screen reader hears them, by month."""
    cells = grid.queryTable()
    return [[(cells.getAccessibleAt(r, c).name or "") for c in range(cells.nColumns)] for r in range(cells.nRows)]


def mark():
    return "Modified" if "label 'Modified'" in e2e.tree(main) else "Not modified"


e2e.key("ctrl+j")
window = e2e.window(program, "Planned Changes")
grid = e2e.find(window, "table", "Planned changes")
e2e.wait_for("the keyboard in the list of changes", lambda: "Planned changes" in (e2e.focused_control(program) or ""))
listed = rows(grid)
e2e.step("listed: %r" % listed)
expected = [["Apr 2027", "Extra payment", "Creditor: none", "$1,200.00", "Note: none"],
            ["Jul 2027", "Rate change", "Promo Card", "24.99%", "Note: none"],
            ["Jan 2028", "Pledge change", "Creditor: none", "$250.00", "Note: none"]]
if listed != expected:
    e2e.fail("the changes a screen reader hears: %r" % listed)
e2e.wait_for("the summary", lambda: "3 planned changes, all of them used by the plan." in e2e.tree(window))
e2e.screenshot("planned-changes")
e2e.dump(window, path=e2e.artifact("atspi-dump-window.txt"))

# Alt+A: the dialog starts on the kind (an extra payment); Tab to the month, the year and the
# amount (the creditor box is skipped: an extra payment has none).
e2e.key("alt+a")
dialog = e2e.window(program, "Add Planned Change")
e2e.wait_for("the keyboard on the kind",
             lambda: e2e.focused_control(program) == "combo box 'Kind of change: Extra payment'")
e2e.key("Tab")
e2e.wait_for("the keyboard on the month", lambda: "combo box 'Month:" in (e2e.focused_control(program) or ""))
e2e.type_text("May")
e2e.wait_for("May chosen", lambda: e2e.focused_control(program) == "combo box 'Month: May'")
e2e.key("Tab")
e2e.wait_for("the keyboard on the year", lambda: "'Year'" in (e2e.focused_control(program) or ""))
e2e.key("ctrl+a")
e2e.type_text("2027")
e2e.key("Tab")
e2e.wait_for("the keyboard on the amount",
             lambda: "Amount in dollars" in (e2e.focused_control(program) or ""))
e2e.type_text("500")
e2e.screenshot("add-planned-change")
e2e.dump(dialog, path=e2e.artifact("atspi-dump-dialog.txt"))
e2e.key("Return")
e2e.gone(dialog, "the dialog to close")
e2e.wait_for("four changes listed", lambda: len(rows(grid)) == 4)
added = rows(grid)[1]
if added != ["May 2027", "Extra payment", "Creditor: none", "$500.00", "Note: none"]:
    e2e.fail("the added change reads %r" % added)
if mark() != "Modified":
    e2e.fail("an added change does not mark the plan modified")
e2e.step("added: %r (%s)" % (added, mark()))

# The new change is selected: Delete removes it. (No window manager hands the keyboard back to
# the window a dialog closed over on a bare display: the driver does.)
e2e.focus_x_window("^Planned Changes")
e2e.wait_for("the keyboard back in the list", lambda: "Planned changes" in (e2e.focused_control(program) or ""))
e2e.key("Delete")
e2e.wait_for("three changes again", lambda: rows(grid) == expected)
e2e.step("deleted with the Delete key")

e2e.key("Escape")
e2e.gone(window, "the window to close")
payquell.focus_main()
e2e.key("ctrl+z")
e2e.key("ctrl+z")
e2e.wait_for("the plan as opened", lambda: mark() == "Not modified")
e2e.step("Ctrl+Z twice: the plan as opened")
e2e.key("ctrl+q")
e2e.program_ends("the program to quit without a save question")
e2e.step("Exit without a question")
