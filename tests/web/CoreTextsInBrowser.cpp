// The core's line writer (tests/calc/CoreTexts.cpp) for WebAssembly, run inside Chromium by
// test_exactness.py and compared with the native program's lines. WebAssembly's C++ library has
// no std::to_chars for double; the two forms the line writer uses come from DoubleTexts.h,
// which agrees with GCC's std::to_chars byte for byte (DoubleTextsCheck.cpp).
#include <charconv>
#include <cstring>
#include <string>

#include "DoubleTexts.h"

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value) {
    const string text = pk_test::ShortestText(value);
    if (last - first < static_cast<ptrdiff_t>(text.size())) return {last, errc::value_too_large};
    memcpy(first, text.data(), text.size());
    return {first + text.size(), errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    const string text = format == chars_format::hex ? pk_test::HexText(value) : pk_test::ShortestText(value);
    if (last - first < static_cast<ptrdiff_t>(text.size())) return {last, errc::value_too_large};
    memcpy(first, text.data(), text.size());
    return {first + text.size(), errc{}};
}

}  // namespace std

#include "tests/calc/CoreTexts.cpp"
