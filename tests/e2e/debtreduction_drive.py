#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program through the Debt Reduction and Payments & Balances windows with the
keyboard and the mouse, and reads what they show through the accessibility bus, as a screen
reader would: open a plan (Ctrl+O, the path typed), "Debt Reduction", each Calc button, Show
Payments, scroll both views (mouse and keyboard), align them, Done (the figures still there and
read), Done (Esc).

    harness/session.py build/src/gui/app/payquell -- debtreduction_drive.py PLAN.pql

PLAN.pql needs pledge money and more creditors than a view shows rows (six), as
../cli/data/thirty.pql has. Exits non-zero,
saying why, at the first step that does not show what it should."""
import sys

import e2e
import payquell

plan = sys.argv[1]
program, main = payquell.start()
payquell.open_plan(program, main, plan)


def panel(root, title):
    """The group of value panels under the title TITLE."""
    return e2e.wait_for("the panel %r" % title, lambda: next(
        (n for n in e2e.walk(root) if n.name == title and e2e.role(n) not in ("label", "push button")), None))


def figure(group, caption):
    """A value panel's text, waited for until the run has filled it."""
    return e2e.wait_for("%s in %s" % (caption, group.name), lambda: (e2e.values(group, caption) or [""])[0])


# "Debt Reduction" with the mouse: the window opens and runs MP at once.
e2e.click(e2e.find(main, "push button", "Debt Reduction"))
reduction = e2e.window(program, "Debt Reduction (")
e2e.step("window: " + reduction.name)
summary = panel(reduction, "Complete Debt Summary")
e2e.step("summary: %s debts, balance %s, strategy %s" % (
    e2e.value(summary, "No. of Debts"), e2e.value(summary, "Balance"), e2e.value(summary, "Strategy")))
mp = panel(reduction, "Minimum Payment From Statement")
e2e.step("MP: %s, %s months, %s interest" % (figure(mp, "Debt Free Date"), figure(mp, "Months Required"),
                                            figure(mp, "Total Interest Paid")))
show_payments = e2e.find(reduction, "push button", "Go to Show the Payments & Balances...")
if e2e.enabled(show_payments):
    e2e.fail("Show Payments is enabled before the run with pledge money")

# Each Calc button, with the mouse; each fills its own panel.
for hint, title in (("Calculates Minimum Payment Held Const", "Minimum Payment Held Constant"),
                    ("Calculates Payquell Without Pledge Money", "Payquell Without Pledge $"),
                    ("Calculates Payquell With Pledge Money", "Payquell With Pledge $")):
    e2e.click(e2e.find(reduction, "push button", hint))
    p = panel(reduction, title)
    e2e.step("%s: %s, %s months, saves %s" % (title, figure(p, "Debt Free Date"), figure(p, "Months Required"),
                                             figure(p, "Money Saved *")))
# The graph's two views, with the mouse.
for view in ("Show Time in Months", "Show Interest Cost"):
    e2e.click(e2e.find(reduction, "push button", view))
payquell.no_message_box(program, ("Debt Reduction",))
e2e.screenshot("debt-reduction", e2e.x_window("^Debt Reduction"))

# What the window shows before Payments & Balances, to be found again after it.
panels = {title: panel(reduction, title) for title in ("Minimum Payment From Statement", "Payquell With Pledge $")}
shown = {title: (figure(p, "Debt Free Date"), figure(p, "Total Interest Paid")) for title, p in panels.items()}

# Show Payments with the mouse, once the run with pledge money has made it usable.
e2e.wait_for("Show Payments enabled", lambda: e2e.enabled(show_payments))
e2e.click(show_payments)
viewer = e2e.window(program, "Payments & Balances (")
e2e.step("window: " + viewer.name)


def month_number(heading):
    """A heading such as "Mar 2027" as a count of months."""
    month, year = heading.split()
    return int(year) * 12 + MONTHS.index(month)


MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


def names():
    """The creditors' names down both views: the payment view's, then the balance view's."""
    return e2e.values(viewer, "Creditor")


def headings():
    """The month headings across both views, the payment view's first."""
    return [n.name.split(": ", 1)[1] for n in e2e.walk(viewer)
            if e2e.role(n) == "label" and n.name.startswith("Column ") and ": " in n.name]


e2e.wait_for("both views filled", lambda: len(names()) == 12 and len(headings()) == 10)
start_names, start_headings = names(), headings()
e2e.step("rows: %s, months: %s" % (start_names[:6], start_headings[:5]))
if start_names[:6] != start_names[6:] or start_headings[:5] != start_headings[5:]:
    e2e.fail("the two views do not start at the same place: %r %r" % (start_names, start_headings))

# The payment view: one row down and one month on with the mouse; the balance view stays.
# Each view's arrows are named with their view, so a screen reader tells the two apart.
down = [e2e.find(viewer, "push button", view + ": Moves down one row") for view in ("Payments", "Balances")]
right = [e2e.find(viewer, "push button", view + ": Moves right one column") for view in ("Payments", "Balances")]
e2e.click(down[0])
e2e.wait_for("the payment view a row down", lambda: names()[0] == start_names[1])
e2e.click(right[0])
e2e.wait_for("the payment view a month on", lambda: headings()[0] == start_headings[1])
if names()[6:] != start_names[6:] or headings()[5:] != start_headings[5:]:
    e2e.fail("the balance view moved with the payment view: %r %r" % (names(), headings()))
e2e.step("payment view: %s, %s" % (names()[:6], headings()[:5]))

# The balance view: a month on with the mouse, then a screen on with the keyboard (Tab from the
# arrow just clicked to its right-one-screen neighbour, then Space).
e2e.click(right[1])
e2e.wait_for("the balance view a month on", lambda: headings()[5] == start_headings[1])
e2e.wait_for("the arrow to have the keyboard", lambda: e2e.focused(right[1]))
e2e.key("Tab")
e2e.wait_for("the keyboard on the next arrow", lambda: not e2e.focused(right[1]))
e2e.step("focus: %s" % e2e.focused_control(viewer))
before = month_number(headings()[5])
e2e.key("space")
e2e.wait_for("the balance view a screen on", lambda: month_number(headings()[5]) > before + 1)
e2e.step("balance view: %s" % headings()[5:])

# Align the balances to the payments.
e2e.click(e2e.find(viewer, "push button", "Aligns balances to payments"))
e2e.wait_for("the views aligned", lambda: names()[:6] == names()[6:] and headings()[:5] == headings()[5:])
e2e.step("aligned: %s" % headings()[5:])
payquell.no_message_box(program, ("Debt Reduction", "Payments & Balances"))

# Done with the mouse, then the Debt Reduction window's Done with the Esc key.
e2e.click(e2e.find(viewer, "push button", "Done"))
e2e.gone(viewer, "the Payments & Balances window to close")
# Back in Debt Reduction the figures are as they were, and read so.
for title, p in panels.items():
    kept = (e2e.value(p, "Debt Free Date"), e2e.value(p, "Total Interest Paid"))
    if kept != shown[title]:
        e2e.fail("%s shows %r after the return, %r before" % (title, kept, shown[title]))
    e2e.step("%s after the return: %s, %s interest" % (title, kept[0], kept[1]))
e2e.focus_x_window("^Debt Reduction")
e2e.key("Escape")
e2e.gone(reduction, "the Debt Reduction window to close")
payquell.no_message_box(program)
e2e.step("done: back at the main window, no error on the way")
