"""The real program on a desktop with a window manager, started as a user starts it and read as a
screen reader reads it."""

import time

from pk_fixtures.pictures import screenshot
from pk_fixtures.program import MAIN_TITLE

SPOKEN = ["Sferische sterkte OD", "Cylinder sterkte OD", "As OD", "Additie OD",
          "Sferische sterkte OS", "Cylinder sterkte OS", "As OS", "Additie OS",
          "Aftstand leeshoogte - optisch centrum",
          "Slab-off OD", "Basis OD", "Slab-off OS", "Basis OS", "Commentaar"]


def test_start_calculate_and_quit(start_program, desktop, x, a11y, keys, output_dir):
    """The splash maps and goes after its two seconds, the calculator window maps centred, every
    field and result has a content to speak, a typed prescription gives the worked example's
    result, and Programma > Afsluiten ends the process with 0."""
    started = time.monotonic()
    program = start_program()
    program.wait_window("Intro", 60)
    main = program.wait_window(MAIN_TITLE, 60)
    shown = time.monotonic() - started
    program.wait_no_window("Intro", 60)
    # The splash holds for two seconds from its own start; the process started before it.
    assert shown >= 1.9, "calculator window after %.3f s, before the splash's two seconds" % shown

    # Centred in the work area: the frame's middle within a pixel across and within the title
    # bar's height down.
    left, right, top, bottom = x.wait_framed(main)
    outer, area = x.outer_geometry(main), x.work_area()
    assert abs(outer.centre[0] - area.centre[0]) <= 1, (outer, area)
    assert abs(outer.centre[1] - area.centre[1]) <= top, (outer, area)

    a11y.speakable(SPOKEN)

    # Focus starts on the first kind; Tab leads through the prescription fields.
    x.activate(main)
    a11y.focused("Standaard slab-off")
    keys.key("Tab"); keys.replace("2,00")                # sphere OD
    keys.key("Tab", "Tab", "Tab"); keys.replace("2,50")  # addition OD
    keys.key("Tab"); keys.replace("-1,00")               # sphere OS
    keys.key("Tab", "Tab", "Tab"); keys.replace("2,50")  # addition OS
    keys.key("Tab"); keys.replace("10")                  # reading depth
    a11y.wait({"Sferische sterkte OD": "2,00", "Additie OD": "2,50", "Sferische sterkte OS": "-1,00",
               "Additie OS": "2,50", "Aftstand leeshoogte - optisch centrum": "10"})
    # Typing greys the result: it no longer answers the prescription.
    a11y.wait({"Commentaar": "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"}, enabled=False)
    keys.key("Return")
    a11y.wait({"Slab-off OD": "0,0", "Basis OD": "base up", "Slab-off OS": "3,0", "Basis OS": "base up",
               "Commentaar": "Geen commentaar"}, enabled=True)
    screenshot(x, desktop.xserver, main, output_dir / "main-filled-96dpi.png")

    # Programma > Afsluiten with the access keys.
    keys.key("alt+p")
    a11y.menu("Programma")
    keys.key("a")
    assert program.wait_exit(60) == 0, program.output()
