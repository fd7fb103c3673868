"""The program writes no file: with a home folder and a working folder it cannot write to, a whole
session on a desktop still computes, opens a document through the registered viewer and quits
with 0. As root the desktop runs as "nobody" (root could write anyway), wherever the checkout is;
otherwise the folders are made read-only for the user."""

import os
import subprocess

import pytest

from pk_fixtures.desktop import other_user
from pk_fixtures.program import MAIN_TITLE


@pytest.fixture(scope="module")
def desktop_user():
    return other_user("nobody")


def snapshot(folder):
    """Every path below FOLDER with its size and modification time."""
    out = []
    for root, dirs, files in os.walk(folder):
        for name in sorted(dirs + files):
            st = os.lstat(os.path.join(root, name))
            out.append((os.path.relpath(os.path.join(root, name), folder), st.st_size, st.st_mtime_ns))
    return sorted(out)


def test_read_only_home(desktop_user, runnable_program, fake_viewer, start_program, x, a11y, keys):
    home = fake_viewer.home
    subprocess.run(["chmod", "-R", "a-w", str(home)], check=True)
    before = snapshot(home)

    program = start_program(env=fake_viewer.env, cwd=home)
    main = program.wait_window(MAIN_TITLE, 60)
    x.activate(main)
    a11y.focused("Standaard slab-off")
    keys.key("Tab")
    keys.replace("2,5")
    keys.key("Return")
    a11y.wait({"Slab-off OD": "0,0", "Basis OD": "base up", "Slab-off OS": "2,5", "Basis OS": "base up",
               "Commentaar": "Geen commentaar"}, enabled=True)

    keys.key("alt+d")
    a11y.menu("Documentatie")
    keys.key("s")
    try:
        opened = fake_viewer.opened(60)
    except AssertionError as e:
        try:
            shown = a11y.message(timeout=1)
        except AssertionError:
            shown = "no message"
        raise AssertionError("%s; the program shows: %s" % (e, shown))
    assert opened == os.path.join(os.path.dirname(os.path.realpath(runnable_program)), "slab_off.pdf")

    keys.key("alt+p")
    a11y.menu("Programma")
    keys.key("a")
    assert program.wait_exit(60) == 0, program.output()
    assert snapshot(home) == before, "the home folder changed"
