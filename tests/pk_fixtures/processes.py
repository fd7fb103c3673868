"""Processes the end-to-end fixtures start: each one known by its process id, stopped with what it
started, and described by its command, exit code and log when it fails."""

import os
import pwd
import select
import signal
import subprocess
import time
from dataclasses import dataclass
from pathlib import Path


@dataclass(frozen=True)
class User:
    """Another user the desktop runs as (the tests run as root)."""
    name: str
    uid: int
    gid: int

    @staticmethod
    def named(name):
        p = pwd.getpwnam(name)
        return User(name, p.pw_uid, p.pw_gid)

    def command(self, argv):
        """ARGV run as this user, with no supplementary groups."""
        return ["setpriv", "--reuid=%d" % self.uid, "--regid=%d" % self.gid, "--clear-groups"] + list(argv)


def as_user(user, argv):
    return user.command(argv) if user is not None else list(argv)


def tail(path, lines=20):
    try:
        text = Path(path).read_text(errors="replace")
    except OSError:
        return "(no log)"
    return "\n".join(text.splitlines()[-lines:]) or "(empty log)"


def children_of(pid):
    """The processes whose parent is PID."""
    out = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
            # The command name is in parentheses and may hold blanks.
            ppid = int(stat.rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        if ppid == pid:
            out.append(int(entry))
    return out


def descendants_of(pid):
    """Every process below PID, deepest first."""
    out = []
    for child in children_of(pid):
        out.extend(descendants_of(child))
        out.append(child)
    return out


def processes_with_environment(name, value):
    """The processes that were started with NAME=VALUE in their environment."""
    wanted = ("%s=%s" % (name, value)).encode()
    out = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if wanted in f.read().split(b"\0"):
                    out.append(int(entry))
        except OSError:
            continue
    return out


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A zombie has ended.
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def terminate(pids, timeout=10):
    """Ends the processes PIDS: SIGTERM, and SIGKILL for any still there after TIMEOUT seconds."""
    pids = [p for p in pids if p != os.getpid()]
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except (ProcessLookupError, PermissionError):
            pass
    end = time.monotonic() + timeout
    while any(alive(p) for p in pids) and time.monotonic() < end:
        time.sleep(0.02)
    for pid in pids:
        if alive(pid):
            try:
                os.kill(pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass


class Process:
    """A process a fixture started, with its output in a log file of its own."""

    def __init__(self, argv, log, env=None, cwd=None, pass_fds=(), stdin=subprocess.DEVNULL,
                 stdout=None):
        self.argv = list(argv)
        self.log = Path(log)
        self._log_file = open(self.log, "ab")
        self.popen = subprocess.Popen(self.argv, env=env, cwd=cwd, pass_fds=pass_fds, stdin=stdin,
                                      stdout=stdout if stdout is not None else self._log_file,
                                      stderr=self._log_file)
        self.pid = self.popen.pid

    def running(self):
        return self.popen.poll() is None

    def describe(self):
        """The command, its exit code (or that it still runs) and the end of its log."""
        code = self.popen.poll()
        state = "still running" if code is None else "exit code %d" % code
        return "%s (%s); its log:\n%s" % (" ".join(self.argv), state, tail(self.log))

    def wait_exit(self, timeout=60):
        """The exit code once the process has ended; fails if it still runs after TIMEOUT s."""
        try:
            return self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("still running after %g s: %s" % (timeout, self.describe()))

    def stop(self, timeout=10):
        """Ends the process and everything it started, by their process ids."""
        if self.running():
            terminate(descendants_of(self.pid) + [self.pid], timeout)
        try:
            self.popen.wait(timeout)
        except subprocess.TimeoutExpired:
            pass
        self._log_file.close()


def read_line(fd, timeout, process, what):
    """One line from the pipe FD within TIMEOUT seconds; fails with what PROCESS did otherwise."""
    data = b""
    end = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = end - time.monotonic()
        if left <= 0:
            raise AssertionError("%s: nothing after %g s from %s" % (what, timeout, process.describe()))
        ready, _, _ = select.select([fd], [], [], min(left, 0.5))
        if ready:
            chunk = os.read(fd, 4096)
            if not chunk:
                process.popen.poll()
                raise AssertionError("%s: %s" % (what, process.describe()))
            data += chunk
    return data.decode()


def reported_line(argv, log, what, env=None, timeout=60):
    """Starts a daemon that tells one line on a pipe once it is ready (its display number, its bus
    address) and returns (Process, that line without its end). ARGV is called with the number of
    the pipe's writing end and returns the command. A daemon that ends, or says nothing within
    TIMEOUT seconds, is stopped and fails the test with WHAT and its log."""
    read_fd, write_fd = os.pipe()
    try:
        process = Process(argv(write_fd), log, env=env, pass_fds=(write_fd,))
    finally:
        os.close(write_fd)
    try:
        line = read_line(read_fd, timeout, process, what).strip()
    except AssertionError:
        process.stop()
        raise
    finally:
        os.close(read_fd)
    return process, line


def started_in_reverse(start):
    """The body of a fixture that starts things when the test asks: yields a function that calls
    START with its arguments and keeps what it returns; at the end stops them all (their stop()),
    the last one first. Use as `yield from started_in_reverse(start)`."""
    started = []

    def call(*args, **kwargs):
        thing = start(*args, **kwargs)
        started.append(thing)
        return thing
    yield call
    for thing in reversed(started):
        thing.stop()
