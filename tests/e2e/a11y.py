#!/usr/bin/python3
"""Reads the running program's windows through the accessibility bus, as a screen reader does.

Run inside a session made by start_desktop (desktop-session.sh), which starts the D-Bus session and
the accessibility bus. Every wait polls its condition until a deadline (--timeout, default 20 s)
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

The value of an accessible is what a screen reader speaks after its name: the text of an edit
field, the text of a label whose accessible name was set apart from its text (its description
when Qt puts the text there), else the name itself.
"""

import argparse
import sys
import time

import pyatspi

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


def deadline_loop(timeout):
    end = time.monotonic() + timeout
    while True:
        yield
        if time.monotonic() > end:
            return
        time.sleep(POLL)


def fail(message):
    print("a11y: " + message, file=sys.stderr)
    sys.exit(1)


def cmd_window(args):
    for _ in deadline_loop(args.timeout):
        if any(w.name == args.title for w in windows()):
            return
    fail("no window '%s' within %g s; showing: %s" % (args.title, args.timeout, window_names()))


def cmd_gone(args):
    for _ in deadline_loop(args.timeout):
        if not any(w.name == args.title for w in windows()):
            return
    fail("window '%s' still showing after %g s" % (args.title, args.timeout))


def window_names():
    return ", ".join("'%s'" % w.name for w in windows()) or "none"


def find_waiting(args):
    for _ in deadline_loop(args.timeout):
        a = find(args.name, args.window)
        if a is not None:
            return a
    fail("no accessible named '%s' within %g s" % (args.name, args.timeout))


def cmd_read(args):
    for name in args.names:
        args.name = name
        print(value_of(find_waiting(args)))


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
    missing = []
    for _ in deadline_loop(args.timeout):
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
        if not missing:
            print("\n".join(lines))
            return
    fail("; ".join(missing))


def enabled(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_ENABLED)
    except Exception:
        return False


def cmd_wait(args):
    wanted = []
    for pair in args.pairs:
        if "=" not in pair:
            fail("'%s' is not NAME=VALUE" % pair)
        wanted.append(tuple(pair.split("=", 1)))
    seen = {}
    for _ in deadline_loop(args.timeout):
        met = True
        for name, value in wanted:
            a = find(name, args.window)
            seen[name] = None if a is None else value_of(a)
            if seen[name] != value or (args.enabled and not enabled(a)) or \
                    (args.dimmed and enabled(a)):
                met = False
        if met:
            return
    fail("after %g s: %s" % (args.timeout, "; ".join(
        "'%s' is %s, not '%s'" % (n, "missing" if seen.get(n) is None else "'%s'" % seen[n], v)
        for n, v in wanted if seen.get(n) != v) or "not %s" % ("enabled" if args.enabled else "dimmed")))


def cmd_changed(args):
    for _ in deadline_loop(args.timeout):
        a = find(args.name, args.window)
        if a is not None:
            v = value_of(a)
            if v != args.old:
                print(v)
                return
    fail("'%s' still '%s' after %g s" % (args.name, args.old, args.timeout))


def cmd_focused(args):
    for _ in deadline_loop(args.timeout):
        a = find(args.name, args.window)
        if a is not None and a.getState().contains(pyatspi.STATE_FOCUSED):
            return
    fail("'%s' has no focus after %g s" % (args.name, args.timeout))


DIALOG_ROLES = (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)


def message_box():
    for w in windows():
        if w.getRole() not in DIALOG_ROLES:
            continue
        texts = [a for a in descendants(w) if a.getRole() == pyatspi.ROLE_LABEL and (a.name or "")]
        if texts:
            return w, texts
    return None, None


def cmd_message(args):
    for _ in deadline_loop(args.timeout):
        w, labels = message_box()
        if w is not None and (args.title is None or w.name == args.title):
            print(w.name)
            # The longest label is the message; an icon label has no text.
            print(max((value_of(l) for l in labels), key=len))
            return
    fail("no message box within %g s; showing: %s" % (args.timeout, window_names()))


def cmd_menu(args):
    for _ in deadline_loop(args.timeout):
        for w in windows():
            for a in descendants(w):
                if a.getRole() not in (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU) or not showing(a):
                    continue
                if args.title is not None and (a.parent is None or a.parent.name != args.title):
                    continue
                items = [c.name for c in descendants(a) if c.getRole() == pyatspi.ROLE_MENU_ITEM]
                if items:
                    print("\n".join(items))
                    return
    fail("no popup menu %swithin %g s" % ("'%s' " % args.title if args.title else "", args.timeout))


FIELD_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)


def cmd_fields(args):
    for w in windows():
        if args.window is not None and w.name != args.window:
            continue
        for a in descendants(w):
            if a.getRole() in FIELD_ROLES:
                print("%s|%s|%s" % (a.getRoleName(), a.name, value_of(a)))


def cmd_ping(args):
    pyatspi.Registry.getDesktop(0).childCount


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
    parser.add_argument("--timeout", type=float, default=20.0)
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
