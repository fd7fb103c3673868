"""A desktop of the test module's own: the X server, the window manager, the D-Bus session with
the accessibility bus and a reader on it, and the keyboard.

One desktop serves every test of a module (its fixtures are module-scoped); each test starts the
program afresh (pk_fixtures.program), and what a test leaves on the desktop is taken away after it
(desktop_reset): its windows must be gone, keys it left pressed are released, the pointer goes
back, and files it left in the runtime folder are removed.

Settings are fixtures too, module-scoped, so a module changes them by overriding them with a
module-scoped fixture, or by parametrizing with scope="module" (each row a desktop of its own):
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
from Xlib import X, Xatom
from Xlib.ext import xtest

from pk_fixtures.folders import folder_for_all
from pk_fixtures.processes import (Process, User, as_user, descendants_of, processes_with_environment, read_line,
                                   reported_line, started_in_reverse, tail, terminate)
from pk_fixtures.xwindows import XWindows, wait_until

HERE = Path(__file__).resolve().parent


# -- settings ----------------------------------------------------------------------------------

@dataclass(frozen=True)
class Screen:
    width: int = 1024
    height: int = 768
    dpi: int = 96

    def __str__(self):
        return "%dx%d-%ddpi" % (self.width, self.height, self.dpi)


@pytest.fixture(scope="module")
def screen():
    """The X server's screen: size and dpi (parametrize "screen" with Screen rows to change it)."""
    return Screen()


@pytest.fixture(scope="module")
def openbox_margins():
    """(top, bottom, left, right) pixels openbox keeps free at the screen's edges, as panels do."""
    return (0, 0, 0, 0)


@pytest.fixture(scope="module")
def window_manager_kind():
    """Which window manager runs before the program: "openbox", "icewm" or None."""
    return "openbox"


@pytest.fixture(scope="module")
def desktop_user():
    """The user the D-Bus session, the accessibility reader and the program run as; None for
    whoever runs the tests. Override with other_user("nobody") to run them as another user."""
    return None


def other_user(name):
    """User NAME when the tests run as root (who may switch to it); None otherwise."""
    return User.named(name) if os.geteuid() == 0 else None


@pytest.fixture(scope="module")
def desktop_dir(screen):
    """A folder of the module's desktop (pk_fixtures.desktop) that every user can enter: the X
    server's, the window manager's and the D-Bus session's logs, the runtime folder, the reader.
    A module whose rows each have a screen of their own has a folder for each."""
    yield from folder_for_all("pk-desktop.")


# -- the X server ------------------------------------------------------------------------------

class XServer:
    """Xvfb on a display number it chose itself (-displayfd), so parallel tests never share one."""

    def __init__(self, screen, folder):
        self.screen = screen
        # The number arrives once the server accepts connections; a busy machine takes a while.
        self.process, number = reported_line(
            lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0", "%dx%dx24" % (screen.width, screen.height),
                        "-dpi", str(screen.dpi), "-noreset", "-nolisten", "tcp"],
            folder / "xvfb.log", "Xvfb wrote no display number")
        self.display = ":" + number
        self.pid = self.process.pid

    def describe(self):
        return self.process.describe()

    def stop(self):
        self.process.stop()


@pytest.fixture(scope="module")
def xserver(screen, desktop_dir):
    """An X server of the module's own (Xvfb at the screen fixture's size and dpi) with Xft.dpi set
    as a desktop sets it; stopped after the module."""
    server = XServer(screen, desktop_dir)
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
    """A connection of the test's own to the X server for window facts (xwindows.XWindows): windows by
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


def start_manager(name, argv, xserver, folder, ready):
    process = Process(argv, folder / ("%s.log" % name), env=dict(os.environ, DISPLAY=xserver.display))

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


def openbox(xserver, x, folder, margins=(0, 0, 0, 0)):
    """openbox on XSERVER (margins: (top, bottom, left, right)), once it manages the screen."""
    return start_manager("openbox", ["openbox", "--config-file", str(openbox_config(margins, folder))],
                         xserver, folder, lambda: x.wm_check() is not None and x.cardinals(x.root, "_NET_WORKAREA"))


def icewm(xserver, x, folder):
    """IceWM on XSERVER, once it manages the screen; skips when it is not installed."""
    if shutil.which("icewm") is None:
        pytest.skip("icewm is not installed")
    return start_manager("icewm", ["icewm"], xserver, folder, lambda: x.wm_check() is not None)


@pytest.fixture
def start_openbox(xserver, x, shared_dir):
    """Starts openbox on the X server when called, for this test alone (margins: (top, bottom,
    left, right)); returns once it manages the screen. Stops every openbox it started at the end."""
    yield from started_in_reverse(lambda margins=(0, 0, 0, 0): openbox(xserver, x, shared_dir, margins))


@pytest.fixture
def start_icewm(xserver, x, shared_dir):
    """Starts IceWM on the X server when called, for this test alone; skips the test when it is
    not installed."""
    yield from started_in_reverse(lambda: icewm(xserver, x, shared_dir))


@pytest.fixture(scope="module")
def window_manager(window_manager_kind, openbox_margins, xserver, desktop_dir):
    """The window manager window_manager_kind names, running before the program (None: none),
    for the whole module."""
    if window_manager_kind is None:
        yield None
        return
    if window_manager_kind not in ("openbox", "icewm"):
        pytest.fail("unknown window manager %r" % window_manager_kind)
    x = XWindows(xserver.display)
    try:
        if window_manager_kind == "openbox":
            manager = openbox(xserver, x, desktop_dir, openbox_margins)
        else:
            manager = icewm(xserver, x, desktop_dir)
    finally:
        x.close()
    yield manager
    manager.stop()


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


@pytest.fixture(scope="module")
def session_bus(xserver, desktop_user, desktop_dir):
    """A D-Bus session of the module's own, as desktop_user, with its socket in a runtime folder
    of that user; stopped after the module with the accessibility bus it started."""
    runtime = desktop_dir / "runtime"
    runtime.mkdir(mode=0o700)
    if desktop_user is not None:
        os.chown(runtime, desktop_user.uid, desktop_user.gid)
    process, address = reported_line(
        lambda fd: as_user(desktop_user, ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                          "--address=unix:dir=%s" % runtime, "--print-address=%d" % fd]),
        desktop_dir / "dbus.log", "the D-Bus session did not start",
        env=desktop_environment(os.environ, xserver.display, None, runtime))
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
        shutil.copy(HERE / "a11y_reader.py", script)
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


@pytest.fixture(scope="module")
def a11y(session_bus, xserver, desktop_user, desktop_dir):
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
               % (" ".join(enable), seen[0], seen[1], tail(desktop_dir / "dbus.log")))
    reader = Accessibility(env, desktop_user, desktop_dir)
    try:
        reader.request("ping", 60)
    except AssertionError as e:
        reader.stop()
        pytest.fail("the accessibility registry does not answer: %s\nD-Bus log:\n%s"
                    % (e, tail(desktop_dir / "dbus.log")))
    yield reader
    reader.stop()


# -- the desktop as a whole --------------------------------------------------------------------

class Desktop:
    """The module's desktop: X server, window manager (or none), D-Bus session, accessibility."""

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


