#pragma once
// The program's texts with parts to fill in: %1 to %9 stand for the parts, in their order.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/Maker.h"
#include "texts/Texts.h"

namespace form {

/** `text` with %1 to %9 replaced by `parts`, in one pass: a part that holds "%2" itself (a value
    the user typed, a file's name) is written as it stands. A mark without its part stays. */
inline std::string WithParts(std::string_view text, std::initializer_list<std::string_view> parts) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const auto mark = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && mark < parts.size()) {
            out += parts.begin()[mark];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

/** A document that is not in the program's folder: its file name and the folder, as the user
    knows it ("Kan het bestand "slab-off.pdf" niet vinden in de folder /usr/lib/prismakompas/"). */
inline std::string DocumentMissingMessage(std::string_view fileName, std::string_view folder) {
    return WithParts(texts::kDocumentMissing, {fileName}) + std::string(folder);
}

/** A document that no program opened: its file name, and where a PDF reader is found. */
inline std::string DocumentNotOpenedMessage(std::string_view fileName) {
    return WithParts(texts::kDocumentNotOpened, {fileName}) + maker::kPdfReaderHost;
}

}  // namespace form
