"""The page under other browser languages: the decimal separator a field takes (and the keypad's
decimal key types), the date and time in the status bar in the language's formats, and the
window still left to right. The texts stay Dutch."""

import datetime
import re

import pytest

from pk_fixtures.browser import wait_until

# language: separator, date pattern (strftime, no leading zeros where the language has none),
# time pattern (a regular expression), the input message's example the language would type.
LANGUAGES = [
    pytest.param("en-US", ".", "{month}/{day}/{yy}", r"^(1[0-2]|[1-9]):[0-5]\d:[0-5]\d (AM|PM)$", id="en-US"),
    pytest.param("de-DE", ",", "{dd}.{mm}.{yy}", r"^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$", id="de-DE"),
    # Arabic writes its own decimal separator (U+066B), which a keyboard cannot type: the point.
    # Digits stay the Latin ones the core writes; the day period is Arabic, after the time.
    pytest.param("ar-EG", ".", "{day}/{month}/{yyyy}", r"^(1[0-2]|[1-9]):[0-5]\d:[0-5]\d (\u0635|\u0645)$",
                 id="ar-EG"),
    pytest.param("nl-NL", ",", "{day}-{month}-{yyyy}", r"^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$", id="nl-NL"),
]


def expected_date(pattern, today):
    return pattern.format(day=today.day, month=today.month, dd="%02d" % today.day, mm="%02d" % today.month,
                          yy="%02d" % (today.year % 100), yyyy=today.year)


@pytest.fixture
def browser_language(request):
    return request.param


@pytest.mark.parametrize("browser_language,separator,date,time", LANGUAGES, indirect=["browser_language"])
def test_regional_settings(page, browser_language, separator, date, time):
    assert page.js("return navigator.language") == browser_language

    # The keypad's decimal key types the separator; a number written with it calculates.
    page.type("ESOD", "3")
    page.keys("KeypadDecimal", "5")
    assert page.value("ESOD") == "3%s5" % separator
    page.keys("Enter")
    assert page.message() is None
    wait_until(60, lambda: page.results()[2] == "3%s5" % separator, lambda: "the result shows %r" % (page.results(),))
    # The other separator is refused with the input message.
    other = "," if separator == "." else "."
    page.type("ESOS", "1%s5" % other)
    page.keys("Enter")
    assert page.wait_message()[0] == "Information"
    page.keys("Enter")

    shown_date = page.text("StatusPanel1")
    today = datetime.date.today()
    assert shown_date in (expected_date(date, today), expected_date(date, today - datetime.timedelta(days=1)))
    assert re.match(time, page.text("StatusPanel2")), page.text("StatusPanel2")

    for name in ("FMain", "Client", "StatusBar1", "Message", "FAbout"):
        assert page.js("return getComputedStyle(document.getElementById(arguments[0])).direction", name) == "ltr"
    assert page.js("return document.documentElement.lang") == "nl"
