"""The calculator window's title bar under a second window manager, IceWM, which draws its buttons
from what the window allows: system menu, minimise and close, but no maximise (the information
window, which can be resized, has one). IceWM's frame parts are X windows named after them, so
the buttons are read from the window tree."""

import pytest

from pk_fixtures.desktop import Screen
from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.xwindows import wait_until


@pytest.fixture(scope="module")
def screen():
    return Screen(1280, 1024, 96)


@pytest.fixture(scope="module")
def window_manager_kind():
    return "icewm"


def title_buttons(x, window):
    """The names of the windows inside the title bar of the frame around WINDOW."""
    frame = x.top_level(window)
    stack, bar = [frame], None
    while stack and bar is None:
        w = stack.pop()
        for c in w.query_tree().children:
            if x.text_property(c, "WM_NAME") == "TitleBar":
                bar = c
                break
            stack.append(c)
    if bar is None:
        return set()
    names, stack = set(), list(bar.query_tree().children)
    while stack:
        w = stack.pop()
        name = x.text_property(w, "WM_NAME")
        if name:
            names.add(name)
        stack.extend(w.query_tree().children)
    return names


def test_title_bar_icewm(start_program, window_manager, x, a11y, keys):
    program = start_program()
    main = program.wait_window(MAIN_TITLE, 60)
    buttons = wait_until(30, lambda: title_buttons(x, main), lambda: "no title bar around the calculator window")
    assert {"SysMenu", "Minimize", "Close"} <= buttons, buttons
    assert "Maximize" not in buttons, buttons

    x.activate(main)
    keys.key("alt+i")
    a11y.menu("Info")
    keys.key("p")
    about = program.wait_window("Info PrismaKompas", 30)
    wait_until(30, lambda: "Maximize" in title_buttons(x, about),
               lambda: "the resizable information window has no maximise button: %s" % title_buttons(x, about))
