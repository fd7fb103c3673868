"""The page on the screens it is used on: a phone (320 and 360 pixels wide), a tablet upright and
lying down, and a desk PC (1366 x 768, and 320 pixels wide as a 1280-pixel screen at 400 % zoom),
in Chromium with its device metrics, touch emulated where a finger is the pointer.

On each: nothing scrolls sideways, in any state; every target is at least 24 x 24 pixels, and
under a finger at least 44 pixels high, the fields' text at least 16 pixels; the dialogs, the
menus and the splash stay within the screen. Taps: a tap on a field selects its text (a tap, then
"12" in the reading depth gives 12), one tap opens a menu and a tap on another top item opens that
one, a tap on a kind calculates, the sign key turns a sign for a keypad without a minus.
Pictures of each screen at start, with a result and with the input message are kept with --output
(screen-WIDTHxHEIGHT-STATE.png)."""

from dataclasses import dataclass

import pytest

from pk_fixtures.browser import wait_until
from pk_fixtures.page import Page
from behaviour.table import INPUT_MESSAGE

WORKED_RESULT = ("0,0", "base up", "3,0", "base up", "Geen commentaar")


@dataclass(frozen=True)
class Screen:
    name: str
    width: int
    height: int
    touch: bool

    @property
    def least_height(self):
        return 44 if self.touch else 24

    @property
    def with_keyboard(self):
        """The screen's height left above the on-screen keyboard: 60 % upright, 50 % lying."""
        return int(self.height * (0.6 if self.height > self.width else 0.5))


SCREENS = [
    Screen("phone_320", 320, 640, True),
    Screen("phone_360", 360, 740, True),
    Screen("tablet_upright", 768, 1024, True),
    Screen("tablet_lying", 1024, 768, True),
    Screen("desk_1366", 1366, 768, False),
    Screen("desk_400_percent_zoom", 320, 192, False),
]
TOUCH_SCREENS = [s for s in SCREENS if s.touch]


def emulate(driver, screen):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": screen.width, "height": screen.height, "deviceScaleFactor": 1, "mobile": screen.touch})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": screen.touch, "maxTouchPoints": 5})


def open_page(browser, server, screen):
    emulate(browser, screen)
    page = Page(browser, server.url)
    page.open()
    return page


def ready(page):
    page.end_splash()
    page.wait_ready()
    return page


@pytest.fixture(params=SCREENS, ids=[s.name for s in SCREENS])
def screen(request):
    return request.param


@pytest.fixture(params=TOUCH_SCREENS, ids=[s.name for s in TOUCH_SCREENS])
def touch_screen(request):
    return request.param


# -- what the screen shows ------------------------------------------------------------------------

def sideways(page):
    """How many pixels the page would scroll sideways (0: none)."""
    return page.js("return document.documentElement.scrollWidth - document.documentElement.clientWidth")


TARGETS = """
const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden' &&
                     !e.closest('[inert]');
const targets = [];
// A radio button's target is its label, which takes the tap; every other control is its own.
for (const e of document.querySelectorAll(
    'button, input:not([type=radio]), #GroupBox1 label, [role=menuitem], dialog[open] a[href]')) {
  if (!shown(e)) continue;
  const r = e.getBoundingClientRect();
  targets.push({id: e.id || e.textContent.trim(), width: r.width, height: r.height,
                field: e.classList.contains('field'), font: parseFloat(getComputedStyle(e).fontSize)});
}
return targets;"""


def small_targets(page, screen):
    """The shown targets that are too small for the screen's pointer, and the smallest one."""
    targets = page.js(TARGETS)
    assert targets, "no target shows"
    wrong = []
    for t in targets:
        if t["width"] < 24 or t["height"] < screen.least_height:
            wrong.append("%s is %.1f x %.1f" % (t["id"], t["width"], t["height"]))
        if screen.touch and t["field"] and t["font"] < 16:
            wrong.append("%s has text of %.1f px" % (t["id"], t["font"]))
    smallest = min(targets, key=lambda t: (t["height"], t["width"]))
    return wrong, smallest


def outside_screen(page, element_id):
    """How far ELEMENT_ID stands out of the screen (a description), or None."""
    r = page.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight];", element_id)
    left, top, right, bottom, width, height = r
    if left < 0 or top < 0 or right > width + 0.5 or bottom > height + 0.5:
        return "%s at %.0f,%.0f-%.0f,%.0f on a %dx%d screen" % (element_id, left, top, right, bottom, width, height)
    return None


# Where the information window stands, opened from RB1 (the page at its top) and from Button1
# (the page scrolled to show it): centred over the calculator where that is within the screen,
# else at the edge of the screen it would stand out of ("at the bottom": the calculator is longer
# than the screen and its middle below the screen's; "at the top": the page is scrolled past it).
WINDOW_PLACES = {
    "phone_320": ("at the bottom", "at the top"),
    "phone_360": ("at the bottom", "at the top"),
    "tablet_upright": ("centred", "centred"),
    "tablet_lying": ("at the bottom", "at the top"),
    "desk_1366": ("centred", "centred"),
    "desk_400_percent_zoom": ("at the bottom", "at the top"),
}


