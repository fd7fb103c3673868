"""The program as the Debian package installs it, on a desktop: started by its desktop entry's
command, it shows its window and opens its document from beside itself (/usr/lib/prismakompas,
reached through the /usr/bin link) with the desktop's registered viewer. Run by
tests/package/InstallPackage.sh between installing and purging the package, with
--program /usr/bin/prismakompas."""

import os
import shutil
from pathlib import Path

from pk_fixtures.program import MAIN_TITLE

DESKTOP_ENTRY = Path("/usr/share/applications/example.brennomar.PrismaKompas.desktop")
PROGRAM_FOLDER = Path("/usr/lib/prismakompas")


def entry_command():
    exec_lines = [line[len("Exec="):] for line in DESKTOP_ENTRY.read_text().splitlines()
                  if line.startswith("Exec=")]
    assert len(exec_lines) == 1, exec_lines
    return exec_lines[0].split()[0]


def test_installed_program_opens_its_document(program_path, start_program, fake_viewer, x, a11y, keys):
    # The program is given as the link on the path; the real file is the one in the package's folder.
    assert Path(os.path.realpath(program_path)) == PROGRAM_FOLDER / "prismakompas", program_path
    command = entry_command()
    assert shutil.which(command) == "/usr/bin/prismakompas", command

    program = start_program(env=fake_viewer.env, cwd="/", program=command)
    main = program.wait_window(MAIN_TITLE, 60)
    x.activate(main)
    a11y.focused("Standaard slab-off")
    keys.key("alt+d")
    a11y.menu("Documentatie")
    keys.key("s")
    assert fake_viewer.opened() == str(PROGRAM_FOLDER / "slab_off.pdf")
