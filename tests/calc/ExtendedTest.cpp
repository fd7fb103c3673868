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
#include "calc/WideInteger.h"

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

// The doubles at the bottom of the range, read into the extended format and stored back: a
// subnormal double's significand is normalised (its top bit set) with the exponent lowered to
// match, and stored it is the same double again. Both the portable type and the build's own
// Extended (x86: the processor's) are held against the exact binary form.
struct DoubleRow {
    const char* name;
    double value;
    TBinary binary;
};

void PrintTo(const DoubleRow& row, std::ostream* os) { *os << row.name; }

class DoubleToExtendedAndBack : public testing::TestWithParam<DoubleRow> {};

TEST_P(DoubleToExtendedAndBack, IsExact) {
    const DoubleRow& row = GetParam();
    const TBinary portable = TPortableExtended(row.value).Binary();
    EXPECT_TRUE(SameBinary(portable, row.binary))
        << std::hex << portable.Significand << " × 2^" << std::dec << portable.Exponent;
    const TBinary own = Decompose(FromDouble(row.value));
    EXPECT_TRUE(SameBinary(own, row.binary))
        << std::hex << own.Significand << " × 2^" << std::dec << own.Exponent;

    bool overflow = false;
    const double rounded = RoundToDouble(row.binary, overflow);
    EXPECT_EQ(rounded, row.value) << std::hexfloat << rounded;
    EXPECT_EQ(std::signbit(rounded), std::signbit(row.value));
    const double stored = StoreAsDouble(FromDouble(row.value), overflow);
    EXPECT_EQ(stored, row.value) << std::hexfloat << stored;
    EXPECT_EQ(std::signbit(stored), std::signbit(row.value));
    EXPECT_FALSE(overflow);
}

INSTANTIATE_TEST_SUITE_P(
    SubnormalsAndTheirNeighbours, DoubleToExtendedAndBack,
    testing::Values(
        DoubleRow{"smallest_subnormal", 0x1p-1074, {false, kTop, -1137}},
        DoubleRow{"negative_smallest_subnormal", -0x1p-1074, {true, kTop, -1137}},
        DoubleRow{"twice_the_smallest_subnormal", 0x1p-1073, {false, kTop, -1136}},
        DoubleRow{"subnormal_with_its_highest_and_lowest_bit",
                  0x0.8000000000001p-1022,
                  {false, 0x8000000000001000u, -1086}},
        DoubleRow{"largest_subnormal", 0x0.fffffffffffffp-1022, {false, 0xFFFFFFFFFFFFF000u, -1086}},
        DoubleRow{"negative_largest_subnormal", -0x0.fffffffffffffp-1022, {true, 0xFFFFFFFFFFFFF000u, -1086}},
        DoubleRow{"smallest_normal", 0x1p-1022, {false, kTop, -1085}},
        DoubleRow{"negative_smallest_normal", -0x1p-1022, {true, kTop, -1085}},
        DoubleRow{"smallest_normal_and_a_unit", 0x1.0000000000001p-1022, {false, 0x8000000000000800u, -1085}},
        DoubleRow{"negative_zero", -0.0, {true, 0, 0}}, DoubleRow{"one", 1.0, kOne},
        DoubleRow{"largest_double", 0x1.fffffffffffffp1023, {false, 0xFFFFFFFFFFFFF800u, 960}}),
    RowName());

// +, −, × and ÷ where the portable type's words meet: subnormal doubles as operands and results
// that are subnormal once stored; a subtraction whose borrow crosses from the low word into the
// high one (or leaves the high word empty); a sum whose carry leaves the high word; a rounding
// that carries out of the significand; products and quotients across the two words. Each row
// is exact, worked out by hand or on the x87; the portable type and the build's own Extended are
// both held against it, and the result stored as a double.
constexpr std::uint64_t kOnes = kAllOnes;
constexpr TBinary kSmallestSubnormal{false, kTop, -1137};                // 2^−1074
constexpr TBinary kLargestSubnormal{false, 0xFFFFFFFFFFFFF000u, -1086};  // 2^−1022 − 2^−1074
constexpr TBinary kSmallestNormal{false, kTop, -1085};                   // 2^−1022