def window_place(page):
    """Where the open information window stands on the screen, up and down: "centred" over the
    calculator, "at the top" or "at the bottom" of the screen, or its numbers; across it is
    centred over the calculator on every screen (the calculator is never wider than it)."""
    about, main, height = page.js(
        "return [document.getElementById('FAbout').getBoundingClientRect().toJSON(),"
        "        document.getElementById('FMain').getBoundingClientRect().toJSON(), innerHeight]")
    if abs((about["left"] + about["width"] / 2) - (main["left"] + main["width"] / 2)) > 1:
        return "across at %r, the calculator at %r" % (about, main)
    if abs((about["top"] + about["height"] / 2) - (main["top"] + main["height"] / 2)) <= 1:
        return "centred"
    if about["top"] == 0:
        return "at the top"
    if about["bottom"] == height:
        return "at the bottom"
    return "up and down at %r, the calculator at %r, the screen %d high" % (about, main, height)


def keep_picture(page, output_dir, screen, state):
    if output_dir is not None:
        (output_dir / ("screen-%dx%d-%s.png" % (screen.width, screen.height, state))).write_bytes(
            page.driver.get_screenshot_as_png())


# -- taps and a soft keyboard -----------------------------------------------------------------------

def tap(page, element_id):
    """A finger's tap in the middle of ELEMENT_ID (scrolled into sight first)."""
    x, y = page.js("const e = document.getElementById(arguments[0]); e.scrollIntoView({block: 'center'});"
                   "const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];",
                   element_id)
    driver = page.driver
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def soft_keys(page, text):
    """TEXT as an on-screen keyboard types it, into the focused field."""
    page.driver.execute_cdp_cmd("Input.insertText", {"text": text})


def tap_type(page, field, text):
    tap(page, field)
    wait_until(60, lambda: page.focused() == field, lambda: "the tap left the focus on %s" % page.focused())
    soft_keys(page, text)
    wait_until(60, lambda: page.value(field) == text, lambda: "%s reads %r, not %r" % (field, page.value(field), text))


# -- the tests ---------------------------------------------------------------------------------------

SIGN_KEYS = [("SignESOD", "\u00b1 Sferische sterkte OD"), ("SignECOD", "\u00b1 Cylinder sterkte OD"),
             ("SignEAOD", "\u00b1 Additie OD"), ("SignESOS", "\u00b1 Sferische sterkte OS"),
             ("SignECOS", "\u00b1 Cylinder sterkte OS"), ("SignEAOS", "\u00b1 Additie OS")]


def test_no_sideways_scrolling_targets_large_enough_all_within_the_screen(browser, server, screen, output_dir):
    page = ready(open_page(browser, server, screen))
    assert page.js("return matchMedia('(pointer: coarse)').matches") == screen.touch
    problems = []
    smallest = []

    def look(state, *within):
        if sideways(page) != 0:
            problems.append("%s: the page scrolls %d px sideways" % (state, sideways(page)))
        wrong, least = small_targets(page, screen)
        problems.extend("%s: %s" % (state, w) for w in wrong)
        smallest.append((least["height"], least["width"], least["id"], state))
        problems.extend("%s: %s" % (state, where) for where in map(lambda e: outside_screen(page, e), within) if where)

    # The splash as it shows at start, laid out again over the calculator.
    page.js("document.getElementById('FIntro').hidden = false")
    look("splash", "FIntro")
    page.js("document.getElementById('FIntro').hidden = true")
    look("start")
    keep_picture(page, output_dir, screen, "start")
    # The sign keys, named for a screen reader, show under a finger only.
    keys = page.js("return Array.from(document.querySelectorAll('.sign')).map(e => "
                   "[e.id, e.getAttribute('aria-label'), e.getClientRects().length > 0])")
    assert [(k[0], k[1]) for k in keys] == SIGN_KEYS
    assert all(k[2] == screen.touch for k in keys), keys
    # Opened from a control at the top and from one further down (the page scrolled to show it),
    # the information window stands where the screen's row says, within the screen; by keys.
    for field, place in zip(("RB1", "Button1"), WINDOW_PLACES[screen.name]):
        page.focus(field)
        page.alt("i")
        page.keys("p")
        wait_until(60, page.about_open, lambda: "opened from %s: the information window is not open; the focus "
                   "is on %s, the menu open: %s" % (field, page.focused(), page.open_menu()))
        look("information from %s" % field, "FAbout")
        assert window_place(page) == place, "opened from %s on %s" % (field, screen.name)
        page.keys("Enter")
        wait_until(60, lambda: not page.about_open(), lambda: "the information window is still open")
        wait_until(60, lambda: page.focused() == field, lambda: "the focus is on %s" % page.focused())
    for field, text in (("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAOS", "2,50")):
        page.type(field, text)
    page.keys("Enter")
    wait_until(60, lambda: page.results() == WORKED_RESULT, lambda: "no result: %r" % (page.results(),))
    look("result")
    keep_picture(page, output_dir, screen, "result")
    for menu in ("Programma1", "Documentatie1", "Info1"):
        page.click(menu)
        wait_until(60, lambda: page.open_menu() == menu + "Menu", lambda: "%s is not open" % menu)
        look("menu " + menu, menu + "Menu")
        page.click(menu)
        wait_until(60, lambda: page.open_menu() is None, lambda: "%s is still open" % menu)
    page.type("ECOS", "1.5")
    page.keys("Enter")
    page.wait_message()
    look("message", "Message")
    keep_picture(page, output_dir, screen, "input-message")
    page.keys("Enter")
    page.wait_no_message()
    page.click("Info1")
    page.click("Brennomarbv1")
    wait_until(60, page.about_open, lambda: "the information window is not open")
    look("information", "FAbout")
    page.keys("Enter")
    wait_until(60, lambda: not page.about_open(), lambda: "the information window is still open")
    # Its close event gives the focus back in a task of its own: waited for, so that it cannot
    # come between the keys that follow.
    wait_until(60, lambda: page.focused() == "ECOS", lambda: "the focus is on %s" % page.focused())
    height, width, name, state = min(smallest)
    print("%s: the smallest target %s, %.1f x %.1f px (%s)" % (screen.name, name, width, height, state))
    assert problems == []


