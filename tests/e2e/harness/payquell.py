# SPDX-License-Identifier: GPL-3.0-or-later
"""Steps through the program that many drivers take: finding the main window, opening a plan
with File > Open, reading the main window's totals. Built on e2e (see ../README.md)."""
import os

import e2e

MAIN_TITLE = "Payquell v"


def start():
    """The program on the accessibility bus and its main window, which has the keyboard."""
    program = e2e.program("Payquell")
    main = e2e.window(program, MAIN_TITLE)
    focus_main()
    return program, main


def focus_main():
    """Hands the keyboard back to the main window (nobody else does on a bare X display)."""
    return e2e.focus_x_window("^" + MAIN_TITLE)


def creditor_count(main):
    """The number of creditors the main window reports, as a screen reader hears it."""
    found = e2e.values(main, "Number of creditors")
    return int(found[0]) if found and found[0].isdigit() else None


def open_plan(program, main, path):
    """File > Open with the keyboard (Ctrl+O), the path typed into the file dialog; returns once
    the main window lists the plan's creditors."""
    path = os.path.abspath(path)
    focus_main()
    e2e.key("ctrl+o")
    dialog = e2e.window(program, "Open")
    name = e2e.find(dialog, "text", "File name:")
    e2e.wait_for("the file name field to have the keyboard", lambda: e2e.focused(name))
    e2e.type_text(path)
    e2e.wait_for("the typed path in the file name field", lambda: e2e.text_of(name) == path)
    e2e.key("Return")
    e2e.gone(dialog, "the file dialog to close")
    count = e2e.wait_for("the plan's creditors in the main window", lambda: creditor_count(main))
    e2e.step("opened %s: %d creditors" % (os.path.basename(path), count))
    return count


def no_message_box(program, allowed=()):
    """Fails if a dialog or message box other than the windows named ALLOWED (title prefixes)
    is showing: an error the program reported on the way."""
    for n in e2e.walk(program):
        if e2e.role(n) in ("alert", "dialog") and e2e.showing(n) and not (n.name or "").startswith(tuple(allowed)):
            e2e.fail("a message or dialog is showing: %r" % n.name)
