"""A link's prescription handed to the desktop program as its argument (as the practice software
on the same computer starts it): the fields filled and the result calculated, or the message of
the page's rows (tests/behaviour/links.py), read through the accessibility bus. A row each of the
three outcomes: calculated, a value that is no number, a part that cannot be read; and values that
no prescription has, calculated with their notes beside the fields.

Handed over privately, in a file of the user's own or on standard input: the same window, and the
running program's command line (as every user of the computer reads it in /proc) holds nothing of
the prescription. A file that cannot be read gives a message that names it."""

import os
from pathlib import Path

import pytest

from pk_fixtures.waiting import wait_until

from behaviour.handover import LENS_DATA, LENS_DATA_FIELDS, WORKED_RESULT
from behaviour.links import FIELDS, LINK_ROWS, PRACTICE_RECORD, START_FIELDS, LinkRow
from behaviour.table import START
from behaviour.table import RESULT_LABELS
from pk_fixtures.program import MAIN_TITLE
from test_behaviour_table import NAMES

DESKTOP_ROWS = [row for row in LINK_ROWS
                if row.name in ("practice_record_kind_both", "the_other_separator", "an_unknown_name",
                                "values_no_prescription_has")]


@pytest.mark.parametrize("row", DESKTOP_ROWS, ids=[r.name for r in DESKTOP_ROWS])
def test_link_as_argument(start_program, x, a11y, keys, row):
    program = start_program(args=[row.link])
    shows(program, x, a11y, keys, row)


def shows(program, x, a11y, keys, row):
    """The window as ROW says once the program has read its link: fields, result, message, focus
    and notes."""
    window = program.wait_window(MAIN_TITLE, 60)
    if row.message is None:
        x.activate(window)
    else:  # the message stands over the window, with the focus
        box = a11y.message()
        assert (box["title"], box["text"]) == row.message
        keys.key("Return")
    a11y.wait({NAMES[name]: text for name, text in zip(FIELDS, row.fields)})
    a11y.wait({NAMES[label]: text for label, text in zip(RESULT_LABELS, row.results)}, enabled=row.current)
    if row.focus is not None:
        a11y.focused(NAMES[row.focus])
    # The notes beside the fields, one label read as a screen reader reads the window.
    notes = "\n".join(row.notes)
    labels = lambda: [n["name"] for n in a11y.tree(window=MAIN_TITLE) if n["role"] == "label"]
    if notes:
        wait_until(60, lambda: notes in labels(), lambda: "no label %r among %r" % (notes, labels()))
    else:
        assert not any(name.startswith("Ongebruikelijke") for name in labels()), labels()


RECORD_ROW = next(row for row in LINK_ROWS if row.name == "practice_record")


def private_file(folder, text, user):
    """A file that the practice software writes for the program: TEXT, mode 600, the desktop
    user's own, in FOLDER (that user's runtime folder, $XDG_RUNTIME_DIR)."""
    path = folder / "prescription"
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(descriptor, "w") as f:
        f.write(text)
    if user is not None:
        os.chown(path, user.uid, user.gid)
    return path


@pytest.mark.parametrize("way", ["file", "standard_input"])
def test_link_handed_privately(start_program, runnable_program, desktop, x, a11y, keys, way):
    text = RECORD_ROW.link + "\n"
    if way == "file":
        path = private_file(desktop.session_bus.runtime_dir, text, desktop.user)
        arguments = ["--prescription-file", str(path)]
        program = start_program(args=arguments)
    else:
        arguments = ["-"]
        program = start_program(args=arguments, input=text.encode())
    shows(program, x, a11y, keys, RECORD_ROW)
    # The command line of the program that shows the window, as any user reads it: its options
    # alone, and no name or value of the prescription.
    assert program.process.running(), program.process.describe()
    assert os.readlink("/proc/%d/exe" % program.pid) == os.path.realpath(runnable_program)
    command_line = Path("/proc/%d/cmdline" % program.pid).read_bytes()
    assert command_line.split(b"\0")[1:-1] == [a.encode() for a in arguments], command_line
    parts = PRACTICE_RECORD.split("&")
    values = {part.split("=")[1] for part in parts if "." in part.split("=")[1]}  # 2.00, -1.00, 2.50
    for secret in [PRACTICE_RECORD] + parts + sorted(values):
        assert secret.encode() not in command_line, (secret, command_line)
    if way == "file":  # left where it was, as it was: the practice software removes it
        assert path.read_text() == text


def test_link_file_missing(start_program, desktop, x, a11y, keys):
    path = desktop.session_bus.runtime_dir / "absent"
    program = start_program(args=["--prescription-file", str(path)])
    message = ('Het bestand met het brilrecept kon niet gelezen worden: "%s". Er is niets ingevuld of berekend.'
               % path)
    shows(program, x, a11y, keys, LinkRow("a_missing_file", "", START_FIELDS, "RB1", START, True,
                                          ("Information", message)))


# Lens-data records in a file or on standard input, as a lensmeter or the lab software writes them.
LENS_DATA_ROW = LinkRow("lens_data", LENS_DATA, LENS_DATA_FIELDS, "RB1", WORKED_RESULT, True)


@pytest.mark.parametrize("way", ["file", "standard_input"])
def test_lens_data_handed_privately(start_program, desktop, x, a11y, keys, way):
    if way == "file":
        path = private_file(desktop.session_bus.runtime_dir, LENS_DATA, desktop.user)
        program = start_program(args=["--prescription-file", str(path)])
    else:
        program = start_program(args=["-"], input=LENS_DATA.encode())
    shows(program, x, a11y, keys, LENS_DATA_ROW)
