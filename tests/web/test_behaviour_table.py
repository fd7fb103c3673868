"""The behaviour table (tests/behaviour/table.py) on the page, in each engine (Chromium, WebKit,
Firefox): the same rows as the desktop window's test, with Dutch regional settings in the
browser: each engine runs the rows in one browser, the page loaded afresh for each. The steps are
walked as on the desktop (behaviour/steps.py)."""

from pk_fixtures.browser import every_engine, wait_until
from pk_fixtures.waiting import stays_absent
from behaviour.steps import run_steps
from behaviour.table import ERROR_ROWS, INPUT_MESSAGE, ROWS, describe


class Page:
    """The steps on the page (behaviour.steps), through the browser's driver."""

    def __init__(self, page):
        self.page = page

    def type(self, field, text):
        self.page.type(field, text)

    def enter(self):
        self.page.keys("Enter")

    def choose_kind(self, kind):
        self.page.choose_kind(kind)

    def click(self, button):
        self.page.click(button)


def selection(page, field):
    """FIELD's text, its selection and its length in the page's (UTF-16) units, as the page holds
    them: {"text", "start", "end", "length"}."""
    return page.js("const e = document.getElementById(arguments[0]);"
                   "return {text: e.value, start: e.selectionStart, end: e.selectionEnd, length: e.value.length}",
                   field)


def whole_text_selected(page, field):
    s = selection(page, field)
    return page.focused() == field and s["start"] == 0 and s["end"] == s["length"]


def check(page, row):
    if row.message is None:
        # No message, over a span: one that comes late comes all the same.
        stays_absent(page.message, lambda shown: "a message shows: %r" % (shown,))
        shown = None
    else:
        shown = page.wait_message()
        assert shown == row.message
        # While the message shows, the old result is greyed: it does not answer the fields. OK
        # closes it.
        assert not page.current()
        page.keys("Enter")
        page.wait_no_message()
    wait_until(60, lambda: page.results() == row.results and page.current() == row.current,
               lambda: "the result shows %r, %s" % (page.results(), "current" if page.current() else "greyed"))
    if row.focus is not None:
        wait_until(60, lambda: page.focused() == row.focus, lambda: "the focus is on %s" % page.focused())
    if shown is not None and shown[1] == INPUT_MESSAGE:
        # The field that does not read as a number has the focus with its whole text selected, so
        # that what is typed next replaces it.
        wait_until(60, lambda: whole_text_selected(page, row.focus),
                   lambda: "%s: %s" % (row.focus, selection(page, row.focus)))
    print("page (%s): %-40s %s" % (page.engine_name, row.name, describe(page.results(), page.current(), shown, page.focused())))


def run_row(page, row):
    run_steps(Page(page), row.steps)
    check(page, row)


@every_engine
def test_behaviour(page):
    page.each_afresh(ROWS, lambda row: run_row(page, row))


@every_engine
def test_behaviour_error(page):
    page.each_afresh(ERROR_ROWS, lambda row: run_row(page, row))


# Texts the binding between the page and its core must quote: what is typed goes to the core, and
# every answer of the form is one JSON text that brings the nine fields' texts back (written into
# the fields when the form rewrites them, as the sign key does). One in each field, in the order
# the form reads the fields, so that each field's input message comes in its turn.
QUOTED_TEXTS = [
    ("ESOD", "1\\5", "a backslash"),
    ("ESOS", '"2"', "double quotes"),
    ("ECOD", "1\t5", "a tab"),
    ("ECOS", "\u0001", "U+0001, a control character"),
    ("EAsOD", "\U0001F453", "a character outside the BMP (eyeglasses)"),
    ("EAsOS", "\\u0031", "a backslash and u, as a JSON escape writes one"),
    ("EAOD", "\u001f\u007f", "U+001F, the last control character, and DEL"),
    ("EAOS", "2\\", "a backslash at the end"),
    ("Eh", "\u00e9\u20ac\u2028", "two- and three-byte UTF-8: \u00e9, the euro sign, the line separator"),
]

ERRORS = """
window.pkErrors = [];
window.addEventListener('error', (e) => window.pkErrors.push('error: ' + e.message));
window.addEventListener('unhandledrejection', (e) => window.pkErrors.push('rejection: ' + e.reason));"""


def paste(page, field, text):
    """TEXT put into FIELD as a paste puts it (the keyboard types no control character, and not
    every driver types outside the BMP): the field's text replaced, the field told by its input
    event."""
    page.focus(field)
    page.js("const e = document.getElementById(arguments[0]); e.select();"
            "if (!document.execCommand('insertText', false, arguments[1])) {"
            "  e.value = arguments[1]; e.dispatchEvent(new InputEvent('input', {bubbles: true}));"
            "}", field, text)
    assert page.value(field) == text, "%s took %r as %r" % (field, text, page.value(field))


@every_engine
def test_texts_the_binding_quotes(page):
    page.js(ERRORS)
    for field, text, _ in QUOTED_TEXTS:
        paste(page, field, text)
    # The sign key rewrites the fields from the form's answer: each keeps its text whole, the
    # sphere's with its new minus.
    page.js("document.getElementById('SignESOD').click()")
    kept = {field: ("-" if field == "ESOD" else "") + text for field, text, _ in QUOTED_TEXTS}
    wait_until(60, lambda: {f: page.value(f) for f in kept} == kept,
               lambda: "the fields hold %r; the page's errors: %r" % (
                   {f: page.value(f) for f in kept}, page.js("return window.pkErrors")))
    page.focus("ESOD")
    for field, text, what in QUOTED_TEXTS:
        page.keys("Enter")
        assert page.wait_message() == ("Information", INPUT_MESSAGE), what
        page.keys("Enter")
        page.wait_no_message()
        wait_until(60, lambda: whole_text_selected(page, field),
                   lambda: "%s (%s): %s" % (field, what, selection(page, field)))
        assert page.value(field) == kept[field], what
        assert page.js("return window.pkErrors") == [], what
        # Put right, so that the next field's message comes.
        page.type(field, "0")
    page.keys("Enter")
    wait_until(60, page.current, lambda: "no result; message: %r" % (page.message(),))
    assert page.js("return window.pkErrors") == []
