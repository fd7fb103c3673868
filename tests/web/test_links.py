"""A link that carries the prescription in the page's address, after '#' (which a browser never
sends to a server): the page fills the fields through the form and calculates, or says what it
could not read; the address keeps no fragment afterwards, and the server sees nothing but the
page's own files. The rows (tests/behaviour/links.py) are the desktop's too; each engine reads
them all in one browser, the page loaded again for each. The practice software opens the next
client's link in the same tab: a link after a link (the same page with another fragment, which
the page takes without loading again, or with another query, which loads it) is read as the
first, its values shown and calculated; one that cannot be read leaves the values before it."""

import urllib.parse

import pytest

from behaviour.links import FIELDS, LINK_ROWS, START_FIELDS as START_TEXTS
from pk_fixtures.browser import Server, every_engine, wait_until
from pk_fixtures.page import Page


class Recording(Server.Handler):
    """Keeps the path of every request."""
    paths = []

    def do_GET(self):
        Recording.paths.append(self.path)
        super().do_GET()


@pytest.fixture
def recording_server(site):
    Recording.paths = []
    s = Server(site, Recording)
    yield s
    s.stop()


def shown(page):
    return {
        "fields": tuple(page.value(name) for name in FIELDS),
        "kind": page.js("return document.querySelector('input[name=kind]:checked').id"),
        "results": page.results(),
        "current": page.current(),
        "message": page.message(),
        "notes": tuple(page.js("return [...document.querySelectorAll('#LNotes > p')].map(p => p.textContent)")),
        "flagged": tuple(page.js("return [...document.querySelectorAll('.field.flagged')].map(f => f.id)")),
    }


@every_engine
def test_a_link_fills_the_page_and_leaves_no_trace(browser, recording_server, site):
    page = Page(browser, recording_server.url)
    wrong = {}
    for number, row in enumerate(LINK_ROWS):
        address = "%sindex.html?row=%d" % (recording_server.url, number)
        page.engine.get(address + "#" + row.link)
        page.end_splash()
        page.wait_ready()
        if row.message:
            page.wait_message()
        else:
            wait_until(30, page.current, lambda: "%s: the result was not calculated" % row.name)
        got = shown(page)
        expected = {"fields": row.fields, "kind": row.kind, "results": row.results, "current": row.current,
                    "message": row.message, "notes": row.notes, "flagged": row.flagged}
        if got != expected:
            wrong[row.name] = (got, expected)
        if row.notes:  # and said, politely, once the advice is
            said = wait_until(30, lambda: page.js("return document.getElementById('NoteSpoken').textContent"),
                              lambda: "%s: the notes were not said" % row.name)
            if said.strip("\u00a0") != " ".join(row.notes):
                wrong[row.name + " said"] = (said, row.notes)
        # The prescription is gone from the address bar and from the history entry.
        href = page.js("return location.href")
        if href != address:
            wrong[row.name + " address"] = (href, address)
        if row.message:
            page.click("MessageOK")
            page.wait_no_message()
            if row.focus:
                wait_until(30, lambda: page.focused() == row.focus,
                           lambda: "%s: the focus is on %s, not %s" % (row.name, page.focused(), row.focus))
    assert not wrong, "shown (got, expected): %r" % wrong
    # Nothing but the page's own files was asked for: no prescription reached the server.
    files = {p.name for p in site.rglob("*") if p.is_file()}
    asked = {urllib.parse.unquote(urllib.parse.urlsplit(p).path).lstrip("/") for p in Recording.paths}
    assert asked <= files | {""}, asked - files  # "": the page itself, as the service worker keeps it
    assert not any("sph" in p or "depth" in p for p in Recording.paths), Recording.paths


ROWS = {row.name: row for row in LINK_ROWS}
# Links opened one after another in the same tab: how the address changes ("fragment": the same
# page with another part after '#'; "query": another query, the page loaded again) and the row
# whose link it is; before "typed" the user types a value in a field, which the link overwrites.
LINKS_IN_A_ROW = [
    ("query", "practice_record"),
    ("fragment", "values_no_prescription_has"),
    ("fragment", "an_unknown_name"),
    ("fragment", "practice_record_kind_both"),
    ("typed", "practice_record_kind_both"),
    ("query", "values_no_prescription_has"),
    ("fragment", "exactly_the_longest"),
    ("fragment", "one_past_the_longest"),
    ("typed", "practice_record"),
]


@every_engine
def test_a_link_after_a_link(browser, server):
    page = Page(browser, server.url)
    before = None  # what the page showed after the link before
    wrong = {}
    for step, (how, name) in enumerate(LINKS_IN_A_ROW):
        row = ROWS[name]
        label = "%d %s %s" % (step, how, name)
        if how == "query":
            address = "%sindex.html?client=%d" % (server.url, step)
        elif how == "typed":
            page.type("ESOD", "4")
            wait_until(30, lambda: not page.current(), lambda: "%s: the result did not grey" % label)
        page.js("window.pkSamePage = true")
        page.engine.get(address + "#" + row.link)
        if how == "query":
            page.end_splash()
            page.wait_ready()
        elif not page.js("return window.pkSamePage === true"):
            wrong[label + " loaded again"] = True
        expected = {"fields": row.fields, "kind": row.kind, "results": row.results, "current": row.current,
                    "message": row.message, "notes": row.notes, "flagged": row.flagged}
        if row.message and row.fields == START_TEXTS and before is not None:
            # Nothing filled in or calculated: the values and the result of the link before stay.
            expected = {**before, "message": row.message}
        # (The link before may have shown the same field texts: the whole page is waited on.)
        try:
            wait_until(30, lambda: shown(page) == expected, lambda: (shown(page), expected))
        except AssertionError as e:
            wrong[label] = str(e)
            break  # the links after it start from what it left
        href = page.js("return location.href")
        if href != address:
            wrong[label + " address"] = (href, address)
        if row.message:
            page.click("MessageOK")
            page.wait_no_message()
        before = {**expected, "message": None}
    assert not wrong, "shown (got, expected): %r" % wrong
