"""What a blind optician hears of the page through Orca, Debian's screen reader: the advice, from
the page's live region, after Enter. Chromium runs in a window on the test's desktop (Xvfb,
openbox, D-Bus and the accessibility bus), its page's accessibility on, with Orca started before
it, as on a blind user's desktop. Each check waits for what Orca says."""

import pytest

from pk_fixtures.waiting import warn_retry

# Each wait for Orca may last its ANSWER_DEADLINE on a loaded machine (below ctest's TIMEOUT, 450 s;
# the waits for Orca end before, with what Orca said: pk_fixtures/screen_reader.py).
pytestmark = pytest.mark.timeout(420)
# How long a focus change waits for Orca to say it, and how often it is made in all.
FOCUS_WAIT = 40
FOCUS_TRIES = 3

ADVICE = "Slab-off OD: 0,0 \u0394 base up. Slab-off OS: 3,0 \u0394 base up. Commentaar: Geen commentaar"
DEPTH = "Aftstand leeshoogte - optisch centrum"
ADVICE_OPPOSITE = "Slab-off OD: 3,0 \u0394 base down. Slab-off OS: 0,0 \u0394 base down. Commentaar: Geen commentaar"


@pytest.fixture
def browser_desktop(desktop, orca):
    return desktop


@pytest.fixture
def browser_flags():
    return ["--force-renderer-accessibility", "--window-size=1000,740", "--window-position=0,0"]


def spoken(heard, advice):
    """How often ADVICE was said, as an utterance of its own, whole."""
    return sum(1 for u in heard if u == advice)


def mentioned(heard, advice):
    """How many utterances hold ADVICE, whole or within more."""
    return sum(1 for u in heard if advice in u)


def hear_advice_once(orca, keys, advice, since):
    """Waits for ADVICE, an utterance whole, since SINCE, then for the echo of one more key (Orca
    speaks in order, so a second announcement would come before it); checks it came once and in
    no other utterance. Returns what was said."""
    orca.hear(lambda heard: advice in heard, since, what=repr(advice))
    echo = orca.mark()
    keys.key("shift")
    orca.hear_text("shift", echo)
    heard = orca.said(since)
    assert spoken(heard, advice) == 1 and mentioned(heard, advice) == 1, heard
    return heard


def focus_as_heard(page, orca, field, name):
    """Moves the focus to FIELD and waits until Orca has said its NAME, as a user who listens
    waits: Orca has then taken the focus change, and is in focus mode, where Return goes to the
    page (in browse mode Orca takes Return itself, for the object under its own caret).
    On a busy machine Orca has once let a focus change pass unsaid: it said nothing at all while
    the focus stood on FIELD. Then, and only then, the focus goes to the page's body and back, up
    to FOCUS_TRIES times in all; a focus that did not reach FIELD, or that Orca said otherwise,
    fails at once."""
    for attempt in range(1, FOCUS_TRIES + 1):
        since = orca.mark()
        page.focus(field)
        try:
            return orca.hear_text(name, since, timeout=FOCUS_WAIT)
        except AssertionError:
            if attempt == FOCUS_TRIES or orca.said(since) or page.focused() != field:
                raise
            warn_retry("the focus on %s heard" % field, attempt + 1, FOCUS_TRIES,
                       "Orca said nothing for %d s while the focus stood on %s" % (FOCUS_WAIT, field))
            page.js("document.activeElement.blur()")


def test_orca_speaks_the_advice_once_after_each_enter_and_each_kind(page, orca, keys, output_dir):
    # The worked example; the reading depth stays 10 mm. Typed through the page; Enter on the
    # desktop's keyboard, as a user presses it.
    for field, text in (("ESOD", "2,00"), ("EAOD", "2,50"), ("ESOS", "-1,00"), ("EAOS", "2,50")):
        page.type(field, text)
    log = []
    try:
        focus_as_heard(page, orca, "Eh", DEPTH)
        since = orca.mark()
        keys.key("Return")
        log += ["after Enter:"] + hear_advice_once(orca, keys, ADVICE, since)
        assert page.results() == ("0,0", "base up", "3,0", "base up", "Geen commentaar")

        # The same advice again is news again: a second Enter speaks it once more.
        focus_as_heard(page, orca, "EAOS", "Additie OS")
        focus_as_heard(page, orca, "Eh", DEPTH)
        since = orca.mark()
        keys.key("Return")
        log += ["after Enter again:"] + hear_advice_once(orca, keys, ADVICE, since)

        # Another kind calculates again: Orca speaks the new advice, and not the old one.
        for kind, advice, old in ((1, ADVICE_OPPOSITE, ADVICE), (0, ADVICE, ADVICE_OPPOSITE)):
            since = orca.mark()
            page.choose_kind(kind)
            heard = hear_advice_once(orca, keys, advice, since)
            log += ["after the kind RB%d:" % (kind + 1)] + heard
            assert mentioned(heard, old) == 0, "Orca spoke the old advice:\n%s" % heard
    finally:
        if output_dir is not None:
            (output_dir / "page-orca-speech.txt").write_text("\n".join(log) + "\n")
