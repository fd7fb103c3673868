// ComputeSlabOff against a reference computed another way: MPFR at a 64-bit significand, rounding
// to nearest, with the cosine correctly rounded.
//
// Input: one header byte b (kind = b % 3, separator = b / 3 % 4, form = b / 12 % 3, or 3 from 216
// on), then by form: 0, nine texts separated by newlines; 1, the bytes of a prescription in
// quarter dioptres; 2, the same eyes with the reading depth chosen to put P on a comment threshold
// or a rounding boundary of the shown value, give or take a few units in the last place; 3,
// powers at the edge of the double range, where a stored value of the largest double plus half
// its last unit or more is an overflow and anything less is not.
//
// The reference decides, for every input whose texts all convert: an overflow, or the two shown
// prism values, the two bases and the comment. The core's cosine is the exact cosine rounded to
// nearest, except within about 2^−56 of a unit from a halfway point; the reference checks it bit
// for bit for both axes (as the calculation turns them into radians), and only inside a band of
// 2^−52 of a unit around a halfway point takes both neighbours as an interval. Every later step,
// being monotone, is carried out at both ends of that interval (two equal eyes share their
// power, so their d is 0); outside the band both ends are the same value and the stored prism
// values must be the reference's exactly. When the ends disagree on anything shown, the input is
// skipped; the skips and the cosines in the band are counted and printed at the end of a run.
//
// Besides, skipped or not: a text that does not convert is an input failure and nothing else;
// a result has finite magnitudes that its texts show, the fixed base and comment texts and equal
// halves for the split kind; swapping the eyes swaps the result when the two powers differ.
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Oracle.h"
#include "Reference.h"
#include "calc/Extended.h"
#include "calc/SlabOff.h"
#include "form/SlabOffTexts.h"

namespace {

using calc::TSlabOffKind;
using form::TPrescriptionTexts;

// ---------------------------------------------------------------------------------------------
// A number with a 64-bit significand; every operation rounds to nearest, ties to even.

class TExt {
public:
    TExt() {
        mpfr_init2(v_, 64);
        mpfr_set_zero(v_, 1);
    }
    explicit TExt(double d) : TExt() { mpfr_set_d(v_, d, MPFR_RNDN); }  // exact
    TExt(const TExt& o) : TExt() { mpfr_set(v_, o.v_, MPFR_RNDN); }
    TExt& operator=(const TExt& o) {
        mpfr_set(v_, o.v_, MPFR_RNDN);
        return *this;
    }
    ~TExt() { mpfr_clear(v_); }

    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }

    /** Stored as a double: rounded to nearest; ±infinity when beyond the double range. */
    double Stored() const { return mpfr_get_d(v_, MPFR_RNDN); }

    friend TExt operator+(const TExt& a, const TExt& b) { return Op(mpfr_add, a, b); }
    friend TExt operator-(const TExt& a, const TExt& b) { return Op(mpfr_sub, a, b); }
    friend TExt operator*(const TExt& a, const TExt& b) { return Op(mpfr_mul, a, b); }
    friend TExt operator/(const TExt& a, const TExt& b) { return Op(mpfr_div, a, b); }
    friend bool operator<(const TExt& a, const TExt& b) { return mpfr_less_p(a.v_, b.v_); }
    friend bool operator<=(const TExt& a, const TExt& b) { return mpfr_lessequal_p(a.v_, b.v_); }
    friend TExt Abs(const TExt& a) {
        TExt r;
        mpfr_abs(r.v_, a.v_, MPFR_RNDN);
        return r;
    }

private:
    using TOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
    static TExt Op(TOp op, const TExt& a, const TExt& b) {
        TExt r;
        op(r.v_, a.v_, b.v_, MPFR_RNDN);
        return r;
    }
    mpfr_t v_;
};

struct TRange {
    TExt Lo, Hi;
};

std::uint64_t cosines = 0;        // cosines checked bit for bit
std::uint64_t cosinesInBand = 0;  // of those, within the halfway band: either neighbour counts

