"""The plugin of the browser edition's tests: the built site served on 127.0.0.1, a browser with a
profile of its own, and the page in it (Page). Three engines, each from Debian:
  chromium  headless Chromium (chromium, chromium-driver) through python3-selenium
  webkit    WebKitGTK's MiniBrowser (webkit2gtk-driver's WebKitWebDriver) through python3-selenium,
            in a window on an Xvfb of the test's own (WebKitGTK has no headless mode)
  firefox   headless Firefox ESR (firefox-esr) over WebDriver BiDi by npm's puppeteer-core,
            through a small Node driver (pk_fixtures.firefox)
A test runs in Chromium unless it asks for others: `@every_engine` parametrizes browser_engine
with the three (ids chromium, webkit, firefox). Without an engine its tests are skipped.

Settings are fixtures, changed by overriding or parametrizing:
  browser_engine     "chromium" (default), "webkit" or "firefox"
  browser_language   the browser's language ("nl-NL"): Chromium's --lang and intl.accept_languages,
                     WebKit's LANG (the C library locale must be generated), Firefox's
                     intl.accept_languages
  browser_flags      extra Chromium flags (--force-renderer-accessibility for a screen reader)
  browser_desktop    None (headless), or a Desktop of pk_fixtures.desktop whose X server shows
                     Chromium's window and whose accessibility bus carries its page
"""

import functools
import http.server
import os
import shutil
import threading
from pathlib import Path

import pytest

from pk_fixtures.waiting import wait_until  # noqa: F401 (for the page's tests)

pytest_plugins = ["pk_fixtures.ctest_status", "pk_fixtures.options"]

ROOT = Path(__file__).resolve().parent.parent.parent
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WEBKITDRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/%s/webkit2gtk-4.1/MiniBrowser"
FIREFOX = "/usr/bin/firefox-esr"
ENGINES = ["chromium", "webkit", "firefox"]
# The tests meant for every engine.
every_engine = pytest.mark.parametrize("browser_engine", ENGINES)
FLAGS = ["--no-sandbox", "--disable-gpu", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-dev-shm-usage",
         "--window-size=800,700"]


@pytest.fixture
def site(request):
    folder = Path(request.config.getoption("--site") or ROOT / "build" / "web").resolve()
    if not (folder / "index.html").exists():
        pytest.fail("no site in %s: build it with make web" % folder)
    return folder


class Server:
    """The site on 127.0.0.1 (a free port), served from a thread of the test."""

    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    def __init__(self, folder, handler=Handler):
        """HANDLER: Server.Handler, or a class derived from it."""
        handler = functools.partial(handler, directory=str(folder))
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
def browser_engine():
    return "chromium"


def selenium_missing():
    try:
        import selenium  # noqa: F401
    except ImportError:
        return "python3-selenium is not installed"
    return None


def executables_missing(*paths):
    for path in paths:
        if not os.access(path, os.X_OK):
            return "%s is not installed" % path
    return None


def chromium_missing():
    return executables_missing(CHROMIUM, CHROMEDRIVER) or selenium_missing()


def minibrowser():
    import sysconfig
    return MINIBROWSER % (sysconfig.get_config_var("MULTIARCH") or "x86_64-linux-gnu")


def webkit_missing():
    return executables_missing(WEBKITDRIVER, minibrowser(), shutil.which("Xvfb") or "Xvfb") or selenium_missing()


def firefox_missing():
    from pk_fixtures.firefox import NODE, PUPPETEER
    if not PUPPETEER.exists():
        return "puppeteer-core is not installed (npm ci in the project's folder)"
    return executables_missing(FIREFOX, NODE)


def start_chromium(tmp_path, language, flags, desktop):
    """Chromium with a fresh profile, in LANGUAGE: headless, or in a window on DESKTOP."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    shown = ["--headless"] if desktop is None else []
    for flag in shown + FLAGS + ["--user-data-dir=%s" % (tmp_path / "profile"), "--lang=%s" % language] + \
            list(flags):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    env = None if desktop is None else desktop.environment()
    service = Service(CHROMEDRIVER, log_path=str(tmp_path / "chromedriver.log"), env=env)
    return webdriver.Chrome(service=service, options=options)


def c_locale(language):
    """The C library locale of a browser language: "nl-NL" is nl_NL.UTF-8."""
    return language.replace("-", "_") + ".UTF-8"


def locale_generated(name):
    import subprocess
    wanted = name.lower().replace("utf-8", "utf8")
    listed = subprocess.run(["locale", "-a"], stdout=subprocess.PIPE, text=True).stdout.lower().split()
    return wanted in listed


def start_webkit(tmp_path, language, environment=None):
    """MiniBrowser on an Xvfb of its own, in LANGUAGE (WebKitGTK takes it from LANG), with the
    variables of ENVIRONMENT besides. Returns the driver and the X server, which the caller stops
    after the driver."""
    from selenium.webdriver.remote.webdriver import WebDriver
    from selenium.webdriver.webkitgtk.options import Options
    from selenium.webdriver.webkitgtk.service import Service
    from pk_fixtures.desktop import Screen, XServer
    locale = c_locale(language)
    if not locale_generated(locale):
        pytest.fail("the locale %s is not generated (scripts/install-deps test generates it): WebKit "
                    "would fall back to en-US" % locale)

    class WebKit(WebDriver):
        def __init__(self, service, options):
            self.service = service
            service.start()
            try:
                super().__init__(command_executor=service.service_url, options=options)
            except Exception:
                service.stop()
                raise
            self._is_remote = False

        def quit(self):
            try:
                super().quit()
            finally:
                self.service.stop()

    xserver = XServer(Screen(1280, 1024), tmp_path)
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k not in ("LANGUAGE",)}
    env.update(DISPLAY=xserver.display, LANG=locale, **(environment or {}))
    options = Options()
    options.binary_location = minibrowser()
    options.add_argument("--automation")
    try:
        driver = WebKit(Service(WEBKITDRIVER, log_path=str(tmp_path / "webkitdriver.log"), env=env), options)
    except Exception:
        xserver.stop()
        raise
    return driver, xserver


@pytest.fixture
def browser(tmp_path, browser_engine, browser_language, browser_flags, browser_desktop):
    """The browser of BROWSER_ENGINE with a fresh profile, in BROWSER_LANGUAGE: a Selenium
    driver (Chromium, WebKit) or pk_fixtures.firefox.Firefox."""
    missing = {"chromium": chromium_missing, "webkit": webkit_missing, "firefox": firefox_missing}[browser_engine]()
    if missing:
        pytest.skip(missing)
    if browser_engine == "chromium":
        driver = start_chromium(tmp_path, browser_language, browser_flags, browser_desktop)
        yield driver
        driver.quit()
    elif browser_engine == "webkit":
        driver, xserver = start_webkit(tmp_path, browser_language)
        yield driver
        try:
            driver.quit()
        finally:
            xserver.stop()
    else:
        from pk_fixtures.firefox import Firefox
        firefox = Firefox(FIREFOX, browser_language, tmp_path / "profile", tmp_path / "firefox-driver.log")
        yield firefox
        firefox.quit()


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