struct OperationRow {
    const char* name;
    TBinary a;
    char op;
    TBinary b;
    TBinary result;
    double stored;
};

void PrintTo(const OperationRow& row, std::ostream* os) { *os << row.name; }

class OperationAtTheWordEdges : public testing::TestWithParam<OperationRow> {};

template <typename T>
T Apply(char op, const T& a, const T& b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        default: return a / b;
    }
}

TEST_P(OperationAtTheWordEdges, Gives) {
    const OperationRow& row = GetParam();
    const TPortableExtended portable =
        Apply(row.op, TPortableExtended::FromBinary(row.a), TPortableExtended::FromBinary(row.b));
    const TBinary got = portable.Binary();
    EXPECT_TRUE(SameBinary(got, row.result))
        << "portable: " << std::hex << got.Significand << " × 2^" << std::dec << got.Exponent;
    const TBinary own = Decompose(Apply(row.op, Compose(row.a), Compose(row.b)));
    EXPECT_TRUE(SameBinary(own, row.result))
        << "this build: " << std::hex << own.Significand << " × 2^" << std::dec << own.Exponent;

    bool overflow = false;
    const double stored = RoundToDouble(got, overflow);
    EXPECT_EQ(stored, row.stored) << std::hexfloat << stored;
    EXPECT_EQ(std::signbit(stored), std::signbit(row.stored));
    EXPECT_FALSE(overflow);
}

INSTANTIATE_TEST_SUITE_P(
    Subnormals, OperationAtTheWordEdges,
    testing::Values(OperationRow{"largest_subnormal_and_the_smallest_make_the_smallest_normal",
                                 kLargestSubnormal, '+', kSmallestSubnormal, kSmallestNormal, 0x1p-1022},
                    OperationRow{"smallest_normal_less_the_smallest_subnormal", kSmallestNormal, '-',
                                 kSmallestSubnormal, kLargestSubnormal, 0x0.fffffffffffffp-1022},
                    OperationRow{"smallest_normal_less_the_largest_subnormal", kSmallestNormal, '-',
                                 kLargestSubnormal, kSmallestSubnormal, 0x1p-1074},
                    OperationRow{"negative_smallest_subnormal_twice",
                                 {true, kTop, -1137},
                                 '-',
                                 kSmallestSubnormal,
                                 {true, kTop, -1136},
                                 -0x1p-1073},
                    OperationRow{"half_the_smallest_subnormal_stores_as_zero",
                                 kSmallestSubnormal,
                                 '*',
                                 {false, kTop, -64},
                                 {false, kTop, -1138},
                                 0.0},
                    OperationRow{"three_quarters_of_the_smallest_subnormal_stores_as_it",
                                 kSmallestSubnormal,
                                 '*',
                                 {false, 0xC000000000000000u, -64},
                                 {false, 0xC000000000000000u, -1138},
                                 0x1p-1074},
                    OperationRow{"smallest_subnormal_squared",
                                 kSmallestSubnormal,
                                 '*',
                                 kSmallestSubnormal,
                                 {false, kTop, -2211},
                                 0.0},
                    OperationRow{"negative_largest_subnormal_times_three",
                                 {true, 0xFFFFFFFFFFFFF000u, -1086},
                                 '*',
                                 {false, 0xC000000000000000u, -62},
                                 {true, 0xBFFFFFFFFFFFF400u, -1084},
                                 -0x1.7fffffffffffep-1021},
                    OperationRow{"largest_subnormal_times_two_to_52",
                                 kLargestSubnormal,
                                 '*',
                                 {false, kTop, -11},
                                 {false, 0xFFFFFFFFFFFFF000u, -1034},
                                 0x1.ffffffffffffep-971},
                    OperationRow{"a_product_of_normals_stored_as_a_subnormal",
                                 {false, kTop, -1063},
                                 '*',
                                 {false, kTop, -133},
                                 {false, kTop, -1133},
                                 0x1p-1070},
                    OperationRow{"smallest_normal_by_three",
                                 kSmallestNormal,
                                 '/',
                                 {false, 0xC000000000000000u, -62},
                                 {false, 0xAAAAAAAAAAAAAAABu, -1087},
                                 0x0.5555555555555p-1022},
                    OperationRow{"largest_subnormal_by_three",
                                 kLargestSubnormal,
                                 '/',
                                 {false, 0xC000000000000000u, -62},
                                 {false, 0xAAAAAAAAAAAAA000u, -1087},
                                 0x0.5555555555555p-1022},
                    OperationRow{"smallest_subnormal_by_the_largest",
                                 kSmallestSubnormal,
                                 '/',
                                 kLargestSubnormal,
                                 {false, 0x8000000000000800u, -115},
                                 0x1.0000000000001p-52},
                    OperationRow{"one_and_the_smallest_subnormal_rounds_to_one", kOne, '+',
                                 kSmallestSubnormal, kOne, 1.0},
                    OperationRow{"one_less_the_smallest_subnormal_rounds_to_one", kOne, '-',
                                 kSmallestSubnormal, kOne, 1.0}),
    RowName());

