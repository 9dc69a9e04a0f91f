#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program through the Debt Analysis window with the keyboard and the mouse,
as a person would, and reads what it shows through the accessibility bus, as a screen reader
would: open a plan (Ctrl+O, the path typed), click a creditor, "Debt Analysis", each calculate
button, a new plus amount typed into the number dialog, Print to a PDF file through the print
dialog, Next, Prev (keyboard), Done.

    harness/session.py build/src/gui/app/payquell -- debtanalysis_drive.py PLAN.pql ROW

ROW counts from 0 and must not be the plan's last creditor (Next is pressed). Exits non-zero,
saying why, at the first step that does not show what it should."""
import os
import shutil
import subprocess
import sys

import e2e
import payquell

plan, row = sys.argv[1], int(sys.argv[2])
program, main = payquell.start()
payquell.open_plan(program, main, plan)


def value_of(root, caption):
    """The text a named edit shows: its accessible name is "CAPTION: TEXT"."""
    return e2e.value(root, caption, role_name="text")


def panel(root, title):
    return e2e.wait_for("the panel %r" % title, lambda: next(
        (n for n in e2e.walk(root) if n.name == title and e2e.role(n) != "label"), None))


def filled(group, caption="Total Payments"):
    return e2e.wait_for("%s in %s" % (caption, group.name), lambda: value_of(group, caption))


def no_message_box():
    payquell.no_message_box(program, ("Debt Analysis",))


# The creditor, clicked in the list, then "Debt Analysis".
grid = e2e.find(main, "table", "Creditors")
e2e.click(grid.queryTable().getAccessibleAt(row, 1))
e2e.click(e2e.find(main, "push button", "Debt Analysis"))
analysis = e2e.window(program, "Debt Analysis (")
e2e.step("window: " + analysis.name)
# The list is now in the strategy's order; the window shows the creditor of the clicked row.
name = grid.queryTable().getAccessibleAt(row, 1).name.strip()
e2e.wait_for("the clicked row's creditor (%s)" % name, lambda: value_of(analysis, "Name") == name)
std = panel(analysis, "Minimum Payment From Statement")
filled(std)
e2e.step("Standard: %s yr %s mo, %s interest" % (value_of(std, "Payoff Time Yr"), value_of(std, "Payoff Time Mo"),
                                                value_of(std, "Interest Paid")))

# Each calculate button, with the mouse.
for hint, title in (("Calculates Minimum Payment From Statement", "Minimum Payment From Statement"),
                    ("Calculates Payment Plus $", "Minimum Payment Plus $5"),
                    ("Calculates Payment Held Constant", "Payment Held Constant"),
                    ("Calculates Payment Held Const Plus $", "Payment Held Const Plus $5")):
    e2e.click(e2e.find(analysis, "push button", hint))
    p = panel(analysis, title)
    e2e.step("%s: %s payments, %s interest" % (title, filled(p), value_of(p, "Interest Paid")))
no_message_box()

# A new plus amount: the number dialog opened with the mouse, the amount typed. The letter and
# the minus sign are refused (the field takes digits only), which leaves "20".
e2e.click(e2e.find(analysis, "push button", "Plus Amount: $5"))
dialog = e2e.window(program, "New Plus Amount")
field = e2e.wait_for("the amount field with the keyboard",
                     lambda: next((n for n in e2e.walk(dialog) if e2e.role(n) == "text" and e2e.focused(n)), None))
e2e.type_text("x2-0", delay_ms=50)
e2e.wait_for("20 in the amount field", lambda: e2e.text_of(field) == "20")
e2e.key("Return")
plus = panel(analysis, "Minimum Payment Plus $20")
if value_of(plus, "Total Payments") != "not calculated yet":
    e2e.fail("the Plus panel kept figures of the old amount")
e2e.click(e2e.find(analysis, "push button", "Calculates Payment Plus $"))
plus_shown = (filled(plus), value_of(plus, "Money Saved"))
e2e.step("Plus $20: %s payments, saves %s" % plus_shown)
const_plus = panel(analysis, "Payment Held Const Plus $20")
e2e.click(e2e.find(analysis, "push button", "Calculates Payment Held Const Plus $"))
e2e.step("ConstPlus $20: %s payments, saves %s" % (filled(const_plus), value_of(const_plus, "Money Saved")))
e2e.screenshot("debt-analysis", e2e.x_window("^Debt Analysis"))

# Print, to a PDF file named in the print dialog.
pdf = e2e.artifact("analysis.pdf")
if os.path.exists(pdf):
    os.remove(pdf)
print_button = e2e.find(analysis, "push button", "Print")
e2e.click(print_button)
dialog = e2e.window(program, "Print")
output = e2e.find(dialog, "text", "Output file:")
e2e.click(output)
e2e.wait_for("the output file field with the keyboard", lambda: e2e.focused(output))
e2e.key("ctrl+a")
e2e.type_text(pdf, delay_ms=10)
e2e.wait_for("the PDF's name in the output file field", lambda: e2e.text_of(output) == pdf)
e2e.click(e2e.find(dialog, "push button", "Print"))
e2e.wait_for("the PDF file", lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0)
e2e.wait_for("Print usable again", lambda: e2e.enabled(print_button))
with open(pdf, "rb") as f:
    if not f.read(5) == b"%PDF-":
        e2e.fail("the printed file is no PDF")
# The report prints what the window shows: the creditor and the Plus panel's new figures.
if shutil.which("pdftotext"):
    words = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                           check=True).stdout.split()
    for wanted in (name.split() + ["$20"] + list(plus_shown)):
        if wanted not in words:
            e2e.fail("the printed report lacks %r" % wanted)
no_message_box()
e2e.step("printed: %d bytes" % os.path.getsize(pdf))


# Next with the mouse, Prev with the keyboard (Shift+Tab from Next, then Enter).
def record_number():
    return next(n.name for n in e2e.walk(analysis) if n.name.startswith("Record Number "))


first, first_name = record_number(), value_of(analysis, "Name")
next_button = e2e.find(analysis, "push button", "Next")
if not e2e.enabled(next_button):
    e2e.fail("Next is not usable on %s" % first)
e2e.click(next_button)
e2e.wait_for("the next record", lambda: record_number() != first)
e2e.step("after Next: %s %s" % (record_number(), value_of(analysis, "Name")))
if value_of(analysis, "Name") == first_name:
    e2e.fail("Next left the creditor's name as it was")
prev_button = e2e.find(analysis, "push button", "Prev")
e2e.wait_for("Next to have the keyboard", lambda: e2e.focused(next_button))
e2e.key("shift+Tab")
e2e.wait_for("Prev to have the keyboard", lambda: e2e.focused(prev_button))
e2e.key("Return")
e2e.wait_for("the first record again", lambda: record_number() == first and value_of(analysis, "Name") == first_name)
e2e.step("after Prev: %s %s" % (record_number(), value_of(analysis, "Name")))
no_message_box()

# Done.
e2e.click(e2e.find(analysis, "push button", "Done"))
e2e.gone(analysis, "the Debt Analysis window to close")
payquell.no_message_box(program)
e2e.step("done: back at the main window, no error on the way")