@pytest.fixture(scope="module")
def desktop(xserver, window_manager, session_bus, a11y, desktop_user):
    """The whole desktop a program runs on: the module's X server, the window manager of
    window_manager_kind, the D-Bus session and the accessibility bus, as desktop_user."""
    return Desktop(xserver, window_manager, session_bus, a11y, desktop_user)


def held_keys(x):
    """The key codes the X server holds pressed."""
    keymap = x.display.query_keymap()
    return [byte * 8 + bit for byte, bits in enumerate(keymap) for bit in range(8) if bits & (1 << bit)]


@pytest.fixture(autouse=True)
def desktop_reset(request):
    """After each test on a module's desktop, the desktop as the next test must find it: the
    windows the test's programs made gone (a test whose programs leave a window fails), keys it
    left pressed released, the pointer back where it was, and what it left in the runtime folder
    removed. Tests without a desktop are left alone."""
    if "xserver" not in request.fixturenames:
        yield
        return
    # The module's desktop first, so that what it starts itself (the window manager's windows,
    # the buses' sockets) is there before the test.
    xserver = request.getfixturevalue("xserver")
    for name in ("window_manager", "a11y"):
        if name in request.fixturenames:
            request.getfixturevalue(name)
    runtime = request.getfixturevalue("session_bus").runtime_dir if "session_bus" in request.fixturenames else None
    x = XWindows(xserver.display)
    try:
        windows = {w.id for w in x.client_windows()}
        pointer = x.root.query_pointer()
        entries = set(os.listdir(runtime)) if runtime else set()
        yield
        wait_until(30, lambda: {w.id for w in x.client_windows()} <= windows,
                   lambda: "windows left on the desktop after the test: %s" % [
                       "0x%x %s" % (w.id, x.title(w)) for w in x.client_windows() if w.id not in windows])
        for code in held_keys(x):
            xtest.fake_input(x.display, X.KeyRelease, code)
        x.root.warp_pointer(pointer.root_x, pointer.root_y)
        x.display.sync()
        for name in set(os.listdir(runtime)) - entries if runtime else ():
            path = runtime / name
            if path.is_dir() and not path.is_symlink():
                shutil.rmtree(path, ignore_errors=True)
            else:
                path.unlink(missing_ok=True)
    finally:
        x.close()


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


class Clipboard:
    """The X clipboard as another program on the desktop fills and reads it (xclip)."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)
        self.owner = None

    def put(self, text):
        """Makes TEXT the clipboard's, as a program that copied it; returns once the clipboard
        gives it. The text goes in on standard input, never in a command line."""
        self.stop()
        self.owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-in"], env=self.env,
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.owner.stdin.write(text.encode())
        self.owner.stdin.close()
        wait_until(60, lambda: self.read() == text, lambda: "the clipboard holds %r" % self.read())

    def read(self):
        """The clipboard's text, or None when no program offers one."""
        r = subprocess.run(["xclip", "-out", "-selection", "clipboard"], env=self.env, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, timeout=60)
        return r.stdout.decode() if r.returncode == 0 else None

    def stop(self):
        """Ends the xclip that owns the clipboard (it ends by itself when another program copies)."""
        if self.owner is not None:
            self.owner.terminate()
            self.owner.wait(timeout=30)
            self.owner = None


@pytest.fixture
def clipboard(xserver):
    """The X clipboard of the test's X server (Clipboard: put, read); skipped without xclip."""
    if shutil.which("xclip") is None:
        pytest.skip("xclip is not installed (scripts/debian-packages.txt)")
    board = Clipboard(xserver.display)
    yield board
    board.stop()
