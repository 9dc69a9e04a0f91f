#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program through every window that shows a plan that is never paid off and
reads, over the accessibility bus as a screen reader would, that each says so in words with
the pledge that ends it: the main window beside its totals, Debt Reduction under its buttons
(after the run with pledge money), Payments & Balances, the Balance Chart, and Compare Orders.

    harness/session.py build/src/gui/app/payquell -- neverending_drive.py PLAN.pql

PLAN.pql is a plan whose payments fall short of their interest even with its pledge, as
../cli/data/underwater.pql (its pledge of $5; $10 ends it). Exits non-zero, saying why, at the
first window that does not say it."""
import sys

import e2e
import payquell

plan = sys.argv[1]
program, main = payquell.start()
payquell.open_plan(program, main, plan)
CURE = "A pledge of $10.00 a month ends it."


def notice(root, what, cure=CURE):
    """The words of ROOT that say the plan is never paid off, with CURE among them."""
    found = e2e.wait_for("%s to say the plan is never paid off" % what, lambda: next(
        (n for n in e2e.walk(root) if (n.name or "").startswith("Never paid off:") and cure in n.name
         and e2e.showing(n)), None))
    e2e.step("%s: %s" % (what, found.name.replace("\n", " / ")))
    return found


notice(main, "the main window")

# Debt Reduction: after the run with pledge money the words name the pledge that ends it.
e2e.click(e2e.find(main, "push button", "Debt Reduction"))
reduction = e2e.window(program, "Debt Reduction (")
e2e.click(e2e.find(reduction, "push button", "Calculates Payquell With Pledge Money"))
notice(reduction, "Debt Reduction")
e2e.screenshot("debt-reduction-never", e2e.x_window("^Debt Reduction"))

# The Balance Chart: what the chart tells a screen reader says why and what ends it.
chart_button = e2e.find(reduction, "push button", "Balance Chart...")
e2e.wait_for("Balance Chart enabled", lambda: e2e.enabled(chart_button))
e2e.click(chart_button)
chart = e2e.window(program, "Balance Chart (")
summary = e2e.wait_for("the chart's summary", lambda: next(
    (n.description for n in e2e.walk(chart) if (n.description or "").startswith("Never paid off")), None))
if "monthly interest" not in summary or CURE not in summary:
    e2e.fail("the chart does not say why or what ends it: %r" % summary)
e2e.step("Balance Chart: " + summary)
e2e.focus_x_window("^Balance Chart")
e2e.key("Escape")
e2e.gone(chart, "the Balance Chart to close")

# Payments & Balances: the words under its buttons as well as in its title.
e2e.click(e2e.find(reduction, "push button", "Go to Show the Payments & Balances..."))
viewer = e2e.window(program, "Payments & Balances (")
if "never paid off" not in viewer.name:
    e2e.fail("the Payments & Balances title does not say so: %r" % viewer.name)
notice(viewer, "Payments & Balances")
e2e.click(e2e.find(viewer, "push button", "Done"))
e2e.gone(viewer, "the Payments & Balances window to close")
e2e.focus_x_window("^Debt Reduction")
e2e.key("Escape")
e2e.gone(reduction, "the Debt Reduction window to close")

# Compare Orders: the words under the figures, with the pledge that ends each order.
payquell.focus_main()
e2e.key("ctrl+k")
compare = e2e.window(program, "Compare Orders (")
words = notice(compare, "Compare Orders", cure="a pledge of $")
for order in ("Annual Percentage Rate", "Quick Elimination", "Smallest Balance", "Custom Arrangement"):
    if order + ": a pledge of $" not in words.name:
        e2e.fail("Compare Orders names no pledge for %s: %r" % (order, words.name))
e2e.key("Escape")
e2e.gone(compare, "the Compare Orders window to close")
payquell.no_message_box(program)
e2e.step("done: every window said it, with the pledge that ends it")