// cos(radians) as the core must give it: the exact cosine rounded to nearest to 64 bits. Where
// the exact value lies within 2^−52 of a unit in the last place from a halfway point (the core's
// cosine documents about 2^−56 there), either neighbour is right, and the range holds both.
// From 2^63 radians on the cosine counts as 0.
TRange Cosine(const TExt& radians) {
    TRange c;
    if (TExt(std::ldexp(1.0, 63)) <= Abs(radians)) return c;
    mpfr_t exact, midpoint, distance;
    mpfr_inits2(256, exact, midpoint, distance, static_cast<mpfr_ptr>(nullptr));
    mpfr_cos(exact, radians.get(), MPFR_RNDN);  // 256 bits: far below the band
    mpfr_set(c.Lo.get(), exact, MPFR_RNDN);
    c.Hi = c.Lo;
    const int side = mpfr_cmp(exact, c.Lo.get());
    if (side != 0) {
        TExt neighbour = c.Lo;
        if (side > 0) mpfr_nextabove(neighbour.get());
        else mpfr_nextbelow(neighbour.get());
        mpfr_add(midpoint, c.Lo.get(), neighbour.get(), MPFR_RNDN);  // exact at 256 bits
        mpfr_div_2ui(midpoint, midpoint, 1, MPFR_RNDN);
        mpfr_sub(distance, exact, midpoint, MPFR_RNDN);
        mpfr_abs(distance, distance, MPFR_RNDN);
        mpfr_t unit;
        mpfr_init2(unit, 256);
        mpfr_sub(unit, neighbour.get(), c.Lo.get(), MPFR_RNDN);
        mpfr_abs(unit, unit, MPFR_RNDN);
        mpfr_div_2ui(unit, unit, 52, MPFR_RNDN);
        if (mpfr_lessequal_p(distance, unit)) {
            ++cosinesInBand;
            if (side > 0) c.Hi = neighbour;
            else c.Lo = neighbour;
        }
        mpfr_clear(unit);
    }
    mpfr_clears(exact, midpoint, distance, static_cast<mpfr_ptr>(nullptr));
    ++cosines;
    return c;
}

// The core's own cosine of the same angle, computed as the calculation computes it, bit for bit.
void CheckCosine(double axis) {
    using calc::Extended;
    const Extended radians = calc::FromDouble(axis) * calc::Pi() / calc::FromDouble(180);
    const calc::TBinary angle = calc::Decompose(radians);
    TExt x;
    mpfr_set_uj_2exp(x.get(), angle.Significand, angle.Exponent, MPFR_RNDN);  // exact: 64 bits
    if (angle.Negative) mpfr_neg(x.get(), x.get(), MPFR_RNDN);
    const TRange want = Cosine(x);
    const calc::TBinary got = calc::Decompose(calc::Cosine(radians));
    TExt core;
    mpfr_set_uj_2exp(core.get(), got.Significand, got.Exponent, MPFR_RNDN);
    if (got.Negative) mpfr_neg(core.get(), core.get(), MPFR_RNDN);
    if (!mpfr_equal_p(core.get(), want.Lo.get()) && !mpfr_equal_p(core.get(), want.Hi.get()))
        __builtin_trap();
}

// c × c over an interval of c.
TRange Squared(const TRange& c) {
    TRange s;
    const TExt zero;
    if (c.Lo <= zero && zero <= c.Hi) {
        const TExt a = c.Lo * c.Lo, b = c.Hi * c.Hi;
        s.Hi = a < b ? b : a;
    } else if (zero < c.Lo) {
        s.Lo = c.Lo * c.Lo;
        s.Hi = c.Hi * c.Hi;
    } else {
        s.Lo = c.Hi * c.Hi;
        s.Hi = c.Lo * c.Lo;
    }
    return s;
}

struct TEye {
    double Sphere, Cylinder, Axis, Addition;
};

