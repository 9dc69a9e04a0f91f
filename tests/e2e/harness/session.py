#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one driver against the real program, as a person with a screen reader would meet it.

    session.py [--artifacts DIR] [--timeout SECONDS] [--screen WxHxD] \\
        PROGRAM [PROGRAM_ARGS...] -- DRIVER.py [DRIVER_ARGS...]

Starts, each private to this run: a virtual X display (Xvfb, on a display number it picks
itself), a session bus, the accessibility bus with its registry, then PROGRAM with Qt's
accessibility on, then DRIVER.py under this same Python (Debian's, which has pyatspi) with the
harness module `e2e` importable. Everything it started is stopped at the end, whatever happened.

Exit status: the driver's; 77 when this machine cannot run it (no Xvfb, no accessibility bus,
no pyatspi, no display comes up), after saying what is missing; 124 when the driver overran
its time. On a failure the program's log and a picture of the display are kept in DIR.
"""
import argparse
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
OVERRAN = 124
HERE = os.path.dirname(os.path.abspath(__file__))
AT_SPI_LAUNCHER_PATHS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
# How long the parts of the desktop may take to come up on a loaded machine.
START_LIMIT = 60.0


def say(text):
    print("[e2e] " + text, flush=True)


def skip(why):
    say("SKIPPED: " + why)
    sys.exit(SKIP)


def missing_tools():
    """What this machine lacks to run a session, as Debian package names; [] if nothing."""
    missing = []
    for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("dbus-daemon", "dbus-daemon")):
        if shutil.which(tool) is None:
            missing.append(package)
    if launcher_path() is None:
        missing.append("at-spi2-core")
    try:
        import gi  # noqa: F401
        import pyatspi  # noqa: F401
    except Exception:  # pyatspi raises more than ImportError when its typelibs are missing
        missing.append("python3-pyatspi (for %s)" % sys.executable)
    return missing


def launcher_path():
    return next((p for p in AT_SPI_LAUNCHER_PATHS if os.access(p, os.X_OK)), None)


class Session:
    """The processes of one run; stop() ends each of them by its own process group."""

    def __init__(self, artifacts, screen):
        self.artifacts = artifacts
        self.screen = screen
        self.home = tempfile.mkdtemp(prefix="payquell-e2e-")
        self.runtime = os.path.join(self.home, "run")
        os.mkdir(self.runtime, 0o700)
        self.processes = []  # (what, Popen), in the order started
        self.env = self.base_env()
        self.app = None

    def base_env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI", "XDG_", "QT_", "DESKTOP_", "GTK_", "WAYLAND_"))
               and k not in ("DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "NO_AT_BRIDGE")
               or k in ("QT_LOGGING_RULES", "QT_DEBUG_PLUGINS")}
        env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        return env

    def spawn(self, what, argv, log=None, **kwargs):
        out = open(log, "wb") if log else subprocess.DEVNULL
        try:
            p = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, stdout=kwargs.pop("stdout", out),
                                 stderr=out, start_new_session=True, **kwargs)
        finally:
            if log:
                out.close()
        self.processes.append((what, p))
        return p

    def log_path(self, name):
        return os.path.join(self.artifacts, name)

    def start_display(self):
        """Xvfb on the first free display number; it writes the number once it takes clients."""
        read_end, write_end = os.pipe()
        xvfb = self.spawn("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                                   "-nolisten", "tcp", "-noreset"],
                          log=self.log_path("xvfb.log"), pass_fds=(write_end,))
        os.close(write_end)
        number = read_line(read_end, START_LIMIT, xvfb)
        os.close(read_end)
        if not number.strip().isdigit():
            skip("the virtual display (Xvfb) did not start; see %s" % self.log_path("xvfb.log"))
        self.env["DISPLAY"] = ":" + number.strip()
        say("display %s" % self.env["DISPLAY"])

    def start_session_bus(self):
        read_end, write_end = os.pipe()
        bus = self.spawn("session bus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                         "--print-address=%d" % write_end],
                         log=self.log_path("session-bus.log"), pass_fds=(write_end,))
        os.close(write_end)
        address = read_line(read_end, START_LIMIT, bus).strip()
        os.close(read_end)
        if not address:
            skip("the session bus (dbus-daemon) did not start; see %s" % self.log_path("session-bus.log"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_accessibility_bus(self):
        """at-spi-bus-launcher starts the accessibility bus; its registry comes on first use."""
        self.spawn("accessibility bus", [launcher_path(), "--launch-immediately"],
                   log=self.log_path("accessibility-bus.log"))
        address = poll(lambda: accessibility_bus_address(self.env["DBUS_SESSION_BUS_ADDRESS"]), START_LIMIT)
        if not address:
            skip("the accessibility bus (at-spi2-core) did not come up; see %s"
                 % self.log_path("accessibility-bus.log"))
        # Only the session bus is handed on: with AT_SPI_BUS_ADDRESS set, Qt 6.4's programs
        # stay off the registry's list, so they find the bus through org.a11y.Bus as a desktop's do.

    def start_program(self, argv):
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self.env, saved = env, self.env
        self.app = self.spawn("program", argv, log=self.log_path("program.log"))
        self.env = saved
        say("program %s started (pid %d)" % (os.path.basename(argv[0]), self.app.pid))

    def run_driver(self, argv, limit):
        env = dict(self.env, PYTHONPATH=os.pathsep.join(filter(None, [HERE, os.environ.get("PYTHONPATH")])),
                   PYTHONUNBUFFERED="1", PYTHONDONTWRITEBYTECODE="1", PAYQUELL_E2E_ARTIFACTS=self.artifacts,
                   PAYQUELL_E2E_APP_PID=str(self.app.pid), PAYQUELL_E2E_APP_LOG=self.log_path("program.log"))
        driver = subprocess.Popen([sys.executable] + argv, env=env, stdin=subprocess.DEVNULL,
                                  start_new_session=True)
        self.processes.append(("driver", driver))
        try:
            return driver.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            say("FAILED: the driver did not finish within %d s" % limit)
            os.killpg(driver.pid, signal.SIGKILL)
            driver.wait()
            return OVERRAN

    def picture(self, name):
        if shutil.which("import") and "DISPLAY" in self.env:
            subprocess.run(["import", "-window", "root", self.log_path(name)], env=self.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def stop(self):
        """Everything started, the newest first: the driver, the program, the buses, the display."""
        for what, p in reversed(self.processes):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    continue
        for what, p in reversed(self.processes):
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                say("%s did not end on SIGTERM; killed" % what)
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                p.wait()
            # Children of the buses (the registry) are in the same process group.
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
        # Whatever was handed to this process as an orphan (see reap_orphans) is waited for.
        try:
            while os.waitpid(-1, os.WNOHANG)[0] > 0:
                pass
        except ChildProcessError:
            pass
        shutil.rmtree(self.home, ignore_errors=True)


def read_line(fd, limit, process):
    """One line from a pipe, or "" if the writer ends or the limit passes first."""
    data = b""
    end = time.monotonic() + limit
    while b"\n" not in data and time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
        elif process.poll() is not None:
            break
    return data.decode(errors="replace").split("\n")[0] if b"\n" in data else ""


def poll(test, limit, every=0.2):
    end = time.monotonic() + limit
    while True:
        value = test()
        if value or time.monotonic() > end:
            return value
        time.sleep(every)


def accessibility_bus_address(session_bus):
    """The accessibility bus's address as org.a11y.Bus gives it, or None while it has none."""
    gi_module = __import__("gi")
    gi_module.require_version("Gio", "2.0")
    from gi.repository import Gio, GLib
    try:
        bus = Gio.DBusConnection.new_for_address_sync(
            session_bus, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                              GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 5000, None)
        bus.close_sync(None)
        return reply.unpack()[0] or None
    except GLib.Error:
        return None


