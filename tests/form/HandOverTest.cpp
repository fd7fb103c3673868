// A prescription pasted or dropped as text: the link's own text or lens-data records fill the
// fields and calculate; anything else changes nothing and says what is missing. And the way back:
// the advice copied as text.
#include <gtest/gtest.h>

#include "RowName.h"

#include <optional>
#include <string>
#include <vector>

#include "form/CalculatorForm.h"
#include "form/HandOver.h"
#include "FormTexts.h"
#include "TestSettings.h"
#include "texts/Texts.h"

namespace form {
namespace {

using testing_texts::Fields;
using testing_texts::Results;
using testing_texts::TTexts;

std::string With(const char* message, const std::string& part) {
    std::string out = message;
    out.replace(out.find("%1"), 2, part);
    return out;
}

const std::string kLink =
    "od.sph=2.00&od.cyl=0&od.ax=180&od.add=2.50&os.sph=-1.00&os.cyl=0&os.ax=180&os.add=2.50&depth=10";
const std::string kLensData = "SPH=+2.00;-1.00\nCYL=0.00;0.00\nAX=180;180\nADD=2.50;2.50\n";
// The window before the text comes: the start texts, a reading depth of 12 mm.
const TTexts kBefore = {"0", "0", "180", "0", "0", "0", "180", "0", "12"};
const TTexts kFromLensData = {"+2,00", "0,00", "180", "2,50", "-1,00", "0,00", "180", "2,50", "12"};
const TTexts kWorked = {"0,0", "base up", "3,0", "base up", "Geen commentaar"};
const TTexts kWorkedAt12 = {"0,0", "base up", "3,6", "base up", "Geen commentaar"};

std::string Padded(std::string text, std::size_t length) {
    // Records the window has no field for, to reach LENGTH.
    while (text.size() + 9 <= length) text += "JOB=1234\n";
    text += std::string(length - text.size(), '\n');
    return text;
}

struct HandOverRow {
    const char* name;
    std::string text;
    THandOverKind kind;
    TTexts fields;                       // afterwards
    std::optional<TTexts> results;       // calculated, current; none: nothing calculated
    std::optional<std::string> message;  // the message shown, if any
};

void PrintTo(const HandOverRow& row, std::ostream* os) { *os << row.name; }

class TextHandedOver : public testing::TestWithParam<HandOverRow> {};

TEST_P(TextHandedOver, FillsAndCalculatesOrChangesNothing) {
    const HandOverRow& row = GetParam();
    EXPECT_EQ(ReadHandOver(row.text).Kind, row.kind);
    TCalculatorForm form(testing_support::Dutch());
    form.FieldEdited(TField::ReadingDepth, "12");
    const TAnswer answer = form.TextHandedOver(row.text);
    EXPECT_EQ(Fields(form), row.fields);
    if (row.message) {
        ASSERT_TRUE(answer.Message.has_value());
        EXPECT_EQ(answer.Message->Text, *row.message);
    } else {
        EXPECT_FALSE(answer.Message.has_value());
    }
    if (row.results) {
        EXPECT_TRUE(form.View().ResultIsCurrent);
        EXPECT_EQ(Results(form), *row.results);
        EXPECT_TRUE(answer.FieldsRewritten);
        EXPECT_TRUE(answer.Announcement.has_value());
    } else {
        EXPECT_FALSE(form.View().ResultIsCurrent);
        EXPECT_FALSE(answer.Announcement.has_value());
    }
}

const TTexts kLinkFields = {"2,00", "0", "180", "2,50", "-1,00", "0", "180", "2,50", "10"};
const std::string kNotAPrescription = texts::kHandOverNotAPrescription;
using K = THandOverKind;

INSTANTIATE_TEST_SUITE_P(
    Rows, TextHandedOver,
    testing::Values(
        HandOverRow{"LinkText", kLink, K::Link, kLinkFields, kWorked, std::nullopt},
        HandOverRow{"LinkTextWithHashAndNewline", "#" + kLink + "\r\n", K::Link, kLinkFields, kWorked,
                    std::nullopt},
        HandOverRow{"LinkMissingADepth", kLink.substr(0, kLink.find("&depth")), K::Link, kBefore,
                    std::nullopt, With(texts::kLinkFieldMissing, "depth")},
        HandOverRow{"LensDataLf", kLensData, K::LensData, kFromLensData, kWorkedAt12, std::nullopt},
        HandOverRow{"LensDataCrLf", "SPH=+2.00;-1.00\r\nCYL=0.00;0.00\r\nAX=180;180\r\nADD=2.50;2.50\r\n",
                    K::LensData, kFromLensData, kWorkedAt12, std::nullopt},
        HandOverRow{
            "LensDataUnknownRecordsPassedOver",
            "\x1cREQ=FIL\r\nJOB=4711\r\nDO=B\r\nSPH=+2.00;-1.00\r\nPRVM=0.00;0.00\r\nCYL=0.00;0.00\r\n"
            "AX=180;180\r\nIPD=32.00;32.00\r\nADD=2.50;2.50\r\n\x1e",
            K::LensData, kFromLensData, kWorkedAt12, std::nullopt},
        HandOverRow{"LensDataLeftAxisMissing", "SPH=+2.00;-1.00\nCYL=0.00;0.00\nAX=180\nADD=2.50;2.50",
                    K::LensData, kBefore, std::nullopt, With(texts::kHandOverRecordMissing, "AX")},
        HandOverRow{"LensDataUnknownValueIsMissing", "SPH=+2.00;?\nCYL=0.00;0.00\nAX=180;180\nADD=2.50;2.50",
                    K::LensData, kBefore, std::nullopt, With(texts::kHandOverRecordMissing, "SPH")},
        HandOverRow{"LensDataNoAdditionRecord", "SPH=+2.00;-1.00\nCYL=0.00;0.00\nAX=180;180", K::LensData,
                    kBefore, std::nullopt, With(texts::kHandOverRecordMissing, "ADD")},
        HandOverRow{"LensDataRecordTwice", kLensData + "SPH=+1.00;-1.00\n", K::LensData, kBefore,
                    std::nullopt, With(texts::kHandOverRecordUnreadable, "SPH=+1.00;-1.00")},
        HandOverRow{"LensDataLineNoRecord",
                    "SPH=+2.00;-1.00\nzie verder\nCYL=0.00;0.00\nAX=180;180\nADD=2.50;2.50", K::LensData,
                    kBefore, std::nullopt, With(texts::kHandOverRecordUnreadable, "zie verder")},
        // A value that is no number is written as it stands and gives the input message.
        HandOverRow{"LensDataValueNoNumber",
                    "SPH=abc;-1.00\nCYL=0.00;0.00\nAX=180;180\nADD=2.50;2.50",
                    K::LensData,
                    {"abc", "0,00", "180", "2,50", "-1,00", "0,00", "180", "2,50", "12"},
                    std::nullopt,
                    texts::kInputMessage},
        HandOverRow{"EmptyText", "", K::NotAPrescription, kBefore, std::nullopt, kNotAPrescription},
        HandOverRow{"ANumber", "2.5", K::NotAPrescription, kBefore, std::nullopt, kNotAPrescription},
        HandOverRow{"ALetter", "Beste collega,\nhierbij het recept.\n", K::NotAPrescription, kBefore,
                    std::nullopt, kNotAPrescription},
        HandOverRow{"RecordsNoneOfWhichTheWindowHas", "JOB=4711\nDO=B\n", K::NotAPrescription, kBefore,
                    std::nullopt, kNotAPrescription},
        HandOverRow{"ExactlyTheLongestLength", Padded(kLensData, kHandOverMaxLength), K::LensData,
                    kFromLensData, kWorkedAt12, std::nullopt},
        HandOverRow{"OnePastTheLongestLength", Padded(kLensData, kHandOverMaxLength + 1), K::NotAPrescription,
                    kBefore, std::nullopt,
                    With(texts::kHandOverTooLong, std::to_string(kHandOverMaxLength))}),
    RowName());

TEST(HandOverPadding, ReachesTheLengthAsked) {
    EXPECT_EQ(Padded(kLensData, kHandOverMaxLength).size(), kHandOverMaxLength);
    EXPECT_EQ(Padded(kLensData, kHandOverMaxLength + 1).size(), kHandOverMaxLength + 1);
}

}  // namespace
}  // namespace form

