"""Orca, Debian's screen reader, on the test's desktop, and what it says.

The fixture `orca` starts Orca on the desktop's D-Bus session and accessibility bus, before the
program (as a blind user's desktop runs it). Orca speaks through speech-dispatcher into an ALSA
device that discards the sound; every utterance is a "SPEECH OUTPUT:" line of its debug log, which
Orca writes line by line, and Orca.said() returns them in order. When Orca cannot run here (not
installed, not the launcher below) the test is skipped with the reason (in CI a failure). Orca
that does not greet within GREETING_DEADLINE is started once more (with a warning line), then the
test fails with what it wrote.

Every wait for what Orca says ends before the test's own time is up (pytest's timeout, less
TEARDOWN_MARGIN): a test that waits in vain fails with what Orca said, never killed by a timeout.

How it runs:
  - Orca's own launcher, copied with two changes: the debug log is written line by line (the
    launcher buffers it), and it does not refuse to start beside the Orca of another test (it
    looks for any process named "orca" of the same user, whatever its desktop);
  - the system's python3, which has Orca's modules (another python3 may come first on PATH);
  - a home of its own: ~/.asoundrc with a null ALSA device (without it the voice module hangs
    and Orca quits) and speech-dispatcher's configuration with AudioOutputMethod "alsa";
  - braille off (-d braille), its settings in a folder of its own (-u);
  - a double press of a key still one when Orca handles the two presses up to 3 s apart (see
    LAUNCHER_CHANGES), and every wait for what it says ANSWER_DEADLINE seconds long.
"""

import re
import subprocess
import time
from pathlib import Path

import pytest

from pk_fixtures.processes import Process, processes_with_environment, tail, terminate
from pk_fixtures.waiting import warn_retry
from pk_fixtures.xwindows import wait_until

PYTHON = "/usr/bin/python3"
LAUNCHER = Path("/usr/bin/orca")
UTTERANCE = re.compile(r" - SPEECH OUTPUT: '(.*)'(?: ?\{[^{}]*\}| ?None)?(?: voice=\S+)?$")
# How long Orca may take to answer: on a loaded machine (a load of 7 on 2 cores, builds beside
# the tests) it speaks tens of seconds late.
ANSWER_DEADLINE = 90
# How long Orca may take to greet ("Screen reader on.") after its start, each of its two starts.
GREETING_DEADLINE = 60
# What the test keeps of its timeout after the last wait for Orca: the end of Orca, its speech
# server, the program and the desktop.
TEARDOWN_MARGIN = 30
# The lines of Orca's launcher that the copy changes, and what they become. Orca takes two presses
# of a key for a double press when it handles them within half a second of each other (it times
# them as it handles them, not as they were typed); on a loaded machine it handles them later and
# further apart, and a double press becomes two single ones. The copy allows 3 seconds.
LAUNCHER_CHANGES = [
    ("debug.debugFile = open(args.debug_file, 'w')", "debug.debugFile = open(args.debug_file, 'w', buffering=1)"),
    ("if otherOrcas():", "if False:"),
    ("from orca import settings\n", "from orca import settings\nsettings.doubleClickTimeout = 3.0\n"),
]


def utterances(log_text):
    """The utterances of an Orca debug log, in order."""
    out = []
    for line in log_text.splitlines():
        m = UTTERANCE.search(line)
        if m:
            out.append(m.group(1))
    return out


class Orca:
    """Orca running on a desktop; what it has said, and waits for what it says next."""

    def __init__(self, env, folder, deadline=None):
        self.folder = folder
        # The monotonic time by which every wait ends (None: each its own timeout).
        self.deadline = deadline
        self.log = folder / "orca-debug.log"
        self.marker = ("PK_SCREEN_READER", str(folder))
        env = dict(env)
        env[self.marker[0]] = self.marker[1]
        self.process = Process([PYTHON, str(folder / "orca"), "-u", str(folder / "settings"), "-d", "braille",
                                "--debug-file=%s" % self.log], folder / "orca.log", env=env)

    def said(self, since=0):
        """Every utterance since the mark SINCE (a count from mark())."""
        try:
            text = self.log.read_text(errors="replace")
        except OSError:
            return []
        return utterances(text)[since:]

    def mark(self):
        """A mark for said() and hear(): what is said from now on."""
        return len(self.said())

    def hear(self, condition, since, timeout=ANSWER_DEADLINE, what="the utterance"):
        """Waits until the utterances since SINCE satisfy CONDITION (called with their list) and
        returns them; fails with what Orca said otherwise. A wait ends by the test's deadline."""
        late = ""
        if self.deadline is not None and time.monotonic() + timeout > self.deadline:
            timeout = max(0.0, self.deadline - time.monotonic())
            late = " (the wait cut short: the test's time is up)"

        def check():
            if not self.process.running():
                raise AssertionError("Orca ended: %s" % self.process.describe())
            heard = self.said(since)
            return heard if condition(heard) else None
        return wait_until(timeout, check, lambda: "Orca did not say %s%s; it said:\n  %s" % (
            what, late, "\n  ".join(repr(u) for u in self.said(since))))

    def time_left(self):
        """Seconds until the deadline of the waits (None: no deadline)."""
        return None if self.deadline is None else self.deadline - time.monotonic()

    def hear_text(self, text, since, timeout=ANSWER_DEADLINE):
        """Waits until an utterance since SINCE contains TEXT; returns the utterances since SINCE."""
        return self.hear(lambda heard: any(text in u for u in heard), since, timeout, repr(text))

    def stop(self):
        self.process.stop()
        # speech-dispatcher and its voice module leave Orca's process tree (they daemonize); they
        # are known by the marker in the environment they inherited.
        terminate(processes_with_environment(*self.marker))


