#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Progress by keyboard alone: a plan of two loans opened with Ctrl+O, Plan > Progress opened
with Ctrl+G, tracking started with Alt+S, three months recorded through Alt+R (January $100
ahead, February as planned, March $100 behind: the fields reached by Tab and typed), the
recorded months and the debt-free words read as a screen reader reads them, Plan from Here
(Alt+F) answered Yes, the window closed with Esc; then Ctrl+Z takes Plan from Here back, the
window says so, four more take back the records and the tracking, and Exit (Ctrl+Q) asks
nothing.

    harness/session.py build/src/gui/app/payquell -- progress_drive.py PLAN.payquell

The plan: Car Loan $1,000 and Student $2,000 at 0 %, $100 a month each and $100 of pledge from
January 2027, paid in the plan's own order. Planned balances: January 800 and 1,900, February
600 and 1,800, March 400 and 1,700; debt-free in October 2027. Carried on from March's $400
and $1,800, the plan is debt-free in November.

Pictures of the window and the dialog and the trees a screen reader reads are kept with the
run's artifacts. Exits non-zero, saying why, at the first step that does not do what it
should."""
import sys

import e2e
import payquell

if len(sys.argv) != 2:
    e2e.fail("usage: progress_drive.py PLAN.payquell")

program, main = payquell.start()
payquell.open_plan(program, main, sys.argv[1])
payquell.focus_main()


def rows(grid):
    """Each recorded month's cells as a screen reader hears them."""
    cells = grid.queryTable()
    return [[(cells.getAccessibleAt(r, c).name or "") for c in range(cells.nColumns)] for r in range(cells.nRows)]


def mark():
    return "Modified" if "label 'Modified'" in e2e.tree(main) else "Not modified"


def focus_is(text):
    return text in (e2e.focused_control(program) or "")


def open_progress():
    e2e.key("ctrl+g")
    return e2e.window(program, "Progress")


window = open_progress()
e2e.wait_for("the window to say the plan is not tracked",
             lambda: "Progress is not tracked for this plan yet." in e2e.tree(window))
e2e.wait_for("the keyboard on Start Tracking", lambda: focus_is("push button 'Start Tracking'"))
e2e.key("alt+s")
e2e.wait_for("tracking since January", lambda: "Tracking since Jan 2027. No month is recorded yet" in e2e.tree(window))
e2e.step("tracking started (%s)" % mark())


def record(month, typed):
    """Alt+R: the month the dialog offers is checked, then for each field reached by Tab after
    the month and the year (Car Loan's balance, its payment, Student's balance) what is typed
    replaces it; None leaves a field as the plan filled it in. Enter is OK."""
    e2e.focus_x_window("^Progress")
    e2e.key("alt+r")
    dialog = e2e.window(program, "Record " + month)
    e2e.wait_for("the keyboard on the month", lambda: focus_is("combo box 'Month:"))
    e2e.key("Tab")
    e2e.wait_for("the keyboard on the year", lambda: focus_is("'Year'"))
    names = ["Car Loan balance in dollars", "Car Loan paid in dollars", "Student balance in dollars"]
    for name, text in zip(names, typed):
        e2e.key("Tab")
        e2e.wait_for("the keyboard on %s" % name, lambda: focus_is(name))
        if text is not None:
            e2e.key("ctrl+a")
            e2e.type_text(text)
    e2e.screenshot("record-" + month.replace(" ", "-").lower())
    if month == "Mar 2027":
        e2e.dump(dialog, path=e2e.artifact("atspi-dump-dialog.txt"))
    e2e.key("Return")
    e2e.gone(dialog, "the record dialog to close")


record("Jan 2027", ["700", "200"])           # Car Loan $100 less than planned, $200 paid
record("Feb 2027", [])                       # as the plan had it
record("Mar 2027", [None, None, "1800"])     # Student $100 more than planned

grid = e2e.find(window, "table", "Recorded months")
expected = [["Jan 2027", "$2,700.00", "$2,600.00", "$100.00 ahead"],
            ["Feb 2027", "$2,400.00", "$2,400.00", "On plan"],
            ["Mar 2027", "$2,100.00", "$2,200.00", "$100.00 behind"]]
e2e.wait_for("three recorded months", lambda: len(rows(grid)) == 3)
listed = rows(grid)
e2e.step("recorded: %r" % listed)
if listed != expected:
    e2e.fail("the recorded months a screen reader hears: %r" % listed)
words = "1 month later than planned: Nov 2027 instead of Oct 2027"
e2e.wait_for("the debt-free words", lambda: words in e2e.tree(window))
chart = e2e.find(window, "filler", "Progress chart")
e2e.wait_for("the chart's summary", lambda: "Carried on from Mar 2027, debt-free Nov 2027." in (chart.description or ""))
e2e.step("the chart: %s" % chart.description)
if mark() != "Modified":
    e2e.fail("recorded months do not mark the plan modified")
e2e.screenshot("progress")
e2e.dump(window, path=e2e.artifact("atspi-dump-window.txt"))

# Plan from Here: the question names the months; Yes starts the plan in April.
e2e.focus_x_window("^Progress")
e2e.key("alt+f")
e2e.message_box(program, "Start the plan anew in Apr 2027 with the balances recorded for Mar 2027?\n\n"
                "The plan as it stands is kept to measure against, and every record stays.")
e2e.key("alt+y")
e2e.wait_for("the plan anew from April",
             lambda: "planned anew from Apr 2027; 3 recorded months" in e2e.tree(window))
e2e.step("planned from here")
e2e.key("Escape")
e2e.gone(window, "the window to close")
payquell.focus_main()
e2e.wait_for("the main window's plan to start in April", lambda: "Apr" in e2e.value(main, "Start month", "combo box"))

# Ctrl+Z: Plan from Here is taken back; the records stay.
e2e.key("ctrl+z")
e2e.wait_for("the plan to start in January again", lambda: "Jan" in e2e.value(main, "Start month", "combo box"))
window = open_progress()
e2e.wait_for("the records without the new plan",
             lambda: "Tracking since Jan 2027; 3 recorded months, the latest Mar 2027." in e2e.tree(window))
e2e.step("Ctrl+Z: Plan from Here taken back")
e2e.key("Escape")
e2e.gone(window, "the window to close")
payquell.focus_main()
for _ in range(4):
    e2e.key("ctrl+z")
e2e.wait_for("the plan as opened", lambda: mark() == "Not modified")
e2e.step("Ctrl+Z four times: the plan as opened")
e2e.key("ctrl+q")
e2e.program_ends("the program to quit without a save question")
e2e.step("Exit without a question")
