"""The program under test on the test's desktop, and a fake document viewer for it."""

import itertools
import os
import shutil
import subprocess
from dataclasses import dataclass
from pathlib import Path

import pytest

from pk_fixtures.folders import enterable_by_all
from pk_fixtures.processes import Process, as_user, started_in_reverse
from pk_fixtures.xwindows import wait_until

MAIN_TITLE = "PrismaKompas"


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


class Program:
    """The program started on the desktop; its windows are found by title."""

    def __init__(self, argv, env, cwd, log, x, input=None):
        """INPUT (bytes) is written to the program's standard input, which is then closed (as
        a pipe from the practice software); without it the input is empty."""
        self.process = Process(argv, log, env=env, cwd=cwd,
                               stdin=subprocess.DEVNULL if input is None else subprocess.PIPE)
        self.pid = self.process.pid
        self.x = x
        if input is not None:
            try:
                self.process.popen.stdin.write(input)
            finally:
                self.process.popen.stdin.close()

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
    program=PATH, input=BYTES for its standard input). It runs as the desktop's user with the
    desktop's environment, Dutch by default (LC_ALL=nl_NL.UTF-8). Every program it started is
    ended at the end."""
    number = itertools.count(1)

    def start(env=None, cwd=None, args=(), program=None, input=None):
        environment = desktop.environment()
        environment["LC_ALL"] = "nl_NL.UTF-8"
        environment.update(env or {})
        argv = as_user(desktop.user, [str(program or runnable_program)] + list(args))
        return Program(argv, environment, cwd, shared_dir / ("program-%d.log" % next(number)), x, input)
    yield from started_in_reverse(start)


@pytest.fixture
def start_bare_program(runnable_program, xserver, x, shared_dir):
    """Starts the program on the test's X server alone when called (no D-Bus session, no
    accessibility bus, no window manager unless the test starts one): start_bare_program(env={...}).
    Every program it started is ended at the end."""
    number = itertools.count(1)

    def start(env=None, args=()):
        environment = dict(os.environ, DISPLAY=xserver.display, QT_QPA_PLATFORM="xcb", LC_ALL="nl_NL.UTF-8")
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        environment.update(env or {})
        return Program([str(runnable_program)] + list(args), environment, None,
                       shared_dir / ("bare-program-%d.log" % next(number)), x)
    yield from started_in_reverse(start)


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
