"""A window manager that starts after the program, as on a desktop that has not finished starting."""

import pytest

from pk_fixtures.desktop import Screen
from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.xwindows import wait_until


@pytest.fixture(scope="module")
def screen():
    return Screen(1280, 1024, 96)


@pytest.fixture(scope="module")
def window_manager_kind():
    """No window manager when the program starts; the test starts openbox later."""
    return None


def test_late_window_manager(start_program, start_openbox, x):
    """A window manager that starts after the program (before the desktop finished starting):
    once it frames the calculator window, the window is placed again by its frame, centred in
    the work area."""
    program = start_program()
    main = program.wait_window(MAIN_TITLE, 60)
    before = x.geometry(main)
    start_openbox()
    x.wait_framed(main)
    area = x.work_area()

    def centred():
        o = x.outer_geometry(main)
        return abs(o.x - (area.x + (area.width - o.width) // 2)) <= 1 \
            and abs(o.y - (area.y + (area.height - o.height) // 2)) <= 1
    wait_until(20, centred, lambda: "frame %s (before the window manager: %s) in work area %s"
               % (x.outer_geometry(main), before, area))
