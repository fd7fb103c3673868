"""Every command of the page by keyboard alone: the splash, the menu bar (access keys, F10,
arrows, Enter, Escape), printing (a greyed result is calculated first, nothing is printed when
that fails), the documents in a new tab and their message when one is missing, the information
window (Enter and Escape close it), and leaving. The splash and the information window are
checked in each engine (Chromium, WebKit, Firefox), the rest in Chromium."""

import shutil

import pytest

from pk_fixtures.browser import Server, every_engine, wait_until
from pk_fixtures.page import Page
from pk_fixtures.waiting import warn_retry

INPUT_MESSAGE = ("Het brilrecept bevat niet alleen maar getallen.  Merk op dat bij een computer met Nederlandse "
                 "instellingen een decimale komma moet worden gebruikt (3,5), terwijl bij een Amerikaanse "
                 "instelling een decimale punt moet worden gebruikt (3.5).")
LEAVE_MESSAGE = ("Een webpagina kan zichzelf niet sluiten. Sluit het tabblad of venster van de browser om "
                 "PrismaKompas te verlaten.")


# What the information window says, whole, by control; the splash, the same of the maker's data.
ABOUT_TEXTS = {
    "FAboutCaption": "Info PrismaKompas", "AboutLabel3": "PrismaKompas", "AboutLabel4": "Versie:",
    "AboutLVersionNr": "1.3", "AboutLCopyright": "\u00a9 2024 Brennomar bv", "AboutLabel5": "Brennomar bv",
    "AboutLabel1": "Voorbeeldstraat 1", "AboutLabel6": "1234 AB  Voorbeeldstad", "AboutLabel7": "Tel. 000-0000000",
    "AboutLabel8": "Fax. 000-0000001", "AboutLabel9": "E-mail:", "AboutLabel10": "info@brennomar.example",
    "AboutLWebpage": "http://www.brennomar.example/", "AboutButton1": "OK",
}
SPLASH_TEXTS = {
    "IntroLabel1": "Prisma", "IntroLabel2": "Kompas", "IntroLabel4": "Versie", "IntroLVersionNr": "1.3",
    "IntroLCopyright": "\u00a9 2024 Brennomar bv", "IntroLabel5": "Brennomar bv",
    "IntroLabel3": "http://www.brennomar.example/",
}


# The worked example at a reading depth of 25 mm, by kind (standard, opposite, both).
KIND_RESULTS = [("0,0", "base up", "7,5", "base up", 'Geadviseerd wordt om "beide" te kiezen als soort slab-off.'),
                ("7,5", "base down", "0,0", "base down", 'Geadviseerd wordt om "beide" te kiezen als soort slab-off.'),
                ("3,8", "base down", "3,8", "base up", "Geen commentaar")]


def count_printing(page):
    """The browser's print dialog replaced by a counter (a headless browser has no printer)."""
    page.js("window.printed = 0; window.print = () => { window.printed += 1; };")


def printed(page):
    return page.js("return window.printed")


# The splash's own time (web/app.js), counted here from the page's navigation, which comes before
# the splash's start: a splash seen gone earlier was ended by a key.
SPLASH_MS = 2000
SPLASH_TRIES = 5
SPLASH_STATE = ("return {shown: !document.getElementById('FIntro').hidden, inert: document.getElementById('FMain').inert,"
                " ms: performance.now()}")


def splash_keys_checked(page):
    """The page loaded afresh; Tab and the arrows, then a character, while the splash shows. True
    when the splash held through Tab and the arrows, shut the calculator off while it showed, and
    ended on the character; False when the splash's 2 s ran out before the check ended (the page
    is then loaded again); fails at what went wrong within the 2 s."""
    page.open()
    before = page.js(SPLASH_STATE)
    page.keys("Tab", "Down")
    held = page.js(SPLASH_STATE)
    page.keys("q")
    after = page.js(SPLASH_STATE)
    # Each look read within the splash's 2 s decides: neither the splash's own end nor a slow page
    # can have hidden it by then.
    if before["ms"] < SPLASH_MS:
        assert before["shown"], "the splash does not show at the start (%.0f ms)" % before["ms"]
        assert before["inert"], "the calculator takes keys beside the splash (%.0f ms)" % before["ms"]
    if held["ms"] < SPLASH_MS:
        assert held["shown"], "Tab or the arrows ended the splash (%.0f ms after the page's start)" % held["ms"]
        assert held["inert"], "the calculator takes keys beside the splash after Tab and the arrows"
    if after["ms"] >= SPLASH_MS:
        return False
    assert not after["shown"], "a character did not end the splash (%.0f ms)" % after["ms"]
    return True


