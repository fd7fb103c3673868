"""Waiting on a condition with a deadline, never for a fixed time."""

import time

POLL = 0.05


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
