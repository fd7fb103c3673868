"""Fixtures for the printing tests on the machine's real CUPS: the CUPS fixtures of the end-to-end
tests (tests/e2e), and the Qt test program that prints."""

import os
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))

from ctest_status import pytest_sessionfinish  # noqa: E402,F401  (a skip reaches ctest as a skip)
from cups_queue import cups, cups_pdf_queue  # noqa: E402,F401
from folders import shared_dir  # noqa: E402,F401


def pytest_addoption(parser):
    parser.addoption("--print-test", default=os.environ.get("PK_PRINT_TEST"),
                     help="the Qt test program that prints (pk_test_print_cups)")


@pytest.fixture
def print_test(request):
    """The Qt test program that prints through the default queue (--print-test)."""
    given = request.config.getoption("--print-test")
    if not given:
        pytest.fail("no test program: give --print-test PATH or set PK_PRINT_TEST")
    return Path(given).resolve()
