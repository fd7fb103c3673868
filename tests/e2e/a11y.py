#!/usr/bin/python3
"""Reads the running program's windows through the accessibility bus, as a screen reader does.

Run inside a session made by start_desktop (desktop-session.sh), which starts the D-Bus session and
the accessibility bus. Every wait polls its condition until a deadline (--timeout, default 60 s)
and exits 1 with a message on stderr when it is not met; nothing waits a fixed time.

  a11y.py window TITLE                 wait until a window named TITLE is showing
  a11y.py gone TITLE                   wait until no window named TITLE is showing
  a11y.py read NAME... [--window TITLE]
                                       print the spoken value of each accessible named NAME
  a11y.py speakable NAME...            check that each NAME exists and has a non-empty content
                                       (text or value) besides its name; print them
  a11y.py wait NAME=VALUE... [--enabled|--dimmed]
                                       wait until each NAME's value is VALUE (and, with
                                       --enabled, none is dimmed; with --dimmed, all are)
  a11y.py changed NAME OLD             wait until NAME's value differs from OLD; print it
  a11y.py focused NAME                 wait until the accessible named NAME has the focus
  a11y.py message [--title TITLE]      wait for a message box; print its title, then its text
  a11y.py menu [TITLE]                 wait until a popup menu (the one under the menu TITLE) is
                                       showing; print its item names
  a11y.py fields                       print "role|name|value" of every field and result
  a11y.py dump                         print the whole tree (for writing tests)

The value of an accessible is what a screen reader speaks after its name: its text (an edit
field, a label that shows a value) or its value, else its description, else the name itself.
"""

import argparse
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "prismakompas"
POLL = 0.05


def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
        except Exception:
            continue
        if app is not None and (app.name or "").lower() == APPLICATION:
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
        t = acc.queryText()
    except NotImplementedError:
        return None
    except Exception:
        return None
    return t.getText(0, -1)


def value_of(acc):
    """What a screen reader speaks as the accessible's content."""
    text = text_of(acc)
    if text is not None:
        return text
    try:
        v = acc.queryValue()
        return str(v.currentValue)
    except Exception:
        pass
    name = acc.name or ""
    description = acc.description or ""
    return description if description else name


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


def fail(message):
    print("a11y: " + message, file=sys.stderr)
    sys.exit(1)


class NotYet(Exception):
    """The condition is not met yet; the message says how things stand."""


def poll(timeout, attempt):
    """Calls attempt() until it returns without NotYet, and returns its result; after timeout
    seconds fails with the last state seen. A call to the program that fails (a window that
    goes while it is read, a busy program that answers late) counts as not yet."""
    end = time.monotonic() + timeout
    state = "nothing read"
    while True:
        try:
            return attempt()
        except NotYet as e:
            state = str(e)
        except GLib.Error as e:
            state = "the accessibility bus: %s" % e.message
        if time.monotonic() > end:
            fail("after %g s: %s" % (timeout, state))
        time.sleep(POLL)


def window_names():
    try:
        return ", ".join("'%s'" % w.name for w in windows()) or "none"
    except GLib.Error:
        return "unknown"


def cmd_window(args):
    def attempt():
        if not any(w.name == args.title for w in windows()):
            raise NotYet("no window '%s'; showing: %s" % (args.title, window_names()))
    poll(args.timeout, attempt)


def cmd_gone(args):
    def attempt():
        if any(w.name == args.title for w in windows()):
            raise NotYet("window '%s' still showing" % args.title)
    poll(args.timeout, attempt)


def found(name, window):
    a = find(name, window)
    if a is None:
        raise NotYet("no accessible named '%s'" % name)
    return a


def cmd_read(args):
    for name in args.names:
        print(poll(args.timeout, lambda: value_of(found(name, args.window))))


def spoken_value(acc):
    """The content a screen reader speaks besides the name, or None when it has only a name."""
    text = text_of(acc)
    if text is not None:
        return text
    try:
        return str(acc.queryValue().currentValue)
    except Exception:
        return None


def cmd_speakable(args):
    """Each NAME is an accessible with that name and a content of its own, both non-empty."""
    def attempt():
        missing, lines = [], []
        for name in args.names:
            a = find(name, args.window)
            value = None if a is None else spoken_value(a)
            if a is None:
                missing.append("no accessible named '%s'" % name)
            elif not value:
                missing.append("'%s' (%s) has no content to speak" % (name, a.getRoleName()))
            else:
                lines.append("%s (%s): %s" % (name, a.getRoleName(), value))
        if missing:
            raise NotYet("; ".join(missing))
        return lines
    print("\n".join(poll(args.timeout, attempt)))


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_ENABLED)


