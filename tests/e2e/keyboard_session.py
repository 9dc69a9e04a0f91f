# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real program by keyboard only, as a person without a mouse would: start, three
creditors added, one edited, one deleted, one moved, the list sorted, the plan saved under a
new name, a change, then Exit and the save question answered Yes. Every key goes through xdotool to the
focused window; nothing is clicked. AT-SPI only reads: after each step the focused control
is printed, and at the end the values a screen reader hears are dumped.

Run with the e2e harness (Xvfb, session bus, accessibility bus):
    session.sh build/src/gui/app/payquell "tests/e2e/keyboard_session.py OUTDIR" OUTDIR/end.png
OUTDIR receives the saved plan, screenshots and the AT-SPI dump (atspi-dump.txt).
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.environ.get("PAYQUELL_E2E", "/work/shared/e2e"))
import atspi  # noqa: E402

out = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
os.makedirs(out, exist_ok=True)
shot_no = 0


def sh(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout.strip()


def shot(name):
    global shot_no
    shot_no += 1
    sh("import", "-window", "root", os.path.join(out, "%02d-%s.png" % (shot_no, name)))


def key(*keys, pause=0.35):
    for k in keys:
        sh("xdotool", "key", "--clearmodifiers", k)
        time.sleep(pause)


def typed(text):
    sh("xdotool", "type", "--delay", "40", text)
    time.sleep(0.3)


def window(title, wait=10.0):
    end = time.time() + wait
    while time.time() < end:
        ids = sh("xdotool", "search", "--onlyvisible", "--name", title).split()
        if ids:
            return ids[-1]
        time.sleep(0.2)
    raise SystemExit("no window titled %r" % title)


def focused(app):
    # Qt 6.4 leaves table cells marked focused after the focus has gone; they are skipped.
    for n in atspi.walk(app):
        try:
            if n.getRoleName() != "table cell" and n.getState().contains(atspi.pyatspi.STATE_FOCUSED):
                return "%s %r" % (n.getRoleName(), n.name)
        except Exception:
            pass
    return "(nothing)"


def back_to_main():
    # Without a window manager nobody gives the X focus back to the main window when a dialog
    # closes (a desktop's window manager does): it is handed back here, as the harness advises.
    time.sleep(0.3)
    sh("xdotool", "windowfocus", "--sync", main)
    time.sleep(0.3)


def step(app, what):
    time.sleep(0.4)
    print("%-44s focus: %s" % (what, focused(app)), flush=True)


def creditor(app, name, apr, balance, payment, loan=False):
    """The Add Creditor Information dialog, filled field by field with Enter."""
    key("Insert")
    window("Add Creditor Information")
    for text in (name, apr, balance, payment):
        typed(text)
        key("Return")
    if loan:
        # Tab from the cap (or the payment for a loan) to the kind buttons, Down to Loan/Mortgage.
        key("Tab", "Down")
    shot("entered-" + name.replace(" ", "-"))
    key("alt+o")
    back_to_main()
    step(app, "added %s" % name)


app = atspi.app("Payquell", wait=30)
main = window("Payquell v")
sh("xdotool", "windowfocus", "--sync", main)
time.sleep(0.5)
step(app, "started")

creditor(app, "Visa", "18.9", "4200", "120")
creditor(app, "Car Loan", "6.5", "14500", "385", loan=True)
creditor(app, "Store Card", "24.99", "900", "35")
shot("three-added")

# Edit: Up to Car Loan, Enter opens it; the payment raised to 400.
key("Up")
key("Return")
window("Edit Creditor Information")
key("Tab", "Tab", "Tab")  # name -> rate -> balance -> payment
typed("400")
key("alt+o")
back_to_main()
step(app, "edited Car Loan")

# Delete: Store Card, the last row.
key("Down")
key("Delete")
step(app, "deleted Store Card")
creditor(app, "Mortgage", "4.25", "182000", "1150", loan=True)

# Move: Mortgage up one, by the Move Up button reached with Tab.
tabs = 0
while "Move Up" not in focused(app) and tabs < 20:
    key("Tab", pause=0.15)
    tabs += 1
key("space")
step(app, "moved Mortgage up")

# Sort: Shift+Tab back to Sort, then Space.
tabs = 0
while "Sort" not in focused(app) and tabs < 20:
    key("shift+Tab", pause=0.15)
    tabs += 1
key("space")
step(app, "sorted")
shot("sorted")

# Save As: Ctrl+Shift+S, the file name typed, Enter.
key("ctrl+shift+s")
window("Save File As")
time.sleep(0.5)
key("ctrl+a")
typed(os.path.join(out, "household.pql"))
key("Return", pause=1.0)
back_to_main()
step(app, "saved as household.pql")
shot("saved")

# The values a screen reader hears: totals, file name, modified mark, pledge amount.
with open(os.path.join(out, "atspi-dump.txt"), "w") as dump:
    atspi.dump(app, out=lambda line: print(line, file=dump))

# A change after the save (Move Dn, reached with Tab): the plan is modified again.
tabs = 0
while "Move Dn" not in focused(app) and tabs < 20:
    key("Tab", pause=0.15)
    tabs += 1
key("space")
step(app, "moved one down after saving")
with open(os.path.join(out, "atspi-dump-modified.txt"), "w") as dump:
    atspi.dump(app, out=lambda line: print(line, file=dump))

# Exit (Ctrl+Q): the save question comes up; Yes (Alt+Y) saves and quits.
key("ctrl+q", pause=1.0)
shot("save-question")
step(app, "exit asked")
key("alt+y", pause=1.5)
left = sh("xdotool", "search", "--name", "Payquell v")
print("main window after Yes:", "gone" if not left else "still there", flush=True)

# What had to come out: the values a screen reader hears, after the save and after the change.
expected = {
    "atspi-dump.txt": ["label 'Number of creditors: 3'", "label 'Total Current Balance: $200,700.00'",
                       "label 'Total Monthly Pmt: $1,670.00'", "label 'File: household.PQL'",
                       "label 'Not modified'", "push button 'Pledge Money: $0.00'"],
    "atspi-dump-modified.txt": ["label 'File: household.PQL'", "label 'Modified'"],
}
failed = False
for name, lines in expected.items():
    text = open(os.path.join(out, name)).read()
    for line in lines:
        if line not in text:
            print("missing in %s: %s" % (name, line))
            failed = True
if left or not os.path.exists(os.path.join(out, "household.PQL")):
    print("the program did not quit after saving")
    failed = True
sys.exit(1 if failed else 0)
