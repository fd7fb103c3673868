// The calculator window's rules on the form alone: what each event does to the fields, the kind and
// the result area, which message shows, where the focus goes, what a screen reader is told, and
// the status bar's clock. The texts are written out as the window shows them.
#include <gtest/gtest.h>

#include "RowName.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/CalculatorForm.h"
#include "form/Plausibility.h"
#include "FormTexts.h"
#include "TestSettings.h"

using namespace calc;
using namespace form;

namespace {

using testing_texts::Fields;
using testing_texts::Results;
using testing_texts::TTexts;

using testing_support::American;
using testing_support::Dutch;

// Puts texts[i] in the field of kFields[i], so the list must hold one text per field, in the order
// of kFields. The texts go in through FieldEdited, as if typed, so the form counts its result as
// out of date until something calculates.
void Fill(TCalculatorForm& form, const TTexts& texts) {
    for (std::size_t i = 0; i < kFields.size(); ++i) form.FieldEdited(kFields[i].Field, texts[i]);
}

/** The worked example: OD +2,00 add +2,50; OS -1,00 add +2,50; the reading depth given. */
void FillWorkedExample(TCalculatorForm& form, const std::string& depth = "10") {
    // Both axes are harmless here because the cylinders are 0. OD comes to 2,00 + 2,50 = 4,50
    // dioptres and OS to -1,00 + 2,50 = 1,50, a difference of 3,00. Times the depth in mm and
    // divided by 10, that gives 3,0 at 10 mm, 7,5 at 25 mm and 9,0 at 30 mm, the prisms that the
    // tests below expect.
    Fill(form, {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", depth});
}

using enum TField;

const TTexts kStartFields = {"0", "0", "180", "0", "0", "0", "180", "0", "10"};
const TTexts kWorkedExampleFields = {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"};
const TTexts kStandard10 = {"0,0", "base up", "3,0", "base up", "Geen commentaar"};
const TTexts kOpposite10 = {"3,0", "base down", "0,0", "base down", "Geen commentaar"};
const TTexts kBoth10 = {"1,5", "base down", "1,5", "base up", "Geen commentaar"};
const std::string kAdviceBoth = "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off.";
const TTexts kStandard25 = {"0,0", "base up", "7,5", "base up", kAdviceBoth};
const TTexts kOpposite25 = {"7,5", "base down", "0,0", "base down", kAdviceBoth};
const TTexts kBoth25 = {"3,8", "base down", "3,8", "base up", "Geen commentaar"};
// The spoken forms of the three results above. The sentence ends as the comment text ends, so
// there is no full stop after "Geen commentaar", while a comment that has its own full stop keeps
// it.
const std::string kSpokenStandard10 =
    "Slab-off OD: 0,0 Δ base up. Slab-off OS: 3,0 Δ base up. Commentaar: Geen commentaar";
const std::string kSpokenOpposite10 =
    "Slab-off OD: 3,0 Δ base down. Slab-off OS: 0,0 Δ base down. Commentaar: Geen commentaar";
const std::string kSpokenBoth10 =
    "Slab-off OD: 1,5 Δ base down. Slab-off OS: 1,5 Δ base up. Commentaar: Geen commentaar";
// Compared character for character, so the two spaces after the first sentence belong to the text.
// The same message serves for a wrong separator, an empty field, letters and a number too large
// for a double.
const std::string kInputMessage =
    "Het brilrecept bevat niet alleen maar getallen.  Merk op dat bij een computer met Nederlandse "
    "instellingen een decimale komma moet worden gebruikt (3,5), terwijl bij een Amerikaanse instelling "
    "een decimale punt moet worden gebruikt (3.5).";

/** Nothing to do: no fields written, no message, no focus, nothing spoken, nothing printed. */
void ExpectNothingToDo(const TAnswer& answer) {
    // These checks look at the answer alone; what the form shows must be checked by the caller.
    // They are EXPECTs, so a failure here does not stop the calling test, and its checks on the
    // view are still made.
    EXPECT_FALSE(answer.FieldsRewritten);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_FALSE(answer.Focus.has_value());
    EXPECT_FALSE(answer.Announcement.has_value());
    EXPECT_FALSE(answer.Print);
}

// The start prisms are the plain text "0", whereas a calculated zero is written with one decimal,
// "0,0". Other tests use that difference to tell whether a calculation has taken place.
TEST(CalculatorFormStart, ShowsTheStartTextsCurrentWithNothingCalculated) {
    const TCalculatorForm form(Dutch());
    EXPECT_EQ(Fields(form), kStartFields);
    EXPECT_EQ(form.View().Kind, skStandard);
    EXPECT_EQ(Results(form), TTexts({"0", "base up", "0", "base up",
                                     "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"}));
    // The start result counts as current although nothing was calculated: greying begins with the
    // first edit, not with the absence of a calculation.
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(form.RegionalSettings().DecimalSeparator, ",");
}

// ---- An edit greys the result and keeps its texts, in each of the nine fields. ----

struct EditRow {
    const char* name;
    TField field;
    std::string typed;
    // All nine texts, not just the typed one, so that an edit which lands in the wrong field or
    // disturbs a neighbour is seen as well.
    TTexts fields;  // afterwards, in the window's order
};

// GoogleTest finds this overload through the row's namespace and uses it when it prints the
// parameter. Without it a failing row would be shown as raw bytes.
void PrintTo(const EditRow& row, std::ostream* os) { *os << row.name; }

// An empty fixture that carries the row type. A TEST_P on it runs once for each row that
// INSTANTIATE_TEST_SUITE_P supplies further down.
class EditAfterCalculation : public testing::TestWithParam<EditRow> {};

TEST_P(EditAfterCalculation, GreysAndKeepsTheResultTexts) {
    const EditRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    form.Calculate();
    // An ASSERT, because the check for greying after the edit would mean nothing if the result had
    // not been current before it.
    ASSERT_TRUE(form.View().ResultIsCurrent);
    ExpectNothingToDo(form.FieldEdited(row.field, row.typed));
    EXPECT_FALSE(form.View().ResultIsCurrent);
    // The old texts stay readable although they no longer belong to the fields: after the depth is
    // typed as 25 the area still shows the 3,0 of 10 mm, not 7,5.
    EXPECT_EQ(Results(form), kStandard10);
    EXPECT_EQ(Fields(form), row.fields);
}

const EditRow kEdits[] = {
    {"SphereOD", SphereOD, "3", {"3", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"}},
    {"CylinderOD", CylinderOD, "-2", {"+2,00", "-2", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"}},
    {"AxisOD", AxisOD, "90", {"+2,00", "0", "90", "+2,50", "-1,00", "0", "180", "+2,50", "10"}},
    {"AdditionOD", AdditionOD, "1", {"+2,00", "0", "180", "1", "-1,00", "0", "180", "+2,50", "10"}},
    {"SphereOS", SphereOS, "", {"+2,00", "0", "180", "+2,50", "", "0", "180", "+2,50", "10"}},
    {"CylinderOS", CylinderOS, "1,", {"+2,00", "0", "180", "+2,50", "-1,00", "1,", "180", "+2,50", "10"}},
    {"AxisOS", AxisOS, "45", {"+2,00", "0", "180", "+2,50", "-1,00", "0", "45", "+2,50", "10"}},
    {"AdditionOS", AdditionOS, "x", {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "x", "10"}},
    {"ReadingDepth", ReadingDepth, "25", {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "25"}},
    {"SameTextAgain", SphereOD, "+2,00", {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"}},
};
INSTANTIATE_TEST_SUITE_P(Rows, EditAfterCalculation, testing::ValuesIn(kEdits), RowName());

// ---- Enter in a field calculates, as the button does, whatever the result showed before. ----

struct EnterRow {
    const char* name;
    bool currentBefore;  // the result answered the fields before Enter
};

void PrintTo(const EnterRow& row, std::ostream* os) { *os << row.name; }

class EnterInAField : public testing::TestWithParam<EnterRow> {};

TEST_P(EnterInAField, Calculates) {
    const EnterRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    if (row.currentBefore) form.Calculate();
    const TAnswer answer = form.EnterPressed();
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), kStandard10);
    EXPECT_EQ(answer.Announcement, kSpokenStandard10);
}

const EnterRow kEnters[] = {{"AfterAnEdit", false}, {"ResultCurrent", true}};
INSTANTIATE_TEST_SUITE_P(Rows, EnterInAField, testing::ValuesIn(kEnters), RowName());

// ---- Another kind recalculates at once; the selected kind again does nothing. ----

struct KindRow {
    const char* name;
    // The starting kind is part of the row because the step under test must be a real change:
    // choosing the kind that is already selected does nothing.
    TSlabOffKind from;  // selected (and calculated) first
    TSlabOffKind to;
    // The result at 10 mm, although the form was first filled with 25 mm.
    TTexts results;
    std::string spoken;
};

void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

class AnotherKind : public testing::TestWithParam<KindRow> {};

TEST_P(AnotherKind, RecalculatesAtOnce) {
    const KindRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form, "25");
    // For the opposite kind and for both this calculates at 25 mm. The standard kind is selected
    // from the start, so for those rows the call does nothing and the result is still out of date
    // from the filling.
    form.KindChosen(row.from);
    // The depth back to 10 greys the result; choosing the kind calculates it with the new depth.
    form.FieldEdited(TField::ReadingDepth, "10");
    // Makes sure that the result which is current afterwards was made so by the choice of the
    // kind.
    ASSERT_FALSE(form.View().ResultIsCurrent);
    const TAnswer answer = form.KindChosen(row.to);
    EXPECT_EQ(form.View().Kind, row.to);
    EXPECT_TRUE(form.View().ResultIsCurrent);
    // A result that had kept the old depth would show here: the opposite kind gives 7,5 at 25 mm
    // and 3,0 at 10 mm.
    EXPECT_EQ(Results(form), row.results);
    // The result is announced as after an explicit calculation, since the choice of a kind
    // replaces the texts without the user asking for it.
    EXPECT_EQ(answer.Announcement, row.spoken);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_FALSE(answer.Print);
}

const KindRow kKinds[] = {
    {"StandardToOpposite", skStandard, skOpposite, kOpposite10, kSpokenOpposite10},
    {"StandardToBoth", skStandard, skBoth, kBoth10, kSpokenBoth10},
    {"OppositeToStandard", skOpposite, skStandard, kStandard10, kSpokenStandard10},
    {"BothToOpposite", skBoth, skOpposite, kOpposite10, kSpokenOpposite10},
};
INSTANTIATE_TEST_SUITE_P(Rows, AnotherKind, testing::ValuesIn(kKinds), RowName());

struct SameKindRow {
    const char* name;
    TSlabOffKind kind;
    TTexts results;  // of the worked example at 25 mm, calculated before the edit
};

void PrintTo(const SameKindRow& row, std::ostream* os) { *os << row.name; }

class SelectedKindAgain : public testing::TestWithParam<SameKindRow> {};

// The counterpart of AnotherKind: the same edit to 10 mm, but the kind chosen afterwards is the
// one already selected, and the greyed result must stay as it is.
TEST_P(SelectedKindAgain, DoesNothing) {
    const SameKindRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form, "25");
    form.KindChosen(row.kind);
    // Needed for the standard row, where the choice above changes nothing and so calculates
    // nothing. For the other kinds it repeats the calculation and gives the same texts.
    form.Calculate();
    ASSERT_EQ(Results(form), row.results);
    form.FieldEdited(TField::ReadingDepth, "10");
    ExpectNothingToDo(form.KindChosen(row.kind));
    EXPECT_EQ(form.View().Kind, row.kind);
    EXPECT_FALSE(form.View().ResultIsCurrent);
    // A recalculation would show at once, because the depth is 10 by now: the standard row would
    // turn from 7,5 into 3,0.
    EXPECT_EQ(Results(form), row.results);
}

const SameKindRow kSameKinds[] = {
    {"Standard", skStandard, kStandard25},
    {"Opposite", skOpposite, kOpposite25},
    {"Both", skBoth, kBoth25},
};
INSTANTIATE_TEST_SUITE_P(Rows, SelectedKindAgain, testing::ValuesIn(kSameKinds), RowName());

// ---- Clearing: the start texts, greyed, the kind kept, nothing calculated. ----

struct ClearRow {
    const char* name;
    TSlabOffKind kind;
    TTexts results;  // of the worked example, calculated before clearing
    std::string spoken;
};

void PrintTo(const ClearRow& row, std::ostream* os) { *os << row.name; }

class Clearing : public testing::TestWithParam<ClearRow> {};

TEST_P(Clearing, RestoresTheStartTextsGreysAndKeepsTheKind) {
    const ClearRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    form.KindChosen(row.kind);
    // Calculates for the standard row too, whose KindChosen does nothing because that kind is
    // selected already. Without it the old result would be the start texts and the row could not
    // tell a kept result from a reset one.
    form.Calculate();
    ASSERT_EQ(Results(form), row.results);
    const TAnswer answer = form.Clear();
    // Tells the window to copy the form's texts into its own fields, which still hold what the
    // user typed.
    EXPECT_TRUE(answer.FieldsRewritten);
    EXPECT_EQ(answer.Announcement, row.spoken);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_FALSE(answer.Focus.has_value());
    EXPECT_EQ(Fields(form), kStartFields);
    // The kind is not one of the nine field texts and survives the clearing, so the next
    // calculation uses the kind that the user chose earlier.
    EXPECT_EQ(form.View().Kind, row.kind);
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), row.results);
    // The window writes the start texts into its fields, and hears each as an edit: still greyed,
    // still nothing calculated.
    for (std::size_t i = 0; i < kFields.size(); ++i)
        ExpectNothingToDo(form.FieldEdited(kFields[i].Field, kStartFields[i]));
    // Checked again after the edits that the window sends back, since those must not make the old
    // result look current.
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), row.results);
}

const ClearRow kClearings[] = {
    {"Standard", skStandard, kStandard10, kSpokenStandard10},
    {"Opposite", skOpposite, kOpposite10, kSpokenOpposite10},
    {"Both", skBoth, kBoth10, kSpokenBoth10},
};
INSTANTIATE_TEST_SUITE_P(Rows, Clearing, testing::ValuesIn(kClearings), RowName());

// With nothing calculated, the sentence is built from the start texts: prisms "0" and a comment
// without a full stop. Compare the StartTexts row of SpokenAfterCalculation, where the same fields
// once calculated give "0,0" and a comment that does end in a full stop.
TEST(ClearingBeforeAnyCalculation, SpeaksTheStartResult) {
    TCalculatorForm form(Dutch());
    const TAnswer answer = form.Clear();
    EXPECT_EQ(answer.Announcement,
              "Slab-off OD: 0 Δ base up. Slab-off OS: 0 Δ base up. Commentaar: Onder 1.5 prisma dioptrie "
              "gewoonlijk geen slab-off nodig");
    EXPECT_FALSE(form.View().ResultIsCurrent);
}

// ---- What a screen reader is told after each calculation. ----

struct SpokenRow {
    const char* name;
    // Decides the separator in the spoken prisms, and the fields of the row must be written with
    // that same separator to be read as numbers.
    TRegionalSettings settings;
    TTexts fields;
    TSlabOffKind kind;
    std::string spoken;
};

void PrintTo(const SpokenRow& row, std::ostream* os) { *os << row.name; }

class SpokenAfterCalculation : public testing::TestWithParam<SpokenRow> {};

TEST_P(SpokenAfterCalculation, IsTheResultAreaInOneSentence) {
    const SpokenRow& row = GetParam();
    TCalculatorForm form(row.settings);
    Fill(form, row.fields);
    // Another kind calculates at once, and the explicit calculation below then repeats it. What is
    // compared is the answer of that second one.
    if (row.kind != skStandard) form.KindChosen(row.kind);
    const TAnswer answer = form.Calculate();
    EXPECT_EQ(answer.Announcement, row.spoken);
    // SpokenResult gives the sentence on request, and it must agree with the one that the
    // calculation announced.
    EXPECT_EQ(form.SpokenResult(), row.spoken);
}

const std::string kSpokenStart =
    "Slab-off OD: 0,0 Δ base up. Slab-off OS: 0,0 Δ base up. Commentaar: Onder 1.5 prisma dioptrie "
    "gewoonlijk geen slab-off nodig.";
const TTexts kWorkedExampleAmerican30 = {"+2.00", "0", "180", "+2.50", "-1.00", "0", "180", "+2.50", "30"};
const std::string kSpokenAmerican30 =
    "Slab-off OD: 0.0 Δ base up. Slab-off OS: 9.0 Δ base up. Commentaar: Geadviseerd wordt om "
    "\"beide\" te kiezen als soort slab-off.";

const SpokenRow kSpoken[] = {
    {"WorkedExampleStandard", Dutch(), kWorkedExampleFields, skStandard, kSpokenStandard10},
    {"WorkedExampleOpposite", Dutch(), kWorkedExampleFields, skOpposite, kSpokenOpposite10},
    {"StartTexts", Dutch(), kStartFields, skStandard, kSpokenStart},
    {"AdviceForBoth", American(), kWorkedExampleAmerican30, skStandard, kSpokenAmerican30},
};
INSTANTIATE_TEST_SUITE_P(Rows, SpokenAfterCalculation, testing::ValuesIn(kSpoken), RowName());

// ---- Printing: a current result prints; a greyed one is calculated first. ----

struct PrintRow {
    const char* name;
    bool editFirst;  // the depth typed as 25 after the calculation, which greys
    TTexts results;  // afterwards
    // Empty when nothing was calculated, because then the result area has no new text to tell.
    std::optional<std::string> spoken;
};

void PrintTo(const PrintRow& row, std::ostream* os) { *os << row.name; }

class BeforePrinting : public testing::TestWithParam<PrintRow> {};

// Whichever way the row starts, the answer allows printing and the result is current, so the
// printed result belongs to the fields on the same page.
TEST_P(BeforePrinting, PrintsAResultThatAnswersTheFields) {
    const PrintRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    form.Calculate();
    if (row.editFirst) form.FieldEdited(TField::ReadingDepth, "25");
    const TAnswer answer = form.BeforePrinting();
    EXPECT_TRUE(answer.Print);
    EXPECT_FALSE(answer.Message.has_value());
    // Compares two optionals, so the row that did not calculate passes only if the answer has no
    // announcement at all; an empty sentence would fail.
    EXPECT_EQ(answer.Announcement, row.spoken);
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), row.results);
}

