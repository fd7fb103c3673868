// The page's binding of the calculator form: the JavaScript module passes the page's events in
// through these C functions and shows what comes back. The settings come in as one JSON object;
// every answer is one JSON text (read with JSON.parse, never evaluated): what to do once, and the
// form's view afterwards, or {"error": ...} for a call the form cannot take (an unknown field's
// name, a setting it does not know), which the page raises as an error.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Documents.h"
#include "form/CalculatorForm.h"
#include "form/HandOver.h"
#include "form/Fields.h"
#include "texts/Maker.h"
#include "texts/Texts.h"

namespace {

std::unique_ptr<form::TCalculatorForm> theForm;
std::string lastAnswer;  // the text handed to the page; valid until the next call

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

/** Adds `"name":` to an object under construction, with a comma before all but the first. */
void Key(std::string& out, std::string_view name) {
    if (out.back() != '{') out += ',';
    AppendQuoted(out, name);
    out += ':';
}

void Member(std::string& out, std::string_view name, std::string_view text) {
    Key(out, name);
    AppendQuoted(out, text);
}

void Flag(std::string& out, std::string_view name, bool value) {
    Key(out, name);
    out += value ? "true" : "false";
}

/** The view in the names of the controls: fields by edit-box name, results by label name. */
void AppendView(std::string& out, const form::TFormView& view) {
    out += '{';
    Key(out, "fields");
    out += '{';
    for (const form::TFieldName& field : form::kFields)
        Member(out, field.Name, form::FieldOf(view.Fields, field.Field));
    out += '}';
    Key(out, "kind");
    out += std::to_string(static_cast<int>(view.Kind));
    Member(out, "LSlabOD", view.Result.PrismOD);
    Member(out, "LSlabOS", view.Result.PrismOS);
    Member(out, "LBaseOD", view.Result.BaseOD);
    Member(out, "LBaseOS", view.Result.BaseOS);
    Member(out, "LCommentaar", view.Result.Comment);
    Flag(out, "current", view.ResultIsCurrent);
    Member(out, "date", view.Date);
    Member(out, "time", view.Time);
    Member(out, "separator", view.DecimalSeparator);
    Key(out, "notes");
    out += '{';
    for (std::size_t i = 0; i < form::kFields.size(); ++i) Member(out, form::kFields[i].Name, view.Notes[i]);
    out += '}';
    out += '}';
}

const char* Answer(const form::TAnswer& answer) {
    std::string& out = lastAnswer;
    out = "{";
    Flag(out, "fieldsRewritten", answer.FieldsRewritten);
    Flag(out, "print", answer.Print);
    if (answer.Message) {
        Key(out, "message");
        out += '{';
        const bool report = answer.Message->Kind == form::TMessageKind::ErrorReport;
        Member(out, "kind", report ? "error" : "information");
        Member(out, "title", answer.Message->Title);
        Member(out, "text", answer.Message->Text);
        out += '}';
    }
    if (answer.Focus) Member(out, "focus", form::NameOf(*answer.Focus));
    if (answer.Selection) {
        Key(out, "selection");
        out +=
            "[" + std::to_string(answer.Selection->Start) + "," + std::to_string(answer.Selection->End) + "]";
    }
    if (answer.Announcement) Member(out, "announcement", *answer.Announcement);
    if (answer.NoteAnnouncement) Member(out, "noteAnnouncement", *answer.NoteAnnouncement);
    if (answer.Clipboard) Member(out, "clipboard", *answer.Clipboard);
    Key(out, "view");
    AppendView(out, theForm->View());
    out += '}';
    return out.c_str();
}

const char* Error(std::string_view text) {
    std::string& out = lastAnswer;
    out = "{";
    Member(out, "error", text);
    out += '}';
    return out.c_str();
}

// -- the settings object --------------------------------------------------------------------------

/** Reads one JSON object whose members are strings (the page's settings), member by member. */
class TSettingsReader {
public:
    explicit TSettingsReader(std::string_view json) : text(json) {}

    /** Calls `member(name, value)` for each member, in their order, while it returns true.
        False, with the reason in `error`, for anything but an object of strings. */
    template <typename OnMember>
    bool Read(OnMember member) {
        Blanks();
        if (!Take('{')) return Fail("the settings are not a JSON object");
        Blanks();
        if (Take('}')) return End();
        for (;;) {
            std::string name, value;
            Blanks();
            if (!String(name)) return Fail("a setting's name is not a string");
            Blanks();
            if (!Take(':')) return Fail("no ':' after the setting \"" + name + "\"");
            Blanks();
            if (!String(value)) return Fail("the setting \"" + name + "\" is not a string");
            if (!member(name, value)) return false;
            Blanks();
            if (Take('}')) return End();
            if (!Take(',')) return Fail("no ',' or '}' after the setting \"" + name + "\"");
        }
    }

