"""The page's Content-Security-Policy, in each engine (Chromium, WebKit, Firefox): the policy the
page gives is the one the README promises, word for word, given before anything the page loads;
and the browser holds the page to it: no inline script or style, no eval, nothing fetched,
shown or run from another address (a second server with the same files stands ready there, so a
request let through would be answered), no <base> of its own. What the page needs still works:
its own files, and its WebAssembly (the page calculates)."""

import base64
import hashlib
import re

from pk_fixtures.browser import ROOT, Server, every_engine, wait_until


def promised_policy(style):
    """The policy as the README gives it whole: the code block after "whole, it is:", with the
    SHA-256 of the page's one style element, STYLE, where it says HASH."""
    readme = (ROOT / "README.md").read_text()
    found = re.findall(r"whole, it is:\n\n```\n(.*)\n```\n", readme)
    assert len(found) == 1, "the README gives the policy %d times" % len(found)
    assert found[0].count("'sha256-HASH'") == 1, "the README's policy has no place for the style's hash"
    digest = base64.b64encode(hashlib.sha256(style.encode("utf-8")).digest()).decode("ascii")
    return found[0].replace("HASH", digest)


# What the page tries, the directive of the policy that refuses it (reported by the browser's
# securitypolicyviolation event; None: let through), and the script, which runs in the page with
# the other server's address and gives back what happened.
PROBES = [
    ("inline script", 'script-src-elem', """
        const s = document.createElement('script');
        s.textContent = 'window.pkProbe = "ran"';
        document.head.append(s);
        await new Promise((r) => setTimeout(r, 0));
        return window.pkProbe || 'refused';"""),
    # A text run as script, from a timer of the page (the test's own script is the driver's,
    # which a browser lets evaluate whatever the page's policy says).
    ("eval", 'script-src', """
        window.pkProbe = undefined;
        try { setTimeout('window.pkProbe = "ran"', 0); } catch (e) { return 'refused'; }
        await new Promise((r) => setTimeout(r, 50));
        return window.pkProbe || 'refused';"""),
    ("inline event handler", 'script-src-attr', """
        window.pkProbe = undefined;
        const b = document.createElement('button');
        b.setAttribute('onclick', 'window.pkProbe = "ran"');
        document.body.append(b);
        b.click();
        b.remove();
        return window.pkProbe || 'refused';"""),
    ("script from elsewhere", 'script-src-elem', """
        return await new Promise((done) => {
          const s = document.createElement('script');
          s.src = other + 'sw.js';
          s.onload = () => done('ran');
          s.onerror = () => done('refused');
          document.head.append(s);
        });"""),
    ("request to elsewhere", 'connect-src', """
        try { const r = await fetch(other + 'index.html'); return 'answered ' + r.status; }
        catch (e) { return 'refused'; }"""),
    ("picture from elsewhere", 'img-src', """
        return await new Promise((done) => {
          const i = new Image();
          i.onload = () => done('shown');
          i.onerror = () => done('refused');
          i.src = other + 'logo.png';
        });"""),
    ("inline style", 'style-src-elem', """
        const s = document.createElement('style');
        s.textContent = '#StatusPanel0 { text-transform: uppercase; }';
        document.head.append(s);
        await new Promise((r) => requestAnimationFrame(() => r()));
        const applied = getComputedStyle(document.getElementById('StatusPanel0')).textTransform === 'uppercase';
        s.remove();
        return applied ? 'applied' : 'refused';"""),
    ("base of its own", 'base-uri', """
        const b = document.createElement('base');
        b.href = other;
        document.head.prepend(b);
        const moved = document.baseURI.startsWith(other);
        b.remove();
        return moved ? 'moved' : 'refused';"""),
    ("worker from a blob", 'worker-src', """
        try {
          const w = new Worker(URL.createObjectURL(new Blob(['postMessage("ran")'], {type: 'text/javascript'})));
          return await new Promise((done) => {
            w.onmessage = (e) => done(e.data);
            w.onerror = () => done('refused');
          });
        } catch (e) { return 'refused'; }"""),
    # What the page needs of its own site is let through.
    ("request to its own site", None, """
        const r = await fetch('index.html', {cache: 'no-store'});
        return 'answered ' + r.status;"""),
]
EXPECTED = {name: "refused" for name, _, _ in PROBES}
EXPECTED["request to its own site"] = "answered 200"


@every_engine
def test_policy_is_the_promised_one_and_holds(page, site):
    given = page.js("""
        const metas = Array.from(document.querySelectorAll('meta[http-equiv]'))
          .filter((m) => m.httpEquiv.toLowerCase() === 'content-security-policy');
        const first = document.head.firstElementChild;
        const loads = Array.from(document.querySelectorAll('head script, head link'));
        const styles = Array.from(document.querySelectorAll('style'));
        return {policies: metas.map((m) => m.content), styles: styles.map((s) => s.textContent),
                beforeLoads: metas.length === 1 && loads.every(
                  (l) => metas[0].compareDocumentPosition(l) & Node.DOCUMENT_POSITION_FOLLOWING)};""")
    # One style element, the page's whole style sheet (its print rules too).
    assert len(given["styles"]) == 1 and "@media print" in given["styles"][0], given["styles"]
    assert given["policies"] == [promised_policy(given["styles"][0])]
    assert given["beforeLoads"], "a script or link of the page comes before its policy"
    # The page calculated with its WebAssembly under the policy: ready means the core started.
    assert page.js("return document.documentElement.dataset.separator") == ","

    other = Server(site)
    try:
        page.js("window.pkViolations = [];"
                "document.addEventListener('securitypolicyviolation', (e) => window.pkViolations.push("
                "e.effectiveDirective));")
        seen = {}
        reported = {}
        for name, directive, probe in PROBES:
            page.js("window.pkViolations = []")
            seen[name] = page.js_async("""
                const [other, done] = arguments;
                (async () => {""" + probe + """
                })().then((v) => done(String(v)), (e) => done('failed: ' + e));""", other.url, timeout=60)
            # The report is an event of its own, which may come after the probe has ended.
            if directive is not None:
                wait_until(60, lambda: page.js("return window.pkViolations.length") > 0,
                           lambda: "%s: no securitypolicyviolation was reported" % name)
            reported[name] = sorted(set(page.js("return window.pkViolations")))
        print("%s: %s\nreported: %s" % (page.engine_name, seen, reported))
        assert seen == EXPECTED
        assert reported == {name: [directive] if directive else [] for name, directive, _ in PROBES}
    finally:
        other.stop()
