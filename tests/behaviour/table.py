"""The calculator window's behaviour as one table, run against both editions: the desktop window
(tests/e2e/test_behaviour_table.py, read through the accessibility bus) and the page
(tests/web/test_behaviour_table.py, in Chromium, WebKit and Firefox). Both start as a user finds
them, with Dutch regional settings (decimal comma), so the two cannot drift apart.

A row is what a user does, as steps, and what the window shows afterwards:
  ("type", FIELD, TEXT)  the field's text replaced by TEXT, typed
  ("enter",)             Enter in the field typed in last
  ("kind", N)            slab-off kind N chosen (0 standard, 1 opposite, 2 both)
  ("click", BUTTON)      a push button pressed: "Button1" (Slab-off berekenen), "Button2" (wissen)
and then: the five result texts (LSlabOD, LBaseOD, LSlabOS, LBaseOS, LCommentaar), whether they
are current (False: greyed), the message with its title (None: no message; it is closed with
OK), and the control that has the keyboard focus afterwards (None: not checked).
Controls are named as in the window's layout (ui/UMain.ui).
"""

from dataclasses import dataclass
from typing import Optional, Tuple

START_COMMENT = "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"
INPUT_MESSAGE = ("Het brilrecept bevat niet alleen maar getallen.  Merk op dat bij een computer met "
                 "Nederlandse instellingen een decimale komma moet worden gebruikt (3,5), terwijl bij een "
                 "Amerikaanse instelling een decimale punt moet worden gebruikt (3.5).")
ADVICE_BOTH = 'Geadviseerd wordt om "beide" te kiezen als soort slab-off.'

# OD +2.00 add +2.50, OS -1.00 add +2.50: the worked example (the difference is 3 dioptres).
WORKED_EXAMPLE = (("type", "ESOD", "2,00"), ("type", "EAOD", "2,50"), ("type", "ESOS", "-1,00"),
                  ("type", "EAOS", "2,50"))


@dataclass(frozen=True)
class Row:
    name: str
    steps: Tuple[tuple, ...]
    results: Tuple[str, str, str, str, str]  # LSlabOD, LBaseOD, LSlabOS, LBaseOS, LCommentaar
    current: bool
    message: Optional[Tuple[str, str]] = None  # (title, text)
    focus: Optional[str] = None


RESULT_LABELS = ("LSlabOD", "LBaseOD", "LSlabOS", "LBaseOS", "LCommentaar")
START = ("0", "base up", "0", "base up", START_COMMENT)

ROWS = [
    Row("start_untouched", (), START, True, focus="RB1"),
    Row("typing_greys_the_result", (("type", "ESOD", "2"),), START, False, focus="ESOD"),
    Row("worked_example_enter", WORKED_EXAMPLE + (("enter",),),
        ("0,0", "base up", "3,0", "base up", "Geen commentaar"), True, focus="EAOS"),
    Row("worked_example_button", WORKED_EXAMPLE + (("click", "Button1"),),
        ("0,0", "base up", "3,0", "base up", "Geen commentaar"), True, focus="Button1"),
    Row("opposite_kind_calculates_at_once", WORKED_EXAMPLE + (("kind", 1),),
        ("3,0", "base down", "0,0", "base down", "Geen commentaar"), True, focus="RB2"),
    Row("depth_25_advises_both", WORKED_EXAMPLE + (("type", "Eh", "25"), ("enter",)),
        ("0,0", "base up", "7,5", "base up", ADVICE_BOTH), True, focus="Eh"),
    Row("both_kind_halves_rounded_up", WORKED_EXAMPLE + (("type", "Eh", "25"), ("kind", 2)),
        ("3,8", "base down", "3,8", "base up", "Geen commentaar"), True, focus="RB3"),
    Row("cylinder_at_120_gives_exactly_1_5", (("type", "ECOD", "3"), ("type", "EAsOD", "120"),
                                              ("type", "Eh", "20"), ("enter",)),
        ("0,0", "base up", "1,5", "base up", "Geen commentaar"), True, focus="Eh"),
    Row("clearing_greys_and_keeps_the_texts", WORKED_EXAMPLE + (("enter",), ("click", "Button2")),
        ("0,0", "base up", "3,0", "base up", "Geen commentaar"), False, focus="Button2"),
]

# What a user meets when a field does not read as a number, or the numbers overflow.
ERROR_ROWS = [
    Row("decimal_point_with_dutch_settings", (("type", "ECOS", "1.5"), ("enter",)), START, False,
        message=("Information", INPUT_MESSAGE), focus="ECOS"),
    Row("empty_axis_field", WORKED_EXAMPLE + (("type", "EAsOD", ""), ("click", "Button1")), START, False,
        message=("Information", INPUT_MESSAGE), focus="EAsOD"),
    Row("first_failing_field_gets_the_focus", (("type", "Eh", "x"), ("type", "ESOS", "1 000"), ("enter",)),
        START, False, message=("Information", INPUT_MESSAGE), focus="ESOS"),
    Row("old_result_stays_after_bad_input", WORKED_EXAMPLE + (("enter",), ("type", "EAOD", "2,5,0"), ("enter",)),
        ("0,0", "base up", "3,0", "base up", "Geen commentaar"), False,
        message=("Information", INPUT_MESSAGE), focus="EAOD"),
    Row("overflow_report", (("type", "ESOD", "1E308"), ("type", "EAOD", "1E308"), ("enter",)), START, False,
        message=("PrismaKompas", "Floating point overflow."), focus="EAOD"),
]


def describe(results, current, message, focus):
    """One line of what an edition shows, for the test's output."""
    return "%s %s | %s %s | %s | %s | message: %s | focus: %s" % (
        results[0], results[1], results[2], results[3], results[4], "current" if current else "greyed",
        "-" if message is None else "%s: %s" % (message[0], message[1][:40]), focus)