const std::string kSpokenStandard25 =
    "Slab-off OD: 0,0 Δ base up. Slab-off OS: 7,5 Δ base up. Commentaar: Geadviseerd wordt om \"beide\" te "
    "kiezen als soort slab-off.";

const PrintRow kPrints[] = {
    {"CurrentResultPrintsWithoutCalculating", false, kStandard10, std::nullopt},
    {"GreyedResultIsCalculatedFirst", true, kStandard25, kSpokenStandard25},
};
INSTANTIATE_TEST_SUITE_P(Rows, BeforePrinting, testing::ValuesIn(kPrints), RowName());

// ---- Failures: the message, the old texts greyed at once (while it shows too: they do not answer
// the prescription on screen), and the focus on the first field that did not convert once it is
// closed. ----

struct ExpectedMessage {
    TMessageKind kind;
    std::string text;
};

struct FailureRow {
    const char* name;
    std::vector<std::pair<TField, std::string>> typed;  // into the calculated worked example
    ExpectedMessage message;
    // Empty when the texts all convert and the calculation itself fails: then no one field is to
    // blame.
    std::optional<TField> focus;
};

void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

const ExpectedMessage kNotANumber = {TMessageKind::Information, kInputMessage};
const ExpectedMessage kOverflowReport = {TMessageKind::ErrorReport, "Floating point overflow."};