// The lowest and highest stored vertical power at near the core may compute for one eye:
// cos²(axis × π / 180) × cylinder + (sphere + addition), π to 64 bits, rounded at every step.
std::pair<double, double> StoredPower(const TEye& eye) {
    TExt pi;
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    const TExt radians = TExt(eye.Axis) * pi / TExt(180.0);
    const TRange square = Squared(Cosine(radians));
    const TExt base = TExt(eye.Sphere) + TExt(eye.Addition);
    const double a = (square.Lo * TExt(eye.Cylinder) + base).Stored();
    const double b = (square.Hi * TExt(eye.Cylinder) + base).Stored();
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

// What the user sees for a given stored difference d (and the per-eye values, to check the
// doubles against).
struct TOutcome {
    bool Overflow = false;
    ref::TDecimal ShownOD, ShownOS;
    bool BaseUpOD = false, BaseUpOS = false;
    int Band = 0;  // 0: P < 1.5; 1: 1.5 ≤ P ≤ 6; 2: 6 < P < 12; 3: P ≥ 12
    double PrismOD = 0, PrismOS = 0;

    bool SameShown(const TOutcome& o) const {
        if (Overflow || o.Overflow) return Overflow == o.Overflow;
        return ShownOD == o.ShownOD && ShownOS == o.ShownOS && BaseUpOD == o.BaseUpOD &&
               BaseUpOS == o.BaseUpOS && Band == o.Band;
    }
};

TOutcome OutcomeFor(double d, double depth, TSlabOffKind kind) {
    TOutcome r;
    if (std::isinf(d)) {
        r.Overflow = true;
        return r;
    }
    const TExt scaled = TExt(d) * TExt(depth) / TExt(10.0);  // Prentice: mm to cm
    const TExt total = Abs(scaled);
    const bool odHigher = d >= 0;
    switch (kind) {
        case TSlabOffKind::skStandard:  // all of it base up on the lower lens
            (odHigher ? r.PrismOS : r.PrismOD) = total.Stored();
            r.BaseUpOD = r.BaseUpOS = true;
            break;
        case TSlabOffKind::skOpposite:  // all of it base down on the higher lens
            (odHigher ? r.PrismOD : r.PrismOS) = total.Stored();
            r.BaseUpOD = r.BaseUpOS = false;
            break;
        case TSlabOffKind::skBoth:  // half each: base down on the higher lens, up on the lower
            r.PrismOD = r.PrismOS = Abs(scaled / TExt(2.0)).Stored();
            r.BaseUpOD = !odHigher;
            r.BaseUpOS = odHigher;
            break;
    }
    if (std::isinf(r.PrismOD) || std::isinf(r.PrismOS)) {
        r = {};
        r.Overflow = true;
        return r;
    }
    r.ShownOD = ref::ShownValue(r.PrismOD);
    r.ShownOS = ref::ShownValue(r.PrismOS);
    if (total < TExt(1.5)) r.Band = 0;
    else if (total <= TExt(6.0)) r.Band = 1;
    else if (total < TExt(12.0)) r.Band = 2;
    else r.Band = 3;
    return r;
}

const char* CommentFor(int band, TSlabOffKind kind) {
    if (band == 0) return "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig.";
    if (band == 2 && kind != TSlabOffKind::skBoth)
        return "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off.";
    return "Geen commentaar";
}

// The decision of the reference for nine values: the outcome with the range each stored prism may
// take, or nullopt when undecided.
struct TDecision {
    TOutcome Outcome;
    double LowOD, HighOD, LowOS, HighOS;
};

std::optional<TDecision> Decide(const double v[9], TSlabOffKind kind) {
    const auto [odLow, odHigh] = StoredPower({v[0], v[2], v[4], v[6]});
    const auto [osLow, osHigh] = StoredPower({v[1], v[3], v[5], v[7]});
    const double depth = v[8];
    if (std::isinf(odLow) != std::isinf(odHigh) || std::isinf(osLow) != std::isinf(osHigh))
        return std::nullopt;
    if (std::isinf(odLow) || std::isinf(osLow)) {
        TDecision overflow{};
        overflow.Outcome.Overflow = true;
        return overflow;
    }
    // d = power OD − power OS grows with OD's power and falls with OS's. Two equal eyes give the
    // same power, whatever the cosine: d is 0.
    const bool sameEyes = v[0] == v[1] && v[2] == v[3] && v[4] == v[5] && v[6] == v[7];
    const double dLow = sameEyes ? 0.0 : (TExt(odLow) - TExt(osHigh)).Stored();
    const double dHigh = sameEyes ? 0.0 : (TExt(odHigh) - TExt(osLow)).Stored();
    std::vector<double> ends{dLow, dHigh};
    if (dLow < 0 && dHigh >= 0) {  // both sides of the sign: each side is monotone in |d|
        ends.push_back(-std::numeric_limits<double>::denorm_min());
        ends.push_back(0.0);
    }
    TDecision decision{OutcomeFor(dLow, depth, kind), 0, 0, 0, 0};
    decision.LowOD = decision.HighOD = decision.Outcome.PrismOD;
    decision.LowOS = decision.HighOS = decision.Outcome.PrismOS;
    for (const double d : ends) {
        const TOutcome o = OutcomeFor(d, depth, kind);
        if (!o.SameShown(decision.Outcome)) return std::nullopt;
        decision.LowOD = std::fmin(decision.LowOD, o.PrismOD);
        decision.HighOD = std::fmax(decision.HighOD, o.PrismOD);
        decision.LowOS = std::fmin(decision.LowOS, o.PrismOS);
        decision.HighOS = std::fmax(decision.HighOS, o.PrismOS);
    }
    return decision;
}

// ---------------------------------------------------------------------------------------------

std::uint64_t computed = 0;  // inputs whose nine texts all convert
std::uint64_t skipped = 0;   // of those, left undecided by the reference

void PrintSkips() {
    std::fprintf(
        stderr,
        "oracle: reference skipped %llu of %llu computed inputs (undecided: within reach of a boundary)\n",
        static_cast<unsigned long long>(skipped), static_cast<unsigned long long>(computed));
    std::fprintf(stderr, "oracle: %llu cosines checked bit for bit, %llu of them in the halfway band\n",
                 static_cast<unsigned long long>(cosines), static_cast<unsigned long long>(cosinesInBand));
}

// A number of quarters as typed: sign, whole part, separator, two decimals.
std::string Quarters(int q, std::string_view separator) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", std::abs(q) / 4);
    std::string out = q < 0 ? "-" : "";
    out += digits;
    out += separator;
    static const char* const kDecimals[] = {"00", "25", "50", "75"};
    out += kDecimals[std::abs(q) % 4];
    return out;
}

