// The page's binding of the calculator form (embind): the JavaScript module makes one Form with
// the browser's regional settings (one object) and passes the page's events in; every event
// answers with one object: what to do once, and what of the window changed. A member is there
// only when the answer has it (no "message" without a message, no "notes" when no note changed).
// A call the form cannot take (an unknown field's name, a setting it does not know, a kind it
// has not) throws an Error that names it.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Documents.h"
#include "form/CalculatorForm.h"
#include "form/Fields.h"
#include "form/HandOver.h"
#include "form/Link.h"
#include "form/MessageText.h"
#include "texts/Maker.h"
#include "texts/Texts.h"

// Sets members that are texts, of one object or several, in one step: `utf8` holds the texts one
// after the other, and `parts` for each the object's handle, the member name's handle and the
// text's length in UTF-16 code units. One decoding for all of them, one crossing into JavaScript.
// clang-format off
EM_JS(void, pk_set_texts, (const char* utf8, int bytes, const int* parts, int count), {
    // (The glue's decoder on the bytes as they stand: UTF8ToString would first look for a null
    // character in them, byte by byte.)
    const all = UTF8Decoder ? UTF8Decoder.decode(HEAPU8.subarray(utf8, utf8 + bytes)) : UTF8ToString(utf8, bytes);
    let at = 0;
    for (let i = 0; i < count; ++i) {
        const part = (parts >> 2) + 3 * i;
        const length = HEAP32[part + 2];
        Emval.toValue(HEAP32[part])[Emval.toValue(HEAP32[part + 1])] = all.substring(at, at + length);
        at += length;
    }
});
// clang-format on

namespace {

using emscripten::val;

/** Texts to set as members, in one step (pk_set_texts). For the form's own texts only (the
    results, the sentences spoken), which are whole UTF-8 without a null character. The objects
    and names must live until Set. */
class TTexts {
public:
    void Add(const val& object, const val& name, const std::string& text) {
        int units = 0;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
        }
        utf8 += text;
        parts.insert(parts.end(), {reinterpret_cast<int>(object.as_handle()),
                                   reinterpret_cast<int>(name.as_handle()), units});
    }
    void Set() {
        if (!parts.empty())
            pk_set_texts(utf8.data(), static_cast<int>(utf8.size()), parts.data(),
                         static_cast<int>(parts.size() / 3));
        utf8.clear();
        parts.clear();
    }

private:
    std::string utf8;
    std::vector<int> parts;
};

/** Throws an Error with `text` into the page; the call answers nothing. */
[[noreturn]] void Refuse(const std::string& text) { val::global("Error").new_(val(text)).throw_(); }

template <std::size_t... I>
std::array<val, sizeof...(I)> FieldKeys(std::index_sequence<I...>) {
    return {val(form::kFields[I].Name)...};
}
template <std::size_t... I>
std::array<val, sizeof...(I)> ResultKeys(std::index_sequence<I...>) {
    return {val(form::kResults[I].Name)...};
}
template <std::size_t... I>
std::array<val, sizeof...(I)> KindValues(std::index_sequence<I...>) {
    return {val(form::kKinds[I].LinkName)...};
}

/** The names of the members of an answer, made once: a member is then set in one step. */
struct TKeys {
    val fieldsRewritten{"fieldsRewritten"}, print{"print"}, message{"message"}, kind{"kind"}, title{"title"},
        text{"text"}, focus{"focus"}, selection{"selection"}, announcement{"announcement"},
        noteAnnouncement{"noteAnnouncement"}, clipboard{"clipboard"}, fields{"fields"}, results{"results"},
        current{"current"}, date{"date"}, time{"time"}, separator{"separator"}, notes{"notes"};
    std::array<val, form::kFields.size()> field = FieldKeys(std::make_index_sequence<form::kFields.size()>());
    // The result area's labels, in the window's order (form::kResults).
    std::array<val, form::kResults.size()> result =
        ResultKeys(std::make_index_sequence<form::kResults.size()>());
    // Values of answers, made once as the keys are: the kinds by their names in a link, true, false.
    std::array<val, form::kKinds.size()> kindValue =
        KindValues(std::make_index_sequence<form::kKinds.size()>());
    val yes{true}, no{false};
    const val& Flag(bool value) const { return value ? yes : no; }
    const val& Kind(calc::TSlabOffKind k) const { return kindValue[&form::RowOf(k) - form::kKinds.data()]; }
};

const TKeys& Keys() {
    static const TKeys keys;
    return keys;
}

