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

void Fill(TCalculatorForm& form, const TTexts& texts) {
    for (std::size_t i = 0; i < kFields.size(); ++i) form.FieldEdited(kFields[i].Field, texts[i]);
}

/** The worked example: OD +2,00 add +2,50; OS -1,00 add +2,50; the reading depth given. */
void FillWorkedExample(TCalculatorForm& form, const std::string& depth = "10") {
    Fill(form, {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", depth});
}

const TTexts kStartFields = {"0", "0", "180", "0", "0", "0", "180", "0", "10"};
const TTexts kStandard10 = {"0,0", "base up", "3,0", "base up", "Geen commentaar"};
const TTexts kOpposite10 = {"3,0", "base down", "0,0", "base down", "Geen commentaar"};
const TTexts kBoth10 = {"1,5", "base down", "1,5", "base up", "Geen commentaar"};
const std::string kSpokenStandard10 =
    "Slab-off OD: 0,0 Δ base up. Slab-off OS: 3,0 Δ base up. Commentaar: Geen commentaar";
const std::string kSpokenOpposite10 =
    "Slab-off OD: 3,0 Δ base down. Slab-off OS: 0,0 Δ base down. Commentaar: Geen commentaar";
const std::string kSpokenBoth10 =
    "Slab-off OD: 1,5 Δ base down. Slab-off OS: 1,5 Δ base up. Commentaar: Geen commentaar";
const std::string kInputMessage =
    "Het brilrecept bevat niet alleen maar getallen.  Merk op dat bij een computer met Nederlandse "
    "instellingen een decimale komma moet worden gebruikt (3,5), terwijl bij een Amerikaanse instelling "
    "een decimale punt moet worden gebruikt (3.5).";

/** Nothing to do: no fields written, no message, no focus, nothing spoken, nothing printed. */
void ExpectNothingToDo(const TAnswer& answer) {
    EXPECT_FALSE(answer.FieldsRewritten);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_FALSE(answer.Focus.has_value());
    EXPECT_FALSE(answer.Announcement.has_value());
    EXPECT_FALSE(answer.Print);
}

TEST(CalculatorFormStart, ShowsTheStartTextsCurrentWithNothingCalculated) {
    const TCalculatorForm form(Dutch());
    EXPECT_EQ(Fields(form), kStartFields);
    EXPECT_EQ(form.View().Kind, skStandard);
    EXPECT_EQ(Results(form), TTexts({"0", "base up", "0", "base up",
                                     "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"}));
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(form.RegionalSettings().DecimalSeparator, ",");
}

// ---- An edit greys the result and keeps its texts, in each of the nine fields. ----

struct EditRow {
    const char* name;
    TField field;
    std::string typed;
    TTexts fields;  // afterwards, in the window's order
};

void PrintTo(const EditRow& row, std::ostream* os) { *os << row.name; }

class EditAfterCalculation : public testing::TestWithParam<EditRow> {};

TEST_P(EditAfterCalculation, GreysAndKeepsTheResultTexts) {
    const EditRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    form.Calculate();
    ASSERT_TRUE(form.View().ResultIsCurrent);
    ExpectNothingToDo(form.FieldEdited(row.field, row.typed));
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), kStandard10);
    EXPECT_EQ(Fields(form), row.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EditAfterCalculation,
    testing::Values(EditRow{"SphereOD",
                            TField::SphereOD,
                            "3",
                            {"3", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"}},
                    EditRow{"CylinderOD",
                            TField::CylinderOD,
                            "-2",
                            {"+2,00", "-2", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"}},
                    EditRow{"AxisOD",
                            TField::AxisOD,
                            "90",
                            {"+2,00", "0", "90", "+2,50", "-1,00", "0", "180", "+2,50", "10"}},
                    EditRow{"AdditionOD",
                            TField::AdditionOD,
                            "1",
                            {"+2,00", "0", "180", "1", "-1,00", "0", "180", "+2,50", "10"}},
                    EditRow{"SphereOS",
                            TField::SphereOS,
                            "",
                            {"+2,00", "0", "180", "+2,50", "", "0", "180", "+2,50", "10"}},
                    EditRow{"CylinderOS",
                            TField::CylinderOS,
                            "1,",
                            {"+2,00", "0", "180", "+2,50", "-1,00", "1,", "180", "+2,50", "10"}},
                    EditRow{"AxisOS",
                            TField::AxisOS,
                            "45",
                            {"+2,00", "0", "180", "+2,50", "-1,00", "0", "45", "+2,50", "10"}},
                    EditRow{"AdditionOS",
                            TField::AdditionOS,
                            "x",
                            {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "x", "10"}},
                    EditRow{"ReadingDepth",
                            TField::ReadingDepth,
                            "25",
                            {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "25"}},
                    EditRow{"SameTextAgain",
                            TField::SphereOD,
                            "+2,00",
                            {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"}}),
    RowName());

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

INSTANTIATE_TEST_SUITE_P(Rows, EnterInAField,
                         testing::Values(EnterRow{"AfterAnEdit", false}, EnterRow{"ResultCurrent", true}),
                         RowName());

// ---- Another kind recalculates at once; the selected kind again does nothing. ----

struct KindRow {
    const char* name;
    TSlabOffKind from;  // selected (and calculated) first
    TSlabOffKind to;
    TTexts results;
    std::string spoken;
};

void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

class AnotherKind : public testing::TestWithParam<KindRow> {};

TEST_P(AnotherKind, RecalculatesAtOnce) {
    const KindRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form, "25");
    form.KindChosen(row.from);
    // The depth back to 10 greys the result; choosing the kind calculates it with the new depth.
    form.FieldEdited(TField::ReadingDepth, "10");
    ASSERT_FALSE(form.View().ResultIsCurrent);
    const TAnswer answer = form.KindChosen(row.to);
    EXPECT_EQ(form.View().Kind, row.to);
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), row.results);
    EXPECT_EQ(answer.Announcement, row.spoken);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_FALSE(answer.Print);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AnotherKind,
    testing::Values(KindRow{"StandardToOpposite", skStandard, skOpposite, kOpposite10, kSpokenOpposite10},
                    KindRow{"StandardToBoth", skStandard, skBoth, kBoth10, kSpokenBoth10},
                    KindRow{"OppositeToStandard", skOpposite, skStandard, kStandard10, kSpokenStandard10},
                    KindRow{"BothToOpposite", skBoth, skOpposite, kOpposite10, kSpokenOpposite10}),
    RowName());

struct SameKindRow {
    const char* name;
    TSlabOffKind kind;
    TTexts results;  // of the worked example at 25 mm, calculated before the edit
};

void PrintTo(const SameKindRow& row, std::ostream* os) { *os << row.name; }

class SelectedKindAgain : public testing::TestWithParam<SameKindRow> {};

TEST_P(SelectedKindAgain, DoesNothing) {
    const SameKindRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form, "25");
    form.KindChosen(row.kind);
    form.Calculate();
    ASSERT_EQ(Results(form), row.results);
    form.FieldEdited(TField::ReadingDepth, "10");
    ExpectNothingToDo(form.KindChosen(row.kind));
    EXPECT_EQ(form.View().Kind, row.kind);
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), row.results);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SelectedKindAgain,
    testing::Values(SameKindRow{"Standard",
                                skStandard,
                                {"0,0", "base up", "7,5", "base up",
                                 "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off."}},
                    SameKindRow{"Opposite",
                                skOpposite,
                                {"7,5", "base down", "0,0", "base down",
                                 "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off."}},
                    SameKindRow{"Both", skBoth, {"3,8", "base down", "3,8", "base up", "Geen commentaar"}}),
    RowName());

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
    form.Calculate();
    ASSERT_EQ(Results(form), row.results);
    const TAnswer answer = form.Clear();
    EXPECT_TRUE(answer.FieldsRewritten);
    EXPECT_EQ(answer.Announcement, row.spoken);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_FALSE(answer.Focus.has_value());
    EXPECT_EQ(Fields(form), kStartFields);
    EXPECT_EQ(form.View().Kind, row.kind);
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), row.results);
    // The window writes the start texts into its fields, and hears each as an edit: still greyed,
    // still nothing calculated.
    for (std::size_t i = 0; i < kFields.size(); ++i)
        ExpectNothingToDo(form.FieldEdited(kFields[i].Field, kStartFields[i]));
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), row.results);
}

