"""What a print of the page shows of the result, printed from the browser's own menu (the page
hears only its beforeprint and afterprint events), in each engine: a current result prints as it is; a greyed one
is calculated first; when the fields do not calculate (the other separator, letters, an empty
field) no result is printed as current: the result is left out and a line says that it was not
calculated.

Printed to PDF where the engine can (Chromium, Firefox: the print fires beforeprint and
afterprint as the browser's menu does), else the page is told of a print by those two events
(WebKit); what
shows on paper is read in print media (pk_fixtures.page.Page.in_print_media), and from the PDF's
text."""

import shutil
import subprocess

import pytest

from pk_fixtures.browser import every_engine, wait_until
from behaviour.table import INPUT_MESSAGE, WORKED_EXAMPLE
from pk_fixtures.page import RESULT_ON_PAPER, result_area_on_paper

WORKED_RESULT = ("0,0", "base up", "3,0", "base up", "Geen commentaar")
NOT_CALCULATED = "Niet berekend: het resultaat hoort niet bij dit brilrecept."

PRINTED = """
const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const printed = {};
for (const id of ['LSlabOD', 'LBaseOD', 'LSlabOS', 'LBaseOS', 'LCommentaar', 'Label19', 'Label20', 'NotCalculated',
                  'ESOS', 'MainMenu1', 'Message'])
  printed[id] = shown(document.getElementById(id)) ? document.getElementById(id).textContent : null;
printed.greyed = document.getElementById('LSlabOD').classList.contains('stale');
return printed;"""


def printed(page):
    """The texts a print shows, by control (None: not printed), whether the result is greyed, and
    how print media was shown."""
    seen, how = page.in_print_media(PRINTED)
    return seen, how


def browser_menu_print(page):
    """Prints as the browser's own menu does: the PDF's text, or None where the engine cannot
    print to PDF (the page is then told by its beforeprint and afterprint events alone)."""
    pdf = page.print_pdf()
    if pdf is None:
        page.js("window.dispatchEvent(new Event('beforeprint')); window.dispatchEvent(new Event('afterprint'))")
        return None
    if shutil.which("pdftotext") is None:
        pytest.fail("pdftotext is not installed (poppler-utils)")
    return subprocess.run(["pdftotext", "-layout", "-", "-"], input=pdf, stdout=subprocess.PIPE,
                          check=True, timeout=60).stdout.decode()


def calculated_worked_example(page):
    for step in WORKED_EXAMPLE:
        page.type(step[1], step[2])
    page.keys("Enter")
    wait_until(60, lambda: page.current() and page.results() == WORKED_RESULT, lambda: "no result")


# (name, what is done before printing, the result printed as current or None, the message)
ROWS = [
    ("current_result_as_it_is", [], WORKED_RESULT, None),
    ("greyed_result_calculated_first", [("type", "Eh", "10")], WORKED_RESULT, None),
    ("other_separator_not_calculated", [("type", "ESOS", "-2.5")], None, INPUT_MESSAGE),
    ("letters_not_calculated", [("type", "Eh", "tien")], None, INPUT_MESSAGE),
    ("empty_field_not_calculated", [("type", "EAsOD", "")], None, INPUT_MESSAGE),
]


@every_engine
def test_browser_menu_print(page):
    """Each row on the page loaded afresh (one browser for all)."""
    page.each_afresh(ROWS, lambda row: print_row(page, *row), name=lambda row: row[0])


def print_row(page, name, steps, result, message):
    calculated_worked_example(page)
    for _, field, text in steps:
        page.type(field, text)
    text = browser_menu_print(page)
    if message:
        # The message follows the printing; the old result is greyed on the screen while it shows.
        assert page.wait_message() == ("Information", message)
        assert not page.current()
        # Closed before print media is shown (on paper the message is not there, nor its focus),
        # with a click: the print may have taken the window's focus (headless Firefox keeps it).
        page.click("MessageOK")
        page.wait_no_message()
    else:
        wait_until(60, page.current, lambda: "the greyed result was not calculated")
    seen, how = printed(page)
    print("%s, %s (print media: %s): %s" % (page.engine_name, name, how, seen))
    assert seen["MainMenu1"] is None and seen["Message"] is None
    results = tuple(seen[k] for k in ("LSlabOD", "LBaseOD", "LSlabOS", "LBaseOS", "LCommentaar"))
    if result:
        assert results == result and not seen["greyed"]
        assert seen["NotCalculated"] is None
    else:
        assert results == (None,) * 5 and seen["Label19"] is None and seen["Label20"] is None
        assert seen["NotCalculated"] == NOT_CALCULATED
    if text is not None:
        print("%s: printed to PDF:\n%s" % (name, text))
        assert result_area_on_paper(text) == (RESULT_ON_PAPER if result else NOT_CALCULATED)



