"""Fixtures for the end-to-end tests: a desktop of the test's own (X server, window manager, D-Bus
session with the accessibility bus), the real program on it, and what the tests read it with.

Each fixture owns one resource and cleans it up however the test ends. A fixture that cannot
start its resource fails with what it saw (the command, its exit code, the daemon's log); every
wait has a deadline and says at its end what it saw.

Settings are fixtures too, so a test or a module changes them by parametrizing or overriding:
  screen               Screen(width, height, dpi) of the X server (1024x768, 96 dpi)
  openbox_margins      (top, bottom, left, right) strips openbox keeps free, as panels do
  window_manager_kind  "openbox" (default), "icewm" or None (no window manager)
  desktop_user         None (this user) or a User the buses, the reader and the program run as
"""

import json
import os
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

import pytest
from Xlib import Xatom

E2E_DIR = Path(__file__).resolve().parent
sys.path.insert(0, str(E2E_DIR))

from processes import (Process, User, as_user, processes_with_environment, descendants_of,  # noqa: E402
                       read_line, terminate, tail)
from xwindows import Rect, XWindows, wait_until  # noqa: E402
from ctest_status import pytest_sessionfinish  # noqa: E402,F401  (a skip reaches ctest as a skip)
from cups_queue import cups, cups_pdf_queue  # noqa: E402,F401
from folders import enterable_by_all, shared_dir  # noqa: E402,F401

MAIN_TITLE = "PrismaKompas"


def pytest_addoption(parser):
    parser.addoption("--program", default=os.environ.get("PK_PROGRAM"),
                     help="the program under test (default: $PK_PROGRAM)")
    parser.addoption("--xevents", default=os.environ.get("PK_XEVENTS"),
                     help="the X event recorder pk_xevents (default: $PK_XEVENTS)")
    parser.addoption("--output", default=os.environ.get("PK_OUTPUT"),
                     help="folder for screenshots (default: $PK_OUTPUT, else none are kept)")


# -- settings ----------------------------------------------------------------------------------

@dataclass(frozen=True)
class Screen:
    width: int = 1024
    height: int = 768
    dpi: int = 96

    def __str__(self):
        return "%dx%d-%ddpi" % (self.width, self.height, self.dpi)


@pytest.fixture
def screen():
    """The X server's screen: size and dpi (parametrize "screen" with Screen rows to change it)."""
    return Screen()


@pytest.fixture
def openbox_margins():
    """(top, bottom, left, right) pixels openbox keeps free at the screen's edges, as panels do."""
    return (0, 0, 0, 0)


@pytest.fixture
def window_manager_kind():
    """Which window manager runs before the program: "openbox", "icewm" or None."""
    return "openbox"


@pytest.fixture
def desktop_user():
    """The user the D-Bus session, the accessibility reader and the program run as; None for
    whoever runs the tests. Override with other_user("nobody") to run them as another user."""
    return None


def other_user(name):
    """User NAME when the tests run as root (who may switch to it); None otherwise."""
    return User.named(name) if os.geteuid() == 0 else None


@pytest.fixture
def program_path(request):
    """The program under test as given by --program (or $PK_PROGRAM); a link stays a link, so
    the program is started as a user starts it (the real file: os.path.realpath)."""
    given = request.config.getoption("--program")
    if not given:
        pytest.fail("no program: give --program PATH or set PK_PROGRAM")
    path = Path(os.path.abspath(given))
    if not os.access(path, os.X_OK):
        pytest.fail("the program %s cannot be run" % path)
    return path


@pytest.fixture
def output_dir(request):
    """The folder for screenshots (--output); a folder of the test's own when none is given."""
    given = request.config.getoption("--output")
    if given:
        Path(given).mkdir(parents=True, exist_ok=True)
        return Path(given)
    folder = request.getfixturevalue("shared_dir") / "output"
    folder.mkdir(exist_ok=True)
    return folder


# -- folders -------------------------------------------------------------------------------

