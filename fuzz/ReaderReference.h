#pragma once
// Plain readings of the texts the program takes from outside (a link, a text handed over), written
// again from the rules in form/Link.h and form/HandOver.h, for the fuzz targets to compare the
// form's readers with: names and messages spelled out here, not taken from the form's tables.

#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "form/HandOver.h"
#include "form/Link.h"
#include "texts/Texts.h"

namespace ref {

inline constexpr std::string_view kLinkNames[9] = {"od.sph", "od.cyl", "od.ax",  "od.add", "os.sph",
                                                   "os.cyl", "os.ax",  "os.add", "depth"};
inline constexpr std::string_view kKindNames[3] = {"standard", "opposite", "both"};
inline constexpr calc::TSlabOffKind kKindOf[3] = {calc::skStandard, calc::skOpposite, calc::skBoth};
inline constexpr std::size_t kLinkLongest = 400;
inline constexpr std::size_t kHandOverLongest = 16384;

/** The member of the field texts that a link name stands for. */
inline std::string& Member(form::TPrescriptionTexts& t, std::string_view linkName) {
    if (linkName == "depth") return t.ReadingDepth;
    form::TEyePrescriptionTexts& eye = linkName.starts_with("od.") ? t.OD : t.OS;
    const std::string_view what = linkName.substr(3);
    if (what == "sph") return eye.Sphere;
    if (what == "cyl") return eye.Cylinder;
    if (what == "ax") return eye.Axis;
    return eye.Addition;
}

/** A message with its one part put in at "%1". */
inline std::string Message(std::string_view text, std::string_view part) {
    std::string out(text);
    const std::size_t at = out.find("%1");
    if (at != std::string::npos) out.replace(at, 2, part);
    return out;
}

/** Percent escapes undone; none when a '%' is not followed by two hexadecimal digits. */
inline std::optional<std::string> Unescaped(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '%') {
            out.push_back(s[i++]);
            continue;
        }
        if (s.size() - i < 3) return std::nullopt;
        const char hex[3] = {s[i + 1], s[i + 2], '\0'};
        if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
            !std::isxdigit(static_cast<unsigned char>(hex[1])))
            return std::nullopt;
        out.push_back(static_cast<char>(std::strtol(hex, nullptr, 16)));
        i += 3;
    }
    return out;
}

inline form::TLinkReading LinkFailed(const char* text, std::string_view part) {
    return {std::nullopt, Message(text, part)};
}

/** A link read: every part "name=value" once, the nine names required, "kind" optional. */
inline form::TLinkReading ReadLink(std::string_view text) {
    if (!text.empty() && text.front() == '#') text = text.substr(1);
    if (text.size() > kLinkLongest) return LinkFailed(texts::kLinkTooLong, std::to_string(kLinkLongest));
    std::map<std::string, std::string, std::less<>> given;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = start;
        while (stop < text.size() && text[stop] != '&') ++stop;
        const std::string_view part = text.substr(start, stop - start);
        start = stop + 1;
        if (part.empty()) continue;
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos) return LinkFailed(texts::kLinkPartUnreadable, part);
        const auto name = Unescaped(part.substr(0, equals));
        const auto value = Unescaped(part.substr(equals + 1));
        if (!name || !value || given.count(*name)) return LinkFailed(texts::kLinkPartUnreadable, part);
        bool known = *name == "kind";
        if (known) {
            known = false;
            for (const std::string_view kind : kKindNames) known = known || *value == kind;
        } else {
            for (const std::string_view n : kLinkNames) known = known || *name == n;
        }
        if (!known) return LinkFailed(texts::kLinkPartUnreadable, part);
        given[*name] = *value;
    }
    form::TLink link;
    for (const std::string_view name : kLinkNames) {
        const auto it = given.find(name);
        if (it == given.end()) return LinkFailed(texts::kLinkFieldMissing, name);
        Member(link.Values, name) = it->second;
    }
    if (const auto it = given.find("kind"); it != given.end())
        for (std::size_t k = 0; k < 3; ++k)
            if (it->second == kKindNames[k]) link.Kind = kKindOf[k];
    return {link, ""};
}

/** White space and the lens-data message frame (FS, GS, RS). */
inline bool IsBlank(char c) {
    return c != '\0' && std::string_view(" \t\r\n\x1c\x1d\x1e").find(c) != std::string_view::npos;
}

