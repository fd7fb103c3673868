"""The task at the counter, as the optician does it, and a look where the optician looks.

The worked example (OD +2,00 / 0 / 180 / 2,50, OS -1,00 / 0 / 180 / 2,50, reading depth 10) is
typed as on a tablet or phone: a tap on each field, the digits from the decimal keypad, the sign
key before the digits for OS's minus (the keypad has none), and Enter in the last field, as the
keypad's "Ga" sends it. Then the whole answer (both prisms with their bases and the comment), and
a note on an unusual value that came with it, must stand inside the visual viewport: the part of
the screen the user sees, which the on-screen keyboard cuts to 60 % upright and 50 % lying. The
keyboard comes up with the first tap in a field; it is emulated by cutting the screen's height
(as Chrome on Android lays a page out while its keyboard is up).

Chromium, with its device metrics and touch emulated, runs the rows by taps on the phones and
tablets: each screen without and with the keyboard, and the rows of taps (a second tap on the field
that kept the focus, the sign key between a tap and the digits, a tap after typing, the button, a
kind, a note that comes with the answer). Every engine (WebKit's and Firefox's drivers cannot
emulate touch) runs the screens' rows with the keys at the same window sizes, the desk PC's
1366 x 768 too: the value typed with its minus (the sign key shows only under a finger). With
--output the pictures after Enter with the keyboard up are kept (counter-WIDTHxHEIGHT-keyboard.png).
"""

from dataclasses import dataclass, field
from typing import Optional, Tuple

import pytest

from behaviour.table import ADVICE_BOTH
from pk_fixtures.browser import every_engine, wait_until
from pk_fixtures.page import Page
from test_screens import Screen

WORKED_RESULT = ("0,0", "base up", "3,0", "base up", "Geen commentaar")
ANSWER = ["Label17", "LSlabOD", "Label19", "LBaseOD", "Label18", "LSlabOS", "Label20", "LBaseOS", "Label21",
          "LCommentaar"]
DEPTH_NOTE = "Ongebruikelijke leesdiepte: verwacht 3 tot 25 mm."


PHONE_320 = Screen("phone_320", 320, 640, True)
PHONE_360 = Screen("phone_360", 360, 740, True)
TABLET_UPRIGHT = Screen("tablet_upright", 768, 1024, True)
TABLET_LYING = Screen("tablet_lying", 1024, 768, True)
DESK = Screen("desk_1366", 1366, 768, False)
SCREENS = [PHONE_320, PHONE_360, TABLET_UPRIGHT, TABLET_LYING, DESK]

# Steps, as the optician takes them:
#   ("tap", ID)          a finger's tap on a control (a field: the keyboard comes up)
#   ("keys", TEXT)       TEXT from the on-screen keyboard, into the focused field
#   ("enter",)           Enter ("Ga" on the keypad) in the focused field
#   ("value", ID, TEXT)  the field ID reads TEXT now
TYPED_BY_TAPS = (("tap", "ESOD"), ("keys", "2,00"), ("tap", "EAOD"), ("keys", "2,50"),
                 ("tap", "ESOS"), ("tap", "SignESOS"), ("keys", "1,00"), ("value", "ESOS", "-1,00"),
                 ("tap", "EAOS"), ("keys", "2,50"), ("tap", "Eh"), ("keys", "10"), ("enter",))


@dataclass(frozen=True)
class Row:
    name: str
    screen: Screen
    keyboard: bool
    steps: Tuple[tuple, ...] = TYPED_BY_TAPS
    results: Tuple[str, ...] = WORKED_RESULT
    note: Optional[str] = None
    fields: dict = field(default_factory=dict)


