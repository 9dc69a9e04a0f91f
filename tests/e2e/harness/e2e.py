# SPDX-License-Identifier: GPL-3.0-or-later
"""What a driver uses to act as a person and to read as a screen reader (see ../README.md).

Drivers run under session.py, which sets up the display, the buses and the program. Every wait
here polls with a generous time limit (a loaded machine is slow, never wrong), and every
failure says what was awaited, keeps the accessibility tree and a picture, and exits 1.
"""
import os
import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# Every wait ends after this many seconds unless told otherwise; PAYQUELL_E2E_WAIT changes it.
WAIT = float(os.environ.get("PAYQUELL_E2E_WAIT", "60"))
ARTIFACTS = os.environ.get("PAYQUELL_E2E_ARTIFACTS") or "."
APP_PID = int(os.environ.get("PAYQUELL_E2E_APP_PID", "0"))
APP_LOG = os.environ.get("PAYQUELL_E2E_APP_LOG")

# A call into the program may wait for its event loop; on a loaded machine that takes a while.
Atspi.set_timeout(10000, 60000)

_started = time.monotonic()
_shot_number = 0
_program = None


class Failure(SystemExit):
    pass


# ---- Reporting ----------------------------------------------------------------------------

def step(text):
    """A line of progress, with the seconds since the driver started."""
    print("%7.1f  %s" % (time.monotonic() - _started, text), flush=True)


def fail(why):
    """Stops the driver: says why, keeps the program's accessibility tree and a picture."""
    print("FAILED: " + why, flush=True)
    if _program is not None:
        try:
            dump(_program, path=os.path.join(ARTIFACTS, "failure-tree.txt"))
        except Exception as e:  # the program may be gone
            print("(no tree: %s)" % e)
    raise Failure(1)


def artifact(name):
    """The path of a file kept with the run's artifacts."""
    return os.path.join(ARTIFACTS, name)


def screenshot(name, window=None):
    """A PNG of the whole display (or of the X window id WINDOW) among the artifacts; its path,
    or None where ImageMagick's `import` is not installed."""
    global _shot_number
    if shutil.which("import") is None:
        return None
    _shot_number += 1
    path = artifact("%02d-%s.png" % (_shot_number, name))
    subprocess.run(["import", "-window", window or "root", path], check=True, timeout=60)
    return path


# ---- Waiting --------------------------------------------------------------------------------

def wait_for(what, test, timeout=None):
    """Calls test() until it gives a true value, and returns that value. A call into the program
    that fails meanwhile (a window closing, the program busy) counts as "not yet"."""
    end = time.monotonic() + (timeout or WAIT)
    last_error = None
    while True:
        try:
            value = test()
            if value:
                return value
        except (GLib.Error, LookupError, AttributeError, RuntimeError) as e:
            last_error = e
        if time.monotonic() > end:
            fail("timed out after %.0f s waiting for %s%s" % (timeout or WAIT, what,
                                                             " (last error: %s)" % last_error if last_error else ""))
        time.sleep(0.1)


# ---- The accessibility tree ----------------------------------------------------------------

def program(name="Payquell", timeout=None):
    """The program as the accessibility bus lists it, once it is there."""
    global _program

    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == name:
                return a
        return None
    _program = wait_for("the program %r on the accessibility bus" % name, look, timeout)
    return _program


def walk(node):
    """NODE and everything below it, in tree order; a part that goes away meanwhile is skipped."""
    yield node
    try:
        count = node.childCount
    except GLib.Error:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except GLib.Error:
            continue
        if child is not None:
            yield from walk(child)


def role(node):
    return node.getRoleName()


def state(node, which):
    return node.getState().contains(which)


def showing(node):
    return state(node, pyatspi.STATE_SHOWING)


def enabled(node):
    return state(node, pyatspi.STATE_ENABLED)


def focused(node):
    return state(node, pyatspi.STATE_FOCUSED)


def matches(node, role_name=None, name=None, prefix=None, visible=None):
    if role_name is not None and role(node) != role_name:
        return False
    if name is not None and node.name != name:
        return False
    if prefix is not None and not (node.name or "").startswith(prefix):
        return False
    return visible is None or showing(node) == visible


def find_all(root, role_name=None, name=None, prefix=None, visible=None):
    """Every node under ROOT of ROLE_NAME with the accessible NAME (or a name starting PREFIX),
    showing or not as VISIBLE says (None: either)."""
    return [n for n in walk(root) if matches(n, role_name, name, prefix, visible)]


def find(root, role_name=None, name=None, prefix=None, visible=None, timeout=None):
    """The first such node, waited for."""
    what = "%s %s" % (role_name or "a node", repr(name) if name is not None else "starting %r" % prefix)
    return wait_for(what, lambda: next((n for n in walk(root) if matches(n, role_name, name, prefix, visible)),
                                       None), timeout)


def window(root, prefix, timeout=None):
    """The showing window, dialog or frame whose title starts with PREFIX, waited for."""
    return wait_for("the window %r" % prefix,
                    lambda: next((n for n in walk(root) if role(n) in ("frame", "dialog", "window", "alert")
                                  and (n.name or "").startswith(prefix) and showing(n)), None), timeout)


def message_box(root, text, timeout=None):
    """The showing message box (or dialog) under ROOT that says TEXT in one of its labels; its
    title is the program's choice ("Information", "Error", ...), so the text finds it."""
    return wait_for("a message box saying %r" % text, lambda: next(
        (n for n in walk(root) if role(n) in ("alert", "dialog") and showing(n)
         and find_all(n, "label", name=text)), None), timeout)


def gone(node, what, timeout=None):
    """Waits until NODE no longer shows (or no longer exists)."""
    def away():
        try:
            return not showing(node)
        except GLib.Error:
            return True
    wait_for(what, away, timeout)


