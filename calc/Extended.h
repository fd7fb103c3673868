#pragma once
// The extended format the slab-off calculation computes in: a 64-bit significand, every +, −, ×
// and ÷ rounded to nearest with ties to even, normal values from 2^−16382 up to 2^16384 and
// subnormal ones below.
//
// On x86 this is the processor's own extended format, `long double`. Elsewhere (arm64's
// `long double` has a 113-bit significand, MSVC's and Apple's have 53) it is a number on MPFR
// with the same significand, rounding and exponent range. The calculation's inputs are doubles,
// so every value it computes lies between 2^−2200 and 2^2051 in magnitude (or is 0), far inside
// the normal range: no extended value ever overflows or becomes subnormal. Only the storing of a
// value as a double can overflow (see StoreAsDouble).
//
// Only what the calculation uses is here: +, −, ×, ÷, comparison, and the functions below. Both
// forms give the same bits for the same inputs.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && !defined(PK_PORTABLE_EXTENDED)
#define PK_EXTENDED_IS_X87 1
#else
#define PK_EXTENDED_IS_X87 0
#include <mpfr.h>  // after <cstdint>, for its uintmax_t functions
#endif

namespace calc {

#if PK_EXTENDED_IS_X87

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
              std::numeric_limits<Extended>::min_exponent == -16381 &&
              std::numeric_limits<Extended>::max_exponent == 16384);

#else

/** The extended format on MPFR: 64 bits of significand; each operation is rounded to nearest,
    ties to even, then brought into the x87 exponent range (subnormal values included). */
class TPortableExtended {
public:
    // MPFR writes a value as 0.1… × 2^e: the x87 range is 2^−16445 (subnormal) to below 2^16384.
    static constexpr mpfr_exp_t kMinExponent = -16444;
    static constexpr mpfr_exp_t kMaxExponent = 16384;

    TPortableExtended() : TPortableExtended(0.0) {}
    TPortableExtended(double value);  // exact: 53 bits fit in 64
    TPortableExtended(int value) : TPortableExtended(static_cast<double>(value)) {}
    TPortableExtended(const TPortableExtended& other);
    TPortableExtended& operator=(const TPortableExtended& other);
    ~TPortableExtended();

    mpfr_srcptr Get() const { return value_; }
    mpfr_ptr Get() { return value_; }

    friend TPortableExtended operator+(const TPortableExtended& a, const TPortableExtended& b);
    friend TPortableExtended operator-(const TPortableExtended& a, const TPortableExtended& b);
    friend TPortableExtended operator*(const TPortableExtended& a, const TPortableExtended& b);
    friend TPortableExtended operator/(const TPortableExtended& a, const TPortableExtended& b);
    friend TPortableExtended operator-(const TPortableExtended& a);
    friend bool operator<(const TPortableExtended& a, const TPortableExtended& b) {
        return mpfr_less_p(a.value_, b.value_) != 0;
    }
    friend bool operator>(const TPortableExtended& a, const TPortableExtended& b) { return b < a; }
    friend bool operator<=(const TPortableExtended& a, const TPortableExtended& b) {
        return mpfr_lessequal_p(a.value_, b.value_) != 0;
    }
    friend bool operator>=(const TPortableExtended& a, const TPortableExtended& b) { return b <= a; }
    friend bool operator==(const TPortableExtended& a, const TPortableExtended& b) {
        return mpfr_equal_p(a.value_, b.value_) != 0;
    }

private:
    mpfr_t value_;
};

using Extended = TPortableExtended;

#endif

/** A finite value's exact binary form: (−1)^Negative × Significand × 2^Exponent. The significand
    of a non-zero value has its top bit set; zero has significand 0. */
struct TBinary {
    bool Negative = false;
    std::uint64_t Significand = 0;
    int Exponent = 0;
};

/** The exact binary form of a finite extended value. */
TBinary Decompose(const Extended& value);

/** The extended value of `binary`, exactly (the significand has at most 64 bits; the exponent
    keeps the value in the normal range). */
Extended Compose(const TBinary& binary);

// Pi(): π rounded to the 64-bit significand, 0xC.90FDAA22168C235p-2 (π's bits go on C4C6…).

/** The cosine of an angle in radians: the exact cosine, rounded to nearest to the 64-bit
    significand; an angle whose magnitude is 2^63 or more has cosine 0. Computed with integers
    only, so it is the same on every processor. */
Extended Cosine(const Extended& radians);

/** Rounds an exact binary value to a double: to nearest, ties to even, subnormal doubles
    included. A magnitude that rounds beyond the largest double sets `overflow` and gives an
    infinity of the value's sign. */
double RoundToDouble(const TBinary& binary, bool& overflow);

// Magnitude(value): |value|. FromDouble(value): the double's value, exactly.
// StoreAsDouble(value, overflow): the double that an extended value is stored as, rounded as by
// RoundToDouble, with the same overflow rule.

#if PK_EXTENDED_IS_X87

inline Extended Magnitude(const Extended& value) { return std::fabs(value); }

inline constexpr Extended Pi() { return 0xC.90FDAA22168C235p-2L; }

inline Extended FromDouble(double value) { return static_cast<Extended>(value); }

inline double StoreAsDouble(const Extended& value, bool& overflow) {
    // From the largest double plus half its last unit on, rounding gives infinity. The
    // conversion of such a value would raise the overflow flag; the caller is told instead.
    constexpr Extended kDoubleOverflow = 0x1.fffffffffffff8p1023L;
    if (std::fabs(value) >= kDoubleOverflow) {
        overflow = true;
        return value > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(value);
}

#else

Extended Magnitude(const Extended& value);

inline Extended FromDouble(double value) { return Extended(value); }

Extended Pi();

inline double StoreAsDouble(const Extended& value, bool& overflow) {
    // Only a value made from an earlier store's infinity is not finite. As on the x87: an
    // infinity overflows again, and a value that is not a number stays one.
    if (mpfr_nan_p(value.Get())) return std::numeric_limits<double>::quiet_NaN();
    if (mpfr_inf_p(value.Get())) {
        overflow = true;
        return mpfr_signbit(value.Get()) ? -std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::infinity();
    }
    return RoundToDouble(Decompose(value), overflow);
}

#endif

}  // namespace calc
