"""What a blind optician hears of the program through Orca, Debian's screen reader: the fields
with their label, whole value and unit; the advice after each change; the result, date and time
on demand; the information window and the messages. Orca starts before the program, as on a blind
user's desktop, and each check waits for what Orca says."""

import re
import subprocess
import time

import pytest

from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.screen_reader import ANSWER_DEADLINE
from pk_fixtures.waiting import warn_retry

# Each wait for Orca may last ANSWER_DEADLINE seconds on a loaded machine, a step that a known
# symptom makes the test press again RETRY_BUDGET: the tests here have longer than the others
# (below ctest's TIMEOUT, 450 s, so that pytest ends a test that overruns; the waits for Orca end
# before, with what Orca said: pk_fixtures/screen_reader.py).
pytestmark = pytest.mark.timeout(420)
# The time all the presses of one step share, however many it takes.
RETRY_BUDGET = 2 * ANSWER_DEADLINE

INFO_TITLE = "Info PrismaKompas"
# The information window's texts, whole, besides its version number.
INFO_TEXTS = ["PrismaKompas", "Versie:", "\u00a9 2024 Brennomar bv", "Brennomar bv", "Voorbeeldstraat 1",
              "1234 AB  Voorbeeldstad", "Tel. 000-0000000", "Fax. 000-0000001", "E-mail:",
              "info@brennomar.example", "http://www.brennomar.example/"]

# The fields in the order Tab reaches them from the first kind: name, start value, unit.
FIELDS = [
    ("Sferische sterkte OD", "0", "dioptrie"),
    ("Cylinder sterkte OD", "0", "dioptrie"),
    ("As OD", "180", "graden"),
    ("Additie OD", "0", "dioptrie"),
    ("Sferische sterkte OS", "0", "dioptrie"),
    ("Cylinder sterkte OS", "0", "dioptrie"),
    ("As OS", "180", "graden"),
    ("Additie OS", "0", "dioptrie"),
    ("Aftstand leeshoogte - optisch centrum", "10", "millimeter"),
]

ADVICE_STANDARD = "Slab-off OD: 0,0 Δ base up. Slab-off OS: 3,0 Δ base up. Commentaar: Geen commentaar"
ADVICE_OPPOSITE = "Slab-off OD: 3,0 Δ base down. Slab-off OS: 0,0 Δ base down. Commentaar: Geen commentaar"


def holding(display, modifier, *keys):
    """Presses KEYS while MODIFIER is held down, as a user holds the Orca key (Insert) over both
    presses of a double press."""
    env = {"DISPLAY": display, "PATH": "/usr/bin:/bin"}
    for argv in (["keydown", modifier], ["key", "--delay", "20"] + list(keys), ["keyup", modifier]):
        subprocess.run(["xdotool"] + argv, env=env, check=True, timeout=60)


def click(display, a11y, role, name):
    """Clicks the middle of the showing accessible with ROLE and NAME."""
    found = [n for n in a11y.tree() if n["role"] == role and n["name"] == name and "showing" in n["states"]]
    assert found and found[-1]["extents"], "no %s '%s' on the screen" % (role, name)
    x, y, width, height = found[-1]["extents"]
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
                   env={"DISPLAY": display, "PATH": "/usr/bin:/bin"}, check=True, timeout=60)


def field_spoken(heard, name, value, unit):
    """Whether HEARD holds the field NAME as Orca speaks it on focus: its name, then its whole
    value (selected or not), then its unit."""
    for i, u in enumerate(heard):
        if u == name + " text." and i + 2 < len(heard):
            return re.fullmatch(re.escape(value) + r"( selected)?\.", heard[i + 1]) is not None \
                and heard[i + 2] == unit + "."
    return False


def fill_worked_example(orca, keys, a11y):
    """From the first kind: OD +2,00 add +2,50; OS -1,00 add +2,50; reading depth 10 mm. Typed as
    a user who listens types: each field once Orca has said it (Orca drops events it cannot keep
    up with, as when keys come faster than it speaks)."""
    for tabs, name, text in ((1, "Sferische sterkte OD", "2,00"), (3, "Additie OD", "2,50"),
                             (1, "Sferische sterkte OS", "-1,00"), (3, "Additie OS", "2,50"),
                             (1, "Aftstand leeshoogte - optisch centrum", "10")):
        since = orca.mark()
        keys.key(*["Tab"] * tabs)
        orca.hear_text(name + " text.", since)
        keys.replace(text)
    a11y.wait({"Aftstand leeshoogte - optisch centrum": "10", "Additie OS": "2,50", "Sferische sterkte OS": "-1,00"})


def advice_count(heard, advice):
    return sum(1 for u in heard if advice in u)


def hear_advice_once(orca, keys, advice, since):
    """Waits for the notification with ADVICE since SINCE, then for the echo of one more key (Orca
    speaks in order, so a second notification would come before it); checks it came once."""
    orca.hear(lambda heard: any(u.startswith("notification ") and advice in u for u in heard), since,
              what="the advice " + repr(advice))
    echo = orca.mark()
    keys.key("shift")
    orca.hear_text("shift", echo)
    heard = orca.said(since)
    assert advice_count(heard, advice) == 1, heard


