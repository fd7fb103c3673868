#pragma once
// The two number texts of the core's line format (tests/calc/CoreTexts.cpp) where the C++ library
// lacks std::to_chars for double, as WebAssembly's does: the shortest text that reads back as the
// same double, in the shorter of fixed and scientific form (fixed on a tie), and the hexadecimal
// form without "0x". Built on fmt's shortest digits and the double's bits; checked against
// GCC's std::to_chars on this machine (DoubleTextsCheck.cpp).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fmt/format.h>

namespace pk_test {

/** std::to_chars(first, last, value): shortest round trip, fixed or scientific. */
inline std::string ShortestText(double value) {
    // fmt writes the shortest digits that read back, in a form of its own ("1e+16", "0.0001",
    // "1.2345678901234568e+17"): take out the digits and the decimal exponent of the first one.
    const std::string text = fmt::format("{}", value);
    std::string sign, digits;
    std::size_t i = 0;
    if (text[i] == '-') sign = "-", ++i;
    int pointAfter = -1;  // digits before the point in fmt's text
    int written = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            pointAfter = written;
            continue;
        }
        digits += text[i];
        ++written;
    }
    if (pointAfter < 0) pointAfter = written;
    int exponent = pointAfter - 1 + (i < text.size() ? std::atoi(text.c_str() + i + 1) : 0);
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1), --exponent;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Scientific as printf's %e writes it: at least two exponent digits.
    std::string scientific = sign + digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    scientific += fmt::format("e{}{:02d}", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    // Fixed: the same digits with the point moved.
    std::string fixed = sign;
    const int pointAt = exponent + 1;  // digits before the point
    const int count = static_cast<int>(digits.size());
    if (pointAt <= 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= count) {
        // A whole number is written with its exact digits (as GCC's library does), not the
        // shortest ones padded with zeros: the same length.
        fixed = fmt::format("{:.0f}", value);
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(pointAt)) + "." +
                 digits.substr(static_cast<std::size_t>(pointAt));
    }
    if (value == 0) return sign + "0";
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

/** std::to_chars(first, last, value, std::chars_format::hex): from the bits themselves, since C
    libraries write subnormal values differently with "%a" (glibc 0.8p-1022, musl 1p-1023). */
inline std::string HexText(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string text = (bits >> 63) != 0 ? "-" : "";
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFu;
    if (biased == 0 && fraction == 0) return text + "0p+0";
    text += biased == 0 ? '0' : '1';
    if (fraction != 0) {
        std::string digits;
        for (int shift = 48; shift >= 0; shift -= 4) digits += "0123456789abcdef"[(fraction >> shift) & 0xF];
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    const int exponent = biased == 0 ? -1022 : biased - 1023;
    return text + (exponent < 0 ? "p-" : "p+") + std::to_string(exponent < 0 ? -exponent : exponent);
}

}  // namespace pk_test
