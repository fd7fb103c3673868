"""The program on a desktop whose language is written right to left: its texts are all Dutch, so
the calculator window reads left to right as everywhere (the menu bar starts at the left with
"Programma"). A screenshot of each is kept (main-LANGUAGE.png in the output folder)."""

import pytest

from pk_fixtures.pictures import screenshot, wait_painted
from pk_fixtures.program import MAIN_TITLE


@pytest.mark.parametrize("language", ["ar_EG", "he_IL", "fa_IR"])
def test_window_reads_left_to_right(language, start_program, desktop, x, a11y, output_dir):
    program = start_program(env={"LC_ALL": "", "LANGUAGE": "", "LC_MESSAGES": "", "LANG": language + ".UTF-8"})
    main = program.wait_window(MAIN_TITLE, 60)
    x.wait_framed(main)
    wait_painted(x, main)
    screenshot(x, desktop.xserver, main, output_dir / ("main-%s.png" % language))

    # The menus of the menu bar: the menu items right below it (their popups hold the others).
    tree = a11y.tree(window=MAIN_TITLE)
    bar = next(a["depth"] for a in tree if a["role"] == "menu bar")
    menus = {a["name"]: a["extents"] for a in tree if a["role"] == "menu item" and a["depth"] == bar + 1}
    assert set(menus) == {"Programma", "Documentatie", "Info"}, menus
    window = x.geometry(main)
    lefts = [menus[name][0] - window.x for name in ("Programma", "Documentatie", "Info")]
    assert lefts == sorted(lefts) and lefts[0] < 10, "menu bar from the left: %s" % lefts
