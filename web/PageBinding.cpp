// The page's binding of the calculator form: the JavaScript module passes the page's events in
// through these C functions and shows what comes back. Every answer is one JSON text (read with
// JSON.parse, never evaluated): what to do once, and the form's view afterwards.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "calc/NumberText.h"
#include "form/CalculatorForm.h"
#include "texts/Maker.h"
#include "texts/Texts.h"
#include "ui/PrescriptionForm.h"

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

const char* EditName(calc::TField field) {
    for (const ui::TFieldBinding& binding : ui::kFieldBindings)
        if (binding.Field == field) return binding.EditName;
    return "";
}

/** The view in the names of the controls: fields by edit-box name, results by label name. */
void AppendView(std::string& out, const form::TFormView& view) {
    out += '{';
    Key(out, "fields");
    out += '{';
    for (const ui::TFieldBinding& binding : ui::kFieldBindings)
        Member(out, binding.EditName, calc::FieldOf(view.Fields, binding.Field));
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
    // The separator the fields take: the keypad's decimal key types it.
    Member(out, "separator", theForm->RegionalSettings().DecimalSeparator);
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
        // The general error report is titled with the application title and ends its text with
        // a full stop.
        Member(out, "title", report ? maker::kProgramName : texts::kInformationTitle);
        Member(out, "text", report ? answer.Message->Text + "." : answer.Message->Text);
        out += '}';
    }
    if (answer.Focus) Member(out, "focus", EditName(*answer.Focus));
    if (answer.Announcement) Member(out, "announcement", *answer.Announcement);
    Key(out, "view");
    AppendView(out, theForm->View());
    out += '}';
    return out.c_str();
}

calc::TField FieldNamed(std::string_view editName) {
    for (const ui::TFieldBinding& binding : ui::kFieldBindings)
        if (editName == binding.EditName) return binding.Field;
    return calc::TField::ReadingDepth;
}

calc::TMoment Moment(int year, int month, int day, int dayOfWeek, int hour, int minute, int second) {
    return {year, month, day, dayOfWeek, hour, minute, second};
}

}  // namespace

extern "C" {

/** Starts the form with the browser's regional settings. `decimalSeparator` is the browser
    language's own separator; the core decides which one can be typed. `datePattern` is in Qt's
    letters; the time pattern is built from the other parts. */
EMSCRIPTEN_KEEPALIVE const char* pk_start(const char* decimalSeparator, const char* datePattern,
                                          const char* timeSeparator, int twelveHourClock, int hourLeadingZero,
                                          const char* amText, const char* pmText, int amPmBeforeTime) {
    calc::TRegionalSettings settings;
    // A browser has no C library setting of its own: a separator other than a comma or a point
    // (the Arabic one) falls back to the point.
    settings.DecimalSeparator = calc::TypableDecimalSeparator(decimalSeparator, "");
    if (settings.DecimalSeparator.empty()) settings.DecimalSeparator = ".";
    if (*datePattern != '\0') settings.ShortDateFormat = datePattern;
    if (*timeSeparator != '\0') settings.TimeSeparator = timeSeparator;
    settings.TwelveHourClock = twelveHourClock != 0;
    settings.HourLeadingZero = hourLeadingZero != 0;
    settings.AmText = amText;
    settings.PmText = pmText;
    settings.AmPmBeforeTime = amPmBeforeTime != 0;
    theForm = std::make_unique<form::TCalculatorForm>(settings);
    return Answer({});
}

EMSCRIPTEN_KEEPALIVE const char* pk_field_edited(const char* editName, const char* text) {
    return Answer(theForm->FieldEdited(FieldNamed(editName), text));
}

EMSCRIPTEN_KEEPALIVE const char* pk_sign_toggled(const char* editName) {
    return Answer(theForm->SignToggled(FieldNamed(editName)));
}

EMSCRIPTEN_KEEPALIVE const char* pk_field_key_press(int key) {
    return Answer(theForm->FieldKeyPress(static_cast<char>(key)));
}

EMSCRIPTEN_KEEPALIVE const char* pk_kind_chosen(int kind) {
    return Answer(theForm->KindChosen(static_cast<calc::TSlabOffKind>(kind)));
}

EMSCRIPTEN_KEEPALIVE const char* pk_calculate() { return Answer(theForm->Calculate()); }
EMSCRIPTEN_KEEPALIVE const char* pk_clear() { return Answer(theForm->Clear()); }
EMSCRIPTEN_KEEPALIVE const char* pk_before_printing() { return Answer(theForm->BeforePrinting()); }
EMSCRIPTEN_KEEPALIVE const char* pk_message_closed() { return Answer(theForm->MessageClosed()); }

EMSCRIPTEN_KEEPALIVE const char* pk_tick(int year, int month, int day, int dayOfWeek, int hour, int minute,
                                         int second) {
    theForm->Tick(Moment(year, month, day, dayOfWeek, hour, minute, second));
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
    out += '}';
    return out.c_str();
}

}  // extern "C"
