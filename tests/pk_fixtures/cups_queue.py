"""A cups-pdf print queue of the test's own on the machine's CUPS.

The machine's CUPS and its default queue are shared by every test that prints: ctest gives those
tests the lock "cups", so none of them sees another one's queue."""

import os
import pwd
import re
import shutil
import subprocess
from pathlib import Path

import pytest

from pk_fixtures.processes import Process, alive
from pk_fixtures.xwindows import wait_until

QUEUE_PREFIX = "PKE2E"
# Queues of this prefix and of the older print test's, named after the process that made them.
STALE_QUEUE = re.compile(r"^PK(TEST|E2E)(\d+)$")


def run(argv):
    r = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    return r.returncode, r.stdout.decode(errors="replace")


def checked(argv):
    code, out = run(argv)
    if code != 0:
        raise AssertionError("%s: exit %d: %s" % (" ".join(argv), code, out.strip()))
    return out


def cupsd_runs():
    code, out = run(["lpstat", "-r"])
    return code == 0 and "is running" in out and "not running" not in out


def default_queue():
    code, out = run(["lpstat", "-d"])
    m = re.search(r"system default destination: (\S+)", out)
    return m.group(1) if m else None


def queues():
    _, out = run(["lpstat", "-p"])
    return [line.split()[1] for line in out.splitlines() if line.startswith("printer ")]


class Cups:
    """The machine's CUPS as a test finds it: cupsd started if none runs, the queues that an
    interrupted test left behind removed; previous_default is the default queue it found."""

    def __init__(self, folder):
        self.folder = folder
        self.cupsd = None
        self.previous_default = None

    def start(self):
        if not cupsd_runs():
            Path("/run/cups").mkdir(parents=True, exist_ok=True)
            self.cupsd = Process(["cupsd", "-f"], self.folder / "cupsd.log")
            wait_until(60, lambda: cupsd_runs() or not self.cupsd.running(),
                       lambda: "cupsd does not answer: %s" % self.cupsd.describe())
            if not self.cupsd.running():
                raise AssertionError("cupsd did not start: %s" % self.cupsd.describe())
        # Queues named after a process that is gone go first, so that none of them is taken for
        # the machine's own default printer.
        for queue in queues():
            m = STALE_QUEUE.match(queue)
            if m and not alive(int(m.group(2))):
                run(["lpadmin", "-x", queue])
        self.previous_default = default_queue()

    def stop(self):
        if self.previous_default and self.previous_default in queues() \
                and default_queue() != self.previous_default:
            run(["lpadmin", "-d", self.previous_default])
        if self.cupsd is not None:
            self.cupsd.stop()


class CupsPdfQueue:
    """A cups-pdf queue named after this process, made the default. pdf_folder is where cups-pdf
    writes the job owner's files (the PDF folder in the home the password file gives)."""

    def __init__(self, cups):
        self.cups = cups
        self.name = "%s%d" % (QUEUE_PREFIX, os.getpid())
        self.made = []
        self.pdf_folder = Path(pwd.getpwuid(os.getuid()).pw_dir) / "PDF"
        self.files_before = set()
        self.jobs_before = set()

    @property
    def previous_default(self):
        return self.cups.previous_default

    def start(self):
        self.pdf_folder.mkdir(parents=True, exist_ok=True)
        self.files_before = set(self.pdf_folder.iterdir())
        checked(["lpadmin", "-p", self.name, "-v", "cups-pdf:/", "-m", "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd", "-E"])
        checked(["lpadmin", "-d", self.name])
        # A queue of the same name before (a process id used again) may have left its history.
        self.jobs_before = set(self._jobs("all"))

    def completed_jobs(self):
        """The numbers of the jobs this queue completed."""
        return self._jobs("completed")

    def all_jobs(self):
        """The numbers of every job this queue was given, completed or not."""
        return self._jobs("all")

    def _jobs(self, which):
        _, out = run(["lpstat", "-W", which, "-o", self.name])
        jobs = (int(m.group(1)) for m in re.finditer(r"^%s-(\d+) " % re.escape(self.name), out, re.M))
        return sorted(j for j in jobs if j not in self.jobs_before)

    def new_files(self):
        """The PDF files that appeared in the PDF folder since the queue was made."""
        return sorted(p for p in set(self.pdf_folder.iterdir()) - self.files_before if p.suffix == ".pdf")

    def job_file(self, job, timeout=90):
        """The readable PDF of job number JOB (other programs may print PDF files too)."""
        def readable():
            for p in self.new_files():
                if re.search(r"[-_]job_%d\.pdf$" % job, p.name) and pdfinfo(p) is not None:
                    return p
            return None
        path = wait_until(timeout, readable, lambda: "no PDF of job %d in %s: %s"
                          % (job, self.pdf_folder, [p.name for p in self.new_files()]))
        self.made.append(path)
        return path

    def readable_files(self, count, timeout=300):
        """Waits until COUNT new PDF files can be read (ghostscript behind cups-pdf is slow on a
        busy machine); returns them."""
        def enough():
            files = [p for p in self.new_files() if pdfinfo(p) is not None]
            return files if len(files) >= count else None
        files = wait_until(timeout, enough, lambda: "expected %d new PDF files, got: %s"
                           % (count, [p.name for p in self.new_files()]))
        self.made.extend(files)
        return files

    def stop(self):
        """Removes the files the queue made and the queue."""
        for path in set(self.made) | set(self.new_files()):
            try:
                path.unlink()
            except OSError:
                pass
        run(["lpadmin", "-x", self.name])


def pdfinfo(path):
    """pdfinfo's fields of PATH, or None while it cannot be read (cups-pdf is still writing)."""
    r = subprocess.run(["pdfinfo", str(path)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60)
    if r.returncode != 0:
        return None
    return dict(line.split(":", 1) for line in r.stdout.decode(errors="replace").splitlines() if ":" in line)


def cups_pdf_skip_reason():
    if os.geteuid() != 0:
        return "printing needs root to run cupsd and add a queue"
    for tool in ("cupsd", "lpadmin", "lpstat", "pdfinfo"):
        if shutil.which(tool) is None:
            return "%s is not installed" % tool
    if not Path("/usr/lib/cups/backend/cups-pdf").exists():
        return "cups-pdf is not installed"
    return None


@pytest.fixture
def cups(shared_dir):
    """The machine's CUPS (Cups): cupsd started if none runs (and stopped at the end), stale test
    queues removed, the default queue it found restored at the end. Skips the test when not root
    or without CUPS and cups-pdf."""
    reason = cups_pdf_skip_reason()
    if reason:
        pytest.skip(reason)
    server = Cups(shared_dir)
    try:
        server.start()
        yield server
    finally:
        server.stop()


@pytest.fixture
def cups_pdf_queue(cups):
    """A cups-pdf queue of this process (CupsPdfQueue), made the machine's default. At the end:
    the PDF files it made and the queue removed, the previous default restored (by cups)."""
    queue = CupsPdfQueue(cups)
    try:
        queue.start()
        yield queue
    finally:
        queue.stop()
