#include "calc/Extended.h"

#include <bit>
#include <cstring>

namespace calc {

#if PK_EXTENDED_IS_X87

// The x87 extended layout in memory: the 64-bit significand (its top bit explicit), then 15 bits
// of exponent biased by 16383 and the sign bit.
TBinary Decompose(const Extended& value) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&signAndExponent, bytes + 8, sizeof signAndExponent);
    TBinary b;
    b.Negative = (signAndExponent >> 15) != 0;
    if (significand == 0) return b;
    const int biased = signAndExponent & 0x7fff;
    const int shift = std::countl_zero(significand);  // subnormal values only
    b.Significand = significand << shift;
    b.Exponent = (biased == 0 ? 1 : biased) - 16383 - 63 - shift;
    return b;
}

Extended Compose(const TBinary& b) {
    const Extended magnitude = std::ldexp(static_cast<Extended>(b.Significand), b.Exponent);
    return b.Negative ? -magnitude : magnitude;
}

#endif

double RoundToDouble(const TBinary& b, bool& overflow) {
    if (b.Significand == 0) return b.Negative ? -0.0 : 0.0;
    const int shift = std::countl_zero(b.Significand);
    const std::uint64_t m = b.Significand << shift;  // top bit set
    const int exponent = b.Exponent - shift;         // value = m × 2^exponent
    const int binaryExponent = exponent + 63;        // value in [2^be, 2^(be+1))

    // Bits to drop from the 64: 11 for a normal double; more below 2^−1022, where the double's
    // last place stays at 2^−1074.
    int drop = 11;
    if (binaryExponent < -1022) drop += -1022 - binaryExponent;
    double magnitude = 0.0;
    if (drop <= 64) {
        const std::uint64_t kept = drop == 64 ? 0 : m >> drop;
        const std::uint64_t rest = drop == 64 ? m : m & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        const bool up = rest > half || (rest == half && (kept & 1) != 0);
        const std::uint64_t rounded = kept + (up ? 1 : 0);
        // 2^53 after rounding up: the next binary exponent.
        if (binaryExponent > 1023 || (binaryExponent == 1023 && rounded >> 53 != 0)) {
            overflow = true;
            const double inf = std::numeric_limits<double>::infinity();
            return b.Negative ? -inf : inf;
        }
        magnitude = std::ldexp(static_cast<double>(rounded), exponent + drop);  // exact
    }
    return b.Negative ? -magnitude : magnitude;
}

}  // namespace calc
