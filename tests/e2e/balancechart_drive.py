#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program to the Balance Chart window from Debt Reduction (after the run with
pledge money) and from Payments & Balances, steps through the months with the keyboard while
reading what a screen reader is told, resizes the window, pages the whole schedule to its
last month, and closes everything with Esc.

    harness/session.py build/src/gui/app/payquell -- balancechart_drive.py PLAN.pql"""
import sys

import e2e
import payquell

plan = sys.argv[1]
program, main = payquell.start()
payquell.open_plan(program, main, plan)

e2e.click(e2e.find(main, "push button", "Debt Reduction"))
reduction = e2e.window(program, "Debt Reduction (")
chart_button = e2e.find(reduction, "push button", "Balance Chart...")
if e2e.enabled(chart_button):
    e2e.fail("Balance Chart is enabled before the run with pledge money")
e2e.click(e2e.find(reduction, "push button", "Calculates Payquell With Pledge Money"))
e2e.wait_for("Balance Chart enabled", lambda: e2e.enabled(chart_button))
e2e.click(chart_button)
window = e2e.window(program, "Balance Chart (")
e2e.step("window: " + window.name)


def chart():
    """The chart: the control whose description is the summary."""
    return e2e.wait_for("the chart", lambda: next(
        (n for n in e2e.walk(window) if (n.description or "").startswith("Balances fall from ")), None))


c = chart()
e2e.step("summary: " + c.description)
if " paid off " not in c.description:
    e2e.fail("the summary names no payoff month: %r" % c.description)
e2e.wait_for("the chart to have the keyboard", lambda: e2e.focused(c))

# Right arrow: the first points; the accessible name follows the month.
e2e.key("Right")
e2e.wait_for("the start read out", lambda: c.name.startswith("Before the first payment in "))
e2e.step("month: " + c.name)
e2e.key("Right")
e2e.wait_for("month 1 read out", lambda: c.name.split(":")[0].count(" ") == 1 and " owed." in c.name)
first = c.name
e2e.step("month: " + first)
e2e.key("Next")  # Page Down: a year on
e2e.wait_for("a year on", lambda: c.name != first)
e2e.step("a year on: " + c.name)
e2e.key("End")
e2e.wait_for("the last month", lambda: ": $0 owed." in c.name)
e2e.step("last: " + c.name)

# Bigger, by the window system; the chart follows.
wid = e2e.x_window("^Balance Chart")
e2e.xdotool("windowsize", "--sync", wid, "1100", "700")
e2e.wait_for("the window 1100 wide", lambda: window.queryComponent().getSize()[0] >= 1000)
e2e.screenshot("balance-chart", wid)

# The whole schedule (Alt+S), paged to its end (End).
e2e.key("alt+s")
table = e2e.wait_for("the schedule table",
                     lambda: next((n for n in e2e.walk(window) if e2e.role(n) == "table" and e2e.showing(n)), None))
e2e.step("table: %d rows, %d columns" % (table.queryTable().nRows, table.queryTable().nColumns))
# (the chart it hid had the keyboard, which goes on to the table)
e2e.wait_for("the table to have the keyboard", lambda: e2e.focused(table) or any(
    e2e.focused(n) for n in e2e.walk(table)))
e2e.key("End")
rows = table.queryTable().nRows


def current_month():
    for n in e2e.walk(table):
        if e2e.role(n) == "table cell" and e2e.focused(n):
            return n.name
    return None


e2e.wait_for("the last month's cell", lambda: (current_month() or "").startswith(c.name.split(":")[0]))
e2e.step("table at its end: " + current_month())
e2e.screenshot("balance-schedule", wid)
e2e.key("Escape")
e2e.gone(window, "the Balance Chart window to close")

# From Payments & Balances: Chart... with Alt+C.
e2e.focus_x_window("^Debt Reduction")
e2e.click(e2e.find(reduction, "push button", "Go to Show the Payments & Balances..."))
viewer = e2e.window(program, "Payments & Balances (")
e2e.focus_x_window("^Payments")
e2e.key("alt+c")
window = e2e.window(program, "Balance Chart (")
c = chart()
e2e.step("again from Payments & Balances: " + window.name)
e2e.key("Escape")
e2e.gone(window, "the Balance Chart window to close")
e2e.focus_x_window("^Payments")
e2e.key("Escape")
e2e.gone(viewer, "the Payments & Balances window to close")
e2e.focus_x_window("^Debt Reduction")
e2e.key("Escape")
e2e.gone(reduction, "the Debt Reduction window to close")
payquell.no_message_box(program)
e2e.step("done: back at the main window, no error on the way")