def cmd_wait(args):
    wanted = []
    for pair in args.pairs:
        if "=" not in pair:
            fail("'%s' is not NAME=VALUE" % pair)
        wanted.append(tuple(pair.split("=", 1)))

    def attempt():
        wrong = []
        for name, value in wanted:
            a = find(name, args.window)
            seen = None if a is None else value_of(a)
            if seen != value:
                wrong.append("'%s' is %s, not '%s'" % (
                    name, "missing" if seen is None else "'%s'" % seen, value))
            elif args.enabled and not enabled(a):
                wrong.append("'%s' is dimmed" % name)
            elif args.dimmed and enabled(a):
                wrong.append("'%s' is not dimmed" % name)
        if wrong:
            raise NotYet("; ".join(wrong))
    poll(args.timeout, attempt)


def cmd_changed(args):
    def attempt():
        v = value_of(found(args.name, args.window))
        if v == args.old:
            raise NotYet("'%s' still '%s'" % (args.name, args.old))
        return v
    print(poll(args.timeout, attempt))


def cmd_focused(args):
    def attempt():
        if not found(args.name, args.window).getState().contains(pyatspi.STATE_FOCUSED):
            raise NotYet("'%s' has no focus" % args.name)
    poll(args.timeout, attempt)


DIALOG_ROLES = (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)


def cmd_message(args):
    def attempt():
        for w in windows():
            if w.getRole() not in DIALOG_ROLES or (args.title is not None and w.name != args.title):
                continue
            # The message is the longest text; an icon has none.
            texts = [value_of(a) for a in descendants(w) if a.getRole() == pyatspi.ROLE_LABEL]
            texts = [t for t in texts if t]
            if texts:
                return w.name, max(texts, key=len)
        raise NotYet("no message box%s; showing: %s" % (
            " '%s'" % args.title if args.title else "", window_names()))
    print("\n".join(poll(args.timeout, attempt)))


def cmd_menu(args):
    def attempt():
        for w in windows():
            for a in descendants(w):
                if a.getRole() not in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU) or not showing(a):
                    continue
                if args.title is not None and (a.parent is None or a.parent.name != args.title):
                    continue
                items = [c.name for c in descendants(a) if c.getRole() == pyatspi.ROLE_MENU_ITEM]
                if items:
                    return items
        raise NotYet("no popup menu%s is showing" % (" '%s'" % args.title if args.title else ""))
    print("\n".join(poll(args.timeout, attempt)))


FIELD_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)


def cmd_fields(args):
    for w in windows():
        if args.window is not None and w.name != args.window:
            continue
        for a in descendants(w):
            if a.getRole() in FIELD_ROLES:
                print("%s|%s|%s" % (a.getRoleName(), a.name, value_of(a)))


def cmd_ping(args):
    poll(args.timeout, lambda: pyatspi.Registry.getDesktop(0).childCount)


def cmd_dump(args):
    def walk(a, depth):
        try:
            states = ",".join(pyatspi.stateToString(s) for s in a.getState().getStates())
        except Exception:
            states = "?"
        print("%s%s '%s' desc='%s' value='%s' [%s]" % (
            "  " * depth, a.getRoleName(), a.name, a.description, value_of(a), states))
        for i in range(a.childCount):
            c = a.getChildAtIndex(i)
            if c is not None:
                walk(c, depth + 1)

    for app in applications():
        walk(app, 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--timeout", type=float, default=60.0)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("window"); p.add_argument("title"); p.set_defaults(run=cmd_window)
    p = sub.add_parser("gone"); p.add_argument("title"); p.set_defaults(run=cmd_gone)
    p = sub.add_parser("wait"); p.add_argument("pairs", nargs="+", metavar="NAME=VALUE")
    p.add_argument("--window"); p.add_argument("--enabled", action="store_true")
    p.add_argument("--dimmed", action="store_true"); p.set_defaults(run=cmd_wait)
    for command, run in (("read", cmd_read), ("speakable", cmd_speakable)):
        p = sub.add_parser(command); p.add_argument("names", nargs="+", metavar="NAME")
        p.add_argument("--window"); p.set_defaults(run=run)
    for command, run, extra in (("changed", cmd_changed, "old"),
                                ("focused", cmd_focused, None)):
        p = sub.add_parser(command)
        p.add_argument("name")
        if extra:
            p.add_argument(extra)
        p.add_argument("--window")
        p.set_defaults(run=run)
    p = sub.add_parser("message"); p.add_argument("--title"); p.set_defaults(run=cmd_message)
    p = sub.add_parser("menu"); p.add_argument("title", nargs="?"); p.set_defaults(run=cmd_menu)
    p = sub.add_parser("fields"); p.add_argument("--window"); p.set_defaults(run=cmd_fields)
    p = sub.add_parser("dump"); p.set_defaults(run=cmd_dump)
    p = sub.add_parser("ping"); p.set_defaults(run=cmd_ping)
    # Options may also follow the command.
    args, rest = parser.parse_known_args()
    if rest:
        args = parser.parse_args(rest, namespace=args)
    args.run(args)


if __name__ == "__main__":
    main()
