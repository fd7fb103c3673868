#include "calc/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

// Exact number texts from Debian's header-only libraries: fast_float reads (correctly rounded,
// as std::from_chars does where the C++ library has it for double) and fmt writes the
// 17-decimal scientific form (exact, ties to even). WebAssembly's C++ library has neither
// conversion for double.
#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace calc {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the parts of an accepted text stand: [intBegin, intEnd) and [fracBegin, fracEnd) are
// the mantissa digits before and after the separator.
struct TScanned {
    bool negative = false;
    std::uint64_t mantissa = 0;  // the digits as an integer, while there are at most 19 of them
    int significantDigits = 0;   // digits from the first non-zero one on
    std::size_t intBegin = 0, intEnd = 0, fracBegin = 0, fracEnd = 0;
    int exponent = 0;
};

std::optional<TScanned> Scan(std::string_view text, std::string_view separator) {
    TScanned s;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        s.negative = text[i] == '-';
        ++i;
    }
    s.intBegin = i;
    const auto takeDigit = [&s](char c) {
        if (s.significantDigits > 0 || c != '0') {
            if (++s.significantDigits <= 19) s.mantissa = s.mantissa * 10 + static_cast<unsigned>(c - '0');
        }
    };
    while (i < n && IsDigit(text[i])) takeDigit(text[i++]);
    s.intEnd = s.fracBegin = s.fracEnd = i;
    bool mantissa = s.intEnd > s.intBegin;
    const bool atSeparator = separator.size() == 1
                                 ? i < n && text[i] == separator[0]
                                 : !separator.empty() && text.substr(i, separator.size()) == separator;
    if (atSeparator) {
        i += separator.size();
        mantissa = true;
        s.fracBegin = i;
        while (i < n && IsDigit(text[i])) takeDigit(text[i++]);
        s.fracEnd = i;
    }
    if (!mantissa) return std::nullopt;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        int e = 0;
        while (i < n && IsDigit(text[i]) && e < 500) e = e * 10 + (text[i++] - '0');
        s.exponent = negativeExponent ? -e : e;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return std::nullopt;
    return s;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text, std::string_view decimalSeparator) {
    const auto scanned = Scan(text, decimalSeparator);
    if (!scanned) return std::nullopt;
    const TScanned& s = *scanned;

    // Clinger's fast path: a mantissa below 2^53 and a power of ten up to 10^22 are both exact
    // doubles, so one multiplication or division rounds correctly. Anything else goes to
    // fast_float.
    const int exp10 = s.exponent - static_cast<int>(s.fracEnd - s.fracBegin);
    if (s.significantDigits <= 15 && exp10 >= -22 && exp10 <= 22) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double value = static_cast<double>(s.mantissa);
        if (exp10 >= 0) value *= kPowers[exp10];
        else value /= kPowers[-exp10];
        return s.negative ? -value : value;
    }

    // A separator without a digit on either side is 0, whatever its exponent: fast_float wants
    // a digit.
    if (s.intEnd == s.intBegin && s.fracEnd == s.fracBegin) return s.negative ? -0.0 : 0.0;
    // fast_float reads the number itself (no '+', no blanks) with a one-byte separator of our
    // choice; a separator of more bytes is handed to it as a point.
    const std::size_t first = s.intBegin;
    std::size_t last = text.size();
    while (text[last - 1] == ' ') --last;
    std::string_view number = text.substr(first, last - first);
    char point = '.';
    std::string withPoint;
    if (decimalSeparator.size() == 1) {
        point = decimalSeparator[0];
    } else if (s.fracBegin != s.intEnd) {
        withPoint.append(text.substr(first, s.intEnd - first)).append(1, '.');
        withPoint.append(text.substr(s.fracBegin, last - s.fracBegin));
        number = withPoint;
    }
    double value = 0.0;
    // The grammar is already checked: a dangling "E" or "E+" is simply left unread.
    const fast_float::parse_options options{fast_float::chars_format::general, point};
    if (fast_float::from_chars_advanced(number.data(), number.data() + number.size(), value, options).ec !=
        std::errc{})
        return std::nullopt;
    // fast_float gives an infinity beyond the double range (a value below 1 cannot get there)
    // and rounds what lies below it to a subnormal double or 0.
    if (std::isinf(value)) return std::nullopt;
    return s.negative ? -value : value;
}

std::string FormatPrism(double value, std::string_view decimalSeparator) {
    value = std::fabs(value);
    if (!std::isfinite(value)) return "INF";

    // The 18-significant-digit expansion: d.ddddddddddddddddde±xx.
    char buf[40];
    const char* const end = fmt::format_to_n(buf, sizeof buf, "{:.17e}", value).out;
    const auto digit = [&](int k) { return buf[k == 0 ? 0 : k + 1] - '0'; };  // k-th significant digit
    const char* e = buf + 19;                                                 // after d.ddddddddddddddddd
    int exp10 = 0;
    for (const char* q = e + 2; q < end; ++q) exp10 = exp10 * 10 + (*q - '0');
    if (e[1] == '-') exp10 = -exp10;

    // Keep the digits that reach the first decimal place, at most four; the value is then
    // kept × 10^scale.
    int keep = exp10 + 2;
    if (keep > 4) keep = 4;
    int kept = 0;
    int scale = -1;
    if (keep <= 0) {
        kept = (keep == 0 && digit(0) >= 5) ? 1 : 0;
    } else {
        for (int k = 0; k < keep; ++k) kept = kept * 10 + digit(k);
        if (digit(keep) >= 5) ++kept;  // half away from zero
        scale = exp10 + 1 - keep;
    }

    char keptText[8];
    const int keptDigits =
        static_cast<int>(std::to_chars(keptText, keptText + sizeof keptText, kept).ptr - keptText);
    const int integerDigits = keptDigits + scale;
    std::string out;
    if (integerDigits <= 4) {
        if (scale < 0) {
            if (keptDigits > 1) out.assign(keptText, static_cast<std::size_t>(keptDigits - 1));
            else out = "0";
            out += decimalSeparator;
            out += keptText[keptDigits - 1];
        } else {
            out.assign(keptText, static_cast<std::size_t>(keptDigits));
            out.append(static_cast<std::size_t>(scale), '0');
            out += decimalSeparator;
            out += '0';
        }
        return out;
    }

    // Ten thousand or more: scientific form without trailing zeros.
    int significant = keptDigits;
    while (significant > 1 && keptText[significant - 1] == '0') --significant;
    out.assign(keptText, 1);
    if (significant > 1) {
        out += decimalSeparator;
        out.append(keptText + 1, static_cast<std::size_t>(significant - 1));
    }
    out += 'E';
    char expText[8];
    out.append(expText, std::to_chars(expText, expText + sizeof expText, integerDigits - 1).ptr);
    return out;
}

}  // namespace calc
