#pragma once
// The program's texts with parts to fill in: %1 to %9 stand for the parts, in their order.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/Maker.h"
#include "texts/Texts.h"

namespace form {

/** `text` with %1 to %9 replaced by `parts`, in one pass, appended to `out`: a part that holds
    "%2" itself (a value the user typed, a file's name) is written as it stands. A mark without its
    part stays. */
inline void AppendWithParts(std::string& out, std::string_view text,
                            std::initializer_list<std::string_view> parts) {
    std::size_t size = out.size() + text.size();
    for (const std::string_view part : parts) size += part.size();
    if (size > out.capacity()) out.reserve(size);
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('%', from)) != std::string_view::npos;) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        const auto mark = static_cast<std::size_t>(next - '1');
        if (next < '1' || next > '9' || mark >= parts.size()) {
            out.append(text, from, at + 1 - from);
            from = at + 1;
            continue;
        }
        out.append(text, from, at - from);
        out.append(parts.begin()[mark]);
        from = at + 2;
    }
    out.append(text, from);
}

/** `text` with %1 to %9 replaced by `parts`, as AppendWithParts writes it. */
inline std::string WithParts(std::string_view text, std::initializer_list<std::string_view> parts) {
    std::string out;
    AppendWithParts(out, text, parts);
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