def test_taps(browser, server, touch_screen):
    """A finger's taps: on a field (its text is selected, so "12" replaces the reading depth's
    "10"), a button, the menus (one tap opens one, a tap on another top item opens that one, a tap
    elsewhere closes it), the information window, a kind (it calculates), the sign key (the
    worked example's OS sphere -1,00 from a keypad without a minus), the message's OK."""
    page = ready(open_page(browser, server, touch_screen))
    for field, text in (("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAOS", "2,50")):
        page.type(field, text)
    # "12" after a tap replaces the reading depth's "10" (not "1012", which gives 303,6).
    tap_type(page, "Eh", "12")
    tap(page, "Button1")
    wait_until(60, page.current, lambda: "no result")
    assert page.results() == ("0,0", "base up", "3,6", "base up", "Geen commentaar")
    # Tapped again, the field's text is selected again.
    tap(page, "Eh")
    wait_until(60, lambda: page.js("const e = document.activeElement; return e.id === 'Eh' && "
                                   "e.selectionStart === 0 && e.selectionEnd === e.value.length"),
               lambda: "the reading depth's text is not selected")
    soft_keys(page, "10")

    tap(page, "Programma1")
    wait_until(60, lambda: page.open_menu() == "Programma1Menu", lambda: "open: %s" % page.open_menu())
    tap(page, "Info1")
    wait_until(60, lambda: page.open_menu() == "Info1Menu", lambda: "open: %s" % page.open_menu())
    tap(page, "Brennomarbv1")
    wait_until(60, page.about_open, lambda: "the information window is not open")
    tap(page, "AboutButton1")
    wait_until(60, lambda: not page.about_open(), lambda: "the information window is still open")
    tap(page, "Documentatie1")
    wait_until(60, lambda: page.open_menu() == "Documentatie1Menu", lambda: "open: %s" % page.open_menu())
    # A tap elsewhere (below the menu, which may cover the top of a small screen) closes it.
    tap(page, "StatusBar1")
    wait_until(60, lambda: page.open_menu() is None, lambda: "open: %s" % page.open_menu())

    # The keypad types digits and the comma only: OS sphere -1,00 comes from 1,00 and the sign
    # key, one tap more; the result is the worked example's.
    tap_type(page, "ESOS", "1,00")
    tap(page, "SignESOS")
    wait_until(60, lambda: page.value("ESOS") == "-1,00", lambda: "ESOS reads %r" % page.value("ESOS"))
    # An edit like any other: the result greys, and the field keeps the focus to type on.
    assert not page.current()
    wait_until(60, lambda: page.focused() == "ESOS", lambda: "the focus is on %s" % page.focused())
    tap(page, "Button1")
    wait_until(60, lambda: page.current() and page.results() == WORKED_RESULT,
               lambda: "the result is %r" % (page.results(),))
    # A tap on a kind calculates at once.
    tap(page, "LRB2")
    wait_until(60, lambda: page.current() and page.results() == ("3,0", "base down", "0,0", "base down",
                                                                 "Geen commentaar"),
               lambda: "the result is %r" % (page.results(),))
    # From the start text "0", the sign key leaves a minus to type on.
    tap(page, "SignECOD")
    wait_until(60, lambda: page.value("ECOD") == "-", lambda: "ECOD reads %r" % page.value("ECOD"))
    soft_keys(page, "0,75")
    wait_until(60, lambda: page.value("ECOD") == "-0,75", lambda: "ECOD reads %r" % page.value("ECOD"))
    # The message, and its OK, by taps.
    tap_type(page, "ECOS", "1.5")
    tap(page, "Button1")
    assert page.wait_message() == ("Information", INPUT_MESSAGE)
    assert not page.current()
    tap(page, "MessageOK")
    page.wait_no_message()
    wait_until(60, lambda: page.focused() == "ECOS", lambda: "the focus is on %s" % page.focused())
