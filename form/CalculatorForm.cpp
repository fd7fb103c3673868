#include "form/CalculatorForm.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "calc/NumberText.h"
#include "form/HandOver.h"
#include "form/Link.h"
#include "form/MessageText.h"
#include "form/Plausibility.h"
#include "form/SlabOffTexts.h"
#include "texts/Maker.h"
#include "texts/Texts.h"

namespace form {

namespace {

// The result area as the window starts.
TResultTexts StartResult() { return {"0", "0", texts::kBaseUp, texts::kBaseUp, texts::kCommentAtStart}; }

/** How many UTF-16 code units the UTF-8 `text` takes: one for each character, two for one
    beyond the Basic Multilingual Plane (a lead byte 0xF0 to 0xF4). */
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

TMessage Information(std::string text) {
    return {TMessageKind::Information, texts::kInformationTitle, std::move(text)};
}

TMessage ErrorReport(const std::string& message) {
    return {TMessageKind::ErrorReport, maker::kProgramName, message + "."};
}

TCalculatorForm::TCalculatorForm(TRegionalSettings regional) : settings(std::move(regional)) {
    view.Result = StartResult();
    view.DecimalSeparator = settings.DecimalSeparator;
}

TAnswer TCalculatorForm::FieldEdited(TField field, std::string text) {
    FieldOf(view.Fields, field) = std::move(text);
    view.ResultIsCurrent = false;
    view.Notes[PositionOf(field)].clear();
    noteDue[PositionOf(field)] = true;
    return {};
}

TAnswer TCalculatorForm::FieldLeft(TField field) {
    TAnswer answer;
    UpdateNotes(answer, field);
    return answer;
}

void TCalculatorForm::UpdateNotes(TAnswer& answer, std::optional<TField> only) {
    std::string brought;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (only ? kFields[i].Field != *only : !noteDue[i]) continue;
        noteDue[i] = false;
        std::string note = PlausibilityNote(kFields[i].Field, FieldOf(view.Fields, kFields[i].Field),
                                            settings.DecimalSeparator);
        if (!note.empty() && note != view.Notes[i]) brought += (brought.empty() ? "" : " ") + note;
        view.Notes[i] = std::move(note);
    }
    if (!brought.empty()) answer.NoteAnnouncement = std::move(brought);
}

TAnswer TCalculatorForm::SignToggled(TField field, std::optional<TSelection> selection) {
    const std::string& text = FieldOf(view.Fields, field);
    std::string turned;
    if (text.starts_with('-')) turned = text.substr(1);
    else if (text.starts_with('+')) turned = "-" + text.substr(1);
    else if (text.empty() || text == "0") turned = "-";
    else turned = "-" + text;
    // The sign is one ASCII character, one code unit in any count: the selection moves by the
    // length the text gained or lost in front, and stays within the number after the sign.
    const std::size_t length = Utf16Length(turned);
    const std::size_t sign = turned.starts_with('-') ? 1 : 0;
    TSelection moved{length, length};
    if (selection) {
        const auto place = [&](std::size_t at) {
            const std::ptrdiff_t shifted = static_cast<std::ptrdiff_t>(at) +
                                           static_cast<std::ptrdiff_t>(turned.size()) -
                                           static_cast<std::ptrdiff_t>(text.size());
            return std::clamp(shifted, static_cast<std::ptrdiff_t>(sign),
                              static_cast<std::ptrdiff_t>(length));
        };
        moved = {static_cast<std::size_t>(place(selection->Start)),
                 static_cast<std::size_t>(place(selection->End))};
    }
    TAnswer answer = FieldEdited(field, std::move(turned));
    answer.FieldsRewritten = true;
    answer.Selection = moved;
    return answer;
}

TAnswer TCalculatorForm::EnterPressed() { return Calculate(); }

TAnswer TCalculatorForm::KindChosen(calc::TSlabOffKind kind) {
    if (kind == view.Kind) return {};
    view.Kind = kind;
    view.ResultIsCurrent = false;
    return Calculate();
}

TAnswer TCalculatorForm::Calculate() {
    // A failure leaves the old result texts, greyed at once: they do not answer the prescription
    // on screen, not even while its message shows (a message beside the window, or a printout,
    // would otherwise show them as current).
    view.ResultIsCurrent = false;
    focusWhenMessageCloses.reset();
    TAnswer answer;
    UpdateNotes(answer);
    const TSlabOffOutcome outcome = ComputeSlabOff(view.Fields, view.Kind, settings.DecimalSeparator);
    switch (outcome.Failure) {
        case TSlabOffFailure::Input:
            answer.Message = Information(texts::kInputMessage);
            focusWhenMessageCloses = outcome.FailedField;
            return answer;
        case TSlabOffFailure::Overflow: answer.Message = ErrorReport(outcome.Message); return answer;
        case TSlabOffFailure::None: break;
    }
    const TSlabOffResult& r = *outcome.Result;
    view.Result = {r.PrismODText, r.PrismOSText, r.BaseOD, r.BaseOS, r.Comment};
    view.ResultIsCurrent = true;
    answer.Announcement = SpokenResult();
    return answer;
}

TAnswer TCalculatorForm::MessageClosed() {
    TAnswer answer;
    answer.Focus = focusWhenMessageCloses;
    focusWhenMessageCloses.reset();
    return answer;
}

TAnswer TCalculatorForm::LinkOpened(std::string_view text) {
    const TLinkReading reading = ReadLink(text);
    if (!reading.Link) {
        TAnswer answer;
        answer.Message = Information(reading.Error);
        return answer;
    }
    std::array<bool, kFields.size()> all;
    all.fill(true);
    return FillAndCalculate(*reading.Link, all);
}

TAnswer TCalculatorForm::TextHandedOver(std::string_view text) {
    const THandOverReading reading = ReadHandOver(text);
    if (!reading.Prescription) {
        TAnswer answer;
        answer.Message = Information(reading.Error);
        return answer;
    }
    return FillAndCalculate(*reading.Prescription, reading.Given);
}

TAnswer TCalculatorForm::FillAndCalculate(const TLink& link, const std::array<bool, kFields.size()>& given) {
    std::optional<TField> failed;
    for (const TField field : kConversionOrder) {
        if (!given[PositionOf(field)]) continue;
        std::string value = FieldOf(link.Values, field);
        if (calc::ParseDecimal(value, ".")) {
            const std::size_t point = value.find('.');
            if (point != std::string::npos) value.replace(point, 1, settings.DecimalSeparator);
        } else if (!failed) {
            failed = field;
        }
        FieldOf(view.Fields, field) = std::move(value);
        noteDue[PositionOf(field)] = true;
    }
    if (link.Kind) view.Kind = *link.Kind;
    view.ResultIsCurrent = false;
    TAnswer answer;
    if (failed) {
        answer.Message = Information(texts::kInputMessage);
        focusWhenMessageCloses = failed;
    } else {
        answer = Calculate();
    }
    answer.FieldsRewritten = true;
    UpdateNotes(answer);  // (Calculate has written them already; after an input failure not)
    return answer;
}

TAnswer TCalculatorForm::LinkNotReceived(std::string message) {
    TAnswer answer;
    answer.Message = Information(std::move(message));
    return answer;
}

TAnswer TCalculatorForm::Clear() {
    view.ResultIsCurrent = false;
    view.Fields = TPrescriptionTexts{};
    noteDue.fill(true);
    TAnswer answer;
    answer.FieldsRewritten = true;
    UpdateNotes(answer);
    answer.Announcement = SpokenResult();
    return answer;
}

TAnswer TCalculatorForm::BeforePrinting() {
    // A greyed result does not belong to the prescription on screen: calculate first, as Enter
    // does, and print nothing when that fails (its message is shown instead).
    if (view.ResultIsCurrent) {
        TAnswer answer;
        answer.Print = true;
        return answer;
    }
    TAnswer answer = Calculate();
    answer.Print = !answer.Message.has_value();
    return answer;
}

TAnswer TCalculatorForm::CopyAdvice() {
    TAnswer answer = view.ResultIsCurrent ? TAnswer{} : Calculate();
    if (!answer.Message) answer.Clipboard = AdviceText();
    return answer;
}

std::string TCalculatorForm::AdviceText() const {
    const TPrescriptionTexts& f = view.Fields;
    const TResultTexts& r = view.Result;
    return std::string(texts::kAdviceTitle) + "\n" +
           WithParts(texts::kAdviceEye,
                     {texts::kEyeRight, f.OD.Sphere, f.OD.Cylinder, f.OD.Axis, f.OD.Addition}) +
           "\n" +
           WithParts(texts::kAdviceEye,
                     {texts::kEyeLeft, f.OS.Sphere, f.OS.Cylinder, f.OS.Axis, f.OS.Addition}) +
           "\n" + WithParts(texts::kAdviceReadingDepth, {f.ReadingDepth}) + "\n" +
           WithParts(texts::kAdviceKind, {RowOf(view.Kind).Caption}) + "\n" +
           WithParts(texts::kResultOD, {r.PrismOD, r.BaseOD}) + "\n" +
           WithParts(texts::kResultOS, {r.PrismOS, r.BaseOS}) + "\n" +
           WithParts(texts::kResultComment, {r.Comment}) + "\n";
}

void TCalculatorForm::Tick(const TMoment& now) {
    view.Date = DateText(now, settings);
    view.Time = TimeText(now, settings);
}

void TCalculatorForm::RegionalSettingsChanged(TRegionalSettings newSettings, const TMoment& now) {
    settings = std::move(newSettings);
    view.DecimalSeparator = settings.DecimalSeparator;
    // The texts are read with the new separator: a note may come or go (and is not announced:
    // nothing was typed).
    TAnswer unannounced;
    noteDue.fill(true);
    UpdateNotes(unannounced);
    Tick(now);
}

std::string TCalculatorForm::SpokenResult() const {
    const TResultTexts& r = view.Result;
    std::string spoken;
    spoken.reserve(96);
    AppendWithParts(spoken, texts::kResultOD, {r.PrismOD, r.BaseOD});
    spoken += ". ";
    AppendWithParts(spoken, texts::kResultOS, {r.PrismOS, r.BaseOS});
    spoken += ". ";
    AppendWithParts(spoken, texts::kResultComment, {r.Comment});
    return spoken;
}

}  // namespace form