    std::string error;

private:
    std::string_view text;
    std::size_t at = 0;

    bool Fail(std::string reason) {
        if (error.empty()) error = std::move(reason);
        return false;
    }
    bool End() {
        Blanks();
        return at == text.size() || Fail("text after the settings object");
    }
    void Blanks() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
    }
    bool Take(char c) {
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    }
    std::optional<std::uint32_t> Hex4() {
        if (at + 4 > text.size()) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[at++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return std::nullopt;
        }
        return v;
    }
    static void AppendUtf8(std::string& out, std::uint32_t cp) {
        const auto byte = [&out](std::uint32_t b) { out += static_cast<char>(b); };
        if (cp < 0x80) {
            byte(cp);
        } else if (cp < 0x800) {
            byte(0xC0 | (cp >> 6));
            byte(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            byte(0xE0 | (cp >> 12));
            byte(0x80 | ((cp >> 6) & 0x3F));
            byte(0x80 | (cp & 0x3F));
        } else {
            byte(0xF0 | (cp >> 18));
            byte(0x80 | ((cp >> 12) & 0x3F));
            byte(0x80 | ((cp >> 6) & 0x3F));
            byte(0x80 | (cp & 0x3F));
        }
    }
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (at < text.size()) {
            const char c = text[at++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at >= text.size()) return false;
            switch (text[at++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    auto cp = Hex4();
                    if (!cp || (*cp >= 0xDC00 && *cp <= 0xDFFF)) return false;
                    if (*cp >= 0xD800 && *cp < 0xDC00) {  // a pair of surrogates: one character
                        if (!Take('\\') || !Take('u')) return false;
                        const auto low = Hex4();
                        if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
                        cp = 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00);
                    }
                    AppendUtf8(out, *cp);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }
};

/** The regional settings from the page's settings object: "decimal" (the browser language's own
    separator), "date" and "time" (its short date and long time patterns in Qt's letters, read by
    the same rules as the desktop's), "am" and "pm" (the texts of the 12-hour clock). A member
    left out keeps its default; an unknown one is an error. */
std::optional<form::TRegionalSettings> SettingsOf(std::string_view json, std::string& error) {
    form::TRegionalSettings settings;
    std::string decimal;
    TSettingsReader reader(json);
    const bool read = reader.Read([&](const std::string& name, const std::string& value) {
        if (name == "decimal") decimal = value;
        else if (name == "date") settings.ShortDateFormat = value.empty() ? settings.ShortDateFormat : value;
        else if (name == "time") form::ApplyTimePattern(settings, value);
        else if (name == "am") settings.AmText = value;
        else if (name == "pm") settings.PmText = value;
        else {
            reader.error = "unknown setting \"" + name + "\"";
            return false;
        }
        return true;
    });
    if (!read) {
        error = reader.error;
        return std::nullopt;
    }
    // A browser has no C library setting of its own: a separator other than a comma or a point
    // (the Arabic one) gives the point.
    settings.DecimalSeparator = form::TypableDecimalSeparator(decimal, "");
    return settings;
}

/** The field a name stands for; none, with the error answer's text, for a name that is no field's. */
std::optional<form::TField> FieldCalled(const char* name, std::string& error) {
    const auto field = form::FieldNamed(name);
    if (!field) error = std::string("unknown field \"") + name + "\"";
    return field;
}

}  // namespace

extern "C" {

/** Starts the form with the browser's regional settings, one JSON object (see SettingsOf). */
EMSCRIPTEN_KEEPALIVE const char* pk_start(const char* settingsJson) {
    std::string error;
    const auto settings = SettingsOf(settingsJson, error);
    if (!settings) return Error(error);
    theForm = std::make_unique<form::TCalculatorForm>(*settings);
    return Answer({});
}

EMSCRIPTEN_KEEPALIVE const char* pk_field_edited(const char* name, const char* text) {
    std::string error;
    const auto field = FieldCalled(name, error);
    return field ? Answer(theForm->FieldEdited(*field, text)) : Error(error);
}

EMSCRIPTEN_KEEPALIVE const char* pk_field_left(const char* name) {
    std::string error;
    const auto field = FieldCalled(name, error);
    return field ? Answer(theForm->FieldLeft(*field)) : Error(error);
}

/** The sign key beside the field NAME, whose selection ran from START to END (UTF-16 units). */
EMSCRIPTEN_KEEPALIVE const char* pk_sign_toggled(const char* name, int start, int end) {
    std::string error;
    const auto field = FieldCalled(name, error);
    if (!field) return Error(error);
    if (start < 0 || end < start)
        return Error("no selection from " + std::to_string(start) + " to " + std::to_string(end));
    return Answer(theForm->SignToggled(
        *field, form::TSelection{static_cast<std::size_t>(start), static_cast<std::size_t>(end)}));
}

EMSCRIPTEN_KEEPALIVE const char* pk_field_key_press(int key) {
    return Answer(key == '\r' ? theForm->EnterPressed() : form::TAnswer{});
}

EMSCRIPTEN_KEEPALIVE const char* pk_kind_chosen(int kind) {
    if (kind < 0 || kind > static_cast<int>(calc::skBoth))
        return Error("unknown kind " + std::to_string(kind));
    return Answer(theForm->KindChosen(static_cast<calc::TSlabOffKind>(kind)));
}

EMSCRIPTEN_KEEPALIVE const char* pk_calculate() { return Answer(theForm->Calculate()); }
EMSCRIPTEN_KEEPALIVE const char* pk_clear() { return Answer(theForm->Clear()); }
EMSCRIPTEN_KEEPALIVE const char* pk_before_printing() { return Answer(theForm->BeforePrinting()); }
EMSCRIPTEN_KEEPALIVE const char* pk_copy_advice() { return Answer(theForm->CopyAdvice()); }
EMSCRIPTEN_KEEPALIVE const char* pk_message_closed() { return Answer(theForm->MessageClosed()); }

/** A prescription in the page's address, the text after '#' (see form/Link.h). */
EMSCRIPTEN_KEEPALIVE const char* pk_link_opened(const char* link) {
    return Answer(theForm->LinkOpened(link));
}

/** A text pasted or dropped (see form/HandOver.h). */
EMSCRIPTEN_KEEPALIVE const char* pk_text_handed_over(const char* text) {
    return Answer(theForm->TextHandedOver(text));
}

/** Whether TEXT is a prescription to hand over ("link", "lensData") or ordinary text ("none"). */
EMSCRIPTEN_KEEPALIVE const char* pk_hand_over_kind(const char* text) {
    const form::THandOverKind kind = form::ReadHandOver(text).Kind;
    std::string& out = lastAnswer;
    out = "{";
    Member(out, "kind",
           kind == form::THandOverKind::Link       ? "link"
           : kind == form::THandOverKind::LensData ? "lensData"
                                                   : "none");
    out += '}';
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pk_tick(int year, int month, int day, int dayOfWeek, int hour, int minute,
                                         int second) {
    theForm->Tick({year, month, day, dayOfWeek, hour, minute, second});
    return Answer({});
}

/** The maker's data and the messages the page shows itself, from the program's one place. */
EMSCRIPTEN_KEEPALIVE const char* pk_texts() {
    std::string& out = lastAnswer;
    out = "{";
    Member(out, "programName", maker::kProgramName);
    Member(out, "version", maker::kVersion);
    Member(out, "company", maker::kCompany);
    Member(out, "street", maker::kStreet);
    Member(out, "postalCodeTown", maker::kPostalCodeTown);
    Member(out, "telephone", maker::kTelephone);
    Member(out, "fax", maker::kFax);
    Member(out, "email", maker::kEmail);
    Member(out, "website", maker::kWebsite);
    Member(out, "copyright", maker::kCopyright);
    Member(out, "pdfReaderHost", maker::kPdfReaderHost);
    Member(out, "priceListFile", maker::kPriceListFile);
    Member(out, "informationTitle", texts::kInformationTitle);
    Member(out, "websiteFailed", texts::kWebsiteFailed);
    Member(out, "mailFailed", texts::kMailFailed);
    Member(out, "documentMissing", texts::kDocumentMissing);
    Member(out, "documentNotOpened", texts::kDocumentNotOpened);
    Member(out, "telephoneBefore", texts::kTelephoneBefore);
    Member(out, "faxBefore", texts::kFaxBefore);
    Key(out, "handOverMaxLength");
    out += std::to_string(form::kHandOverMaxLength);
    Key(out, "documents");
    out += '{';
    for (const documents::TDocument& document : documents::kAll) Member(out, document.Key, document.File);
    out += '}';
    out += '}';
    return out.c_str();
}

}  // extern "C"
