"""Walks a behaviour row's steps (tests/behaviour/table.py) on one edition. Both editions' tests
go through run_steps; each gives it an adapter that does a step its own way (keys through the X
server on the desktop, the browser's driver on the page):
  type(field, text)   the field's text replaced by TEXT (empty: cleared), typed
  enter()             Enter in the field typed in last
  choose_kind(n)      slab-off kind N chosen (0 standard, 1 opposite, 2 both)
  click(button)       the push button pressed
"""


def run_steps(edition, steps):
    """Does STEPS, in order, on EDITION (an adapter as above)."""
    actions = {"type": edition.type, "enter": edition.enter, "kind": edition.choose_kind,
               "click": edition.click}
    for step in steps:
        if step[0] not in actions:
            raise AssertionError("unknown step %r" % (step,))
        actions[step[0]](*step[1:])
