"""The behaviour table (tests/behaviour/table.py) on the desktop window: keys through the X
server, the controls read through the accessibility bus by the names the layout gives them. The
page's test runs the same rows in the browser, through the same walk of the steps
(behaviour/steps.py)."""

import xml.etree.ElementTree as ElementTree
from pathlib import Path

import pytest

from behaviour.steps import run_steps
from behaviour.table import ERROR_ROWS, RESULT_LABELS, ROWS, describe

ROOT = Path(__file__).resolve().parent.parent.parent


def read_layout():
    """From the window's layout: each control's accessible name (its text where it has none)
    and the tab order."""
    root = ElementTree.parse(ROOT / "ui" / "UMain.ui").getroot()
    names = {}
    for widget in root.iter("widget"):
        texts = {p.get("name"): p.find("string").text for p in widget.findall("property")
                 if p.find("string") is not None}
        name = texts.get("accessibleName") or texts.get("text")
        if name:
            names[widget.get("name")] = name
    return names, [t.text for t in root.iter("tabstop")]


NAMES, TAB_ORDER = read_layout()
KINDS = ["RB1", "RB2", "RB3"]


class Desktop:
    """The steps on the desktop window (behaviour.steps): the keyboard focus moved as a user
    moves it, with Tab from the control it is on."""

    def __init__(self, a11y, keys):
        self.a11y = a11y
        self.keys = keys
        self.at = "RB1"
        self.kind = 0

    def go_to(self, control):
        start = TAB_ORDER.index("RB1" if self.at in KINDS else self.at)
        steps = (TAB_ORDER.index(control) - start) % len(TAB_ORDER)
        if steps:
            self.keys.key(*["Tab"] * steps)
        self.at = control
        self.a11y.focused(NAMES[control])

    def type(self, field, text):
        self.go_to(field)
        if text:
            self.keys.replace(text)
        else:
            self.keys.key("ctrl+a", "BackSpace")
        self.a11y.wait({NAMES[field]: text})

    def enter(self):
        self.keys.key("Return")

    def choose_kind(self, wanted):
        self.go_to("RB1")
        # Arrows in the group move the choice, as a click on the button would.
        arrow = "Down" if wanted > self.kind else "Up"
        self.keys.key(*[arrow] * abs(wanted - self.kind))
        self.kind = wanted
        self.at = KINDS[wanted]

    def click(self, button):
        self.go_to(button)
        self.keys.key("Return")


def check(a11y, keys, row):
    shown = None
    if row.message is not None:
        box = a11y.message()
        shown = (box["title"], box["text"])
        assert shown == row.message
        # While the message shows, the old result is greyed: it does not answer the fields.
        a11y.wait({NAMES[label]: text for label, text in zip(RESULT_LABELS, row.results)}, enabled=False)
        keys.key("Return")
    a11y.wait({NAMES[label]: text for label, text in zip(RESULT_LABELS, row.results)}, enabled=row.current)
    if row.focus is not None:
        a11y.focused(NAMES[row.focus])
    print("desktop: %-40s %s" % (row.name, describe(row.results, row.current, shown, row.focus)))


@pytest.mark.parametrize("row", ROWS, ids=[r.name for r in ROWS])
def test_behaviour(calculator, a11y, keys, row):
    run_steps(Desktop(a11y, keys), row.steps)
    check(a11y, keys, row)


@pytest.mark.parametrize("row", ERROR_ROWS, ids=[r.name for r in ERROR_ROWS])
def test_behaviour_error(calculator, a11y, keys, row):
    run_steps(Desktop(a11y, keys), row.steps)
    check(a11y, keys, row)
