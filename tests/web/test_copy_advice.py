""""Advies kopiëren" in the page, in each engine: the advice of the worked example put on the
system's clipboard, read back whole by a real paste (Ctrl+V) into a text box the test adds; a
greyed result calculated first; nothing copied when the fields do not calculate. By the menu's
keys (Alt+P, K) and by Ctrl+Shift+C."""

from behaviour.table import INPUT_MESSAGE, WORKED_EXAMPLE
from pk_fixtures.browser import every_engine, wait_until

ADVICE = ("PrismaKompas: slab-off advies\n"
          "OD: Sferische sterkte 2,00 D, Cylinder sterkte 0 D, As 180 graden, Additie 2,50 D\n"
          "OS: Sferische sterkte -1,00 D, Cylinder sterkte 0 D, As 180 graden, Additie 2,50 D\n"
          "Afstand leeshoogte - optisch centrum: %s mm\n"
          "Soort slab-off: Standaard slab-off\n"
          "Slab-off OD: 0,0 \u0394 base up\n"
          "Slab-off OS: %s \u0394 base up\n"
          "Commentaar: Geen commentaar\n")

# A text box of the test's own, outside the calculator: what a paste into it reads is what the
# clipboard holds (its paste is its own, not a prescription handed over to the page).
PROBE = """
let probe = document.getElementById('probe');
if (!probe) {
  probe = document.createElement('textarea');
  probe.id = 'probe';
  probe.addEventListener('paste', (event) => event.stopImmediatePropagation());
  document.body.append(probe);
}
probe.value = arguments[0];
probe.focus();
probe.select();"""


def clipboard(page):
    """The clipboard's text, pasted into the probe."""
    page.js(PROBE, "")
    page.engine.chord("Control", "v")
    return wait_until(60, lambda: page.js("return document.getElementById('probe').value"),
                      lambda: "nothing pasted")


def put_on_clipboard(page, text):
    page.js(PROBE, text)
    page.engine.chord("Control", "c")


def typed(page, steps):
    for _, field, text in steps:
        page.type(field, text)


@every_engine
def test_copy_advice(page):
    typed(page, WORKED_EXAMPLE)
    page.keys("Enter")
    wait_until(60, page.current, lambda: "no result")
    # By the menu's keys, from the field: the advice as it stands.
    page.focus("ESOD")
    page.alt("p")
    page.keys("k")
    wait_until(60, lambda: clipboard(page).replace("\r\n", "\n") == ADVICE % ("10", "3,0"),
               lambda: "the clipboard holds %r" % clipboard(page))
    # A greyed result is calculated first; Ctrl+Shift+C.
    page.type("Eh", "12")
    assert not page.current()
    chord_shift_c(page)
    wait_until(60, page.current, lambda: "the greyed result was not calculated")
    wait_until(60, lambda: clipboard(page).replace("\r\n", "\n") == ADVICE % ("12", "3,6"),
               lambda: "the clipboard holds %r" % clipboard(page))
    # Fields that do not calculate: the input message, nothing copied.
    put_on_clipboard(page, "leeg")
    page.type("Eh", "1.5")
    chord_shift_c(page)
    assert page.wait_message() == ("Information", INPUT_MESSAGE)
    page.click("MessageOK")
    page.wait_no_message()
    assert clipboard(page) == "leeg"


def chord_shift_c(page):
    """Ctrl+Shift+C to the focused control."""
    if page.engine_name == "firefox":
        page.driver.keys([{"down": "Control"}, {"down": "Shift"}, {"press": "KeyC"}, {"up": "Shift"},
                          {"up": "Control"}])
    else:
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        ActionChains(page.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys("c").key_up(
            Keys.SHIFT).key_up(Keys.CONTROL).perform()
