"""A value that no prescription has, typed: leaving its field shows the note beside the fields,
frames the field and says the note once through the polite live region; the result is the one
the prescription gives; a new value in range takes the note away. In each engine, for each way
an optician leaves a field there: Tab, a click of the mouse on another field, and in Chromium
(whose touch the tests emulate) a finger's tap on it."""

from collections import namedtuple

from pk_fixtures.browser import ENGINES, every_engine, wait_until

NOTE = "Ongebruikelijke leesdiepte: verwacht 3 tot 25 mm."
# The worked example at a reading depth of 1012 mm, a slip for 12: calculated as typed.
WORKED_EXAMPLE = (("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAOS", "2,50"))

# Keeps what the page writes into the live regions of the notes and of the advice: every text but
# the emptying before it.
COUNT_SAID = """
window.__pkSaid = {};
for (const name of ['NoteSpoken', 'Advice']) {
  const region = document.getElementById(name);
  const texts = window.__pkSaid[name] = [];
  new MutationObserver(() => {
    if (region.textContent !== '') texts.push(region.textContent);
  }).observe(region, {childList: true, characterData: true, subtree: true});
}
"""


def notes(page):
    return page.js("return [...document.querySelectorAll('#LNotes > p')].map(p => p.textContent)")


def said(page, region="NoteSpoken"):
    """Each text REGION was given since COUNT_SAID, without its no-break space."""
    return [text.strip("\u00a0") for text in page.js("return window.__pkSaid[arguments[0]]", region)]


def enter_and_all_said(page):
    """Enter, and what the page says of it, all of it: once the advice is said, a timer as long as
    the page's before it says a text, which comes after the note's (the note is said after the
    advice, each after the same delay)."""
    count = len(said(page, "Advice"))
    page.keys("Enter")
    wait_until(30, lambda: len(said(page, "Advice")) > count, lambda: "no advice said")
    page.js_async("setTimeout(arguments[0], 50)")


def tap(page, name):
    """A finger's tap in the middle of NAME (Chromium's touch, emulated)."""
    x, y = page.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                   "return [r.left + r.width / 2, r.top + r.height / 2]", name)
    driver = page.driver
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


Leaving = namedtuple("Leaving", "name engines leave")
LEAVINGS = (
    Leaving("Tab", ENGINES, lambda page: page.keys("Tab")),
    Leaving("a click on another field", ENGINES, lambda page: page.click("ESOD")),
    Leaving("a tap on another field", ["chromium"], lambda page: tap(page, "ESOD")),
)


def leave_and_calculate(page, leaving):
    for field, text in WORKED_EXAMPLE:
        page.type(field, text)
    page.type("Eh", "1012")
    page.js(COUNT_SAID)
    assert notes(page) == [], "a note while typing"
    leaving.leave(page)
    wait_until(30, lambda: page.focused() != "Eh", lambda: "the focus stays in Eh")
    wait_until(30, lambda: notes(page) == [NOTE], lambda: "the notes: %r" % (notes(page),))
    assert page.attribute("Eh", "class").split() == ["field", "flagged"]
    wait_until(30, lambda: said(page) == [NOTE], lambda: "said: %r" % (said(page),))
    page.focus("Eh")
    enter_and_all_said(page)
    assert page.current(), "the result was not calculated"
    assert page.results() == ("0,0", "base up", "303,6", "base up", "Geen commentaar")
    assert notes(page) == [NOTE]
    assert said(page) == [NOTE], "said again with the result"
    # Left again and calculated: the note stands, and is not said again.
    leaving.leave(page)
    wait_until(30, lambda: page.focused() != "Eh", lambda: "the focus stays in Eh")
    page.focus("Eh")
    enter_and_all_said(page)
    assert notes(page) == [NOTE]
    assert said(page) == [NOTE], "said again"

    page.type("Eh", "12")
    wait_until(30, lambda: notes(page) == [], lambda: "the note stays: %r" % (notes(page),))
    assert page.attribute("Eh", "class") == "field"


@every_engine
def test_a_typed_value_no_prescription_has_gets_a_note_on_leaving_its_field(page):
    rows = [leaving for leaving in LEAVINGS if page.engine_name in leaving.engines]
    page.each_afresh(rows, lambda leaving: leave_and_calculate(page, leaving))
