#include "calc/PortableExtended.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/WideInteger.h"

namespace calc {

namespace {

using wide::U128;
using wide::u64;

constexpr u64 kTop = u64{1} << 63;

[[noreturn]] void OutOfRange() {
    std::fputs("PrismaKompas: an extended value beyond 2^-2200 ... 2^2051\n", stderr);
    std::abort();
}

}  // namespace

TPortableExtended::TPortableExtended(double value) {
    u64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    negative_ = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const u64 fraction = bits & ((u64{1} << 52) - 1);
    if (biased == 0x7ff) {
        kind_ = fraction == 0 ? TKind::Infinite : TKind::NaN;
        return;
    }
    if (biased == 0 && fraction == 0) return;  // ±0
    const u64 whole = biased == 0 ? fraction : fraction | (u64{1} << 52);
    const int shift = std::countl_zero(whole);
    significand_ = whole << shift;
    exponent_ = (biased == 0 ? 1 : biased) - 1075 - shift;  // whole × 2^(biased − 1075)
}

TPortableExtended TPortableExtended::FromBinary(const TBinary& b) {
    if (b.Significand == 0) return {b.Negative, 0, 0, TKind::Finite};
    const int shift = std::countl_zero(b.Significand);
    const int exponent = b.Exponent - shift;
    if (exponent < kMinExponent || exponent > kMaxExponent) OutOfRange();
    return {b.Negative, b.Significand << shift, exponent, TKind::Finite};
}

TPortableExtended TPortableExtended::Infinity(bool negative) { return {negative, 0, 0, TKind::Infinite}; }

// The x87's default "not a number" has its sign bit set.
TPortableExtended TPortableExtended::NotANumber() { return {true, 0, 0, TKind::NaN}; }

namespace {

// Rounds (hi × 2^64 + lo + f) × 2^exponent, with hi's top bit set and 0 ≤ f < 1 (`sticky` says
// f > 0), to the 64-bit significand: nearest, ties to even.
TBinary Round(bool negative, u64 hi, u64 lo, bool sticky, int exponent) {
    exponent += 64;
    if (lo > kTop || (lo == kTop && (sticky || (hi & 1) != 0))) {
        if (++hi == 0) {
            hi = kTop;
            ++exponent;
        }
    }
    return {negative, hi, exponent};
}

}  // namespace

bool TPortableExtended::Less(const TPortableExtended& a, const TPortableExtended& b) {
    if (a.IsNaN() || b.IsNaN()) return false;
    // Order the magnitudes: infinity above every finite value; zero below every other one.
    const auto magnitudeLess = [](const TPortableExtended& x, const TPortableExtended& y) {
        if (x.IsInfinite()) return false;
        if (y.IsInfinite()) return true;
        if (x.significand_ == 0 || y.significand_ == 0) return y.significand_ != 0;
        return x.exponent_ != y.exponent_ ? x.exponent_ < y.exponent_ : x.significand_ < y.significand_;
    };
    const bool aZero = a.IsFinite() && a.significand_ == 0, bZero = b.IsFinite() && b.significand_ == 0;
    const bool aNegative = a.negative_ && !aZero, bNegative = b.negative_ && !bZero;
    if (aNegative != bNegative) return aNegative;
    return aNegative ? magnitudeLess(b, a) : magnitudeLess(a, b);
}

TPortableExtended TPortableExtended::Sum(const TPortableExtended& a, const TPortableExtended& b,
                                         bool negateB) {
    const bool bNegative = b.negative_ != negateB;
    if (a.IsNaN() || b.IsNaN()) return NotANumber();
    if (a.IsInfinite() || b.IsInfinite()) {
        if (a.IsInfinite() && b.IsInfinite() && a.negative_ != bNegative) return NotANumber();
        return Infinity(a.IsInfinite() ? a.negative_ : bNegative);
    }
    if (b.significand_ == 0) {  // x + 0 is x; −0 + −0 is −0, +0 + −0 is +0
        TPortableExtended r = a;
        if (a.significand_ == 0) r.negative_ = a.negative_ && bNegative;
        return r;
    }
    if (a.significand_ == 0) {
        TPortableExtended r = b;
        r.negative_ = bNegative;
        return r;
    }

    // x: the operand of the larger magnitude, y the other.
    const bool aLarger =
        a.exponent_ != b.exponent_ ? a.exponent_ > b.exponent_ : a.significand_ >= b.significand_;
    const u64 x = aLarger ? a.significand_ : b.significand_;
    const u64 y = aLarger ? b.significand_ : a.significand_;
    const int exponent = aLarger ? a.exponent_ : b.exponent_;
    const bool xNegative = aLarger ? a.negative_ : bNegative;
    const bool yNegative = aLarger ? bNegative : a.negative_;
    const int gap = aLarger ? a.exponent_ - b.exponent_ : b.exponent_ - a.exponent_;

    // y aligned to x in 128 bits (x × 2^64 + 0); what falls off the end is only "sticky".
    U128 shifted;
    bool sticky = false;
    if (gap == 0) shifted = {y, 0};
    else if (gap < 64) shifted = {y >> gap, y << (64 - gap)};
    else if (gap == 64) shifted = {0, y};
    else if (gap < 128) {
        shifted = {0, y >> (gap - 64)};
        sticky = (y << (128 - gap)) != 0;
    } else {
        sticky = true;
    }

    TBinary r;
    if (xNegative == yNegative) {
        U128 s{x + shifted.Hi, shifted.Lo};
        int e = exponent - 64;
        if (s.Hi < x) {  // carry: one bit more, the lowest one joins the sticky part
            sticky = sticky || (s.Lo & 1) != 0;
            s = {(s.Hi >> 1) | kTop, (s.Lo >> 1) | (s.Hi << 63)};
            ++e;
        }
        r = Round(xNegative, s.Hi, s.Lo, sticky, e);
    } else {
        if (gap == 0 && x == y) return {};  // x − x is +0
        // x × 2^64 − (shifted + f) = (x × 2^64 − shifted − 1) + (1 − f) when f > 0.
        U128 d{x - shifted.Hi - (shifted.Lo != 0 ? 1 : 0), 0 - shifted.Lo};
        if (sticky) {
            if (d.Lo == 0) --d.Hi;
            --d.Lo;
        }
        // Normalise. A shift of more than one bit happens only for gaps of 0 and 1, where the
        // difference is exact; for the rest, a left shift keeps "some fraction below" true.
        const int shift = d.Hi != 0 ? std::countl_zero(d.Hi) : 64 + std::countl_zero(d.Lo);
        if (shift >= 64) d = {d.Lo << (shift - 64), 0};
        else if (shift > 0) d = {(d.Hi << shift) | (d.Lo >> (64 - shift)), d.Lo << shift};
        r = Round(xNegative, d.Hi, d.Lo, sticky, exponent - 64 - shift);
    }
    return FromBinary(r);
}

TPortableExtended operator+(const TPortableExtended& a, const TPortableExtended& b) {
    return TPortableExtended::Sum(a, b, false);
}

TPortableExtended operator-(const TPortableExtended& a, const TPortableExtended& b) {
    return TPortableExtended::Sum(a, b, true);
}

TPortableExtended operator*(const TPortableExtended& a, const TPortableExtended& b) {
    using T = TPortableExtended;
    const bool negative = a.negative_ != b.negative_;
    if (a.IsNaN() || b.IsNaN()) return T::NotANumber();
    const bool aZero = a.IsFinite() && a.significand_ == 0, bZero = b.IsFinite() && b.significand_ == 0;
    if (a.IsInfinite() || b.IsInfinite()) return aZero || bZero ? T::NotANumber() : T::Infinity(negative);
    if (aZero || bZero) return {negative, 0, 0, T::TKind::Finite};

    U128 p = wide::MulWide(a.significand_, b.significand_);  // in [2^126, 2^128)
    int exponent = a.exponent_ + b.exponent_;
    if ((p.Hi & kTop) == 0) {
        p = {(p.Hi << 1) | (p.Lo >> 63), p.Lo << 1};
        --exponent;
    }
    return T::FromBinary(Round(negative, p.Hi, p.Lo, false, exponent));
}

TPortableExtended operator/(const TPortableExtended& a, const TPortableExtended& b) {
    using T = TPortableExtended;
    const bool negative = a.negative_ != b.negative_;
    if (a.IsNaN() || b.IsNaN()) return T::NotANumber();
    const bool aZero = a.IsFinite() && a.significand_ == 0, bZero = b.IsFinite() && b.significand_ == 0;
    if (a.IsInfinite()) return b.IsInfinite() ? T::NotANumber() : T::Infinity(negative);
    if (b.IsInfinite()) return {negative, 0, 0, T::TKind::Finite};
    if (bZero) return aZero ? T::NotANumber() : T::Infinity(negative);
    if (aZero) return {negative, 0, 0, T::TKind::Finite};

    // q = floor(a × 2^64 / b), or floor(a × 2^63 / b) when a ≥ b: 64 bits with the top one set.
    const u64 x = a.significand_, y = b.significand_;
    const bool shiftDown = x >= y;
    u64 remainder = 0;
    u64 q = wide::DivideWide(shiftDown ? x >> 1 : x, shiftDown ? x << 63 : 0, y, remainder);
    int exponent = a.exponent_ - b.exponent_ - (shiftDown ? 63 : 64);
    // The rest is remainder / y: above a half rounds up; an exact half cannot occur (a quotient
    // of 64-bit significands never needs exactly 65 bits), but would go to even.
    const u64 complement = y - remainder;
    if (remainder > complement || (remainder == complement && (q & 1) != 0)) {
        if (++q == 0) {
            q = kTop;
            ++exponent;
        }
    }
    return T::FromBinary({negative, q, exponent});
}

}  // namespace calc
