"""Window facts as the X server itself gives them (python3-xlib), for the end-to-end tests.

A window here is a client window: the one the program made, not the frame a window manager put
around it. Positions are absolute (root) coordinates, asked of the server with translate_coords,
so a window that a window manager has reparented into its frame is measured where it really is.
"""

import time
from dataclasses import dataclass

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

from pk_fixtures.waiting import POLL, wait_until  # noqa: F401 (the tests' wait, here too)



@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    @property
    def centre(self):
        return (self.x + self.width / 2, self.y + self.height / 2)


class XWindows:
    """One connection to the test's X server, with the window facts the tests check."""

    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root
        self._atoms = {}

    def close(self):
        try:
            self.display.close()
        except Exception:
            pass

    # -- properties -------------------------------------------------------------------------

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = self.display.intern_atom(name)
        return self._atoms[name]

    def atom_name(self, atom):
        return self.display.get_atom_name(atom)

    def _property(self, window, name, kind=X.AnyPropertyType):
        try:
            return window.get_full_property(self.atom(name), kind)
        except xerror.BadWindow:
            return None

    def window(self, wid):
        return self.display.create_resource_object("window", wid)

    def text_property(self, window, name):
        """A text property (UTF-8 or Latin-1) as str; None when the window has none."""
        p = self._property(window, name)
        if p is None:
            return None
        value = p.value
        if isinstance(value, str):
            return value
        try:
            return bytes(value).decode("utf-8")
        except UnicodeDecodeError:
            return bytes(value).decode("latin-1")

    def net_wm_name(self, window):
        """The title as a window manager shows it (_NET_WM_NAME)."""
        return self.text_property(window, "_NET_WM_NAME")

    def wm_name(self, window):
        """The old-style title (WM_NAME) and its type's name, e.g. ("PrismaKompas", "STRING")."""
        p = self._property(window, "WM_NAME")
        if p is None:
            return None, None
        value = p.value if isinstance(p.value, str) else bytes(p.value).decode("latin-1")
        return value, self.atom_name(p.property_type)

    def title(self, window):
        return self.net_wm_name(window) or self.wm_name(window)[0]

    def pid(self, window):
        p = self._property(window, "_NET_WM_PID", Xatom.CARDINAL)
        return p.value[0] if p is not None and len(p.value) else None

    def cardinals(self, window, name):
        p = self._property(window, name, Xatom.CARDINAL)
        return list(p.value) if p is not None else None

    def frame_extents(self, window):
        """(left, right, top, bottom) of the window manager's frame; None before it framed it."""
        v = self.cardinals(window, "_NET_FRAME_EXTENTS")
        return tuple(v) if v and len(v) == 4 else None

    def size_hints(self, window):
        """WM_NORMAL_HINTS: {"min": (w, h) or None, "max": (w, h) or None}."""
        try:
            hints = window.get_wm_normal_hints()
        except xerror.BadWindow:
            hints = None
        if hints is None:
            return {"min": None, "max": None}
        flags = hints.flags
        return {
            "min": (hints.min_width, hints.min_height) if flags & 16 else None,  # PMinSize
            "max": (hints.max_width, hints.max_height) if flags & 32 else None,  # PMaxSize
        }

    def allowed_actions(self, window):
        """The names in _NET_WM_ALLOWED_ACTIONS, e.g. {"_NET_WM_ACTION_MINIMIZE", ...}."""
        p = self._property(window, "_NET_WM_ALLOWED_ACTIONS", Xatom.ATOM)
        return {self.atom_name(a) for a in p.value} if p is not None else set()

    def work_area(self):
        """The work area of the first desktop (_NET_WORKAREA); the whole screen without one."""
        v = self.cardinals(self.root, "_NET_WORKAREA")
        if v and len(v) >= 4:
            return Rect(*v[:4])
        g = self.root.get_geometry()
        return Rect(0, 0, g.width, g.height)

    def screen_size(self):
        g = self.root.get_geometry()
        return g.width, g.height

    def wm_check(self):
        """The window manager's check window (_NET_SUPPORTING_WM_CHECK) or None."""
        p = self._property(self.root, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        return p.value[0] if p is not None and len(p.value) else None

    def stacking(self):
        """The managed client windows, bottom first (_NET_CLIENT_LIST_STACKING)."""
        p = self._property(self.root, "_NET_CLIENT_LIST_STACKING", Xatom.WINDOW)
        return [self.window(w) for w in p.value] if p is not None else []

    def transient_for(self, window):
        """The id of the window WINDOW is transient for (WM_TRANSIENT_FOR), or None."""
        p = self._property(window, "WM_TRANSIENT_FOR", Xatom.WINDOW)
        return p.value[0] if p is not None and len(p.value) else None

    def wm_state(self, window):
        """The ICCCM state the window manager gives the window (WM_STATE): "normal", "iconic",
        "withdrawn", or None before it manages it."""
        p = self._property(window, "WM_STATE")
        if p is None or not len(p.value):
            return None
        return {0: "withdrawn", 1: "normal", 3: "iconic"}.get(p.value[0], str(p.value[0]))

    def iconify(self, window):
        """Asks the window manager to minimise the window, as its title-bar button does (ICCCM
        WM_CHANGE_STATE with IconicState)."""
        ev = xevent.ClientMessage(window=window, client_type=self.atom("WM_CHANGE_STATE"), data=(32, [3, 0, 0, 0, 0]))
        self.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.sync()

    # -- geometry ---------------------------------------------------------------------------

    def geometry(self, window):
        """The client window on screen, without a frame: absolute position, size."""
        g = window.get_geometry()
        t = window.translate_coords(self.root, 0, 0)
        # translate_coords gives the root's origin in the window's coordinates.
        return Rect(-t.x, -t.y, g.width, g.height)

    def outer_geometry(self, window):
        """The window with its window manager's frame (as _NET_FRAME_EXTENTS gives it)."""
        g = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window) or (0, 0, 0, 0)
        return Rect(g.x - left, g.y - top, g.width + left + right, g.height + top + bottom)

    def on_screen(self, window):
        """The window with its frame, clipped to the screen."""
        o = self.outer_geometry(window)
        sw, sh = self.screen_size()
        x0, y0 = max(o.x, 0), max(o.y, 0)
        x1, y1 = min(o.x + o.width, sw), min(o.y + o.height, sh)
        return Rect(x0, y0, x1 - x0, y1 - y0)

    def top_level(self, window):
        """The child of the root that holds the window: its frame, or itself without one."""
        while True:
            tree = window.query_tree()
            if tree.parent.id == self.root.id or tree.parent.id == 0:
                return window
            window = tree.parent

    # -- finding windows --------------------------------------------------------------------

    def viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except xerror.BadWindow:
            return False

    def client_windows(self):
        """Every window a program made (one with WM_CLASS) below the root, frames searched."""
        found = []
        stack = [self.root]
        while stack:
            w = stack.pop()
            try:
                children = w.query_tree().children
            except xerror.BadWindow:
                continue
            for c in children:
                stack.append(c)
                if self._property(c, "WM_CLASS") is not None:
                    found.append(c)
        return found

    def windows(self, title, pid=None):
        """The viewable client windows titled exactly TITLE (of process PID when given)."""
        out = []
        for w in self.client_windows():
            try:
                if self.title(w) == title and self.viewable(w) and (pid is None or self.pid(w) == pid):
                    out.append(w)
            except xerror.BadWindow:
                continue
        return out

    def titles(self):
        """The titles of the viewable client windows, for messages."""
        names = []
        for w in self.client_windows():
            try:
                if self.viewable(w):
                    names.append(self.title(w))
            except xerror.BadWindow:
                continue
        return names

    def wait_window(self, title, timeout=60, pid=None, besides=()):
        """Waits for a viewable window titled TITLE that is not one of BESIDES; returns it."""
        skip = {w.id for w in besides}

        def found():
            for w in self.windows(title, pid):
                if w.id not in skip:
                    return w
            return None
        return wait_until(timeout, found,
                          lambda: "no window titled %r; showing: %r" % (title, self.titles()))

    def wait_no_window(self, title, timeout=60, pid=None):
        wait_until(timeout, lambda: not self.windows(title, pid),
                   lambda: "a window titled %r is still showing" % title)

    def wait_framed(self, window, timeout=60):
        """Waits until a window manager has framed the window; returns the frame extents."""
        return wait_until(timeout, lambda: self.frame_extents(window),
                          lambda: "window 0x%x has no frame extents" % window.id)

    # -- focus ------------------------------------------------------------------------------

    def focus(self):
        f = self.display.get_input_focus().focus
        return f.id if hasattr(f, "id") else f

    def has_focus(self, window):
        """The keyboard focus is on the window or inside it."""
        f = self.display.get_input_focus().focus
        if not hasattr(f, "id"):
            return False
        while f.id != 0 and f.id != self.root.id:
            if f.id == window.id:
                return True
            try:
                f = f.query_tree().parent
            except xerror.BadWindow:
                return False
        return False

    def activate(self, window, timeout=60):
        """Gives the window the keyboard focus (through the window manager when one runs) and
        waits until the server says it has it."""
        def ask():
            if self.wm_check() is not None:
                data = [2, X.CurrentTime, 0, 0, 0]  # source: a pager, which window managers obey
                ev = xevent.ClientMessage(window=window, client_type=self.atom("_NET_ACTIVE_WINDOW"),
                                          data=(32, data))
                self.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            else:
                window.set_input_focus(X.RevertToParent, X.CurrentTime)
            self.display.sync()

        end = time.monotonic() + timeout
        while True:
            ask()
            try:
                return wait_until(min(1.0, max(end - time.monotonic(), 0.05)),
                                  lambda: self.has_focus(window), lambda: "")
            except AssertionError:
                if time.monotonic() > end:
                    raise AssertionError("window 0x%x did not get the focus in %g s (focus on 0x%x)"
                                         % (window.id, timeout, self.focus() or 0))

    # -- pictures ---------------------------------------------------------------------------

    def grab(self, rect):
        """The pixels of RECT (root coordinates) as bytes."""
        image = self.root.get_image(rect.x, rect.y, rect.width, rect.height, X.ZPixmap, 0xFFFFFFFF)
        return bytes(image.data)
