#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every window and dialog of the real program by keyboard alone, read at each step as a screen
reader reads it: a new plan's main window (Tab round, the menus by their Alt letters, help,
About), then a copy of PLAN opened and every window it opens walked — the creditor dialogs
and the large-payment question, the pledge money box, Debt Reduction with the Balance Chart and
Payments & Balances, Debt Analysis with its number dialog, Compare Orders, the help window,
the print and file dialogs — and Exit with the save question. No mouse.

    harness/session.py build/src/gui/app/payquell -- keyboard_tour.py PLAN.pql

After each key the control with the keyboard (role and name) is checked and written to
keyboard-tour.txt among the artifacts; every push button of each window must be reached by Tab
or pressed by its key before the window closes by its own key, and every name the reader hears
must say something. PLAN needs pledge money and at least two creditors (../cli/data/sixdebts.pql).
A report printed to PDF and the exported schedule are kept with the artifacts."""
import os
import shutil
import sys

import e2e
import payquell
import tour

MAIN = "^" + payquell.MAIN_TITLE
source = sys.argv[1]
program, main = payquell.start()
walk = tour.Tour(program, "keyboard-tour.txt")


def names(root, role_name, prefix=""):
    return [n.name for n in e2e.walk(root) if e2e.role(n) == role_name and (n.name or "").startswith(prefix)]


def window(title, x_title=None):
    """Waits for the window TITLE (a prefix) and gives it the keys."""
    node = e2e.window(program, title)
    return walk.enter(node, x_title or "^" + title.replace("(", r"\("))


def help_opens(topic_title):
    """The help window is up at TOPIC_TITLE (a part of its title); it is walked and closed with
    Esc, and the keys go back to the window that opened it."""
    viewer = e2e.wait_for("the help window at %r" % topic_title, lambda: next(
        (n for n in e2e.walk(program) if n.name.startswith("Payquell Help") and topic_title in n.name
         and e2e.showing(n)), None))
    if e2e.role(viewer) != "frame":
        walk.fail("the help window is a %s to screen readers, not a window" % e2e.role(viewer))
    walk.enter(viewer, "^Payquell Help")
    return viewer


def toolkit_dialog(button, title, x_title):
    """The toolkit's dialog TITLE (print, files), opened by the key of BUTTON, gets the keys;
    it is read, not walked."""
    dialog = e2e.window(program, title)
    walk.reached(button)
    walk.say("  pressed %r: %r" % (button, title))
    return walk.enter(dialog, x_title, own=False)


def print_dialog_cancelled(button):
    """The print dialog is up: its first control read, Esc cancels it and nothing prints."""
    toolkit_dialog(button, "Print", "^Print$")
    walk.leave("Escape", "the print dialog to close with Esc")


def print_to_pdf(button, pdf):
    """The print dialog is up: Tab to the output file, a PDF among the artifacts named, Enter."""
    if os.path.exists(pdf):
        os.remove(pdf)
    toolkit_dialog(button, "Print", "^Print$")
    for _ in range(8):
        if tour.describe(walk.focused()) == "text 'Output file:'":
            break
        e2e.key("Tab")
        e2e.wait_for("the keyboard in the print dialog", walk.focused)
    field = walk.note_focus(walk.focused(), "Tab")
    if tour.describe(field) != "text 'Output file:'":
        walk.fail("Tab does not reach the print dialog's output file")
    e2e.key("ctrl+a")
    e2e.type_text(pdf, delay_ms=5)
    e2e.wait_for("the PDF's name typed", lambda: e2e.text_of(field) == pdf)
    walk.leave("Return", "the print dialog to close with Enter")
    e2e.wait_for("the printed PDF", lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 1000)
    with open(pdf, "rb") as f:
        if f.read(5) != b"%PDF-":
            walk.fail("%s is no PDF" % pdf)
    walk.say("  printed %s (%d bytes)" % (os.path.basename(pdf), os.path.getsize(pdf)))


# ---- A new plan: the main window, its menus, help and About -------------------------------
walk.enter(main, MAIN)
order = walk.tab_round()
if "push button 'Debt Reduction'" in order or "push button 'Debt Analysis'" in order:
    walk.fail("a plan without creditors offers the analysis windows: %r" % order)

# The menus by their Alt letters: File, then Right to Edit, Plan and Help; every item is named.
walk.key("alt+f", expect="menu item 'New'", what="the File menu open on New")
# A new plan's Edit menu has nothing to undo or redo: no item of it takes the highlight.
walk.key("Right", moves=False)
for title in ("Plan", "Help"):
    walk.key("Right", expect=lambda d: d.startswith("menu item") and d != "menu item 'New'")
menu_items = [n for n in e2e.walk(main) if e2e.role(n) == "menu item"]
walk.say("  menu items: %s" % [n.name for n in menu_items])
for n in menu_items:
    if tour.meaningless(n.name):
        walk.fail("a menu item has no name")
walk.key("Escape")
walk.key("Escape", expect="table 'Creditors'")

# Help > Contents by its letters; the help window follows a link and comes back by its keys.
walk.key("alt+h c", expect=None, moves=False)
viewer = help_opens("Payquell Help")
# The page has the keyboard; in it Tab goes from link to link (and on to the buttons after the
# last one), Enter follows a link; the buttons have their Alt letters.
walk.key("Tab", moves=False)
walk.key("Return", moves=False)
back = e2e.find(viewer, "push button", "Back")
walk.pressed(None, "the link followed: Back usable", lambda: e2e.enabled(back))
page = viewer.name
walk.say("  page: %r" % page)
walk.key("alt+b", moves=False)
walk.pressed("Back", "Back: the contents again", lambda: viewer.name == "Payquell Help")
walk.key("alt+f", moves=False)
walk.pressed("Forward", "Forward: the page again", lambda: viewer.name == page)
walk.key("alt+c", moves=False)
walk.pressed("Contents", "Contents", lambda: viewer.name == "Payquell Help")
walk.leave("Escape")

# Help > About: OK has the keyboard; Esc closes it.
walk.key("alt+h a", moves=False)
window("About")
if tour.describe(walk.note_focus(walk.focused(), "(start)")) != "push button 'OK'":
    walk.fail("OK does not have the keyboard in the About box")
walk.leave("Escape")

# ---- The plan: opened from a copy (the save question on Exit writes it) --------------------
plan = e2e.artifact("tour.pql")
shutil.copyfile(source, plan)
payquell.open_plan(program, main, plan)
walk.focus_window()
walk.key("ctrl+Home", moves=False)
order = walk.tab_round()
walk.say("  main window stops: %s" % order)


def open_from_main(button, title, x_title=None):
    """Tab to BUTTON in the main window, Enter; the window TITLE gets the keys."""
    walk.tab_to("push button %r" % button)
    walk.key("Return", moves=False)
    return window(title, x_title)


def help_by_keys(topic_title):
    """F1, then the Help button's Alt letter, each opening the window's help at TOPIC_TITLE."""
    for keys in ("F1", "alt+h"):
        walk.key(keys, moves=False)
        help_opens(topic_title)
        walk.leave("Escape")
    walk.reached("Help")


# ---- The creditor dialog (Add, Edit) and the large-payment question -----------------------
CREDITOR = "Creditor Information$"  # one dialog under two titles
dialog = open_from_main("Add...", "Add Creditor Information", CREDITOR)
help_by_keys("payment cap")
for field, text in (("Creditor Name", "Tiny"), ("Annual Percentage Rate", "12"), ("Current Balance", "50"),
                    ("Monthly Payment", "80")):
    node = walk.tab_to("text %r" % field)
    e2e.type_text(text)
    e2e.wait_for("%r typed" % text, lambda: e2e.text_of(node) == text)
    walk.key("Return")
# Enter on the last field presses OK: the payment is more than the balance, which is asked.
walk.key("Return", moves=False)
question = window("Verify Large Payment")
# Each value being checked is read with its caption, not the caption alone.
heard = [e2e.value(question.node, caption)
         for caption in ("Current Creditor", "Current APR", "Current Balance", "Current Payment")]
if heard != ["Tiny", "12.00%", "$50.00", "$80.00"]:
    walk.fail("Verify Large Payment reads %r" % heard)
walk.say("  values read: %s" % heard)
walk.reached("OK", walk.stack[-2])
walk.tab_round()
walk.tab_to("push button 'Change Payment'")
walk.leave("Return", presses="Change Payment")
walk.note_focus(e2e.wait_for("the keyboard back in the dialog", walk.focused), "(back)")
walk.leave("alt+c", presses="Cancel")
if payquell.creditor_count(main) != 6:
    walk.fail("the cancelled creditor was added")

open_from_main("Edit...", "Edit Creditor Information", CREDITOR)
walk.tab_round()
walk.leave("alt+o", presses="OK")

# ---- Pledge money: the number box, "$150" typed ---------------------------------------------
pledge = open_from_main("Pledge Money: $125.50", "New Pledge Money")
walk.tab_round()
walk.tab_to("text 'Enter Pledge Money Amount'")
e2e.key("ctrl+a")
e2e.type_text("$150")
walk.leave("Return", presses="OK")
e2e.wait_for("the new pledge on its button",
             lambda: e2e.find_all(main, "push button", "Pledge Money: $150.00"))
walk.say("  pledge now $150.00")
open_from_main("Pledge Money: $150.00", "New Pledge Money")
walk.tab_to("push button 'Cancel'")
walk.leave("space", presses="Cancel")

# ---- Debt Reduction, its Balance Chart and Payments & Balances ------------------------------
reduction = open_from_main("Debt Reduction", "Debt Reduction (")
status = e2e.find(reduction.node, "notification")
walk.say("  status: %s" % e2e.wait_for("the first run said", lambda: status.name))
walk.tab_round()
for scenario, title in (("Minimum Payment Held Const", "Minimum Payment Held Constant"),
                        ("Payquell Without Pledge Money", "Payquell Without Pledge $"),
                        ("Payquell With Pledge Money", "Payquell With Pledge $")):
    walk.tab_to("push button 'Calculates %s'" % scenario)
    walk.key("space", moves=False)
    walk.say("  status: %s" % e2e.wait_for("the run of %s said" % title,
                                           lambda: status.name.startswith(title + ": debt free ") and status.name))
for view, word in (("Show Interest Cost", ": interest $"), ("Show Time in Months", " months")):
    walk.tab_to("push button %r" % view)
    walk.key("space", moves=False)
    bars = e2e.wait_for("the bars named for %s" % view, lambda: (lambda b: b if len(b) == 4 else None)(
        [n.name for n in e2e.walk(reduction.node) if e2e.role(n) == "frame" and word in (n.name or "")]))
    walk.say("  bars: %s" % bars)
walk.tab_round()  # Show Payments and Balance Chart now take part
walk.key("alt+p", moves=False)
print_dialog_cancelled("Print")
help_by_keys("Debt Reduction")

walk.tab_to("push button 'Balance Chart...'")
walk.key("space", moves=False)
chart = window("Balance Chart (")
walk.tab_round()
box = e2e.find(chart.node, "check box", "Four scenarios")
walk.key("alt+f", moves=False)
e2e.wait_for("four scenarios shown", lambda: e2e.state(box, e2e.pyatspi.STATE_CHECKED))
walk.key("alt+s", expect="table 'Whole schedule'")
walk.key("alt+o", moves=False)
walk.reached("Copy")  # what it copies goes to the clipboard, which the bus does not show
walk.say("  pressed 'Copy' by its Alt letter")
walk.key("alt+e", moves=False)
toolkit_dialog("Export...", "Export", "^Export")
walk.leave("Escape", "the export dialog to close with Esc")
walk.key("alt+p", moves=False)
print_dialog_cancelled("Print...")
walk.leave("Escape")

walk.tab_to("push button 'Go to Show the Payments & Balances...'")
walk.key("space", moves=False)
viewer = window("Payments & Balances (")
walk.tab_round()
# The views follow the buttons: Shift+Tab from the first button reaches the balance view, then
# the payment view; arrows, Page Up/Down, Home and End move them.
title = walk.tab_to("label %r" % names(viewer.node, "label", "Monthly Payment Amounts: ")[0], backwards=True)
for keys in ("Right", "End", "Home", "Page_Down", "Left"):
    before = title.name
    walk.key(keys, moves=False)
    e2e.wait_for("%s to move the payment view" % keys, lambda: title.name != before)
    walk.say("    view: %s" % title.name)
walk.tab_to("combo box ' All Reports'")
walk.key("Up", expect="combo box ' Summary Report'")
walk.key("alt+p", moves=False)
print_to_pdf("Print", e2e.artifact("summary.pdf"))
csv = e2e.artifact("schedule.csv")
if os.path.exists(csv):
    os.remove(csv)
walk.key("alt+e", moves=False)
toolkit_dialog("Export...", "Export Payments & Balances", "^Export")
name = walk.note_focus(walk.focused(), "(start)")
e2e.type_text(csv, delay_ms=5)
e2e.wait_for("the CSV's name typed", lambda: e2e.text_of(name) == csv)
walk.leave("Return", "the export dialog to close")
e2e.wait_for("the exported schedule", lambda: os.path.exists(csv) and os.path.getsize(csv) > 100)
walk.say("  exported %s (%d bytes)" % (os.path.basename(csv), os.path.getsize(csv)))
help_by_keys("Payments")
walk.key("alt+c", moves=False)
window("Balance Chart (")
walk.leave("Escape")
walk.reached("Chart...")
walk.leave("Escape")
walk.leave("alt+d", presses="Done")

# ---- Debt Analysis and its number dialog ---------------------------------------------------
analysis = open_from_main("Debt Analysis", "Debt Analysis (")
walk.tab_round()
for hint in ("Calculates Minimum Payment From Statement", "Calculates Payment Plus $",
             "Calculates Payment Held Constant", "Calculates Payment Held Const Plus $"):
    walk.tab_to("push button %r" % hint)
    walk.key("space", moves=False)
walk.tab_to("push button 'Plus Amount: $5'")
walk.key("space", moves=False)
window("New Plus Amount")
walk.tab_round()
walk.tab_to("text 'Enter a number between 0 and 9999'")
e2e.key("ctrl+a")
e2e.type_text("20")
walk.leave("Return", presses="OK")
e2e.wait_for("the new plus amount", lambda: e2e.find_all(analysis.node, "push button", "Plus Amount: $20"))
walk.tab_to("push button 'Print'")
walk.key("space", moves=False)
print_dialog_cancelled("Print")


def record():
    return next(n.name for n in e2e.walk(analysis.node) if (n.name or "").startswith("Record Number "))


first = record()
walk.tab_to("push button 'Next'")
walk.key("space", moves=False)
e2e.wait_for("the next record", lambda: record() != first)
walk.say("  %s -> %s" % (first, record()))
walk.key("shift+Tab", expect="push button 'Prev'")
walk.key("space", moves=False)
e2e.wait_for("the first record again", lambda: record() == first)
help_by_keys("Debt Analysis")
walk.leave("alt+d", presses="Done")

# ---- Compare Orders -------------------------------------------------------------------------
walk.key("ctrl+k", moves=False)
compare = window("Compare Orders (")
walk.tab_round()
walk.key("alt+f", moves=False)
answer = walk.pressed("Find Pledge", "the goal answered", lambda: next(
    (n for n in e2e.walk(compare.node) if e2e.role(n) == "label" and (n.name or "").startswith(("A pledge of ", "No pledge"))),
    None))
walk.say("  goal: %s" % answer.name)
walk.tab_to("push button 'Try It'")
walk.tab_to("label %r" % answer.name)  # the answer is in the Tab order once there is one
walk.key("alt+r", moves=False)
print_dialog_cancelled("Print")
walk.leave("Escape")

# ---- Exit: the save question, cancelled, then Yes ------------------------------------------
walk.key("ctrl+q", moves=False)
question = e2e.message_box(program, "Save changes to tour.pql?")
walk.enter(question, "^" + question.name)
walk.tab_round()
walk.leave("Escape", presses="Cancel")
walk.key("ctrl+q", moves=False)
question = e2e.message_box(program, "Save changes to tour.pql?")
walk.enter(question, "^" + question.name)
e2e.key("alt+y")
e2e.program_ends("the program to save and quit")
with open(plan, "rb") as f, open(source, "rb") as g:
    saved, before = f.read(), g.read()
if saved == before or len(saved) != len(before):
    walk.fail("Yes did not save the changed plan over %s" % plan)
walk.say("saved %s (%d bytes) and quit after %d steps" % (os.path.basename(plan), len(saved), walk.steps))
