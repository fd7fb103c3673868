"""Waiting on a condition with a deadline, never for a fixed time; a condition that must stay
false over a span; and the warning a test gives when a known symptom made it try a step again."""

import sys
import time

POLL = 0.05
# How long a check of absence watches (stays_absent): a message or a window that should not come
# comes within it when it comes in answer to the step before.
ABSENCE_SPAN = 2.0
# pytest's configuration, set by the plugin pk_fixtures.ctest_status (warn() writes past its capture).
CONFIG = None


def wait_until(timeout, condition, describe):
    """Calls condition() until it returns something true and returns that; after timeout seconds
    fails the test with describe() (how things stand), so a wait never ends without saying why."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("after %g s: %s" % (timeout, describe()))
        time.sleep(POLL)


def stays_absent(present, describe, span=ABSENCE_SPAN):
    """Calls present() for SPAN seconds; fails the test with describe() at the first call that
    returns something true, so what should not come is looked for over a span, not at one moment."""
    end = time.monotonic() + span
    while True:
        value = present()
        if value:
            raise AssertionError("within %g s: %s" % (span, describe(value)))
        if time.monotonic() > end:
            return
        time.sleep(POLL)


def warn(line):
    """LINE on the run's standard error at once, also while pytest captures the test's output: a
    passing test's log (ctest's LastTest.log) shows it, and a failing one's."""
    capture = CONFIG.pluginmanager.getplugin("capturemanager") if CONFIG is not None else None
    if capture is None:
        print(line, file=sys.stderr, flush=True)
        return
    with capture.global_and_fixture_disabled():
        print(line, file=sys.stderr, flush=True)


def warn_retry(what, attempt, tries, symptom):
    """The warning line of a step tried again: WHAT, the try that now begins (ATTEMPT, from 2) of
    at most TRIES, and the known SYMPTOM that made the test try again."""
    warn("warning: retry: %s: try %d of at most %d, after %s" % (what, attempt, tries, symptom))
