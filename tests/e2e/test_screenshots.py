"""Screenshots of the splash, the calculator window and the information window on a desktop with
openbox, at each dpi and screen size, into the output folder. A picture is taken once its window
looks the same twice in a row. Each calculator picture is checked where the accessibility tree
places the controls (pk_fixtures.pictures): the fields, the row heads, the results and the status
bar read as their texts, a field's text starts at its left, a row head stands left of its field,
and the logo shows its spectrum on the right; a blank, cut or mirrored window fails."""

import os
import signal
import subprocess

import pytest

from behaviour.table import INPUT_MESSAGE
from pk_fixtures.desktop import Screen
from pk_fixtures.pictures import Box, Picture, Regions, screenshot, wait_painted
from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.waiting import wait_until

ROWS = [
    pytest.param(Screen(1280, 1024, 96), "96dpi", id="96dpi"),
    pytest.param(Screen(1280, 1024, 120), "120dpi", id="120dpi"),
    pytest.param(Screen(1280, 1024, 144), "144dpi", id="144dpi"),
    pytest.param(Screen(1366, 768, 144), "144dpi-1366x768", id="144dpi_1366x768"),
]


# What the calculator window shows at start, by (role, name) in the accessibility tree: the text, in
# bold or not. A field's frame is left out (INSET pixels).
START = [
    ("text", "Sferische sterkte OD", "0", False),
    ("text", "As OD", "180", False),
    ("text", "Additie OS", "0", False),
    ("text", "Aftstand leeshoogte - optisch centrum", "10", False),
    ("label", "Sferische sterkte", "Sferische sterkte", False),
    ("label", "Slab-off OD: ", "Slab-off OD:", False),
    ("label", "Slab-off OD", "0", True),
    ("label", "Basis OD", "base up", False),
    ("label", "Basis OS", "base up", False),
    ("label", "Commentaar", "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig", False),
    ("label", "Brennomar BV", "Brennomar BV", False),
]
# A row head and the field it heads, a result's label and its value: left before right.
LEFT_OF = [(("label", "Sferische sterkte"), ("text", "Sferische sterkte OD")),
           (("text", "Sferische sterkte OD"), ("text", "Sferische sterkte OS")),
           (("label", "Slab-off OD: "), ("label", "Slab-off OD"))]
INSET = 2


def boxes(tree):
    """(role, name): the extents of the first showing accessible of that role and name."""
    found = {}
    for n in tree:
        if "showing" in n["states"] and n["extents"]:
            found.setdefault((n["role"], n["name"]), Box(*n["extents"]))
    return found


def picture_of(path, x, window, tree):
    """The picture at PATH of WINDOW (taken by screenshot), its regions named in the accessibility
    tree's coordinates: those of the device-independent pixels, which a dpi above 96 scales."""
    frame = Box(*[n for n in tree if n["depth"] == 0][0]["extents"])
    client, taken = x.geometry(window), x.on_screen(window)
    scale = client.width / frame.width
    return Picture(path, origin=(frame.x - (client.x - taken.x) / scale, frame.y - (client.y - taken.y) / scale),
                   scale=scale)


def check_calculator(path, x, window, tree, shown, output):
    """The picture at PATH of the calculator window shows SHOWN (rows as START) where TREE places
    them, and its logo. A window higher than the screen is cut by it: what stands below the
    screen's edge is left out (and named in the measures)."""
    picture = picture_of(path, x, window, tree)
    regions = Regions(picture, path.name)
    found = boxes(tree)
    screen_bottom = picture.origin[1] + picture.image.size[1] / picture.scale
    below = x.outer_geometry(window).y + x.outer_geometry(window).height > x.screen_size()[1]
    for role, name, text, bold in shown:
        if (role, name) not in found:
            regions.problems.append("%s %r is not shown" % (role, name))
            continue
        if below and found[role, name].y + found[role, name].height > screen_bottom:
            regions.measures[name] = "below the screen's edge"
            continue
        inset = INSET if role == "text" or name == "Brennomar BV" else 0
        regions.text(name, found[role, name], text, bold, inset)
        if role == "text":
            regions.left_aligned(name, found[role, name], INSET)
    for left, right in LEFT_OF:
        if left in found and right in found:
            regions.left_of(left[1], found[left], right[1], found[right])
    logo = [n for n in tree if n["role"] == "image" and "showing" in n["states"]]
    if logo:
        regions.logo("the logo", Box(*logo[0]["extents"]))
    else:
        regions.problems.append("the logo is not shown")
    regions.keep(output / ("pictures-measures-%s.json" % path.stem))
    regions.assert_right()