const std::vector<FailureRow> kFailures = {
    {"PointInACommaSetting", {{CylinderOS, "1.5"}}, kNotANumber, CylinderOS},
    {"EmptyField", {{AxisOD, ""}}, kNotANumber, AxisOD},
    {"OnlySpaces", {{AdditionOS, "   "}}, kNotANumber, AdditionOS},
    {"LettersInTheReadingDepth", {{ReadingDepth, "tien"}}, kNotANumber, ReadingDepth},
    {"BeyondTheDoubleRange", {{SphereOD, "1E999"}}, kNotANumber, SphereOD},
    // Sphere OS is converted before cylinder OD, though it stands after it in the window.
    {"TwoBadFieldsTheFirstConverted", {{CylinderOD, "a"}, {SphereOS, "b"}}, kNotANumber, SphereOS},
    {"Overflow", {{SphereOD, "1E308"}, {SphereOS, "-1E308"}}, kOverflowReport, std::nullopt},
};

// The tests on this fixture share the one list of failures: seven rows and two tests give fourteen
// runs.
class CalculationFails : public testing::TestWithParam<FailureRow> {};

TEST_P(CalculationFails, ShowsTheMessageThenGreysTheOldTexts) {
    const FailureRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    form.Calculate();
    for (const auto& [field, text] : row.typed) form.FieldEdited(field, text);
    const TAnswer answer = form.Calculate();
    ASSERT_TRUE(answer.Message.has_value());
    EXPECT_EQ(answer.Message->Kind, row.message.kind);
    // The general error report is titled with the program's name and ends in a full stop.
    EXPECT_EQ(answer.Message->Title,
              row.message.kind == TMessageKind::ErrorReport ? "PrismaKompas" : "Information");
    EXPECT_EQ(answer.Message->Text, row.message.text);
    EXPECT_FALSE(answer.Focus.has_value());
    EXPECT_FALSE(answer.Announcement.has_value());
    EXPECT_FALSE(answer.Print);
    // While the message shows, the old result is greyed already.
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), kStandard10);
    const TAnswer closed = form.MessageClosed();
    EXPECT_EQ(closed.Focus, row.focus);
    EXPECT_FALSE(closed.Message.has_value());
    EXPECT_FALSE(closed.Announcement.has_value());
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), kStandard10);
    // Closing it once more does nothing.
    ExpectNothingToDo(form.MessageClosed());
}