INSTANTIATE_TEST_SUITE_P(Rows, Clearing,
                         testing::Values(ClearRow{"Standard", skStandard, kStandard10, kSpokenStandard10},
                                         ClearRow{"Opposite", skOpposite, kOpposite10, kSpokenOpposite10},
                                         ClearRow{"Both", skBoth, kBoth10, kSpokenBoth10}),
                         RowName());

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
    if (row.kind != skStandard) form.KindChosen(row.kind);
    const TAnswer answer = form.Calculate();
    EXPECT_EQ(answer.Announcement, row.spoken);
    EXPECT_EQ(form.SpokenResult(), row.spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpokenAfterCalculation,
    testing::Values(
        SpokenRow{"WorkedExampleStandard",
                  Dutch(),
                  {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"},
                  skStandard,
                  kSpokenStandard10},
        SpokenRow{"WorkedExampleOpposite",
                  Dutch(),
                  {"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"},
                  skOpposite,
                  kSpokenOpposite10},
        SpokenRow{
            "StartTexts", Dutch(), kStartFields, skStandard,
            "Slab-off OD: 0,0 Δ base up. Slab-off OS: 0,0 Δ base up. Commentaar: Onder 1.5 prisma dioptrie "
            "gewoonlijk geen slab-off nodig."},
        SpokenRow{"AdviceForBoth",
                  American(),
                  {"+2.00", "0", "180", "+2.50", "-1.00", "0", "180", "+2.50", "30"},
                  skStandard,
                  "Slab-off OD: 0.0 Δ base up. Slab-off OS: 9.0 Δ base up. Commentaar: Geadviseerd wordt om "
                  "\"beide\" te kiezen als soort slab-off."}),
    RowName());

// ---- Printing: a current result prints; a greyed one is calculated first. ----

struct PrintRow {
    const char* name;
    bool editFirst;  // the depth typed as 25 after the calculation, which greys
    TTexts results;  // afterwards
    std::optional<std::string> spoken;
};

void PrintTo(const PrintRow& row, std::ostream* os) { *os << row.name; }

class BeforePrinting : public testing::TestWithParam<PrintRow> {};

TEST_P(BeforePrinting, PrintsAResultThatAnswersTheFields) {
    const PrintRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    form.Calculate();
    if (row.editFirst) form.FieldEdited(TField::ReadingDepth, "25");
    const TAnswer answer = form.BeforePrinting();
    EXPECT_TRUE(answer.Print);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_EQ(answer.Announcement, row.spoken);
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), row.results);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BeforePrinting,
    testing::Values(PrintRow{"CurrentResultPrintsWithoutCalculating", false, kStandard10, std::nullopt},
                    PrintRow{
                        "GreyedResultIsCalculatedFirst",
                        true,
                        {"0,0", "base up", "7,5", "base up",
                         "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off."},
                        "Slab-off OD: 0,0 Δ base up. Slab-off OS: 7,5 Δ base up. Commentaar: Geadviseerd "
                        "wordt om \"beide\" te kiezen als soort slab-off."}),
    RowName());

