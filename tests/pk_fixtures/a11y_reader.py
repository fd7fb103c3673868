#!/usr/bin/python3
"""Reads the program's windows through the accessibility bus, as a screen reader does.

Runs beside a test as a process of the desktop's user (the accessibility bus admits only its own
user), started by the test's fixtures on the desktop's D-Bus session. It reads one request a line
on stdin, a JSON object {"command": NAME, "timeout": SECONDS, ...}, and answers each with one line
on stdout: {"ok": true, "result": ...} or {"ok": false, "error": "after N s: how things stand"}.
Every wait polls its condition until its deadline; nothing waits a fixed time.

The value of an accessible is what a screen reader speaks after its name: its text (an edit field,
a label that shows a value) or its value, else its description, else the name itself.
"""

import json
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

APPLICATION = "prismakompas"
POLL = 0.05


class NotYet(Exception):
    """The condition is not met yet; the message says how things stand."""


def refresh():
    """Takes in the events the bus has delivered and forgets cached facts, so every read is the
    program's answer of now (this process lives as long as the test)."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)
    desktop = pyatspi.Registry.getDesktop(0)
    try:
        desktop.clear_cache()
    except Exception:
        pass


def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
        except Exception:
            continue
        if app is not None and (app.name or "").lower() == APPLICATION:
            try:
                app.set_cache_mask(Atspi.Cache.NONE)
            except Exception:
                pass
            yield app


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def windows():
    """The program's top-level windows that are showing."""
    for app in applications():
        for i in range(app.childCount):
            try:
                w = app.getChildAtIndex(i)
            except Exception:
                continue
            if w is not None and showing(w):
                yield w


def descendants(acc):
    stack = [acc]
    while stack:
        a = stack.pop()
        yield a
        try:
            n = a.childCount
        except Exception:
            continue
        for i in reversed(range(n)):
            try:
                c = a.getChildAtIndex(i)
            except Exception:
                continue
            if c is not None:
                stack.append(c)


def text_of(acc):
    try:
        return acc.queryText().getText(0, -1)
    except Exception:
        return None


def spoken_value(acc):
    """The content a screen reader speaks besides the name, or None when it has only a name."""
    text = text_of(acc)
    if text is not None:
        return text
    try:
        return str(acc.queryValue().currentValue)
    except Exception:
        return None


def value_of(acc):
    """What a screen reader speaks as the accessible's content."""
    value = spoken_value(acc)
    if value is not None:
        return value
    return acc.description or acc.name or ""


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_ENABLED)


def find(name, window=None):
    """The accessible named NAME; a field before a caption that reads the same."""
    caption = None
    for w in windows():
        if window is not None and w.name != window:
            continue
        for a in descendants(w):
            if a.name == name:
                if a.getRole() != pyatspi.ROLE_LABEL:
                    return a
                caption = caption or a
    return caption


def found(name, window):
    a = find(name, window)
    if a is None:
        raise NotYet("no accessible named '%s'; windows: %s" % (name, window_names()))
    return a


def window_names():
    try:
        return ", ".join("'%s'" % w.name for w in windows()) or "none"
    except GLib.Error:
        return "unknown"


def extents(acc):
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return [e.x, e.y, e.width, e.height]
    except Exception:
        return None


def describe(acc, depth):
    try:
        states = sorted(pyatspi.stateToString(s) for s in acc.getState().getStates())
    except Exception:
        states = []
    return {"depth": depth, "role": acc.getRoleName(), "name": acc.name or "",
            "description": acc.description or "", "value": value_of(acc),
            "states": states, "extents": extents(acc)}


# -- the requests --------------------------------------------------------------------------

def do_ping(r):
    return pyatspi.Registry.getDesktop(0).childCount


def do_window(r):
    if not any(w.name == r["title"] for w in windows()):
        raise NotYet("no window '%s'; showing: %s" % (r["title"], window_names()))


def do_gone(r):
    if any(w.name == r["title"] for w in windows()):
        raise NotYet("window '%s' still showing" % r["title"])


def do_read(r):
    return value_of(found(r["name"], r.get("window")))