def test_fields_spoken_with_label_whole_value_and_unit(orca, calculator, keys, a11y):
    """Tab into each field: its name, its whole value (the last character too) and its unit; a
    typed value the same; where-am-I the same; the third kind with its whole caption."""
    for name, value, unit in FIELDS:
        since = orca.mark()
        keys.key("Tab")
        orca.hear(lambda heard: field_spoken(heard, name, value, unit), since,
                  what="%s, %s and %s" % (name, value, unit))

    # A typed value of several characters, left and come back to.
    keys.replace("2,5")
    a11y.wait({"Aftstand leeshoogte - optisch centrum": "2,5"})
    since = orca.mark()
    keys.key("shift+Tab")
    orca.hear_text("Additie OS text.", since)
    since = orca.mark()
    keys.key("Tab")
    orca.hear(lambda heard: field_spoken(heard, "Aftstand leeshoogte - optisch centrum", "2,5", "millimeter"), since,
              what="the typed 2,5 whole")

    # Where am I (the keypad's Enter): the same three.
    since = orca.mark()
    keys.key("KP_Enter")
    orca.hear(lambda heard: field_spoken(heard, "Aftstand leeshoogte - optisch centrum", "2,5", "millimeter"), since,
              what="where-am-I with 2,5 and its unit")

    # Back to the kinds (past both buttons), then the third kind.
    keys.key("Tab", "Tab", "Tab")
    a11y.focused("Standaard slab-off")
    since = orca.mark()
    keys.key("Down", "Down")
    orca.hear(lambda heard: "Beide (geadviseerd als de totale correctie meer dan 6 Δ bedraagt)" in heard, since,
              what="the third kind's whole caption")


def test_advice_spoken_once_after_enter_kind_and_clearing(orca, calculator, keys, a11y):
    """The advice in the window's own words, once, after Enter, after another kind, and after
    "Brilrecept wissen" (the result then stays as it was, greyed)."""
    fill_worked_example(orca, keys, a11y)
    since = orca.mark()
    keys.key("Return")
    hear_advice_once(orca, keys, ADVICE_STANDARD, since)

    # Past both buttons to the kinds; the arrow chooses the opposite kind.
    keys.key("Tab", "Tab", "Tab")
    a11y.focused("Standaard slab-off")
    since = orca.mark()
    keys.key("Down")
    hear_advice_once(orca, keys, ADVICE_OPPOSITE, since)

    keys.key("shift+Tab", "shift+Tab")
    a11y.focused("Brilrecept wissen")
    since = orca.mark()
    keys.key("space")
    a11y.wait({"Sferische sterkte OD": "0", "Aftstand leeshoogte - optisch centrum": "10"})
    hear_advice_once(orca, keys, ADVICE_OPPOSITE, since)


def leave_flat_review(orca, keys):
    """The keypad's minus turns flat review off (and on). On a busy machine Orca may also echo the
    key as typed ("dash"), and then its "Leaving flat review." can go unsaid although the key did
    its work, or the key did nothing. So the key is pressed until Orca says it leaves flat review;
    what it says after each press tells which way that press went ("Entering flat review." means
    the one before had left it silently). Any other answer, or none, fails at once; the presses
    share RETRY_BUDGET."""
    def flat_review_said(heard):
        return any("Leaving flat review." in u or "Entering flat review." in u for u in heard)

    tries = 5
    end = time.monotonic() + RETRY_BUDGET
    first = orca.mark()
    for attempt in range(1, tries + 1):
        since = orca.mark()
        keys.key("KP_Subtract")
        heard = orca.hear(lambda h: flat_review_said(h) or any(u.strip() == "dash" for u in h), since,
                          max(1.0, min(ANSWER_DEADLINE, end - time.monotonic())),
                          what="'Leaving flat review.', 'Entering flat review.' or the key echoed")
        if not flat_review_said(heard):
            # Only the echo so far: Orca may still say which way the key went.
            echo_end = min(time.monotonic() + 15, end)
            while not flat_review_said(heard) and time.monotonic() < echo_end:
                time.sleep(0.2)
                heard = orca.said(since)
        if any("Leaving flat review." in u for u in heard):
            return
        symptom = "Orca said 'Entering flat review.'" if flat_review_said(heard) else "only the key's echo"
        if attempt == tries or time.monotonic() >= end:
            break
        warn_retry("the keypad's minus leaving flat review", attempt + 1, tries, symptom)
    raise AssertionError("Orca did not leave flat review after %d presses of the keypad's minus in %d s; it said:\n  %s"
                         % (attempt, RETRY_BUDGET, "\n  ".join(repr(u) for u in orca.said(first))))


