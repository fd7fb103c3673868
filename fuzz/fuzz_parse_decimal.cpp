// ParseDecimal on any text, with a point, a comma, U+066B or U+FF0E as the decimal separator. An
// accepted text must match the grammar as an independent (slow) matcher reads it, and its value
// must be what the C library reads from the same number written with a point; a text outside the
// grammar must be refused. At the end of a run it says how many texts of each separator were
// accepted, so that a run shows it went through the multi-byte branch.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/NumberText.h"
#include "Reference.h"

namespace {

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
    std::atexit(PrintCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t which = data[0] % ref::kSeparatorCount;
    const std::string separator(ref::kSeparators[which]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto value = calc::ParseDecimal(text, separator);
    const auto expected = ref::ReadNumber(text, separator);
    ++tried[which];
    if (!expected) {
        if (value) __builtin_trap();  // accepted outside the grammar, or beyond the double range
        return 0;
    }
    ++accepted[which];
    if (!value || *value != *expected) __builtin_trap();
    return 0;
}
