"""The page as a user meets it in the browser, in any of the three engines: keys and clicks in,
the controls read back by the names of the window's layout (ESOD, LSlabOD, Button1 ...).

Page(browser, url) takes what the browser fixture gives: a Selenium driver (Chromium, WebKit) or
pk_fixtures.firefox.Firefox (puppeteer-core). Scripts are written as for Selenium's
execute_script: a function body, its arguments in `arguments`. `page.driver` is the browser
itself, for a test that needs one engine's own means (Chromium's DevTools, windows, pictures)."""

from pk_fixtures.waiting import wait_until

from behaviour.table import RESULT_LABELS
# Key names as the tests write them: WebDriver's key codes (Selenium) and puppeteer's key names.
KEYS = {"Enter": ("\ue007", "Enter"), "Escape": ("\ue00c", "Escape"), "Tab": ("\ue004", "Tab"),
        "Down": ("\ue015", "ArrowDown"), "Up": ("\ue013", "ArrowUp"), "Left": ("\ue012", "ArrowLeft"),
        "Right": ("\ue014", "ArrowRight"), "F10": ("\ue03a", "F10"), "Backspace": ("\ue003", "Backspace"),
        "Space": ("\ue00d", " "), "KeypadDecimal": ("\ue028", "NumpadDecimal"), "Home": ("\ue011", "Home"),
        "End": ("\ue010", "End")}
MODIFIERS = {"Control": ("\ue009", "Control"), "Alt": ("\ue00a", "Alt")}

# Switches the page's style sheets to what a print uses, where the engine cannot be told to show
# print media: each media rule and <link media> is rewritten to match as it would on paper (a
# query for print or all keeps its features, one for another medium matches nothing), and
# switched back by running it again with `arguments[0]` false. Chromium checks it against its
# own print media (tests/web/test_print_style.py). Rules without a media query apply
# on paper too and stay as they are.
PRINT_STYLE_SHEETS = r"""
const on = arguments[0];
const onPaper = (text) => text.split(',').map((query) => query.trim()).map((query) => {
  const m = /^(only\s+|not\s+)?(all|print|screen|speech)?\s*(and\s+)?(.*)$/i.exec(query);
  const negated = (m[1] || '').trim().toLowerCase() === 'not';
  const type = (m[2] || 'all').toLowerCase();
  const features = m[4] || '';
  const typeMatches = (type === 'all' || type === 'print') !== negated;
  if (!typeMatches) return 'not all';
  if (negated) return features ? 'not all' : 'all';  // "not screen and (f)" is left out: none here
  return features ? 'all and ' + features : 'all';
}).join(', ');
// The screen's media texts, kept beside their lists (a list may lose a property set on it).
const kept = window.__pkScreenMedia || (window.__pkScreenMedia = []);
const rewrite = (media) => {
  if (on) {
    kept.push([media, media.mediaText]);
    media.mediaText = onPaper(media.mediaText) || 'all';
  }
};
const visit = (rules) => {
  for (const rule of rules) {
    if (rule.media && rule.cssRules) rewrite(rule.media);
    if (rule.cssRules) visit(rule.cssRules);
  }
};
if (on) {
  for (const sheet of document.styleSheets) {
    if (sheet.media && sheet.media.mediaText) rewrite(sheet.media);
    visit(sheet.cssRules);
  }
} else {
  for (const [media, text] of kept.splice(0)) media.mediaText = text;
}
"""


# The paper sizes a practice prints on, in inches (A4 is 210 x 297 mm).
PAPER_INCHES = {"A4": (210 / 25.4, 297 / 25.4), "Letter": (8.5, 11.0)}

# The result area as a print of the worked example reads, whole (its words in their order).
RESULT_ON_PAPER = ("Slab-off OD: 0,0 \u0394 base up Slab-off OS: 3,0 \u0394 base up Commentaar: "
                   "Geen commentaar")


def result_area_on_paper(text):
    """The words of a printed page's result area, from the PDF's text: after its heading
    "Resultaat", before the status bar's "Brennomar BV"; the button "Slab-off berekenen", which
    stands beside the area in one engine's layout and above it in another's, left out."""
    words = text.split()
    assert words.count("Resultaat") == 1 and words.count("BV") == 1, text
    area = " ".join(words[words.index("Resultaat") + 1:words.index("BV") - 1])
    return area.replace("Slab-off berekenen", "", 1).replace("  ", " ").strip()


