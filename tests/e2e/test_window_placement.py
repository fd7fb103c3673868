"""Where the windows open and what their title bars say, on a desktop with openbox: the calculator
window's outer frame centred in the work area (its offset included) but never above or left of
it, the information window at its outer size centred over the calculator window, and every title
exactly as the program sets it (no name appended by the toolkit)."""

import pytest

from behaviour.table import INPUT_MESSAGE
from pk_fixtures.desktop import Screen
from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.xwindows import wait_until

# A large screen, a work area offset by panels, and screens smaller than the window.
ROWS = [
    pytest.param(Screen(1280, 1024, 96), (0, 0, 0, 0), id="1280x1024_96dpi"),
    pytest.param(Screen(1280, 1024, 96), (30, 0, 60, 0), id="1280x1024_96dpi_panels"),
    pytest.param(Screen(1366, 768, 144), (0, 0, 0, 0), id="1366x768_144dpi"),
    pytest.param(Screen(640, 480, 96), (0, 0, 0, 0), id="640x480_96dpi"),
]

# The information window's outer size at 96 dpi.
ABOUT_SIZE = (367, 354)


@pytest.mark.parametrize("screen,openbox_margins", ROWS, scope="module")
def test_window_placement(screen, openbox_margins, start_program, desktop, x, a11y, keys):
    # Logical pixels become device pixels by dpi/96; one device pixel of rounding either way.
    slack = (screen.dpi + 95) // 96

    def near(a, b):
        return abs(a - b) <= slack

    program = start_program()
    main = program.wait_window(MAIN_TITLE, 60)
    x.wait_framed(main)

    # Titles exactly as set, in both the modern and the old property.
    assert x.net_wm_name(main) == MAIN_TITLE
    assert x.wm_name(main) == (MAIN_TITLE, "STRING")

    # Not resizable: the window manager gets a fixed size and no maximise function.
    hints = x.size_hints(main)
    assert hints["min"] is not None and hints["min"] == hints["max"], hints
    actions = x.allowed_actions(main)
    assert not any("MAXIMIZE" in a for a in actions), actions
    assert "_NET_WM_ACTION_MINIMIZE" in actions, actions

    # The outer frame centred in the work area, never above or left of it.
    area = x.work_area()

    def placed():
        o = x.outer_geometry(main)
        ex = area.x + max(area.width - o.width, 0) // 2
        ey = area.y + max(area.height - o.height, 0) // 2
        return near(o.x, ex) and near(o.y, ey) and o.x >= area.x and o.y >= area.y
    wait_until(20, placed, lambda: "calculator frame %s in work area %s" % (x.outer_geometry(main), area))

    # The information window: its outer size, centred over the calculator's frame.
    x.activate(main)
    keys.key("alt+i")
    a11y.menu("Info")
    keys.key("p")
    about = program.wait_window("Info PrismaKompas", 30)
    x.wait_framed(about)
    assert x.net_wm_name(about) == "Info PrismaKompas"
    outer = x.outer_geometry(main)
    width, height = (n * screen.dpi // 96 for n in ABOUT_SIZE)

    def about_placed():
        a = x.outer_geometry(about)
        return near(a.width, width) and near(a.height, height) \
            and near(a.x, outer.x + (outer.width - a.width) // 2) \
            and near(a.y, outer.y + (outer.height - a.height) // 2)
    wait_until(20, about_placed, lambda: "information frame %s; expected %dx%d centred over %s"
               % (x.outer_geometry(about), width, height, outer))
    a11y.focused("OK", window="Info PrismaKompas")
    keys.key("Return")
    program.wait_no_window("Info PrismaKompas", 20)

    # The information box and the error report, titled exactly.
    x.activate(main)
    a11y.focused("Standaard slab-off")
    keys.key("Tab")
    keys.replace("x")
    keys.key("Return")
    box = program.wait_window("Information", 30)
    assert x.net_wm_name(box) == "Information"
    assert a11y.message("Information")["text"] == INPUT_MESSAGE
    keys.key("Return")
    program.wait_no_window("Information", 20)

    x.activate(main)
    keys.replace("1E308")
    keys.key("Tab", "Tab", "Tab", "Tab")
    keys.replace("-1E308")
    keys.key("Return")
    report = program.wait_window(MAIN_TITLE, 30, besides=[main])
    assert x.net_wm_name(report) == MAIN_TITLE
    assert a11y.message(MAIN_TITLE)["text"] == "Floating point overflow."
    keys.key("Return")
    wait_until(20, lambda: all(w.id == main.id for w in x.windows(MAIN_TITLE)),
               lambda: "the error report stayed")
