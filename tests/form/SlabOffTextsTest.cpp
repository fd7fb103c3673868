// From the form's texts to the result area's texts: the numbers read with the decimal separator,
// the prisms written with it, the bases and comments as the window shows them, and the failures.
// The calculation itself is tested on numbers (tests/calc/SlabOffTest.cpp).
#include <gtest/gtest.h>

#include "RowName.h"

#include <string>

#include "form/SlabOffTexts.h"

using namespace calc;
using namespace form;

namespace {

// A prescription with every field at its start text, changed by the caller.
TPrescriptionTexts Start() { return {}; }

TPrescriptionTexts WorkedExample(const char* depth) {
    TPrescriptionTexts t;
    t.OD.Sphere = "+2.00";
    t.OD.Addition = "+2.50";
    t.OS.Sphere = "-1.00";
    t.OS.Addition = "+2.50";
    t.ReadingDepth = depth;
    return t;
}

TPrescriptionTexts With(TPrescriptionTexts t, TField field, const char* v) {
    FieldOf(t, field) = v;
    return t;
}

TPrescriptionTexts With(TField a, const char* va, TField b, const char* vb) {
    return With(With(Start(), a, va), b, vb);
}
TPrescriptionTexts SphereOD(const char* sphere, const char* depth) {
    return With(TField::SphereOD, sphere, TField::ReadingDepth, depth);
}
TPrescriptionTexts BothEyes(const char* sphere, const char* addition) {
    TPrescriptionTexts t;
    t.OD.Sphere = t.OS.Sphere = sphere;
    t.OD.Addition = t.OS.Addition = addition;
    return t;
}

struct Expected {
    std::string od, baseOD, os, baseOS, comment;
};

struct TextsRow {
    const char* name;
    TPrescriptionTexts texts;
    TSlabOffKind kind;
    Expected expected;  // prisms written with a decimal point
};

void PrintTo(const TextsRow& row, std::ostream* os) { *os << row.name; }

class SlabOffTexts : public testing::TestWithParam<TextsRow> {};

TEST_P(SlabOffTexts, GivesPrismBaseAndCommentAsTheWindowShowsThem) {
    const TextsRow& row = GetParam();
    const TSlabOffOutcome out = ComputeSlabOff(row.texts, row.kind, ".");
    ASSERT_TRUE(out.Ok());
    ASSERT_TRUE(out.Result.has_value());
    const TSlabOffResult& r = *out.Result;
    EXPECT_EQ(r.PrismODText, row.expected.od);
    EXPECT_EQ(r.BaseOD, row.expected.baseOD);
    EXPECT_EQ(r.PrismOSText, row.expected.os);
    EXPECT_EQ(r.BaseOS, row.expected.baseOS);
    EXPECT_EQ(r.Comment, row.expected.comment);
    EXPECT_GE(r.PrismOD, 0.0);
    EXPECT_GE(r.PrismOS, 0.0);
}

// The texts as the window shows them, spelled out: a changed character in the program's texts
// must show here. Between them the rows show both bases and the three comments.
const std::string up = "base up", down = "base down";
const std::string none = "Geen commentaar",
                  noSlabOff = "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig.",
                  chooseBoth = "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off.";

const TextsRow kWorkedExample[] = {
    {"standard_10mm", WorkedExample("10"), skStandard, {"0.0", up, "3.0", up, none}},
    {"opposite_10mm", WorkedExample("10"), skOpposite, {"3.0", down, "0.0", down, none}},
    {"both_10mm", WorkedExample("10"), skBoth, {"1.5", down, "1.5", up, none}},
    {"standard_25mm", WorkedExample("25"), skStandard, {"0.0", up, "7.5", up, chooseBoth}},
    {"opposite_25mm", WorkedExample("25"), skOpposite, {"7.5", down, "0.0", down, chooseBoth}},
    {"both_25mm_half_away_from_zero", WorkedExample("25"), skBoth, {"3.8", down, "3.8", up, none}},
    {"start_values", Start(), skStandard, {"0.0", up, "0.0", up, noSlabOff}},
    {"oversized_total_halves_fit", SphereOD("1E308", "20"), skBoth, {"1E308", down, "1E308", up, none}},
};
INSTANTIATE_TEST_SUITE_P(WorkedExample, SlabOffTexts, testing::ValuesIn(kWorkedExample), RowName{});

TEST(SlabOffTexts, ReadsAndWritesTheGivenSeparator) {
    TPrescriptionTexts t = WorkedExample("25");
    t.OD.Sphere = "+2,00";
    t.OD.Addition = "+2,50";
    t.OS.Sphere = "-1,00";
    t.OS.Addition = "+2,50";
    const auto out = ComputeSlabOff(t, skBoth, ",");
    ASSERT_TRUE(out.Ok());
    EXPECT_EQ(out.Result->PrismODText, "3,8");
    EXPECT_EQ(out.Result->PrismOSText, "3,8");
}

struct FailureRow {
    const char* name;
    TPrescriptionTexts texts;
    TSlabOffKind kind;
    TSlabOffFailure failure;
};

void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

class SlabOffTextsFailure : public testing::TestWithParam<FailureRow> {};

TEST_P(SlabOffTextsFailure, ReportsTheFailureAndNoResult) {
    const FailureRow& row = GetParam();
    const auto out = ComputeSlabOff(row.texts, row.kind, ",");
    EXPECT_EQ(out.Failure, row.failure);
    EXPECT_FALSE(out.Result.has_value());
    EXPECT_EQ(out.Message, row.failure == TSlabOffFailure::Overflow ? "Floating point overflow" : "");
}

constexpr auto Input = TSlabOffFailure::Input;
constexpr auto Overflow = TSlabOffFailure::Overflow;

const FailureRow kInput[] = {
    {"sphere_od_letters", With(Start(), TField::SphereOD, "abc"), skStandard, Input},
    {"sphere_os_other_separator", With(Start(), TField::SphereOS, "2.5"), skStandard, Input},
    {"cylinder_od_empty", With(Start(), TField::CylinderOD, ""), skStandard, Input},
    {"cylinder_os_spaces", With(Start(), TField::CylinderOS, "   "), skStandard, Input},
    {"axis_od_degree_sign", With(Start(), TField::AxisOD, "90°"), skStandard, Input},
    {"axis_os_beyond_range", With(Start(), TField::AxisOS, "1E400"), skBoth, Input},
    {"addition_od_thousands", With(Start(), TField::AdditionOD, "1 000"), skOpposite, Input},
    {"addition_os_tab", With(Start(), TField::AdditionOS, "2\t"), skStandard, Input},
    {"reading_depth_unit", With(Start(), TField::ReadingDepth, "10mm"), skStandard, Input},
    // An absurd number in an earlier field does not matter once a field fails to convert.
    {"input_before_overflow", With(TField::SphereOD, "1E308", TField::ReadingDepth, "x"), skStandard, Input},
};
INSTANTIATE_TEST_SUITE_P(Input, SlabOffTextsFailure, testing::ValuesIn(kInput), RowName{});

// The core's overflows (tests/calc), from the texts: each reaches the window as its message.
// The largest double, and half its last unit (2^970), written with a comma.
const char* const kLargest = "1,7976931348623157E308";
const char* const kHalfUnit = "9,979201547673599E291";

const FailureRow kOverflow[] = {
    {"power_od", With(TField::SphereOD, "1,7E308", TField::AdditionOD, "1,7E308"), skStandard, Overflow},
    {"power_os", With(TField::CylinderOS, "-1,7E308", TField::SphereOS, "-1,7E308"), skBoth, Overflow},
    {"difference", With(TField::SphereOD, "1E308", TField::SphereOS, "-1E308"), skStandard, Overflow},
    {"prism_standard", With(TField::SphereOD, "1E308", TField::ReadingDepth, "1000"), skStandard, Overflow},
    {"prism_opposite", With(TField::SphereOS, "1E300", TField::ReadingDepth, "1E300"), skOpposite, Overflow},
    {"both_eyes_at_the_boundary_standard", BothEyes(kLargest, kHalfUnit), skStandard, Overflow},
    {"both_eyes_at_the_boundary_opposite", BothEyes(kLargest, kHalfUnit), skOpposite, Overflow},
    {"both_eyes_at_the_boundary_both", BothEyes(kLargest, kHalfUnit), skBoth, Overflow},
    {"both_eyes_at_the_negative_boundary", BothEyes("-1,7976931348623157E308", "-9,979201547673599E291"),
     skBoth, Overflow},
    // The addition's text is read as the double just below half a unit; the core's sum lands on it.
    {"both_eyes_rounded_onto_the_boundary", BothEyes(kLargest, "9,979201547673598E291"), skBoth, Overflow},
};
INSTANTIATE_TEST_SUITE_P(Overflow, SlabOffTextsFailure, testing::ValuesIn(kOverflow), RowName{});

TEST(SlabOffTexts, AnInputFailureNamesTheFirstFieldInConversionOrder) {
    // The conversion order is sphere, cylinder, axis, addition (each OD then OS), reading depth:
    // not the order of the window's rows.
    struct Row {
        const char* name;
        TPrescriptionTexts texts;
        TField failed;
    } const rows[] = {
        {"only_depth", With(Start(), TField::ReadingDepth, "x"), TField::ReadingDepth},
        {"sphere_os_before_cylinder_od", With(TField::CylinderOD, "x", TField::SphereOS, "x"),
         TField::SphereOS},
        {"cylinder_os_before_axis_od", With(TField::AxisOD, "x", TField::CylinderOS, "x"),
         TField::CylinderOS},
        {"addition_os_before_depth", With(TField::ReadingDepth, "x", TField::AdditionOS, "x"),
         TField::AdditionOS},
    };
    for (const Row& row : rows) {
        const auto out = ComputeSlabOff(row.texts, skStandard, ",");
        EXPECT_EQ(out.Failure, TSlabOffFailure::Input) << row.name;
        EXPECT_EQ(out.FailedField, row.failed) << row.name;
    }
    EXPECT_FALSE(ComputeSlabOff(Start(), skStandard, ",").FailedField.has_value());
}

}  // namespace
