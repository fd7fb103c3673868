#include "form/HandOver.h"

#include <string>
#include <utility>

#include "form/MessageText.h"
#include "texts/Texts.h"

namespace form {

namespace {

// The lens-data records the window has fields for, and the fields of the right and the left eye.
struct TRecord {
    std::string_view Label;
    TField Right, Left;
};
constexpr std::array<TRecord, 4> kRecords = {{
    {"SPH", TField::SphereOD, TField::SphereOS},
    {"CYL", TField::CylinderOD, TField::CylinderOS},
    {"AX", TField::AxisOD, TField::AxisOS},
    {"ADD", TField::AdditionOD, TField::AdditionOS},
}};

/** White space, and the standard's control characters that frame a message (FS, GS, RS). */
bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x1c' || c == '\x1d' || c == '\x1e';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    return text;
}

/** A record's label: capitals and digits, beginning with a capital. */
bool IsLabel(std::string_view label) {
    if (label.empty() || label.front() < 'A' || label.front() > 'Z') return false;
    for (const char c : label)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

/** Whether `text` begins as a link does: '#', or a link's name (or "kind") and '='. */
bool LooksLikeLink(std::string_view text) {
    if (text.starts_with('#')) return true;
    const std::string_view name = text.substr(0, text.find_first_of("=&"));
    if (name.size() == text.size() || text[name.size()] != '=') return false;
    if (name == "kind") return true;
    for (const TFieldName& field : kFields)
        if (name == field.LinkName) return true;
    return false;
}

THandOverReading ReadLensData(std::string_view text) {
    THandOverReading reading;
    TLink link;
    std::array<bool, kRecords.size()> seen{};
    bool anyRecord = false;
    std::string unreadable;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || !IsLabel(line.substr(0, equals))) {
            if (unreadable.empty()) unreadable = line;
            continue;
        }
        const std::string_view label = line.substr(0, equals);
        for (std::size_t r = 0; r < kRecords.size(); ++r) {
            if (label != kRecords[r].Label) continue;
            anyRecord = true;
            if (seen[r] && unreadable.empty()) unreadable = line;  // twice: which one holds?
            seen[r] = true;
            const std::string_view values = line.substr(equals + 1);
            const std::size_t semicolon = values.find(';');
            const std::string_view right = Trimmed(values.substr(0, semicolon));
            const std::string_view left = semicolon == std::string_view::npos
                                              ? std::string_view()
                                              : Trimmed(values.substr(semicolon + 1));
            if (left.find(';') != std::string_view::npos && unreadable.empty()) unreadable = line;
            const std::pair<TField, std::string_view> sides[] = {{kRecords[r].Right, right},
                                                                 {kRecords[r].Left, left}};
            for (const auto& [field, value] : sides) {
                if (value.empty() || value == "?") continue;  // unknown: as none
                FieldOf(link.Values, field) = std::string(value);
                reading.Given[PositionOf(field)] = true;
            }
        }
    }
    if (!anyRecord) {
        reading.Error = texts::kHandOverNotAPrescription;
        return reading;
    }
    reading.Kind = THandOverKind::LensData;
    if (!unreadable.empty()) {
        reading.Error = WithParts(texts::kHandOverRecordUnreadable, {unreadable});
        return reading;
    }
    // A missing value is named by its record, in the window's order.
    for (const TRecord& record : kRecords) {
        if (!reading.Given[PositionOf(record.Right)] || !reading.Given[PositionOf(record.Left)]) {
            reading.Error = WithParts(texts::kHandOverRecordMissing, {record.Label});
            return reading;
        }
    }
    reading.Prescription = std::move(link);
    return reading;
}

}  // namespace

THandOverReading ReadHandOver(std::string_view text) {
    THandOverReading reading;
    if (text.size() > kHandOverMaxLength) {
        reading.Error = WithParts(texts::kHandOverTooLong, {std::to_string(kHandOverMaxLength)});
        return reading;
    }
    text = Trimmed(text);
    if (LooksLikeLink(text)) {
        reading.Kind = THandOverKind::Link;
        TLinkReading link = ReadLink(text);
        if (!link.Link) {
            reading.Error = std::move(link.Error);
            return reading;
        }
        reading.Prescription = std::move(link.Link);
        reading.Given.fill(true);
        return reading;
    }
    return ReadLensData(text);
}

}  // namespace form
