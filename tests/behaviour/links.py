"""Links that carry a prescription, as the practice software writes them, and what the calculator
window shows once it has read one: the page (its address after '#', tests/web/test_links.py, in
Chromium, WebKit and Firefox) and the desktop program (its argument, tests/e2e/test_links.py).
Both read them with Dutch regional settings (decimal comma); numbers in a link use the point.

A row: the link (without '#'), the nine field texts in the window's order (ESOD, ECOD, EAsOD, EAOD,
ESOS, ECOS, EAsOS, EAOS, Eh), the kind chosen (RB1, RB2, RB3), the five result texts, whether they
are current, the message (title, text) or None, the field with the focus once it is closed, and
the notes beside the fields on values that no prescription has (in the window's order) and the
fields they are on.
"""

from dataclasses import dataclass
from typing import Optional, Tuple

from behaviour.table import INPUT_MESSAGE, START

FIELDS = ("ESOD", "ECOD", "EAsOD", "EAOD", "ESOS", "ECOS", "EAsOS", "EAOS", "Eh")
START_FIELDS = ("0", "0", "180", "0", "0", "0", "180", "0", "10")

# A sample practice record: OD +2.00 add +2.50, OS -1.00 add +2.50, reading depth 10 mm.
PRACTICE_RECORD = ("od.sph=2.00&od.cyl=0&od.ax=180&od.add=2.50&os.sph=-1.00&os.cyl=0&os.ax=180&os.add=2.50"
                   "&depth=10")
RECORD_FIELDS = ("2,00", "0", "180", "2,50", "-1,00", "0", "180", "2,50", "10")
# The longest link read, without its '#'.
LONGEST = 400
TOO_LONG = ("De link met het brilrecept is te lang (meer dan 400 tekens) en is niet gelezen. Er is niets ingevuld "
            "of berekend.")
UNREADABLE = ('De link met het brilrecept kon niet gelezen worden: het deel "%s" is onbekend of onleesbaar. '
              "Er is niets ingevuld of berekend.")


@dataclass(frozen=True)
class LinkRow:
    name: str
    link: str
    fields: Tuple[str, ...]
    kind: str
    results: Tuple[str, str, str, str, str]
    current: bool
    message: Optional[Tuple[str, str]] = None
    focus: Optional[str] = None
    notes: Tuple[str, ...] = ()
    flagged: Tuple[str, ...] = ()


LINK_ROWS = [
    LinkRow("practice_record", PRACTICE_RECORD, RECORD_FIELDS, "RB1",
            ("0,0", "base up", "3,0", "base up", "Geen commentaar"), True),
    LinkRow("practice_record_kind_both", PRACTICE_RECORD + "&kind=both", RECORD_FIELDS, "RB3",
            ("1,5", "base down", "1,5", "base up", "Geen commentaar"), True),
    LinkRow("percent_encoded", PRACTICE_RECORD.replace("od.sph=2.00", "od%2Esph=%2B2.00"),
            ("+2,00",) + RECORD_FIELDS[1:], "RB1", ("0,0", "base up", "3,0", "base up", "Geen commentaar"), True),
    # An axis and a reading depth that no prescription has: calculated all the same, with notes.
    LinkRow("values_no_prescription_has", PRACTICE_RECORD.replace("od.ax=180", "od.ax=200").replace("depth=10",
                                                                                                     "depth=-5"),
            RECORD_FIELDS[:2] + ("200",) + RECORD_FIELDS[3:8] + ("-5",), "RB1",
            ("0,0", "base up", "1,5", "base up", "Geen commentaar"), True,
            notes=("Ongebruikelijke as OD: verwacht 0 tot 180°.",
                   "Ongebruikelijke leesdiepte: verwacht 3 tot 25 mm."), flagged=("EAsOD", "Eh")),
    LinkRow("the_other_separator", PRACTICE_RECORD.replace("os.add=2.50", "os.add=2,50"), RECORD_FIELDS, "RB1",
            START, False, ("Information", INPUT_MESSAGE), "EAOS"),
    LinkRow("hash_and_ampersand_in_values",
            PRACTICE_RECORD.replace("od.ax=180", "od.ax=1#80").replace("depth=10", "depth=1%260"),
            RECORD_FIELDS[:2] + ("1#80",) + RECORD_FIELDS[3:8] + ("1&0",), "RB1", START, False,
            ("Information", INPUT_MESSAGE), "EAsOD"),
    LinkRow("a_field_missing", PRACTICE_RECORD.replace("&depth=10", ""), START_FIELDS, "RB1", START, True,
            ("Information", 'De link met het brilrecept is niet compleet: "depth" ontbreekt. Er is niets ingevuld '
                            "of berekend.")),
    LinkRow("an_unknown_name", PRACTICE_RECORD + "&vertex=12", START_FIELDS, "RB1", START, True,
            ("Information", UNREADABLE % "vertex=12")),
    # The longest link read (form/Link.h's kLinkMaxLength): stray '&' after the record.
    LinkRow("exactly_the_longest", PRACTICE_RECORD + "&" * (LONGEST - len(PRACTICE_RECORD)), RECORD_FIELDS, "RB1",
            ("0,0", "base up", "3,0", "base up", "Geen commentaar"), True),
    LinkRow("one_past_the_longest", PRACTICE_RECORD + "&" * (LONGEST + 1 - len(PRACTICE_RECORD)), START_FIELDS,
            "RB1", START, True, ("Information", TOO_LONG)),
    LinkRow("twice_as_long_as_any_valid_one", PRACTICE_RECORD + "&" * 400, START_FIELDS, "RB1", START, True,
            ("Information", TOO_LONG)),
]