// ---- Failures: the message, the old texts greyed at once (while it shows too: they do not answer
// the prescription on screen), and the focus on the first field that did not convert once it is
// closed. ----

struct FailureRow {
    const char* name;
    std::vector<std::pair<TField, std::string>> typed;  // into the calculated worked example
    TMessageKind kind;
    std::string message;
    std::optional<TField> focus;
};

void PrintTo(const FailureRow& row, std::ostream* os) { *os << row.name; }

const std::vector<FailureRow> kFailures = {
    {"PointInACommaSetting",
     {{TField::CylinderOS, "1.5"}},
     TMessageKind::Information,
     kInputMessage,
     TField::CylinderOS},
    {"EmptyField", {{TField::AxisOD, ""}}, TMessageKind::Information, kInputMessage, TField::AxisOD},
    {"OnlySpaces",
     {{TField::AdditionOS, "   "}},
     TMessageKind::Information,
     kInputMessage,
     TField::AdditionOS},
    {"LettersInTheReadingDepth",
     {{TField::ReadingDepth, "tien"}},
     TMessageKind::Information,
     kInputMessage,
     TField::ReadingDepth},
    {"BeyondTheDoubleRange",
     {{TField::SphereOD, "1E999"}},
     TMessageKind::Information,
     kInputMessage,
     TField::SphereOD},
    // Sphere OS is converted before cylinder OD, though it stands after it in the window.
    {"TwoBadFieldsTheFirstConverted",
     {{TField::CylinderOD, "a"}, {TField::SphereOS, "b"}},
     TMessageKind::Information,
     kInputMessage,
     TField::SphereOS},
    {"Overflow",
     {{TField::SphereOD, "1E308"}, {TField::SphereOS, "-1E308"}},
     TMessageKind::ErrorReport,
     "Floating point overflow.",
     std::nullopt},
};

class CalculationFails : public testing::TestWithParam<FailureRow> {};

TEST_P(CalculationFails, ShowsTheMessageThenGreysTheOldTexts) {
    const FailureRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    form.Calculate();
    for (const auto& [field, text] : row.typed) form.FieldEdited(field, text);
    const TAnswer answer = form.Calculate();
    ASSERT_TRUE(answer.Message.has_value());
    EXPECT_EQ(answer.Message->Kind, row.kind);
    // The general error report is titled with the program's name and ends in a full stop.
    EXPECT_EQ(answer.Message->Title, row.kind == TMessageKind::ErrorReport ? "PrismaKompas" : "Information");
    EXPECT_EQ(answer.Message->Text, row.message);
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
    EXPECT_EQ(answer.Message->Text, row.message);
    EXPECT_EQ(form.MessageClosed().Focus, row.focus);
    EXPECT_FALSE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), kStandard10);
}

