"""What a print of the page shows, printed from the browser's own menu (the page hears only its
beforeprint event): a current result prints as it is; a greyed one is calculated first; when the
fields do not calculate (the other separator, letters, an empty field) no result is printed as
current: the result is left out and a line says that it was not calculated.

Read twice: through the print style sheet (its rules applied to the screen, then the printed
controls read back), and where the engine prints to PDF (Chromium), from the PDF's text."""

import base64
import shutil
import subprocess

import pytest

from pk_fixtures.browser import wait_until
from behaviour.table import INPUT_MESSAGE, WORKED_EXAMPLE

WORKED_RESULT = ("0,0", "base up", "3,0", "base up", "Geen commentaar")
NOT_CALCULATED = "Niet berekend: het resultaat hoort niet bij dit brilrecept."

PRINTED = """
const rules = [];
for (const sheet of document.styleSheets)
  for (const rule of sheet.cssRules)
    if (rule instanceof CSSMediaRule && rule.media.mediaText.includes('print')) rules.push(rule);
for (const rule of rules) rule.media.appendMedium('screen');
const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const printed = {};
for (const id of ['LSlabOD', 'LBaseOD', 'LSlabOS', 'LBaseOS', 'LCommentaar', 'Label19', 'Label20', 'NotCalculated',
                  'ESOS', 'MainMenu1', 'Message'])
  printed[id] = shown(document.getElementById(id)) ? document.getElementById(id).textContent : null;
printed.greyed = document.getElementById('LSlabOD').classList.contains('stale');
for (const rule of rules) rule.media.deleteMedium('screen');
return printed;"""


def printed(page):
    """The texts a print shows, by control (None: not printed), and whether the result is greyed."""
    return page.js(PRINTED)


def pdf_text(page):
    """The text of the page printed to PDF by Chromium, or None where pdftotext is missing."""
    if shutil.which("pdftotext") is None:
        return None
    pdf = base64.b64decode(page.driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": True})["data"])
    return subprocess.run(["pdftotext", "-layout", "-", "-"], input=pdf, stdout=subprocess.PIPE,
                          check=True, timeout=60).stdout.decode()


def calculated_worked_example(page):
    for step in WORKED_EXAMPLE:
        page.type(step[1], step[2])
    page.keys("Enter")
    wait_until(10, lambda: page.current() and page.results() == WORKED_RESULT, lambda: "no result")


# (name, what is done before printing, the result printed as current or None, the message)
ROWS = [
    ("current_result_as_it_is", [], WORKED_RESULT, None),
    ("greyed_result_calculated_first", [("type", "Eh", "10")], WORKED_RESULT, None),
    ("other_separator_not_calculated", [("type", "ESOS", "-2.5")], None, INPUT_MESSAGE),
    ("letters_not_calculated", [("type", "Eh", "tien")], None, INPUT_MESSAGE),
    ("empty_field_not_calculated", [("type", "EAsOD", "")], None, INPUT_MESSAGE),
]


@pytest.mark.parametrize("name, steps, result, message", ROWS, ids=[r[0] for r in ROWS])
def test_browser_menu_print(page, name, steps, result, message):
    calculated_worked_example(page)
    for _, field, text in steps:
        page.type(field, text)
    page.js("window.dispatchEvent(new Event('beforeprint'))")
    if message:
        assert page.wait_message() == ("Information", message)
        # The old result is greyed on the screen while the message shows, and left out of the print.
        assert not page.current()
    else:
        wait_until(10, page.current, lambda: "the greyed result was not calculated")
    seen = printed(page)
    assert seen["MainMenu1"] is None and seen["Message"] is None
    results = tuple(seen[k] for k in ("LSlabOD", "LBaseOD", "LSlabOS", "LBaseOS", "LCommentaar"))
    if result:
        assert results == result and not seen["greyed"]
        assert seen["NotCalculated"] is None
    else:
        assert results == (None,) * 5 and seen["Label19"] is None and seen["Label20"] is None
        assert seen["NotCalculated"] == NOT_CALCULATED
    text = pdf_text(page)
    if text is not None:
        print("%s: printed to PDF:\n%s" % (name, text))
        flat = " ".join(text.split())
        assert ("3,0" in flat and "Geen commentaar" in flat) == bool(result)
        assert (NOT_CALCULATED in flat) == (not result)
    if message:
        page.keys("Enter")
        page.wait_no_message()
