"""A prescription pasted or dropped into the page, in each engine: the table of hand-over texts
(tests/behaviour/handover.py). The paste and the drop are the page's own events with the text in
their data (what a browser fires for Ctrl+V, the touch "Plakken" and a drop); in Chromium also a
real paste from the system's clipboard with Ctrl+V."""

import pytest

from behaviour.handover import HAND_OVER_ROWS, LENS_DATA, LENS_DATA_FIELDS, WORKED_RESULT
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


@every_engine
def test_drop_a_text_file(page):
    taken = page.js(HAND_OVER, LENS_DATA, "Client", "drop")
    assert taken
    wait_until(60, lambda: page.current() and page.results() == WORKED_RESULT,
               lambda: "the result is %r" % (page.results(),))
    assert fields(page) == LENS_DATA_FIELDS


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
