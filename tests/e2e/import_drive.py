#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Imports creditors from a CSV sheet by keyboard alone: File > Import Creditors from CSV...
(Alt+F, I), the sheet's path typed into the file dialog, the preview read through the
accessibility bus (the rows, the refused ones with their reasons, the summary), Enter on
Import; then the creditors the main window lists are read as a screen reader reads them.

    harness/session.py build/src/gui/app/payquell -- import_drive.py

The sheet (bank.csv), pictures and the trees a screen reader reads are kept with the run's
artifacts. Exits non-zero, saying why, at the first step that does not do what it should."""
import e2e
import payquell

program, main = payquell.start()

# A sheet as a bank writes it: a byte-order mark, semicolons, its own column order and
# names, dollar and percent signs, and two rows the creditor dialog would refuse.
sheet = e2e.artifact("bank.csv")
with open(sheet, "wb") as f:
    f.write("\ufeffBalance;Interest Rate;Creditor;Monthly Payment;Type;Minimum Payment\r\n"
            "$1,250.50;18.9%;Visa;$35.00;Credit Card;$25\r\n"
            "800;21.45;Store;10;card;15\r\n"
            "\"$9,000\";6%;Car Loan;300;Loan;\r\n"
            "500;12;;20;loan;\r\n".encode("utf-8"))

e2e.key("alt+f")
e2e.key("i")
dialog = e2e.window(program, "Import Creditors from CSV")
name = e2e.find(dialog, "text", "File name:")
e2e.wait_for("the file name field with the keyboard", lambda: e2e.focused(name))
e2e.key("ctrl+a")
e2e.type_text(sheet)
e2e.wait_for("the typed path", lambda: e2e.text_of(name) == sheet)
e2e.key("Return")
e2e.gone(dialog, "the file dialog to close")

preview = e2e.window(program, "Import Creditors from CSV")
table = e2e.find(preview, "table", "Rows of the sheet")
e2e.wait_for("the keyboard in the rows", lambda: e2e.focused(table) or "Rows of the sheet" in
             e2e.focused_control(program))
e2e.step("preview shown; focus: %s" % e2e.focused_control(program))
cells = table.queryTable()
rows = [[(cells.getAccessibleAt(r, c).name or "") for c in range(cells.nColumns)] for r in range(cells.nRows)]
e2e.step("rows: %r" % rows)
if len(rows) != 4:
    e2e.fail("the preview lists %d rows, not 4" % len(rows))
verdicts = [row[-1] for row in rows]
expected = ["Import: Yes, a credit card",
            "Import: Refused: $10.00 is too low and will never pay off this debt: the payment must be at least $15.00.",
            "Import: Yes, a loan/mortgage",
            "Import: Refused: The Creditor Name can not be blank."]
if verdicts != expected:
    e2e.fail("the rows' verdicts a screen reader hears: %r" % verdicts)
summary = "2 creditors of bank.csv join the plan."
e2e.wait_for("the summary", lambda: summary in e2e.tree(preview))
e2e.screenshot("preview")
e2e.dump(preview, path=e2e.artifact("atspi-dump-preview.txt"))

# Down through the rows, then Enter presses Import (the default button).
e2e.key("Down")
e2e.key("Return")
e2e.gone(preview, "the preview to close")
payquell.focus_main()
e2e.wait_for("two creditors in the main window", lambda: payquell.creditor_count(main) == 2)
table = e2e.find(main, "table", "Creditors").queryTable()
names = [n for n in (table.getAccessibleAt(r, 1).name.strip() for r in range(table.nRows)) if n]
if names != ["Visa", "Car Loan"]:
    e2e.fail("the creditors the main window lists: %r" % names)
e2e.wait_for("the Modified mark", lambda: "label 'Modified'" in e2e.tree(main))
e2e.wait_for("the imported balances", lambda: "label 'Total Current Balance: $10,250.50'" in e2e.tree(main))
e2e.dump(main, path=e2e.artifact("atspi-dump.txt"))
e2e.screenshot("imported")
e2e.step("imported: %r" % names)

# Exit without saving: the save question, answered No.
e2e.key("ctrl+q")
e2e.message_box(program, "Changes have been made.  Do you wish to save these changes?")
e2e.key("alt+n")
e2e.program_ends("the program to quit without saving")