def values(root, caption, role_name="label"):
    """The values shown under ROOT by controls named "CAPTION: VALUE", in tree order (the
    program puts a value panel's text after its caption in the accessible name)."""
    head = caption + ": "
    return [n.name[len(head):] for n in walk(root) if role(n) == role_name and (n.name or "").startswith(head)]


def value(root, caption, role_name="label"):
    """The one value named CAPTION under ROOT; fails if there is none."""
    found = values(root, caption, role_name)
    if not found:
        fail("no %s named %r" % (role_name, caption + ": ..."))
    return found[0]


def text_of(node):
    """The whole text of a text control."""
    t = node.queryText()
    return t.getText(0, t.characterCount)


def focused_control(root):
    """The role and name of the control that has the keyboard, or None. Tables and combo boxes
    count as one control (their cells and lists are not looked into: Qt 6.4 also leaves table
    cells marked focused after the focus has gone)."""
    def look(n):
        try:
            if focused(n):
                return "%s %r" % (role(n), n.name)
            if role(n) in ("table", "tree table", "combo box"):
                return None
            for i in range(n.childCount):
                child = n.getChildAtIndex(i)
                found = look(child) if child is not None else None
                if found:
                    return found
        except GLib.Error:
            pass
        return None
    return look(root)


def tree(node):
    """The tree below NODE as text, one node a line: role, name, the states that matter."""
    lines = []

    def visit(n, depth):
        try:
            states = n.getState()
            marks = [mark for mark, which in (("showing", pyatspi.STATE_SHOWING), ("focused", pyatspi.STATE_FOCUSED),
                                              ("checked", pyatspi.STATE_CHECKED)) if states.contains(which)]
            if not states.contains(pyatspi.STATE_ENABLED):
                marks.append("disabled")
            lines.append("%s%s %r%s" % ("  " * depth, role(n), n.name, " [%s]" % ",".join(marks) if marks else ""))
            for i in range(n.childCount):
                c = n.getChildAtIndex(i)
                if c is not None:
                    visit(c, depth + 1)
        except GLib.Error as e:
            lines.append("%s(gone: %s)" % ("  " * depth, e))
    visit(node, 0)
    return "\n".join(lines) + "\n"


def dump(node, path=None):
    """The tree below NODE (see tree) written to PATH, or to stdout."""
    text = tree(node)
    if path:
        with open(path, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    return text


# ---- Acting as a person: X keys and the mouse through xdotool --------------------------------

def xdotool(*args):
    done = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        fail("xdotool %s: %s" % (" ".join(args), done.stderr.strip()))
    return done.stdout.strip()


def x_window(title_regex, timeout=None):
    """The X window id of the visible window whose title matches TITLE_REGEX, waited for."""
    def look():
        done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title_regex],
                              capture_output=True, text=True, timeout=60)
        ids = done.stdout.split()
        return ids[-1] if ids else None
    return wait_for("an X window titled %r" % title_regex, look, timeout)


def focus_x_window(title_regex, timeout=None):
    """Gives the keyboard to the window. With no window manager on the virtual display nobody
    else does: a desktop hands the focus back when a dialog closes; here the driver does."""
    wid = x_window(title_regex, timeout)
    xdotool("windowfocus", "--sync", wid)
    return wid


def key(*keys):
    """Presses each key (xdotool names: Tab, Return, ctrl+o, alt+y, ...) in the focused window."""
    for k in keys:
        xdotool("key", "--clearmodifiers", k)


def type_text(text, delay_ms=30):
    """Types TEXT key by key into the focused window, as a person would."""
    xdotool("type", "--clearmodifiers", "--delay", str(delay_ms), text)


def click(node):
    """A left click in the middle of NODE, with the mouse."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if w <= 0 or h <= 0:
        fail("cannot click %s %r: it has no place on the screen" % (role(node), node.name))
    xdotool("mousemove", "--sync", str(x + w // 2), str(y + h // 2))
    xdotool("click", "1")


def tab_to(root, test, what, backwards=False, most=40):
    """Presses Tab (Shift+Tab) until the focused control's description satisfies TEST."""
    for _ in range(most):
        now = wait_for("a focused control", lambda: focused_control(root))
        if test(now):
            return now
        key("shift+Tab" if backwards else "Tab")
        wait_for("the focus to move from %s" % now, lambda: focused_control(root) != now)
    fail("%s not reached with %s" % (what, "Shift+Tab" if backwards else "Tab"))


def tab_order(root, most=60):
    """The controls the Tab key walks through under ROOT, from the one that has the keyboard
    until the walk comes back to it (descriptions as focused_control gives them); fails if it
    does not come back within MOST presses."""
    first = wait_for("a focused control", lambda: focused_control(root))
    order = [first]
    for _ in range(most):
        now = order[-1]
        key("Tab")
        now = wait_for("the focus to move from %s" % now, lambda: (lambda f: f if f != now else None)(
            focused_control(root)))
        if now == first:
            return order
        if now in order:
            fail("Tab goes round without coming back to %s: %r" % (first, order + [now]))
        order.append(now)
    fail("Tab did not come back to %s within %d presses: %r" % (first, most, order))


# ---- The program's process -------------------------------------------------------------------

def program_running():
    """Whether the program session.py started is still running."""
    if not APP_PID:
        return True
    try:
        with open("/proc/%d/stat" % APP_PID) as f:
            return f.read().split(") ", 1)[1][0] != "Z"  # a zombie has ended
    except (FileNotFoundError, IndexError):
        return False


def program_ends(what="the program to end", timeout=None):
    wait_for(what, lambda: not program_running(), timeout)
