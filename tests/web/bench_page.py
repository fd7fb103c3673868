#!/usr/bin/python3
"""The browser edition's size and speed, as ratios (a benchmark, not a test; make bench-web):

1. Everything the page loads, the PDFs aside, compressed (gzip -9): the limit is 200 KB.
2. First paint and "ready to type" in headless Chromium against a bare page with one HTML form,
   in alternating runs (21 unless RUNS says), each in a fresh browser profile: medians and the
   ratio of medians, and the ratio of the means.
   "Ready to type" is the later of the page's first paint and the moment it takes keys and taps
   that are not lost (a key then ends the splash at once; what the fields ask of the form waits
   for the core, in its order); the splash's designed two seconds are not counted. The bare form
   is ready to type once its field is on the screen and takes keys: the later of its first paint
   and its parsing done (domInteractive); the ratio to domInteractive alone is printed too.
3. One calculation through the page's core, as the page calls it, against the native request
   (pk_bench_calc's BM_WholeRequest): the limit is 4 x. Twice: Enter again on the prescription
   shown (the Form's calculate; its answer says the result is current and carries the spoken
   sentence, the result's texts being the page's already), and another kind chosen each time
   (kindChosen, alternately two kinds: every answer carries four result texts anew, the prisms
   and the bases, and the sentence). Beside each, the same event of the form natively (BM_FormEnterAgain,
   BM_FormAnotherKind): what the page adds to the form's own work.

  bench_page.py SITE PK_BENCH_CALC [RUNS]
"""