@every_engine
def test_splash_holds_until_a_key(browser, server):
    page = Page(browser, server.url)
    for attempt in range(1, SPLASH_TRIES + 1):
        if splash_keys_checked(page):
            break
        if attempt == SPLASH_TRIES:
            pytest.fail("the splash's %d ms ran out before the check ended, %d times" % (SPLASH_MS, attempt))
        warn_retry("the splash's keys", attempt + 1, SPLASH_TRIES,
                   "the splash's %d ms ran out before the check ended (the page loaded again)" % SPLASH_MS)
    # The character ended it: the focus starts on RB1, and the splash held the maker's texts.
    page.wait_ready()
    assert page.focused() == "RB1"
    assert {name: page.text(name) for name in SPLASH_TEXTS} == SPLASH_TEXTS


@every_engine
def test_splash_ends_by_itself(browser, server):
    page = Page(browser, server.url)
    page.open()
    page.wait_ready(30)
    assert page.focused() == "RB1"


def test_tab_order(page):
    order = []
    for _ in range(12):
        order.append(page.focused())
        page.keys("Tab")
    assert order == ["RB1", "ESOD", "ECOD", "EAsOD", "EAOD", "ESOS", "ECOS", "EAsOS", "EAOS", "Eh", "Button2",
                     "Button1"]
    # The arrows run round the kinds both ways, past both ends; each kind they choose is the
    # form's (its result: the worked example's, calculated at once).
    for field, text in (("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAOS", "2,50"), ("Eh", "25")):
        page.type(field, text)
    page.focus("RB1")
    for key, kind, result in (("Up", "RB3", KIND_RESULTS[2]), ("Up", "RB2", KIND_RESULTS[1]),
                              ("Up", "RB1", KIND_RESULTS[0]), ("Down", "RB2", KIND_RESULTS[1]),
                              ("Down", "RB3", KIND_RESULTS[2]), ("Down", "RB1", KIND_RESULTS[0])):
        page.keys(key)
        wait_until(60, lambda: (page.focused(), page.js("return document.querySelector('[name=kind]:checked').id"),
                                page.results(), page.current()) == (kind, kind, result, True),
                   lambda: "after %s: the focus on %s, %s chosen, the result %r" % (
                       key, page.focused(), page.js("return document.querySelector('[name=kind]:checked').id"),
                       page.results()))


# The menu bar by keys, one step after the other from the field ESOD: (keys, the menu open
# afterwards or None, the control with the focus). The arrows run round the three menus and round
# each menu's items both ways, across both ends of each loop.
MENU_KEY_STEPS = [
    # Along the closed menu bar (F10 goes to it): right past its end to the first menu, left past
    # its start to the last.
    (("F10",), None, "Programma1"),
    (("Right",), None, "Documentatie1"),
    (("Right",), None, "Info1"),
    (("Right",), None, "Programma1"),
    (("Left",), None, "Info1"),
    (("Left",), None, "Documentatie1"),
    (("Left",), None, "Programma1"),
    # Up opens a menu on its last item, Down, Enter and Space on its first; Escape closes it.
    (("Up",), "Programma1Menu", "Afsluiten1"),
    (("Escape",), None, "Programma1"),
    (("Down",), "Programma1Menu", "Print1"),
    (("Escape", "Right", "Enter"), "Documentatie1Menu", "Slaboff1"),
    (("Escape", "Right", "Space"), "Info1Menu", "Brennomarbv1"),
    # Round the items of each menu, down past the last and up past the first.
    (("Down",), "Info1Menu", "WebsiteBrennomarBV1"),
    (("Down",), "Info1Menu", "EmailBrennomar1"),
    (("Down",), "Info1Menu", "Brennomarbv1"),
    (("Up",), "Info1Menu", "EmailBrennomar1"),
    (("Up",), "Info1Menu", "WebsiteBrennomarBV1"),
    (("Up",), "Info1Menu", "Brennomarbv1"),
    (("End",), "Info1Menu", "EmailBrennomar1"),
    (("Home",), "Info1Menu", "Brennomarbv1"),
    # From menu to menu: right past the last menu to the first, left past the first to the last.
    (("Right",), "Programma1Menu", "Print1"),
    (("Down",), "Programma1Menu", "AdviesKopieren1"),
    (("Down",), "Programma1Menu", "Afsluiten1"),
    (("Down",), "Programma1Menu", "Print1"),
    (("Up",), "Programma1Menu", "Afsluiten1"),
    (("Left",), "Info1Menu", "Brennomarbv1"),
    (("Left",), "Documentatie1Menu", "Slaboff1"),
    (("Up",), "Documentatie1Menu", "Aniseikonia1"),
    (("Down",), "Documentatie1Menu", "Slaboff1"),
    (("Down", "Down"), "Documentatie1Menu", "Aniseikonia1"),
    (("Left",), "Programma1Menu", "Print1"),
    (("Right",), "Documentatie1Menu", "Slaboff1"),
    (("Right",), "Info1Menu", "Brennomarbv1"),
    # Escape closes the menu, a second one leaves the menu bar: back to the field.
    (("Escape",), None, "Info1"),
    (("Escape",), None, "ESOD"),
    # A menu's letter on the menu bar opens it; Tab leaves the menu bar from a menu.
    (("F10", "d"), "Documentatie1Menu", "Slaboff1"),
    (("Tab",), None, "ESOD"),
]