TEST_P(CalculationFails, BeforePrintingPrintsNothing) {
    const FailureRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    form.Calculate();
    for (const auto& [field, text] : row.typed) form.FieldEdited(field, text);
    const TAnswer answer = form.BeforePrinting();
    EXPECT_FALSE(answer.Print);
    ASSERT_TRUE(answer.Message.has_value());
    EXPECT_EQ(answer.Message->Text, row.message.text);
    EXPECT_EQ(form.MessageClosed().Focus, row.focus);
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), kStandard10);
}

INSTANTIATE_TEST_SUITE_P(Rows, CalculationFails, testing::ValuesIn(kFailures), RowName());

TEST(CalculationAfterAFailure, ForgetsTheFailure) {
    TCalculatorForm form(Dutch());
    form.FieldEdited(TField::SphereOD, "x");
    // Fails on the letter x, so the form now remembers sphere OD as the field to focus once the
    // message is closed.
    form.Calculate();
    form.FieldEdited(TField::SphereOD, "0");
    // A calculation that succeeds before the message is reported closed: closing it then greys nothing.
    form.Calculate();
    // The remembered field is gone: a focus in this answer would pull the user back to a field
    // that has since been put right.
    ExpectNothingToDo(form.MessageClosed());
    EXPECT_TRUE(form.View().ResultIsCurrent);
}

// ---- The sign key beside a signed field: the text's sign turns, as an edit that greys. ----

struct SignRow {
    const char* name;
    // The text of sphere OS before and after one press of the sign key.
    std::string before, after;
};

void PrintTo(const SignRow& row, std::ostream* os) { *os << row.name; }

class SignToggled : public testing::TestWithParam<SignRow> {};

TEST_P(SignToggled, TurnsTheSignAsAnEditThatGreys) {
    const SignRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    form.Calculate();
    form.FieldEdited(TField::SphereOS, row.before);
    // Makes the result current where the row's text is a number, so that the greying can be put
    // down to the sign key. A text such as abc fails here and has greyed the result already.
    form.Calculate();
    const TAnswer answer = form.SignToggled(TField::SphereOS);
    // Unlike typing, the sign key changes the text inside the form, so the window has to be told
    // to write the field again.
    EXPECT_TRUE(answer.FieldsRewritten);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_FALSE(answer.Focus.has_value());
    EXPECT_EQ(FieldOf(form.View().Fields, TField::SphereOS), row.after);
    EXPECT_FALSE(form.View().ResultIsCurrent);
    // The other fields keep their texts.
    TTexts others = Fields(form);
    // Position 4 is sphere OS, the field that was turned. Putting a fixed text there lets the
    // other eight be compared in one go.
    others[4] = "-1,00";
    EXPECT_EQ(others, (TTexts{"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"}));
}

const SignRow kSigns[] = {
    {"MinusGoes", "-1,00", "1,00"},
    {"MinusComes", "1,00", "-1,00"},
    {"PlusBecomesMinus", "+2,5", "-2,5"},
    {"StartTextLeavesAMinusToTypeOn", "0", "-"},
    {"EmptyLeavesAMinus", "", "-"},
    {"ALoneMinusGoes", "-", ""},
    {"ZeroWithDecimalsKeepsThem", "0,00", "-0,00"},
    {"NotANumberIsStillTurned", "abc", "-abc"},
};
INSTANTIATE_TEST_SUITE_P(Rows, SignToggled, testing::ValuesIn(kSigns), RowName());

// The selection before the sign key and after it: a selected number stays selected without its
// sign (a tap, the sign key, then digits replace the number and keep the sign), a placed caret
// stays where it was in the number. Positions in UTF-16 code units.
struct SignSelectionRow {
    const char* name;
    std::string before;
    // Start and end, with the end just past the last selected character; equal values are a caret.
    // Empty means that the window gave no selection.
    std::optional<TSelection> selected;
    std::string after;
    TSelection selectedAfter;
};

void PrintTo(const SignSelectionRow& row, std::ostream* os) { *os << row.name; }

class SignSelection : public testing::TestWithParam<SignSelectionRow> {};

TEST_P(SignSelection, MovesWithTheNumber) {
    const SignSelectionRow& row = GetParam();
    TCalculatorForm form(Dutch());
    form.FieldEdited(TField::SphereOS, row.before);
    // The form has no selection of its own: the window passes the one it has now and gets back the
    // one to set after writing the new text.
    const TAnswer answer = form.SignToggled(TField::SphereOS, row.selected);
    EXPECT_EQ(FieldOf(form.View().Fields, TField::SphereOS), row.after);
    // Present in every row, also when no selection was given, so the window knows where to put the
    // caret after rewriting the field.
    ASSERT_TRUE(answer.Selection.has_value());
    EXPECT_EQ(answer.Selection->Start, row.selectedAfter.Start);
    EXPECT_EQ(answer.Selection->End, row.selectedAfter.End);
}