// A double as typed, to the digits that read back to it.
std::string Typed(double value, std::string_view separator) {
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.17g", value);
    std::string out;
    for (const char* c = digits; *c; ++c) {
        if (*c == '.') out += separator;
        else out += *c;
    }
    return out;
}

// Values of P where the advice or a shown value changes: the comment thresholds, and halves of the
// last shown digit for one eye's total or half of it.
constexpr double kBoundaries[] = {1.5,    6,     12,      0.05, 0.25, 0.35, 2.45, 0.1,    0.5,  999.95,
                                  9999.5, 12345, 99999.5, 3,    24,   0.7,  4.9,  1999.9, 19999};

TPrescriptionTexts FromBytes(const std::uint8_t* data, std::size_t size, std::string_view separator,
                             bool aimed) {
    std::uint8_t b[11] = {};
    for (std::size_t i = 0; i < sizeof b && i < size; ++i) b[i] = data[i];
    const auto signedByte = [](std::uint8_t x) { return static_cast<int>(static_cast<std::int8_t>(x)); };
    TPrescriptionTexts t;
    t.OD.Sphere = Quarters(signedByte(b[0]), separator);
    t.OS.Sphere = Quarters(signedByte(b[1]), separator);
    t.OD.Cylinder = Quarters(signedByte(b[2]), separator);
    t.OS.Cylinder = Quarters(signedByte(b[3]), separator);
    t.OD.Axis = std::to_string(b[4]);
    t.OS.Axis = std::to_string(b[5]);
    t.OD.Addition = Quarters(b[6] % 17, separator);
    t.OS.Addition = Quarters(b[7] % 17, separator);
    // Reading depth in millimetres with one decimal.
    t.ReadingDepth = (signedByte(b[8]) < 0 ? "-" : "") + std::to_string(std::abs(signedByte(b[8]))) +
                     std::string(separator) + std::to_string(b[9] % 10);
    if (!aimed) return t;

    // The depth that makes P = |d| × depth / 10 a boundary, for d as the reference stores it.
    double v[8];
    const std::string* order[] = {&t.OD.Sphere, &t.OS.Sphere, &t.OD.Cylinder, &t.OS.Cylinder,
                                  &t.OD.Axis,   &t.OS.Axis,   &t.OD.Addition, &t.OS.Addition};
    for (int i = 0; i < 8; ++i) v[i] = ref::ReadNumber(*order[i], separator).value_or(0.0);
    const double d = (TExt(StoredPower({v[0], v[2], v[4], v[6]}).first) -
                      TExt(StoredPower({v[1], v[3], v[5], v[7]}).first))
                         .Stored();
    if (d == 0 || !std::isfinite(d)) return t;
    double depth = kBoundaries[b[8] % std::size(kBoundaries)] * 10 / std::fabs(d);
    for (int nudge = b[9] % 9 - 4; nudge != 0; nudge += nudge > 0 ? -1 : 1)
        depth = std::nextafter(depth, nudge > 0 ? HUGE_VAL : 0.0);
    if (std::isfinite(depth)) t.ReadingDepth = Typed(depth, separator);
    return t;
}