ROWS = [Row("%s%s" % (s.name, "_keyboard" if k else ""), s, k) for s in SCREENS for k in (False, True)] + [
    # After Enter the reading depth keeps the focus: a tap on it selects its text again, so "12"
    # replaces "10" (not "1012", 303,6) and once more "10" replaces "12".
    Row("second_tap_replaces", PHONE_360, True, TYPED_BY_TAPS + (
        ("tap", "Eh"), ("keys", "12"), ("enter",), ("value", "Eh", "12"), ("tap", "Eh"), ("keys", "10"),
        ("enter",), ("value", "Eh", "10"))),
    # OS sphere holding 2: a tap selects it, the sign key keeps the number selected behind its
    # minus, and the digits typed next replace the number: -1,5 (not -21,5).
    Row("tap_sign_digits", TABLET_UPRIGHT, True, TYPED_BY_TAPS + (
        ("tap", "ESOS"), ("keys", "2"), ("enter",), ("tap", "ESOS"), ("tap", "SignESOS"), ("keys", "1,5"),
        ("value", "ESOS", "-1,5"), ("enter",)), ("0,0", "base up", "3,5", "base up", "Geen commentaar")),
    # The sign key after a tap, the number left alone: -2.
    Row("tap_sign_left_alone", PHONE_320, True, TYPED_BY_TAPS + (
        ("tap", "ESOS"), ("keys", "2"), ("enter",), ("tap", "ESOS"), ("tap", "SignESOS"), ("value", "ESOS", "-2"),
        ("enter",)), ("0,0", "base up", "4,0", "base up", "Geen commentaar")),
    # A tap after typing in the field places the caret, to mend what was typed: "1", a tap, "2".
    Row("tap_after_typing_places_the_caret", PHONE_360, True, TYPED_BY_TAPS + (
        ("tap", "Eh"), ("keys", "1"), ("tap", "Eh"), ("keys", "2"), ("value", "Eh", "12"), ("enter",)),
        ("0,0", "base up", "3,6", "base up", "Geen commentaar")),
    # The button instead of Enter, tapped where it stands (the result below it).
    Row("button", TABLET_LYING, True, TYPED_BY_TAPS[:-1] + (("tap", "Button1"),)),
    Row("button_no_keyboard", PHONE_360, False, TYPED_BY_TAPS[:-1] + (("tap", "Button1"),)),
    # A kind chosen by a tap calculates: the answer in sight too.
    Row("kind_by_tap", PHONE_320, True, TYPED_BY_TAPS + (("tap", "LRB2"),),
        ("3,0", "base down", "0,0", "base down", "Geen commentaar")),
    # An unusual reading depth: its note comes with the answer, and is in sight with it.
    Row("note_with_the_answer", PHONE_320, True, TYPED_BY_TAPS[:-2] + (("keys", "30"), ("enter",)),
        ("0,0", "base up", "9,0", "base up", ADVICE_BOTH), DEPTH_NOTE),
    Row("note_with_the_answer_tablet_lying", TABLET_LYING, True, TYPED_BY_TAPS[:-2] + (("keys", "30"), ("enter",)),
        ("0,0", "base up", "9,0", "base up", ADVICE_BOTH), DEPTH_NOTE),
]

# What stands outside the visual viewport, of the elements with the ids given.
OUT_OF_SIGHT = """
const seen = window.visualViewport;
const band = {left: seen.offsetLeft, top: seen.offsetTop, right: seen.offsetLeft + seen.width,
              bottom: seen.offsetTop + seen.height};
const out = [];
for (const id of arguments[0]) {
  const e = document.getElementById(id);
  const rects = Array.from(e.getClientRects());
  if (rects.length === 0) { out.push(id + ' does not show'); continue; }
  for (const r of rects) {
    if (r.left < band.left - 0.5 || r.top < band.top - 0.5 || r.right > band.right + 0.5 ||
        r.bottom > band.bottom + 0.5)
      out.push(`${id} at ${Math.round(r.left)},${Math.round(r.top)}-${Math.round(r.right)},${Math.round(r.bottom)}`);
  }
}
return {out, band: [band.left, band.top, band.right, band.bottom].map(Math.round)};"""


def out_of_sight(page, ids):
    """The elements of IDS that stand (partly) outside the visual viewport, with where it is."""
    seen = page.js(OUT_OF_SIGHT, list(ids))
    return seen["out"], seen["band"]


def answer_in_sight(page, row):
    wait_until(60, lambda: page.current() and page.results() == row.results,
               lambda: "the result is %r, %s" % (page.results(), "current" if page.current() else "greyed"))
    ids = ANSWER + (["LNotes"] if row.note else [])
    if row.note:
        assert page.text("LNotes") == row.note
    out, band = out_of_sight(page, ids)
    assert out == [], "out of sight in the visual viewport %s: %s" % (band, out)
    return band


# -- Chromium, a finger ---------------------------------------------------------------------------

def emulate(page, screen, height=None):
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": screen.width, "height": height or screen.height, "deviceScaleFactor": 1, "mobile": screen.touch})
    page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": screen.touch, "maxTouchPoints": 5})


# A browser reads two taps on one spot within about 300 ms as a double tap, which selects a word:
# an optician's second tap follows some typing, never that fast.
DOUBLE_TAP_MS = 500