INSTANTIATE_TEST_SUITE_P(Rows, CalculationFails, testing::ValuesIn(kFailures), RowName());

TEST(CalculationAfterAFailure, ForgetsTheFailure) {
    TCalculatorForm form(Dutch());
    form.FieldEdited(TField::SphereOD, "x");
    form.Calculate();
    form.FieldEdited(TField::SphereOD, "0");
    // A calculation that succeeds before the message is reported closed: closing it then greys nothing.
    form.Calculate();
    ExpectNothingToDo(form.MessageClosed());
    EXPECT_TRUE(form.View().ResultIsCurrent);
}

// ---- The sign key beside a signed field: the text's sign turns, as an edit that greys. ----

struct SignRow {
    const char* name;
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
    form.Calculate();
    const TAnswer answer = form.SignToggled(TField::SphereOS);
    EXPECT_TRUE(answer.FieldsRewritten);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_FALSE(answer.Focus.has_value());
    EXPECT_EQ(FieldOf(form.View().Fields, TField::SphereOS), row.after);
    EXPECT_FALSE(form.View().ResultIsCurrent);
    // The other fields keep their texts.
    TTexts others = Fields(form);
    others[4] = "-1,00";
    EXPECT_EQ(others, (TTexts{"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", "10"}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SignToggled,
    testing::Values(SignRow{"MinusGoes", "-1,00", "1,00"}, SignRow{"MinusComes", "1,00", "-1,00"},
                    SignRow{"PlusBecomesMinus", "+2,5", "-2,5"},
                    SignRow{"StartTextLeavesAMinusToTypeOn", "0", "-"}, SignRow{"EmptyLeavesAMinus", "", "-"},
                    SignRow{"ALoneMinusGoes", "-", ""}, SignRow{"ZeroWithDecimalsKeepsThem", "0,00", "-0,00"},
                    SignRow{"NotANumberIsStillTurned", "abc", "-abc"}),
    RowName());

// The selection before the sign key and after it: a selected number stays selected without its
// sign (a tap, the sign key, then digits replace the number and keep the sign), a placed caret
// stays where it was in the number. Positions in UTF-16 code units.
struct SignSelectionRow {
    const char* name;
    std::string before;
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
    const TAnswer answer = form.SignToggled(TField::SphereOS, row.selected);
    EXPECT_EQ(FieldOf(form.View().Fields, TField::SphereOS), row.after);
    ASSERT_TRUE(answer.Selection.has_value());
    EXPECT_EQ(answer.Selection->Start, row.selectedAfter.Start);
    EXPECT_EQ(answer.Selection->End, row.selectedAfter.End);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SignSelection,
    testing::Values(
        SignSelectionRow{"TappedNumberStaysSelectedBehindTheMinus", "2", TSelection{0, 1}, "-2", {1, 2}},
        SignSelectionRow{
            "TappedNegativeNumberLosesItsMinusStaysSelected", "-1,5", TSelection{0, 4}, "1,5", {0, 3}},
        SignSelectionRow{"TappedPlusBecomesMinusNumberSelected", "+2,5", TSelection{0, 4}, "-2,5", {1, 4}},
        SignSelectionRow{"NumberAloneSelectedStaysSo", "-2,5", TSelection{1, 4}, "2,5", {0, 3}},
        SignSelectionRow{"TappedStartTextLeavesTheCaretAfterTheMinus", "0", TSelection{0, 1}, "-", {1, 1}},
        SignSelectionRow{"CaretInTheNumberStaysAtItsDigit", "12,5", TSelection{2, 2}, "-12,5", {3, 3}},
        SignSelectionRow{"CaretAtTheStartGoesBehindTheMinus", "12,5", TSelection{0, 0}, "-12,5", {1, 1}},
        SignSelectionRow{"CaretAfterTheMinusStaysAtTheStart", "-12,5", TSelection{1, 1}, "12,5", {0, 0}},
        SignSelectionRow{"CaretAtTheEndStaysThere", "-1,00", TSelection{5, 5}, "1,00", {4, 4}},
        SignSelectionRow{"PartOfTheNumberStaysSelected", "1,25", TSelection{2, 4}, "-1,25", {3, 5}},
        SignSelectionRow{"LoneMinusGoesCaretAtTheStart", "-", TSelection{1, 1}, "", {0, 0}},
        // Counted in UTF-16: the three bytes of the Arabic decimal separator are one unit.
        SignSelectionRow{
            "ACharacterOfThreeBytesIsOneUnit", "1\u066B5", TSelection{0, 3}, "-1\u066B5", {1, 4}},
        SignSelectionRow{"NoSelectionGivenCaretAtTheEnd", "2", std::nullopt, "-2", {2, 2}}),
    RowName());

TEST(SignToggledTwice, GivesTheTextBackAndTheWorkedExampleCalculates) {
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    // OS sphere typed as 1,00 on a keypad without a minus, then turned.
    form.FieldEdited(TField::SphereOS, "1,00");
    form.SignToggled(TField::SphereOS);
    ASSERT_EQ(FieldOf(form.View().Fields, TField::SphereOS), "-1,00");
    form.Calculate();
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), (TTexts{"0,0", "base up", "3,0", "base up", "Geen commentaar"}));
    form.SignToggled(TField::SphereOS);
    form.SignToggled(TField::SphereOS);
    EXPECT_EQ(FieldOf(form.View().Fields, TField::SphereOS), "-1,00");
}

