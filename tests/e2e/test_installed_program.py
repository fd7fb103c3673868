"""The program as a user starts it (through a link, as the package's /usr/bin/prismakompas is one):
its window maps, and the manual opens in the registered viewer from beside the real program."""

import os

from pk_fixtures.program import MAIN_TITLE


def test_document_opens_beside_the_program(program_path, fake_viewer, start_program, x, a11y, keys):
    program = start_program(env=fake_viewer.env)
    main = program.wait_window(MAIN_TITLE, 60)
    assert x.net_wm_name(main) == MAIN_TITLE
    x.activate(main)
    keys.key("alt+d")
    a11y.menu("Documentatie")
    keys.key("s")
    real = os.path.realpath(program_path)
    assert fake_viewer.opened(60) == os.path.join(os.path.dirname(real), "slab_off.pdf")
