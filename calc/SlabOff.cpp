#include "calc/SlabOff.h"

#include <cmath>
#include <limits>

#include "calc/NumberText.h"

namespace calc {

// The calculation is defined on the 64-bit significand of the x87 extended format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format (64-bit significand)");

namespace {

using Extended = long double;

constexpr Extended kPi = 3.14159265358979323846264338327950288L;
constexpr Extended kCosineLimit = 9223372036854775808.0L;  // 2^63: the x87 cosine gives up there

// Rounds an extended value to the double it is stored as. A finite value beyond the double range
// is an overflow; it is caught before the conversion, which would not be defined for it. The
// limit is the largest double plus half its last unit: from there on, rounding gives infinity.
constexpr Extended kDoubleOverflow = 0x1.fffffffffffff8p1023L;

double Store(Extended value, bool& overflow) {
    if (std::fabs(value) >= kDoubleOverflow) {
        overflow = true;
        return value > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(value);
}

}  // namespace

double VerticalNearPower(const TEyePrescription& eye, bool& overflow) {
    const Extended radians = static_cast<Extended>(eye.Axis) * kPi / 180.0L;
    const Extended cosine = std::fabs(radians) >= kCosineLimit ? 0.0L : std::cos(radians);
    const Extended power = cosine * cosine * static_cast<Extended>(eye.Cylinder) +
                           (static_cast<Extended>(eye.Sphere) + static_cast<Extended>(eye.Addition));
    return Store(power, overflow);
}

TAdviceOutcome AdviseSlabOff(const TPrescription& p) {
    bool overflow = false;
    const double powerOD = VerticalNearPower(p.OD, overflow);
    const double powerOS = VerticalNearPower(p.OS, overflow);
    const double d = Store(static_cast<Extended>(powerOD) - static_cast<Extended>(powerOS), overflow);

    // Prentice's rule with the reading depth from millimetres to centimetres.
    const Extended depth = static_cast<Extended>(p.ReadingDepth);
    const Extended total = std::fabs(static_cast<Extended>(d) * depth / 10.0L);
    const bool odHigher = d >= 0.0;  // zero counts as OD higher or equal

    TSlabOffAdvice a;
    switch (p.Kind) {
        case skStandard:
            (odHigher ? a.PrismOS : a.PrismOD) = Store(total, overflow);
            a.BaseOD = a.BaseOS = TBase::Up;
            break;
        case skOpposite:
            (odHigher ? a.PrismOD : a.PrismOS) = Store(total, overflow);
            a.BaseOD = a.BaseOS = TBase::Down;
            break;
        case skBoth: {
            const Extended half = std::fabs(static_cast<Extended>(d) * depth / 10.0L / 2.0L);
            a.PrismOD = a.PrismOS = Store(half, overflow);
            a.BaseOD = odHigher ? TBase::Down : TBase::Up;
            a.BaseOS = odHigher ? TBase::Up : TBase::Down;
            break;
        }
    }
    if (overflow) return {TSlabOffFailure::Overflow, std::nullopt, std::nullopt};

    if (total < 1.5L) a.Comment = TComment::NoSlabOff;
    else if (total > 6.0L && total < 12.0L && p.Kind != skBoth) a.Comment = TComment::ChooseBoth;
    else a.Comment = TComment::None;
    return {TSlabOffFailure::None, a, std::nullopt};
}

TAdviceOutcome AdviseSlabOff(const TPrescriptionTexts& texts, TSlabOffKind kind,
                             std::string_view decimalSeparator) {
    TPrescription p;
    p.Kind = kind;
    for (const TField field : kConversionOrder) {
        const auto value = ParseDecimal(FieldOf(texts, field), decimalSeparator);
        if (!value) return {TSlabOffFailure::Input, std::nullopt, field};
        FieldOf(p, field) = *value;
    }
    return AdviseSlabOff(p);
}

}  // namespace calc
