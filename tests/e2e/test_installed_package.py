"""The program as the Debian package installs it, on a desktop: started by its desktop entry's
command, it shows its window and opens, through the desktop's registered programs, its documents
from beside itself (/usr/lib/prismakompas, reached through the /usr/bin link), its maker's
web-site and a new e-mail. Run by autopkgtest (debian/tests/installed-program) against the
installed package, on a system installed without Recommends: what the program needs to show its
window and to hand over a PDF file must be in the package's Depends."""

import os
import shutil
from pathlib import Path

import pytest

from pk_fixtures.program import MAIN_TITLE

DESKTOP_ENTRY = Path("/usr/share/applications/example.brennomar.PrismaKompas.desktop")
PROGRAM_FOLDER = Path("/usr/lib/prismakompas")


def entry_command():
    exec_lines = [line[len("Exec="):] for line in DESKTOP_ENTRY.read_text().splitlines()
                  if line.startswith("Exec=")]
    assert len(exec_lines) == 1, exec_lines
    return exec_lines[0].split()[0]


# Each row: the menu's access key, the menu's name, the item's access key, what the desktop is
# asked to open.
OPENED = [
    pytest.param("alt+d", "Documentatie", "s", "/usr/lib/prismakompas/slab_off.pdf", id="slab_off_document"),
    pytest.param("alt+d", "Documentatie", "r", "/usr/lib/prismakompas/Richtlijnen onderzoek Slab off.pdf",
                 id="document_with_blanks_in_its_name"),
    pytest.param("alt+i", "Info", "b", "http://www.brennomar.example/", id="web_site"),
    pytest.param("alt+i", "Info", "e", "mailto:info@brennomar.example", id="e_mail"),
]


@pytest.mark.parametrize("menu_key, menu, item_key, expected", OPENED)
def test_installed_program_opens(program_path, start_program, fake_viewer, x, a11y, keys,
                                 menu_key, menu, item_key, expected):
    # The program is given as the link on the path; the real file is the one in the package's folder.
    assert Path(os.path.realpath(program_path)) == PROGRAM_FOLDER / "prismakompas", program_path
    command = entry_command()
    assert shutil.which(command) == "/usr/bin/prismakompas", command

    program = start_program(env=fake_viewer.env, cwd="/", program=command)
    main = program.wait_window(MAIN_TITLE, 60)
    # The window is the installed program's, under the program's name.
    assert x.net_wm_name(main) == "PrismaKompas"
    assert os.path.realpath("/proc/%d/exe" % x.pid(main)) == "/usr/lib/prismakompas/prismakompas"
    x.activate(main)
    a11y.focused("Standaard slab-off")
    keys.key(menu_key)
    a11y.menu(menu)
    keys.key(item_key)
    assert fake_viewer.opened() == expected
