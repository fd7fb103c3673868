"""The focus after the information window and the message, in each engine: it goes back where the
user was when the window closes, and stays where the user goes next, however soon; a mouse that
rests while the keys move the page changes nothing.

A closing and what the user does next at once are one script here: a busy browser runs the
dialog's close event after keys that came later, and these rows show it without load."""

from dataclasses import dataclass

import pytest

from pk_fixtures.browser import every_engine, wait_until


@dataclass(frozen=True)
class Closing:
    name: str
    dialog: str
    # How it closes: a key pressed on the dialog's focused control, or "click" on its button.
    how: str
    # Where the focus goes back: the control it was opened from, or the field the message is on.
    back: str


OPENED_FROM = "ESOD"
MESSAGE_FIELD = "ECOS"
CLOSINGS = [
    Closing("information_enter", "FAbout", "Enter", OPENED_FROM),
    Closing("information_escape", "FAbout", "Escape", OPENED_FROM),
    Closing("information_button", "FAbout", "click", OPENED_FROM),
    Closing("message_enter", "Message", "Enter", MESSAGE_FIELD),
    Closing("message_escape", "Message", "Escape", MESSAGE_FIELD),
    Closing("message_button", "Message", "click", MESSAGE_FIELD),
]
BUTTONS = {"FAbout": "AboutButton1", "Message": "MessageOK"}

# The closing, then at once (in the same task, after the page's own steps of it) the focus on
# Button2, as a click there would take it. Gives where the closing left the focus.
CLOSE_THEN_ELSEWHERE = """
const [dialog, how, button] = arguments;
const box = document.getElementById(dialog);
window.pkCloseEvents = 0;
box.addEventListener('close', () => { window.pkCloseEvents += 1; });
if (how === 'click') document.getElementById(button).click();
else document.activeElement.dispatchEvent(new KeyboardEvent('keydown', {key: how, bubbles: true, cancelable: true}));
window.pkLeftOn = null;
return new Promise((resolve) => queueMicrotask(() => {
  window.pkLeftOn = document.activeElement.id;
  document.getElementById('Button2').focus();
  resolve([box.open, window.pkLeftOn]);
}));"""


def open_dialog(page, dialog):
    if dialog == "FAbout":
        page.focus(OPENED_FROM)
        page.alt("i")
        page.keys("p")
        wait_until(60, page.about_open, lambda: "the information window is not open")
    else:
        page.type(MESSAGE_FIELD, "1.5")
        page.keys("Enter")
        page.wait_message()
    wait_until(60, lambda: page.focused() == BUTTONS[dialog], lambda: "the focus is on %s" % page.focused())


@every_engine
def test_the_focus_stays_where_the_user_goes_after_a_closing(page):
    def run(row):
        open_dialog(page, row.dialog)
        still_open, left_on = page.js(CLOSE_THEN_ELSEWHERE, row.dialog, row.how, BUTTONS[row.dialog])
        assert not still_open, "%s did not close it" % row.how
        assert left_on == row.back, "the closing left the focus on %s" % left_on
        # The close event, in its own task, moves the focus no more.
        wait_until(60, lambda: page.js("return window.pkCloseEvents") == 1, lambda: "no close event")
        assert page.focused() == "Button2", "after the close event the focus is on %s" % page.focused()

    page.each_afresh(CLOSINGS, run)


# A page longer than the window, scrolled down so that the menu bar is out of sight.
SCROLLED_DOWN = """
document.body.style.paddingBottom = (2 * innerHeight) + 'px';
window.scrollTo(0, document.getElementById('Button1').getBoundingClientRect().top + scrollY - 8);
return scrollY;"""

# Counts the mouse's entries into Programma1 from here on.
COUNT_ENTRIES = """
window.pkEntered = 0;
document.getElementById('Programma1').addEventListener('pointerenter', () => { window.pkEntered += 1; });"""


# WebKit tells of no entry when the page moves under a mouse that rests: there the row shows nothing.
@pytest.mark.parametrize("browser_engine", ["chromium", "firefox"])
def test_a_resting_mouse_leaves_a_menu_opened_by_keys_alone(page):
    """The mouse rests where Programma stands at the page's top; the page is scrolled down and
    the information window opened by keys from Button1: the menu bar coming back into sight
    under the mouse opens no menu and takes the focus nowhere; the window opens, and closed,
    gives the focus back to Button1."""
    page.js("window.printed = 0; window.print = () => { window.printed += 1; };")
    page.hover("Programma1")
    assert page.js(SCROLLED_DOWN) > 0
    page.focus("Button1")
    page.js(COUNT_ENTRIES)
    page.alt("i")
    wait_until(60, lambda: page.js("return scrollY") == 0, lambda: "the page did not scroll to the menu")
    # The browser tells of the mouse entering Programma, which is under it now.
    wait_until(60, lambda: page.js("return window.pkEntered") > 0, lambda: "no entry into Programma")
    assert (page.open_menu(), page.focused()) == ("Info1Menu", "Brennomarbv1")
    page.keys("p")
    wait_until(60, page.about_open, lambda: "the information window is not open; the menu open: %s, printed: %s" % (
        page.open_menu(), page.js("return window.printed")))
    page.keys("Enter")
    wait_until(60, lambda: not page.about_open(), lambda: "the information window is still open")
    wait_until(60, lambda: page.focused() == "Button1", lambda: "the focus is on %s" % page.focused())
