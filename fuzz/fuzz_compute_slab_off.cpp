// ComputeSlabOff on nine arbitrary texts and a kind. Checks: a text that does not convert is an
// input failure and nothing else; a result has non-negative finite prisms, fixed base and comment
// texts, equal halves for the split kind; swapping the eyes swaps the result when the powers
// differ; an overflow is reported exactly when a stored value leaves the double range, as an
// independent extended-precision recomputation says.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "NumberText.h"
#include "SlabOff.h"

namespace {

using calc::TPrescriptionTexts;

bool OneOf(const std::string& s, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (s == o) return true;
    return false;
}

// An independent recomputation: true when a stored value would leave the double range.
bool Overflows(const double v[9], calc::TSlabOffKind kind) {
    const long double pi = 3.14159265358979323846264338327950288L;
    const auto power = [&](double s, double c, double a, double add, bool& out) {
        long double r = a * pi / 180.0L;
        long double co = std::fabs(r) >= 9223372036854775808.0L ? 0.0L : std::cos(r);
        long double p = co * co * c + ((long double)s + add);
        out = out || std::fabs(p) >= 0x1.fffffffffffff8p1023L;
        return (double)std::fmax(std::fmin(p, (long double)DBL_MAX), -(long double)DBL_MAX);
    };
    bool out = false;
    const double od = power(v[0], v[2], v[4], v[6], out);
    const double os = power(v[1], v[3], v[5], v[7], out);
    if (out) return true;
    const long double d = (long double)od - os;
    if (std::fabs(d) >= 0x1.fffffffffffff8p1023L) return true;
    const long double dd = (double)d;
    const long double total = std::fabs(dd * v[8] / 10.0L);
    const long double stored = kind == calc::skBoth ? std::fabs(dd * v[8] / 10.0L / 2.0L) : total;
    return stored >= 0x1.fffffffffffff8p1023L;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const auto kind = static_cast<calc::TSlabOffKind>(data[0] % 3);
    std::vector<std::string> parts(9);
    std::size_t field = 0;
    for (std::size_t i = 1; i < size && field < 9; ++i) {
        if (data[i] == '\n') ++field;
        else parts[field] += static_cast<char>(data[i]);
    }
    TPrescriptionTexts t{parts[0], parts[1], parts[2], parts[3], parts[4],
                         parts[5], parts[6], parts[7], parts[8]};
    const auto out = calc::ComputeSlabOff(t, kind, ",");

    double values[9];
    bool allConvert = true;
    const std::string* order[] = {&t.SphereOD, &t.SphereOS, &t.CylinderOD, &t.CylinderOS, &t.AxisOD,
                                  &t.AxisOS, &t.AdditionOD, &t.AdditionOS, &t.ReadingDepth};
    for (int i = 0; i < 9; ++i) {
        const auto v = calc::ParseDecimal(*order[i], ",");
        allConvert = allConvert && v.has_value();
        values[i] = v.value_or(0.0);
    }
    if (!allConvert) {
        if (out.Failure != calc::TSlabOffFailure::Input || out.Result) __builtin_trap();
        return 0;
    }
    const bool overflow = Overflows(values, kind);
    if ((out.Failure == calc::TSlabOffFailure::Overflow) != overflow) __builtin_trap();
    if (overflow) {
        if (out.Result || out.Message != calc::kOverflowMessage) __builtin_trap();
        return 0;
    }
    if (!out.Ok() || !out.Result) __builtin_trap();
    const calc::TSlabOffResult& r = *out.Result;
    if (!(r.PrismOD >= 0 && r.PrismOS >= 0 && std::isfinite(r.PrismOD) && std::isfinite(r.PrismOS)))
        __builtin_trap();
    if (!OneOf(r.BaseOD, {calc::kBaseUp, calc::kBaseDown}) || !OneOf(r.BaseOS, {calc::kBaseUp, calc::kBaseDown}))
        __builtin_trap();
    if (!OneOf(r.Comment, {calc::kCommentNoSlabOff, calc::kCommentNone, calc::kCommentChooseBoth}))
        __builtin_trap();
    if (kind == calc::skBoth && r.PrismOD != r.PrismOS) __builtin_trap();

    // Swapping the eyes swaps the result, unless both powers are equal.
    bool ignored = false;
    const double od = calc::VerticalNearPower({values[0], values[2], values[4], values[6]}, ignored);
    const double os = calc::VerticalNearPower({values[1], values[3], values[5], values[7]}, ignored);
    if (od != os) {
        TPrescriptionTexts s = t;
        std::swap(s.SphereOD, s.SphereOS);
        std::swap(s.CylinderOD, s.CylinderOS);
        std::swap(s.AxisOD, s.AxisOS);
        std::swap(s.AdditionOD, s.AdditionOS);
        const auto swapped = calc::ComputeSlabOff(s, kind, ",");
        if (!swapped.Result) __builtin_trap();
        const calc::TSlabOffResult& w = *swapped.Result;
        if (w.PrismOD != r.PrismOS || w.PrismOS != r.PrismOD || w.BaseOD != r.BaseOS ||
            w.BaseOS != r.BaseOD || w.Comment != r.Comment)
            __builtin_trap();
    }
    return 0;
}