def do_speakable(r):
    missing, out = [], {}
    for name in r["names"]:
        a = find(name, r.get("window"))
        value = None if a is None else spoken_value(a)
        if a is None:
            missing.append("no accessible named '%s'" % name)
        elif not value:
            missing.append("'%s' (%s) has no content to speak" % (name, a.getRoleName()))
        else:
            out[name] = value
    if missing:
        raise NotYet("; ".join(missing))
    return out


def do_wait(r):
    wrong = []
    for name, value in r["values"].items():
        a = find(name, r.get("window"))
        seen = None if a is None else value_of(a)
        if seen != value:
            wrong.append("'%s' is %s, not '%s'" % (name, "missing" if seen is None else "'%s'" % seen, value))
        elif r.get("enabled") is True and not enabled(a):
            wrong.append("'%s' is dimmed" % name)
        elif r.get("enabled") is False and enabled(a):
            wrong.append("'%s' is not dimmed" % name)
    if wrong:
        raise NotYet("; ".join(wrong))


def do_changed(r):
    v = value_of(found(r["name"], r.get("window")))
    if v == r["old"]:
        raise NotYet("'%s' still '%s'" % (r["name"], r["old"]))
    return v


def do_focused(r):
    if not found(r["name"], r.get("window")).getState().contains(pyatspi.STATE_FOCUSED):
        raise NotYet("'%s' has no focus" % r["name"])


DIALOG_ROLES = (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)


def do_message(r):
    title = r.get("title")
    for w in windows():
        if w.getRole() not in DIALOG_ROLES or (title is not None and w.name != title):
            continue
        # The message is the longest text; an icon has none.
        texts = [value_of(a) for a in descendants(w) if a.getRole() == pyatspi.ROLE_LABEL]
        texts = [t for t in texts if t]
        if texts:
            return {"title": w.name, "text": max(texts, key=len)}
    raise NotYet("no message box%s; showing: %s" % (" '%s'" % title if title else "", window_names()))


def do_menu(r):
    title = r.get("title")
    for w in windows():
        for a in descendants(w):
            if a.getRole() not in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU) or not showing(a):
                continue
            if title is not None and (a.parent is None or a.parent.name != title):
                continue
            items = [c.name for c in descendants(a) if c.getRole() == pyatspi.ROLE_MENU_ITEM]
            if items:
                return items
    raise NotYet("no popup menu%s is showing" % (" '%s'" % title if title else ""))


def do_tree(r):
    """Every accessible of the program's showing windows (or of the window named r["window"]),
    in reading order: depth, role, name, description, value, states, extents."""
    out = []

    def walk(a, depth):
        out.append(describe(a, depth))
        for i in range(a.childCount):
            c = a.getChildAtIndex(i)
            if c is not None:
                walk(c, depth + 1)

    for w in windows():
        if r.get("window") is None or w.name == r["window"]:
            walk(w, 0)
    if not out:
        raise NotYet("no window%s; showing: %s" % (
            " '%s'" % r["window"] if r.get("window") else "", window_names()))
    return out


COMMANDS = {name[3:]: f for name, f in globals().items() if name.startswith("do_")}


def answer(request):
    run = COMMANDS.get(request.get("command"))
    if run is None:
        return {"ok": False, "error": "unknown request %r" % request.get("command")}
    timeout = float(request.get("timeout", 60))
    end = time.monotonic() + timeout
    state = "nothing read"
    while True:
        try:
            refresh()
            return {"ok": True, "result": run(request)}
        except NotYet as e:
            state = str(e)
        except GLib.Error as e:
            # A window that goes while it is read, a busy program that answers late.
            state = "the accessibility bus: %s" % e.message
        if time.monotonic() > end:
            return {"ok": False, "error": "after %g s: %s" % (timeout, state)}
        time.sleep(POLL)


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        try:
            reply = answer(json.loads(line))
        except Exception as e:  # a fault of the reader itself: say it, keep serving
            reply = {"ok": False, "error": "%s: %s" % (type(e).__name__, e)}
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
