"""Printing as an optician meets it on a desktop, to a cups-pdf queue of the test's own made the
default: Print with a greyed result first calculates, so the page shows the prescription on screen
with its own result; a prescription that is not a number gives the input message and no print
dialog."""

import subprocess

from behaviour.table import INPUT_MESSAGE
from pk_fixtures.program import MAIN_TITLE
from pk_fixtures.waiting import stays_absent
from pk_fixtures.xwindows import wait_until

# The comment line on the page read at 96 dpi (the window's client area from the page's corner):
# "Geen commentaar" is 40 to 150 pixels wide; the old, long comment is wider.
COMMENT = ["-crop", "340x18+115+445", "+repage", "-colorspace", "gray"]


def magick(page, *operations):
    r = subprocess.run(["convert", str(page)] + COMMENT + list(operations) + ["info:"],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    assert r.returncode == 0, r.stdout.decode()
    return r.stdout.decode().strip()


def test_print_calculates_first(calculator, cups_pdf_queue, x, a11y, keys, shared_dir):
    program, main = calculator.program, calculator.window
    keys.key("Tab")
    a11y.focused("Sferische sterkte OD")
    keys.key("Return")
    a11y.wait({"Slab-off OS": "0,0"}, enabled=True)

    # A prescription typed after the last calculation greys the result; Print calculates first.
    keys.replace("3")
    a11y.wait({"Slab-off OS": "0,0"}, enabled=False)
    keys.key("alt+p")
    a11y.menu("Programma")
    keys.key("p")
    dialog = program.wait_window("Afdrukken", 60)
    # Behind the dialog the new result stands, drawn normally.
    a11y.wait({"Slab-off OS": "3,0", "Commentaar": "Geen commentaar"}, enabled=True)
    x.activate(dialog)
    keys.key("Return")

    # Other programs on this machine may print to PDF files too: the page is the file of the job
    # our own queue completed.
    jobs = wait_until(90, cups_pdf_queue.completed_jobs, lambda: "the queue completed no job")
    page = cups_pdf_queue.job_file(jobs[0])
    # The queue rasterises the page, so it is read as a picture.
    png = shared_dir / "page"
    subprocess.run(["pdftoppm", "-r", "96", "-png", "-singlefile", str(page), str(png)], check=True, timeout=120)
    extent = magick(png.with_suffix(".png"), "-threshold", "60%", "-negate", "-format", "%@")
    darkest = int(magick(png.with_suffix(".png"), "-format", "%[fx:round(minima*100)]"))
    width = int(extent.split("x")[0])
    assert 40 < width < 150, "the printed comment is %d pixels wide, not 'Geen commentaar'" % width
    assert darkest < 30, "the printed comment is greyed (darkest %d %%)" % darkest

    # Not a number: the input message, and no print dialog.
    x.activate(main)
    a11y.focused("Sferische sterkte OD")
    keys.replace("3.5")
    keys.key("alt+p")
    a11y.menu("Programma")
    keys.key("p")
    program.wait_window("Information", 30)
    assert a11y.message("Information")["text"] == INPUT_MESSAGE
    assert not x.windows("Afdrukken"), "the print dialog opened"
    keys.key("Return")
    program.wait_no_window("Information", 20)
    a11y.wait({"Commentaar": "Geen commentaar"}, enabled=False)
    # Print ended there: no dialog follows the message, over a span.
    x.activate(main)
    a11y.focused("Sferische sterkte OD")
    stays_absent(lambda: x.windows("Afdrukken"), lambda found: "the print dialog opened: %s" % (found,))
    assert x.windows(MAIN_TITLE)
    # One print, one job: the wait above ended at the first job the queue completed; any second
    # one (a copy too many, a print without its dialog) has had the time since to reach the queue.
    assert cups_pdf_queue.all_jobs() == jobs[:1], "the queue was given jobs %s" % cups_pdf_queue.all_jobs()
