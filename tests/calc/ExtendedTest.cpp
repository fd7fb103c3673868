// The extended format's parts that the calculation relies on: the cosine's limits and exact
// values, and the rounding of a stored value to double with its overflow rule (on x86 also held
// against the processor's own conversion).
#include <gtest/gtest.h>

#include "RowName.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "calc/Extended.h"

using namespace calc;

namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr TBinary kOne{false, kTop, -63};

bool SameBinary(const TBinary& a, const TBinary& b) {
    return a.Negative == b.Negative && a.Significand == b.Significand &&
           (a.Significand == 0 || a.Exponent == b.Exponent);
}

struct CosineRow {
    const char* name;
    TBinary angle;
    TBinary cosine;
};

void PrintTo(const CosineRow& row, std::ostream* os) { *os << row.name; }

class CosineValue : public testing::TestWithParam<CosineRow> {};

TEST_P(CosineValue, Is) {
    const CosineRow& row = GetParam();
    const TBinary got = Decompose(Cosine(Compose(row.angle)));
    EXPECT_TRUE(SameBinary(got, row.cosine))
        << std::hex << got.Significand << " × 2^" << std::dec << got.Exponent;
}

INSTANTIATE_TEST_SUITE_P(
    LimitsAndSmallAngles, CosineValue,
    testing::Values(
        CosineRow{"zero_gives_one", {false, 0, 0}, kOne},
        CosineRow{"tiny_angle_gives_one", {false, kTop, -1063}, kOne},
        // cos x = 1 − x²/2 + …: from 2^−32 on the angle shows in the last place.
        CosineRow{"two_to_minus_32_rounds_to_one", {false, kTop, -95}, kOne},
        CosineRow{"one_and_a_half_times_two_to_minus_32_is_one_less_a_unit",
                  {false, kTop | (kTop >> 1), -95},
                  {false, kAllOnes, -64}},
        CosineRow{"two_to_minus_31_is_one_less_two_units", {false, kTop, -94}, {false, kAllOnes - 1, -64}},
        CosineRow{"negative_angle_as_positive", {true, kTop, -94}, {false, kAllOnes - 1, -64}},
        CosineRow{"two_to_63_counts_as_zero", {false, kTop, 0}, {false, 0, 0}},
        CosineRow{"minus_two_to_63_counts_as_zero", {true, kTop, 0}, {false, 0, 0}},
        CosineRow{"two_to_1000_counts_as_zero", {false, kTop, 937}, {false, 0, 0}}),
    RowName());

// Values a 64-bit significand holds exactly, rounded to double.
struct RoundRow {
    const char* name;
    TBinary value;
    double expected;
    bool overflow;
};

void PrintTo(const RoundRow& row, std::ostream* os) { *os << row.name; }

class RoundingToDouble : public testing::TestWithParam<RoundRow> {};

TEST_P(RoundingToDouble, Gives) {
    const RoundRow& row = GetParam();
    bool overflow = false;
    const double got = RoundToDouble(row.value, overflow);
    EXPECT_EQ(overflow, row.overflow);
    EXPECT_EQ(got, row.expected) << std::hexfloat << got;
    EXPECT_EQ(std::signbit(got), std::signbit(row.expected));

    bool storedOverflow = false;
    const double stored = StoreAsDouble(Compose(row.value), storedOverflow);
    EXPECT_EQ(storedOverflow, row.overflow);
    EXPECT_EQ(stored, row.expected) << std::hexfloat << stored;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    NearestTiesToEven, RoundingToDouble,
    testing::Values(
        RoundRow{"exact", {false, kTop | (kTop >> 1), -63}, 1.5, false},
        RoundRow{"negative_exact", {true, kTop | (kTop >> 1), -63}, -1.5, false},
        RoundRow{"half_a_unit_above_one_ties_to_one", {false, kTop + (1u << 10), -63}, 1.0, false},
        RoundRow{"half_a_unit_above_an_odd_last_bit_ties_up",
                 {false, kTop + (3u << 10), -63},
                 0x1.0000000000002p0,
                 false},
        RoundRow{"just_above_half_a_unit_rounds_up",
                 {false, kTop + (1u << 10) + 1, -63},
                 0x1.0000000000001p0,
                 false},
        RoundRow{"just_below_half_a_unit_rounds_down", {false, kTop + (1u << 10) - 1, -63}, 1.0, false}),
    RowName());

