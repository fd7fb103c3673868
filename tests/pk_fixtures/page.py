"""The page as a user meets it in the browser, driven through Selenium: keys and clicks in, the
controls read back by the names of the window's layout (ESOD, LSlabOD, Button1 ...)."""

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from pk_fixtures.waiting import wait_until

RESULT_LABELS = ("LSlabOD", "LBaseOD", "LSlabOS", "LBaseOS", "LCommentaar")
KEYS = {"Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Tab": Keys.TAB, "Down": Keys.ARROW_DOWN,
        "Up": Keys.ARROW_UP, "Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT, "F10": Keys.F10,
        "Backspace": Keys.BACKSPACE, "Space": Keys.SPACE, "KeypadDecimal": Keys.DECIMAL}


class Page:
    def __init__(self, driver, url):
        self.driver = driver
        self.url = url
        self.last_field = None

    def open(self):
        self.driver.get(self.url)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def end_splash(self):
        """A key ends the splash, once the page listens (the core loaded)."""
        wait_until(30, lambda: self.js("return !document.getElementById('FIntro').hidden || "
                                       "document.documentElement.dataset.ready === 'true'"),
                   lambda: "no splash")
        if self.js("return document.documentElement.dataset.ready") != "true":
            ActionChains(self.driver).send_keys("x").perform()

    def wait_ready(self, timeout=30):
        wait_until(timeout, lambda: self.js("return document.documentElement.dataset.ready === 'true'"),
                   lambda: "the page is not ready; console: %s" % self.console())

    def console(self):
        try:
            return [e["message"] for e in self.driver.get_log("browser")]
        except Exception:
            return []

    # -- keys -------------------------------------------------------------------------------

    def keys(self, *names):
        """Keys as a user presses them, to the focused control: names from KEYS, or text."""
        chain = ActionChains(self.driver)
        for name in names:
            chain.send_keys(KEYS.get(name, name))
        chain.perform()

    def alt(self, letter):
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

    def focus(self, name):
        self.js("document.getElementById(arguments[0]).focus()", name)
        wait_until(10, lambda: self.focused() == name, lambda: "%s has no focus" % name)

    def type(self, field, text):
        """Replaces FIELD's text by TEXT, typed."""
        self.focus(field)
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
        self.keys(text if text else Keys.BACKSPACE)
        self.last_field = field

    def click(self, name):
        self.element(name).click()

    def choose_kind(self, kind):
        self.click("RB%d" % (kind + 1))

    # -- reading ----------------------------------------------------------------------------

    def focused(self):
        return self.js("return document.activeElement ? document.activeElement.id : null")

    def text(self, name):
        return self.js("return document.getElementById(arguments[0]).textContent", name)

    def value(self, name):
        return self.js("return document.getElementById(arguments[0]).value", name)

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

    def wait_message(self, timeout=10):
        return wait_until(timeout, self.message, lambda: "no message shows")

    def wait_no_message(self, timeout=10):
        wait_until(timeout, lambda: self.message() is None, lambda: "the message %r still shows" % (self.message(),))

    def about_open(self):
        return self.js("return document.getElementById('FAbout').open")

    def open_menu(self):
        """The id of the menu that is open, or None."""
        return self.js("const m = document.querySelector('[role=menu]:not([hidden])'); return m ? m.id : null")
