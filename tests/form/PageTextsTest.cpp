// The page shows what the tables of the form say: each field's row head, accessible name, unit
// (written and spoken), start text and sign key, the kinds' values and captions, the result
// area's labels and start texts, and the program's texts that the page writes out itself. Read
// from the page as it is served (web/index.html filled in by web/PageTexts.cpp), before its
// script or its core has run.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "form/CalculatorForm.h"
#include "form/Fields.h"
#include "texts/Maker.h"
#include "texts/Texts.h"

namespace form {
namespace {

std::string Page() {
    std::ifstream file(PK_PAGE);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::string kPage = Page();

/** The start tag of the element with `id`; empty when there is none. */
std::string StartTag(const std::string& id) {
    std::smatch match;
    if (!std::regex_search(kPage, match, std::regex("<[a-z0-9]+ [^>]*\\bid=\"" + id + "\"[^>]*>"))) return "";
    return match.str();
}

std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(tag, match, std::regex("\\s" + name + "=\"([^\"]*)\""))) return std::nullopt;
    return match.str(1);
}

/** What follows the start tag of `id`, up to the first '<'. */
std::string TextOf(const std::string& id) {
    const std::string tag = StartTag(id);
    if (tag.empty()) return "";
    const std::size_t start = kPage.find(tag) + tag.size();
    return kPage.substr(start, kPage.find('<', start) - start);
}

/** The first match of `pattern` (its first group) after the start tag of `id`. */
std::string FirstAfter(const std::string& id, const std::string& pattern) {
    const std::string tag = StartTag(id);
    if (tag.empty()) return "";
    std::smatch match;
    const std::string rest = kPage.substr(kPage.find(tag) + tag.size());
    if (!std::regex_search(rest, match, std::regex(pattern))) return "";
    return match.str(1);
}

TEST(PageTexts, EachFieldAsItsRow) {
    ASSERT_FALSE(kPage.empty()) << PK_PAGE;
    for (const TFieldName& row : kFields) {
        SCOPED_TRACE(row.Name);
        const TQuantity& quantity = *row.Quantity;
        const std::string input = StartTag(row.Name);
        ASSERT_FALSE(input.empty());
        EXPECT_EQ(Attribute(input, "value"), quantity.StartText);
        EXPECT_EQ(TextOf(quantity.LabelName), quantity.Label);
        // The description: the unit as written (hidden from a reader) and as spoken.
        EXPECT_EQ(Attribute(input, "aria-describedby"), quantity.UnitName);
        EXPECT_EQ(FirstAfter(quantity.UnitName, "^<span aria-hidden=\"true\">([^<]*)</span>"), quantity.Unit);
        EXPECT_EQ(FirstAfter(quantity.UnitName,
                             "^<span aria-hidden=\"true\">[^<]*</span><span "
                             "class=\"spoken\">([^<]*)</span>"),
                  quantity.SpokenUnit);
        if (row.Eye == TEye::Both) {
            // Named by its label, which is its row head.
            EXPECT_EQ(Attribute(input, "aria-label"), std::nullopt);
            EXPECT_EQ(Attribute(StartTag(quantity.LabelName), "for"), row.Name);
            EXPECT_EQ(TextOf(quantity.LabelName), AccessibleNameOf(row));
        } else {
            EXPECT_EQ(Attribute(input, "aria-label"), AccessibleNameOf(row));
            // The eye's own row, as a narrow screen shows it: head, field, sign key, unit.
            std::smatch match;
            ASSERT_TRUE(std::regex_search(
                kPage, match,
                std::regex("<label class=\"rowhead\" for=\"" + std::string(row.Name) +
                           "\" aria-hidden=\"true\">([^<]*)</label>\\s*<input [^>]*>\\s*(<button "
                           "[^>]*>[^<]*</button>)?"
                           "\\s*<span class=\"unit\" aria-hidden=\"true\">([^<]*)</span>")));
            EXPECT_EQ(match.str(1), quantity.Label);
            EXPECT_EQ(match.str(3), quantity.Unit);
        }
        const std::string sign = StartTag(std::string("Sign") + row.Name);
        EXPECT_EQ(!sign.empty(), quantity.Signed);
        if (!sign.empty()) {
            EXPECT_EQ(Attribute(sign, "aria-label"), "± " + AccessibleNameOf(row));
        }
    }
}

TEST(PageTexts, KindsAsTheirRows) {
    for (const TKindName& kind : kKinds) {
        SCOPED_TRACE(kind.Name);
        EXPECT_EQ(Attribute(StartTag(kind.Name), "value"), std::to_string(kind.Number));
        const std::string caption = FirstAfter(kind.Name, "^ ([^<(]*)");
        EXPECT_EQ(caption.substr(0, caption.find_last_not_of(' ') + 1), kind.Caption);
    }
}

TEST(PageTexts, ResultsAsTheFormStarts) {
    const TCalculatorForm form;
    for (const TResultName& result : kResults) {
        SCOPED_TRACE(result.Name);
        EXPECT_EQ(Attribute(StartTag(result.Name), "class"), "result");
        EXPECT_EQ(TextOf(result.Name), form.View().Result.*result.Text);
    }
}

TEST(PageTexts, TheProgramsTexts) {
    EXPECT_EQ(TextOf("NotCalculated"), texts::kNotCalculated);
    EXPECT_EQ(TextOf("Label3"), maker::kCompany);
    EXPECT_EQ(TextOf("IntroLabel5"), maker::kCompany);
    EXPECT_EQ(TextOf("AboutLabel5"), maker::kCompany);
    EXPECT_EQ(TextOf("StatusPanel0"), maker::kCompanyInStatusBar);
}

// The splash and the information window show the maker's data and the version at the first
// paint, as the desktop's windows do; the splash lasts as long as the desktop's.
TEST(PageTexts, TheMakersDataAndTheSplash) {
    const std::string telephone = std::string(texts::kTelephoneBefore) + maker::kTelephone;
    const std::string fax = std::string(texts::kFaxBefore) + maker::kFax;
    const struct {
        const char* Id;
        std::string Text;
    } rows[] = {
        {"IntroLVersionNr", maker::kVersion},
        {"IntroLCopyright", maker::kCopyright},
        {"IntroLabel3", maker::kWebsite},
        {"AboutLVersionNr", maker::kVersion},
        {"AboutLCopyright", maker::kCopyright},
        {"AboutLabel1", maker::kStreet},
        {"AboutLabel6", maker::kPostalCodeTown},
        {"AboutLabel7", telephone},
        {"AboutLabel8", fax},
        {"AboutLabel10", maker::kEmail},
        {"AboutLWebpage", maker::kWebsite},
    };
    for (const auto& row : rows) EXPECT_EQ(TextOf(row.Id), row.Text) << row.Id;
    EXPECT_EQ(Attribute(StartTag("AboutLabel10"), "href"), std::string("mailto:") + maker::kEmail);
    EXPECT_EQ(Attribute(StartTag("AboutLWebpage"), "href"), maker::kWebsite);
    EXPECT_EQ(Attribute(StartTag("FIntro"), "data-milliseconds"), std::to_string(maker::kSplashMilliseconds));
}

}  // namespace
}  // namespace form
