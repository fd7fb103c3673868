"""Pictures of windows on the test's X server."""

import os
import subprocess

from pk_fixtures.xwindows import wait_until


def screenshot(x, xserver, window, path):
    """The window with its frame, the part on the screen, into PATH (PNG)."""
    r = x.on_screen(window)
    result = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (r.width, r.height, r.x, r.y),
                             "+repage", "png:%s" % path], env=dict(os.environ, DISPLAY=xserver.display),
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    if result.returncode != 0:
        raise AssertionError("import: exit %d: %s" % (result.returncode, result.stdout.decode()))


def differing_pixels(a, b):
    return sum(1 for i in range(0, len(a), 4) if a[i:i + 4] != b[i:i + 4])


def wait_painted(x, window, timeout=60):
    """Waits until two grabs in a row of the window differ in at most 1 % of their pixels (a clock
    that ticks in between changes less) and it is not of one colour, so it is painted."""
    previous = [None]

    def settled():
        r = x.on_screen(window)
        pixels = x.grab(r)
        before, previous[0] = previous[0], pixels
        if before is None or len(before) != len(pixels) or pixels == pixels[:4] * (len(pixels) // 4):
            return False
        return differing_pixels(before, pixels) <= r.width * r.height // 100
    wait_until(timeout, settled, lambda: "window 0x%x did not settle" % window.id)