# -- one page on paper, from every layout ---------------------------------------------------------

# (name, width, height, touch): the desk PC's window, a narrow one (a phone's width with a mouse,
# or a desk PC at 400 % zoom), and the one column under a finger on a phone and a tablet (touch
# emulated: Chromium alone).
LAYOUTS = [("desk", 1366, 768, False), ("narrow", 320, 640, False), ("phone_touch", 360, 740, True),
           ("tablet_touch", 1024, 768, True)]
PAPERS = ["A4", "Letter"]

# Where the printed page would show a focus ring, a sign key or a note: the focused field's
# outline, the shown sign keys and notes.
ON_PAPER_EXTRAS = """
const e = document.activeElement;
const style = e ? getComputedStyle(e) : null;
const shown = (x) => x.getClientRects().length > 0 && getComputedStyle(x).visibility !== 'hidden';
return {focused: e ? e.id : null,
        ring: style && style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0 ? style.outline : null,
        signs: Array.from(document.querySelectorAll('.sign')).filter(shown).map((x) => x.id),
        notes: shown(document.getElementById('LNotes'))};"""


def pdf_pages(pdf):
    try:
        info = subprocess.run(["pdfinfo", "-"], input=pdf, stdout=subprocess.PIPE, check=True, timeout=60).stdout
    except FileNotFoundError:
        pytest.fail("pdfinfo is not installed (poppler-utils)")
    return int(next(line.split()[1] for line in info.decode().splitlines() if line.startswith("Pages:")))


def set_layout(page, width, height, touch):
    if page.engine_name == "chromium":
        page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        page.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})
    else:
        page.driver.request("viewport", width=width, height=height)


def page_counts(page, layout):
    """{state/paper: pages} of the worked example's result, and of fields that do not calculate,
    printed from LAYOUT on each paper."""
    name, width, height, touch = layout
    set_layout(page, width, height, touch)
    page.open()
    page.end_splash()
    page.wait_ready()
    assert page.js("return matchMedia('(pointer: coarse)').matches") == touch
    calculated_worked_example(page)
    # A field typed in last keeps the focus: its ring is not printed, nor are the sign keys.
    page.type("Eh", "30")
    extras, _ = page.in_print_media(ON_PAPER_EXTRAS)
    assert extras["focused"] == "Eh" and extras["ring"] is None and extras["signs"] == [], extras
    counts = {}
    for paper in PAPERS:
        counts["result/" + paper] = pdf_pages(page.print_pdf(paper))
    wait_until(60, page.current, lambda: "the greyed result was not calculated")
    # The note on the reading depth of 30 mm shows on the screen, not on paper.
    assert page.text("LNotes") != ""
    extras, _ = page.in_print_media(ON_PAPER_EXTRAS)
    assert extras["notes"] is False, extras
    page.type("ECOS", "1.5")
    for paper in PAPERS:
        counts["not calculated/" + paper] = pdf_pages(page.print_pdf(paper))
        page.wait_message()
    page.click("MessageOK")
    page.wait_no_message()
    print("%s, %s: pages %s" % (page.engine_name, name, counts))
    assert counts == {key: 1 for key in counts}, counts


@pytest.mark.parametrize("browser_engine", ["chromium", "firefox"])
def test_one_page_from_every_layout(page):
    """Touch is emulated in Chromium alone; Firefox prints from the desk and the narrow layouts."""
    layouts = [layout for layout in LAYOUTS if page.engine_name == "chromium" or not layout[3]]
    page.each_afresh(layouts, lambda layout: page_counts(page, layout), name=lambda layout: layout[0])
