// The calculation's cosine against MPFR's correctly rounded one at a 64-bit significand: every
// whole degree from −3600 to 3600 as the calculation turns it into radians, random angles up to
// 2^63 radians, and the angles nearest to multiples of π/2, where the cosine is smallest.
#include <gtest/gtest.h>

#include <cstdint>  // before mpfr.h, for its uintmax_t functions
#include <mpfr.h>

#include <random>
#include <string>

#include "calc/Extended.h"

using namespace calc;

namespace {

// An extended value as an MPFR number of 64 bits, exactly.
class TMpfr {
public:
    TMpfr() { mpfr_init2(v_, 64); }
    explicit TMpfr(const Extended& x) : TMpfr() {
        const TBinary b = Decompose(x);
        mpfr_set_uj_2exp(v_, b.Significand, b.Exponent, MPFR_RNDN);
        if (b.Negative) mpfr_neg(v_, v_, MPFR_RNDN);
    }
    TMpfr(const TMpfr&) = delete;
    TMpfr& operator=(const TMpfr&) = delete;
    ~TMpfr() { mpfr_clear(v_); }
    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }

private:
    mpfr_t v_;
};

std::string Hex(mpfr_srcptr x) {
    char buf[64];
    mpfr_snprintf(buf, sizeof buf, "%Ra", x);
    return buf;
}

// "" when Cosine(angle) is MPFR's cosine rounded to nearest, else what differs.
std::string CompareWithMpfr(const Extended& angle) {
    const TMpfr x(angle), ours(Cosine(angle));
    TMpfr exact;
    mpfr_cos(exact.get(), x.get(), MPFR_RNDN);
    if (mpfr_equal_p(ours.get(), exact.get())) return "";
    return "cos(" + Hex(x.get()) + "): " + Hex(ours.get()) + ", correctly rounded " + Hex(exact.get());
}

// The value with the 64-bit significand nearest to k × π/2 (k > 0), moved by `units` in its
// last place.
Extended NearMultipleOfHalfPi(std::uint64_t k, int units) {
    mpfr_t x;
    mpfr_init2(x, 256);
    mpfr_const_pi(x, MPFR_RNDN);
    TMpfr kk;
    mpfr_set_uj(kk.get(), k, MPFR_RNDN);
    mpfr_mul(x, x, kk.get(), MPFR_RNDN);
    mpfr_div_2ui(x, x, 1, MPFR_RNDN);
    mpfr_prec_round(x, 64, MPFR_RNDN);
    for (; units > 0; --units) mpfr_nextabove(x);
    for (; units < 0; ++units) mpfr_nextbelow(x);
    const mpfr_exp_t exponent = mpfr_get_exp(x);  // x = 0.1… × 2^exponent
    mpfr_mul_2si(x, x, 64 - exponent, MPFR_RNDN);
    const TBinary b{false, mpfr_get_uj(x, MPFR_RNDN), static_cast<int>(exponent) - 64};
    mpfr_clear(x);
    return Compose(b);
}

TEST(Cosine, OfEveryWholeDegreeFromMinus3600To3600IsCorrectlyRounded) {
    int differences = 0;
    for (int degrees = -3600; degrees <= 3600; ++degrees) {
        const Extended radians = FromDouble(degrees) * Pi() / FromDouble(180);
        const std::string difference = CompareWithMpfr(radians);
        if (!difference.empty() && ++differences <= 5) ADD_FAILURE() << degrees << " degrees: " << difference;
    }
    EXPECT_EQ(differences, 0);
}

TEST(Cosine, OfRandomAnglesUpTo2To63IsCorrectlyRounded) {
    std::mt19937_64 random(20240619);
    int differences = 0;
    for (int i = 0; i < 200000; ++i) {
        // Every binary exponent from 2^−80 to 2^62, with a random 64-bit significand.
        const int exponent = static_cast<int>(random() % 143) - 80 - 63;
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const Extended angle = Compose({(random() & 1) != 0, significand, exponent});
        const std::string difference = CompareWithMpfr(angle);
        if (!difference.empty() && ++differences <= 5) ADD_FAILURE() << difference;
    }
    EXPECT_EQ(differences, 0);
}

TEST(Cosine, NearMultiplesOfHalfPiIsCorrectlyRounded) {
    std::mt19937_64 random(7);
    int differences = 0;
    const auto check = [&](std::uint64_t k) {
        for (int units = -2; units <= 2; ++units) {
            const Extended angle = NearMultipleOfHalfPi(k, units);
            if (Magnitude(angle) >= Compose({false, std::uint64_t{1} << 63, 0})) continue;
            const std::string difference = CompareWithMpfr(angle);
            if (!difference.empty() && ++differences <= 5) ADD_FAILURE() << "k = " << k << ": " << difference;
        }
    };
    for (std::uint64_t k = 1; k <= 4000; ++k) check(k);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t k = random() >> (2 + random() % 60);
        if (k != 0) check(k);
    }
    EXPECT_EQ(differences, 0);
}

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

TEST(Cosine, JustBelow2To63IsStillComputed) {
    const Extended largest = Compose({false, kAllOnes, -1});
    EXPECT_EQ(CompareWithMpfr(largest), "");
    EXPECT_NE(Decompose(Cosine(largest)).Significand, 0u);
}

TEST(Pi, IsPiRoundedToTheSignificand) {
    TMpfr pi;
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    const TMpfr ours(Pi());
    EXPECT_TRUE(mpfr_equal_p(ours.get(), pi.get())) << Hex(ours.get()) << " against " << Hex(pi.get());
}

}  // namespace