class SeleniumEngine:
    """Chromium and WebKit, through Selenium's WebDriver."""

    def __init__(self, driver, name):
        self.driver = driver
        self.name = name

    def get(self, url):
        self.driver.get(url)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def js_async(self, script, *args, timeout=180):
        self.driver.set_script_timeout(timeout)
        return self.driver.execute_async_script(script, *args)

    def keys(self, names):
        from selenium.webdriver.common.action_chains import ActionChains
        chain = ActionChains(self.driver)
        for name in names:
            chain.send_keys(KEYS[name][0] if name in KEYS else name)
        chain.perform()

    def chord(self, modifier, key):
        from selenium.webdriver.common.action_chains import ActionChains
        code = MODIFIERS[modifier][0]
        ActionChains(self.driver).key_down(code).send_keys(key).key_up(code).perform()

    def click(self, name):
        from selenium.webdriver.common.by import By
        self.driver.find_element(By.ID, name).click()

    def hover(self, name):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        ActionChains(self.driver).move_to_element(self.driver.find_element(By.ID, name)).perform()

    def console(self):
        if self.name != "chromium":
            return []  # WebKitWebDriver keeps no browser log
        try:
            return [e["message"] for e in self.driver.get_log("browser")]
        except Exception:
            return []

    def print_pdf(self, paper=None):
        if self.name != "chromium":
            return None  # WebKitWebDriver has no print command
        import base64
        size = {}
        if paper:
            width, height = PAPER_INCHES[paper]
            size = {"paperWidth": width, "paperHeight": height}
        return base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": True, **size})["data"])

    def emulate_print(self, on):
        if self.name != "chromium":
            return False
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print" if on else ""})
        return True


class PuppeteerEngine:
    """Firefox, through puppeteer-core (pk_fixtures.firefox)."""

    name = "firefox"

    def __init__(self, firefox):
        self.driver = firefox

    def get(self, url):
        self.driver.get(url)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def js_async(self, script, *args, timeout=180):
        return self.driver.execute_async_script(script, *args, timeout=timeout)

    def keys(self, names):
        self.driver.keys([{"press": KEYS[name][1]} if name in KEYS else {"type": name} for name in names])

    def chord(self, modifier, key):
        self.driver.keys([{"chord": [MODIFIERS[modifier][1], key]}])

    def click(self, name):
        self.driver.click("#" + name)

    def hover(self, name):
        self.driver.hover("#" + name)

    def console(self):
        return self.driver.console()

    def print_pdf(self, paper=None):
        return self.driver.print_pdf(paper)

    def emulate_print(self, on):
        return self.driver.emulate_media("print" if on else None)