def reap_orphans():
    """Processes that the buses' helpers leave behind are handed to this one, which waits for
    them, rather than to a first process that may never wait for them."""
    import ctypes
    PR_SET_CHILD_SUBREAPER = 36
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def main():
    args = sys.argv[1:]
    if "--" not in args:
        sys.exit(__doc__)
    cut = args.index("--")
    parser = argparse.ArgumentParser(prog="session.py")
    parser.add_argument("--artifacts", default=None)
    parser.add_argument("--timeout", type=float, default=240.0)
    parser.add_argument("--screen", default="1280x1024x24")
    parser.add_argument("program", nargs=argparse.REMAINDER)
    opts = parser.parse_args(args[:cut])
    driver = args[cut + 1:]
    if not opts.program or not driver:
        sys.exit(__doc__)

    missing = missing_tools()
    if missing:
        skip("this machine cannot run the program on a virtual display with the accessibility bus; "
             "missing: %s (scripts/setup installs them)" % ", ".join(missing))
    artifacts = os.path.abspath(opts.artifacts or tempfile.mkdtemp(prefix="payquell-e2e-out-"))
    os.makedirs(artifacts, exist_ok=True)

    reap_orphans()
    session = Session(artifacts, opts.screen)
    # CTest's time limit, or Ctrl+C: everything started is still stopped.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(OVERRAN))
    rc = 1
    try:
        session.start_display()
        session.start_session_bus()
        session.start_accessibility_bus()
        session.start_program(opts.program)
        say("driver %s" % " ".join(driver))
        rc = session.run_driver(driver, opts.timeout)
        if rc != 0:
            session.picture("failure.png")
            say("FAILED (status %d); the program's log, %s:" % (rc, session.log_path("program.log")))
            with open(session.log_path("program.log"), errors="replace") as log:
                sys.stdout.write("".join(log.readlines()[-40:]))
            say("pictures and logs in %s" % artifacts)
    finally:
        session.stop()
    return rc


if __name__ == "__main__":
    sys.exit(main())
