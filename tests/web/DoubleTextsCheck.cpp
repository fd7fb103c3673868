// DoubleTexts.h against GCC's std::to_chars, on drawn doubles of every kind: the browser's
// exactness test compares lines written with DoubleTexts.h in WebAssembly against lines written
// with std::to_chars natively, so the two must agree to the byte.
//   pk_double_texts_check COUNT
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DoubleTexts.h"

namespace {

std::string Reference(double value, bool hex) {
    char buf[128];
    const auto end = hex ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::hex).ptr
                         : std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    std::uint64_t state = 12345;
    const double fixedCases[] = {0.0,
                                 -0.0,
                                 1.0,
                                 0.1,
                                 1e16,
                                 1e15,
                                 123456789012345680.0,
                                 1e22,
                                 1e23,
                                 5e-324,
                                 2.2250738585072014e-308,
                                 1.7976931348623157e308,
                                 0.0001,
                                 0.00001,
                                 100,
                                 1e21,
                                 3.5,
                                 -2.5,
                                 1.5e-7,
                                 9007199254740993.0};
    long failures = 0;
    for (long i = 0; i < count + 20; ++i) {
        double value;
        if (i < 20) {
            value = fixedCases[i];
        } else {
            std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            z ^= z >> 31;
            if (i % 5 == 1) z &= 0x800FFFFFFFFFFFFFu;  // subnormal
            else if (i % 3 == 0)
                z = (z & 0x800FFFFFFFFFFFFFu) | (static_cast<std::uint64_t>(1023 + (i % 80) - 40) << 52);
            std::memcpy(&value, &z, sizeof value);
            if (value != value || value - value != 0) continue;  // no NaN or infinity in the lines
        }
        for (const bool hex : {false, true}) {
            const std::string want = Reference(value, hex);
            const std::string got = hex ? pk_test::HexText(value) : pk_test::ShortestText(value);
            if (want != got && ++failures <= 10)
                std::printf("%s: to_chars %s, ours %s\n", hex ? "hex" : "shortest", want.c_str(),
                            got.c_str());
        }
    }
    std::printf("doubles: %ld, differences: %ld\n", count + 20, failures);
    return failures == 0 ? 0 : 1;
}