def engine_of(browser):
    from pk_fixtures.firefox import Firefox
    if isinstance(browser, Firefox):
        return PuppeteerEngine(browser)
    return SeleniumEngine(browser, "webkit" if browser.capabilities.get("browserName") == "MiniBrowser"
                          else "chromium")


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url
        self.last_field = None
        self.engine = engine_of(driver)

    @property
    def engine_name(self):
        """"chromium", "webkit" or "firefox"."""
        return self.engine.name

    def open(self):
        self.engine.get(self.url)

    def each_afresh(self, rows, run, name=lambda row: row.name):
        """RUN(row) for each row on the page loaded afresh and past its splash (the first row on
        the page as the fixture left it), in one browser: a browser's start costs more than a
        row. Every row runs; the rows that failed are told together, by NAME."""
        wrong = {}
        for number, row in enumerate(rows):
            if number > 0:
                self.open()
                self.end_splash()
                self.wait_ready()
            try:
                run(row)
            except AssertionError as e:
                wrong[name(row)] = str(e) or repr(e)
        assert not wrong, "\n".join("%s: %s" % item for item in wrong.items())

    def js(self, script, *args):
        return self.engine.js(script, *args)

    def js_async(self, script, *args, timeout=180):
        """SCRIPT with a callback as its last argument, which gives the value."""
        return self.engine.js_async(script, *args, timeout=timeout)

    def end_splash(self):
        """A key ends the splash, once the page listens (the core loaded)."""
        wait_until(30, lambda: self.js("return !document.getElementById('FIntro').hidden || "
                                       "document.documentElement.dataset.ready === 'true'"),
                   lambda: "no splash")
        if self.js("return document.documentElement.dataset.ready") != "true":
            self.keys("x")

    def wait_ready(self, timeout=30):
        wait_until(timeout, lambda: self.js("return document.documentElement.dataset.ready === 'true'"),
                   lambda: "the page is not ready; console: %s" % self.console())

    def console(self):
        """What the page wrote to the console (Chromium, Firefox; WebKit keeps none)."""
        return self.engine.console()

    # -- keys -------------------------------------------------------------------------------

    def keys(self, *names):
        """Keys as a user presses them, to the focused control: names from KEYS, or text."""
        self.engine.keys(names)

    def alt(self, letter):
        self.engine.chord("Alt", letter)

    def focus(self, name):
        self.js("document.getElementById(arguments[0]).focus()", name)
        wait_until(60, lambda: self.focused() == name, lambda: "%s has no focus" % name)

    def type(self, field, text):
        """Replaces FIELD's text by TEXT, typed."""
        self.focus(field)
        self.engine.chord("Control", "a")
        self.keys(text if text else "Backspace")
        self.last_field = field

    def click(self, name):
        self.engine.click(name)

    def hover(self, name):
        """The mouse moved onto NAME's middle, no button pressed."""
        self.engine.hover(name)

    def choose_kind(self, kind):
        self.click("RB%d" % (kind + 1))

    # -- reading ----------------------------------------------------------------------------

    def focused(self):
        return self.js("return document.activeElement ? document.activeElement.id : null")

    def text(self, name):
        return self.js("return document.getElementById(arguments[0]).textContent", name)

    def value(self, name):
        return self.js("return document.getElementById(arguments[0]).value", name)

    def attribute(self, name, attribute):
        return self.js("return document.getElementById(arguments[0]).getAttribute(arguments[1])", name, attribute)

    def results(self):
        return tuple(self.text(name) for name in RESULT_LABELS)

    def current(self):
        greyed = self.js("return Array.from(document.querySelectorAll('.result')).map("
                         "e => e.classList.contains('stale'))")
        assert len(set(greyed)) == 1, "the result labels disagree on being greyed: %s" % greyed
        return not greyed[0]

    def message(self):
        """(title, text) of the message that shows, or None."""
        if not self.js("return document.getElementById('Message').open"):
            return None
        return (self.text("MessageTitle"), self.text("MessageText"))

    def wait_message(self, timeout=60):
        return wait_until(timeout, self.message, lambda: "no message shows")

    def wait_no_message(self, timeout=60):
        wait_until(timeout, lambda: self.message() is None, lambda: "the message %r still shows" % (self.message(),))

    def about_open(self):
        return self.js("return document.getElementById('FAbout').open")

    def open_menu(self):
        """The id of the menu that is open, or None."""
        return self.js("const m = document.querySelector('[role=menu]:not([hidden])'); return m ? m.id : null")

    # -- printing ---------------------------------------------------------------------------

    def print_pdf(self, paper=None):
        """The page as the engine prints it on PAPER ("A4", "Letter"; None: the engine's own),
        as PDF bytes (Chromium: DevTools' Page.printToPDF;
        Firefox: puppeteer's page.pdf over BiDi); None where the engine cannot print to PDF
        (WebKit: WebKitWebDriver has no print command). Both engines fire the page's beforeprint
        and afterprint events around it, as a print from the browser's own menu does."""
        return self.engine.print_pdf(paper)

    def in_print_media(self, script, *args, style_sheets=False):
        """(value, how): SCRIPT's value while the page shows what it shows on paper, and how that
        was done: "engine" where the engine is told to show print media (Chromium's
        Emulation.setEmulatedMedia), "style sheets" where the page's own style sheets are
        switched to their print rules (WebKit and Firefox, whose drivers cannot emulate print
        media; STYLE_SHEETS asks for it in Chromium too). The viewport stays the screen's. The
        screen comes back afterwards either way."""
        how = "engine" if not style_sheets and self.engine.emulate_print(True) else "style sheets"
        if how == "style sheets":
            self.js(PRINT_STYLE_SHEETS, True)
        try:
            return self.js(script, *args), how
        finally:
            if how == "engine":
                self.engine.emulate_print(False)
            else:
                self.js(PRINT_STYLE_SHEETS, False)

    def print_styles(self, names, properties, style_sheets=False):
        """({name: {property: computed value}}, how) of the elements with ids NAMES (None for one
        that is missing) in print media, as in_print_media finds them."""
        return self.in_print_media("""
            const [names, properties] = arguments;
            const styles = {};
            for (const name of names) {
              const element = document.getElementById(name);
              if (!element) { styles[name] = null; continue; }
              const style = getComputedStyle(element);
              styles[name] = Object.fromEntries(properties.map((p) => [p, style.getPropertyValue(p)]));
            }
            return styles;""", list(names), list(properties), style_sheets=style_sheets)
