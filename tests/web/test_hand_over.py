"""A prescription pasted or dropped into the page, in each engine: the table of hand-over texts
(tests/behaviour/handover.py), and texts handed over one after another to the same page (a second
paste, a second drop, a file of the longest length read and one past it). The paste and the drop
are the page's own events with the text in their data (what a browser fires for Ctrl+V, the touch
"Plakken" and a drop); in Chromium also a real paste from the system's clipboard with Ctrl+V."""

import pytest

from behaviour.handover import HAND_OVER_ROWS, HAND_OVERS_IN_A_ROW, LENS_DATA, LENS_DATA_FIELDS, LONGEST
from behaviour.handover import OTHER_FIELDS, OTHER_LENS_DATA, OTHER_RESULT, TOO_LONG, WORKED_RESULT, padded
from behaviour.links import FIELDS
from behaviour.table import START
from pk_fixtures.browser import every_engine, wait_until

# Fires a paste (or a drop of a text file) at the element ARGUMENTS[1] (null: the focused one),
# with ARGUMENTS[0] as its text; true when the page took it (the event was cancelled).
HAND_OVER = """
const [text, id, how] = arguments;
const target = id ? document.getElementById(id) : (document.activeElement || document.body);
const data = new DataTransfer();
let event;
if (how === 'drop') {
  data.items.add(new File([text], 'recept.txt', {type: 'text/plain'}));
  event = new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true});
} else {
  data.setData('text/plain', text);
  // (Gecko takes the text of a paste it is given by dataType and data, not by clipboardData.)
  event = new ClipboardEvent('paste', {clipboardData: data, dataType: 'text/plain', data: text, bubbles: true,
                                       cancelable: true});
}
return !target.dispatchEvent(event);"""


def fields(page):
    return tuple(page.value(f) for f in FIELDS)


def check(page, row, taken):
    if row.ordinary:
        assert not taken, "the page took an ordinary paste into a field"
    else:
        assert taken, "the page left the text to the browser"
    if row.message:
        assert page.wait_message()[1] == row.message
        page.click("MessageOK")
        page.wait_no_message()
    else:
        assert page.message() is None
    if row.results:
        wait_until(60, lambda: page.current() and page.results() == row.results,
                   lambda: "the result is %r" % (page.results(),))
    else:  # the start's result, untouched
        assert page.results() == START and page.current()
    wait_until(60, lambda: fields(page) == row.fields, lambda: "the fields read %r" % (fields(page),))


def paste_row(page, row):
    page.focus(row.field or "RB1")
    taken = page.js(HAND_OVER, row.text, None, "paste")
    check(page, row, taken)
    print("%s: %-36s pasted: %s" % (page.engine_name, row.name, "ordinary paste" if row.ordinary else "taken"))


@every_engine
def test_paste(page):
    page.each_afresh(HAND_OVER_ROWS, lambda row: paste_row(page, row))


# Files dropped one after another: a file is read to the longest text and one character more.
DROPS_IN_A_ROW = [
    ("lens_data", LENS_DATA, LENS_DATA_FIELDS, WORKED_RESULT, None),
    ("other_lens_data", OTHER_LENS_DATA, OTHER_FIELDS, OTHER_RESULT, None),
    ("exactly_the_longest", padded(LENS_DATA, LONGEST), LENS_DATA_FIELDS, WORKED_RESULT, None),
    ("one_past_the_longest", padded(OTHER_LENS_DATA, LONGEST + 1), LENS_DATA_FIELDS, WORKED_RESULT, TOO_LONG),
    ("far_past_the_longest", padded(OTHER_LENS_DATA, 4 * LONGEST), LENS_DATA_FIELDS, WORKED_RESULT, TOO_LONG),
    ("other_lens_data_again", OTHER_LENS_DATA, OTHER_FIELDS, OTHER_RESULT, None),
]


def handed_over(page, name, how, text, target, expected_fields, results, message):
    """TEXT pasted or dropped on TARGET: the page takes it, and shows MESSAGE (closed), then
    EXPECTED_FIELDS and the current RESULTS. A mistake is told by NAME."""
    assert page.js(HAND_OVER, text, target, how), "%s: the page left the text to the browser" % name
    if message:
        got = wait_until(60, page.message, lambda: "%s: no message shows; the fields read %r" % (name, fields(page)))
        assert got[1] == message, "%s: the message is %r" % (name, got[1])
        page.click("MessageOK")
        page.wait_no_message()
    wait_until(60, lambda: page.message() is None and page.current() and page.results() == results
               and fields(page) == expected_fields,
               lambda: "%s: the fields read %r, the result %r" % (name, fields(page), page.results()))


@every_engine
def test_paste_after_paste(page):
    """Each paste is read as the first one: its values shown and calculated."""
    for row in HAND_OVERS_IN_A_ROW:
        page.focus(row.field or "RB1")
        handed_over(page, row.name, "paste", row.text, None, row.fields, row.results, row.message)


@every_engine
def test_drop_a_text_file(page):
    """Files dropped on the page one after another, each read afresh (the first as a single drop)."""
    for name, text, expected_fields, results, message in DROPS_IN_A_ROW:
        handed_over(page, name, "drop", text, "Client", expected_fields, results, message)


def test_ctrl_v_from_the_clipboard(page):
    assert page.engine_name == "chromium"
    page.driver.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite",
                                                                            "clipboardSanitizedWrite"]})
    assert page.js_async("navigator.clipboard.writeText(arguments[0]).then(() => arguments[1](true), "
                         "(e) => arguments[1](String(e)))", LENS_DATA) is True
    page.focus("RB1")
    page.engine.chord("Control", "v")
    wait_until(60, lambda: page.current() and page.results() == WORKED_RESULT,
               lambda: "the result is %r" % (page.results(),))
    assert fields(page) == LENS_DATA_FIELDS