const SignSelectionRow kSignSelections[] = {
    {"TappedNumberStaysSelectedBehindTheMinus", "2", TSelection{0, 1}, "-2", {1, 2}},
    {"TappedNegativeNumberLosesItsMinusStaysSelected", "-1,5", TSelection{0, 4}, "1,5", {0, 3}},
    {"TappedPlusBecomesMinusNumberSelected", "+2,5", TSelection{0, 4}, "-2,5", {1, 4}},
    {"NumberAloneSelectedStaysSo", "-2,5", TSelection{1, 4}, "2,5", {0, 3}},
    {"TappedStartTextLeavesTheCaretAfterTheMinus", "0", TSelection{0, 1}, "-", {1, 1}},
    {"CaretInTheNumberStaysAtItsDigit", "12,5", TSelection{2, 2}, "-12,5", {3, 3}},
    {"CaretAtTheStartGoesBehindTheMinus", "12,5", TSelection{0, 0}, "-12,5", {1, 1}},
    {"CaretAfterTheMinusStaysAtTheStart", "-12,5", TSelection{1, 1}, "12,5", {0, 0}},
    {"CaretAtTheEndStaysThere", "-1,00", TSelection{5, 5}, "1,00", {4, 4}},
    {"PartOfTheNumberStaysSelected", "1,25", TSelection{2, 4}, "-1,25", {3, 5}},
    {"LoneMinusGoesCaretAtTheStart", "-", TSelection{1, 1}, "", {0, 0}},
    // Counted in UTF-16: the three bytes of the Arabic decimal separator are one unit.
    {"ACharacterOfThreeBytesIsOneUnit", "1\u066B5", TSelection{0, 3}, "-1\u066B5", {1, 4}},
    {"NoSelectionGivenCaretAtTheEnd", "2", std::nullopt, "-2", {2, 2}},
};
INSTANTIATE_TEST_SUITE_P(Rows, SignSelection, testing::ValuesIn(kSignSelections), RowName());

// Turning twice gives back a text without a plus, as here. It is no general rule: +2,5 becomes
// -2,5 and then 2,5, and the start text 0 becomes a lone minus and then an empty field.
TEST(SignToggledTwice, GivesTheTextBackAndTheWorkedExampleCalculates) {
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    // OS sphere typed as 1,00 on a keypad without a minus, then turned.
    form.FieldEdited(TField::SphereOS, "1,00");
    form.SignToggled(TField::SphereOS);
    ASSERT_EQ(FieldOf(form.View().Fields, TField::SphereOS), "-1,00");
    // Shows that a text made by the sign key is read like a typed one: the result is the 3,0 of
    // the worked example, which needs OS to be negative. With +1,00 the powers would be 4,50 and
    // 3,50, and the prism 1,0.
    form.Calculate();
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), (TTexts{"0,0", "base up", "3,0", "base up", "Geen commentaar"}));
    // Two presses, through 1,00 and back to -1,00, this time starting from a result that is
    // current.
    form.SignToggled(TField::SphereOS);
    form.SignToggled(TField::SphereOS);
    EXPECT_EQ(FieldOf(form.View().Fields, TField::SphereOS), "-1,00");
}

// ---- The status bar's date and time. ----

struct ClockRow {
    const char* name;
    TRegionalSettings settings;
    // The first three numbers are the year, the month and the day, and the last three the hour,
    // the minute and the second. The fourth shows in neither expected text.
    TMoment now;
    std::string date, time;
};

void PrintTo(const ClockRow& row, std::ostream* os) { *os << row.name; }

class ClockTick : public testing::TestWithParam<ClockRow> {};

TEST_P(ClockTick, WritesTheDateAndTime) {
    const ClockRow& row = GetParam();
    TCalculatorForm form(row.settings);
    // The form does not read a clock itself. Until the window sends a first tick there is no date
    // to show.
    EXPECT_EQ(form.View().Date, "");
    form.Tick(row.now);
    EXPECT_EQ(form.View().Date, row.date);
    EXPECT_EQ(form.View().Time, row.time);
}

const ClockRow kClocks[] = {
    {"DutchAfternoon", Dutch(), {2024, 6, 19, 3, 14, 5, 9}, "19-06-2024", "14:05:09"},
    {"AmericanAfternoon", American(), {2024, 6, 19, 3, 14, 5, 9}, "6/19/24", "2:05:09 PM"},
    {"AmericanMidnight", American(), {2025, 1, 2, 4, 0, 0, 0}, "1/2/25", "12:00:00 AM"},
    {"DutchNewYear", Dutch(), {2025, 1, 1, 3, 0, 0, 5}, "01-01-2025", "00:00:05"},
};
INSTANTIATE_TEST_SUITE_P(Rows, ClockTick, testing::ValuesIn(kClocks), RowName());

// One form goes from Dutch to American settings while it is in use: the clock, the decimal key and
// the reading of the fields must all follow, without a new form.
TEST(RegionalSettingsChanged, WritesTheClockAgainAndReadsTheNewSeparator) {
    TCalculatorForm form(Dutch());
    form.Tick({2024, 6, 19, 3, 14, 5, 9});
    // The keypad's decimal key types the separator the view gives.
    EXPECT_EQ(form.View().DecimalSeparator, ",");
    // The new settings come with the present moment, so the clock is rewritten at once and does
    // not wait for the next tick. The moment is one second later than the tick above, which shows
    // in the expected 2:05:10.
    form.RegionalSettingsChanged(American(), {2024, 6, 19, 3, 14, 5, 10});
    EXPECT_EQ(form.View().DecimalSeparator, ".");
    EXPECT_EQ(form.View().Date, "6/19/24");
    EXPECT_EQ(form.View().Time, "2:05:10 PM");
    EXPECT_EQ(form.RegionalSettings().DecimalSeparator, ".");
    FillWorkedExample(form);  // written with commas: not numbers with a point setting
    // The texts themselves are not translated when the settings change: "+2,00" stays as typed and
    // no longer converts.
    EXPECT_EQ(form.Calculate().Message->Kind, TMessageKind::Information);
    // Sphere OD is the first field to be converted, and its comma already fails.
    EXPECT_EQ(form.MessageClosed().Focus, TField::SphereOD);
}

}  // namespace

// -- a link with a prescription --------------------------------------------------------------

