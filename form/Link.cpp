#include "form/Link.h"

#include <array>
#include <utility>

#include "form/MessageText.h"
#include "texts/Texts.h"

namespace form {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/** `text` with its %XX sequences decoded; none when one is not two hexadecimal digits. */
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

TLinkReading Failed(const char* text, std::string_view part) {
    return {std::nullopt, WithParts(text, {part})};
}

}  // namespace

TLinkReading ReadLink(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() > kLinkMaxLength) return Failed(texts::kLinkTooLong, std::to_string(kLinkMaxLength));
    TLink link;
    std::array<bool, kFields.size()> seen{};
    bool kindSeen = false;
    while (!text.empty()) {
        const std::size_t end = text.find('&');
        const std::string_view part = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (part.empty()) continue;  // "&&", or a '&' at either end
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) return Failed(texts::kLinkPartUnreadable, part);
        const auto name = PercentDecoded(part.substr(0, equals));
        const auto value = PercentDecoded(part.substr(equals + 1));
        if (!name || !value) return Failed(texts::kLinkPartUnreadable, part);
        if (*name == "kind") {
            if (kindSeen) return Failed(texts::kLinkPartUnreadable, part);
            kindSeen = true;
            bool known = false;
            for (const TKindName& kind : kKinds) {
                if (*value != kind.LinkName) continue;
                link.Kind = kind.Kind;
                known = true;
            }
            if (!known) return Failed(texts::kLinkPartUnreadable, part);
            continue;
        }
        bool known = false;
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (*name != kFields[i].LinkName) continue;
            if (seen[i]) return Failed(texts::kLinkPartUnreadable, part);  // twice: which one holds?
            seen[i] = true;
            FieldOf(link.Values, kFields[i].Field) = *value;
            known = true;
        }
        if (!known) return Failed(texts::kLinkPartUnreadable, part);
    }
    // A missing one is named in the window's order.
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (!seen[i]) return Failed(texts::kLinkFieldMissing, kFields[i].LinkName);
    return {link, ""};
}

}  // namespace form
