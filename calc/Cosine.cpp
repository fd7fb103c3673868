// The cosine of an extended angle, with integers only, so that every processor gives the same
// bits. The angle is reduced exactly modulo π/2 against 384 bits of 2/π; the cosine or sine of
// the rest (at most π/4) is summed from its series in 128-bit fixed point, and the sum, good to
// about 2^−120 of the result, is rounded once to the 64-bit significand. The result is the exact
// cosine rounded to nearest unless the exact value lies within about 2^−56 of its last place from
// a halfway point.
#include <array>
#include <bit>
#include <cstdint>

#include "calc/Extended.h"
#include "calc/WideInteger.h"

namespace calc {

namespace {

using wide::MulWide;
using wide::U128;
using wide::u64;

void Add(U128& r, u64 x) {
    r.Lo += x;
    r.Hi += r.Lo < x ? 1 : 0;
}

U128 Sub(U128 a, U128 b) { return {a.Hi - b.Hi - (a.Lo < b.Lo ? 1 : 0), a.Lo - b.Lo}; }

// floor(a × b / 2^128).
U128 MulHigh(U128 a, U128 b) {
    const U128 ll = MulWide(a.Lo, b.Lo), lh = MulWide(a.Lo, b.Hi), hl = MulWide(a.Hi, b.Lo);
    U128 r = MulWide(a.Hi, b.Hi);
    u64 middle = hl.Lo, carry = 0;
    middle += lh.Lo;
    carry += middle < lh.Lo ? 1 : 0;
    middle += ll.Hi;
    carry += middle < ll.Hi ? 1 : 0;
    Add(r, hl.Hi);
    Add(r, lh.Hi);
    Add(r, carry);
    return r;
}

U128 ShiftRight(U128 a, int n) {
    if (n <= 0) return a;
    if (n >= 128) return {};
    if (n >= 64) return {0, a.Hi >> (n - 64)};
    return {a.Hi >> n, (a.Lo >> n) | (a.Hi << (64 - n))};
}

// floor(a / d) for a small divisor, in 32-bit steps.
constexpr U128 DivideSmall(U128 a, u64 d) {
    u64 limbs[4] = {a.Hi >> 32, a.Hi & 0xffffffffu, a.Lo >> 32, a.Lo & 0xffffffffu};
    u64 rest = 0;
    for (u64& limb : limbs) {
        const u64 current = (rest << 32) | limb;
        limb = current / d;
        rest = current % d;
    }
    return {(limbs[0] << 32) | limbs[1], (limbs[2] << 32) | limbs[3]};
}

// floor(2^127 / k!) for k = 0 … 33 (floor(floor(x / a) / b) is floor(x / (a b))). The series
// below stop at z^16 / 32! and z^16 / 33!, which are under 2^−127 for z ≤ (π/4)².
constexpr int kTerms = 34;
constexpr std::array<U128, kTerms> MakeReciprocalFactorials() {
    std::array<U128, kTerms> r{};
    U128 c{u64{1} << 63, 0};
    r[0] = c;
    for (std::size_t k = 1; k < kTerms; ++k) r[k] = c = DivideSmall(c, u64{k});
    return r;
}
constexpr std::array<U128, kTerms> kReciprocalFactorial = MakeReciprocalFactorials();

// floor(2/π × 2^384), least significant word first.
constexpr u64 kTwoOverPi[6] = {0x06492eea09d1921cu, 0xb7246e3a424dd2e0u, 0xfe5163abdebbc561u,
                               0xdb6295993c439041u, 0xfc2757d1f534ddc0u, 0xa2f9836e4e441529u};
// π/2 × 2^127, rounded.
constexpr U128 kPiOverTwo = {0xc90fdaa22168c234u, 0xc4c6628b80dc1cd1u};

// A magnitude s = S × 2^Exponent with the top bit of S set.
struct TScaled {
    U128 S;
    int Exponent = 0;
};

// A 256-bit fraction R / 2^256 (R non-zero, least significant word first) as its top 128 bits.
TScaled Normalise(const u64 (&r)[4]) {
    int word = 3;
    while (word > 0 && r[word] == 0) --word;
    const int shift = std::countl_zero(r[word]);
    const auto at = [&r](int i) { return i >= 0 ? r[i] : u64{0}; };
    const auto take = [&](int i) {
        return shift == 0 ? at(i) : (at(i) << shift) | (at(i - 1) >> (64 - shift));
    };
    TScaled t{{take(word), take(word - 1)}, 0};
    t.Exponent = 64 * word - shift - 320;  // R / 2^256 = S × 2^Exponent
    return t;
}

// Rounds V × 2^exponent (V non-zero) to the 64-bit significand, to nearest, ties to even.
TBinary RoundTo64(U128 v, int exponent, bool negative) {
    const int shift = v.Hi != 0 ? std::countl_zero(v.Hi) : 64 + std::countl_zero(v.Lo);
    if (shift >= 64) v = {v.Lo << (shift - 64), 0};
    else if (shift > 0) v = {(v.Hi << shift) | (v.Lo >> (64 - shift)), v.Lo << shift};
    exponent -= shift;
    const u64 half = u64{1} << 63;
    u64 significand = v.Hi;
    if (v.Lo > half || (v.Lo == half && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = half;
            ++exponent;
        }
    }
    return {negative, significand, exponent + 64};
}

// cos(s) for 0 ≤ s ≤ π/4, with z = s² × 2^128: 1 − z/2! + z²/4! − …, scaled by 2^127.
U128 CosineSeries(U128 z) {
    U128 h = kReciprocalFactorial[32];
    for (int k = 30; k >= 0; k -= 2)
        h = Sub(kReciprocalFactorial[static_cast<std::size_t>(k)], MulHigh(z, h));
    return h;
}

// sin(s) / s for 0 < s ≤ π/4: 1 − z/3! + z²/5! − …, scaled by 2^127.
U128 SineSeries(U128 z) {
    U128 h = kReciprocalFactorial[33];
    for (int k = 31; k >= 1; k -= 2)
        h = Sub(kReciprocalFactorial[static_cast<std::size_t>(k)], MulHigh(z, h));
    return h;
}

TBinary CosineOf(const TBinary& angle) {
    const TBinary one{false, u64{1} << 63, -63};
    if (angle.Significand == 0) return one;
    const u64 m = angle.Significand;  // |angle| = m × 2^e, top bit of m set
    const int e = angle.Exponent;
    if (e >= 0) return {};  // 2^63 or more: the cosine counts as 0

    // s = |angle| − k π/2 with k the nearest whole number; only k mod 4 matters.
    TScaled s;
    bool sNegative = false;
    unsigned quadrant = 0;
    if (e < -64) {  // below 1/2: nothing to reduce
        s = {{m, 0}, e - 64};
    } else {
        // y = |angle| × 2/π = P × 2^(e − 384) with P = m × kTwoOverPi.
        u64 p[7] = {};
        u64 carry = 0;
        for (int i = 0; i < 6; ++i) {
            U128 w = MulWide(m, kTwoOverPi[i]);
            Add(w, carry);
            p[i] = w.Lo;
            carry = w.Hi;
        }
        p[6] = carry;
        // Y = floor(y × 2^256): its words 0–3 are the fraction, word 4 the whole part.
        const int shift = 128 - e;  // 129 … 192
        const int words = shift / 64, bits = shift % 64;
        u64 y[5] = {};
        for (int j = 0; j + words <= 6 && j < 5; ++j) {
            y[j] = p[j + words] >> bits;
            if (bits != 0 && j + words + 1 <= 6) y[j] |= p[j + words + 1] << (64 - bits);
        }
        // Add one half: the whole part is then k, the fraction r + 1/2 with −1/2 ≤ r < 1/2.
        y[3] += u64{1} << 63;
        if (y[3] < (u64{1} << 63)) ++y[4];
        quadrant = static_cast<unsigned>(y[4] & 3);
        u64 r[4] = {y[0], y[1], y[2], y[3]};
        if ((r[3] >> 63) != 0) {
            r[3] &= ~(u64{1} << 63);  // r ≥ 0
        } else {
            sNegative = true;  // |r| = 1/2 − fraction
            u64 borrow = 0;
            const u64 half[4] = {0, 0, 0, u64{1} << 63};
            for (int i = 0; i < 4; ++i) {
                const u64 d = half[i] - r[i] - borrow;
                borrow = (half[i] < r[i] || (half[i] == r[i] && borrow != 0)) ? 1 : 0;
                r[i] = d;
            }
        }
        if ((r[0] | r[1] | r[2] | r[3]) == 0)
            return (quadrant & 1) != 0 ? TBinary{} : TBinary{quadrant == 2, one.Significand, one.Exponent};
        // |r| = R / 2^256 = A × 2^(a) with A its top 128 bits; s = |r| × π/2.
        const TScaled a = Normalise(r);
        U128 product = MulHigh(a.S, kPiOverTwo);  // A × (π/2 × 2^127) / 2^128
        int exponent = a.Exponent + 1;
        if ((product.Hi >> 63) == 0) {
            product = {(product.Hi << 1) | (product.Lo >> 63), product.Lo << 1};
            --exponent;
        }
        s = {product, exponent};
    }

    // z = s² × 2^128, as s < 1.
    const U128 z = ShiftRight(MulHigh(s.S, s.S), -(2 * s.Exponent + 256));
    if ((quadrant & 1) == 0) return RoundTo64(CosineSeries(z), -127, quadrant == 2);
    // cos(π/2 + s) = −sin s; cos(3π/2 + s) = sin s.
    const bool negative = (quadrant == 1) != sNegative;
    return RoundTo64(MulHigh(s.S, SineSeries(z)), s.Exponent + 1, negative);
}

}  // namespace

Extended Cosine(const Extended& radians) { return Compose(CosineOf(Decompose(radians))); }

}  // namespace calc