namespace {

const std::string kLink =
    "od.sph=2.00&od.cyl=0&od.ax=180&od.add=2.50&os.sph=-1.00&os.cyl=0&os.ax=180&os.add=2.50&depth=10";
const TTexts kDutchFields = {"2,00", "0", "180", "2,50", "-1,00", "0", "180", "2,50", "10"};
// The result area of a form that has not calculated yet. It must still stand when a link is
// refused, and also when its values were filled in but did not calculate.
const TTexts kStartResult = {"0", "base up", "0", "base up",
                             "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"};

/** What the window shows after a link. */
struct LinkOutcome {
    TTexts fields;  // in the window's order
    TSlabOffKind kind;
    TTexts results;
    // True in two different cases: the link was calculated, or it was refused and the start result
    // was left untouched. False means that the fields were filled but a value did not convert.
    bool current;
    std::optional<std::string> message;
    // Set only when the fields were filled and one of them is wrong. A link refused as a whole
    // filled nothing, so there is no field to go to.
    std::optional<TField> focus;  // once the message is closed
};

struct LinkRow {
    const char* name;
    TRegionalSettings settings;
    std::string link;
    LinkOutcome expected;
};
void PrintTo(const LinkRow& row, std::ostream* os) { *os << row.name; }

// Changes the first occurrence and works on its own copy, so the constant links stay whole. The
// part to replace must occur in the text: otherwise find gives npos and replace throws
// std::out_of_range, so a misspelt row cannot pass as an unchanged link.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

class LinkOpened : public testing::TestWithParam<LinkRow> {};

TEST_P(LinkOpened, FillsTheFieldsAndCalculatesOrSaysWhatItCouldNotRead) {
    const LinkRow& row = GetParam();
    const LinkOutcome& expected = row.expected;
    TCalculatorForm form(row.settings);
    const TAnswer answer = form.LinkOpened(row.link);
    EXPECT_EQ(Fields(form), expected.fields);
    EXPECT_EQ(form.View().Kind, expected.kind);
    EXPECT_EQ(Results(form), expected.results);
    EXPECT_EQ(form.View().ResultIsCurrent, expected.current);
    ASSERT_EQ(answer.Message.has_value(), expected.message.has_value());
    if (expected.message) {
        EXPECT_EQ(answer.Message->Kind, TMessageKind::Information);
        EXPECT_EQ(answer.Message->Title, "Information");
        EXPECT_EQ(answer.Message->Text, *expected.message);
        EXPECT_FALSE(answer.Announcement.has_value());
    } else {
        EXPECT_EQ(answer.Announcement, form.SpokenResult());
    }
    // The fields are written back whenever the link was read, not when it could not be.
    EXPECT_EQ(answer.FieldsRewritten, expected.fields != kStartFields);
    EXPECT_EQ(form.MessageClosed().Focus, expected.focus);
}

std::string Unreadable(const std::string& part) {
    return "De link met het brilrecept kon niet gelezen worden: het deel \"" + part +
           "\" is onbekend of onleesbaar. Er is niets ingevuld of berekend.";
}
std::string Missing(const std::string& name) {
    return "De link met het brilrecept is niet compleet: \"" + name +
           "\" ontbreekt. Er is niets ingevuld of berekend.";
}
const std::string kTooLong =
    "De link met het brilrecept is te lang (meer dan 400 tekens) en is niet gelezen. Er is niets ingevuld of "
    "berekend.";
/** The longest link read; the length is the link's without its '#'. */
constexpr std::size_t kLongestLink = 400;
/** The worked example's link with stray '&' after it, `length` characters in all. */
std::string LinkOfLength(std::size_t length) { return kLink + std::string(length - kLink.size(), '&'); }
/** The worked example's link with one part written otherwise. */
std::string Link(const std::string& from, const std::string& to) { return Replaced(kLink, from, to); }
/** The worked example's fields as a Dutch window shows them, with one field's text otherwise. */
TTexts DutchWith(TField field, const std::string& text) {
    TTexts fields = kDutchFields;
    fields[PositionOf(field)] = text;
    return fields;
}
const TTexts kAmericanFields = {"2.00", "0", "180", "2.50", "-1.00", "0", "180", "2.50", "10"};
const TTexts kAmericanStandard10 = {"0.0", "base up", "3.0", "base up", "Geen commentaar"};
const std::string kEncodedLink =
    "&" + Replaced(Link("od.sph=2.00", "od%2Esph=%2B2.00"), "&depth", "&&depth") + "&";
const std::string kTwoBadValues = Replaced(Link("od.ax=180", "od.ax=a"), "os.sph=-1.00", "os.sph=2%2650");
/** Read and calculated: the fields filled in, the kind chosen, the result current. */
LinkOutcome Calculated(const TTexts& fields, TSlabOffKind kind, const TTexts& results) {
    return {fields, kind, results, true, std::nullopt, std::nullopt};
}
/** Read, but a field's text is no number: the input message, the focus on that field once closed. */
LinkOutcome NotANumber(const TTexts& fields, TField focus) {
    return {fields, skStandard, kStartResult, false, kInputMessage, focus};
}
/** Not read: the message, nothing filled in or calculated. */
LinkOutcome NotRead(const std::string& message) {
    return {kStartFields, skStandard, kStartResult, true, message, std::nullopt};
}
const TTexts kTwoBadValuesFields = {"2,00", "0", "a", "2,50", "2&50", "0", "180", "2,50", "10"};

const LinkRow kLinks[] = {
    {"PointInTheLinkCommaInTheWindow", Dutch(), kLink, Calculated(kDutchFields, skStandard, kStandard10)},
    {"PointInTheLinkPointInTheWindow", American(), kLink,
     Calculated(kAmericanFields, skStandard, kAmericanStandard10)},
    {"WithItsHashAndAKind", Dutch(), "#" + kLink + "&kind=opposite",
     Calculated(kDutchFields, skOpposite, kOpposite10)},
    {"KindBoth", Dutch(), kLink + "&kind=both", Calculated(kDutchFields, skBoth, kBoth10)},
    {"PercentEncodedNamesAndValuesAndStrayAmpersands", Dutch(), kEncodedLink,
     Calculated(DutchWith(SphereOD, "+2,00"), skStandard, kStandard10)},
    {"TheOtherSeparator", Dutch(), Link("os.add=2.50", "os.add=2,50"), NotANumber(kDutchFields, AdditionOS)},
    {"AnEncodedHashInAValue", Dutch(), Link("od.ax=180", "od.ax=1%2380"),
     NotANumber(DutchWith(AxisOD, "1#80"), AxisOD)},
    {"AHashAsItStandsInAValue", Dutch(), Link("depth=10", "depth=1#0"),
     NotANumber(DutchWith(ReadingDepth, "1#0"), ReadingDepth)},
    // Sphere OS is converted before the axis OD: its field gets the focus.
    {"TwoBadValuesTheFirstConverted", Dutch(), kTwoBadValues, NotANumber(kTwoBadValuesFields, SphereOS)},
    {"AFieldMissing", Dutch(), Link("&depth=10", ""), NotRead(Missing("depth"))},
    {"Empty", Dutch(), "", NotRead(Missing("od.sph"))},
    {"AnUnknownName", Dutch(), kLink + "&vertex=12", NotRead(Unreadable("vertex=12"))},
    {"APartWithoutEquals", Dutch(), Link("od.cyl=0", "od.cyl"), NotRead(Unreadable("od.cyl"))},
    {"ABrokenPercentSequence", Dutch(), Link("os.cyl=0", "os.cyl=%2"), NotRead(Unreadable("os.cyl=%2"))},
    {"AnUnknownKind", Dutch(), kLink + "&kind=beide", NotRead(Unreadable("kind=beide"))},
    {"ANameTwice", Dutch(), kLink + "&od.sph=3.00", NotRead(Unreadable("od.sph=3.00"))},
    {"ExactlyTheLongest", Dutch(), LinkOfLength(kLongestLink),
     Calculated(kDutchFields, skStandard, kStandard10)},
    {"ExactlyTheLongestWithItsHash", Dutch(), "#" + LinkOfLength(kLongestLink),
     Calculated(kDutchFields, skStandard, kStandard10)},
    {"OnePastTheLongest", Dutch(), LinkOfLength(kLongestLink + 1), NotRead(kTooLong)},
    {"OnePastTheLongestWithItsHash", Dutch(), "#" + LinkOfLength(kLongestLink + 1), NotRead(kTooLong)},
    {"TwiceAsLongAsAnyValidOne", Dutch(), kLink + std::string(400, '&'), NotRead(kTooLong)},
};
INSTANTIATE_TEST_SUITE_P(Rows, LinkOpened, testing::ValuesIn(kLinks), RowName());

// The practice software opens a second link in the same window: its values are filled in over
// the first's (and over what was typed since) and calculated with its kind; one that cannot be
// read leaves the second's values and result as they were; the first again (with its kind) fills its values.
TEST(LinkOpened, ASecondLinkFillsTheWindowAgain) {
    TCalculatorForm form(Dutch());
    form.LinkOpened(kLink);
    form.FieldEdited(TField::SphereOD, "4");
    const std::string second = Link("os.sph=-1.00", "os.sph=-2.00") + "&kind=both";
    const TTexts secondFields = {"2,00", "0", "180", "2,50", "-2,00", "0", "180", "2,50", "10"};
    const TTexts secondResult = {"2,0", "base down", "2,0", "base up", "Geen commentaar"};
    const TAnswer answer = form.LinkOpened(second);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_TRUE(answer.FieldsRewritten);
    EXPECT_EQ(Fields(form), secondFields);
    EXPECT_EQ(form.View().Kind, skBoth);
    EXPECT_EQ(Results(form), secondResult);
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(answer.Announcement, form.SpokenResult());

    const TAnswer refused = form.LinkOpened(kLink + "&vertex=12");
    ASSERT_TRUE(refused.Message.has_value());
    EXPECT_EQ(refused.Message->Text, Unreadable("vertex=12"));
    form.MessageClosed();
    EXPECT_EQ(Fields(form), secondFields);
    EXPECT_EQ(form.View().Kind, skBoth);
    EXPECT_EQ(Results(form), secondResult);

    form.LinkOpened(kLink + "&kind=standard");
    EXPECT_EQ(Fields(form), kDutchFields);
    EXPECT_EQ(form.View().Kind, skStandard);
    EXPECT_EQ(Results(form), kStandard10);
    EXPECT_TRUE(form.View().ResultIsCurrent);
}

}  // namespace

