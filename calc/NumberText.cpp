#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace calc {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text is known to match the grammar; `digits` holds the mantissa digits without the
// separator, `pointAt` how many of them stand before it.
struct TScanned {
    bool negative = false;
    std::string digits;
    std::size_t pointAt = 0;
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
    bool mantissa = false;
    while (i < n && IsDigit(text[i])) {
        s.digits += text[i++];
        mantissa = true;
    }
    s.pointAt = s.digits.size();
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        i += separator.size();
        mantissa = true;
        while (i < n && IsDigit(text[i])) s.digits += text[i++];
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

    const std::size_t firstNonZero = s.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return s.negative ? -0.0 : 0.0;

    // Normalise to "0.DDDDe<X>" with D starting at the first significant digit, so that the
    // decimal exponent of the value is known exactly: value = 0.DDD × 10^X.
    const long long magnitude = static_cast<long long>(s.pointAt) -
                                static_cast<long long>(firstNonZero) + s.exponent;
    std::string normal = "0.";
    normal.append(s.digits, firstNonZero, std::string::npos);
    normal += 'e';
    normal += std::to_string(magnitude);

    double value = 0.0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars says the same for both ends of the range; the decimal exponent tells them
        // apart: a value below 1 cannot overflow.
        if (magnitude > 0) return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc{} || end != normal.data() + normal.size()) {
        return std::nullopt;
    }
    return s.negative ? -value : value;
}

std::string FormatPrism(double value, std::string_view decimalSeparator) {
    value = std::fabs(value);
    if (!std::isfinite(value)) return "INF";

    // The 18-significant-digit expansion: d.ddddddddddddddddde±x.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 17);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string digits;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (IsDigit(text[i])) digits += text[i];
    int exp10 = 0;
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exp10);

    // Keep the digits that reach the first decimal place, at most four; the value is then
    // kept × 10^scale.
    int keep = exp10 + 2;
    if (keep > 4) keep = 4;
    std::int64_t kept = 0;
    int scale = -1;
    if (keep <= 0) {
        kept = (keep == 0 && digits[0] >= '5') ? 1 : 0;
    } else {
        for (int k = 0; k < keep; ++k) kept = kept * 10 + (digits[static_cast<std::size_t>(k)] - '0');
        if (digits[static_cast<std::size_t>(keep)] >= '5') ++kept;  // half away from zero
        scale = exp10 + 1 - keep;
    }

    std::string keptText = std::to_string(kept);
    const int integerDigits = static_cast<int>(keptText.size()) + scale;
    if (integerDigits <= 4) {
        std::string out;
        if (scale < 0) {
            out = kept >= 10 ? keptText.substr(0, keptText.size() - 1) : "0";
            out += decimalSeparator;
            out += keptText.back();
        } else {
            out = keptText + std::string(static_cast<std::size_t>(scale), '0');
            out += decimalSeparator;
            out += '0';
        }
        return out;
    }

    // Ten thousand or more: scientific form without trailing zeros.
    const int exponent = integerDigits - 1;
    while (keptText.size() > 1 && keptText.back() == '0') keptText.pop_back();
    std::string out(1, keptText[0]);
    if (keptText.size() > 1) {
        out += decimalSeparator;
        out.append(keptText, 1, std::string::npos);
    }
    out += 'E';
    out += std::to_string(exponent);
    return out;
}

}  // namespace calc
