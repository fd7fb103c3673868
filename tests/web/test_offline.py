"""Offline: after the first visit the service worker has every file of the site, so that with
the server gone a reload still shows the page and calculates; in each engine."""

from pk_fixtures.browser import every_engine, wait_until
from pk_fixtures.page import Page


@every_engine
def test_reload_without_server_still_calculates(browser, server, site):
    page = Page(browser, server.url)
    page.open()
    page.end_splash()
    page.wait_ready()
    # The service worker controls the page once it has cached every file.
    wait_until(60, lambda: page.js("return !!navigator.serviceWorker.controller"),
               lambda: "no service worker controls the page; console: %s" % page.console())
    # Every file but the service worker itself, which the browser keeps on its own.
    files = sorted(p.name for p in site.iterdir() if p.name != "sw.js")
    cached = page.js_async("""
        const done = arguments[arguments.length - 1];
        caches.keys().then(names => caches.open(names[0])).then(cache => cache.keys())
          .then(requests => done(requests.map(r => decodeURIComponent(new URL(r.url).pathname.slice(1)))));""")
    assert sorted(set(cached) - {""}) == files

    server.stop()
    page.open()
    page.end_splash()
    page.wait_ready()
    for field, text in (("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAOS", "2,50")):
        page.type(field, text)
    page.keys("Enter")
    wait_until(60, lambda: page.results() == ("0,0", "base up", "3,0", "base up", "Geen commentaar"),
               lambda: "the result shows %r" % (page.results(),))
