"""Texts that carry a prescription, pasted or dropped into the calculator window (the page:
tests/web/test_hand_over.py; the form's own table: tests/form/HandOverTest.cpp): the link's own
text and lens-data records, and texts that are none. The window starts with its start texts and
Dutch regional settings (decimal comma).

A row: its name, the text, whether it goes into a field (the field's name) or outside every
field (None), the nine field texts afterwards in the window's order, the five result texts
(current) or None when nothing is calculated, and the message's text or None. A paste into a
field that is no prescription is the field's own (ordinary) paste: the page leaves it to the
browser, and its row says "ordinary".
"""

from dataclasses import dataclass
from typing import Optional, Tuple

from behaviour.links import LONGEST as LONGEST_LINK, TOO_LONG as LINK_TOO_LONG
from behaviour.links import PRACTICE_RECORD, RECORD_FIELDS, START_FIELDS

WORKED_RESULT = ("0,0", "base up", "3,0", "base up", "Geen commentaar")
LENS_DATA = "SPH=+2.00;-1.00\r\nCYL=0.00;0.00\r\nAX=180;180\r\nADD=2.50;2.50\r\n"
LENS_DATA_FIELDS = ("+2,00", "0,00", "180", "2,50", "-1,00", "0,00", "180", "2,50", "10")
# The longest text read (form/HandOver.h's kHandOverMaxLength).
LONGEST = 16384
NOT_A_PRESCRIPTION = ("De tekst is geen brilrecept. Plak de tekst van een link met het brilrecept (od.sph=...) of "
                      "de regels lensgegevens (SPH=, CYL=, AX= en ADD=). Er is niets ingevuld of berekend.")
MISSING = ('De lensgegevens zijn niet compleet: "%s" ontbreekt voor het rechter of het linker oog. Er is niets '
           "ingevuld of berekend.")
TOO_LONG = "De tekst is te lang (meer dan %d tekens) en is niet gelezen. Er is niets ingevuld of berekend." % LONGEST


def padded(text, length):
    """TEXT with records the window has no field for, LENGTH characters in all."""
    while len(text) + 10 <= length:
        text += "JOB=1234\r\n"
    return text + "\n" * (length - len(text))


@dataclass(frozen=True)
class HandOverRow:
    name: str
    text: str
    field: Optional[str]
    fields: Tuple[str, ...]
    results: Optional[Tuple[str, ...]]
    message: Optional[str]
    ordinary: bool = False


HAND_OVER_ROWS = [
    HandOverRow("link_text", PRACTICE_RECORD, None, RECORD_FIELDS, WORKED_RESULT, None),
    HandOverRow("link_text_with_hash", "#" + PRACTICE_RECORD + "\n", None, RECORD_FIELDS, WORKED_RESULT, None),
    # The longest link, and one past it, with its '#' and a line end, which are no part of its length.
    HandOverRow("longest_link_text", "#" + PRACTICE_RECORD + "&" * (LONGEST_LINK - len(PRACTICE_RECORD)) + "\n", None,
                RECORD_FIELDS, WORKED_RESULT, None),
    HandOverRow("link_text_one_past_the_longest",
                "#" + PRACTICE_RECORD + "&" * (LONGEST_LINK + 1 - len(PRACTICE_RECORD)) + "\n", None, START_FIELDS,
                None, LINK_TOO_LONG),
    HandOverRow("lens_data_crlf", LENS_DATA, None, LENS_DATA_FIELDS, WORKED_RESULT, None),
    HandOverRow("lens_data_lf", LENS_DATA.replace("\r\n", "\n"), None, LENS_DATA_FIELDS, WORKED_RESULT, None),
    HandOverRow("lens_data_unknown_records", "JOB=4711\r\nDO=B\r\n" + LENS_DATA + "IPD=32.00;32.00\r\n", None,
                LENS_DATA_FIELDS, WORKED_RESULT, None),
    HandOverRow("lens_data_into_a_field", LENS_DATA, "ESOD", LENS_DATA_FIELDS, WORKED_RESULT, None),
    HandOverRow("lens_data_left_axis_missing", LENS_DATA.replace("AX=180;180", "AX=180"), None, START_FIELDS, None,
                MISSING % "AX"),
    HandOverRow("empty_text", "", None, START_FIELDS, None, NOT_A_PRESCRIPTION),
    HandOverRow("no_prescription", "Beste collega,\nhierbij het recept.\n", None, START_FIELDS, None,
                NOT_A_PRESCRIPTION),
    HandOverRow("a_number_into_a_field_is_ordinary", "2,5", "ESOD", START_FIELDS, None, None, ordinary=True),
    HandOverRow("exactly_the_longest", padded(LENS_DATA, LONGEST), None, LENS_DATA_FIELDS, WORKED_RESULT, None),
    HandOverRow("one_past_the_longest", padded(LENS_DATA, LONGEST + 1), None, START_FIELDS, None, TOO_LONG),
]

# Another client's lens data: OD +3,00, so that a second text shows whether it was read.
OTHER_LENS_DATA = LENS_DATA.replace("SPH=+2.00;", "SPH=+3.00;")
OTHER_FIELDS = ("+3,00",) + LENS_DATA_FIELDS[1:]
OTHER_RESULT = ("0,0", "base up", "4,0", "base up", "Geen commentaar")

# Texts pasted one after another into the same window, each read as the first (the page:
# tests/web/test_hand_over.py; the desktop: tests/e2e/test_paste_and_copy.py). The fields they go
# into follow the window's Tab order. A text that is refused leaves the values and the result of
# the text before it.
HAND_OVERS_IN_A_ROW = [
    HandOverRow("lens_data", LENS_DATA, None, LENS_DATA_FIELDS, WORKED_RESULT, None),
    HandOverRow("other_lens_data", OTHER_LENS_DATA, None, OTHER_FIELDS, OTHER_RESULT, None),
    HandOverRow("no_prescription", "Beste collega,\n", None, OTHER_FIELDS, OTHER_RESULT, NOT_A_PRESCRIPTION),
    HandOverRow("link_text_into_a_field", PRACTICE_RECORD, "ESOD", RECORD_FIELDS, WORKED_RESULT, None),
    HandOverRow("other_lens_data_into_another_field", OTHER_LENS_DATA, "EAOS", OTHER_FIELDS, OTHER_RESULT, None),
]
