// The expected values of StepOrderRows.h worked out again with MPFR: a 64-bit significand, every
// step rounded to nearest in the calculation's order, the cosine correctly rounded.
#include <gtest/gtest.h>

#include <cstdint>  // before mpfr.h, for its uintmax_t functions
#include <mpfr.h>

#include <cmath>

#include "StepOrderRows.h"

namespace {

class TMpfr {
public:
    explicit TMpfr(double d) {
        mpfr_init2(v_, 64);
        mpfr_set_d(v_, d, MPFR_RNDN);
    }
    TMpfr(const TMpfr&) = delete;
    TMpfr& operator=(const TMpfr&) = delete;
    ~TMpfr() { mpfr_clear(v_); }
    mpfr_ptr get() { return v_; }
    double Stored() const { return mpfr_get_d(v_, MPFR_RNDN); }

private:
    mpfr_t v_;
};

// cos²(axis × π / 180) × cylinder + (sphere + addition), stored as a double.
double Power(const calc::TEyePrescription& eye) {
    TMpfr r(eye.Axis), pi(0), c(0), base(eye.Sphere);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_mul(r.get(), r.get(), pi.get(), MPFR_RNDN);
    mpfr_div_ui(r.get(), r.get(), 180, MPFR_RNDN);
    mpfr_cos(c.get(), r.get(), MPFR_RNDN);
    mpfr_sqr(r.get(), c.get(), MPFR_RNDN);  // c × c, rounded once
    mpfr_mul_d(r.get(), r.get(), eye.Cylinder, MPFR_RNDN);
    mpfr_add_d(base.get(), base.get(), eye.Addition, MPFR_RNDN);
    mpfr_add(r.get(), r.get(), base.get(), MPFR_RNDN);
    return r.Stored();
}

TEST(StepOrderRows, PowersAreMpfrsInTheCalculationsOrder) {
    for (const StepOrderPowerRow& row : kStepOrderPowerRows) EXPECT_EQ(Power(row.eye), row.power) << row.name;
}

TEST(StepOrderRows, PrismsAreMpfrsInTheCalculationsOrder) {
    for (const StepOrderPrismRow& row : kStepOrderPrismRows) {
        const double d = Power(row.od);  // OS has power 0
        TMpfr p(d);
        mpfr_mul_d(p.get(), p.get(), row.depth, MPFR_RNDN);
        mpfr_div_ui(p.get(), p.get(), 10, MPFR_RNDN);
        const double prism = std::fabs(p.Stored());
        EXPECT_EQ(d >= 0 ? row.prismOS : row.prismOD, prism) << row.name;
        EXPECT_EQ(d >= 0 ? row.prismOD : row.prismOS, 0.0) << row.name;
    }
}

}  // namespace