INSTANTIATE_TEST_SUITE_P(
    CarryAndBorrowAcrossTheWords, OperationAtTheWordEdges,
    testing::Values(
        // 1 − (2^63 + 1) × 2^−64: the low word's borrow takes one from the high word.
        OperationRow{"borrow_from_the_low_word_gap_1",
                     kOne,
                     '-',
                     {false, kTop | 1, -64},
                     {false, 0xFFFFFFFFFFFFFFFEu, -65},
                     0.5},
        OperationRow{"borrow_from_the_low_word_gap_63",
                     kOne,
                     '-',
                     {false, kOnes, -126},
                     {false, 0xFFFFFFFFFFFFFFFCu, -64},
                     1.0},
        OperationRow{"borrow_from_the_low_word_gap_64_all_ones",
                     kOne,
                     '-',
                     {false, kOnes, -127},
                     {false, 0xFFFFFFFFFFFFFFFEu, -64},
                     1.0},
        OperationRow{
            "borrow_from_the_low_word_gap_64", kOne, '-', {false, kTop, -127}, {false, kOnes, -64}, 1.0},
        OperationRow{"borrow_across_both_words_with_an_odd_high_word",
                     {false, kTop | 1, -63},
                     '-',
                     {false, kTop | 1, -127},
                     kOne,
                     1.0},
        // The high word cancels: all that is left stood in the low word.
        OperationRow{
            "difference_only_in_the_low_word", kOne, '-', {false, kOnes, -64}, {false, kTop, -127}, 0x1p-64},
        OperationRow{"difference_of_neighbours_in_the_high_word",
                     {false, kOnes, -63},
                     '-',
                     kOne,
                     {false, 0xFFFFFFFFFFFFFFFEu, -64},
                     1.0},
        // 1 − 2^−65 lies halfway between 1 − 2^−64 and 1: to the even one, 1.
        OperationRow{"borrow_to_a_tie_rounds_to_even", kOne, '-', {false, kTop, -128}, kOne, 1.0},
        OperationRow{"borrow_less_than_a_tie_rounds_back_to_one",
                     kOne,
                     '-',
                     {false, 0xC000000000000000u, -129},
                     kOne,
                     1.0},
        // Only sticky bits below: the borrow runs through the whole low word.
        OperationRow{"borrow_from_a_sticky_remainder", kOne, '-', {false, kTop, -263}, kOne, 1.0},
        OperationRow{
            "borrow_from_a_remainder_just_inside_128_bits", kOne, '-', {false, kTop, -190}, kOne, 1.0},
        // Sums whose carry leaves the high word, with the low bit going into the sticky part.
        OperationRow{"carry_out_of_the_high_word",
                     {false, kOnes, -63},
                     '+',
                     {false, kTop, -126},
                     {false, kTop, -62},
                     2.0},
        OperationRow{"carry_out_with_equal_operands",
                     {false, kOnes, -63},
                     '+',
                     {false, kOnes, -63},
                     {false, kOnes, -62},
                     4.0},
        OperationRow{"carry_out_then_a_tie_rounds_up_to_even",
                     {false, kOnes, -63},
                     '+',
                     {false, kTop, -127},
                     {false, kTop, -62},
                     2.0},
        OperationRow{"carry_out_then_the_low_word_rounds_up",
                     {false, kOnes, -63},
                     '+',
                     {false, kTop | 1, -64},
                     {false, 0xA000000000000000u, -62},
                     2.5},
        OperationRow{"no_carry_when_the_low_word_rounds_down",
                     {false, kOnes, -63},
                     '+',
                     {false, 0xC000000000000000u, -128},
                     {false, kOnes, -63},
                     2.0},
        OperationRow{"only_sticky_bits_below_the_largest_significand",
                     {false, kOnes, -63},
                     '+',
                     {false, kTop, -263},
                     {false, kOnes, -63},
                     2.0},
        OperationRow{"half_a_unit_above_one_ties_to_one", kOne, '+', {false, kTop, -127}, kOne, 1.0},
        OperationRow{"a_unit_and_a_half_above_one_ties_up_to_even",
                     kOne,
                     '+',
                     {false, 0xC000000000000000u, -126},
                     {false, kTop | 2, -63},
                     1.0},
        // Products: the low word rounds the high one, carrying out of it or not.
        OperationRow{"product_of_the_largest_significands",
                     {false, kOnes, -63},
                     '*',
                     {false, kOnes, -63},
                     {false, 0xFFFFFFFFFFFFFFFEu, -62},
                     4.0},
        OperationRow{"product_rounding_carries_out",
                     {false, kOnes, -63},
                     '*',
                     {false, kTop | 1, -63},
                     {false, kTop, -62},
                     2.0},
        OperationRow{"product_with_a_low_word_just_above_zero",
                     {false, kTop | 1, -63},
                     '*',
                     {false, kTop | 1, -63},
                     {false, kTop | 2, -63},
                     1.0},
        OperationRow{"product_of_words_spread_over_both_halves",
                     {false, kTop | (kTop >> 32) | 1, -63},
                     '*',
                     {false, kTop | (kTop >> 31) | 1, -63},
                     {false, 0x8000000180000003u, -63},
                     0x1.00000003p+0},
        OperationRow{"product_below_the_largest",
                     {false, kOnes, -63},
                     '*',
                     {false, kOnes - 1, -63},
                     {false, 0xFFFFFFFFFFFFFFFDu, -62},
                     4.0},
        // Quotients whose two 32-bit digits each need a correction, and their rounding.
        OperationRow{"one_third",
                     kOne,
                     '/',
                     {false, 0xC000000000000000u, -62},
                     {false, 0xAAAAAAAAAAAAAAABu, -65},
                     0x1.5555555555555p-2},
        OperationRow{"largest_by_just_above_one",
                     {false, kOnes, -63},
                     '/',
                     {false, kTop | 1, -63},
                     {false, 0xFFFFFFFFFFFFFFFDu, -63},
                     2.0},
        OperationRow{"just_above_one_by_the_largest",
                     {false, kTop | 1, -63},
                     '/',
                     {false, kOnes, -63},
                     {false, kTop | 2, -64},
                     0.5},
        OperationRow{"one_by_the_largest", kOne, '/', {false, kOnes, -63}, {false, kTop | 1, -64}, 0.5},
        OperationRow{"divisor_with_a_low_word_of_one",
                     {false, kOnes, -63},
                     '/',
                     {false, 0xFFFFFFFF00000001u, -63},
                     {false, 0x800000007FFFFFFFu, -63},
                     0x1.00000001p+0},
        OperationRow{"dividend_and_divisor_across_the_halves",
                     {false, 0x8000000100000000u, -63},
                     '/',
                     {false, 0xFFFFFFFF00000001u, -63},
                     {false, 0x8000000180000001u, -64},
                     0x1.00000003p-1}),
    RowName());

