"""A prescription pasted into the desktop program from the X clipboard, which another program
filled (xclip), and the advice copied out to it: Ctrl+V with the focus on a kind of slab-off, or
in a field, runs the rows of tests/behaviour/handover.py (the fields and the result read through
the accessibility bus, the message read and closed), a few rows to a program start, and texts
pasted one after another with nothing between them; Ctrl+Shift+C puts the whole advice on the
clipboard, read back by xclip."""

import pytest

from behaviour.handover import HAND_OVER_ROWS, HAND_OVERS_IN_A_ROW, LENS_DATA, WORKED_RESULT
from behaviour.links import FIELDS, START_FIELDS
from behaviour.table import RESULT_LABELS, START
from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.waiting import wait_until
from test_behaviour_table import NAMES, TAB_ORDER

# A link that writes the start texts and calculates: between two rows that fill the same texts, the
# second must fill them again.
RESET = "od.sph=0&od.cyl=0&od.ax=180&od.add=0&os.sph=0&os.cyl=0&os.ax=180&os.add=0&depth=10"
RESET_RESULT = ("0,0", "base up", "0,0", "base up")
ROWS = {row.name: row for row in HAND_OVER_ROWS}
GROUPS = {
    "filled": ["link_text", "link_text_with_hash", "lens_data_crlf", "lens_data_lf", "lens_data_unknown_records",
               "exactly_the_longest"],
    "refused": ["lens_data_left_axis_missing", "empty_text", "no_prescription", "one_past_the_longest"],
    # The ordinary paste first: the lens data afterwards must overwrite what it typed.
    "into_a_field": ["a_number_into_a_field_is_ordinary", "lens_data_into_a_field"],
}
ADVICE = ("PrismaKompas: slab-off advies\n"
          "OD: Sferische sterkte +2,00 D, Cylinder sterkte 0,00 D, As 180 graden, Additie 2,50 D\n"
          "OS: Sferische sterkte -1,00 D, Cylinder sterkte 0,00 D, As 180 graden, Additie 2,50 D\n"
          "Afstand leeshoogte - optisch centrum: 10 mm\n"
          "Soort slab-off: Standaard slab-off\n"
          "Slab-off OD: 0,0 \u0394 base up\n"
          "Slab-off OS: 3,0 \u0394 base up\n"
          "Commentaar: Geen commentaar\n")


def fields_read(a11y, texts):
    a11y.wait({NAMES[name]: text for name, text in zip(FIELDS, texts)})


def results_read(a11y, texts, current=True):
    a11y.wait({NAMES[label]: text for label, text in zip(RESULT_LABELS, texts)}, enabled=current)


def paste(a11y, keys, clipboard, text, control):
    """TEXT on the clipboard, then Ctrl+V with the focus on CONTROL."""
    clipboard.put(text)
    a11y.focused(NAMES[control])
    keys.key("ctrl+v")


@pytest.mark.parametrize("group", list(GROUPS))
def test_paste_from_the_clipboard(calculator, a11y, keys, clipboard, group):
    at = "RB1"  # the calculator starts with the focus on the first kind
    for name in GROUPS[group]:
        row = ROWS[name]
        # Into a field as Tab leaves it: its whole text selected.
        target = row.field or "RB1"
        if target != at:
            keys.key(*["Tab"] * (TAB_ORDER.index(target) - TAB_ORDER.index(at)))
            at = target
        if row.message is None and not row.ordinary:
            paste(a11y, keys, clipboard, RESET, at)
            fields_read(a11y, START_FIELDS)
            results_read(a11y, RESET_RESULT)
        paste(a11y, keys, clipboard, row.text, at)
        if row.message is not None:
            box = a11y.message("Information")
            assert box["text"] == row.message, name
            keys.key("Return")
            calculator.program.wait_no_window("Information", 30)
        if row.ordinary:  # the field's own paste: the field holds the text, the result greys
            fields_read(a11y, tuple(row.text if f == row.field else t for f, t in zip(FIELDS, row.fields)))
            results_read(a11y, START, current=False)
        elif row.results is None:  # nothing filled in, nothing calculated
            fields_read(a11y, row.fields)
            results_read(a11y, START)
        else:
            fields_read(a11y, row.fields)
            results_read(a11y, row.results)


def test_paste_after_paste(calculator, a11y, keys, clipboard):
    """Texts pasted one after another, nothing between them: each read as the first, its values
    shown and calculated; a refused one leaves those of the paste before it."""
    at = "RB1"
    for row in HAND_OVERS_IN_A_ROW:
        target = row.field or "RB1"
        if target != at:
            keys.key(*["Tab"] * (TAB_ORDER.index(target) - TAB_ORDER.index(at)))
            at = target
        paste(a11y, keys, clipboard, row.text, at)
        if row.message is not None:
            box = a11y.message("Information")
            assert box["text"] == row.message, row.name
            keys.key("Return")
            calculator.program.wait_no_window("Information", 30)
        fields_read(a11y, row.fields)
        results_read(a11y, row.results)


def test_copy_advice_to_the_clipboard(calculator, a11y, keys, clipboard):
    paste(a11y, keys, clipboard, LENS_DATA, "RB1")
    results_read(a11y, WORKED_RESULT)
    # The item stands in the Programma menu, after Print.
    keys.key("alt+p")
    items = a11y.menu("Programma")
    assert [item for item in items if item][:3] == ["Print", "Advies kopiëren", "Afsluiten"], items
    keys.key("Escape", "Escape")
    a11y.focused(NAMES["RB1"], window=MAIN_TITLE)
    keys.key("ctrl+shift+c")
    wait_until(60, lambda: clipboard.read() == ADVICE, lambda: "the clipboard holds %r" % clipboard.read())
