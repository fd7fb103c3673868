"""What a prescription handed over by link leaves on disk: the browser is closed properly and then
every file of its fresh profile is read.

Handed over by paste (Ctrl+V from the system's clipboard), nothing of it may be written anywhere,
in a normal window too. By link, in a private window nothing. In a normal window the browser keeps
the address it was opened with in its own history (its history list, session, favicons, cache):
that is the browser's, and the README says so and gives the private launch; but the page's own
stores (its service worker's cache, local and session storage, IndexedDB, cookies) must hold
nothing of it. Chromium (its --user-data-dir; --incognito for the private window) and Firefox (its
profile; permanent private browsing for the private window). WebKitGTK's MiniBrowser under its
driver runs in an ephemeral session, normal window or not: its data, cache and configuration
folders are the test's own, and must hold nothing of it.

A file holds the prescription when its bytes hold the link's own text, a name with its value, or
a value as the fields show it, in UTF-8 or UTF-16 (Chromium keeps some strings in UTF-16); the
names alone are no prescription (the page's core holds them). The files are read as they lie,
compressed ones are not unpacked (the page's stores are not compressed)."""

from pathlib import Path

import pytest

from pk_fixtures.browser import (FIREFOX, chromium_missing, firefox_missing, start_chromium, start_webkit,
                                 wait_until, webkit_missing)
from pk_fixtures.page import Page

# Values that nothing but this prescription would write: an odd sphere and axis.
LINK = "od.sph=3.37&od.cyl=-0.62&od.ax=137&od.add=2.12&os.sph=-1.13&os.cyl=0&os.ax=180&os.add=2.12&depth=11"
FILLED = {"ESOD": "3,37", "ECOD": "-0,62", "EAsOD": "137"}
NEEDLES = [LINK, "od.sph=3.37", "3.37&", "od.ax=137", "3,37", "-0,62"]

# The page's own stores, by the path of their folder or file in the profile.
PAGE_STORES = {
    "chromium": ["Service Worker", "Local Storage", "Session Storage", "IndexedDB", "Cookies", "File System",
                 "blob_storage", "WebStorage", "shared_proto_db", "Storage"],
    "firefox": ["storage", "cookies.sqlite", "webappsstore.sqlite", "serviceworker.txt"],
}


def holding(profile):
    """(files read, {file relative to PROFILE: [needles it holds]})."""
    patterns = [(n, n.encode()) for n in NEEDLES] + [(n + " (UTF-16)", n.encode("utf-16-le")) for n in NEEDLES]
    read = 0
    found = {}
    for path in sorted(Path(profile).rglob("*")):
        if not path.is_file() or path.is_symlink():
            continue
        try:
            data = path.read_bytes()
        except OSError:
            continue
        read += 1
        held = [name for name, pattern in patterns if pattern in data]
        if held:
            found[str(path.relative_to(profile))] = held
    return read, found


def in_page_stores(engine, found):
    return {f: held for f, held in found.items()
            if any(f == store or f.startswith(store + "/") or ("/" + store + "/") in "/" + f + "/"
                   for store in PAGE_STORES[engine])}


def handed_over(page, private):
    """The page visited as the practice uses it: opened once (in a normal window its service
    worker starts and takes the page over), then opened again with the link, from another page
    (a navigation that the service worker sees), filled and calculated."""
    page.open()
    page.end_splash()
    page.wait_ready()
    if not private:
        wait_until(60, lambda: page.js("return !!navigator.serviceWorker.controller"),
                   lambda: "no service worker controls the page")
    page.engine.get("about:blank")
    page.engine.get(page.url + "#" + LINK)
    page.end_splash()
    page.wait_ready()
    wait_until(60, lambda: all(page.value(f) == v for f, v in FILLED.items()) and page.current(),
               lambda: "the link did not fill and calculate: %s" % {f: page.value(f) for f in FILLED})
    assert page.js("return location.hash") == ""
    return page


def report(engine, window, read, found):
    print("%s, %s window: %d files read; holding the prescription: %s" % (
        engine, window, read, ", ".join("%s %s" % item for item in found.items()) or "none"))


def start_browser(engine, tmp_path, private):
    """ENGINE's browser with a fresh profile in TMP_PATH/profile, in a private window or not;
    none where it is not installed (the test is skipped)."""
    if engine == "chromium":
        missing = chromium_missing()
        if missing:
            pytest.skip(missing)
        return start_chromium(tmp_path, "nl-NL", ["--incognito"] if private else [], None)
    if engine == "webkit":
        missing = webkit_missing()
        if missing:
            pytest.skip(missing)
        folders = {name: str(tmp_path / "profile" / name) for name in ("XDG_DATA_HOME", "XDG_CACHE_HOME",
                                                                     "XDG_CONFIG_HOME")}
        driver, xserver = start_webkit(tmp_path, "nl-NL", folders)
        quit_driver = driver.quit

        def quit_both():
            try:
                quit_driver()
            finally:
                xserver.stop()
        driver.quit = quit_both
        return driver
    missing = firefox_missing()
    if missing:
        pytest.skip(missing)
    from pk_fixtures.firefox import Firefox
    return Firefox(FIREFOX, "nl-NL", tmp_path / "profile", tmp_path / "firefox-driver.log", private=private)


@pytest.mark.parametrize("engine", ["chromium", "firefox"])
@pytest.mark.parametrize("private", [False, True], ids=["normal", "private"])
def test_profile_after_a_link(tmp_path, server, engine, private):
    browser = start_browser(engine, tmp_path, private)
    try:
        handed_over(Page(browser, server.url), private)
    finally:
        browser.quit()
    read, found = holding(tmp_path / "profile")
    report(engine, "private" if private else "normal", read, found)
    assert read > 0
    if private:
        assert found == {}
    else:
        assert in_page_stores(engine, found) == {}


# Puts ARGUMENTS[0] on the system's clipboard from a text box of the test's own (Ctrl+C follows),
# which then goes.
COPY_FROM_PROBE = """
const probe = document.createElement('textarea');
probe.id = 'probe';
probe.value = arguments[0];
document.body.append(probe);
probe.focus();
probe.select();"""


@pytest.mark.parametrize("engine", ["chromium", "firefox"])
def test_profile_after_a_paste(tmp_path, server, engine):
    browser = start_browser(engine, tmp_path, False)
    try:
        page = Page(browser, server.url)
        page.open()
        page.end_splash()
        page.wait_ready()
        page.js(COPY_FROM_PROBE, LINK)
        page.engine.chord("Control", "c")
        page.js("document.getElementById('probe').remove()")
        page.focus("RB1")
        page.engine.chord("Control", "v")
        wait_until(60, lambda: all(page.value(f) == v for f, v in FILLED.items()) and page.current(),
                   lambda: "the paste did not fill and calculate: %s" % {f: page.value(f) for f in FILLED})
    finally:
        browser.quit()
    read, found = holding(tmp_path / "profile")
    report(engine, "normal, pasted", read, found)
    assert read > 0
    assert found == {}


def test_webkit_folders_after_a_link(tmp_path, server):
    browser = start_browser("webkit", tmp_path, False)
    try:
        handed_over(Page(browser, server.url), True)  # (its service worker is not waited for)
    finally:
        browser.quit()
    read, found = holding(tmp_path / "profile")
    report("webkit", "normal", read, found)
    assert found == {}