// -- notes beside values that no prescription has --------------------------------------------

namespace {

struct NoteRow {
    const char* name;
    TField field;
    std::string text;  // typed with the Dutch comma
    // Also the announcement expected when the field is left, where empty stands for no
    // announcement at all.
    std::string note;  // empty: no note
};
void PrintTo(const NoteRow& row, std::ostream* os) { *os << row.name; }

const std::string kSphereOD = "Ongebruikelijke sfeer OD: verwacht \u221230 tot +30 D.";
const std::string kSphereOS = "Ongebruikelijke sfeer OS: verwacht \u221230 tot +30 D.";
const std::string kCylinderOD = "Ongebruikelijke cilinder OD: verwacht \u221210 tot +10 D.";
const std::string kCylinderOS = "Ongebruikelijke cilinder OS: verwacht \u221210 tot +10 D.";
const std::string kAxisOD = "Ongebruikelijke as OD: verwacht 0 tot 180°.";
const std::string kAxisOS = "Ongebruikelijke as OS: verwacht 0 tot 180°.";
const std::string kAdditionOD = "Ongebruikelijke additie OD: verwacht 0 tot +4 D.";
const std::string kAdditionOS = "Ongebruikelijke additie OS: verwacht 0 tot +4 D.";
const std::string kDepth = "Ongebruikelijke leesdiepte: verwacht 3 tot 25 mm.";

// The rows run under the name Rows/NoteBesideAField, so the plain TESTs below can use the same
// name without a clash.
class NoteBesideAField : public testing::TestWithParam<NoteRow> {};

// The value typed, the field left: its note, and no other field's; the result is the one that
// the same texts give without notes.
TEST_P(NoteBesideAField, ComesWhenTheFieldIsLeftOutsideItsRangeOnly) {
    const NoteRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    // No note is announced while typing, since a number on its way to a good value can be out of
    // range for a moment.
    EXPECT_FALSE(form.FieldEdited(row.field, row.text).NoteAnnouncement.has_value());
    // The value-initialised object has an empty text for each field, so this one comparison covers
    // all of them.
    EXPECT_EQ(form.View().Notes, decltype(form.View().Notes){}) << "no note while typing";
    const TAnswer left = form.FieldLeft(row.field);
    for (std::size_t i = 0; i < kFields.size(); ++i)
        EXPECT_EQ(form.View().Notes[i], kFields[i].Field == row.field ? row.note : "") << kFields[i].Name;
    // Leaving a field whose value is in range must give no announcement, which is different from
    // an announcement with an empty text.
    EXPECT_EQ(left.NoteAnnouncement, row.note.empty() ? std::nullopt : std::optional(row.note));
    // The rule itself, called without a form and with the separator as an argument, must give the
    // same text as the form shows.
    EXPECT_EQ(PlausibilityNote(row.field, row.text, ","), row.note);
}

const NoteRow kNotes[] = {
    {"SphereODLowest", SphereOD, "-30", ""},
    {"SphereODBelow", SphereOD, "-30,01", kSphereOD},
    {"SphereODHighest", SphereOD, "+30,00", ""},
    {"SphereODAbove", SphereOD, "30,01", kSphereOD},
    {"SphereOSLowest", SphereOS, "-30,00", ""},
    {"SphereOSHighest", SphereOS, "30", ""},
    {"SphereOSBelow", SphereOS, "-31", kSphereOS},
    {"SphereOSAbove", SphereOS, "30,5", kSphereOS},
    {"CylinderODLowest", CylinderOD, "-10", ""},
    {"CylinderODBelow", CylinderOD, "-10,25", kCylinderOD},
    {"CylinderODHighest", CylinderOD, "10", ""},
    {"CylinderODAbove", CylinderOD, "10,25", kCylinderOD},
    {"CylinderOSLowest", CylinderOS, "-10,00", ""},
    {"CylinderOSHighest", CylinderOS, "+10", ""},
    {"CylinderOSBelow", CylinderOS, "-12", kCylinderOS},
    {"CylinderOSAbove", CylinderOS, "12", kCylinderOS},
    {"AxisODLowest", AxisOD, "0", ""},
    {"AxisODBelow", AxisOD, "-1", kAxisOD},
    {"AxisODHighest", AxisOD, "180", ""},
    {"AxisODAbove", AxisOD, "180,5", kAxisOD},
    {"AxisOSLowest", AxisOS, "0,0", ""},
    {"AxisOSHighest", AxisOS, "180,0", ""},
    {"AxisOSBelow", AxisOS, "-0,1", kAxisOS},
    {"AxisOSAbove", AxisOS, "200", kAxisOS},
    {"AdditionODLowest", AdditionOD, "0", ""},
    {"AdditionODBelow", AdditionOD, "-0,25", kAdditionOD},
    {"AdditionODHighest", AdditionOD, "+4,00", ""},
    {"AdditionODAbove", AdditionOD, "4,25", kAdditionOD},
    {"AdditionOSLowest", AdditionOS, "0,00", ""},
    {"AdditionOSHighest", AdditionOS, "4", ""},
    {"AdditionOSBelow", AdditionOS, "-1", kAdditionOS},
    {"AdditionOSAbove", AdditionOS, "5", kAdditionOS},
    {"DepthLowest", ReadingDepth, "3", ""},
    {"DepthBelow", ReadingDepth, "2,9", kDepth},
    {"DepthNegative", ReadingDepth, "-5", kDepth},
    {"DepthHighest", ReadingDepth, "25", ""},
    {"DepthAbove", ReadingDepth, "25,1", kDepth},
    {"DepthTypedWithADigitTooMany", ReadingDepth, "1012", kDepth},
    // A text that is no number gets the input message when calculated, no note.
    {"NoNumber", AxisOD, "2OO", ""},
    {"Empty", ReadingDepth, "", ""},
    {"TheOtherSeparator", SphereOD, "30.5", ""},
};
INSTANTIATE_TEST_SUITE_P(Rows, NoteBesideAField, testing::ValuesIn(kNotes), RowName());

// The note only warns: the result is the one the texts give, calculated and announced as ever;
// the note goes as soon as its text changes, and comes back with the next value outside.
TEST(NoteBesideAField, NeverChangesTheResultAndGoesWhenTheValueChanges) {
    TCalculatorForm plain(Dutch());
    FillWorkedExample(plain, "1012");
    const TAnswer expected = plain.Calculate();

    TCalculatorForm form(Dutch());
    FillWorkedExample(form, "1012");
    const TAnswer answer = form.Calculate();  // Enter in the field: not left, noted all the same
    // Calculating checks the fields too, so a user who presses Enter and stays in the field still
    // hears the note.
    EXPECT_EQ(answer.NoteAnnouncement, kDepth);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_EQ(answer.Announcement, expected.Announcement);
    EXPECT_EQ(Results(form), Results(plain));
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_FALSE(form.FieldLeft(TField::ReadingDepth).NoteAnnouncement.has_value()) << "said once";
    // The result is current, so nothing is calculated, and the note that was already told is not
    // told again.
    EXPECT_FALSE(form.BeforePrinting().NoteAnnouncement.has_value());

    // Still outside the range, but a different text: the note disappears with the edit and waits
    // until the field is left again.
    form.FieldEdited(TField::ReadingDepth, "101");
    EXPECT_EQ(form.View().Notes[PositionOf(TField::ReadingDepth)], "");
    // The same sentence as before is announced once more, because it now belongs to a new value.
    EXPECT_EQ(form.FieldLeft(TField::ReadingDepth).NoteAnnouncement, kDepth);
    form.FieldEdited(TField::ReadingDepth, "12");
    EXPECT_FALSE(form.FieldLeft(TField::ReadingDepth).NoteAnnouncement.has_value());
    EXPECT_EQ(form.View().Notes, decltype(form.View().Notes){});
}

// Fields written by the form: a link's values get their notes at once, in the window's order
// (the link is calculated all the same); clearing takes them away.
TEST(NoteBesideAField, ComesWithALinkAndGoesWithClearing) {
    TCalculatorForm form(Dutch());
    const TAnswer answer = form.LinkOpened(
        "od.sph=2.00&od.cyl=0&od.ax=200&od.add=2.50&os.sph=-1.00&os.cyl=0&os.ax=180&os.add=2.50&depth=-5");
    // Two notes in one announcement, joined by a space: the axis stands before the depth in the
    // window. They come without any field being left, since the user typed nothing.
    EXPECT_EQ(answer.NoteAnnouncement, kAxisOD + " " + kDepth);
    EXPECT_EQ(form.View().Notes[PositionOf(TField::AxisOD)], kAxisOD);
    EXPECT_EQ(form.View().Notes[PositionOf(TField::ReadingDepth)], kDepth);
    EXPECT_TRUE(form.View().ResultIsCurrent);
    // The axis of 200 has no effect because the cylinder is 0. The difference of 3 × -5 / 10 gives
    // -1,5, which is shown without its sign. A prism of exactly 1,5 no longer gets the comment for
    // values under 1.5.
    EXPECT_EQ(Results(form), (TTexts{"0,0", "base up", "1,5", "base up", "Geen commentaar"}));

    const TAnswer cleared = form.Clear();
    // The start texts are all within their ranges, so after clearing there is nothing to note or
    // to announce.
    EXPECT_FALSE(cleared.NoteAnnouncement.has_value());
    EXPECT_EQ(form.View().Notes, decltype(form.View().Notes){});
}

// The same value read with the other separator: a note comes or goes with the settings.
TEST(NoteBesideAField, FollowsTheRegionalSettings) {
    TCalculatorForm form(American());
    form.FieldEdited(TField::AxisOD, "180,5");  // no number with a point: no note
    form.FieldLeft(TField::AxisOD);
    EXPECT_EQ(form.View().Notes[PositionOf(TField::AxisOD)], "");
    // No edit and no leaving of the field in between: the change of settings alone has the text
    // judged again. With a comma it reads as 180.5, just above the limit of 180. The empty moment
    // serves the clock and has no bearing on the note.
    form.RegionalSettingsChanged(Dutch(), TMoment{});
    EXPECT_EQ(form.View().Notes[PositionOf(TField::AxisOD)], kAxisOD);
}

}  // namespace