@pytest.fixture
def runnable_program(program_path, desktop_user, shared_dir):
    """The program as the desktop's user can run it: PROGRAM itself when that user may reach it,
    else a copy with the documents beside it in shared_dir (a checkout in a mode-700 folder)."""
    real = Path(os.path.realpath(program_path))
    if desktop_user is None or (enterable_by_all(program_path.parent) and enterable_by_all(real.parent)):
        return program_path
    copy = shared_dir / "program"
    copy.mkdir(mode=0o755)
    shutil.copy2(real, copy / real.name)
    for document in real.parent.glob("*.pdf"):
        shutil.copy2(document, copy / document.name)
    return copy / real.name


# -- the X server ------------------------------------------------------------------------------

class XServer:
    """Xvfb on a display number it chose itself (-displayfd), so parallel tests never share one."""

    def __init__(self, screen, folder):
        self.screen = screen
        read_fd, write_fd = os.pipe()
        self.process = Process(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx24" % (screen.width, screen.height), "-dpi", str(screen.dpi),
             "-noreset", "-nolisten", "tcp"],
            folder / "xvfb.log", pass_fds=(write_fd,))
        os.close(write_fd)
        try:
            # The number arrives once the server accepts connections; a busy machine takes a while.
            number = read_line(read_fd, 60, self.process, "Xvfb wrote no display number").strip()
        except AssertionError:
            self.process.stop()
            raise
        finally:
            os.close(read_fd)
        self.display = ":" + number
        self.pid = self.process.pid

    def describe(self):
        return self.process.describe()

    def stop(self):
        self.process.stop()


@pytest.fixture
def xserver(screen, shared_dir):
    """An X server of the test's own (Xvfb at the screen fixture's size and dpi) with Xft.dpi set
    as a desktop sets it; stopped at the end."""
    server = XServer(screen, shared_dir)
    try:
        x = XWindows(server.display)
        # What `xrdb -merge` does: Qt takes the dpi from the root window's resources.
        x.root.change_property(Xatom.RESOURCE_MANAGER, Xatom.STRING, 8,
                               ("Xft.dpi:\t%d\n" % screen.dpi).encode())
        x.display.sync()
        x.close()
    except Exception as e:
        server.stop()
        pytest.fail("no answer from the X server %s: %s\n%s" % (server.display, e, server.describe()))
    yield server
    server.stop()


@pytest.fixture
def x(xserver):
    """A connection to the test's X server for window facts (xwindows.XWindows): windows by
    title, absolute geometry, frame extents, titles, size hints, allowed actions, stacking."""
    connection = XWindows(xserver.display)
    yield connection
    connection.close()


# -- window managers ---------------------------------------------------------------------------

class WindowManager:
    def __init__(self, name, process):
        self.name = name
        self.process = process

    def stop(self):
        self.process.stop()


def openbox_config(margins, folder):
    top, bottom, left, right = margins
    text = Path("/etc/xdg/openbox/rc.xml").read_text()

    def margin_block(m):
        block = m.group(0)
        for side, value in (("top", top), ("bottom", bottom), ("left", left), ("right", right)):
            block = re.sub(r"<%s>\d*</%s>" % (side, side), "<%s>%d</%s>" % (side, value, side), block)
        return block
    text = re.sub(r"<margins>.*?</margins>", margin_block, text, count=1, flags=re.S)
    path = folder / "openbox-rc.xml"
    path.write_text(text)
    return path


def start_manager(name, argv, xserver, x, folder, ready, env_extra=None):
    env = dict(os.environ, DISPLAY=xserver.display, **(env_extra or {}))
    process = Process(argv, folder / ("%s.log" % name), env=env)

    def started():
        if not process.running():
            raise AssertionError("%s ended at start: %s" % (name, process.describe()))
        return ready()
    try:
        wait_until(60, started, lambda: "%s does not manage the screen: %s" % (name, process.describe()))
    except AssertionError:
        process.stop()
        raise
    return WindowManager(name, process)


@pytest.fixture
def start_openbox(xserver, x, shared_dir):
    """Starts openbox on the test's X server when called (margins: (top, bottom, left, right));
    returns once it manages the screen. Stops every openbox it started at the end."""
    started = []

    def start(margins=(0, 0, 0, 0)):
        config = openbox_config(margins, shared_dir)
        wm = start_manager("openbox", ["openbox", "--config-file", str(config)], xserver, x, shared_dir,
                           lambda: x.wm_check() is not None and x.cardinals(x.root, "_NET_WORKAREA"))
        started.append(wm)
        return wm
    yield start
    for wm in reversed(started):
        wm.stop()


