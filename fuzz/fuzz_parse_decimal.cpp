// ParseDecimal on any text, with a point, a comma, U+066B or U+FF0E as the decimal separator. An
// accepted text must match the grammar as an independent (slow) matcher reads it, and its value
// must be what the C library reads from the same number written with a point; a text outside the
// grammar must be refused. At the end of a run it says how many texts of each separator were
// accepted, so that a run shows it went through the multi-byte branch.
//
// The first byte picks the separator (its value modulo 4). Below 128 the rest is the text. From
// 128 on the rest builds a number that random texts rarely are: a mantissa of 12 to 20
// significant digits (a double holds every integer up to 2^53, a 16-digit number, and no more)
// scaled by a power of ten around ±22 (10^22 is the largest power of ten a double holds), with
// the separator anywhere among the digits, leading zeros, a sign and blanks.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/NumberText.h"
#include "Oracle.h"
#include "Reference.h"

namespace {

// b0: sign, blanks and whether a zero exponent is written; b1: the number of significant digits;
// b2: the power of ten of the last digit; b3: where the separator stands and how many zeros lead;
// then one byte per digit (missing ones repeat the bytes given).
std::string AimedText(const std::uint8_t* data, std::size_t size, std::string_view separator) {
    std::uint8_t b[4] = {};
    for (std::size_t i = 0; i < size && i < sizeof b; ++i) b[i] = data[i];
    const std::uint8_t* digitBytes = size > 4 ? data + 4 : nullptr;
    const std::size_t digitCount = size > 4 ? size - 4 : 0;

    const int significant = 12 + b[1] % 9;
    const int lastPower = b[2] % 61 - 30;  // the value is the digits × 10^lastPower
    std::string digits(static_cast<std::size_t>(b[3] / 32 % 4), '0');
    for (std::size_t i = 0; i < static_cast<std::size_t>(significant); ++i) {
        const std::size_t x = digitCount > 0 ? digitBytes[i % digitCount] + i / digitCount : i * 7 + 3;
        digits += static_cast<char>('0' + (i == 0 ? 1 + x % 9 : x % 10));
    }
    const std::size_t point = b[3] % 32 % (digits.size() + 1);  // digits before the separator
    const long exponent = lastPower + static_cast<long>(digits.size() - point);

    std::string text(b[0] & 1 ? " " : "");
    if (b[0] & 2) text += b[0] & 4 ? '-' : '+';
    text += digits.substr(0, point);
    if (point < digits.size() || b[0] & 8) {
        text += separator;
        text += digits.substr(point);
    }
    if (exponent != 0 || b[0] & 16) text += (b[0] & 32 ? "e" : "E") + std::to_string(exponent);
    if (b[0] & 64) text += ' ';
    return text;
}

std::uint64_t accepted[ref::kSeparatorCount];
std::uint64_t tried[ref::kSeparatorCount];

void PrintCounts() {
    std::fprintf(stderr, "oracle: texts accepted / tried per separator:");
    for (std::size_t i = 0; i < ref::kSeparatorCount; ++i) {
        std::fprintf(stderr, " U+%s %llu/%llu",
                     i == 0   ? "002E"
                     : i == 1 ? "002C"
                     : i == 2 ? "066B"
                              : "FF0E",
                     static_cast<unsigned long long>(accepted[i]), static_cast<unsigned long long>(tried[i]));
    }
    std::fprintf(stderr, "\n");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reference decides every text: no undecided share.
    oracle::Start("parse_decimal", 0);
    std::atexit(PrintCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t which = data[0] % ref::kSeparatorCount;
    const std::string separator(ref::kSeparators[which]);
    const std::string text = data[0] < 128 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                           : AimedText(data + 1, size - 1, separator);
    const auto value = calc::ParseDecimal(text, separator);
    const auto expected = ref::ReadNumber(text, separator);
    ++tried[which];
    oracle::Decided();
    if (!expected) {
        if (value) __builtin_trap();  // accepted outside the grammar, or beyond the double range
        return 0;
    }
    ++accepted[which];
    if (!value || *value != *expected) __builtin_trap();
    return 0;
}
