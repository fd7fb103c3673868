#pragma once
// The extended format the slab-off calculation computes in: a 64-bit significand, every +, −, ×
// and ÷ rounded to nearest with ties to even.
//
// On x86 this is the processor's own extended format, `long double`. Elsewhere (arm64's
// `long double` has a 113-bit significand, WebAssembly's too, MSVC's and Apple's have 53) it is
// TPortableExtended (PortableExtended.h), computed with integers; both forms give the same bits
// for the same inputs.
//
// The numbers, once: the calculation's inputs are doubles, so every finite value it computes is
// 0 or lies between 2^−2200 and 2^2051 in magnitude (the smallest is the product of two
// subnormal doubles halved twice, about 2^−2152; the largest the product of two of the largest
// doubles, below 2^2049), far inside the x87's normal range (2^−16382 to 2^16384): no arithmetic
// on finite values overflows or becomes subnormal, so the portable type keeps no more range than
// that and stops where a value outside it would be made. Storing a value as a double can
// overflow (see StoreAsDouble); the calculation reports that, but a stored power that overflowed
// goes on as an infinity through the steps that follow it (infinity, and infinity minus infinity,
// not a number) until the report, so infinities and "not a number" follow the x87's rules in both
// forms.
//
// Only what the calculation uses is here: +, −, ×, ÷, comparison, and the functions below.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/PortableExtended.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && !defined(PK_PORTABLE_EXTENDED)
#define PK_EXTENDED_IS_X87 1
#else
#define PK_EXTENDED_IS_X87 0
#endif

namespace calc {

#if PK_EXTENDED_IS_X87

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 &&
              std::numeric_limits<Extended>::min_exponent == -16381 &&
              std::numeric_limits<Extended>::max_exponent == 16384);

#else

using Extended = TPortableExtended;

#endif

// Decompose(value): the exact binary form of a finite extended value.
// Compose(binary): the extended value of `binary`, exactly (in the portable form only within
// the range above).
// Pi(): π rounded to the 64-bit significand, 0xC.90FDAA22168C235p-2 (π's bits go on C4C6…).

/** The cosine of an angle in radians: the exact cosine rounded to nearest to the 64-bit
    significand, except where the exact value lies within about 2^−56 of a unit in the last place
    from a halfway point (there it may be the other neighbour); an angle whose magnitude is 2^63
    or more has cosine 0. Computed with integers only, so it is the same bits on every processor. */
Extended Cosine(const Extended& radians);

/** Rounds an exact binary value to a double: to nearest, ties to even, subnormal doubles
    included. A magnitude that rounds beyond the largest double sets `overflow` and gives an
    infinity of the value's sign. */
double RoundToDouble(const TBinary& binary, bool& overflow);

// Magnitude(value): |value|. FromDouble(value): the double's value, exactly.
// StoreAsDouble(value, overflow): the double that an extended value is stored as, rounded as by
// RoundToDouble, with the same overflow rule.

#if PK_EXTENDED_IS_X87

TBinary Decompose(const Extended& value);

Extended Compose(const TBinary& binary);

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

// Magnitude: TPortableExtended's own.

inline TBinary Decompose(const Extended& value) { return value.Binary(); }

inline Extended Compose(const TBinary& binary) { return Extended::FromBinary(binary); }

inline Extended FromDouble(double value) { return Extended(value); }

inline Extended Pi() { return Compose({false, 0xC90FDAA22168C235u, -62}); }

inline double StoreAsDouble(const Extended& value, bool& overflow) {
    // Only a value made from an earlier store's infinity is not finite. As on the x87: an
    // infinity overflows again, and a value that is not a number stays one.
    if (value.IsNaN()) return std::numeric_limits<double>::quiet_NaN();
    if (value.IsInfinite()) {
        overflow = true;
        return value.SignBit() ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
    }
    return RoundToDouble(value.Binary(), overflow);
}

#endif

}  // namespace calc