def tap(page, element_id):
    """A finger's tap in the middle of ELEMENT_ID; the finger scrolls it into sight first, where it
    is not (a tap where it stands when it is). A tap on the control tapped last waits until the
    browser cannot take the two for a double tap."""
    last = getattr(page, "last_tap", None)
    if last and last[0] == element_id:
        wait_until(10, lambda: page.js("return performance.now()") - last[1] >= DOUBLE_TAP_MS,
                   lambda: "the page's clock stands still")
    x, y = page.js("""
        const e = document.getElementById(arguments[0]);
        let r = e.getBoundingClientRect();
        const seen = window.visualViewport;
        if (r.top < seen.offsetTop || r.bottom > seen.offsetTop + seen.height) {
          e.scrollIntoView({block: 'center'});
          r = e.getBoundingClientRect();
        }
        return [r.left + r.width / 2, r.top + r.height / 2];""", element_id)
    driver = page.driver
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    page.last_tap = (element_id, page.js("return performance.now()"))


def run_by_taps(page, row, output_dir):
    emulate(page, row.screen)
    page.last_tap = None
    page.open()
    page.end_splash()
    page.wait_ready()
    keyboard_up = False
    for step in row.steps:
        if step[0] == "tap":
            focused = page.focused()
            tap(page, step[1])
            if step[1].startswith("Sign"):
                wait_until(60, lambda: page.focused() == focused, lambda: "the focus went to %s" % page.focused())
            elif step[1] in ("ESOD", "EAOD", "ESOS", "EAOS", "Eh"):
                wait_until(60, lambda: page.focused() == step[1],
                           lambda: "the tap left the focus on %s" % page.focused())
                if row.keyboard and not keyboard_up:
                    # The on-screen keyboard comes up with the first field tapped.
                    emulate(page, row.screen, row.screen.with_keyboard)
                    wait_until(60, lambda: round(page.js("return visualViewport.height")) == row.screen.with_keyboard,
                               lambda: "the visual viewport is %s high" % page.js("return visualViewport.height"))
                    keyboard_up = True
        elif step[0] == "keys":
            page.driver.execute_cdp_cmd("Input.insertText", {"text": step[1]})
            wait_until(60, lambda: step[1] in page.value(page.focused()),
                       lambda: "%r typed, the field reads %r" % (step[1], page.value(page.focused())))
        elif step[0] == "enter":
            page.keys("Enter")
        elif step[0] == "value":
            wait_until(60, lambda: page.value(step[1]) == step[2],
                       lambda: "%s reads %r, not %r" % (step[1], page.value(step[1]), step[2]))
        else:
            raise AssertionError("unknown step %r" % (step,))
    band = answer_in_sight(page, row)
    print("chromium %-36s answer in sight in %s" % (row.name, band))
    if output_dir is not None and row.keyboard and row.steps == TYPED_BY_TAPS:
        (output_dir / ("counter-%dx%d-keyboard.png" % (row.screen.width, row.screen.height))).write_bytes(
            page.driver.get_screenshot_as_png())


def run_rows(rows, run):
    """RUN(row) for every row; the rows that failed are told together."""
    wrong = {}
    for row in rows:
        try:
            run(row)
        except AssertionError as e:
            wrong[row.name] = str(e) or repr(e)
    assert not wrong, "\n".join("%s: %s" % item for item in wrong.items())


TOUCH_SCREENS = [s for s in SCREENS if s.touch]


@pytest.mark.parametrize("screen", TOUCH_SCREENS, ids=[s.name for s in TOUCH_SCREENS])
def test_counter_by_taps(browser, server, output_dir, screen):
    """The rows of one screen, in one browser."""
    page = Page(browser, server.url)
    run_rows([row for row in ROWS if row.screen == screen], lambda row: run_by_taps(page, row, output_dir))


# -- every engine, the mouse and the keys -----------------------------------------------------------

def set_window(page, width, height):
    """The page's window (its layout viewport) WIDTH x HEIGHT, in each engine's own way."""
    if page.engine_name == "chromium":
        emulate(page, Screen("", width, height, False))
    elif page.engine_name == "firefox":
        page.driver.request("viewport", width=width, height=height)
    else:
        # The browser window's frame and bars take some of it: measured once, while the window
        # stands still, as the window's outer size less the page's.
        driver = page.driver
        if getattr(page, "window_frame", None) is None:
            outer = driver.get_window_size()
            w, h = page.js("return [innerWidth, innerHeight]")
            page.window_frame = (outer["width"] - w, outer["height"] - h)
        driver.set_window_size(width + page.window_frame[0], height + page.window_frame[1])
    wait_until(60, lambda: page.js("return [innerWidth, innerHeight]") == [width, height],
               lambda: "the window is %s, not %dx%d" % (page.js("return [innerWidth, innerHeight]"), width, height))


