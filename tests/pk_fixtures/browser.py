"""The plugin of the browser edition's tests: the built site served on 127.0.0.1, headless
Chromium (Debian's chromium and chromium-driver, through python3-selenium) with a profile of its
own, and the page in it (Page).

Settings are fixtures, changed by overriding or parametrizing:
  browser_language   the browser's language ("nl-NL"): --lang and intl.accept_languages
  browser_flags      extra Chromium flags (--force-renderer-accessibility for a screen reader)
  browser_desktop    None (headless), or a Desktop of pk_fixtures.desktop whose X server shows
                     the browser's window and whose accessibility bus carries its page
  browser_page_load  "normal": a navigation returns once the page has loaded; "none": at once
                     (for a page whose load is held back on purpose)
"""

import functools
import http.server
import os
import shutil
import threading
from pathlib import Path

import pytest

from pk_fixtures.waiting import wait_until  # noqa: F401 (for the page's tests)

pytest_plugins = ["pk_fixtures.ctest_status"]

ROOT = Path(__file__).resolve().parent.parent.parent
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FLAGS = ["--no-sandbox", "--disable-gpu", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-dev-shm-usage",
         "--window-size=800,700"]


def pytest_addoption(parser):
    parser.addoption("--site", default=os.environ.get("PK_WEB_SITE", str(ROOT / "build" / "web")),
                     help="the built site, build/web (default: $PK_WEB_SITE)")
    parser.addoption("--native-texts", default=os.environ.get("PK_CORE_TEXTS"),
                     help="the native pk_core_texts, for the exactness test")
    parser.addoption("--output", default=os.environ.get("PK_OUTPUT"),
                     help="folder for screenshots (default: $PK_OUTPUT, else none are kept)")


@pytest.fixture
def site(request):
    folder = Path(request.config.getoption("--site")).resolve()
    if not (folder / "index.html").exists():
        pytest.fail("no site in %s: build it with make web" % folder)
    return folder


class Server:
    """The site on 127.0.0.1 (a free port), served from a thread of the test."""

    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    def __init__(self, folder):
        handler = functools.partial(Server.Handler, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.running = True

    def stop(self):
        if self.running:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.running = False


@pytest.fixture
def server(site):
    s = Server(site)
    yield s
    s.stop()


@pytest.fixture
def browser_language():
    return "nl-NL"


@pytest.fixture
def browser_flags():
    return []


@pytest.fixture
def browser_desktop():
    return None


@pytest.fixture
def browser_page_load():
    return "normal"


def chromium_missing():
    for path in (CHROMIUM, CHROMEDRIVER):
        if not os.access(path, os.X_OK):
            return "%s is not installed" % path
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium is not installed"
    return None


@pytest.fixture
def browser(tmp_path, browser_language, browser_flags, browser_desktop, browser_page_load):
    """Chromium with a fresh profile, in BROWSER_LANGUAGE: headless, or in a window on
    BROWSER_DESKTOP."""
    missing = chromium_missing()
    if missing:
        pytest.skip(missing)
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    shown = ["--headless"] if browser_desktop is None else []
    for flag in shown + FLAGS + ["--user-data-dir=%s" % (tmp_path / "profile"), "--lang=%s" % browser_language] + \
            list(browser_flags):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"intl.accept_languages": browser_language})
    options.page_load_strategy = browser_page_load
    env = None if browser_desktop is None else browser_desktop.environment()
    service = Service(CHROMEDRIVER, log_path=str(tmp_path / "chromedriver.log"), env=env)
    driver = webdriver.Chrome(service=service, options=options)
    yield driver
    driver.quit()


@pytest.fixture
def output_dir(request):
    given = request.config.getoption("--output")
    if not given:
        return None
    folder = Path(given)
    folder.mkdir(parents=True, exist_ok=True)
    return folder


@pytest.fixture
def page(browser, server):
    """The page loaded and past its splash (a key ends it), ready to type."""
    from pk_fixtures.page import Page
    p = Page(browser, server.url)
    p.open()
    p.end_splash()
    p.wait_ready()
    return p
