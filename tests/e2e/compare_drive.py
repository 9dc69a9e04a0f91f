#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program through the Compare Orders window with the keyboard alone, and reads
what it shows through the accessibility bus at each step, as a screen reader would: open a plan
(Ctrl+O, the path typed), Plan > Compare Orders (Ctrl+K), move the pledge with the arrow keys,
ask for a debt-free date (Alt+B, the month and year, Alt+F), use the smallest-balance order
(Alt+L), and back with Esc to a main window whose plan is now a modified Custom Arrangement.

    harness/session.py build/src/gui/app/payquell -- compare_drive.py PLAN.pql

PLAN.pql needs pledge money and creditors whose orders differ, as ../cli/data/sixdebts.pql
has. Exits non-zero, saying why, at the first step that does not show what it should."""
import sys

import e2e
import payquell

plan = sys.argv[1]
program, main = payquell.start()
payquell.open_plan(program, main, plan)

ORDERS = ("Annual Percentage Rate", "Quick Elimination", "Smallest Balance", "Custom Arrangement")


def cells(window, scenario, caption):
    """The four orders' figure CAPTION with or without pledge, as (text, best) in order."""
    found = {}
    for n in e2e.walk(window):
        if e2e.role(n) != "label":
            continue
        for order in ORDERS:
            prefix = "%s, %s, %s: " % (order, scenario, caption)
            if n.name.startswith(prefix):
                rest = n.name[len(prefix):]
                best = rest.endswith(", the best of the four orders")
                found[order] = (rest[:-len(", the best of the four orders")] if best else rest, best)
    return [found.get(order) for order in ORDERS] if len(found) == 4 else None


# Plan > Compare Orders by its shortcut; the pledge slider has the keyboard.
payquell.focus_main()
e2e.key("ctrl+k")
window = e2e.window(program, "Compare Orders (")
e2e.step("window: " + window.name)
interest = e2e.wait_for("the four orders' interest with pledge",
                        lambda: cells(window, "with pledge", "Total Interest Paid"))
e2e.step("interest with pledge: %s" % interest)
if sum(best for _, best in interest) < 1:
    e2e.fail("no order is marked best for the interest")
for caption in ("Debt Free Date", "Months Required", "Money Saved", "Time Saved"):
    e2e.step("%s without pledge: %s" % (caption, e2e.wait_for(caption, lambda: cells(window, "without pledge", caption))))
slider = e2e.find(window, "slider")
e2e.wait_for("the slider to have the keyboard", lambda: e2e.focused(slider))
start = slider.name
e2e.step("slider: " + start)

# Move the pledge: every figure with pledge follows; the plan keeps its pledge.
e2e.key("Page_Up")
e2e.wait_for("the slider's pledge to move", lambda: slider.name != start)
moved = e2e.wait_for("the figures to follow",
                     lambda: (lambda c: c if c and c != interest else None)(
                         cells(window, "with pledge", "Total Interest Paid")))
e2e.step("slider: %s; interest with pledge: %s" % (slider.name, moved))
e2e.screenshot("compare-orders-moved", e2e.x_window("^Compare Orders"))

# Debt-free by: the month box by its mnemonic, the month and year typed, Find Pledge.
e2e.key("alt+b")
# (a combo box is named by what it sets and its current item)
month = e2e.wait_for("the month box to have the keyboard", lambda: next(
    (n for n in e2e.find_all(window, "combo box") if e2e.focused(n)), None))
e2e.key("Home")
e2e.wait_for("January", lambda: month.name == "Debt-free by month: Jan")
e2e.key("Tab")
year = e2e.find(window, "spin button", "Debt-free by year")
e2e.wait_for("the year box to have the keyboard", lambda: e2e.focused(year))
before = e2e.text_of(year)
e2e.key("Down", "Down", "Down")
e2e.wait_for("the year three down", lambda: e2e.text_of(year) == str(int(before) - 3))
e2e.key("alt+f")
answer = e2e.wait_for("the goal's answer", lambda: next(
    (n.name for n in e2e.walk(window) if e2e.role(n) == "label" and
     (n.name.startswith("A pledge of ") or n.name.startswith("No pledge makes"))), None))
e2e.step("goal: " + answer)
if not answer.startswith("A pledge of ") or " makes the plan debt-free by Jan " not in answer:
    e2e.fail("expected a pledge for a January: %r" % answer)

# Use the smallest-balance order.
e2e.key("alt+l")
e2e.wait_for("the note that the order is used", lambda: any(
    "now in the Smallest Balance order" in (n.name or e2e.text_of(n) or "") for n in e2e.walk(window)
    if e2e.role(n) == "label"))
after = e2e.wait_for("the Custom column to follow",
                     lambda: (lambda c: c if c and c[3][0] == c[2][0] else None)(
                         cells(window, "with pledge", "Total Interest Paid")))
e2e.step("interest with pledge after using the order: %s" % after)
payquell.no_message_box(program, ("Compare Orders",))

# Back with Esc: the main window's plan is a modified Custom Arrangement.
e2e.key("Escape")
e2e.gone(window, "the Compare Orders window to close")
payquell.focus_main()
e2e.wait_for("the strategy Custom Arrangement",
             lambda: "combo box 'Payoff Strategy: Custom Arrangement'" in e2e.tree(main))
e2e.wait_for("the Modified mark", lambda: "label 'Modified'" in e2e.tree(main))
payquell.no_message_box(program)
e2e.step("done: back at the main window, the plan in the smallest-balance order and modified")