// ---- The status bar's date and time. ----

struct ClockRow {
    const char* name;
    TRegionalSettings settings;
    TMoment now;
    std::string date, time;
};

void PrintTo(const ClockRow& row, std::ostream* os) { *os << row.name; }

class ClockTick : public testing::TestWithParam<ClockRow> {};

TEST_P(ClockTick, WritesTheDateAndTime) {
    const ClockRow& row = GetParam();
    TCalculatorForm form(row.settings);
    EXPECT_EQ(form.View().Date, "");
    form.Tick(row.now);
    EXPECT_EQ(form.View().Date, row.date);
    EXPECT_EQ(form.View().Time, row.time);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClockTick,
    testing::Values(
        ClockRow{"DutchAfternoon", Dutch(), {2024, 6, 19, 3, 14, 5, 9}, "19-06-2024", "14:05:09"},
        ClockRow{"AmericanAfternoon", American(), {2024, 6, 19, 3, 14, 5, 9}, "6/19/24", "2:05:09 PM"},
        ClockRow{"AmericanMidnight", American(), {2025, 1, 2, 4, 0, 0, 0}, "1/2/25", "12:00:00 AM"},
        ClockRow{"DutchNewYear", Dutch(), {2025, 1, 1, 3, 0, 0, 5}, "01-01-2025", "00:00:05"}),
    RowName());

TEST(RegionalSettingsChanged, WritesTheClockAgainAndReadsTheNewSeparator) {
    TCalculatorForm form(Dutch());
    form.Tick({2024, 6, 19, 3, 14, 5, 9});
    // The keypad's decimal key types the separator the view gives.
    EXPECT_EQ(form.View().DecimalSeparator, ",");
    form.RegionalSettingsChanged(American(), {2024, 6, 19, 3, 14, 5, 10});
    EXPECT_EQ(form.View().DecimalSeparator, ".");
    EXPECT_EQ(form.View().Date, "6/19/24");
    EXPECT_EQ(form.View().Time, "2:05:10 PM");
    EXPECT_EQ(form.RegionalSettings().DecimalSeparator, ".");
    FillWorkedExample(form);  // written with commas: not numbers with a point setting
    EXPECT_EQ(form.Calculate().Message->Kind, TMessageKind::Information);
    EXPECT_EQ(form.MessageClosed().Focus, TField::SphereOD);
}

}  // namespace

// -- a link with a prescription --------------------------------------------------------------

