// The slab-off calculation on numbers: worked example, thresholds, extended precision, overflow.
// The prisms are checked as the core writes them (calc::FormatPrism), the bases and comments as
// the core's values; the window's texts for them are the form's (tests/form/SlabOffTextsTest.cpp).
#include <gtest/gtest.h>

#include "RowName.h"
#include "StepOrderRows.h"

#include <cfloat>
#include <string>
#include <utility>

#include "calc/NumberText.h"
#include "calc/SlabOff.h"

using namespace calc;

namespace {

constexpr TBase up = TBase::Up, down = TBase::Down;
constexpr TComment none = TComment::None, noSlabOff = TComment::NoSlabOff, chooseBoth = TComment::ChooseBoth;

// A prescription with every value at the form's start value (TPrescription's defaults).
TPrescription Start() { return {}; }

/** The worked example: OD +2.00 add +2.50; OS -1.00 add +2.50; the reading depth given. */
TPrescription WorkedExample(double depth) {
    TPrescription p;
    p.OD = {2.0, 0.0, 180.0, 2.5};
    p.OS = {-1.0, 0.0, 180.0, 2.5};
    p.ReadingDepth = depth;
    return p;
}
TPrescription SphereOD(double sphere, double depth = 10) {
    TPrescription p;
    p.OD.Sphere = sphere;
    p.ReadingDepth = depth;
    return p;
}
TPrescription CylinderOD(double cylinder, double axis, double depth) {
    TPrescription p;
    p.OD.Cylinder = cylinder;
    p.OD.Axis = axis;
    p.ReadingDepth = depth;
    return p;
}
TPrescription WithKind(TPrescription p, TSlabOffKind kind) {
    p.Kind = kind;
    return p;
}

struct Expected {
    std::string od;  // written with a decimal point
    TBase baseOD;
    std::string os;
    TBase baseOS;
    TComment comment;
};

struct AdviceRow {
    const char* name;
    TPrescription prescription;
    TSlabOffKind kind;
    Expected expected;
};

void PrintTo(const AdviceRow& row, std::ostream* os) { *os << row.name; }

class SlabOffAdvice : public testing::TestWithParam<AdviceRow> {};

TEST_P(SlabOffAdvice, GivesPrismBaseAndComment) {
    const AdviceRow& row = GetParam();
    const TAdviceOutcome out = AdviseSlabOff(WithKind(row.prescription, row.kind));
    ASSERT_FALSE(out.Overflow);
    ASSERT_TRUE(out.Advice.has_value());
    const TSlabOffAdvice& a = *out.Advice;
    EXPECT_EQ(FormatPrism(a.PrismOD, "."), row.expected.od);
    EXPECT_EQ(a.BaseOD, row.expected.baseOD);
    EXPECT_EQ(FormatPrism(a.PrismOS, "."), row.expected.os);
    EXPECT_EQ(a.BaseOS, row.expected.baseOS);
    EXPECT_EQ(a.Comment, row.expected.comment);
    EXPECT_GE(a.PrismOD, 0.0);
    EXPECT_GE(a.PrismOS, 0.0);
}

const AdviceRow kWorkedExample[] = {
    {"standard_10mm", WorkedExample(10), skStandard, {"0.0", up, "3.0", up, none}},
    {"opposite_10mm", WorkedExample(10), skOpposite, {"3.0", down, "0.0", down, none}},
    {"both_10mm", WorkedExample(10), skBoth, {"1.5", down, "1.5", up, none}},
    {"standard_25mm", WorkedExample(25), skStandard, {"0.0", up, "7.5", up, chooseBoth}},
    {"opposite_25mm", WorkedExample(25), skOpposite, {"7.5", down, "0.0", down, chooseBoth}},
    {"both_25mm_half_away_from_zero", WorkedExample(25), skBoth, {"3.8", down, "3.8", up, none}},
};
INSTANTIATE_TEST_SUITE_P(WorkedExample, SlabOffAdvice, testing::ValuesIn(kWorkedExample), RowName{});

const AdviceRow kThresholds[] = {
    {"start_values", Start(), skStandard, {"0.0", up, "0.0", up, noSlabOff}},
    {"start_values_opposite", Start(), skOpposite, {"0.0", down, "0.0", down, noSlabOff}},
    {"equal_powers_count_as_od_higher", Start(), skBoth, {"0.0", down, "0.0", up, noSlabOff}},
    {"shown_1_5_still_below", SphereOD(1.46), skStandard, {"0.0", up, "1.5", up, noSlabOff}},
    {"just_below_1_5", SphereOD(1.49), skOpposite, {"1.5", down, "0.0", down, noSlabOff}},
    {"exactly_1_5", SphereOD(1.5), skStandard, {"0.0", up, "1.5", up, none}},
    {"exactly_6", SphereOD(6), skStandard, {"0.0", up, "6.0", up, none}},
    {"just_above_6", SphereOD(6.01), skOpposite, {"6.0", down, "0.0", down, chooseBoth}},
    {"above_6_both_no_advice", SphereOD(8), skBoth, {"4.0", down, "4.0", up, none}},
    {"11_9_advice", SphereOD(11.9), skStandard, {"0.0", up, "11.9", up, chooseBoth}},
    {"just_below_12", SphereOD(11.99), skOpposite, {"12.0", down, "0.0", down, chooseBoth}},
    {"exactly_12", SphereOD(12), skStandard, {"0.0", up, "12.0", up, none}},
    {"above_12", SphereOD(20), skOpposite, {"20.0", down, "0.0", down, none}},
    {"od_lower_standard", SphereOD(-3), skStandard, {"3.0", up, "0.0", up, none}},
    {"od_lower_opposite", SphereOD(-3), skOpposite, {"0.0", down, "3.0", down, none}},
    {"od_lower_both", SphereOD(-3), skBoth, {"1.5", up, "1.5", down, none}},
    {"negative_depth_as_magnitude", SphereOD(3, -10), skStandard, {"0.0", up, "3.0", up, none}},
    {"zero_depth", SphereOD(3, 0), skBoth, {"0.0", down, "0.0", up, noSlabOff}},
};
INSTANTIATE_TEST_SUITE_P(Thresholds, SlabOffAdvice, testing::ValuesIn(kThresholds), RowName{});

// Kind "beide" puts half of the total on each lens. Its comment is judged on the total, and below
// 3 Δ that differs from judging the half per lens: a half below 1.5 still gets no comment.
// A negative reading depth gives the same halves and bases as its magnitude.
const AdviceRow kBothKind[] = {
    {"total_exactly_1_5_halves_0_75", SphereOD(1.5), skBoth, {"0.8", down, "0.8", up, none}},
    {"total_2_9_halves_below_1_5", SphereOD(2.9), skBoth, {"1.4", down, "1.4", up, none}},
    {"od_lower_total_2_halves_1", SphereOD(-2), skBoth, {"1.0", up, "1.0", down, none}},
    {"negative_depth_od_higher", WorkedExample(-25), skBoth, {"3.8", down, "3.8", up, none}},
    {"negative_depth_od_lower", SphereOD(-3, -10), skBoth, {"1.5", up, "1.5", down, none}},
    {"negative_depth_total_2_halves_1", SphereOD(2, -10), skBoth, {"1.0", down, "1.0", up, none}},
    {"negative_depth_cylinder_axis_45", CylinderOD(6, 45, -20), skBoth, {"3.0", down, "3.0", up, none}},
};
INSTANTIATE_TEST_SUITE_P(BothKind, SlabOffAdvice, testing::ValuesIn(kBothKind), RowName{});

const AdviceRow kCylinderAxis[] = {
    // Extended precision keeps these on the threshold; plain doubles would cross it.
    {"cyl_6_axis_45_exactly_6", CylinderOD(6, 45, 20), skStandard, {"0.0", up, "6.0", up, none}},
    {"cyl_3_axis_120_exactly_1_5", CylinderOD(3, 120, 20), skStandard, {"0.0", up, "1.5", up, none}},
    {"axis_90_does_not_act", CylinderOD(4, 90, 10), skStandard, {"0.0", up, "0.0", up, noSlabOff}},
    {"axis_180_acts_fully", CylinderOD(4, 180, 10), skStandard, {"0.0", up, "4.0", up, none}},
    {"axis_0_acts_fully", CylinderOD(4, 0, 10), skStandard, {"0.0", up, "4.0", up, none}},
    {"axis_360_acts_fully", CylinderOD(4, 360, 10), skStandard, {"0.0", up, "4.0", up, none}},
    {"negative_cylinder", CylinderOD(-4, 180, 10), skStandard, {"4.0", up, "0.0", up, none}},
    {"huge_axis_cosine_zero", CylinderOD(4, 1E30, 10), skStandard, {"0.0", up, "0.0", up, noSlabOff}},
};
INSTANTIATE_TEST_SUITE_P(CylinderAxis, SlabOffAdvice, testing::ValuesIn(kCylinderAxis), RowName{});

TEST(VerticalNearPower, StoredExactlyWhereExtendedPrecisionReachesIt) {
    struct Row {
        TEyePrescription eye;
        double expected;
    };
    const Row rows[] = {
        {{0, 6.0, 45, 0}, 3.0},    // plain doubles give 3.0000000000000004
        {{0, 3.0, 120, 0}, 0.75},  // plain doubles give 0.7499999999999998
        {{2, 0, 180, 2.5}, 4.5},  {{-1, 0, 180, 2.5}, 1.5}, {{0, 4, 0, 0}, 4.0}, {{0, 4, -180, 0}, 4.0},
    };
    for (const Row& row : rows) {
        bool overflow = false;
        EXPECT_EQ(VerticalNearPower(row.eye, overflow), row.expected)
            << "cyl " << row.eye.Cylinder << " axis " << row.eye.Axis;
        EXPECT_FALSE(overflow);
    }
}

// The order of the extended-precision steps (see StepOrderRows.h).
class StepOrderPower : public testing::TestWithParam<StepOrderPowerRow> {};

TEST_P(StepOrderPower, StoresThePowerOfTheGivenOrder) {
    const StepOrderPowerRow& row = GetParam();
    bool overflow = false;
    const double power = VerticalNearPower(row.eye, overflow);
    EXPECT_EQ(power, row.power) << std::hexfloat << power << " against " << row.power;
    EXPECT_FALSE(overflow);
}

INSTANTIATE_TEST_SUITE_P(StepOrder, StepOrderPower, testing::ValuesIn(kStepOrderPowerRows), RowName{});

class StepOrderPrism : public testing::TestWithParam<StepOrderPrismRow> {};

TEST_P(StepOrderPrism, StoresThePrismOfTheGivenOrder) {
    const StepOrderPrismRow& row = GetParam();
    TPrescription p;
    p.OD = row.od;
    p.OS = {0, 0, 180, 0};
    p.ReadingDepth = row.depth;
    p.Kind = skStandard;
    const TAdviceOutcome out = AdviseSlabOff(p);
    ASSERT_TRUE(out.Advice.has_value());
    EXPECT_EQ(out.Advice->PrismOD, row.prismOD)
        << std::hexfloat << out.Advice->PrismOD << " against " << row.prismOD;
    EXPECT_EQ(out.Advice->PrismOS, row.prismOS)
        << std::hexfloat << out.Advice->PrismOS << " against " << row.prismOS;
}

INSTANTIATE_TEST_SUITE_P(StepOrder, StepOrderPrism, testing::ValuesIn(kStepOrderPrismRows), RowName{});

TEST(SlabOff, SwappingTheEyesSwapsTheResult) {
    const TPrescription prescriptions[] = {WorkedExample(10), WorkedExample(25), CylinderOD(6, 45, 20),
                                           CylinderOD(-2.25, 30, 12)};
    for (const TPrescription& p : prescriptions) {
        TPrescription s = p;
        std::swap(s.OD, s.OS);
        for (TSlabOffKind kind : {skStandard, skOpposite, skBoth}) {
            const TAdviceOutcome a = AdviseSlabOff(WithKind(p, kind));
            const TAdviceOutcome b = AdviseSlabOff(WithKind(s, kind));
            ASSERT_TRUE(a.Advice && b.Advice);
            EXPECT_EQ(a.Advice->PrismOD, b.Advice->PrismOS);
            EXPECT_EQ(a.Advice->PrismOS, b.Advice->PrismOD);
            EXPECT_EQ(a.Advice->BaseOD, b.Advice->BaseOS);
            EXPECT_EQ(a.Advice->BaseOS, b.Advice->BaseOD);
            EXPECT_EQ(a.Advice->Comment, b.Advice->Comment);
        }
    }
}

TEST(SlabOff, NegativeReadingDepthGivesTheSameAsItsMagnitude) {
    const TPrescription prescriptions[] = {WorkedExample(25), CylinderOD(-2.25, 30, 12), SphereOD(-3, 7.5),
                                           SphereOD(0.1, 33)};
    for (const TPrescription& p : prescriptions) {
        TPrescription negative = p;
        negative.ReadingDepth = -p.ReadingDepth;
        for (TSlabOffKind kind : {skStandard, skOpposite, skBoth}) {
            const TAdviceOutcome a = AdviseSlabOff(WithKind(p, kind));
            const TAdviceOutcome b = AdviseSlabOff(WithKind(negative, kind));
            ASSERT_TRUE(a.Advice && b.Advice);
            EXPECT_EQ(b.Advice->PrismOD, a.Advice->PrismOD) << negative.ReadingDepth;
            EXPECT_EQ(b.Advice->PrismOS, a.Advice->PrismOS) << negative.ReadingDepth;
            EXPECT_EQ(b.Advice->BaseOD, a.Advice->BaseOD) << negative.ReadingDepth;
            EXPECT_EQ(b.Advice->BaseOS, a.Advice->BaseOS) << negative.ReadingDepth;
            EXPECT_EQ(b.Advice->Comment, a.Advice->Comment) << negative.ReadingDepth;
        }
    }
}

// ---- Overflow: a stored value beyond the double range gives no advice at all. ----

struct OverflowRow {
    const char* name;
    TPrescription prescription;
    TSlabOffKind kind;
};

void PrintTo(const OverflowRow& row, std::ostream* os) { *os << row.name; }

class SlabOffOverflow : public testing::TestWithParam<OverflowRow> {};

TEST_P(SlabOffOverflow, ReportsTheOverflowAndNoAdvice) {
    const OverflowRow& row = GetParam();
    const TAdviceOutcome out = AdviseSlabOff(WithKind(row.prescription, row.kind));
    EXPECT_TRUE(out.Overflow);
    EXPECT_FALSE(out.Advice.has_value());
}

// The largest double, and half its last unit (2^970).
constexpr double kLargest = DBL_MAX;
constexpr double kHalfUnit = 9.979201547673599E291;
static_assert(kLargest == 1.7976931348623157E308);

TPrescription BothEyes(double sphere, double addition) {
    TPrescription p;
    p.OD.Sphere = p.OS.Sphere = sphere;
    p.OD.Addition = p.OS.Addition = addition;
    return p;
}
TPrescription Eyes(TEyePrescription od, TEyePrescription os, double depth = 10) {
    TPrescription p;
    p.OD = od;
    p.OS = os;
    p.ReadingDepth = depth;
    return p;
}
// One eye's prescription: sphere, cylinder, axis, addition.
TEyePrescription Eye(double sphere, double cylinder = 0, double axis = 180, double addition = 0) {
    return {sphere, cylinder, axis, addition};
}

const OverflowRow kOverflow[] = {
    {"power_od", Eyes(Eye(1.7E308, 0, 180, 1.7E308), Eye(0)), skStandard},
    {"power_os", Eyes(Eye(0), Eye(-1.7E308, -1.7E308)), skBoth},
    {"difference", Eyes(Eye(1E308), Eye(-1E308)), skStandard},
    {"prism_standard", SphereOD(1E308, 1000), skStandard},
    {"prism_opposite", Eyes(Eye(0), Eye(1E300), 1E300), skOpposite},
    // Both powers exactly half a unit above the largest double: each is an overflow, even
    // though their difference would be no number at all.
    {"both_eyes_at_the_boundary_standard", BothEyes(kLargest, kHalfUnit), skStandard},
    {"both_eyes_at_the_boundary_opposite", BothEyes(kLargest, kHalfUnit), skOpposite},
    {"both_eyes_at_the_boundary_both", BothEyes(kLargest, kHalfUnit), skBoth},
    {"both_eyes_at_the_negative_boundary", BothEyes(-kLargest, -kHalfUnit), skBoth},
    // The addition is the double just below half a unit, but sphere plus addition is rounded
    // to a 64-bit significand first, which lands on the boundary.
    {"both_eyes_rounded_onto_the_boundary", BothEyes(kLargest, 9.979201547673598E291), skBoth},
};
INSTANTIATE_TEST_SUITE_P(Overflow, SlabOffOverflow, testing::ValuesIn(kOverflow), RowName{});

TEST(SlabOff, HalvesOfAnOversizedTotalStillFit) {
    // The total is beyond the double range, but each half is stored and fits.
    const TAdviceOutcome out = AdviseSlabOff(WithKind(SphereOD(1E308, 20), skBoth));
    ASSERT_FALSE(out.Overflow);
    ASSERT_TRUE(out.Advice.has_value());
    EXPECT_EQ(FormatPrism(out.Advice->PrismOD, ","), "1E308");
    EXPECT_EQ(out.Advice->Comment, none);
}

TEST(SlabOff, OverflowStartsHalfAUnitAboveTheLargestDouble) {
    // 1.7976931348623157E308 is the largest double; a power a little above it still rounds to
    // it, one half a unit above rounds to infinity.
    struct Row {
        const char* name;
        double sphere;
        double addition;
        bool overflow;
    } const rows[] = {
        {"largest_double", kLargest, 0, false},
        {"below_half_a_unit", kLargest, 1E291, false},  // 2^970 ≈ 9.98E291
        // 2^970 − 2^960: the sum is one unit of the 64-bit significand below the boundary.
        {"one_extended_unit_below_the_boundary", kLargest, 9.969456233662199E291, false},
        {"overflow_decided_after_the_conversion_plus", kLargest, 2E292, true},
        {"overflow_decided_after_the_conversion_minus", -kLargest, -2E292, true},
    };
    for (const Row& row : rows) {
        TPrescription p = Eyes(Eye(row.sphere, 0, 180, row.addition), Eye(0), 0);
        const TAdviceOutcome out = AdviseSlabOff(WithKind(p, skBoth));
        EXPECT_EQ(out.Overflow, row.overflow) << row.name;
        EXPECT_EQ(out.Advice.has_value(), !row.overflow) << row.name;
    }
}

}  // namespace
