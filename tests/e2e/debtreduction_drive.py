#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program through the Debt Reduction and Payments & Balances windows with the
keyboard and the mouse, and reads what they show through the accessibility bus, as a screen
reader would: open a plan (Ctrl+O, the path typed), "Debt Reduction", each Calc button, Show
Payments, scroll both views (mouse and keyboard), align them, Done, Done (Esc).

Run under an X server with the accessibility bus and the program started with Qt's
accessibility on (the shared e2e harness does both):
    session.sh build/src/gui/app/payquell "tests/e2e/debtreduction_drive.py PLAN.pql [SHOT.png]"
with atspi.py of the harness on PYTHONPATH. Exits non-zero, saying why, at the first step
that does not show what it should."""
import os
import subprocess
import sys
import time

import pyatspi
from atspi import app, find, walk

plan = sys.argv[1]
shot = sys.argv[2] if len(sys.argv) > 2 else None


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


def wait_for(what, test, wait=15.0):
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


def values(root, caption):
    """The texts of the value panels named "<caption>: <text>" under root, in tree order."""
    return [n.name[len(caption) + 2:] for n in walk(root)
            if n.getRoleName() == "label" and n.name.startswith(caption + ": ")]


def group(root, title):
    return wait_for("panel " + title, lambda: next((n for n in walk(root) if n.name == title
                                                     and n.getRoleName() not in ("label", "push button")), None))


def buttons(root, name):
    return [n for n in walk(root) if n.getRoleName() == "push button" and n.name == name]


def no_message_box(program, allowed):
    for n in walk(program):
        if n.getRoleName() in ("alert", "dialog") and showing(n) and not n.name.startswith(allowed):
            fail("a message or dialog is showing: %r" % n.name)


program = app("Payquell", wait=30)
main = wait_for("the main window", lambda: window_named(program, "Payquell"), wait=30)
wid = xdo("search", "--sync", "--onlyvisible", "--name", "^Payquell").splitlines()[0]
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

# "Debt Reduction" with the mouse: the window opens and runs MP at once.
click(find(main, "push button", "Debt Reduction"))
reduction = wait_for("the Debt Reduction window", lambda: window_named(program, "Debt Reduction ("))
print("window:", reduction.name)
summary = group(reduction, "Complete Debt Summary")
print("summary:", values(summary, "No. of Debts"), values(summary, "Balance"), values(summary, "Strategy"))
mp = group(reduction, "Minimum Payment From Statement")
wait_for("MP's figures", lambda: (values(mp, "Debt Free Date") or [""])[0])
print("MP:", values(mp, "Debt Free Date")[0], values(mp, "Months Required")[0], "months,",
      values(mp, "Total Interest Paid")[0], "interest")
show_payments = find(reduction, "push button", "Go to Show the Payments & Balances...")
if show_payments.getState().contains(pyatspi.STATE_ENABLED):
    fail("Show Payments is enabled before the run with pledge money")

# Each Calc button, with the mouse.
for hint, title in (("Calculates Minimum Payment Held Const", "Minimum Payment Held Constant"),
                    ("Calculates Payquell Without Pledge Money", "Payquell Without Pledge $"),
                    ("Calculates Payquell With Pledge Money", "Payquell With Pledge $")):
    click(find(reduction, "push button", hint))
    p = group(reduction, title)
    wait_for(title + "'s figures", lambda: (values(p, "Debt Free Date") or [""])[0])
    print("%s: %s, %s months, saves %s" % (title, values(p, "Debt Free Date")[0], values(p, "Months Required")[0],
                                           values(p, "Money Saved *")[0]))
click(find(reduction, "push button", "Show Time in Months"))
click(find(reduction, "push button", "Show Interest Cost"))
no_message_box(program, "Debt Reduction")
if shot:
    rwid = xdo("search", "--onlyvisible", "--name", "^Debt Reduction").splitlines()[0]
    subprocess.run(["import", "-window", rwid, shot], check=True)
    print("picture:", shot)

# Show Payments with the mouse.
wait_for("Show Payments enabled", lambda: show_payments.getState().contains(pyatspi.STATE_ENABLED))
click(show_payments)
viewer = wait_for("the Payments & Balances window", lambda: window_named(program, "Payments & Balances ("))
print("window:", viewer.name)


def names():
    return values(viewer, "Creditor")


def headings():
    return [n.name.split(": ", 1)[1] for n in walk(viewer)
            if n.getRoleName() == "label" and n.name.startswith("Column ") and ": " in n.name]


wait_for("the views filled", lambda: len(names()) >= 2)
start_names, start_headings = names(), headings()
print("rows:", start_names[:6], "months:", start_headings[:5])

# The payment view: one row down and one month on with the mouse; the balance view stays.
down, right = buttons(viewer, "Moves down one row"), buttons(viewer, "Moves right one column")
if len(down) != 2 or len(right) != 2:
    fail("expected two of each arrow, one per view")
click(down[0])
click(right[0])
moved_names, moved_headings = names(), headings()
if len(start_names) > 6 and moved_names[0] != start_names[1]:
    fail("the payment view did not move down a row: %r" % moved_names[:6])
if moved_headings[0] != start_headings[1]:
    fail("the payment view did not move on a month: %r" % moved_headings[:5])
if moved_names[6:12] != start_names[6:12] or moved_headings[5:10] != start_headings[5:10]:
    fail("the balance view moved with the payment view")
print("payment view:", moved_names[:6], moved_headings[:5])

# The balance view with the keyboard: its right-one-screen arrow focused by a click on its
# neighbour, then Tab and Space.
click(buttons(viewer, "Moves right one column")[1])
xdo("key", "Tab")
xdo("key", "space")
time.sleep(0.3)
print("balance view:", headings()[5:10])
# Align the balances to the payments.
click(find(viewer, "push button", "Aligns balances to payments"))
aligned = names(), headings()
if aligned[0][:6] != aligned[0][6:12] or aligned[1][:5] != aligned[1][5:10]:
    fail("the views are not aligned: %r %r" % aligned)
print("aligned:", aligned[1][5:10])
no_message_box(program, ("Debt Reduction", "Payments & Balances"))

# Done with the mouse, then the Debt Reduction window's Done with the Esc key.
click(find(viewer, "push button", "Done"))
wait_for("the Payments & Balances window to close", lambda: not showing(viewer))
if values(mp, "Total Interest Paid")[0] != "$":
    fail("the Debt Reduction panels were not cleared on the return")
rwid = xdo("search", "--onlyvisible", "--name", "^Debt Reduction").splitlines()[0]
xdo("windowfocus", "--sync", rwid)
xdo("key", "Escape")
wait_for("the Debt Reduction window to close", lambda: not showing(reduction))
no_message_box(program, "Payquell")
print("done: back at the main window, no error on the way")
