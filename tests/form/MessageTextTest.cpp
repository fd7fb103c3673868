// The one way to fill in a message: each mark once, in one pass, so that a part that holds a mark
// itself (a file's or a folder's name) is written as it stands; and the document messages that
// both editions show.
#include <gtest/gtest.h>

#include "RowName.h"

#include <string>

#include "form/MessageText.h"

namespace form {
namespace {

struct MessageRow {
    const char* name;
    std::string built;
    std::string expected;
};

void PrintTo(const MessageRow& row, std::ostream* os) { *os << row.name; }

class Message : public testing::TestWithParam<MessageRow> {};

TEST_P(Message, ReadsAsWritten) { EXPECT_EQ(GetParam().built, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Rows, Message,
    testing::Values(
        MessageRow{"PartsInTheirOrder", WithParts("%2 na %1", {"een", "twee"}), "twee na een"},
        MessageRow{"PartHoldingAMark", WithParts("%1 en %2", {"%2", "y"}), "%2 en y"},
        MessageRow{"MarkWithoutPart", WithParts("a %1 %2 %", {"x"}), "a x %2 %"},
        MessageRow{"PercentBeforeAMark", WithParts("%%1 100%", {"x"}), "%x 100%"},
        MessageRow{"MarkFollowedByADigit", WithParts("%10 %0", {"x"}), "x0 %0"},
        MessageRow{"NothingToFill", WithParts("", {"x"}), ""},
        MessageRow{"OnlyParts", WithParts("%1%2", {"\xce\x94", "%1"}), "\xce\x94%1"},
        MessageRow{"DocumentMissing", DocumentMissingMessage("slab_off.pdf", "/opt/prismakompas/"),
                   "Kan het bestand \"slab_off.pdf\" niet vinden in de folder /opt/prismakompas/"},
        MessageRow{"DocumentMissingNamesWithMarks", DocumentMissingMessage("rapport %1.pdf", "/map %1/"),
                   "Kan het bestand \"rapport %1.pdf\" niet vinden in de folder /map %1/"},
        MessageRow{
            "DocumentNotOpened", DocumentNotOpenedMessage("aniseikonie.pdf"),
            "De file \"aniseikonie.pdf\" kon niet geopend worden. Mischien heeft U niet de Acrobat Reader op "
            "Uw computer. Deze is gratis te downloaden van de web-site get.adobe.com"}),
    RowName());

}  // namespace
}  // namespace form
