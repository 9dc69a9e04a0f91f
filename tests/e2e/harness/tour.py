# SPDX-License-Identifier: GPL-3.0-or-later
"""A walk through windows by keyboard alone, as a person without a mouse and a screen reader
meet them: every key pressed, what has the keyboard after it (role and name, as the reader
says it) written to a transcript, every push button of a window reached by Tab or pressed by
its key before the window is left, and every name the reader hears checked to say something.

    walk = tour.Tour(program, "keyboard-tour.txt")
    walk.enter(main, "^Payquell v")        # the window the keys now go to
    walk.tab_round()                       # Tab once round: every stop named, buttons reached
    walk.key("alt+h", expect="push button 'OK'")
    walk.pressed("Help", lambda: ...)      # a button pressed by its key, and what it did
    walk.leave("Escape")                   # all its buttons reached? Esc closes it?

Built on e2e (see ../README.md)."""
import re

import e2e
import pyatspi

# What says it has the keyboard along with a control inside it: an unnamed pane (Qt 6.4 marks a
# button box focused along with its default button), the menu bar and an open menu's title.
CONTAINERS = ("panel", "filler", "menu bar", "menu item", "popup menu")


def meaningless(name):
    """Why a name tells a screen reader's user nothing, or None when it says something: empty,
    a lone "$" or punctuation, a caption whose value is missing ("Interest: ", "Total: $")."""
    text = (name or "").strip()
    if not text:
        return "no name"
    if not re.search(r"[0-9A-Za-z]", text):
        return "only %r" % text
    if re.search(r":\s*\$?$", text):
        return "a caption without its value"
    return None


def focused_node(root):
    """The control under ROOT that has the keyboard. A container that says it has the focus
    gives way to the focused control inside it (see CONTAINERS); tables and combo boxes count as
    one control (Qt 6.4 leaves cells marked focused); a page tab that says it has the focus
    gives way to any other control that does (Qt 6.4 leaves the tab marked when Tab moves on)."""
    found = []

    def look(n):
        if found and e2e.role(found[-1]) != "page tab":
            return  # the one that has the keyboard
        try:
            if e2e.focused(n):
                container = e2e.role(n) in CONTAINERS and not (e2e.role(n) in ("panel", "filler") and n.name)
                if not container or not inside(n):
                    found.append(n)
                return
            if e2e.role(n) not in ("table", "tree table", "combo box"):
                inside(n)
        except e2e.GLib.Error:
            pass

    def inside(n):
        before = len(found)
        for i in range(n.childCount):
            child = n.getChildAtIndex(i)
            if child is not None:
                look(child)
        return len(found) > before
    look(root)
    return next((n for n in found if e2e.role(n) != "page tab"), found[0] if found else None)


def spot(node):
    """Where a control sits in its window."""
    x, y, _, _ = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return (x, y)


def describe(node):
    return "%s %r" % (e2e.role(node), node.name) if node is not None else "nothing"


def place(node):
    """Role, name and place on the screen: tells apart controls of the same name."""
    x, y, _, _ = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e2e.role(node), node.name, x, y)


class Window:
    def __init__(self, node, x_title, own):
        self.node = node
        self.name = node.name
        self.x_title = x_title
        self.own = own  # the program's own, not a dialog of the toolkit (print, files)
        # Buttons by their place in the window (a name may change with a value it shows):
        # place -> [name, whether reached]; and place -> name of those seen only disabled.
        self.buttons = {}
        self.disabled = {}


