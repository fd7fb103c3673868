"""The behaviour table (tests/behaviour/table.py) on the page, in each engine (Chromium, WebKit,
Firefox): the same rows as the desktop window's test, with Dutch regional settings in the
browser."""

import pytest

from pk_fixtures.browser import every_engine, wait_until
from behaviour.table import ERROR_ROWS, ROWS, describe


def run_steps(page, steps):
    for step in steps:
        if step[0] == "type":
            page.type(step[1], step[2])
        elif step[0] == "enter":
            page.keys("Enter")
        elif step[0] == "kind":
            page.choose_kind(step[1])
        elif step[0] == "click":
            page.click(step[1])
        else:
            raise AssertionError("unknown step %r" % (step,))


def check(page, row):
    shown = page.message()
    if row.message is None:
        assert shown is None, "a message shows: %r" % (shown,)
    else:
        shown = page.wait_message()
        assert shown == row.message
        # While the message shows, the old result is greyed: it does not answer the fields. OK
        # closes it.
        assert not page.current()
        page.keys("Enter")
        page.wait_no_message()
    wait_until(60, lambda: page.results() == row.results and page.current() == row.current,
               lambda: "the result shows %r, %s" % (page.results(), "current" if page.current() else "greyed"))
    if row.focus is not None:
        wait_until(60, lambda: page.focused() == row.focus, lambda: "the focus is on %s" % page.focused())
    print("page (%s): %-40s %s" % (page.engine_name, row.name, describe(page.results(), page.current(), shown, page.focused())))


@pytest.mark.parametrize("row", ROWS, ids=[r.name for r in ROWS])
@every_engine
def test_behaviour(page, row):
    run_steps(page, row.steps)
    check(page, row)


@pytest.mark.parametrize("row", ERROR_ROWS, ids=[r.name for r in ERROR_ROWS])
@every_engine
def test_behaviour_error(page, row):
    run_steps(page, row.steps)
    check(page, row)