/** The result area's texts in the window's order (form::kResults). */
std::array<const std::string*, form::kResults.size()> ResultTexts(const form::TResultTexts& r) {
    std::array<const std::string*, form::kResults.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = &(r.*form::kResults[i].Text);
    return out;
}

val Strings(const auto& items, auto text) {
    val list = val::array();
    for (std::size_t i = 0; i < items.size(); ++i) list.set(i, val(text(items[i])));
    return list;
}

/** The UTF-8 of a text as the page holds it (UTF-16); none for a text with a surrogate that is
    not one of a pair, which no character is. */
std::optional<std::string> Utf8Of(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
        if (c >= 0xD800 && c < 0xDC00) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        const auto byte = [&out](char32_t b) { out += static_cast<char>(b); };
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | (c >> 12));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | (c >> 18));
            byte(0x80 | ((c >> 12) & 0x3F));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }
    return out;
}

/** The regional settings from the page's settings object: "decimal" (the browser language's own
    separator), "date" and "time" (its short date and long time patterns in Qt's letters, read by
    the same rules as the desktop's), "am" and "pm" (the texts of the 12-hour clock), each a text.
    A member left out keeps its default; an unknown one, or one that is no text, is refused. */
form::TRegionalSettings SettingsOf(const val& given) {
    if (given.typeOf().as<std::string>() != "object" || given.isNull() || given.isArray())
        Refuse("Form: the settings are no object");
    form::TRegionalSettings settings;
    std::string decimal;
    const val names = val::global("Object").call<val>("keys", given);
    const std::size_t count = names["length"].as<std::size_t>();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = names[i].as<std::string>();
        const val member = given[name];
        const auto text = member.isString() ? Utf8Of(member.as<std::u16string>()) : std::nullopt;
        if (!text) Refuse("Form: the setting \"" + name + "\" is no text");
        const std::string& value = *text;
        if (name == "decimal") decimal = value;
        else if (name == "date") settings.ShortDateFormat = value.empty() ? settings.ShortDateFormat : value;
        else if (name == "time") form::ApplyTimePattern(settings, value);
        else if (name == "am") settings.AmText = value;
        else if (name == "pm") settings.PmText = value;
        else Refuse("Form: unknown setting \"" + name + "\"");
    }
    // A browser has no C library setting of its own: a separator other than a comma or a point
    // (the Arabic one) gives the point.
    settings.DecimalSeparator = form::TypableDecimalSeparator(decimal, "");
    return settings;
}

/** The form as the page holds it: the calculator form, and what the page shows of its view, to
    answer only what an event changed. */
class TPageForm {
public:
    explicit TPageForm(const val& settings) : form(SettingsOf(settings)), shown(form.View()) {}

    val FieldEdited(const std::string& name, const std::string& text) {
        return Answer(form.FieldEdited(FieldCalled("fieldEdited", name), text));
    }
    val FieldLeft(const std::string& name) { return Answer(form.FieldLeft(FieldCalled("fieldLeft", name))); }
    /** The sign key beside the field NAME, whose selection ran from START to END (UTF-16 units). */
    val SignToggled(const std::string& name, int start, int end) {
        const form::TField field = FieldCalled("signToggled", name);
        if (start < 0 || end < start)
            Refuse("signToggled: no selection from " + std::to_string(start) + " to " + std::to_string(end));
        return Answer(form.SignToggled(
            field, form::TSelection{static_cast<std::size_t>(start), static_cast<std::size_t>(end)}));
    }
    val Enter() { return Answer(form.EnterPressed()); }
    /** A kind by its name in a link ("standard", "opposite", "both"). */
    val KindChosen(const std::string& name) {
        for (const form::TKindName& kind : form::kKinds)
            if (name == kind.LinkName) return Answer(form.KindChosen(kind.Kind));
        Refuse("kindChosen: unknown kind \"" + name + "\"");
    }
    val Calculate() { return Answer(form.Calculate()); }
    val Clear() { return Answer(form.Clear()); }
    val BeforePrinting() { return Answer(form.BeforePrinting()); }
    val CopyAdvice() { return Answer(form.CopyAdvice()); }
    val MessageClosed() { return Answer(form.MessageClosed()); }
    /** A prescription in the page's address, the text after '#' (see form/Link.h). */
    val LinkOpened(const std::string& link) { return Answer(form.LinkOpened(link)); }
    /** A text pasted or dropped (see form/HandOver.h). */
    val TextHandedOver(const std::string& text) { return Answer(form.TextHandedOver(text)); }
    /** The clock: {year, month, day, dayOfWeek (1 Monday to 7 Sunday), hour, minute, second}. */
    val Tick(const val& now) {
        const auto part = [&now](const char* name) { return now[name].as<int>(); };
        form.Tick({part("year"), part("month"), part("day"), part("dayOfWeek"), part("hour"), part("minute"),
                   part("second")});
        return Answer({});
    }

