"""Pictures of windows on the test's X server, and what a user sees in a picture.

A picture is checked region by region, at the places the accessibility tree (desktop) or the DOM
(page) names, with no stored reference image:

  reads_as(region, text)  the region holds dark text on a light background that reads as TEXT:
                          its ink, column by column, matches TEXT drawn in Liberation Sans (the
                          stand-in that both editions' typefaces fall to) at the size that fits its
                          width, and matches it better than TEXT mirrored; its ink is as high as
                          that drawing's, so a cut line fails too.
  starts_left(region)     the ink begins at the region's left edge (a field's text, left aligned).
  logo(region)            the logo's spectrum colours, on its right-hand side; its white ray on the
                          left; its dark sky around them.

Each check gives a list of problems (empty when the region looks right) and its measures, so a
test reports every region that is wrong together. The tolerances are measured: each test writes the
measures of every region to pictures-measures-NAME.json in its output folder, and the thresholds
below stand well beyond the worst value seen (see MIN_MATCH and MIRROR_MARGIN).
"""

import io
import json
import os
import subprocess
from dataclasses import dataclass
from pathlib import Path

from pk_fixtures.xwindows import wait_until

# Ink matches TEXT's drawing with a correlation of at least this, column by column. Seen for the
# right texts: at least 0.85 for the page in Chromium, WebKit and Firefox and 0.83 on the desktop
# at 96 to 144 dpi (0.90 for texts of more than one character); a wrong text 0.60, texts of the
# page's result area mirrored (transform: scaleX(-1)) 0.25 to 0.50.
MIN_MATCH = 0.75
# ... and by at least this much better than TEXT mirrored (where TEXT mirrored looks different).
# Seen: the right way round better by 0.1 or more; a mirrored result area worse by 0.4 to 0.7.
MIRROR_MARGIN = 0.05
# A text whose drawing matches its own mirror image this well ("0", "OO") cannot tell mirrored.
SYMMETRIC = 0.8
# The ink's height against the fitted drawing's, in pixels: more than this is a cut or a wrong size.
HEIGHT_SLACK = 3
# A light background and dark ink, as luminance from 0 (black) to 1 (white).
LIGHT = 0.6
DARK_INK = 0.45
# A field's text starts within this many pixels of the field's left edge (its frame and margin).
LEFT_SLACK = 8

FONTS = {
    False: "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    True: "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
}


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


# -- what a picture shows ----------------------------------------------------------------------

@dataclass(frozen=True)
class Box:
    """A rectangle in the coordinates that named it (screen pixels, CSS pixels)."""
    x: float
    y: float
    width: float
    height: float


class Picture:
    """A picture (PNG bytes or a path) whose pixel (0, 0) stands at ORIGIN of the coordinates
    regions are named in, SCALE picture pixels to one of their units."""

    def __init__(self, png, origin=(0, 0), scale=1.0):
        from PIL import Image
        data = Path(png).read_bytes() if isinstance(png, (str, Path)) else png
        self.image = Image.open(io.BytesIO(data)).convert("RGB")
        self.origin = origin
        self.scale = scale

    def region(self, box, inset=0):
        """The pixels of BOX, INSET units in from each side, or None when it is not all in the
        picture (a cut window) or empty."""
        s = self.scale
        x0 = round((box.x + inset - self.origin[0]) * s)
        y0 = round((box.y + inset - self.origin[1]) * s)
        x1 = round((box.x + box.width - inset - self.origin[0]) * s)
        y1 = round((box.y + box.height - inset - self.origin[1]) * s)
        w, h = self.image.size
        if x1 <= x0 or y1 <= y0 or x0 < 0 or y0 < 0 or x1 > w or y1 > h:
            return None
        return self.image.crop((x0, y0, x1, y1))


def luminance(rgb):
    r, g, b = rgb
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255


def background_of(image):
    """The most common luminance of IMAGE, in steps of 1/32."""
    counts = {}
    for pixel in image.getdata():
        step = round(luminance(pixel) * 32)
        counts[step] = counts.get(step, 0) + 1
    return max(counts, key=counts.get) / 32


def darkness(image, background):
    """Rows of how much darker each pixel is than BACKGROUND, from 0 to 1."""
    w, h = image.size
    pixels = list(image.getdata())
    return [[max(0.0, background - luminance(pixels[y * w + x])) / max(background, 0.01) for x in range(w)]
            for y in range(h)]


def ink_extent(rows, least):
    """(first column, last column, first row, last row) where ink reaches LEAST, or None."""
    columns = [x for x in range(len(rows[0])) if any(row[x] >= least for row in rows)]
    lines = [y for y, row in enumerate(rows) if max(row) >= least]
    if not columns:
        return None
    return columns[0], columns[-1], lines[0], lines[-1]