import functools
import gzip
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FLAGS = ["--headless", "--disable-gpu", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-dev-shm-usage"]
BARE = """<!DOCTYPE html><html lang="nl"><head><meta charset="utf-8"><title>bare</title></head>
<body><form><label>Veld <input id="field" value="0"></label> <button type="button">OK</button></form></body></html>
"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that quits while a file is still on its way (the PDFs the service worker
        # fetches) breaks the connection: no fault of the page.
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            return
        super().handle_error(request, client_address)


def serve(folder):
    httpd = QuietServer(("127.0.0.1", 0), functools.partial(Quiet, directory=str(folder)))
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd, "http://127.0.0.1:%d/" % httpd.server_address[1]


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    # (Chromium's sandbox does not start as root: CI's case.)
    root = ["--no-sandbox"] if hasattr(os, "geteuid") and os.geteuid() == 0 else []
    for flag in FLAGS + root + ["--user-data-dir=%s" % profile, "--lang=nl-NL"]:
        options.add_argument(flag)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def sizes(site):
    loaded = [p for p in sorted(site.iterdir()) if p.suffix != ".pdf"]
    total = 0
    print("1. what the page loads (PDFs aside), gzip -9:")
    for p in loaded:
        packed = len(gzip.compress(p.read_bytes(), 9))
        total += packed
        print("   %-22s %8d bytes, compressed %7d" % (p.name, p.stat().st_size, packed))
    print("   total compressed: %.1f KB (limit 200 KB): %.2f of the limit" % (total / 1024, total / 1024 / 200))


READY_PAGE = """
const done = arguments[arguments.length - 1];
const check = () => {
  const ready = performance.getEntriesByName('pk-ready')[0];
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  if (ready && paint) done([paint.startTime, Math.max(paint.startTime, ready.startTime)]);
  else setTimeout(check, 20);
};
check();"""
READY_BARE = """
const done = arguments[arguments.length - 1];
const check = () => {
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  const nav = performance.getEntriesByType('navigation')[0];
  if (paint && nav && nav.domInteractive > 0)
    done([paint.startTime, Math.max(paint.startTime, nav.domInteractive), nav.domInteractive]);
  else setTimeout(check, 20);
};
check();"""


def timings(site, runs):
    with tempfile.TemporaryDirectory() as scratch:
        bare_dir = Path(scratch) / "bare"
        bare_dir.mkdir()
        (bare_dir / "index.html").write_text(BARE)
        page_server, page_url = serve(site)
        bare_server, bare_url = serve(bare_dir)
        results = {"page": [], "bare": []}
        for i in range(runs):
            for kind, url, script in (("page", page_url, READY_PAGE), ("bare", bare_url, READY_BARE)):
                driver = browser(Path(scratch) / ("profile-%s-%d" % (kind, i)))
                try:
                    driver.get(url)
                    driver.set_script_timeout(30)
                    results[kind].append(driver.execute_async_script(script))
                finally:
                    driver.quit()
        page_server.shutdown()
        bare_server.shutdown()
    print("2. headless Chromium, %d alternating runs each, fresh profile, milliseconds from navigation:" % runs)
    # A paint is timed at a frame (steps of a few milliseconds): the means, beside the medians, show
    # what a step hides.
    for j, (what, limit) in enumerate((("first paint", 1.1), ("ready to type", 1.3))):
        page = statistics.median(r[j] for r in results["page"])
        bare = statistics.median(r[j] for r in results["bare"])
        page_mean = statistics.mean(r[j] for r in results["page"])
        bare_mean = statistics.mean(r[j] for r in results["bare"])
        print("   %-14s page %7.1f, bare form %7.1f: %.2f x (limit %.1f x); means %.1f and %.1f: %.2f x"
              % (what, page, bare, page / bare, limit, page_mean, bare_mean, page_mean / bare_mean))
    page = statistics.median(r[1] for r in results["page"])
    parsed = statistics.median(r[2] for r in results["bare"])
    print("   %-14s page %7.1f, bare form parsed %7.1f: %.2f x" % ("", page, parsed, page / parsed))


CALCULATIONS = """
const done = arguments[arguments.length - 1];
import('./pk_core.js').then(m => m.default()).then(core => {
  const form = new core.Form({decimal: ',', date: 'd-M-yyyy', time: 'HH:mm:ss'});
  const fields = {ESOD: '+2,00', ECOD: '-1,25', EAsOD: '45', EAOD: '+2,50', ESOS: '-1,00',
                  ECOS: '-0,75', EAsOS: '120', EAOS: '+2,50', Eh: '12'};
  for (const [name, text] of Object.entries(fields)) form.fieldEdited(name, text);
  // The median of 7 rounds of N calls of CALL, after as many to warm up.
  const timed = (call) => {
    const n = 20000, rounds = [];
    for (let i = 0; i < n; ++i) call(i);
    for (let round = 0; round < 7; ++round) {
      const start = performance.now();
      for (let i = 0; i < n; ++i) call(i);
      rounds.push((performance.now() - start) / n * 1e6);
    }
    return rounds.sort((a, b) => a - b)[3];
  };
  const failed = (what, answer) => { throw new Error(what + ' answered ' + JSON.stringify(answer)); };
  // Enter again on the prescription shown: the answer says the result is current and carries
  // its spoken sentence (the result's texts are the page's already).
  const first = form.calculate();
  if (!first.results || first.results.LSlabOD === undefined || !first.announcement) failed('the calculation', first);
  const again = timed(() => form.calculate());
  const last = form.calculate();
  if (last.announcement !== first.announcement) failed('the calculation again', last);
  // Another kind each time: every answer carries the prisms and bases anew and the sentence.
  const kinds = ['opposite', 'standard'];
  const answers = kinds.map((kind) => form.kindChosen(kind));
  if (answers.some((a) => !a.results || !a.announcement) || answers[0].results.LBaseOD === answers[1].results.LBaseOD)
    failed('a kind', answers);
  const anew = timed((i) => form.kindChosen(kinds[i & 1]));
  done([again, anew]);
}).catch(e => done('failed: ' + e));"""


def calculation(site, bench_calc):
    with tempfile.TemporaryDirectory() as scratch:
        server, url = serve(site)
        driver = browser(Path(scratch) / "profile")
        try:
            driver.get(url)
            driver.set_script_timeout(120)
            per_call = driver.execute_async_script(CALCULATIONS)
        finally:
            driver.quit()
            server.shutdown()
    if isinstance(per_call, str):
        sys.exit("3. one calculation: %s" % per_call)
    native = subprocess.run([bench_calc, "--benchmark_filter=^(BM_WholeRequest|BM_FormEnterAgain|BM_FormAnotherKind)$",
                             "--benchmark_format=json", "--benchmark_repetitions=5",
                             "--benchmark_report_aggregates_only=true"],
                            stdout=subprocess.PIPE, check=True, timeout=300)
    medians = {b["run_name"]: b["real_time"] for b in json.loads(native.stdout)["benchmarks"]
               if b.get("aggregate_name") == "median"}
    request = medians["BM_WholeRequest"]
    print("3. one calculation through the page's core (median of 7 rounds of 20000) against the native request "
          "%.0f ns (limit 4 x), and against the same event of the form natively (pk_bench_calc):" % request)
    for what, ns, same in zip(("Enter again (the sentence)", "another kind (four texts anew)"), per_call,
                              ("BM_FormEnterAgain", "BM_FormAnotherKind")):
        print("   %-31s %6.0f ns: %.1f x; the form natively %4.0f ns: %.1f x"
              % (what, ns, ns / request, medians[same], ns / medians[same]))


def main():
    site = Path(sys.argv[1]).resolve()
    bench_calc = sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    sizes(site)
    timings(site, runs)
    calculation(site, bench_calc)


if __name__ == "__main__":
    main()