    /** The whole view: the nine fields by edit-box name, the kind, the results by label name,
        whether they are current, the date, the time, the separator and the notes by field name. */
    val View() {
        const form::TFormView& view = form.View();
        const TKeys& keys = Keys();
        val out = val::object();
        val fields = val::object();
        val notes = val::object();
        for (std::size_t i = 0; i < form::kFields.size(); ++i) {
            fields.set(keys.field[i], val(form::FieldOf(view.Fields, form::kFields[i].Field)));
            notes.set(keys.field[i], val(view.Notes[i]));
        }
        out.set(keys.fields, fields);
        out.set(keys.kind, keys.Kind(view.Kind));
        const val results = Results(view.Result);
        texts.Set();
        out.set(keys.results, results);
        out.set(keys.current, keys.Flag(view.ResultIsCurrent));
        out.set(keys.date, val(view.Date));
        out.set(keys.time, val(view.Time));
        out.set(keys.separator, val(view.DecimalSeparator));
        out.set(keys.notes, notes);
        shown = view;
        return out;
    }

private:
    form::TCalculatorForm form;
    form::TFormView shown;  // what the page shows

    static form::TField FieldCalled(const char* call, const std::string& name) {
        const auto field = form::FieldNamed(name);
        if (!field) Refuse(std::string(call) + ": unknown field \"" + name + "\"");
        return *field;
    }

    TTexts texts;  // the form's own texts of the answer under way

    /** The result area's texts, by label name (set with the answer's texts). */
    val Results(const form::TResultTexts& result) {
        val out = val::object();
        const auto each = ResultTexts(result);
        for (std::size_t i = 0; i < each.size(); ++i) texts.Add(out, Keys().result[i], *each[i]);
        return out;
    }

    /** One answer: what to do once, then what changed of the view since the page last showed it:
        the fields (all nine, when the form wrote them), the kind, the result texts that changed
        (a calculation that gives the texts shown again answers only that they are current, and
        its spoken sentence), whether they are current, the date, the time and the notes that
        changed. */
    val Answer(const form::TAnswer& answer) {
        const TKeys& keys = Keys();
        const form::TFormView& view = form.View();
        val out = val::object();
        if (answer.FieldsRewritten) {
            out.set(keys.fieldsRewritten, keys.yes);
            val fields = val::object();
            for (std::size_t i = 0; i < form::kFields.size(); ++i)
                fields.set(keys.field[i], val(form::FieldOf(view.Fields, form::kFields[i].Field)));
            out.set(keys.fields, fields);
            shown.Fields = view.Fields;
        }
        if (answer.Print) out.set(keys.print, keys.yes);
        if (answer.Message) {
            val message = val::object();
            const bool report = answer.Message->Kind == form::TMessageKind::ErrorReport;
            message.set(keys.kind, val(report ? "error" : "information"));
            message.set(keys.title, val(answer.Message->Title));
            message.set(keys.text, val(answer.Message->Text));
            out.set(keys.message, message);
        }
        if (answer.Focus) out.set(keys.focus, keys.field[form::PositionOf(*answer.Focus)]);
        if (answer.Selection) {
            val selection = val::array();
            selection.set(0, val(answer.Selection->Start));
            selection.set(1, val(answer.Selection->End));
            out.set(keys.selection, selection);
        }
        if (answer.Announcement) texts.Add(out, keys.announcement, *answer.Announcement);
        if (answer.NoteAnnouncement) texts.Add(out, keys.noteAnnouncement, *answer.NoteAnnouncement);
        if (answer.Clipboard) out.set(keys.clipboard, val(*answer.Clipboard));
        if (view.Kind != shown.Kind) {
            out.set(keys.kind, keys.Kind(view.Kind));
            shown.Kind = view.Kind;
        }
        const auto after = ResultTexts(view.Result), before = ResultTexts(shown.Result);
        val results = val::undefined();
        bool resultChanged = false;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (*after[i] == *before[i]) continue;
            if (!resultChanged) results = val::object();
            resultChanged = true;
            texts.Add(results, keys.result[i], *after[i]);
        }
        if (resultChanged) {
            out.set(keys.results, results);
            shown.Result = view.Result;
        }
        if (view.ResultIsCurrent != shown.ResultIsCurrent) {
            out.set(keys.current, keys.Flag(view.ResultIsCurrent));
            shown.ResultIsCurrent = view.ResultIsCurrent;
        }
        if (view.Date != shown.Date) {
            out.set(keys.date, val(view.Date));
            shown.Date = view.Date;
        }
        if (view.Time != shown.Time) {
            out.set(keys.time, val(view.Time));
            shown.Time = view.Time;
        }
        val notes = val::undefined();
        bool notesChanged = false;
        for (std::size_t i = 0; i < form::kFields.size(); ++i) {
            if (view.Notes[i] == shown.Notes[i]) continue;
            if (!notesChanged) notes = val::object();
            notesChanged = true;
            texts.Add(notes, keys.field[i], view.Notes[i]);
            shown.Notes[i] = view.Notes[i];
        }
        if (notesChanged) out.set(keys.notes, notes);
        texts.Set();  // (while `results` and `notes` hold their objects)
        return out;
    }
};

