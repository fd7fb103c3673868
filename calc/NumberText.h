#pragma once
// Reading and writing numbers with the user's decimal separator, and the status-bar date and time.

#include <optional>
#include <string>
#include <string_view>

#include "calc/Regional.h"

namespace calc {

/** Reads a decimal number written with `decimalSeparator` (one character, UTF-8).
    Accepted, from first to last character: blanks (space only), an optional sign, digits with an
    optional separator and more digits (at least one digit or the separator), an optional exponent
    (E or e, optional sign, digits), blanks. Exponent digits are taken only while the exponent read
    so far is below 500. No thousands separator. The value is the correctly rounded double; a value
    beyond the double range fails, one too small for a double becomes 0. Never reads the C locale. */
std::optional<double> ParseDecimal(std::string_view text, std::string_view decimalSeparator);

/** Writes a prism value (a magnitude: the sign is ignored) with one decimal, rounding the
    18-significant-digit expansion half away from zero and keeping at most 4 significant digits;
    from 10000 on in scientific form ("1.235E4"). */
std::string FormatPrism(double value, std::string_view decimalSeparator);

/** A moment on the local clock, as the caller reads it. */
struct TMoment {
    int Year = 2000;
    int Month = 1;      // 1..12
    int Day = 1;        // 1..31
    int DayOfWeek = 1;  // 1 = Monday .. 7 = Sunday
    int Hour = 0;       // 0..23
    int Minute = 0;
    int Second = 0;
};

/** Writes `moment` with a pattern in Qt's letters: d dd ddd dddd, M MM MMM MMMM, yy yyyy,
    h hh (12-hour when the pattern has an AP marker), H HH, m mm, s ss, AP ap, 'literal'. */
std::string FormatMoment(std::string_view pattern, const TMoment& moment, const TRegionalSettings& settings);

/** The status-bar date: `moment` in ShortDateFormat. */
std::string DateText(const TMoment& moment, const TRegionalSettings& settings);

/** The status-bar time: `moment` in LongTimeFormat. */
std::string TimeText(const TMoment& moment, const TRegionalSettings& settings);

}  // namespace calc
