"""Folders of a test's own that another user can reach."""

import os
import shutil
import stat
import subprocess
import tempfile
from pathlib import Path

import pytest


def enterable_by_all(path):
    """Every folder on the way to PATH can be entered by any user."""
    path = Path(path).resolve()
    for p in [path] + list(path.parents):
        if not os.stat(p).st_mode & stat.S_IXOTH:
            return False
    return True


def folder_for_all(prefix):
    """A new folder that every user can enter (mode 755), in $TMPDIR when every user can reach
    it, else in /tmp; yields it, then removes it."""
    base = os.environ.get("TMPDIR") or "/tmp"
    if not (os.path.isdir(base) and enterable_by_all(base)):
        base = "/tmp"
    path = Path(tempfile.mkdtemp(prefix=prefix, dir=base))
    path.chmod(0o755)
    yield path
    subprocess.run(["chmod", "-R", "u+w", str(path)], stderr=subprocess.DEVNULL)
    shutil.rmtree(path, ignore_errors=True)


@pytest.fixture
def shared_dir():
    """A folder of the test's own that every user can enter, removed at the end. What another
    user must run or read (the program, its documents, the helpers) is copied here."""
    yield from folder_for_all("pk-e2e.")

