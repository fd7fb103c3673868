"""The program ends while the desktop's helper that it asked which program opens a document hangs:
however the program ends (Programma > Afsluiten, the close button, SIGTERM at the end of the
desktop session), the helper and what it started end with it."""

import os
import signal

import pytest
from Xlib import X
from Xlib.protocol import event as xevent

from pk_fixtures.processes import alive
from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.xwindows import wait_until


def close_button(program, x, a11y, keys, main):
    # What the close button does: the window manager is asked to close the window (as a task bar
    # asks it), and asks the program in turn.
    ev = xevent.ClientMessage(window=main, client_type=x.atom("_NET_CLOSE_WINDOW"), data=(32, [0, 2, 0, 0, 0]))
    x.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    x.display.sync()


def afsluiten(program, x, a11y, keys, main):
    x.activate(main)
    keys.key("alt+p")
    a11y.menu("Programma")
    keys.key("a")


def sigterm(program, x, a11y, keys, main):
    os.kill(program.pid, signal.SIGTERM)


@pytest.mark.parametrize("end", [afsluiten, close_button, sigterm], ids=["Afsluiten", "close button", "SIGTERM"])
def test_hung_helper_ends_with_the_program(end, start_program, shared_dir, x, a11y, keys):
    # xdg-mime that never answers and has started a program of its own.
    helper_pid, child_pid = shared_dir / "helper.pid", shared_dir / "helper-child.pid"
    bin_dir = shared_dir / "hung-bin"
    bin_dir.mkdir()
    script = bin_dir / "xdg-mime"
    script.write_text("#!/bin/sh\necho $$ > '%s'\nsleep 600 &\necho $! > '%s.part'\nmv '%s.part' '%s'\nwait\n"
                      % (helper_pid, child_pid, child_pid, child_pid))
    script.chmod(0o755)
    program = start_program(env={"PATH": "%s:%s" % (bin_dir, os.environ["PATH"])})
    main = program.wait_window(MAIN_TITLE, 60)
    x.wait_framed(main)
    x.activate(main)
    a11y.focused("Standaard slab-off")
    keys.key("alt+d")
    a11y.menu("Documentatie")
    keys.key("s")
    wait_until(30, lambda: helper_pid.exists() and child_pid.exists(), lambda: "the helper did not start")
    pids = [int(helper_pid.read_text()), int(child_pid.read_text())]
    try:
        end(program, x, a11y, keys, main)
        program.wait_exit(60)
        wait_until(30, lambda: not any(alive(p) for p in pids),
                   lambda: "still running: %s" % [p for p in pids if alive(p)])
    finally:
        for p in pids:
            if alive(p):
                os.kill(p, signal.SIGKILL)