def one_colour(path):
    out = subprocess.run(["identify", "-format", "%k", str(path)], stdout=subprocess.PIPE, timeout=60)
    return out.stdout.strip() in (b"", b"1")


def take_splash(program, x, xserver, path):
    """The splash, taken while the program is stopped so that it cannot go between the look and
    the picture; a picture of one colour was taken before the splash painted and is taken again.
    False when the splash went before it could be taken."""
    splash = program.wait_window("Intro", 60)
    while True:
        os.kill(program.pid, signal.SIGSTOP)
        try:
            shown = x.viewable(splash)
            if shown:
                screenshot(x, xserver, splash, path)
        finally:
            os.kill(program.pid, signal.SIGCONT)
        if not shown:
            return False
        if not one_colour(path):
            return True


@pytest.mark.parametrize("screen,name", ROWS, scope="module")
def test_screenshots(screen, name, start_program, desktop, x, a11y, keys, output_dir):
    # The splash lasts two seconds: a busy machine may end it before it is taken; then the
    # program is started again.
    for attempt in range(3):
        program = start_program()
        taken = take_splash(program, x, desktop.xserver, output_dir / ("splash-%s.png" % name))
        main = program.wait_window(MAIN_TITLE, 60)
        if taken:
            break
        program.stop()
    else:
        pytest.fail("the splash was gone each time before it could be taken")

    x.wait_framed(main)
    a11y.window(MAIN_TITLE)
    wait_painted(x, main)
    screenshot(x, desktop.xserver, main, output_dir / ("main-%s.png" % name))
    check_calculator(output_dir / ("main-%s.png" % name), x, main, a11y.tree(window=MAIN_TITLE), START, output_dir)

    # The information window, through Info > PrismaKompas.
    x.activate(main)
    keys.key("alt+i")
    a11y.menu("Info")
    keys.key("p")
    about = program.wait_window("Info PrismaKompas", 60)
    x.wait_framed(about)
    wait_painted(x, about)
    screenshot(x, desktop.xserver, about, output_dir / ("about-%s.png" % name))
    for picture in ("splash", "main", "about"):
        assert (output_dir / ("%s-%s.png" % (picture, name))).stat().st_size > 0


def test_focus_mark_and_wide_results(start_program, desktop, x, a11y, keys, output_dir):
    """Pictures of the calculator window as it starts (the focus mark on the first kind, before any
    key is pressed), with prism values of three, four and more digits (the prism sign stands
    after each value, the base direction after it), with the note on a value that no prescription
    has, and with the input message over it."""
    program = start_program()
    main = program.wait_window(MAIN_TITLE, 60)
    x.wait_framed(main)
    x.activate(main)
    a11y.focused("Standaard slab-off")
    wait_painted(x, main)
    screenshot(x, desktop.xserver, main, output_dir / "focus-at-start-96dpi.png")

    keys.key("Tab")
    a11y.focused("Sferische sterkte OD")
    for typed, shown, name in (("123,5", "123,5", "result-123,5"), ("1235", "1235,0", "result-1235,0"),
                               ("12345,6", "1,235E4", "result-1,235E4")):
        keys.replace(typed)
        keys.key("Return")
        a11y.wait({"Slab-off OS": shown}, enabled=True)
        wait_painted(x, main)
        screenshot(x, desktop.xserver, main, output_dir / ("%s-96dpi.png" % name))
    # A sphere of 12345,6 D is no prescription's: its note stands beside the fields.
    note = "Ongebruikelijke sfeer OD: verwacht \u221230 tot +30 D."
    wait_until(60, lambda: note in [n["name"] for n in a11y.tree(window=MAIN_TITLE)], lambda: "no note %r" % note)
    wait_painted(x, main)
    screenshot(x, desktop.xserver, main, output_dir / "flagged-value-96dpi.png")

    # The input message over the window: a point where the comma is the separator.
    keys.replace("1.5")
    keys.key("Return")
    assert a11y.message("Information")["text"] == INPUT_MESSAGE
    box = program.wait_window("Information", 60)
    x.wait_framed(box)
    wait_painted(x, box)
    screenshot(x, desktop.xserver, main, output_dir / "input-message-96dpi.png")
    assert program.process.running(), program.output()
