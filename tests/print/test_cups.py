"""Printing through the machine's real CUPS, with the Qt test program that prints offscreen."""

import os
import subprocess

import pytest

from pk_fixtures.cups_queue import pdfinfo


def run_test_function(print_test, function, env=None):
    r = subprocess.run([str(print_test), function], env=dict(os.environ, QT_QPA_PLATFORM="offscreen", **(env or {})),
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
    assert r.returncode == 0, r.stdout.decode(errors="replace")


def test_three_copies(print_test, cups_pdf_queue):
    """The queue is the default: three copies give three one-page PDF files."""
    run_test_function(print_test, "threeCopiesAreThreeJobs", {"CUPS_PDF_OUT": str(cups_pdf_queue.pdf_folder)})
    files = cups_pdf_queue.readable_files(3)
    assert len(files) == 3, files
    # The wait above ends at the third file; the queue's own list has every job the program gave
    # it (all given before it ended), so a fourth cannot slip by.
    assert len(cups_pdf_queue.all_jobs()) == 3, cups_pdf_queue.all_jobs()
    for f in files:
        assert pdfinfo(f)["Pages"].strip() == "1", f


def test_no_default_queue(print_test, cups):
    """Without a default queue the program says so."""
    if cups.previous_default:
        pytest.skip("this machine has a default printer (%s); it is left as it is" % cups.previous_default)
    run_test_function(print_test, "noDefaultQueue")