@pytest.fixture
def start_icewm(xserver, x, shared_dir):
    """Starts IceWM on the test's X server when called; skips the test when it is not installed."""
    started = []

    def start():
        if shutil.which("icewm") is None:
            pytest.skip("icewm is not installed")
        wm = start_manager("icewm", ["icewm"], xserver, x, shared_dir, lambda: x.wm_check() is not None)
        started.append(wm)
        return wm
    yield start
    for wm in reversed(started):
        wm.stop()


@pytest.fixture
def window_manager(window_manager_kind, openbox_margins, request):
    """The window manager window_manager_kind names, running before the program (None: none)."""
    if window_manager_kind is None:
        return None
    if window_manager_kind == "openbox":
        return request.getfixturevalue("start_openbox")(openbox_margins)
    if window_manager_kind == "icewm":
        return request.getfixturevalue("start_icewm")()
    pytest.fail("unknown window manager %r" % window_manager_kind)


# -- D-Bus and the accessibility bus -----------------------------------------------------------

class SessionBus:
    def __init__(self, address, runtime_dir, user, process):
        self.address = address
        self.runtime_dir = runtime_dir
        self.user = user
        self.process = process

    def stop(self):
        # The accessibility bus launcher leaves the daemon's process tree (it forks twice): it and
        # what it started are known by the session address they were given.
        pids = processes_with_environment("DBUS_SESSION_BUS_ADDRESS", self.address)
        own = [p for pid in pids for p in descendants_of(pid) + [pid]]
        terminate(own)
        self.process.stop()


@pytest.fixture
def session_bus(xserver, desktop_user, shared_dir):
    """A D-Bus session of the test's own, as desktop_user, with its socket in a runtime folder of
    that user; stopped at the end with the accessibility bus it started."""
    runtime = shared_dir / "runtime"
    runtime.mkdir(mode=0o700)
    if desktop_user is not None:
        os.chown(runtime, desktop_user.uid, desktop_user.gid)
    read_fd, write_fd = os.pipe()
    env = desktop_environment(os.environ, xserver.display, None, runtime)
    process = Process(as_user(desktop_user, [
        "dbus-daemon", "--session", "--nofork", "--nopidfile",
        "--address=unix:dir=%s" % runtime, "--print-address=%d" % write_fd]),
        shared_dir / "dbus.log", env=env, pass_fds=(write_fd,))
    os.close(write_fd)
    try:
        address = read_line(read_fd, 60, process, "the D-Bus session did not start").strip()
    except AssertionError:
        process.stop()
        raise
    finally:
        os.close(read_fd)
    bus = SessionBus(address, runtime, desktop_user, process)
    yield bus
    bus.stop()