// The largest double, and half its last unit.
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kHalfUnit = 0x1p970;

double Stepped(double v, int units) {
    for (; units != 0; units += units > 0 ? -1 : 1) v = std::nextafter(v, units > 0 ? HUGE_VAL : -HUGE_VAL);
    return v;
}

// Per eye, two bytes: the sphere near the largest double (or a plain number) and an addition
// near half its last unit, each with a sign and a step of a few units in the last place; sphere
// plus addition then lands at, just above or just below the edge. The fifth byte says whether the
// left eye repeats the right one (so that both powers overflow alike) and picks the reading depth;
// the last three give the right eye a cylinder and an axis.
TPrescriptionTexts NearTheEdge(const std::uint8_t* data, std::size_t size, std::string_view separator) {
    std::uint8_t b[8] = {};
    for (std::size_t i = 0; i < size && i < sizeof b; ++i) b[i] = data[i];
    const auto withSign = [](std::uint8_t x, double v) { return x & 0x80 ? -v : v; };
    const auto sphere = [&](std::uint8_t x) {
        static constexpr double kSpheres[] = {kLargest, 0x1p1023, kLargest / 2, 1e308, 2.5, 0};
        return withSign(x, Stepped(kSpheres[x % 6], -(x / 8 % 4)));
    };
    const auto addition = [&](std::uint8_t x) {
        static constexpr double kAdditions[] = {kHalfUnit, kHalfUnit * 2, kHalfUnit / 2, kHalfUnit - 0x1p960};
        return withSign(x, Stepped(kAdditions[x % 4], x / 4 % 5 - 2));
    };
    TPrescriptionTexts t;
    t.OD.Sphere = Typed(sphere(b[0]), separator);
    t.OD.Addition = Typed(addition(b[1]), separator);
    if (b[4] & 1) {
        t.OS = t.OD;
    } else {
        t.OS.Sphere = Typed(sphere(b[2]), separator);
        t.OS.Addition = Typed(addition(b[3]), separator);
    }
    static const char* const kDepths[] = {"10", "-10", "0", "20", "1", "1E300", "-25"};
    t.ReadingDepth = kDepths[b[4] / 2 % 7];
    if (b[5] % 4 == 1) t.OD.Cylinder = Quarters(static_cast<std::int8_t>(b[6]), separator);
    if (b[5] % 4 == 2) t.OD.Cylinder = Typed(withSign(b[6], Stepped(kHalfUnit, b[7] % 5 - 2)), separator);
    if (b[5] / 4 % 2 == 1) t.OD.Axis = std::to_string(b[7]);
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Measured: no input of 337 000 computed in a minute of `make fuzz` on each core (x87 and
    // portable) left undecided, nor any of the seeds. A reference that gives up on more than one
    // computed input in a thousand has stopped checking: the bound is 0.1 %.
    oracle::Start("compute_slab_off", 0.001);
    std::atexit(PrintSkips);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const auto kind = static_cast<TSlabOffKind>(data[0] % 3);
    const std::string_view separator = ref::kSeparators[data[0] / 3 % ref::kSeparatorCount];
    TPrescriptionTexts t;
    const int form = data[0] >= 216 ? 3 : data[0] / 12 % 3;
    if (form == 3) {
        t = NearTheEdge(data + 1, size - 1, separator);
    } else if (form != 0) {
        t = FromBytes(data + 1, size - 1, separator, form == 2);
    } else {
        std::vector<std::string> parts(9);
        std::size_t field = 0;
        for (std::size_t i = 1; i < size && field < 9; ++i) {
            if (data[i] == '\n') ++field;
            else parts[field] += static_cast<char>(data[i]);
        }
        std::string* const fields[] = {&t.OD.Sphere,   &t.OS.Sphere,   &t.OD.Cylinder,
                                       &t.OS.Cylinder, &t.OD.Axis,     &t.OS.Axis,
                                       &t.OD.Addition, &t.OS.Addition, &t.ReadingDepth};
        for (std::size_t i = 0; i < 9; ++i) *fields[i] = parts[i];
    }
    const auto out = form::ComputeSlabOff(t, kind, separator);

    double values[9];
    bool allConvert = true;
    const std::string* order[] = {&t.OD.Sphere, &t.OS.Sphere,   &t.OD.Cylinder, &t.OS.Cylinder, &t.OD.Axis,
                                  &t.OS.Axis,   &t.OD.Addition, &t.OS.Addition, &t.ReadingDepth};
    for (int i = 0; i < 9; ++i) {
        const auto v = ref::ReadNumber(*order[i], separator);
        allConvert = allConvert && v.has_value();
        values[i] = v.value_or(0.0);
    }
    if (!allConvert) {
        if (out.Failure != form::TSlabOffFailure::Input || out.Result || !out.Message.empty())
            __builtin_trap();
        return 0;
    }
    ++computed;
    CheckCosine(values[4]);
    CheckCosine(values[5]);
    const auto decision = Decide(values, kind);
    if (!decision) ++skipped;
    decision ? oracle::Decided() : oracle::Undecided();
    if (decision && decision->Outcome.Overflow) {
        if (out.Failure != form::TSlabOffFailure::Overflow || out.Result ||
            out.Message != "Floating point overflow")
            __builtin_trap();
        return 0;
    }
    if (!out.Ok()) {
        // Never an input failure here; an overflow the reference left undecided is let pass.
        if (decision || out.Failure != form::TSlabOffFailure::Overflow || out.Result) __builtin_trap();
        return 0;
    }
    if (!out.Result || !out.Message.empty()) __builtin_trap();
    const form::TSlabOffResult& r = *out.Result;

    // Whatever the reference decides: magnitudes, texts that show them, the fixed base and
    // comment texts, equal halves for the split kind.
    if (!(r.PrismOD >= 0 && r.PrismOS >= 0 && std::isfinite(r.PrismOD) && std::isfinite(r.PrismOS)))
        __builtin_trap();
    if (!ref::ShowsValue(r.PrismODText, r.PrismOD, separator) ||
        !ref::ShowsValue(r.PrismOSText, r.PrismOS, separator))
        __builtin_trap();
    const auto isBase = [](const std::string& b) { return b == "base up" || b == "base down"; };
    if (!isBase(r.BaseOD) || !isBase(r.BaseOS)) __builtin_trap();
    if (r.Comment != CommentFor(0, kind) && r.Comment != CommentFor(1, kind) &&
        r.Comment != CommentFor(2, kind))
        __builtin_trap();
    if (kind == TSlabOffKind::skBoth && r.PrismOD != r.PrismOS) __builtin_trap();

    if (decision) {
        const TOutcome& want = decision->Outcome;
        if (ref::ReadShown(r.PrismODText, separator)->Value != want.ShownOD ||
            ref::ReadShown(r.PrismOSText, separator)->Value != want.ShownOS)
            __builtin_trap();
        if (!(decision->LowOD <= r.PrismOD && r.PrismOD <= decision->HighOD) ||
            !(decision->LowOS <= r.PrismOS && r.PrismOS <= decision->HighOS))
            __builtin_trap();
        if (r.BaseOD != (want.BaseUpOD ? "base up" : "base down") ||
            r.BaseOS != (want.BaseUpOS ? "base up" : "base down"))
            __builtin_trap();
        if (r.Comment != CommentFor(want.Band, kind)) __builtin_trap();
    }

    // Swapping the eyes swaps the result, unless both powers are equal.
    bool ignored = false;
    const double od = calc::VerticalNearPower({values[0], values[2], values[4], values[6]}, ignored);
    const double os = calc::VerticalNearPower({values[1], values[3], values[5], values[7]}, ignored);
    if (od != os) {
        TPrescriptionTexts s = t;
        std::swap(s.OD, s.OS);
        const auto swapped = form::ComputeSlabOff(s, kind, separator);
        if (!swapped.Result) __builtin_trap();
        const form::TSlabOffResult& w = *swapped.Result;
        if (w.PrismOD != r.PrismOS || w.PrismOS != r.PrismOD || w.BaseOD != r.BaseOS ||
            w.BaseOS != r.BaseOD || w.Comment != r.Comment)
            __builtin_trap();
    }
    return 0;
}
