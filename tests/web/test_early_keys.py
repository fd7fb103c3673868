"""Keys and taps before the core is there: the fields, buttons and kinds are the page's own and
take them at once; what they ask of the form is kept, in its order, and given to the form once the
core has started. The core is held back by the server until the test lets it go."""

import threading

from pk_fixtures.browser import Server, wait_until
from pk_fixtures.page import Page


class HeldCore(Server):
    """The site, with pk_core.wasm held back until release()."""

    def __init__(self, folder):
        self.released = threading.Event()
        released = self.released

        class Handler(Server.Handler):
            def do_GET(self):
                if self.path.split("?")[0].endswith("/pk_core.wasm"):
                    released.wait(120)
                super().do_GET()

        super().__init__(folder, Handler)

    def release(self):
        self.released.set()

    def stop(self):
        self.release()
        super().stop()


def test_keys_before_the_core_reach_the_form_in_their_order(browser, site):
    server = HeldCore(site)
    try:
        page = Page(browser, server.url)
        page.open()
        page.end_splash()
        wait_until(30, lambda: not page.js("return document.getElementById('FMain').inert"),
                   lambda: "the calculator does not take keys")
        assert page.js("return document.documentElement.dataset.ready") != "true"
        for field, text in (("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAOS", "2,50"), ("Eh", "12")):
            page.type(field, text)
        page.keys("Enter")
        page.click("RB2")
        # Nothing is lost while the core is away: the fields hold what was typed.
        assert [page.value(f) for f in ("ESOD", "EAOD", "ESOS", "EAOS", "Eh")] == ["2,00", "2,50", "-1,00", "2,50",
                                                                                 "12"]
        assert page.js("return document.documentElement.dataset.ready") != "true"
        server.release()
        page.wait_ready()
        # Enter calculated the standard kind, then the opposite kind was chosen and calculated.
        wait_until(60, lambda: page.current() and page.results() == ("3,6", "base down", "0,0", "base down",
                                                                     "Geen commentaar"),
                   lambda: "the result is %r, %s" % (page.results(), "current" if page.current() else "greyed"))
        assert page.focused() == "RB2"
        # From now on the form hears of each edit at once.
        page.type("Eh", "10")
        wait_until(60, lambda: not page.current(), lambda: "the edit did not grey the result")
    finally:
        server.stop()
