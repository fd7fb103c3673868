"""Exactness in the browser: the core compiled to WebAssembly, run inside each engine, writes the
same lines as the native core for drawn prescriptions (tests/calc/CoreTexts.cpp: the failure,
the stored prism values in hexadecimal, their texts, the bases and the comment): 10^5 in
Chromium, 10^4 in WebKit and Firefox."""

import shutil
import subprocess
from pathlib import Path

import pytest

from pk_fixtures.browser import Server
from pk_fixtures.page import Page

SEED = 20240619


@pytest.mark.parametrize("browser_engine, cases", [("chromium", 100000), ("webkit", 10000), ("firefox", 10000)],
                         ids=["chromium", "webkit", "firefox"])
def test_browser_core_writes_the_native_lines(browser, browser_engine, cases, site, request, tmp_path):
    native = request.config.getoption("--native-texts")
    if not native:
        pytest.fail("no native line writer: give --native-texts PATH (build/bin/pk_core_texts)")
    built = site.parent / "web-wasm" / "core-texts"
    if not (built / "pk_core_texts_browser.wasm").exists():
        pytest.fail("no line writer for the browser in %s: build it with make web" % built)
    folder = tmp_path / "core-texts"
    shutil.copytree(built, folder)
    (folder / "index.html").write_text('<!DOCTYPE html><html lang="en"><title>core texts</title></html>\n')

    expected = subprocess.run([native, str(cases), str(SEED)], stdout=subprocess.PIPE, check=True,
                              timeout=300).stdout.decode().splitlines()
    assert expected[-1] == "end of %d cases" % cases

    server = Server(folder)
    try:
        page = Page(browser, server.url)
        page.open()
        lines = page.js_async("""
            const [count, seed, done] = arguments;
            const lines = [];
            import('./pk_core_texts_browser.js')
              .then(m => m.default({print: (line) => lines.push(line), printErr: (line) => lines.push('stderr: ' + line)}))
              .then(core => { core.callMain([String(count), String(seed)]); done(lines.join('\\n')); })
              .catch(e => done('failed: ' + e));""", cases, SEED, timeout=600).split("\n")
    finally:
        server.stop()
    differences = [i for i, (a, b) in enumerate(zip(expected, lines)) if a != b]
    print("%s: cases: %d (seed %d), lines native %d, browser %d, differences: %d" % (
        browser_engine, cases, SEED, len(expected), len(lines), len(differences) + abs(len(expected) - len(lines))))
    for i in differences[:5]:
        print("case %d:\n  native:  %s\n  browser: %s" % (i + 1, expected[i], lines[i]))
    assert len(lines) == len(expected), lines[-3:]
    assert differences == []