def desktop_environment(base, display, bus_address, runtime_dir):
    """BASE with the desktop's variables: a program started with it shows its windows on this X
    server and its accessible tree on this session's accessibility bus; no desktop of the host."""
    env = dict(base)
    for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                 "KDE_FULL_SESSION", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "SESSION_MANAGER",
                 "NO_AT_BRIDGE"):
        env.pop(name, None)
    env.update(DISPLAY=display, XDG_RUNTIME_DIR=str(runtime_dir), QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if bus_address:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus_address
    else:
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    return env


class Accessibility:
    """The accessibility reader (a11y_reader.py) on the desktop's bus, as the desktop's user.
    Every method waits until its condition holds (timeout in seconds) and fails the test with
    the last state seen otherwise."""

    def __init__(self, env, user, folder):
        # Another user reads the reader from a folder it can enter.
        script = folder / "a11y_reader.py"
        shutil.copy(E2E_DIR / "a11y_reader.py", script)
        script.chmod(0o755)
        self.process = Process(as_user(user, [sys.executable, "-u", str(script)]),
                               folder / "a11y-reader.log", env=env,
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def request(self, command, timeout=60, **arguments):
        """Sends one request to the reader and returns its result."""
        arguments = {k: v for k, v in arguments.items() if v is not None}
        line = json.dumps(dict(arguments, command=command, timeout=timeout)) + "\n"
        try:
            self.process.popen.stdin.write(line.encode())
            self.process.popen.stdin.flush()
        except BrokenPipeError:
            raise AssertionError("the accessibility reader ended: %s" % self.process.describe())
        reply = json.loads(read_line(self.process.popen.stdout.fileno(), timeout + 30, self.process,
                                     "the accessibility reader did not answer %s" % command))
        if not reply["ok"]:
            raise AssertionError("%s %s: %s" % (command, json.dumps(arguments, ensure_ascii=False),
                                                reply["error"]))
        return reply.get("result")

    def window(self, title, timeout=60):
        """Waits until a window named TITLE is showing."""
        self.request("window", timeout, title=title)

    def gone(self, title, timeout=60):
        """Waits until no window named TITLE is showing."""
        self.request("gone", timeout, title=title)

    def read(self, name, window=None, timeout=60):
        """The spoken value of the accessible named NAME."""
        return self.request("read", timeout, name=name, window=window)

    def speakable(self, names, window=None, timeout=60):
        """Checks that each name has an accessible with a content to speak; {name: content}."""
        return self.request("speakable", timeout, names=list(names), window=window)

    def wait(self, values, enabled=None, window=None, timeout=60):
        """Waits until each NAME's value is VALUE ({NAME: VALUE}); with enabled=True none is
        dimmed, with enabled=False all are."""
        self.request("wait", timeout, values=dict(values), enabled=enabled, window=window)

    def changed(self, name, old, window=None, timeout=60):
        """Waits until NAME's value differs from OLD; returns it."""
        return self.request("changed", timeout, name=name, old=old, window=window)

    def focused(self, name, window=None, timeout=60):
        """Waits until the accessible named NAME has the keyboard focus."""
        self.request("focused", timeout, name=name, window=window)

    def message(self, title=None, timeout=60):
        """Waits for a message box (titled TITLE); returns {"title": ..., "text": ...}."""
        return self.request("message", timeout, title=title)

    def menu(self, title=None, timeout=60):
        """Waits until a popup menu (the one under the menu TITLE) is showing; its item names."""
        return self.request("menu", timeout, title=title)

    def tree(self, window=None, timeout=60):
        """Every accessible of the showing windows (or WINDOW) in reading order, as dicts with
        depth, role, name, description, value, states and extents (x, y, width, height)."""
        return self.request("tree", timeout, window=window)

    def stop(self):
        try:
            self.process.popen.stdin.close()
        except OSError:
            pass
        self.process.stop()


@pytest.fixture
def a11y(session_bus, xserver, desktop_user, shared_dir):
    """The accessibility bus of the test's D-Bus session, switched on as a screen reader switches
    it on, and a reader on it (Accessibility): widgets read by their accessible names."""
    env = desktop_environment(os.environ, xserver.display, session_bus.address, session_bus.runtime_dir)
    # Starts the accessibility bus (through D-Bus activation) and tells programs a reader listens.
    enable = as_user(desktop_user, [
        "dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
        "variant:boolean:true"])
    seen = []

    def enabled():
        try:
            r = subprocess.run(enable, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=30)
        except subprocess.TimeoutExpired:
            seen[:] = ["none", "no answer in 30 s"]
            return False
        seen[:] = [r.returncode, r.stderr.decode(errors="replace").strip()]
        return r.returncode == 0
    wait_until(60, enabled, lambda: "the accessibility bus did not start: %s (exit %s: %s); D-Bus log:\n%s"
               % (" ".join(enable), seen[0], seen[1], tail(shared_dir / "dbus.log")))
    reader = Accessibility(env, desktop_user, shared_dir)
    try:
        reader.request("ping", 60)
    except AssertionError as e:
        reader.stop()
        pytest.fail("the accessibility registry does not answer: %s\nD-Bus log:\n%s"
                    % (e, tail(shared_dir / "dbus.log")))
    yield reader
    reader.stop()


# -- the desktop as a whole --------------------------------------------------------------------

class Desktop:
    """The test's desktop: X server, window manager (or none), D-Bus session, accessibility."""

    def __init__(self, xserver, window_manager, session_bus, a11y, user):
        self.xserver = xserver
        self.display = xserver.display
        self.window_manager = window_manager
        self.session_bus = session_bus
        self.a11y = a11y
        self.user = user

    def environment(self, base=None):
        """The environment for a program on this desktop (BASE: os.environ)."""
        return desktop_environment(os.environ if base is None else base, self.display,
                                   self.session_bus.address, self.session_bus.runtime_dir)


@pytest.fixture
def desktop(xserver, window_manager, session_bus, a11y, desktop_user):
    """The whole desktop a program runs on: the test's X server, the window manager of
    window_manager_kind, the D-Bus session and the accessibility bus, as desktop_user."""
    return Desktop(xserver, window_manager, session_bus, a11y, desktop_user)


class Keyboard:
    """Keys as a user types them, through the X server's test extension (xdotool)."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def _run(self, argv):
        r = subprocess.run(["xdotool"] + argv, env=self.env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=60)
        if r.returncode != 0:
            raise AssertionError("xdotool %s: exit %d: %s" % (" ".join(argv), r.returncode, r.stdout.decode()))

    def key(self, *keys):
        """Presses each key (xdotool key names: "Tab", "ctrl+a", "KP_Decimal") in turn."""
        self._run(["key", "--delay", "20"] + list(keys))

    def type(self, text):
        """Types TEXT as key presses."""
        self._run(["type", "--delay", "20", "--", text])

    def replace(self, text):
        """Selects the focused field's text and types TEXT over it."""
        self.key("ctrl+a")
        self.type(text)


@pytest.fixture
def keys(xserver):
    """The keyboard of the test's X server (Keyboard: key, type, replace)."""
    return Keyboard(xserver.display)


# -- the program -------------------------------------------------------------------------------

class Program:
    """The program started on the desktop; its windows are found by title."""

    def __init__(self, argv, env, cwd, log, x):
        self.process = Process(argv, log, env=env, cwd=cwd)
        self.pid = self.process.pid
        self.x = x

    def wait_window(self, title=MAIN_TITLE, timeout=60, besides=()):
        """Waits for a viewable window of this program titled TITLE (not one of BESIDES)."""
        try:
            return self.x.wait_window(title, timeout, besides=besides)
        except AssertionError as e:
            raise AssertionError("%s\nthe program: %s" % (e, self.process.describe()))

    def wait_no_window(self, title, timeout=60):
        self.x.wait_no_window(title, timeout)

    def wait_exit(self, timeout=60):
        """Waits for the program to end; returns its exit code."""
        return self.process.wait_exit(timeout)

    def output(self):
        return self.process.log.read_text(errors="replace")

    def stop(self):
        self.process.stop()


@pytest.fixture
def start_program(runnable_program, desktop, x, shared_dir):
    """Starts the program on the desktop when called: start_program(env={...}, cwd=..., args=[...],
    program=PATH). It runs as the desktop's user with the desktop's environment, Dutch by
    default (LC_ALL=nl_NL.UTF-8). Every program it started is ended at the end."""
    started = []

    def start(env=None, cwd=None, args=(), program=None):
        environment = desktop.environment()
        environment["LC_ALL"] = "nl_NL.UTF-8"
        environment.update(env or {})
        argv = as_user(desktop.user, [str(program or runnable_program)] + list(args))
        p = Program(argv, environment, cwd, shared_dir / ("program-%d.log" % (len(started) + 1)), x)
        started.append(p)
        return p
    yield start
    for p in reversed(started):
        p.stop()


@pytest.fixture
def start_bare_program(runnable_program, xserver, x, shared_dir):
    """Starts the program on the test's X server alone when called (no D-Bus session, no
    accessibility bus, no window manager unless the test starts one): start_bare_program(env={...}).
    Every program it started is ended at the end."""
    started = []

    def start(env=None, args=()):
        environment = dict(os.environ, DISPLAY=xserver.display, QT_QPA_PLATFORM="xcb", LC_ALL="nl_NL.UTF-8")
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        environment.update(env or {})
        p = Program([str(runnable_program)] + list(args), environment, None,
                    shared_dir / ("bare-program-%d.log" % (len(started) + 1)), x)
        started.append(p)
        return p
    yield start
    for p in reversed(started):
        p.stop()


@pytest.fixture
def xevents(request):
    """The X event recorder pk_xevents as given by --xevents (or $PK_XEVENTS)."""
    given = request.config.getoption("--xevents")
    if not given:
        pytest.fail("no event recorder: give --xevents PATH or set PK_XEVENTS")
    return Path(given).resolve()


@dataclass
class Calculator:
    program: Program
    window: object


@pytest.fixture
def calculator(start_program, x, a11y):
    """The program started on the desktop with its calculator window mapped, focused, and the
    first kind of slab-off holding the keyboard focus (Calculator: program, window)."""
    program = start_program()
    window = program.wait_window(MAIN_TITLE, 60)
    x.activate(window)
    a11y.focused("Standaard slab-off")
    return Calculator(program, window)


# -- a fake document viewer --------------------------------------------------------------------

class FakeViewer:
    """A program registered as the desktop's PDF viewer (and for web and mail links) in a home
    of its own; it writes what it was asked to open into a file."""

    def __init__(self, folder, user):
        self.folder = folder
        self.home = folder / "home"
        self.record = folder / "out" / "opened.txt"
        (self.home / "data" / "applications").mkdir(parents=True)
        (self.home / "config").mkdir(parents=True)
        self.record.parent.mkdir()
        if user is not None:
            os.chown(self.record.parent, user.uid, user.gid)
        recorder = folder / "recorder"
        recorder.write_text('#!/bin/sh\nprintf "%%s\\n" "$1" > "%s"\n' % self.record)
        recorder.chmod(0o755)
        (self.home / "data" / "applications" / "fake.desktop").write_text(
            "[Desktop Entry]\nType=Application\nName=Fake\nExec=%s %%u\n"
            "MimeType=application/pdf;x-scheme-handler/mailto;x-scheme-handler/http;"
            "x-scheme-handler/https;\n" % recorder)
        (self.home / "config" / "mimeapps.list").write_text(
            "[Default Applications]\napplication/pdf=fake.desktop\nx-scheme-handler/mailto=fake.desktop\n"
            "x-scheme-handler/http=fake.desktop\nx-scheme-handler/https=fake.desktop\n")

    @property
    def env(self):
        """The variables that make a program started with them find this viewer."""
        return {"HOME": str(self.home), "XDG_DATA_HOME": str(self.home / "data"),
                "XDG_CONFIG_HOME": str(self.home / "config"), "XDG_CACHE_HOME": str(self.home / "cache"),
                "XDG_DATA_DIRS": "/usr/share"}

    def opened(self, timeout=60):
        """Waits until the viewer was started; what it was asked to open."""
        wait_until(timeout, lambda: self.record.exists() and self.record.stat().st_size > 0,
                   lambda: "the viewer was not started (%s is empty)" % self.record)
        return self.record.read_text().rstrip("\n")


@pytest.fixture
def fake_viewer(shared_dir, desktop_user):
    """A registered fake viewer (FakeViewer) that records what it opened; start the program with
    env=fake_viewer.env."""
    folder = shared_dir / "viewer"
    folder.mkdir(mode=0o755)
    return FakeViewer(folder, desktop_user)


# -- pictures ----------------------------------------------------------------------------------

def screenshot(x, xserver, window, path):
    """The window with its frame, the part on the screen, into PATH (PNG)."""
    r = x.on_screen(window)
    result = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (r.width, r.height, r.x, r.y),
                             "+repage", "png:%s" % path], env=dict(os.environ, DISPLAY=xserver.display),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    if result.returncode != 0:
        raise AssertionError("import: exit %d: %s" % (result.returncode, result.stdout.decode()))


def differing_pixels(a, b):
    return sum(1 for i in range(0, len(a), 4) if a[i:i + 4] != b[i:i + 4])


def wait_painted(x, window, timeout=60):
    """Waits until two grabs in a row of the window differ in at most 1 % of their pixels (a clock
    that ticks in between changes less) and it is not of one colour, so it is painted."""
    previous = [None]

    def settled():
        r = x.on_screen(window)
        pixels = x.grab(r)
        before, previous[0] = previous[0], pixels
        if before is None or len(before) != len(pixels) or pixels == pixels[:4] * (len(pixels) // 4):
            return False
        return differing_pixels(before, pixels) <= r.width * r.height // 100
    wait_until(timeout, settled, lambda: "window 0x%x did not settle" % window.id)


__all__ = ["Screen", "Rect", "User", "other_user", "screenshot", "wait_painted", "wait_until", "MAIN_TITLE"]