def why_orca_cannot_run(env):
    """Why Orca cannot run here (ENV: the desktop's environment, with its accessibility bus), or
    None."""
    for path in (LAUNCHER, Path(PYTHON), Path("/usr/bin/speech-dispatcher")):
        if not path.exists():
            return "%s is not installed" % path
    probe = subprocess.run([PYTHON, "-c", "import orca.orca, speechd, pyatspi"], env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, timeout=60)
    if probe.returncode != 0:
        return "Orca's modules do not load: %s" % probe.stdout.decode(errors="replace").strip()[-500:]
    return None


def launcher_copy(folder):
    """Orca's launcher with the changes above, in FOLDER; None when it is not the launcher they
    were made for."""
    text = LAUNCHER.read_text()
    for old, new in LAUNCHER_CHANGES:
        if text.count(old) != 1:
            return None
        text = text.replace(old, new)
    path = folder / "orca"
    path.write_text(text)
    path.chmod(0o755)
    return path


def waits_deadline(request):
    """The monotonic time by which the test's waits for Orca end: its pytest timeout (its mark, or
    pytest.ini's) from now, less TEARDOWN_MARGIN; None without a timeout."""
    marker = request.node.get_closest_marker("timeout")
    timeout = None
    if marker is not None:
        timeout = marker.args[0] if marker.args else marker.kwargs.get("timeout")
    if timeout is None:
        try:
            timeout = float(request.config.getini("timeout") or 0)
        except ValueError:
            timeout = 0
    return time.monotonic() + float(timeout) - TEARDOWN_MARGIN if timeout else None


@pytest.fixture
def orca(request, desktop, shared_dir):
    """Orca on the test's desktop (Orca), speaking from its start; skips the test with the reason
    when Orca cannot run here; started once more when it does not greet, then fails the test.
    Ended with its speech server at the end."""
    deadline = waits_deadline(request)
    reason = why_orca_cannot_run(desktop.environment())
    if reason:
        pytest.skip("Orca cannot run: " + reason)
    folder = shared_dir / "orca"
    home = folder / "home"
    (home / ".config" / "speech-dispatcher").mkdir(parents=True)
    (folder / "settings").mkdir()
    if launcher_copy(folder) is None:
        pytest.skip("Orca cannot run: %s is not the Orca 43 launcher this test copies" % LAUNCHER)
    (home / ".asoundrc").write_text("pcm.!default { type null }\n")
    (home / ".config" / "speech-dispatcher" / "speechd.conf").write_text(
        'AudioOutputMethod "alsa"\nLogDir "%s"\n' % folder)
    env = desktop.environment()
    env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"), XDG_DATA_HOME=str(home / ".local/share"),
               XDG_CACHE_HOME=str(home / ".cache"), LANG="C.UTF-8")
    env.pop("LC_ALL", None)
    reader = Orca(env, folder, deadline)
    try:
        # Orca greets once it speaks ("Screen reader on."). Under load a start has once gone
        # unanswered: Orca is started again, once, its first logs kept beside.
        for start in (1, 2):
            try:
                reader.hear(lambda heard: heard, 0, GREETING_DEADLINE, "its greeting")
                break
            except AssertionError as e:
                if start == 2:
                    pytest.fail("Orca did not start speaking, started twice: %s\nits output:\n%s" % (
                        e, tail(folder / "orca.log")), pytrace=False)
                warn_retry("Orca's start", 2, 2, "no greeting within %d s: %s" % (
                    GREETING_DEADLINE, str(e).splitlines()[0]))
                reader.stop()
                for log in ("orca-debug.log", "orca.log"):
                    if (folder / log).exists():
                        (folder / log).rename(folder / ("first-" + log))
                reader = Orca(env, folder, deadline)
        yield reader
    finally:
        reader.stop()