inline std::string_view Trim(std::string_view s) {
    std::size_t first = 0, last = s.size();
    while (first < last && IsBlank(s[first])) ++first;
    while (last > first && IsBlank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

/** A text handed over: a link when it begins with '#' or with a link's name (or "kind") and '=',
    else lens-data records; see form/HandOver.h. */
inline form::THandOverReading ReadHandOver(std::string_view text) {
    form::THandOverReading out;
    if (text.size() > kHandOverLongest) {
        out.Error = Message(texts::kHandOverTooLong, std::to_string(kHandOverLongest));
        return out;
    }
    text = Trim(text);
    bool link = !text.empty() && text.front() == '#';
    if (const std::size_t equals = text.find('='); !link && equals != std::string_view::npos) {
        const std::string_view name = text.substr(0, equals);
        link = name == "kind";
        for (const std::string_view n : kLinkNames) link = link || name == n;
    }
    if (link) {
        out.Kind = form::THandOverKind::Link;
        form::TLinkReading reading = ReadLink(text);
        if (!reading.Link) {
            out.Error = reading.Error;
            return out;
        }
        out.Prescription = reading.Link;
        out.Given.fill(true);
        return out;
    }

    // The records: a label (a capital, then capitals and digits), '=', the right eye's value, ';',
    // the left eye's. The four the window has fields for, with their link names.
    struct TRecord {
        std::string_view Label, Right, Left;
    };
    static constexpr TRecord kRecords[4] = {{"SPH", "od.sph", "os.sph"},
                                            {"CYL", "od.cyl", "os.cyl"},
                                            {"AX", "od.ax", "os.ax"},
                                            {"ADD", "od.add", "os.add"}};
    const auto position = [](std::string_view linkName) {
        std::size_t i = 0;
        while (kLinkNames[i] != linkName) ++i;
        return i;
    };
    form::TLink values;
    bool seen[4] = {};
    bool anyRecord = false;
    std::optional<std::string> unreadable;
    std::istringstream lines{std::string(text)};
    for (std::string whole; std::getline(lines, whole, '\n');) {
        const std::string_view line = Trim(whole);
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        bool label = equals != std::string_view::npos && equals > 0 && line[0] >= 'A' && line[0] <= 'Z';
        for (std::size_t i = 0; label && i < equals; ++i)
            label = std::isupper(static_cast<unsigned char>(line[i])) ||
                    std::isdigit(static_cast<unsigned char>(line[i]));
        if (!label) {
            if (!unreadable) unreadable = std::string(line);
            continue;
        }
        for (std::size_t r = 0; r < 4; ++r) {
            if (line.substr(0, equals) != kRecords[r].Label) continue;
            anyRecord = true;
            if (seen[r] && !unreadable) unreadable = std::string(line);
            seen[r] = true;
            const std::string_view rest = line.substr(equals + 1);
            const std::size_t semicolon = rest.find(';');
            const std::string_view right = Trim(rest.substr(0, semicolon));
            const std::string_view left =
                semicolon == std::string_view::npos ? std::string_view() : Trim(rest.substr(semicolon + 1));
            if (left.find(';') != std::string_view::npos && !unreadable) unreadable = std::string(line);
            for (const auto& [name, value] :
                 {std::pair{kRecords[r].Right, right}, std::pair{kRecords[r].Left, left}}) {
                if (value.empty() || value == "?") continue;
                Member(values.Values, name) = std::string(value);
                out.Given[position(name)] = true;
            }
        }
    }
    if (!anyRecord) {
        out.Error = texts::kHandOverNotAPrescription;
        return out;
    }
    out.Kind = form::THandOverKind::LensData;
    if (unreadable) {
        out.Error = Message(texts::kHandOverRecordUnreadable, *unreadable);
        return out;
    }
    for (const TRecord& record : kRecords) {
        if (!out.Given[position(record.Right)] || !out.Given[position(record.Left)]) {
            out.Error = Message(texts::kHandOverRecordMissing, record.Label);
            return out;
        }
    }
    out.Prescription = values;
    return out;
}

/** The same values, kind and message: two readings of one text agree. */
inline bool SameLink(const std::optional<form::TLink>& a, const std::optional<form::TLink>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->Kind != b->Kind) return false;
    form::TPrescriptionTexts x = a->Values, y = b->Values;
    for (const std::string_view name : kLinkNames)
        if (Member(x, name) != Member(y, name)) return false;
    return true;
}

}  // namespace ref