def test_menu_bar_by_keys(page):
    page.focus("ESOD")
    page.alt("p")
    wait_until(60, lambda: page.open_menu() == "Programma1Menu", lambda: "Programma is not open")
    assert page.focused() == "Print1"
    page.keys("Escape", "Escape")
    wait_until(60, lambda: page.focused() == "ESOD", lambda: "the focus is on %s" % page.focused())
    for number, (keys, menu, focus) in enumerate(MENU_KEY_STEPS, 1):
        page.keys(*keys)
        wait_until(60, lambda: (page.open_menu(), page.focused()) == (menu, focus),
                   lambda: "step %d, %s: the menu open is %s, the focus on %s; expected %s, %s" % (
                       number, "+".join(keys), page.open_menu(), page.focused(), menu, focus))
    # The price list's item is never shown.
    assert page.js("return document.getElementById('Prijslijstslaboff1')") is None


@every_engine
def test_information_window(page):
    page.focus("ESOD")
    page.alt("i")
    page.keys("p")
    wait_until(60, page.about_open, lambda: "the information window is not open")
    assert page.focused() == "AboutButton1"
    assert {name: page.text(name) for name in ABOUT_TEXTS} == ABOUT_TEXTS
    href = "return document.getElementById(arguments[0]).href"
    assert page.js(href, "AboutLabel10") == "mailto:info@brennomar.example"
    assert page.js(href, "AboutLWebpage") == "http://www.brennomar.example/"
    # Centred over the calculator window.
    about = page.js("return document.getElementById('FAbout').getBoundingClientRect().toJSON()")
    main = page.js("return document.getElementById('FMain').getBoundingClientRect().toJSON()")
    assert abs((about["left"] + about["width"] / 2) - (main["left"] + main["width"] / 2)) <= 1
    assert abs((about["top"] + about["height"] / 2) - (main["top"] + main["height"] / 2)) <= 1
    page.keys("Enter")
    wait_until(60, lambda: not page.about_open(), lambda: "Enter did not close it")
    assert page.focused() == "ESOD"
    page.alt("i")
    page.keys("Enter")
    wait_until(60, page.about_open, lambda: "the information window is not open")
    page.keys("Escape")
    wait_until(60, lambda: not page.about_open(), lambda: "Escape did not close it")
    assert page.focused() == "ESOD"
    # Opened with the mouse (the press on the menu bar may take the focus to the button pressed,
    # or to no control) and closed: the focus goes back to the control the user was in.
    for field, close in (("EAOS", "click"), ("Eh", "Enter"), ("Button1", "Escape")):
        page.focus(field)
        page.click("Info1")
        wait_until(60, lambda: page.open_menu() == "Info1Menu", lambda: "the Info menu is not open")
        page.click("Brennomarbv1")
        wait_until(60, page.about_open, lambda: "the information window is not open")
        assert page.focused() == "AboutButton1"
        if close == "click":
            page.click("AboutButton1")
        else:
            page.keys(close)
        wait_until(60, lambda: not page.about_open(), lambda: "%s did not close it" % close)
        wait_until(60, lambda: page.focused() == field,
                   lambda: "opened from %s with the mouse, closed with %s: the focus is on %s" % (
                       field, close, page.focused()))


def test_print_calculates_a_greyed_result_first(page):
    count_printing(page)
    page.type("ESOD", "2,00")
    page.type("EAOD", "2,50")
    assert not page.current()
    page.alt("p")
    page.keys("p")
    wait_until(60, lambda: printed(page) == 1, lambda: "printed %s times" % printed(page))
    assert page.current() and page.results()[0:3] == ("0,0", "base up", "4,5")