INSTANTIATE_TEST_SUITE_P(
    OverflowAndSubnormals, RoundingToDouble,
    testing::Values(
        RoundRow{"largest_double", {false, 0xFFFFFFFFFFFFF800u, 960}, 0x1.fffffffffffffp1023, false},
        RoundRow{"just_below_half_a_unit_above_the_largest",
                 {false, 0xFFFFFFFFFFFFFBFFu, 960},
                 0x1.fffffffffffffp1023,
                 false},
        RoundRow{"half_a_unit_above_the_largest_overflows", {false, 0xFFFFFFFFFFFFFC00u, 960}, kInf, true},
        RoundRow{"negative_overflow", {true, 0xFFFFFFFFFFFFFC00u, 960}, -kInf, true},
        RoundRow{"two_to_1024_overflows", {false, kTop, 961}, kInf, true},
        RoundRow{"two_to_2050_overflows", {false, kTop, 1987}, kInf, true},
        RoundRow{"smallest_normal", {false, kTop, -1085}, 0x1p-1022, false},
        RoundRow{"largest_subnormal_and_more_rounds_to_the_smallest_normal",
                 {false, kTop - (1u << 9), -1085},
                 0x1p-1022,
                 false},
        RoundRow{"one_and_a_half_smallest_subnormals_ties_to_two",
                 {false, kTop | (kTop >> 1), -1137},
                 0x1p-1073,
                 false},
        RoundRow{"half_the_smallest_subnormal_ties_to_zero", {false, kTop, -1138}, 0.0, false},
        RoundRow{"just_above_half_the_smallest_subnormal", {false, kTop + 1, -1138}, 0x1p-1074, false},
        RoundRow{"far_below_gives_zero", {false, kTop, -2000}, 0.0, false},
        RoundRow{"negative_underflow_keeps_its_sign", {true, kTop, -2000}, -0.0, false}),
    RowName());

// The portable type keeps the range the calculation reaches, 2^−2200 up to below 2^2051, and
// stops the program where a value outside it would be made.
TEST(PortableExtendedRange, HoldsItsEnds) {
    const TPortableExtended smallest = TPortableExtended::FromBinary({false, kTop, -2263});  // 2^−2200
    const TPortableExtended largest =
        TPortableExtended::FromBinary({true, kAllOnes, 1987});  // −(2^2051 − 2^1987)
    EXPECT_EQ(smallest.Binary().Exponent, -2263);
    EXPECT_EQ(largest.Binary().Significand, kAllOnes);
    EXPECT_TRUE(largest.SignBit());
}

#if GTEST_HAS_DEATH_TEST

struct RangeRow {
    const char* name;
    TBinary a, b;  // the operands of a product, or `a` alone when b is 0
};

void PrintTo(const RangeRow& row, std::ostream* os) { *os << row.name; }

class PortableExtendedBeyondRange : public testing::TestWithParam<RangeRow> {};

TEST_P(PortableExtendedBeyondRange, StopsTheProgram) {
    const RangeRow& row = GetParam();
    const auto make = [&row] {
        const TPortableExtended a = TPortableExtended::FromBinary(row.a);
        if (row.b.Significand != 0) (void)(a * TPortableExtended::FromBinary(row.b));
    };
    EXPECT_DEATH(make(), "beyond 2\\^-2200");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PortableExtendedBeyondRange,
    testing::Values(RangeRow{"two_to_2051", {false, kTop, 1988}, {}},
                    RangeRow{"just_below_two_to_minus_2200", {false, kAllOnes, -2264}, {}},
                    RangeRow{"product_reaching_two_to_2051", {false, kTop, 1000}, {true, kTop, 988}},
                    RangeRow{"product_below_two_to_minus_2200", {false, kTop, -1200}, {false, kTop, -1127}}),
    RowName());

#endif

#if PK_EXTENDED_IS_X87

TEST(RoundingToDouble, AgreesWithThisProcessorsConversion) {
    std::mt19937_64 random(2);
    int differences = 0;
    for (int i = 0; i < 500000; ++i) {
        // Around the double range's ends and inside it; every fourth value a tie.
        const int exponent = static_cast<int>(random() % 2300) - 1200;
        std::uint64_t significand = random() | kTop;
        if (i % 4 == 0) significand = (significand & ~std::uint64_t{0x7ff}) | 0x400;
        const TBinary value{(random() & 1) != 0, significand, exponent};
        const long double x = Compose(value);
        bool overflow = false;
        const double ours = RoundToDouble(value, overflow);
        const double processor = static_cast<double>(x);
        if ((ours != processor || std::signbit(ours) != std::signbit(processor) ||
             overflow != std::isinf(processor)) &&
            ++differences <= 5)
            ADD_FAILURE() << std::hexfloat << x << ": " << ours << " against " << processor;
    }
    EXPECT_EQ(differences, 0);
}

#endif

}  // namespace