def profile(rows, extent):
    x0, x1, y0, y1 = extent
    return [sum(rows[y][x] for y in range(y0, y1 + 1)) for x in range(x0, x1 + 1)]


def resampled(values, length):
    if length == 1 or len(values) == 1:
        return [values[0]] * length
    out = []
    for i in range(length):
        t = i * (len(values) - 1) / (length - 1)
        j = min(int(t), len(values) - 2)
        out.append(values[j] + (values[j + 1] - values[j]) * (t - j))
    return out


def smoothed(values):
    return [sum(values[max(0, i - 1):i + 2]) / len(values[max(0, i - 1):i + 2]) for i in range(len(values))]


def aligned(a, b):
    """The pairs of A and B (of one length) matched by a warp of at most a few columns either way
    (dynamic time warping in a band): glyphs drift by a pixel or two over a line between one
    renderer's hinting and another's."""
    n = len(a)
    band = max(2, n // 25)
    za, zb = standard(a), standard(b)
    inf = float("inf")
    cost = [[inf] * (n + 1) for _ in range(n + 1)]
    cost[0][0] = 0.0
    for i in range(1, n + 1):
        for j in range(max(1, i - band), min(n, i + band) + 1):
            step = (za[i - 1] - zb[j - 1]) ** 2
            cost[i][j] = step + min(cost[i - 1][j], cost[i][j - 1], cost[i - 1][j - 1])
    pairs, i, j = [], n, n
    while i > 0 and j > 0:
        pairs.append((a[i - 1], b[j - 1]))
        i, j = min(((i - 1, j - 1), (i - 1, j), (i, j - 1)), key=lambda ij: cost[ij[0]][ij[1]])
    return [p for p, _ in pairs], [q for _, q in pairs]


def standard(values):
    n = len(values)
    m = sum(values) / n
    sd = (sum((v - m) ** 2 for v in values) / n) ** 0.5 or 1.0
    return [(v - m) / sd for v in values]


def matching(a, b):
    """How well profile A matches profile B, from -1 to 1: their correlation once aligned."""
    return correlation(*aligned(smoothed(a), smoothed(b)))


def correlation(a, b):
    n = len(a)
    ma, mb = sum(a) / n, sum(b) / n
    da, db = [v - ma for v in a], [v - mb for v in b]
    num = sum(p * q for p, q in zip(da, db))
    den = (sum(p * p for p in da) * sum(q * q for q in db)) ** 0.5
    return num / den if den else (1.0 if da == db else 0.0)


_drawings = {}


def drawing(text, size, bold):
    """TEXT drawn black on white in Liberation Sans at SIZE pixels: its darkness rows and ink extent."""
    key = (text, size, bold)
    if key not in _drawings:
        from PIL import Image, ImageDraw, ImageFont
        font = ImageFont.truetype(FONTS[bold], size)
        left, top, right, bottom = font.getbbox(text)
        image = Image.new("RGB", (right - min(left, 0) + 8, bottom - min(top, 0) + 8), "white")
        ImageDraw.Draw(image).text((4 - min(left, 0), 4 - min(top, 0)), text, font=font, fill="black")
        rows = darkness(image, 1.0)
        _drawings[key] = (rows, ink_extent(rows, 0.3))
    return _drawings[key]


def reads_as(image, text, bold=False):
    """(problems, measures): whether IMAGE (a region) shows TEXT in dark ink on a light ground."""
    if image is None:
        return ["is not in the picture (the window is cut or the control has no room)"], {}
    background = background_of(image)
    measures = {"background": round(background, 3)}
    if background < LIGHT:
        return ["has no light background (luminance %.2f)" % background], measures
    rows = darkness(image, background)
    extent = ink_extent(rows, DARK_INK)
    if extent is None:
        return ["holds no dark ink: %r is not shown" % text], measures
    x0, x1, y0, y1 = extent
    width, height = x1 - x0 + 1, y1 - y0 + 1
    seen = profile(rows, extent)
    measures.update(ink_width=len(seen), ink_height=height)
    # The size whose drawing of TEXT is as wide and as high as the ink.
    fits = []
    for size in range(6, 72):
        d_rows, d_extent = drawing(text, size, bold)
        fits.append((abs((d_extent[1] - d_extent[0] + 1) - width) + abs((d_extent[3] - d_extent[2] + 1) - height),
                     size))
    size = min(fits)[1]
    d_rows, d_extent = drawing(text, size, bold)
    drawn = resampled(profile(d_rows, d_extent), len(seen))
    match = matching(seen, drawn)
    mirrored = matching(seen, drawn[::-1])
    symmetric = matching(drawn, drawn[::-1])
    drawn_height = d_extent[3] - d_extent[2] + 1
    measures.update(size=size, match=round(match, 3), mirrored=round(mirrored, 3), symmetric=round(symmetric, 3),
                    drawn_height=drawn_height)
    problems = []
    if match < MIN_MATCH:
        problems.append("does not read as %r (ink matches its drawing %.2f, at least %.2f expected)"
                        % (text, match, MIN_MATCH))
    if symmetric < SYMMETRIC and mirrored + MIRROR_MARGIN > match:
        problems.append("reads as %r mirrored (%.2f against %.2f the right way round)" % (text, mirrored, match))
    if abs(height - drawn_height) > HEIGHT_SLACK + 0.15 * drawn_height:
        problems.append("has ink %d pixels high where %r at its width is %d: cut or squeezed"
                        % (height, text, drawn_height))
    return problems, measures


def starts_left(image, scale=1.0):
    """(problems, measures): whether the ink in IMAGE begins at its left edge."""
    if image is None:
        return ["is not in the picture"], {}
    background = background_of(image)
    extent = ink_extent(darkness(image, background), DARK_INK)
    if extent is None:
        return ["holds no dark ink"], {}
    measures = {"ink_left": extent[0], "ink_right_margin": image.size[0] - 1 - extent[1]}
    if extent[0] > LEFT_SLACK * scale:
        return ["its text starts %d pixels from the left edge, not at it (mirrored or aligned right)"
                % extent[0]], measures
    return [], measures


def hue_of(rgb):
    import colorsys
    h, s, v = colorsys.rgb_to_hsv(*(c / 255 for c in rgb))
    return h, s, v


def logo(image):
    """(problems, measures): whether IMAGE shows the logo the right way round: a dark sky, the
    spectrum's saturated colours on the right-hand side with red above violet, the white ray
    coming in from the left."""
    if image is None:
        return ["is not in the picture"], {}
    w, h = image.size
    pixels = list(image.getdata())
    spectrum, reds, violets, whites, dark = [], [], [], [], 0
    for i, rgb in enumerate(pixels):
        x, y = i % w, i // w
        hue, s, v = hue_of(rgb)
        if s > 0.6 and v > 0.5:
            spectrum.append(x)
            if hue < 0.04 or hue > 0.97:
                reds.append(y)
            elif 0.7 < hue < 0.85:
                violets.append(y)
        elif s < 0.15 and v > 0.9:
            whites.append(x)
        elif v < 0.25:
            dark += 1
    measures = {"spectrum": round(len(spectrum) / len(pixels), 3), "dark": round(dark / len(pixels), 3)}
    problems = []
    if len(spectrum) < 0.05 * len(pixels) or not reds or not violets:
        return ["holds no spectrum (%.1f %% of it in saturated colours)" % (100 * measures["spectrum"])], measures
    measures.update(spectrum_x=round(sum(spectrum) / len(spectrum) / w, 3),
                    red_y=round(sum(reds) / len(reds) / h, 3), violet_y=round(sum(violets) / len(violets) / h, 3),
                    white_x=round(sum(whites) / len(whites) / w, 3) if whites else None)
    if dark < 0.3 * len(pixels):
        problems.append("has no dark sky (%.0f %% dark)" % (100 * measures["dark"]))
    if measures["spectrum_x"] < 0.6:
        problems.append("has its spectrum at %.0f %% of its width, not on the right (mirrored?)"
                        % (100 * measures["spectrum_x"]))
    if measures["red_y"] > measures["violet_y"]:
        problems.append("has the spectrum's red below its violet (upside down?)")
    if whites and measures["white_x"] > 0.5:
        problems.append("has its white ray on the right (mirrored?)")
    return problems, measures


class Regions:
    """The checks of one picture's regions, by name: every problem is told at the end, with the
    picture's path, and the measures are kept."""

    def __init__(self, picture, where):
        self.picture = picture
        self.where = where
        self.problems = []
        self.measures = {}

    def check(self, name, result):
        problems, measures = result
        self.measures[name] = measures
        self.problems.extend("%s %s" % (name, p) for p in problems)

    def text(self, name, box, text, bold=False, inset=0):
        self.check(name, reads_as(self.picture.region(box, inset), text, bold))

    def left_aligned(self, name, box, inset=0):
        self.check(name + " (alignment)", starts_left(self.picture.region(box, inset), self.picture.scale))

    def logo(self, name, box):
        self.check(name, logo(self.picture.region(box)))

    def left_of(self, left_name, left, right_name, right):
        """LEFT (a label) stands left of RIGHT (its field), as the layout has it."""
        if not left.x + left.width <= right.x:
            self.problems.append("%s (at x %g to %g) is not left of %s (at x %g)"
                                 % (left_name, left.x, left.x + left.width, right_name, right.x))

    def keep(self, path):
        """The measures as JSON into PATH."""
        Path(path).write_text(json.dumps(self.measures, indent=1, ensure_ascii=False) + "\n")

    def assert_right(self):
        assert not self.problems, "what a user sees in %s is wrong:\n  %s" % (self.where, "\n  ".join(self.problems))
