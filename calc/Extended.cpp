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

#else

namespace {

using TBinaryOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// a op b rounded to the 64 bits, then to the x87 exponent range; the caller's range is kept.
TPortableExtended Apply(TBinaryOp op, const TPortableExtended& a, const TPortableExtended& b) {
    TPortableExtended r;
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_set_emin(TPortableExtended::kMinExponent);
    mpfr_set_emax(TPortableExtended::kMaxExponent);
    int ternary = op(r.Get(), a.Get(), b.Get(), MPFR_RNDN);
    ternary = mpfr_check_range(r.Get(), ternary, MPFR_RNDN);
    mpfr_subnormalize(r.Get(), ternary, MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return r;
}

}  // namespace

TPortableExtended::TPortableExtended(double value) {
    mpfr_init2(value_, 64);
    mpfr_set_d(value_, value, MPFR_RNDN);
}

TPortableExtended::TPortableExtended(const TPortableExtended& other) {
    mpfr_init2(value_, 64);
    mpfr_set(value_, other.value_, MPFR_RNDN);
}

TPortableExtended& TPortableExtended::operator=(const TPortableExtended& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
}

TPortableExtended::~TPortableExtended() { mpfr_clear(value_); }

TPortableExtended operator+(const TPortableExtended& a, const TPortableExtended& b) {
    return Apply(mpfr_add, a, b);
}
TPortableExtended operator-(const TPortableExtended& a, const TPortableExtended& b) {
    return Apply(mpfr_sub, a, b);
}
TPortableExtended operator*(const TPortableExtended& a, const TPortableExtended& b) {
    return Apply(mpfr_mul, a, b);
}
TPortableExtended operator/(const TPortableExtended& a, const TPortableExtended& b) {
    return Apply(mpfr_div, a, b);
}
TPortableExtended operator-(const TPortableExtended& a) {
    TPortableExtended r;
    mpfr_neg(r.Get(), a.Get(), MPFR_RNDN);
    return r;
}

Extended Magnitude(const Extended& value) {
    Extended r;
    mpfr_abs(r.Get(), value.Get(), MPFR_RNDN);
    return r;
}

TBinary Decompose(const Extended& value) {
    TBinary b;
    b.Negative = mpfr_signbit(value.Get()) != 0;
    if (mpfr_zero_p(value.Get())) return b;
    const mpfr_exp_t exponent = mpfr_get_exp(value.Get());  // value = 0.1… × 2^exponent
    Extended scaled;
    mpfr_abs(scaled.Get(), value.Get(), MPFR_RNDN);
    mpfr_mul_2si(scaled.Get(), scaled.Get(), 64 - exponent, MPFR_RNDN);  // exact: in [2^63, 2^64)
    b.Significand = mpfr_get_uj(scaled.Get(), MPFR_RNDN);
    b.Exponent = static_cast<int>(exponent) - 64;
    return b;
}

Extended Compose(const TBinary& b) {
    Extended r;
    mpfr_set_uj_2exp(r.Get(), b.Significand, b.Exponent, MPFR_RNDN);  // exact: 64 bits
    if (b.Negative) mpfr_neg(r.Get(), r.Get(), MPFR_RNDN);
    return r;
}

Extended Pi() {
    static const Extended pi = Compose({false, 0xC90FDAA22168C235u, -62});
    return pi;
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
