// FormatPrism on any double. The value of every text, scientific forms included, must be the
// value's 18-digit decimal expansion (MPFR) rounded half away from zero at the first decimal or
// the fourth significant digit, in fixed form below 10000 and scientific form from there on.
// Besides: only the shapes "D…D<sep>D" and "D[<sep>DDD]E<exp>", the same text for every
// separator, and below 1000 a value that reads back within half a tenth. At the end of a run it
// says how many texts of each form had their value checked.
//
// An input of eight bytes or more is the double itself (and a separator). A shorter one is aimed
// at the values where the shown text changes, which random doubles almost never hit: halves of the
// last shown digit, above all those where rounding carries into one more digit (0.95, 999.95,
// 9999.5, 99995), stepped a few units in the last place either way.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "calc/NumberText.h"
#include "Oracle.h"
#include "Reference.h"

namespace {

// b0: carry or any half (even or odd) and the step of −4 … +4 units in the last place; b1: the
// power of ten of the last shown digit; b2, b3: the shown digits before the half; b4: separator.
double AimedValue(const std::uint8_t* data, std::size_t size) {
    std::uint8_t b[5] = {};
    for (std::size_t i = 0; i < size && i < sizeof b; ++i) b[i] = data[i];
    // The last shown digit stands at 10^(unit − 1): tenths up to 999.9, then the fourth digit.
    const int unit = b[1] % 26;
    char text[40];
    if (b[0] % 2 == 0) {
        // Just below the next power of ten: 99…995 × 10^(unit − 2), the half below 10^(unit + 3)
        // or, for tenths, below 1, 10, 100 and 1000 (and 0.05, where the first tenth appears).
        static const char* const kTenths[] = {"5", "95", "995", "9995", "99995"};
        if (unit == 0) std::snprintf(text, sizeof text, "%se-2", kTenths[b[2] % 5]);
        else std::snprintf(text, sizeof text, "99995e%d", unit - 2);
    } else {
        // Any half: shown digits N (four of them from the thousands on) and a five after them.
        unsigned n = (static_cast<unsigned>(b[2]) << 8 | b[3]) % 10000;
        if (unit > 0 && n < 1000) n += 1000;
        std::snprintf(text, sizeof text, "%u5e%d", n, unit - 2);
    }
    double v = std::strtod(text, nullptr);
    for (int step = b[0] / 2 % 9 - 4; step != 0; step += step > 0 ? -1 : 1)
        v = std::nextafter(v, step > 0 ? HUGE_VAL : 0.0);
    return v;
}

std::uint64_t fixedChecked = 0, thousandsChecked = 0, scientificChecked = 0;

void PrintCounts() {
    std::fprintf(
        stderr, "oracle: values checked: %llu below 1000, %llu from 1000 to 9999, %llu in scientific form\n",
        static_cast<unsigned long long>(fixedChecked), static_cast<unsigned long long>(thousandsChecked),
        static_cast<unsigned long long>(scientificChecked));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reference decides every finite value: no undecided share.
    oracle::Start("format_prism", 0);
    std::atexit(PrintCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    double v = 0;
    if (size < sizeof(double)) v = AimedValue(data, size);
    else std::memcpy(&v, data, sizeof v);
    if (!std::isfinite(v)) return 0;
    const std::string point = calc::FormatPrism(v, ".");
    const std::string comma = calc::FormatPrism(v, ",");

    if (!ref::ShowsValue(point, v, ".") || !ref::ShowsValue(comma, v, ",")) __builtin_trap();
    const ref::TDecimal shown = ref::ShownValue(v);
    oracle::Decided();
    ++(shown.IntegerDigits() >= 5   ? scientificChecked
       : shown.IntegerDigits() == 4 ? thousandsChecked
                                    : fixedChecked);
    // A multi-byte separator (the byte after the double, or the aimed input's fifth, picks one)
    // gives the same value too.
    const std::size_t separatorByte = size < sizeof(double) ? 4 : sizeof(double);
    if (size > separatorByte) {
        const std::string_view separator = ref::kSeparators[data[separatorByte] % ref::kSeparatorCount];
        if (!ref::ShowsValue(calc::FormatPrism(v, separator), v, separator)) __builtin_trap();
    }

    static const std::regex fixed(R"(^(0|[1-9][0-9]{0,3})\.[0-9]$)");
    static const std::regex scientific(R"(^[1-9](\.[0-9]{0,2}[1-9])?E[1-9][0-9]*$)");
    const bool isFixed = std::regex_match(point, fixed);
    if (!isFixed && !std::regex_match(point, scientific)) __builtin_trap();

    std::string swapped = point;
    for (char& c : swapped)
        if (c == '.') c = ',';
    if (swapped != comma) __builtin_trap();

    const double magnitude = std::fabs(v);
    if (isFixed != (magnitude < 9999.5)) __builtin_trap();  // below 10000 after rounding: fixed
    if (magnitude < 1000) {
        const auto back = calc::ParseDecimal(point, ".");
        if (!back || std::fabs(*back - magnitude) > 0.05 + 1e-12) __builtin_trap();
    }
    return 0;
}