/** Whether TEXT is a prescription to hand over ("link", "lensData") or ordinary text ("none"). */
std::string HandOverKind(const std::string& text) {
    const form::THandOverKind kind = form::ReadHandOver(text).Kind;
    return kind == form::THandOverKind::Link       ? "link"
           : kind == form::THandOverKind::LensData ? "lensData"
                                                   : "none";
}

/** What the page's commands need of the maker's data and the program's messages, from the
    program's one place (the page's texts are written in when it is built: web/PageTexts.cpp). */
val Texts() {
    val out = val::object();
    const auto text = [&out](const char* name, const char* value) { out.set(name, val(std::string(value))); };
    text("email", maker::kEmail);
    text("website", maker::kWebsite);
    text("informationTitle", texts::kInformationTitle);
    text("websiteFailed", texts::kWebsiteFailed);
    text("pageCannotClose", texts::kPageCannotClose);
    out.set("handOverMaxLength", val(form::kHandOverMaxLength));
    val documents = val::object();
    for (const documents::TDocument& document : documents::kAll)
        documents.set(document.Key, val(std::string(document.File)));
    out.set("documents", documents);
    return out;
}

/** The message when the document FILE is not in the page's folder FOLDER, as the desktop's. */
std::string DocumentMissing(const std::string& file, const std::string& folder) {
    return form::DocumentMissingMessage(file, folder);
}
/** The message when no tab could be opened for the document FILE, as the desktop's when no
    program opened it. */
std::string DocumentNotOpened(const std::string& file) { return form::DocumentNotOpenedMessage(file); }

/** The fields' names (the inputs' ids) in the window's order. */
val FieldNames() {
    return Strings(form::kFields, [](const form::TFieldName& f) { return f.Name; });
}
/** The result area's labels, in the order of the answer's results. */
val ResultNames() {
    return Strings(form::kResults, [](const form::TResultName& result) { return result.Name; });
}
/** The kinds' names, in the window's order (the page's RB1, RB2, RB3). */
val KindNames() {
    return Strings(form::kKinds, [](const form::TKindName& kind) { return kind.LinkName; });
}

}  // namespace

EMSCRIPTEN_BINDINGS(prismakompas) {
    emscripten::class_<TPageForm>("Form")
        .constructor<const val&>()
        .function("fieldEdited", &TPageForm::FieldEdited)
        .function("fieldLeft", &TPageForm::FieldLeft)
        .function("signToggled", &TPageForm::SignToggled)
        .function("enter", &TPageForm::Enter)
        .function("kindChosen", &TPageForm::KindChosen)
        .function("calculate", &TPageForm::Calculate)
        .function("clear", &TPageForm::Clear)
        .function("beforePrinting", &TPageForm::BeforePrinting)
        .function("copyAdvice", &TPageForm::CopyAdvice)
        .function("messageClosed", &TPageForm::MessageClosed)
        .function("linkOpened", &TPageForm::LinkOpened)
        .function("textHandedOver", &TPageForm::TextHandedOver)
        .function("tick", &TPageForm::Tick)
        .function("view", &TPageForm::View);
    emscripten::function("handOverKind", &HandOverKind);
    emscripten::function("texts", &Texts);
    emscripten::function("documentMissing", &DocumentMissing);
    emscripten::function("documentNotOpened", &DocumentNotOpened);
    emscripten::function("fields", &FieldNames);
    emscripten::function("results", &ResultNames);
    emscripten::function("kinds", &KindNames);
}
