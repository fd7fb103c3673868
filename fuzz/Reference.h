#pragma once
// Readings the fuzz targets check the calculation core against, each written another way than
// the core: the number grammar as a regular expression with the C library's conversion, and the
// shown prism value from MPFR's decimal expansion, compared by value with a strict reading of the
// shown text.

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace ref {

/** The decimal separators the targets write and read: the point, the comma, U+066B ARABIC
    DECIMAL SEPARATOR (two bytes) and U+FF0E FULLWIDTH FULL STOP (three bytes). Each multi-byte
    one has a neighbour with the same leading bytes (U+066C ARABIC THOUSANDS SEPARATOR, U+FF0C
    FULLWIDTH COMMA) that must not pass for it. */
inline constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB", "\xEF\xBC\x8E"};
inline constexpr std::size_t kSeparatorCount = sizeof kSeparators / sizeof kSeparators[0];

// The separator, wherever it stands, as one character outside the byte range, so that a regular
// expression can name it whatever its length.
inline constexpr wchar_t kSeparatorToken = 0x10000;

inline std::wstring Tokens(std::string_view text, std::string_view separator) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (!separator.empty() && text.substr(i, separator.size()) == separator) {
            out += kSeparatorToken;
            i += separator.size();
        } else {
            out += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
            ++i;
        }
    }
    return out;
}

inline std::string Narrow(const std::wstring& s) {
    std::string out;
    for (wchar_t c : s) out += static_cast<char>(c);  // only ASCII digits and signs are narrowed
    return out;
}

// Exponent digits are read while the value read so far is below 500: all of them are read when
// every digit but the last, taken together, stays below 500.
inline bool ExponentFits(const std::string& digits) {
    if (digits.size() <= 1) return true;
    std::string head = digits.substr(0, digits.size() - 1);
    head.erase(0, head.find_first_not_of('0'));
    return head.size() < 3 || (head.size() == 3 && head < "500");
}

/** A typed number: blanks, sign, digits with the separator, exponent, blanks; the value as the
    C library reads the same number written with a point. nullopt outside the grammar or beyond
    the double range. (The fuzz processes never leave the "C" locale.) */
inline std::optional<double> ReadNumber(std::string_view text, std::string_view separator) {
    static const std::wregex shape(L"^ *([+-]?)([0-9]*)(\U00010000([0-9]*))?([eE]([+-]?)([0-9]*))? *$");
    const std::wstring tokens = Tokens(text, separator);
    std::wsmatch m;
    if (!std::regex_match(tokens, m, shape)) return std::nullopt;
    if (m[2].length() == 0 && !m[3].matched) return std::nullopt;  // no digit and no separator
    const std::string exponent = Narrow(m[7].str());
    if (!ExponentFits(exponent)) return std::nullopt;
    std::string c = Narrow(m[1].str()) + "0" + Narrow(m[2].str()) + "." + Narrow(m[4].str());
    if (!exponent.empty()) c += "e" + Narrow(m[6].str()) + exponent;
    const double value = std::strtod(c.c_str(), nullptr);
    if (std::isinf(value)) return std::nullopt;
    return value;
}

/** A decimal n × 10^e, kept with no trailing zero in n, so that equal values compare equal. */
struct TDecimal {
    std::uint64_t N = 0;
    long E = 0;

    static TDecimal Of(std::uint64_t n, long e) {
        if (n == 0) return {};
        while (n % 10 == 0) {
            n /= 10;
            ++e;
        }
        return {n, e};
    }
    /** The number of digits before the decimal place (0 below 1). */
    long IntegerDigits() const {
        if (N == 0) return 0;
        long digits = 0;
        for (std::uint64_t n = N; n > 0; n /= 10) ++digits;
        return std::max(0L, digits + E);
    }
    bool operator==(const TDecimal&) const = default;
};

/** The value a prism value is shown as: its decimal expansion to 18 significant digits (MPFR,
    nearest), rounded half away from zero at the first decimal place, or at the fourth
    significant digit where that lies higher. */
inline TDecimal ShownValue(double value) {
    value = std::fabs(value);
    if (value == 0) return {};
    mpfr_t x;
    mpfr_init2(x, 53);
    mpfr_set_d(x, value, MPFR_RNDN);
    char digits[32];
    mpfr_exp_t e = 0;
    mpfr_get_str(digits, &e, 10, 18, x, MPFR_RNDN);
    mpfr_clear(x);
    // value ≈ 0.d1 d2 … d18 × 10^e: digit k (from 1) stands at the power e − k.
    const auto digitAt = [&](long power) {
        const long k = static_cast<long>(e) - power;
        return k >= 1 && k <= 18 ? digits[k - 1] - '0' : 0;
    };
    const long first = static_cast<long>(e) - 1;
    const long last = std::max(-1L, first - 3);
    std::uint64_t n = 0;
    for (long power = first; power >= last; --power) n = n * 10 + static_cast<unsigned>(digitAt(power));
    if (digitAt(last - 1) >= 5) ++n;
    return TDecimal::Of(n, last);
}

/** A shown prism text read strictly: "I<sep>D" with one to four integer digits and no leading
    zero, or "D[<sep>DDD]E<exp>" with no trailing zero and no sign or leading zero in the
    exponent. */
struct TShown {
    TDecimal Value;
    bool Scientific = false;
};

inline std::optional<TShown> ReadShown(std::string_view text, std::string_view separator) {
    static const std::wregex fixed(L"^(0|[1-9][0-9]{0,3})\U00010000([0-9])$");
    static const std::wregex scientific(L"^([1-9])(\U00010000([0-9]{0,2}[1-9]))?E([1-9][0-9]{0,3})$");
    const std::wstring tokens = Tokens(text, separator);
    std::wsmatch m;
    if (std::regex_match(tokens, m, fixed)) {
        const std::string digits = Narrow(m[1].str()) + Narrow(m[2].str());
        return TShown{TDecimal::Of(std::stoull(digits), -1), false};
    }
    if (std::regex_match(tokens, m, scientific)) {
        const std::string fraction = Narrow(m[3].str());
        const std::string digits = Narrow(m[1].str()) + fraction;
        const long exponent = std::stol(Narrow(m[4].str()));
        return TShown{TDecimal::Of(std::stoull(digits), exponent - static_cast<long>(fraction.size())), true};
    }
    return std::nullopt;
}

/** True when `text` shows `value`: the shown value by the rules above, with one decimal while it
    stays below 10000 and in scientific form from there on. */
inline bool ShowsValue(std::string_view text, double value, std::string_view separator) {
    const auto shown = ReadShown(text, separator);
    if (!shown) return false;
    const TDecimal want = ShownValue(value);
    return shown->Value == want && shown->Scientific == (want.IntegerDigits() >= 5);
}

}  // namespace ref
