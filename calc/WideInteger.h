#pragma once
// 128-bit unsigned arithmetic from 64-bit halves, for the extended format and the cosine: the
// same results with or without the compiler's 128-bit integers (MSVC and 32-bit targets have
// none).
#include <cstdint>

namespace calc::wide {

using u64 = std::uint64_t;

struct U128 {
    u64 Hi = 0;
    u64 Lo = 0;
};

/** a × b, all 128 bits, from four products of 32-bit halves. */
inline U128 MulWideInHalves(u64 a, u64 b) {
    const u64 aL = a & 0xffffffffu, aH = a >> 32, bL = b & 0xffffffffu, bH = b >> 32;
    const u64 ll = aL * bL, lh = aL * bH, hl = aH * bL, hh = aH * bH;
    const u64 middle = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xffffffffu)};
}

/** a × b, all 128 bits. With the compiler's 128-bit integers where the processor multiplies
    64 by 64 bits into 128. WebAssembly has no such instruction: there the compiler's 128-bit
    product is a call into its run-time library, and the halves inline take three quarters of the
    time (a cosine in 180 ns instead of 240, in V8). */
inline U128 MulWide(u64 a, u64 b) {
#if defined(__SIZEOF_INT128__) && !defined(__wasm__)
    __extension__ typedef unsigned __int128 TNative128;
    const TNative128 p = static_cast<TNative128>(a) * b;
    return {static_cast<u64>(p >> 64), static_cast<u64>(p)};
#else
    return MulWideInHalves(a, b);
#endif
}

/** floor((hi × 2^64 + lo) / divisor) and the remainder, for a divisor with its top bit set and
    hi < divisor (so the quotient fits in 64 bits): two steps of schoolbook division in 32-bit
    digits (Knuth's algorithm D, as in Hacker's Delight's divlu). */
inline u64 DivideWide(u64 hi, u64 lo, u64 divisor, u64& remainder) {
    constexpr u64 kBase = u64{1} << 32;
    const u64 vHigh = divisor >> 32, vLow = divisor & 0xffffffffu;
    const u64 uHigh = lo >> 32, uLow = lo & 0xffffffffu;
    // Each quotient digit is guessed from the top digits and corrected at most twice.
    u64 q1 = hi / vHigh, rest = hi - q1 * vHigh;
    while (q1 >= kBase || q1 * vLow > ((rest << 32) | uHigh)) {
        --q1;
        rest += vHigh;
        if (rest >= kBase) break;
    }
    const u64 middle = (hi << 32) + uHigh - q1 * divisor;  // below the divisor: fits (mod 2^64)
    u64 q0 = middle / vHigh;
    rest = middle - q0 * vHigh;
    while (q0 >= kBase || q0 * vLow > ((rest << 32) | uLow)) {
        --q0;
        rest += vHigh;
        if (rest >= kBase) break;
    }
    remainder = (middle << 32) + uLow - q0 * divisor;
    return (q1 << 32) + q0;
}

}  // namespace calc::wide