// The 128-bit steps under the portable type and the cosine, where the 32-bit halves carry into
// each other: products whose middle parts carry into the high word, quotients whose digits are
// guessed too high and corrected. Worked out exactly (Python's integers).
struct MulRow {
    const char* name;
    std::uint64_t a, b, hi, lo;
};

void PrintTo(const MulRow& row, std::ostream* os) { *os << row.name; }

class WideProduct : public testing::TestWithParam<MulRow> {};

TEST_P(WideProduct, IsExact) {
    const MulRow& row = GetParam();
    // Both ways: the compiler's 128-bit product where there is one, and the 32-bit halves that
    // WebAssembly and the compilers without one take.
    for (const wide::U128 p : {wide::MulWide(row.a, row.b), wide::MulWideInHalves(row.a, row.b)}) {
        EXPECT_EQ(p.Hi, row.hi) << std::hex << p.Hi;
        EXPECT_EQ(p.Lo, row.lo) << std::hex << p.Lo;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AcrossTheHalves, WideProduct,
    testing::Values(MulRow{"largest_by_largest", kAllOnes, kAllOnes, 0xFFFFFFFFFFFFFFFEu, 1},
                    MulRow{"carries_from_both_middle_products", kAllOnes, 0x00000001FFFFFFFFu,
                           0x00000001FFFFFFFEu, 0xFFFFFFFE00000001u},
                    MulRow{"halves_meet", 0x80000000FFFFFFFFu, 0xFFFFFFFF80000000u, 0x80000000BFFFFFFEu,
                           0x8000000080000000u},
                    MulRow{"top_bit_by_top_bit", kTop, kTop, 0x4000000000000000u, 0},
                    MulRow{"one_by_largest", 1, kAllOnes, 0, kAllOnes}),
    RowName());

struct DivRow {
    const char* name;
    std::uint64_t hi, lo, divisor, quotient, remainder;
};

void PrintTo(const DivRow& row, std::ostream* os) { *os << row.name; }

class WideQuotient : public testing::TestWithParam<DivRow> {};

TEST_P(WideQuotient, IsExact) {
    const DivRow& row = GetParam();
    std::uint64_t remainder = 0;
    const std::uint64_t q = wide::DivideWide(row.hi, row.lo, row.divisor, remainder);
    EXPECT_EQ(q, row.quotient) << std::hex << q;
    EXPECT_EQ(remainder, row.remainder) << std::hex << remainder;
}

INSTANTIATE_TEST_SUITE_P(
    AcrossTheHalves, WideQuotient,
    testing::Values(
        DivRow{"largest_quotient", 0x7FFFFFFFFFFFFFFFu, kAllOnes, kTop, kAllOnes, 0x7FFFFFFFFFFFFFFFu},
        DivRow{"divisor_all_ones", 0xFFFFFFFFFFFFFFFEu, kAllOnes, kAllOnes, kAllOnes, 0xFFFFFFFFFFFFFFFEu},
        DivRow{"divisor_low_half_one", 0xFFFFFFFF00000000u, kAllOnes, 0xFFFFFFFF00000001u, kAllOnes,
               0xFFFFFFFF00000000u},
        DivRow{"divisor_low_half_full", 0x80000000FFFFFFFEu, 0x0000000100000000u, 0x80000000FFFFFFFFu,
               0xFFFFFFFFFFFFFFFEu, 0x00000002FFFFFFFEu},
        DivRow{"quotient_digit_guessed_too_high", 0x7FFFFFFFFFFFFFFFu, 0, 0x8000000000000001u,
               0xFFFFFFFFFFFFFFFCu, 4},
        DivRow{"exact_with_no_remainder", 0x1234567888888877u, 0x777777889ABCDEF0u, 0xFFFFFFFF00000001u,
               0x123456789ABCDEF0u, 0},
        DivRow{"remainder_one_below_the_divisor", 0x7F6E5D4C3B2A190Bu, 0x7C962FC962FC9632u,
               0x8000000000000003u, 0xFEDCBA9876543210u, 0x8000000000000002u}),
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
