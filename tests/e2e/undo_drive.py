#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Undo and Redo by keyboard alone: a plan opened with Ctrl+O, a creditor removed with the
Delete key, the Edit menu opened with Alt+E and its Undo item read as a screen reader reads
it ("Undo Delete Creditor ..."), Ctrl+Z bringing the creditor back in its place with its
values, Ctrl+Y removing it again, Ctrl+Z once more, and Exit (Ctrl+Q) with no save question,
since the plan is back to the file it came from.

    harness/session.py build/src/gui/app/payquell -- undo_drive.py PLAN.pql ROW

ROW is the list row (from 1) whose creditor is deleted. Exits non-zero, saying why, at the
first step that does not do what it should."""
import sys

import e2e
import payquell

if len(sys.argv) != 3:
    e2e.fail("usage: undo_drive.py PLAN.pql ROW")
plan_path, row = sys.argv[1], int(sys.argv[2]) - 1

program, main = payquell.start()
payquell.open_plan(program, main, plan_path)
payquell.focus_main()  # the file dialog does not hand the keyboard back on a bare display
table = e2e.find(main, "table", "Creditors").queryTable()


def rows():
    """Each creditor's six cells as a screen reader hears them, in list order."""
    found = []
    for r in range(table.nRows):
        cells = [(table.getAccessibleAt(r, c).name or "").strip() for c in range(table.nColumns)]
        if cells[1]:
            found.append(cells)
    return found


def mark():
    return "Modified" if "label 'Modified'" in e2e.tree(main) else "Not modified"


def edit_menu_items():
    """Alt+E: the Edit menu opens; its items' names and whether each can be chosen. Esc, Esc
    closes it and leaves the menu bar."""
    e2e.key("alt+e")
    undo = e2e.find(main, "menu item", prefix="Undo", visible=True)
    redo = e2e.find(main, "menu item", prefix="Redo", visible=True)
    items = [(undo.name, e2e.enabled(undo)), (redo.name, e2e.enabled(redo))]
    e2e.screenshot("edit-menu-%d" % len(rows()))
    e2e.key("Escape")  # the menu closes; the menu bar keeps the keyboard
    e2e.gone(undo, "the Edit menu to close")
    e2e.key("Escape")  # and hands it back to the list
    e2e.wait_for("the keyboard back in the list",
                 lambda: e2e.focused_control(program) == "table 'Creditors'")
    return items


opened = rows()
if not 0 <= row < len(opened):
    e2e.fail("the plan has %d creditors; row %d is not one of them" % (len(opened), row + 1))
name = opened[row][1]
e2e.step("opened: %s" % [cells[1] for cells in opened])
if edit_menu_items() != [("Undo", False), ("Redo", False)]:
    e2e.fail("a plan just opened offers something to undo or redo")

# Down to the row, then Delete.
for _ in range(row):
    e2e.key("Down")
e2e.key("Delete")
e2e.wait_for("%s deleted" % name, lambda: len(rows()) == len(opened) - 1)
if [cells[1] for cells in rows()] != [cells[1] for cells in opened if cells is not opened[row]]:
    e2e.fail("the list after Delete is %r" % rows())
e2e.step("deleted %s with the Delete key (%s)" % (name, mark()))

items = edit_menu_items()
e2e.step("Edit menu: %r" % items)
if items != [('Undo Delete Creditor "%s"' % name, True), ("Redo", False)]:
    e2e.fail("the Edit menu reads %r" % items)

e2e.key("ctrl+z")
e2e.wait_for("%s back" % name, lambda: len(rows()) == len(opened))
if rows() != opened:
    e2e.fail("after Ctrl+Z the list is %r, not %r" % (rows(), opened))
if mark() != "Not modified":
    e2e.fail("the plan is back to its file, yet marked modified")
e2e.step("Ctrl+Z: %s back in row %d with its values %r" % (name, row + 1, opened[row][2:]))

items = edit_menu_items()
if items != [("Undo", False), ('Redo Delete Creditor "%s"' % name, True)]:
    e2e.fail("after Ctrl+Z the Edit menu reads %r" % items)

e2e.key("ctrl+y")
e2e.wait_for("%s deleted again" % name, lambda: len(rows()) == len(opened) - 1)
if name in [cells[1] for cells in rows()]:
    e2e.fail("after Ctrl+Y %s is still listed" % name)
if mark() != "Modified":
    e2e.fail("after Ctrl+Y the plan is not marked modified")
e2e.step("Ctrl+Y: %s deleted again" % name)

# Back to the plan as opened: Exit asks nothing.
e2e.key("ctrl+z")
e2e.wait_for("%s back once more" % name, lambda: rows() == opened)
e2e.key("ctrl+q")
e2e.program_ends("the program to quit without a save question")
e2e.step("Exit without a question")
