#pragma once
// The extended format computed with integers, for processors without the x87 unit (and for
// the proof that it is the x87's, see tests/calc/ExtendedDifferentialTest.cpp): a sign, a 64-bit
// significand and an exponent; +, −, × and ÷ round the exact result to nearest, ties to even,
// as the x87 does with its precision set to 64 bits.
//
// Only the range the calculation reaches is kept (Extended.h says why it suffices): every finite
// value is 0 or lies between 2^−2200 and 2^2051 in magnitude, and making one outside stops the
// program (an x87 would not round it the same way, so going on would give another result). The
// IEEE infinities and "not a number" are kept too, with the x87's rules, because a stored power
// that overflowed goes on as an infinity until the overflow is reported.
#include <cstdint>

namespace calc {

/** A finite value's exact binary form: (−1)^Negative × Significand × 2^Exponent. The significand
    of a non-zero value has its top bit set; zero has significand 0. */
struct TBinary {
    bool Negative = false;
    std::uint64_t Significand = 0;
    int Exponent = 0;
};

class TPortableExtended {
public:
    // The exponent of a non-zero value's significand, whose top bit is worth 2^(exponent + 63):
    // from 2^−2200 up to below 2^2051.
    static constexpr int kMinExponent = -2200 - 63;
    static constexpr int kMaxExponent = 2051 - 64;

    constexpr TPortableExtended() = default;  // +0
    TPortableExtended(double value);          // exact: 53 bits fit in 64
    TPortableExtended(int value) : TPortableExtended(static_cast<double>(value)) {}

    /** The value of `binary`, exactly; non-zero values within the range above. */
    static TPortableExtended FromBinary(const TBinary& binary);
    static TPortableExtended Infinity(bool negative);
    static TPortableExtended NotANumber();

    bool IsFinite() const { return kind_ == TKind::Finite; }
    bool IsInfinite() const { return kind_ == TKind::Infinite; }
    bool IsNaN() const { return kind_ == TKind::NaN; }
    bool SignBit() const { return negative_; }
    /** A finite value's binary form. */
    TBinary Binary() const { return {negative_, significand_, exponent_}; }

    friend TPortableExtended operator+(const TPortableExtended& a, const TPortableExtended& b);
    friend TPortableExtended operator-(const TPortableExtended& a, const TPortableExtended& b);
    friend TPortableExtended operator*(const TPortableExtended& a, const TPortableExtended& b);
    friend TPortableExtended operator/(const TPortableExtended& a, const TPortableExtended& b);
    friend TPortableExtended operator-(const TPortableExtended& a) {
        TPortableExtended r = a;
        r.negative_ = !r.negative_;
        return r;
    }
    friend TPortableExtended Magnitude(const TPortableExtended& a) {
        TPortableExtended r = a;
        r.negative_ = false;
        return r;
    }

    // IEEE comparisons: nothing compares with "not a number", −0 equals +0.
    friend bool operator<(const TPortableExtended& a, const TPortableExtended& b) { return Less(a, b); }
    friend bool operator>(const TPortableExtended& a, const TPortableExtended& b) { return Less(b, a); }
    friend bool operator<=(const TPortableExtended& a, const TPortableExtended& b) {
        return !a.IsNaN() && !b.IsNaN() && !Less(b, a);
    }
    friend bool operator>=(const TPortableExtended& a, const TPortableExtended& b) { return b <= a; }
    friend bool operator==(const TPortableExtended& a, const TPortableExtended& b) {
        return a <= b && b <= a;
    }

private:
    enum class TKind : std::uint8_t { Finite, Infinite, NaN };

    constexpr TPortableExtended(bool negative, std::uint64_t significand, int exponent, TKind kind)
        : significand_(significand), exponent_(exponent), negative_(negative), kind_(kind) {}

    static bool Less(const TPortableExtended& a, const TPortableExtended& b);
    static TPortableExtended Sum(const TPortableExtended& a, const TPortableExtended& b, bool negateB);

    std::uint64_t significand_ = 0;  // top bit set, or 0 for zero; unused when not finite
    int exponent_ = 0;
    bool negative_ = false;
    TKind kind_ = TKind::Finite;
};

}  // namespace calc