BY_KEYS = (("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAOS", "2,50"), ("Eh", "10"))
# The screens' rows (the desk PC's in Chromium too); the rows of taps and the sign key need a finger.
KEY_ROWS = [row for row in ROWS if row.steps == TYPED_BY_TAPS]


def run_by_keys(page, row):
    height = row.screen.with_keyboard if row.keyboard else row.screen.height
    set_window(page, row.screen.width, row.screen.height)
    page.open()
    page.end_splash()
    page.wait_ready()
    for name, text in BY_KEYS:
        if name == "ESOD" and row.keyboard:
            set_window(page, row.screen.width, height)
        page.type(name, text)
    page.keys("Enter")
    band = answer_in_sight(page, row)
    print("%s %-36s answer in sight in %s" % (page.engine_name, row.name, band))


# WebKitGTK's MiniBrowser keeps its window at least 447 pixels wide: the phones' rows are
# Chromium's and Firefox's.
NARROWEST = {"webkit": 447}


@every_engine
def test_counter_by_keys(browser, server, browser_engine):
    """The screens' rows in one browser, each on the page loaded afresh."""
    page = Page(browser, server.url)
    run_rows([row for row in KEY_ROWS if row.screen.width >= NARROWEST.get(browser_engine, 0)],
             lambda row: run_by_keys(page, row))


# -- the keyboard comes up under the field with the focus ------------------------------------------

# The fields low in the window as the optician taps them: the reading depth (the last one typed)
# and OS's addition above it; on the screens where the keyboard comes up over them: the phones,
# upright and lying (on the tablets the fields stand above it).
LOW_FIELDS = ("Eh", "EAOS")
PHONE_LYING = Screen("phone_360_lying", 740, 360, True)
KEYBOARD_SCREENS = [PHONE_320, PHONE_360, PHONE_LYING]


def screen_height(page, screen, height):
    """The page's window SCREEN.width x HEIGHT: in Chromium the screen emulated with its touch, as
    the keyboard cuts it on a phone; in the others the window (the layout viewport) made so."""
    if page.engine_name == "chromium":
        emulate(page, screen, height)
        wait_until(60, lambda: round(page.js("return visualViewport.height")) == height,
                   lambda: "the visual viewport is %s high" % page.js("return visualViewport.height"))
    else:
        set_window(page, screen.width, height)


def run_keyboard_under_the_focus(page, screen, name):
    """NAME has the focus low in the window, its bottom at the window's bottom; the keyboard comes
    up: the field stands inside the visual viewport afterwards, still with the focus."""
    page.open()
    page.end_splash()
    page.wait_ready()
    screen_height(page, screen, screen.height)
    page.focus(name)
    page.js("document.getElementById(arguments[0]).scrollIntoView({block: 'end'})", name)
    wait_until(30, lambda: out_of_sight(page, [name])[0] == [],
               lambda: "%s is not in sight before the keyboard: %s" % (name, out_of_sight(page, [name])))
    # Where the keyboard comes, the field must stand below its top, or the row tests nothing.
    bottom = page.js("return document.getElementById(arguments[0]).getBoundingClientRect().bottom", name)
    assert bottom > screen.with_keyboard, "%s ends at %d, above the keyboard at %d" % (name, bottom,
                                                                                       screen.with_keyboard)
    screen_height(page, screen, screen.with_keyboard)
    wait_until(30, lambda: out_of_sight(page, [name])[0] == [],
               lambda: "%s out of sight in the visual viewport %s: %s" % (name, out_of_sight(page, [name])[1],
                                                                          out_of_sight(page, [name])[0]))
    assert page.focused() == name, "the focus went to %s" % page.focused()
    print("%s %-16s %-5s in sight above the keyboard" % (page.engine_name, screen.name, name))


@every_engine
def test_keyboard_comes_up_under_the_focused_field(browser, server, browser_engine):
    """Each phone wide enough for the engine's window, each low field, in one browser."""
    page = Page(browser, server.url)
    rows = [(s, name) for s in KEYBOARD_SCREENS if s.width >= NARROWEST.get(browser_engine, 0) for name in LOW_FIELDS]
    wrong = {}
    for screen, name in rows:
        try:
            run_keyboard_under_the_focus(page, screen, name)
        except AssertionError as e:
            wrong["%s %s" % (screen.name, name)] = str(e) or repr(e)
    assert not wrong, "\n".join("%s: %s" % item for item in wrong.items())
