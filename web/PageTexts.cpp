// Writes the page from its template: each {{key}} becomes the text that the form's tables give
// (form/Fields.h, texts/), so the page's first paint shows the fields' row heads, names, units and
// start texts, the maker's data and the program's version before its core has started. Built and run in the
// desktop build; the page's build takes the result. A key the tables do not know stops the build.
//
//   pk_page_texts web/index.html build/page/index.html
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "form/Fields.h"
#include "texts/Maker.h"
#include "texts/Texts.h"

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::map<std::string, std::string> Keys() {
    std::map<std::string, std::string> keys;
    for (const form::TFieldName& row : form::kFields) {
        const form::TQuantity& quantity = *row.Quantity;
        keys[std::string(row.Name) + ".value"] = quantity.StartText;
        keys[std::string(row.Name) + ".name"] = form::AccessibleNameOf(row);
        keys[quantity.LabelName] = quantity.Label;
        keys[std::string(quantity.UnitName) + ".unit"] = quantity.Unit;
        keys[std::string(quantity.UnitName) + ".spoken"] = quantity.SpokenUnit;
    }
    keys["company"] = maker::kCompany;
    keys["version"] = maker::kVersion;
    keys["copyright"] = maker::kCopyright;
    keys["street"] = maker::kStreet;
    keys["postalCodeTown"] = maker::kPostalCodeTown;
    keys["telephoneLine"] = std::string(texts::kTelephoneBefore) + maker::kTelephone;
    keys["faxLine"] = std::string(texts::kFaxBefore) + maker::kFax;
    keys["email"] = maker::kEmail;
    keys["website"] = maker::kWebsite;
    keys["splashMilliseconds"] = std::to_string(maker::kSplashMilliseconds);
    keys["companyInStatusBar"] = maker::kCompanyInStatusBar;
    keys["notCalculated"] = texts::kNotCalculated;
    return keys;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pk_page_texts TEMPLATE PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream read;
    read << in.rdbuf();
    if (!in) {
        std::cerr << "pk_page_texts: cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string page = read.str();
    const std::map<std::string, std::string> keys = Keys();
    std::string out;
    std::size_t at = 0;
    for (std::size_t open; (open = page.find("{{", at)) != std::string::npos;) {
        const std::size_t close = page.find("}}", open);
        const std::string key = page.substr(open + 2, close == std::string::npos ? 0 : close - open - 2);
        const auto known = keys.find(key);
        if (close == std::string::npos || known == keys.end()) {
            std::cerr << "pk_page_texts: " << argv[1] << ": unknown key {{" << key << "}}\n";
            return 1;
        }
        out += page.substr(at, open - at) + Escaped(known->second);
        at = close + 2;
    }
    out += page.substr(at);
    std::ofstream file(argv[2], std::ios::binary);
    file << out;
    return file.good() ? 0 : 1;
}