namespace {

const std::string kWorkedExampleLink =
    "od.sph=2.00&od.cyl=0&od.ax=180&od.add=2.50&os.sph=-1.00&os.cyl=0&os.ax=180&os.add=2.50&depth=10";
const TTexts kWorkedExampleDutch = {"2,00", "0", "180", "2,50", "-1,00", "0", "180", "2,50", "10"};
const TTexts kStartResult = {"0", "base up", "0", "base up",
                             "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"};

struct LinkRow {
    const char* name;
    TRegionalSettings settings;
    std::string link;
    TTexts fields;  // in the window's order
    TSlabOffKind kind;
    TTexts results;
    bool current;
    std::optional<std::string> message;
    std::optional<TField> focus;  // once the message is closed
};
void PrintTo(const LinkRow& row, std::ostream* os) { *os << row.name; }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

class LinkOpened : public testing::TestWithParam<LinkRow> {};

TEST_P(LinkOpened, FillsTheFieldsAndCalculatesOrSaysWhatItCouldNotRead) {
    const LinkRow& row = GetParam();
    TCalculatorForm form(row.settings);
    const TAnswer answer = form.LinkOpened(row.link);
    EXPECT_EQ(Fields(form), row.fields);
    EXPECT_EQ(form.View().Kind, row.kind);
    EXPECT_EQ(Results(form), row.results);
    EXPECT_EQ(form.View().ResultIsCurrent, row.current);
    ASSERT_EQ(answer.Message.has_value(), row.message.has_value());
    if (row.message) {
        EXPECT_EQ(answer.Message->Kind, TMessageKind::Information);
        EXPECT_EQ(answer.Message->Title, "Information");
        EXPECT_EQ(answer.Message->Text, *row.message);
        EXPECT_FALSE(answer.Announcement.has_value());
    } else {
        EXPECT_EQ(answer.Announcement, form.SpokenResult());
    }
    // The fields are written back whenever the link was read, not when it could not be.
    EXPECT_EQ(answer.FieldsRewritten, row.fields != kStartFields);
    EXPECT_EQ(form.MessageClosed().Focus, row.focus);
}

const std::string kUnreadable1 = "De link met het brilrecept kon niet gelezen worden: het deel \"";
const std::string kUnreadable2 = "\" is onbekend of onleesbaar. Er is niets ingevuld of berekend.";

INSTANTIATE_TEST_SUITE_P(
    Rows, LinkOpened,
    testing::Values(
        LinkRow{"PointInTheLinkCommaInTheWindow", Dutch(), kWorkedExampleLink, kWorkedExampleDutch,
                skStandard, kStandard10, true, std::nullopt, std::nullopt},
        LinkRow{"PointInTheLinkPointInTheWindow",
                American(),
                kWorkedExampleLink,
                {"2.00", "0", "180", "2.50", "-1.00", "0", "180", "2.50", "10"},
                skStandard,
                {"0.0", "base up", "3.0", "base up", "Geen commentaar"},
                true,
                std::nullopt,
                std::nullopt},
        LinkRow{"WithItsHashAndAKind", Dutch(), "#" + kWorkedExampleLink + "&kind=opposite",
                kWorkedExampleDutch, skOpposite, kOpposite10, true, std::nullopt, std::nullopt},
        LinkRow{"KindBoth", Dutch(), kWorkedExampleLink + "&kind=both", kWorkedExampleDutch, skBoth, kBoth10,
                true, std::nullopt, std::nullopt},
        LinkRow{"PercentEncodedNamesAndValuesAndStrayAmpersands",
                Dutch(),
                "&" +
                    Replaced(Replaced(kWorkedExampleLink, "od.sph=2.00", "od%2Esph=%2B2.00"), "&depth",
                             "&&depth") +
                    "&",
                {"+2,00", "0", "180", "2,50", "-1,00", "0", "180", "2,50", "10"},
                skStandard,
                kStandard10,
                true,
                std::nullopt,
                std::nullopt},
        LinkRow{"TheOtherSeparator",
                Dutch(),
                Replaced(kWorkedExampleLink, "os.add=2.50", "os.add=2,50"),
                {"2,00", "0", "180", "2,50", "-1,00", "0", "180", "2,50", "10"},
                skStandard,
                kStartResult,
                false,
                kInputMessage,
                TField::AdditionOS},
        LinkRow{"AnEncodedHashInAValue",
                Dutch(),
                Replaced(kWorkedExampleLink, "od.ax=180", "od.ax=1%2380"),
                {"2,00", "0", "1#80", "2,50", "-1,00", "0", "180", "2,50", "10"},
                skStandard,
                kStartResult,
                false,
                kInputMessage,
                TField::AxisOD},
        LinkRow{"AHashAsItStandsInAValue",
                Dutch(),
                Replaced(kWorkedExampleLink, "depth=10", "depth=1#0"),
                {"2,00", "0", "180", "2,50", "-1,00", "0", "180", "2,50", "1#0"},
                skStandard,
                kStartResult,
                false,
                kInputMessage,
                TField::ReadingDepth},
        // Sphere OS is converted before the axis OD: its field gets the focus.
        LinkRow{
            "TwoBadValuesTheFirstConverted",
            Dutch(),
            Replaced(Replaced(kWorkedExampleLink, "od.ax=180", "od.ax=a"), "os.sph=-1.00", "os.sph=2%2650"),
            {"2,00", "0", "a", "2,50", "2&50", "0", "180", "2,50", "10"},
            skStandard,
            kStartResult,
            false,
            kInputMessage,
            TField::SphereOS},
        LinkRow{"AFieldMissing", Dutch(), Replaced(kWorkedExampleLink, "&depth=10", ""), kStartFields,
                skStandard, kStartResult, true,
                "De link met het brilrecept is niet compleet: \"depth\" ontbreekt. Er is niets ingevuld of "
                "berekend.",
                std::nullopt},
        LinkRow{"Empty", Dutch(), "", kStartFields, skStandard, kStartResult, true,
                "De link met het brilrecept is niet compleet: \"od.sph\" ontbreekt. Er is niets ingevuld of "
                "berekend.",
                std::nullopt},
        LinkRow{"AnUnknownName", Dutch(), kWorkedExampleLink + "&vertex=12", kStartFields, skStandard,
                kStartResult, true, kUnreadable1 + "vertex=12" + kUnreadable2, std::nullopt},
        LinkRow{"APartWithoutEquals", Dutch(), Replaced(kWorkedExampleLink, "od.cyl=0", "od.cyl"),
                kStartFields, skStandard, kStartResult, true, kUnreadable1 + "od.cyl" + kUnreadable2,
                std::nullopt},
        LinkRow{"ABrokenPercentSequence", Dutch(), Replaced(kWorkedExampleLink, "os.cyl=0", "os.cyl=%2"),
                kStartFields, skStandard, kStartResult, true, kUnreadable1 + "os.cyl=%2" + kUnreadable2,
                std::nullopt},
        LinkRow{"AnUnknownKind", Dutch(), kWorkedExampleLink + "&kind=beide", kStartFields, skStandard,
                kStartResult, true, kUnreadable1 + "kind=beide" + kUnreadable2, std::nullopt},
        LinkRow{"ANameTwice", Dutch(), kWorkedExampleLink + "&od.sph=3.00", kStartFields, skStandard,
                kStartResult, true, kUnreadable1 + "od.sph=3.00" + kUnreadable2, std::nullopt},
        LinkRow{"TwiceAsLongAsAnyValidOne", Dutch(), kWorkedExampleLink + std::string(400, '&'), kStartFields,
                skStandard, kStartResult, true,
                "De link met het brilrecept is te lang (meer dan 400 tekens) en is niet gelezen. Er is niets "
                "ingevuld of berekend.",
                std::nullopt}),
    RowName());

}  // namespace