namespace form {
namespace {

// "Advies kopiëren": the prescription as the fields hold it, the kind and the result, a line
// each; a greyed result is calculated first, and nothing is copied when that fails.
TEST(CopyAdvice, TheWorkedExampleAsLinesOfText) {
    TCalculatorForm form(testing_support::Dutch());
    form.TextHandedOver(kLink);
    form.KindChosen(calc::skOpposite);
    const TAnswer answer = form.CopyAdvice();
    ASSERT_TRUE(answer.Clipboard.has_value());
    EXPECT_EQ(*answer.Clipboard,
              "PrismaKompas: slab-off advies\n"
              "OD: Sferische sterkte 2,00 D, Cylinder sterkte 0 D, As 180 graden, Additie 2,50 D\n"
              "OS: Sferische sterkte -1,00 D, Cylinder sterkte 0 D, As 180 graden, Additie 2,50 D\n"
              "Afstand leeshoogte - optisch centrum: 10 mm\n"
              "Soort slab-off: Tegengestelde slab-off\n"
              "Slab-off OD: 3,0 \u0394 base down\n"
              "Slab-off OS: 0,0 \u0394 base down\n"
              "Commentaar: Geen commentaar\n");
}

struct CopyRow {
    const char* name;
    std::string edit;  // the reading depth typed after the worked example was calculated
    bool copied;
    std::string depthLine;
};

void PrintTo(const CopyRow& row, std::ostream* os) { *os << row.name; }

class CopyAdviceOfAGreyedResult : public testing::TestWithParam<CopyRow> {};

TEST_P(CopyAdviceOfAGreyedResult, IsCalculatedFirstOrNotCopied) {
    const CopyRow& row = GetParam();
    TCalculatorForm form(testing_support::Dutch());
    form.TextHandedOver(kLink);
    form.FieldEdited(TField::ReadingDepth, row.edit);
    const TAnswer answer = form.CopyAdvice();
    EXPECT_EQ(answer.Clipboard.has_value(), row.copied);
    EXPECT_EQ(answer.Message.has_value(), !row.copied);
    EXPECT_EQ(form.View().ResultIsCurrent, row.copied);
    if (row.copied) {
        EXPECT_NE(answer.Clipboard->find(row.depthLine), std::string::npos) << *answer.Clipboard;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyAdviceOfAGreyedResult,
                         testing::Values(CopyRow{"CalculatedFirst", "12", true, "optisch centrum: 12 mm\n"},
                                         CopyRow{"OtherSeparatorNothingCopied", "1.5", false, ""},
                                         CopyRow{"EmptyNothingCopied", "", false, ""},
                                         // A value holding a mark of the text's own is written as it stands.
                                         CopyRow{"APercentMarkInAValue", "%2", false, ""}),
                         RowName());

TEST(CopyAdvice, AMarkInAValueStaysAsItIs) {
    TCalculatorForm form(testing_support::Dutch());
    form.FieldEdited(TField::SphereOD, "%3");
    EXPECT_NE(form.AdviceText().find("OD: Sferische sterkte %3 D, Cylinder sterkte 0 D"), std::string::npos)
        << form.AdviceText();
}

}  // namespace
}  // namespace form
