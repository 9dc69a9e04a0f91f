#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program through the Debt Analysis window with the keyboard and the mouse,
as a person would, and reads what it shows through the accessibility bus, as a screen reader
would: open a plan (Ctrl+O, the path typed), click a creditor, "Debt Analysis", each calculate
button, a new plus amount typed into the number dialog, (with REPORT.pdf) Print to a PDF file
through the print dialog, Next, Prev, Done.

Run under an X server with the accessibility bus and the program started with Qt's
accessibility on (the shared e2e harness does both):
    session.sh build/src/gui/app/payquell \
        "tests/e2e/debtanalysis_drive.py PLAN.pql ROW [SHOT.png [REPORT.pdf]]"
with atspi.py of the harness on PYTHONPATH. Exits non-zero, saying why, at the first step
that does not show what it should."""
import os
import subprocess
import sys
import time

import pyatspi
from atspi import app, find, walk

plan, row = sys.argv[1], int(sys.argv[2])
shot = sys.argv[3] if len(sys.argv) > 3 else None
pdf = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None


def fail(why):
    raise SystemExit("FAILED: " + why)


def xdo(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout.strip()


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def click(node):
    """A left click in the middle of the control, with the mouse."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdo("mousemove", "--sync", str(x + w // 2), str(y + h // 2))
    xdo("click", "1")
    time.sleep(0.3)


def wait_for(what, test, wait=10.0):
    end = time.time() + wait
    while time.time() < end:
        value = test()
        if value:
            return value
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def window_named(root, prefix):
    for n in walk(root):
        if n.getRoleName() in ("dialog", "frame", "window") and n.name.startswith(prefix) and showing(n):
            return n
    return None


def value_of(root, caption):
    """The text a named edit shows: its accessible name is "<caption>: <text>"."""
    for n in walk(root):
        if n.getRoleName() == "text" and n.name.startswith(caption + ": "):
            return n.name[len(caption) + 2:]
    fail("no edit named " + caption)


def panel(root, title):
    return wait_for("panel " + title, lambda: next((n for n in walk(root) if n.name == title
                                                     and n.getRoleName() != "label"), None))


def no_message_box(program):
    for n in walk(program):
        if n.getRoleName() in ("alert", "dialog") and showing(n) and not n.name.startswith("Debt Analysis"):
            fail("a message or dialog is showing: %r" % n.name)


program = app("Payquell", wait=30)
main = wait_for("the main window", lambda: window_named(program, "Payquell"), wait=30)
wid = xdo("search", "--sync", "--onlyvisible", "--name", "^Payquell")
wid = wid.splitlines()[0]
xdo("windowfocus", "--sync", wid)

# File > Open with the keyboard; the path typed into the file dialog.
xdo("key", "ctrl+o")
wait_for("the open dialog", lambda: window_named(program, "Open"))
time.sleep(0.5)
xdo("type", "--delay", "20", os.path.abspath(plan))
xdo("key", "Return")
count = wait_for("the plan's creditors",
                 lambda: next((n.name for n in walk(main) if n.name.startswith("Number of creditors: ")
                               and not n.name.endswith(": 0")), None))
print("opened:", count)

# The creditor, clicked in the list, then "Debt Analysis".
grid = find(main, "table", "Creditors")
cell = grid.queryTable().getAccessibleAt(row, 1)
click(cell)
click(find(main, "push button", "Debt Analysis"))
analysis = wait_for("the Debt Analysis window", lambda: window_named(program, "Debt Analysis ("))
print("window:", analysis.name)
# The list is now in the strategy's order; the window shows the creditor of the clicked row.
name = grid.queryTable().getAccessibleAt(row, 1).name.strip()
if value_of(analysis, "Name") != name:
    fail("the window shows %r, not %r of the clicked row" % (value_of(analysis, "Name"), name))
std = panel(analysis, "Minimum Payment From Statement")
wait_for("Standard's figures", lambda: value_of(std, "Total Payments"))
print("Standard:", value_of(std, "Payoff Time Yr"), "yr", value_of(std, "Payoff Time Mo"), "mo,",
      value_of(std, "Interest Paid"), "interest")

