// ParseDecimal on any text, with either separator. An accepted text must match the grammar as an
// independent (slow) matcher reads it, and its value must be what the C library reads from the
// same number written with a point; a text outside the grammar must be refused.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "NumberText.h"

namespace {

// The grammar without the exponent-length rule, as a regular expression.
bool MatchesShape(const std::string& text, char separator, std::smatch& m) {
    static const std::regex point(R"(^ *([+-]?)([0-9]*)(\.([0-9]*))?([eE]([+-]?)([0-9]*))? *$)");
    static const std::regex comma(R"(^ *([+-]?)([0-9]*)(,([0-9]*))?([eE]([+-]?)([0-9]*))? *$)");
    if (!std::regex_match(text, m, separator == '.' ? point : comma)) return false;
    return m[2].length() > 0 || m[3].matched;  // a digit or the separator in the mantissa
}

// Exponent digits are read while the value read so far is below 500: all of them are read when
// every digit but the last, taken together, stays below 500.
bool ExponentFits(const std::string& digits) {
    if (digits.size() <= 1) return true;
    std::string head = digits.substr(0, digits.size() - 1);
    head.erase(0, head.find_first_not_of('0'));
    return head.size() < 3 || (head.size() == 3 && head < "500");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto value = calc::ParseDecimal(text, std::string(1, separator));

    std::smatch m;
    const bool grammar = MatchesShape(text, separator, m) && ExponentFits(m[7].str());
    if (!grammar) {
        if (value) __builtin_trap();  // accepted outside the grammar
        return 0;
    }
    // The same number as the C library reads it (this process never leaves the "C" locale).
    std::string c = m[1].str() + "0" + m[2].str() + "." + m[4].str();
    if (m[7].length() > 0) c += "e" + m[6].str() + m[7].str();
    errno = 0;
    const double expected = std::strtod(c.c_str(), nullptr);
    if (std::isinf(expected)) {
        if (value) __builtin_trap();  // beyond the double range must fail
        return 0;
    }
    if (!value || *value != expected) __builtin_trap();
    return 0;
}