// -- notes beside values that no prescription has --------------------------------------------

namespace {

struct NoteRow {
    const char* name;
    TField field;
    std::string text;  // typed with the Dutch comma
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

class NoteBesideAField : public testing::TestWithParam<NoteRow> {};

// The value typed, the field left: its note, and no other field's; the result is the one that
// the same texts give without notes.
TEST_P(NoteBesideAField, ComesWhenTheFieldIsLeftOutsideItsRangeOnly) {
    const NoteRow& row = GetParam();
    TCalculatorForm form(Dutch());
    FillWorkedExample(form);
    EXPECT_FALSE(form.FieldEdited(row.field, row.text).NoteAnnouncement.has_value());
    EXPECT_EQ(form.View().Notes, decltype(form.View().Notes){}) << "no note while typing";
    const TAnswer left = form.FieldLeft(row.field);
    for (std::size_t i = 0; i < kFields.size(); ++i)
        EXPECT_EQ(form.View().Notes[i], kFields[i].Field == row.field ? row.note : "") << kFields[i].Name;
    EXPECT_EQ(left.NoteAnnouncement, row.note.empty() ? std::nullopt : std::optional(row.note));
    EXPECT_EQ(PlausibilityNote(row.field, row.text, ","), row.note);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NoteBesideAField,
    testing::Values(NoteRow{"SphereODLowest", TField::SphereOD, "-30", ""},
                    NoteRow{"SphereODBelow", TField::SphereOD, "-30,01", kSphereOD},
                    NoteRow{"SphereODHighest", TField::SphereOD, "+30,00", ""},
                    NoteRow{"SphereODAbove", TField::SphereOD, "30,01", kSphereOD},
                    NoteRow{"SphereOSBelow", TField::SphereOS, "-31", kSphereOS},
                    NoteRow{"SphereOSAbove", TField::SphereOS, "30,5", kSphereOS},
                    NoteRow{"CylinderODLowest", TField::CylinderOD, "-10", ""},
                    NoteRow{"CylinderODBelow", TField::CylinderOD, "-10,25", kCylinderOD},
                    NoteRow{"CylinderODHighest", TField::CylinderOD, "10", ""},
                    NoteRow{"CylinderODAbove", TField::CylinderOD, "10,25", kCylinderOD},
                    NoteRow{"CylinderOSBelow", TField::CylinderOS, "-12", kCylinderOS},
                    NoteRow{"CylinderOSAbove", TField::CylinderOS, "12", kCylinderOS},
                    NoteRow{"AxisODLowest", TField::AxisOD, "0", ""},
                    NoteRow{"AxisODBelow", TField::AxisOD, "-1", kAxisOD},
                    NoteRow{"AxisODHighest", TField::AxisOD, "180", ""},
                    NoteRow{"AxisODAbove", TField::AxisOD, "180,5", kAxisOD},
                    NoteRow{"AxisOSBelow", TField::AxisOS, "-0,1", kAxisOS},
                    NoteRow{"AxisOSAbove", TField::AxisOS, "200", kAxisOS},
                    NoteRow{"AdditionODLowest", TField::AdditionOD, "0", ""},
                    NoteRow{"AdditionODBelow", TField::AdditionOD, "-0,25", kAdditionOD},
                    NoteRow{"AdditionODHighest", TField::AdditionOD, "+4,00", ""},
                    NoteRow{"AdditionODAbove", TField::AdditionOD, "4,25", kAdditionOD},
                    NoteRow{"AdditionOSBelow", TField::AdditionOS, "-1", kAdditionOS},
                    NoteRow{"AdditionOSAbove", TField::AdditionOS, "5", kAdditionOS},
                    NoteRow{"DepthLowest", TField::ReadingDepth, "3", ""},
                    NoteRow{"DepthBelow", TField::ReadingDepth, "2,9", kDepth},
                    NoteRow{"DepthNegative", TField::ReadingDepth, "-5", kDepth},
                    NoteRow{"DepthHighest", TField::ReadingDepth, "25", ""},
                    NoteRow{"DepthAbove", TField::ReadingDepth, "25,1", kDepth},
                    NoteRow{"DepthTypedWithADigitTooMany", TField::ReadingDepth, "1012", kDepth},
                    // A text that is no number gets the input message when calculated, no note.
                    NoteRow{"NoNumber", TField::AxisOD, "2OO", ""},
                    NoteRow{"Empty", TField::ReadingDepth, "", ""},
                    NoteRow{"TheOtherSeparator", TField::SphereOD, "30.5", ""}),
    RowName());

// The note only warns: the result is the one the texts give, calculated and announced as ever;
// the note goes as soon as its text changes, and comes back with the next value outside.
TEST(NoteBesideAField, NeverChangesTheResultAndGoesWhenTheValueChanges) {
    TCalculatorForm plain(Dutch());
    FillWorkedExample(plain, "1012");
    const TAnswer expected = plain.Calculate();

    TCalculatorForm form(Dutch());
    FillWorkedExample(form, "1012");
    const TAnswer answer = form.Calculate();  // Enter in the field: not left, noted all the same
    EXPECT_EQ(answer.NoteAnnouncement, kDepth);
    EXPECT_FALSE(answer.Message.has_value());
    EXPECT_EQ(answer.Announcement, expected.Announcement);
    EXPECT_EQ(Results(form), Results(plain));
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_FALSE(form.FieldLeft(TField::ReadingDepth).NoteAnnouncement.has_value()) << "said once";
    EXPECT_FALSE(form.BeforePrinting().NoteAnnouncement.has_value());

    form.FieldEdited(TField::ReadingDepth, "101");
    EXPECT_EQ(form.View().Notes[PositionOf(TField::ReadingDepth)], "");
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
    EXPECT_EQ(answer.NoteAnnouncement, kAxisOD + " " + kDepth);
    EXPECT_EQ(form.View().Notes[PositionOf(TField::AxisOD)], kAxisOD);
    EXPECT_EQ(form.View().Notes[PositionOf(TField::ReadingDepth)], kDepth);
    EXPECT_TRUE(form.View().ResultIsCurrent);
    EXPECT_EQ(Results(form), (TTexts{"0,0", "base up", "1,5", "base up", "Geen commentaar"}));

    const TAnswer cleared = form.Clear();
    EXPECT_FALSE(cleared.NoteAnnouncement.has_value());
    EXPECT_EQ(form.View().Notes, decltype(form.View().Notes){});
}

// The same value read with the other separator: a note comes or goes with the settings.
TEST(NoteBesideAField, FollowsTheRegionalSettings) {
    TCalculatorForm form(American());
    form.FieldEdited(TField::AxisOD, "180,5");  // no number with a point: no note
    form.FieldLeft(TField::AxisOD);
    EXPECT_EQ(form.View().Notes[PositionOf(TField::AxisOD)], "");
    form.RegionalSettingsChanged(Dutch(), TMoment{});
    EXPECT_EQ(form.View().Notes[PositionOf(TField::AxisOD)], kAxisOD);
}

}  // namespace
