// FormatPrism on any double. The value of every text, scientific forms included, must be the
// value's 18-digit decimal expansion (MPFR) rounded half away from zero at the first decimal or
// the fourth significant digit, in fixed form below 10000 and scientific form from there on.
// Besides: only the shapes "D…D<sep>D" and "D[<sep>DDD]E<exp>", the same text for every
// separator, and below 1000 a value that reads back within half a tenth. At the end of a run it
// says how many texts of each form had their value checked.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "calc/NumberText.h"
#include "Reference.h"

namespace {

std::uint64_t fixedChecked = 0, thousandsChecked = 0, scientificChecked = 0;

void PrintCounts() {
    std::fprintf(
        stderr, "oracle: values checked: %llu below 1000, %llu from 1000 to 9999, %llu in scientific form\n",
        static_cast<unsigned long long>(fixedChecked), static_cast<unsigned long long>(thousandsChecked),
        static_cast<unsigned long long>(scientificChecked));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(PrintCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return 0;
    double v;
    std::memcpy(&v, data, sizeof v);
    if (!std::isfinite(v)) return 0;
    const std::string point = calc::FormatPrism(v, ".");
    const std::string comma = calc::FormatPrism(v, ",");

    if (!ref::ShowsValue(point, v, ".") || !ref::ShowsValue(comma, v, ",")) __builtin_trap();
    const ref::TDecimal shown = ref::ShownValue(v);
    ++(shown.IntegerDigits() >= 5   ? scientificChecked
       : shown.IntegerDigits() == 4 ? thousandsChecked
                                    : fixedChecked);
    // A multi-byte separator (the byte after the double picks one) gives the same value too.
    if (size > sizeof(double)) {
        const std::string_view separator = ref::kSeparators[data[sizeof(double)] % ref::kSeparatorCount];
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
