"""The information window on a desktop with openbox: it belongs to the calculator window (minimised
and restored with it) and stays on top of it, yet every message stands above it with the keyboard
focus; and it is centred over the calculator window by the outer sizes each time it is shown, not
only the first time."""

import pytest

from behaviour.table import INPUT_MESSAGE
from pk_fixtures.desktop import Screen
from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.xwindows import wait_until

ABOUT_TITLE = "Info PrismaKompas"


@pytest.fixture(scope="module")
def screen():
    return Screen(1280, 1024, 96)


@pytest.fixture
def broken_viewer(shared_dir):
    """A home in which PDF files and web addresses are registered to a program that is not there,
    so that opening them fails: the variables to start the program with."""
    home = shared_dir / "broken-viewer"
    (home / "data" / "applications").mkdir(parents=True)
    (home / "config").mkdir()
    (home / "data" / "applications" / "broken.desktop").write_text(
        "[Desktop Entry]\nType=Application\nName=Broken\nExec=/nonexistent/viewer %u\n"
        "MimeType=application/pdf;x-scheme-handler/http;x-scheme-handler/https;\n")
    (home / "config" / "mimeapps.list").write_text(
        "[Default Applications]\napplication/pdf=broken.desktop\nx-scheme-handler/http=broken.desktop\n"
        "x-scheme-handler/https=broken.desktop\n")
    return {"HOME": str(home), "XDG_DATA_HOME": str(home / "data"), "XDG_CONFIG_HOME": str(home / "config"),
            "XDG_DATA_DIRS": "/usr/share"}


def show_information_window(program, x, a11y, keys, main):
    """Info > PrismaKompas from the calculator window; the information window once framed."""
    x.activate(main)
    keys.key("alt+i")
    a11y.menu("Info")
    keys.key("p")
    about = program.wait_window(ABOUT_TITLE, 30)
    x.wait_framed(about)
    return about


def stacking_names(x):
    return ["0x%x %s" % (w.id, x.title(w)) for w in x.stacking()]


# Each message the calculator window can give, and the keys that bring it: the box's title and
# its whole text.
def type_in_first_field(text):
    return [("key", "Tab"), ("replace", text), ("key", "Return")]


MESSAGES = [
    pytest.param(type_in_first_field("x"), "Information", INPUT_MESSAGE, id="input message"),
    pytest.param([("key", "Tab"), ("replace", "1E308"), ("key", "Tab", "Tab", "Tab", "Tab"),
                  ("replace", "-1E308"), ("key", "Return")], MAIN_TITLE, "Floating point overflow.",
                 id="overflow report"),
    pytest.param([("key", "alt+p"), ("menu", "Programma"), ("key", "p")], MAIN_TITLE,
                 "There is no default printer currently selected.", id="no printer"),
    pytest.param([("key", "alt+d"), ("menu", "Documentatie"), ("key", "s")], "Information",
                 ('De file "slab_off.pdf" kon niet geopend worden. Mischien heeft U niet de Acrobat Reader op Uw '
                  "computer. Deze is gratis te downloaden van de web-site get.adobe.com"),
                 id="document not opened"),
    pytest.param([("key", "alt+i"), ("menu", "Info"), ("key", "b")], "Information",
                 "De web-site kan niet geopend worden.", id="web-site not opened"),
]


@pytest.mark.parametrize("steps,title,text", MESSAGES)
def test_message_stands_above_the_information_window(steps, title, text, start_program, broken_viewer,
                                                     x, a11y, keys):
    # No printer: a print server that is not there. No viewer: one registered that is not there.
    program = start_program(env=dict(broken_viewer, CUPS_SERVER="/nonexistent/cups.sock"))
    main = program.wait_window(MAIN_TITLE, 60)
    x.wait_framed(main)
    about = show_information_window(program, x, a11y, keys, main)

    # Back to the calculator window, as a user clicks on it: the information window stays on top.
    x.activate(main)
    a11y.focused("Standaard slab-off")
    for step, *arguments in steps:
        if step == "key":
            keys.key(*arguments)
        elif step == "replace":
            keys.replace(*arguments)
        else:
            a11y.menu(*arguments)
    box = program.wait_window(title, 60, besides=[main, about])
    assert a11y.message(title)["text"] == text

    def box_above():
        order = [w.id for w in x.stacking()]
        return box.id in order and about.id in order and order.index(box.id) > order.index(about.id)
    wait_until(20, box_above, lambda: "the message is not above the information window; stacking, "
               "bottom first: %s" % stacking_names(x))
    wait_until(20, lambda: x.has_focus(box),
               lambda: "the message has not the focus (focus on 0x%x)" % (x.focus() or 0))
    keys.key("Return")
    wait_until(20, lambda: not x.viewable(box), lambda: "the message stayed")
    assert program.process.running(), program.output()


def test_centred_on_every_showing(start_program, x, a11y, keys):
    program = start_program()
    main = program.wait_window(MAIN_TITLE, 60)
    x.wait_framed(main)

    def centred(about, over):
        a = x.outer_geometry(about)
        return (a.width, a.height) == (367, 354) \
            and (a.x, a.y) == (over.x + (over.width - a.width) // 2, over.y + (over.height - a.height) // 2)

    def show_and_check(when):
        about = show_information_window(program, x, a11y, keys, main)
        over = x.outer_geometry(main)
        wait_until(20, lambda: centred(about, over), lambda: "%s: the information window's frame is %s, "
                   "not centred over the calculator window's %s" % (when, x.outer_geometry(about), over))
        placed = x.outer_geometry(about)
        a11y.focused("OK", window=ABOUT_TITLE)
        keys.key("Return")
        program.wait_no_window(ABOUT_TITLE, 20)
        return placed

    first = show_and_check("first showing")
    assert show_and_check("second showing") == first
    assert show_and_check("third showing") == first

    # The calculator window moved: the next showing centres over its new place.
    before = x.outer_geometry(main)
    main.configure(x=40, y=30)
    x.display.sync()
    wait_until(20, lambda: x.outer_geometry(main) != before,
               lambda: "the calculator window did not move from %s" % (before,))
    moved = show_and_check("after moving the calculator window")
    assert moved != first


def test_goes_and_comes_back_with_the_calculator(start_program, x, a11y, keys):
    """Minimising the calculator window takes the information window along (it does not float alone
    over other programs); restoring the calculator window brings it back, above it."""
    program = start_program()
    main = program.wait_window(MAIN_TITLE, 60)
    x.wait_framed(main)
    about = show_information_window(program, x, a11y, keys, main)
    assert x.transient_for(about) == main.id, "WM_TRANSIENT_FOR is 0x%x, not the calculator window 0x%x" % (
        x.transient_for(about) or 0, main.id)

    def states():
        return "calculator %s, information window %s; showing: %r" % (x.wm_state(main), x.wm_state(about), x.titles())

    x.iconify(main)
    wait_until(20, lambda: x.wm_state(main) == "iconic" and x.wm_state(about) == "iconic" and not x.viewable(about),
               lambda: "after minimising the calculator window: " + states())

    x.activate(main)
    wait_until(20, lambda: x.wm_state(main) == "normal" and x.wm_state(about) == "normal" and x.viewable(about),
               lambda: "after restoring the calculator window: " + states())

    def about_above():
        order = [w.id for w in x.stacking()]
        return main.id in order and about.id in order and order.index(about.id) > order.index(main.id)
    wait_until(20, about_above, lambda: "the information window is not above the calculator window; stacking, "
               "bottom first: %s" % stacking_names(x))
