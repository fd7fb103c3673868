"""Pictures of the page for the README and the release notes: at start, with a result, with the
note on a value that no prescription has, with the input message and with the information window
(kept with --output), in Chromium; the picture with a result in each engine too. It is checked where the DOM places
the controls (pk_fixtures.pictures): the fields, the row heads, the results and the status bar
read as their texts, a field's text starts at its left, a row head stands left of its field, and
the logo shows its spectrum on the right; a blank, cut or mirrored page fails."""

from pk_fixtures.browser import every_engine, wait_until
from pk_fixtures.pictures import Box, Picture, Regions

STATES = ["start", "result", "flagged-value", "input-message", "information-window"]
TYPED = (("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAOS", "2,50"))
# What the page shows with the typed prescription's result, by element: the text. The field
# typed last has the focus and its caret, which blinks: it is left out.
RESULT = [("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAsOD", "180"), ("Eh", "10"),
          ("Label5", "Sferische sterkte"), ("Label17", "Slab-off OD:"), ("LSlabOD", "0,0"),
          ("LBaseOD", "base up"), ("LSlabOS", "3,0"), ("LBaseOS", "base up"), ("LCommentaar", "Geen commentaar"),
          ("StatusPanel0", "Brennomar BV")]
FIELDS = {"ESOD", "EAOD", "ESOS", "EAsOD", "Eh"}
# A row head and the field it heads, a result's label and its value: left before right.
LEFT_OF = [("Label5", "ESOD"), ("ESOD", "ESOS"), ("Label17", "LSlabOD")]
INSET = 2
BOXES = """
return {width: window.innerWidth, boxes: Object.fromEntries(arguments[0].map((id) => {
  const e = document.getElementById(id);
  const r = e.getBoundingClientRect();
  return [id, [r.x, r.y, r.width, r.height, parseInt(getComputedStyle(e).fontWeight, 10) >= 600,
               getComputedStyle(e).visibility === 'visible' && r.width > 0]];
}))};
"""


def check_result(page, png, name, output_dir):
    """The picture PNG of the page with a result shows RESULT where the DOM places it, and the logo."""
    ids = [i for i, _ in RESULT] + ["ILogo"]
    found = page.js(BOXES, ids)
    picture = Picture(png)
    picture.scale = picture.image.size[0] / found["width"]
    regions = Regions(picture, name)
    boxes = {i: Box(*v[:4]) for i, v in found["boxes"].items()}
    for element, text in RESULT:
        *_, bold, shown = found["boxes"][element]
        if not shown:
            regions.problems.append("%s is not shown" % element)
            continue
        inset = INSET if element in FIELDS or element.startswith("Status") else 0
        regions.text(element, boxes[element], text, bold, inset)
        if element in FIELDS:
            regions.left_aligned(element, boxes[element], INSET)
    for left, right in LEFT_OF:
        regions.left_of(left, boxes[left], right, boxes[right])
    regions.logo("ILogo", boxes["ILogo"])
    if output_dir is not None:
        regions.keep(output_dir / ("pictures-measures-%s.json" % name))
    regions.assert_right()


def settled_picture(driver):
    """A picture of the page that the next one repeats in all but 0.2 % of its pixels."""
    from PIL import Image, ImageChops
    import io
    last = [None]

    def settled():
        png = driver.get_screenshot_as_png()
        image = Image.open(io.BytesIO(png)).convert("RGB")
        before, last[0] = last[0], (png, image)
        if before is None or before[1].size != image.size:
            return False
        changed = sum(1 for p in ImageChops.difference(before[1], image).getdata() if p != (0, 0, 0))
        return changed <= image.size[0] * image.size[1] // 500
    wait_until(60, settled, lambda: "the page's picture did not settle")
    return last[0][0]


def take(page, state, prefix, pictures, output_dir):
    # Once two pictures in a row agree, but for a blinking caret: WebKit's first picture after a
    # change can show the state before it.
    pictures[state] = settled_picture(page.driver)
    if output_dir is not None:
        (output_dir / ("%s-%s.png" % (prefix, state))).write_bytes(pictures[state])


def calculate(page):
    for field, text in TYPED:
        page.type(field, text)
    page.keys("Enter")
    wait_until(60, lambda: page.results()[4] == "Geen commentaar", lambda: "no result: %r" % (page.results(),))


@every_engine
def test_result_picture(page, output_dir, browser_engine):
    """The picture with a result, in each engine (web-ENGINE-result.png)."""
    pictures = {}
    calculate(page)
    take(page, "result", "web-%s" % browser_engine, pictures, output_dir)
    check_result(page, pictures["result"], "web-%s-result" % browser_engine, output_dir)


def test_screenshots(page, output_dir):
    pictures = {}

    take(page, "start", "web", pictures, output_dir)
    calculate(page)
    take(page, "result", "web", pictures, output_dir)
    check_result(page, pictures["result"], "web-result", output_dir)
    page.type("Eh", "1012")  # a slip for 12
    page.keys("Tab")
    wait_until(60, lambda: page.text("LNotes") == "Ongebruikelijke leesdiepte: verwacht 3 tot 25 mm.",
               lambda: "no note: %r" % page.text("LNotes"))
    take(page, "flagged-value", "web", pictures, output_dir)
    page.type("ECOS", "1.5")
    page.keys("Enter")
    page.wait_message()
    take(page, "input-message", "web", pictures, output_dir)
    page.keys("Enter")
    page.wait_no_message()
    page.alt("i")
    wait_until(60, lambda: page.open_menu() == "Info1Menu", lambda: "the Info menu is not open")
    page.keys("Enter")
    wait_until(60, page.about_open, lambda: "the information window is not open")
    take(page, "information-window", "web", pictures, output_dir)
    # Four different pictures: each state shows something of its own.
    assert len(set(pictures.values())) == len(STATES)