def test_result_and_clock_read_on_demand(orca, calculator, keys, a11y, desktop):
    """Reading the whole window (flat review) gives each result's value beside its caption, and
    the status-bar command the date and time."""
    fill_worked_example(orca, keys, a11y)
    since = orca.mark()
    keys.key("Return")
    orca.hear_text(ADVICE_STANDARD, since)
    # Orca's commands are given on "Slab-off berekenen": under load Qt may hand a key that Orca
    # answers late to the focused control as well, and there the keypad's plus types nothing.
    keys.key("Tab", "Tab")
    a11y.focused("Slab-off berekenen")

    # The keypad's plus twice: read the window line by line, to its last line, the status bar.
    since = orca.mark()
    keys.key("KP_Add", "KP_Add")
    heard = orca.hear_text("Brennomar BV", since)
    window = "\n".join(heard)
    for line in (r"Slab-off OD:\s+0,0 Δ base up", r"Slab-off OS:\s+3,0 Δ base up", r"Commentaar: Geen commentaar",
                 r"Sferische sterkte 2,00 -1,00 D", r"Aftstand leeshoogte - optisch centrum 10 mm"):
        assert re.search(line, window), "%r not read in:\n%s" % (line, window)
    leave_flat_review(orca, keys)

    # The status bar: the Orca key (Insert) with the keypad's Enter twice. Orca may answer late on
    # a busy machine: each wait is long, and a failure says all Orca said since the first press.
    before = time.strftime("%d-%m-%Y")

    def status_bar_read(heard):
        return "statusbar." in heard and len(heard) > heard.index("statusbar.") + 3

    def two_single_presses(heard):
        # Each single press of the Orca key with the keypad's Enter says the window's title.
        return "statusbar." not in heard and sum(1 for u in heard if u.strip().rstrip(".") == MAIN_TITLE) >= 2

    # Should Orca still take the two presses for two single ones (it says the window's title
    # twice), a user presses again; so does the test, three times at most, within RETRY_BUDGET.
    # Any other answer, or none, fails at once.
    tries = 3
    end = time.monotonic() + RETRY_BUDGET
    first = orca.mark()
    for attempt in range(1, tries + 1):
        since = orca.mark()
        holding(desktop.display, "Insert", "KP_Enter", "KP_Enter")
        heard = orca.hear(lambda h: status_bar_read(h) or two_single_presses(h), since,
                          max(1.0, min(ANSWER_DEADLINE, end - time.monotonic())),
                          what="the status bar with its three panels")
        if status_bar_read(heard):
            break
        if attempt == tries or time.monotonic() >= end:
            raise AssertionError("Orca did not read the status bar after %d double presses, each taken for two "
                                 "single ones; it said:\n  %s" % (attempt, "\n  ".join(repr(u) for u in orca.said(first))))
        warn_retry("the status bar's double press", attempt + 1, tries,
                   "Orca took the double press for two single ones (the title twice)")
    panels = heard[heard.index("statusbar.") + 1:heard.index("statusbar.") + 4]
    assert panels[0] == "Brennomar BV.", heard
    assert panels[1] in (before + ".", time.strftime("%d-%m-%Y") + "."), heard
    assert re.fullmatch(r"\d\d:\d\d:\d\d\.", panels[2]), heard


def test_information_window_and_messages_read(orca, calculator, keys, a11y, desktop):
    """The information window: its button, and every text when the window is read;
    the input message and the overflow report are spoken as the alerts they are, with their text."""
    # Info > PrismaKompas, with the mouse: under load, Qt's hand-over of each key to the screen
    # reader (answered late) can close a menu again that Alt+I has just opened.
    since = orca.mark()
    click(desktop.display, a11y, "menu item", "Info")
    a11y.menu("Info")
    click(desktop.display, a11y, "menu item", "PrismaKompas")
    a11y.window(INFO_TITLE)
    orca.hear_text("OK push button.", since)
    texts = [n["name"] for n in a11y.tree(window=INFO_TITLE) if n["role"] == "label" and n["name"]]
    versions = [t for t in texts if re.fullmatch(r"\d+(\.\d+)+", t)]
    assert len(versions) == 1, texts
    assert sorted(t for t in texts if t not in versions) == sorted(INFO_TEXTS), texts
    since = orca.mark()
    keys.key("KP_Add", "KP_Add")
    orca.hear(lambda h: all(any(t in u for u in h) for t in texts), since, what="every text of the window: %s" % texts)
    leave_flat_review(orca, keys)
    a11y.focused("OK", window=INFO_TITLE)
    keys.key("Return")
    a11y.gone(INFO_TITLE)
    a11y.focused("Standaard slab-off")

    keys.key("Tab")
    a11y.focused("Sferische sterkte OD")
    keys.replace("x")
    since = orca.mark()
    keys.key("Return")
    message = a11y.message("Information")
    orca.hear(lambda h: "alert Information." in h and message["text"] in h and "OK push button." in h, since,
              what="the input message as an alert")
    keys.key("Return")
    a11y.gone("Information")

    keys.replace("1E308")
    keys.key("Tab", "Tab", "Tab", "Tab")
    a11y.focused("Sferische sterkte OS")
    keys.replace("-1E308")
    since = orca.mark()
    keys.key("Return")
    report = a11y.message(MAIN_TITLE)
    assert report["text"] == "Floating point overflow.", report
    orca.hear(lambda h: "alert PrismaKompas." in h and "Floating point overflow." in h, since,
              what="the overflow report as an alert")
    keys.key("Return")
