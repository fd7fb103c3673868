"""The start of the real program as a user meets it: without a desktop, and on an X server
without a window manager."""

import os
import subprocess
from pathlib import Path

import pytest

from pk_fixtures.desktop import Screen
from pk_fixtures.processes import Process, read_line
from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.xwindows import wait_until

# A display where no X server listens.
DEAD_DISPLAY = ":64999"


@pytest.mark.parametrize("display,line", [
    pytest.param(None, "prismakompas: geen beeldscherm opgegeven (DISPLAY is leeg); dit programma heeft een "
                 "grafisch bureaublad nodig.", id="no_display"),
    pytest.param(DEAD_DISPLAY, 'prismakompas: geen verbinding met beeldscherm ":64999"; dit programma heeft een '
                 "grafisch bureaublad nodig.", id="no_server"),
])
def test_without_a_desktop(display, line, program_path):
    """One line naming the display and saying that a graphical desktop is needed; exit code 1."""
    assert not Path("/tmp/.X11-unix/X" + DEAD_DISPLAY[1:]).exists(), "display %s has a server socket" % DEAD_DISPLAY
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", LC_ALL="nl_NL.UTF-8")
    env.pop("DISPLAY", None)
    if display is not None:
        env["DISPLAY"] = display
    r = subprocess.run([str(program_path)], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       timeout=60)
    message = r.stdout.decode(errors="replace")
    assert r.returncode == 1, message
    lines = message.splitlines()
    assert len(lines) == 1, message
    assert lines == [line], message


def recorded(path):
    """The recorder's lines: (milliseconds, kind, window, name)."""
    out = []
    for line in path.read_text().splitlines()[1:]:
        parts = line.split(" ", 3)
        if len(parts) >= 3:
            out.append((float(parts[0]), parts[1], int(parts[2], 16), parts[3] if len(parts) > 3 else ""))
    return out


@pytest.fixture(scope="module")
def screen():
    """A large screen, as most opticians' desktops have."""
    return Screen(1280, 1024, 96)


def test_splash_then_titled_window_without_window_manager(start_bare_program, xevents, xserver, x, keys,
                                                          shared_dir):
    """The splash is centred on the screen, has the keyboard, and Delete (which types U+007F)
    leaves it up for its two seconds; it is unmapped and destroyed before any other window maps,
    and the next window to map is the calculator window, already titled."""
    events = shared_dir / "events.txt"
    read_fd, write_fd = os.pipe()
    recorder = Process([str(xevents), "120", MAIN_TITLE], shared_dir / "xevents.log",
                       env=dict(os.environ, DISPLAY=xserver.display), stdout=write_fd)
    os.close(write_fd)
    try:
        with open(events, "w") as record:
            ready = read_line(read_fd, 30, recorder, "the event recorder did not start")
            assert ready.strip() == "ready", ready
            record.write(ready)
            program = start_bare_program(env={"LANG": "nl_NL.UTF-8", "LC_ALL": ""})

            splash = program.wait_window("Intro", 30)
            g = x.geometry(splash)
            assert (g.width, g.height) == (347, 418), g
            assert abs(g.x - (1280 - 347) // 2) <= 1 and abs(g.y - (1024 - 418) // 2) <= 1, g
            wait_until(30, lambda: x.has_focus(splash), lambda: "the splash never had the keyboard")
            keys.key("Delete")

            code = recorder.wait_exit(60)
            while True:
                chunk = os.read(read_fd, 65536)
                if not chunk:
                    break
                record.write(chunk.decode())
    finally:
        os.close(read_fd)
        recorder.stop()
    lines = recorded(events)
    assert code == 0, "the recorder saw no calculator window: %s" % events.read_text()

    def at(kind, window):
        return next((ms for ms, k, w, _ in lines if k == kind and w == window), None)
    mapped, unmapped, destroyed = at("map", splash.id), at("unmap", splash.id), at("destroy", splash.id)
    assert None not in (mapped, unmapped, destroyed), events.read_text()
    main_at, _, _, main_name = next(line for line in lines if line[1] == "map" and line[2] != splash.id)
    assert main_name == MAIN_TITLE, "the first window after the splash: %s" % events.read_text()
    # Delete typed nothing, so the splash stayed its two seconds (a busy machine only lengthens
    # them; the margin absorbs the recorder's own delays).
    assert unmapped - mapped >= 1500, "the splash went after %d ms: Delete ended it" % (unmapped - mapped)
    assert mapped <= unmapped <= destroyed <= main_at, events.read_text()