class Tour:
    def __init__(self, program, transcript):
        self.program = program
        self.path = e2e.artifact(transcript)
        self.out = open(self.path, "w")
        self.stack = []
        self.memory = {}
        self.steps = 0

    # ---- The transcript --------------------------------------------------------------------

    def say(self, text):
        self.out.write(text + "\n")
        self.out.flush()
        e2e.step(text)

    def where(self):
        return self.stack[-1] if self.stack else None

    def fail(self, why):
        self.say("FAILED: " + why)
        e2e.fail(why)

    # ---- The window the keys go to ---------------------------------------------------------

    def enter(self, node, x_title, own=True):
        """From now on the keys go to NODE, whose X window's title matches X_TITLE; its push
        buttons are read from the tree and each must be reached before it is left (in this
        visit or an earlier one of the window with that title). A dialog of the toolkit (not
        OWN) is only read: its buttons and names are the toolkit's."""
        w = Window(node, x_title, own)
        # A window opened again (the help window, the chart) keeps what was reached in it.
        w.buttons, w.disabled = self.memory.setdefault(x_title, ({}, {}))
        self.stack.append(w)
        self.focus_window()
        self.read_buttons()
        self.say("== %s %r: buttons %s; focus: %s" % (e2e.role(node), node.name,
                                                      sorted(name for name, _ in w.buttons.values()),
                                                      describe(self.focused())))
        return w

    def focus_window(self):
        """Hands the keyboard back to the window (no window manager does it on the bare
        display when a dialog closes)."""
        e2e.focus_x_window(self.where().x_title)

    def read_buttons(self):
        """Adds the window's showing push buttons to those that must be reached; each name must
        say something, and no showing control may read a lone "$" for a figure. A button seen
        only disabled is listed apart."""
        w = self.where()
        if not w.own:
            return
        for n in e2e.walk(w.node):
            try:
                if re.search(r"(^|:\s*)\$$", (n.name or "").strip()) and e2e.showing(n):
                    self.fail("%s %r in %r reads a money figure without its value" % (e2e.role(n), n.name, w.name))
                if e2e.role(n) != "push button" or not e2e.showing(n):
                    continue
                why = meaningless(n.name)
                if why:
                    self.fail("a push button in %r has %s (%r)" % (w.node.name, why, n.name))
                here = spot(n)
                if e2e.enabled(n):
                    w.buttons.setdefault(here, [n.name, False])[0] = n.name
                    w.disabled.pop(here, None)
                elif here not in w.buttons:
                    w.disabled[here] = n.name
            except e2e.GLib.Error:
                continue

    def focused(self):
        return focused_node(self.where().node)

    def reached(self, name, window=None):
        """Records that the push button NAME of WINDOW (the one the keys go to) was reached."""
        w = window or self.where()
        found = [n for n in e2e.walk(w.node) if e2e.role(n) == "push button" and n.name == name and e2e.showing(n)]
        if not found:
            self.fail("%r has no button %r" % (w.name, name))
        for n in found:
            self.mark(n, w)

    def mark(self, node, w):
        here = spot(node)
        w.disabled.pop(here, None)
        w.buttons[here] = [node.name, True]

    def note_focus(self, node, key):
        """Checks and records what has the keyboard after KEY."""
        self.steps += 1
        text = describe(node)
        if node is not None and self.where().own:
            why = meaningless(node.name) if e2e.role(node) not in ("combo box",) else None
            if why:
                self.fail("after %s the keyboard is on %s, which has %s" % (key, text, why))
            if e2e.role(node) == "push button":
                self.mark(node, self.where())
        self.say("  %-14s -> %s" % (key, text))
        return node

    # ---- Keys ------------------------------------------------------------------------------

    def key(self, keys, expect=None, what=None, moves=True):
        """Presses KEYS (xdotool names, space-separated for several); waits until the keyboard
        is on EXPECT (a description such as "push button 'OK'", or a test of one) or, without
        one, until it has moved (MOVES) or at once; records where it is."""
        before = describe(self.focused()) if moves and expect is None else None
        e2e.key(*keys.split())
        if expect is not None:
            test = expect if callable(expect) else (lambda d: d == expect)
            node = e2e.wait_for(what or "%s to reach %s" % (keys, expect),
                                lambda: (lambda n: n if n is not None and test(describe(n)) else None)(
                                    self.focused()))
        elif before is not None:
            node = e2e.wait_for(what or "%s to move the keyboard from %s" % (keys, before),
                                lambda: (lambda n: n if describe(n) != before else None)(self.focused()))
        else:
            node = self.focused()
        return self.note_focus(node, keys)

    def tab_to(self, target, backwards=False, most=40):
        """Tab (Shift+Tab) until the keyboard is on TARGET (a description)."""
        for _ in range(most):
            node = e2e.wait_for("a focused control", self.focused)
            if describe(node) == target:
                return node
            self.key("shift+Tab" if backwards else "Tab")
        self.fail("%s not reached with %s in %r" % (target, "Shift+Tab" if backwards else "Tab",
                                                     self.where().node.name))

    def tab_round(self, most=60):
        """Tab from the control that has the keyboard once round the window back to it; returns
        the stops in order (descriptions). Controls of the same name are told apart by place."""
        first = e2e.wait_for("a focused control in %r" % self.where().node.name, self.focused)
        start = place(first)
        self.note_focus(first, "(start)")
        order = [describe(first)]
        seen = {start}
        for _ in range(most):
            last = place(self.focused())
            e2e.key("Tab")
            node = e2e.wait_for("Tab to move the keyboard from %r" % (last,),
                                lambda: (lambda n: n if n is not None and place(n) != last else None)(
                                    self.focused()))
            here = place(node)
            # A window that scrolls moves its controls as the keyboard goes round: the start is
            # known again by its place or, moved, by its role and name.
            if here == start or describe(node) == order[0]:
                self.say("  Tab round: %d stops" % len(order))
                return order
            if here in seen:
                self.fail("Tab goes round in %r without coming back to %s: %r" % (
                    self.where().node.name, describe(first), order + [describe(node)]))
            seen.add(here)
            self.note_focus(node, "Tab")
            order.append(describe(node))
        self.fail("Tab did not come back within %d presses in %r" % (most, self.where().node.name))

    def pressed(self, name, what, test):
        """Records that the button NAME was pressed by its key (None: no button), once TEST
        (what it does) holds."""
        value = e2e.wait_for(what, test)
        if name is not None:
            self.reached(name)
        self.say("  pressed %r: %s" % (name or "Enter", what))
        return value

    def leave(self, keys, what=None, back=True, never_enabled=(), presses=None):
        """Checks that every push button of the window was reached (but those in NEVER_ENABLED,
        which must have stayed disabled, and the button PRESSES that KEYS press), then closes
        it by KEYS and waits until it is gone; the keyboard goes back to the window below
        (BACK)."""
        w = self.where()
        self.read_buttons()
        if presses is not None:
            self.reached(presses)
        # A window that scrolls moves its buttons, and a button read again at another place is
        # the same button when one of its name was reached.
        done_names = {name for name, done in w.buttons.values() if done}
        missing = sorted({name for name, done in w.buttons.values() if not done} - done_names)
        if missing:
            self.fail("buttons of %r never reached by Tab or their keys: %s" % (w.node.name, missing))
        # (a button seen disabled may have moved since: its name tells it)
        never = sorted(set(w.disabled.values()) - {name for name, _ in w.buttons.values()})
        if never != sorted(never_enabled):
            self.fail("buttons of %r never enabled: %s, expected %s" % (w.node.name, never, sorted(never_enabled)))
        e2e.key(*keys.split())
        e2e.gone(w.node, what or "%r to close with %s" % (w.node.name, keys))
        self.stack.pop()
        self.say("== closed %r with %s (%d buttons reached%s)" % (
            w.name, keys, len(w.buttons),
            "; never enabled: %s" % never if never else ""))
        if back and self.stack:
            self.focus_window()