def test_print_nothing_when_the_calculation_fails(page):
    count_printing(page)
    page.type("ECOS", "1.5")
    page.alt("p")
    page.keys("p")
    assert page.wait_message() == ("Information", INPUT_MESSAGE)
    page.keys("Enter")
    page.wait_no_message()
    assert printed(page) == 0
    assert page.focused() == "ECOS"


def browser_menu_prints(page):
    """The browser's own menu prints: the page hears of it only by its beforeprint and afterprint
    events, and the
    browser prints whatever the page does."""
    page.js("window.dispatchEvent(new Event('beforeprint')); window.dispatchEvent(new Event('afterprint'))")


@pytest.mark.parametrize("edits, results, message", [
    # A greyed result is calculated before the browser prints it.
    ((("ESOD", "2,00"), ("EAOD", "2,50")), ("0,0", "base up", "4,5", "base up", "Geen commentaar"), None),
    # A calculation that fails: its message follows the printing, the result stays as it was.
    ((("ECOS", "1.5"),), None, ("Information", INPUT_MESSAGE)),
])
def test_browser_menu_print_calculates_a_greyed_result_first(page, edits, results, message):
    count_printing(page)
    for field, text in edits:
        page.type(field, text)
    assert not page.current()
    before = page.results()
    browser_menu_prints(page)
    if message:
        assert page.wait_message() == message
        page.keys("Enter")
        page.wait_no_message()
        assert not page.current()
    else:
        wait_until(60, page.current, lambda: "the greyed result was not calculated")
    assert page.results() == (results or before)
    # The browser is printing already: the page does not ask for a second print.
    assert printed(page) == 0


def test_document_opens_in_a_new_tab(page):
    first = page.driver.current_window_handle
    page.alt("d")
    page.keys("s")
    wait_until(60, lambda: len(page.driver.window_handles) == 2, lambda: "no new tab")
    tab = [h for h in page.driver.window_handles if h != first][0]
    page.driver.switch_to.window(tab)
    wait_until(60, lambda: page.driver.current_url == page.url + "slab_off.pdf", lambda: page.driver.current_url)
    page.driver.close()
    page.driver.switch_to.window(first)


def test_missing_document_message(browser, site, tmp_path):
    copy = tmp_path / "site"
    shutil.copytree(site, copy)
    (copy / "aniseikonie.pdf").unlink()
    server = Server(copy)
    try:
        page = Page(browser, server.url)
        page.open()
        page.end_splash()
        page.wait_ready()
        page.alt("d")
        page.keys("a")
        assert page.wait_message() == ("Information", 'Kan het bestand "aniseikonie.pdf" niet vinden in de folder '
                                       + server.url)
        page.keys("Enter")
        page.wait_no_message()
    finally:
        server.stop()


# The commands' own messages: (menu, item, what the browser does, the message). "refuses a tab":
# the browser opens no new tab (a blocker of new windows).
COMMAND_MESSAGES = [
    ("Programma1", "Afsluiten1", None, LEAVE_MESSAGE),
    ("Info1", "WebsiteBrennomarBV1", "refuses a tab", "De web-site kan niet geopend worden."),
    ("Documentatie1", "Slaboff1", "refuses a tab",
     'De file "slab_off.pdf" kon niet geopend worden. Mischien heeft U niet de Acrobat Reader op Uw computer. '
     "Deze is gratis te downloaden van de web-site get.adobe.com"),
]


def test_command_messages(page):
    """Each command's message, whole, chosen by keys and by the mouse from a field; when it closes
    the focus is back in the field."""
    page.js("window.open = () => null")
    for menu, item, _, message in COMMAND_MESSAGES:
        for how, field in (("keys", "ESOD"), ("mouse", "Eh")):
            page.focus(field)
            if how == "keys":
                page.alt(page.attribute(menu, "data-key"))
                page.keys(page.attribute(item, "data-key"))
            else:
                page.click(menu)
                wait_until(60, lambda: page.open_menu() == menu + "Menu", lambda: "%s is not open" % menu)
                page.click(item)
            assert page.wait_message() == ("Information", message), (item, how)
            page.keys("Enter")
            page.wait_no_message()
            wait_until(60, lambda: page.focused() == field,
                       lambda: "%s by %s: the focus is on %s" % (item, how, page.focused()))