# Each calculate button, with the mouse.
for hint, title in (("Calculates Minimum Payment From Statement", "Minimum Payment From Statement"),
                    ("Calculates Payment Plus $", "Minimum Payment Plus $5"),
                    ("Calculates Payment Held Constant", "Payment Held Constant"),
                    ("Calculates Payment Held Const Plus $", "Payment Held Const Plus $5")):
    click(find(analysis, "push button", hint))
    p = panel(analysis, title)
    wait_for(title + "'s figures", lambda: value_of(p, "Total Payments"))
    print("%s: %s payments, %s interest" % (title, value_of(p, "Total Payments"), value_of(p, "Interest Paid")))
no_message_box(program)

# A new plus amount: the number dialog opened with the mouse, the amount typed.
click(find(analysis, "push button", "Plus Amount: $5"))
wait_for("the number dialog", lambda: window_named(program, "New Plus Amount"))
time.sleep(0.3)
xdo("type", "--delay", "50", "x2-0")  # the refused keys beep and leave "20"
xdo("key", "Return")
wait_for("the new titles", lambda: next((n for n in walk(analysis) if n.name == "Minimum Payment Plus $20"), None))
plus = panel(analysis, "Minimum Payment Plus $20")
if value_of(plus, "Total Payments") != "":
    fail("the Plus panel kept figures of the old amount")
click(find(analysis, "push button", "Calculates Payment Plus $"))
wait_for("Plus with $20", lambda: value_of(plus, "Total Payments"))
print("Plus $20:", value_of(plus, "Total Payments"), "payments, saves", value_of(plus, "Money Saved"))
const_plus = panel(analysis, "Payment Held Const Plus $20")
click(find(analysis, "push button", "Calculates Payment Held Const Plus $"))
wait_for("ConstPlus with $20", lambda: value_of(const_plus, "Total Payments"))
print("ConstPlus $20:", value_of(const_plus, "Total Payments"), "payments, saves",
      value_of(const_plus, "Money Saved"))
if shot:
    awid = xdo("search", "--onlyvisible", "--name", "^Debt Analysis").splitlines()[0]
    subprocess.run(["import", "-window", awid, shot], check=True)
    print("picture:", shot)

# Print, to a PDF file chosen in the print dialog.
if pdf:
    if os.path.exists(pdf):
        os.remove(pdf)
    click(find(analysis, "push button", "Print"))
    dialog = wait_for("the print dialog", lambda: window_named(program, "Print"))
    click(find(dialog, "text", "Output file:"))
    xdo("key", "ctrl+a")
    xdo("type", "--delay", "10", pdf)
    click(find(dialog, "push button", "Print"))
    wait_for("the PDF file", lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, wait=20)
    wait_for("Print to be usable again",
             lambda: find(analysis, "push button", "Print").getState().contains(pyatspi.STATE_ENABLED))
    no_message_box(program)
    print("printed:", pdf, os.path.getsize(pdf), "bytes")

# Next with the mouse, Prev with the keyboard (Shift+Tab from Next, then Enter).
def record_number():
    return next(n.name for n in walk(analysis) if n.name.startswith("Record Number "))
first = record_number()
next_button = find(analysis, "push button", "Next")
if next_button.getState().contains(pyatspi.STATE_ENABLED):
    click(next_button)
    wait_for("the next record", lambda: record_number() != first)
    print("after Next:", record_number(), value_of(analysis, "Name"))
    prev_button = find(analysis, "push button", "Prev")
    xdo("key", "shift+Tab")  # from Next back to Prev
    xdo("key", "Return")
    wait_for("the record again", lambda: record_number() == first)
    print("after Prev:", record_number(), value_of(analysis, "Name"))
no_message_box(program)

# Done.
click(find(analysis, "push button", "Done"))
wait_for("the window to close", lambda: not showing(analysis))
no_message_box(program)
print("done: back at the main window, no error on the way")
