#include "form/CalculatorForm.h"

#include <exception>
#include <utility>

#include "calc/SlabOffTexts.h"
#include "texts/Texts.h"

namespace form {

namespace {

// The result area as the window starts: the comment's start text has no full stop.
TResultTexts StartResult() {
    return {"0", "0", "base up", "base up", "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"};
}

}  // namespace

TCalculatorForm::TCalculatorForm(calc::TRegionalSettings regional) : settings(std::move(regional)) {
    view.Result = StartResult();
}

TAnswer TCalculatorForm::FieldEdited(calc::TField field, std::string text) {
    calc::FieldOf(view.Fields, field) = std::move(text);
    view.ResultIsCurrent = false;
    return {};
}

TAnswer TCalculatorForm::SignToggled(calc::TField field) {
    const std::string& text = calc::FieldOf(view.Fields, field);
    std::string turned;
    if (text.starts_with('-')) turned = text.substr(1);
    else if (text.starts_with('+')) turned = "-" + text.substr(1);
    else if (text.empty() || text == "0") turned = "-";
    else turned = "-" + text;
    TAnswer answer = FieldEdited(field, std::move(turned));
    answer.FieldsRewritten = true;
    return answer;
}

TAnswer TCalculatorForm::FieldKeyPress(char key) {
    if (key == '\r') return Calculate();
    return {};
}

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
    calc::TSlabOffOutcome outcome;
    try {
        outcome = calc::ComputeSlabOff(view.Fields, view.Kind, settings.DecimalSeparator);
    } catch (const std::exception& e) {
        // Nothing may cross the event dispatch: report it.
        answer.Message = TMessage{TMessageKind::ErrorReport, e.what()};
        return answer;
    }
    switch (outcome.Failure) {
        case calc::TSlabOffFailure::Input:
            answer.Message = TMessage{TMessageKind::Information, texts::kInputMessage};
            focusWhenMessageCloses = outcome.FailedField;
            return answer;
        case calc::TSlabOffFailure::Overflow:
            answer.Message = TMessage{TMessageKind::ErrorReport, outcome.Message};
            return answer;
        case calc::TSlabOffFailure::None: break;
    }
    const calc::TSlabOffResult& r = *outcome.Result;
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

TAnswer TCalculatorForm::Clear() {
    view.ResultIsCurrent = false;
    view.Fields = calc::TPrescriptionTexts{};
    TAnswer answer;
    answer.FieldsRewritten = true;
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

void TCalculatorForm::Tick(const calc::TMoment& now) {
    view.Date = calc::DateText(now, settings);
    view.Time = calc::TimeText(now, settings);
}

void TCalculatorForm::RegionalSettingsChanged(calc::TRegionalSettings newSettings, const calc::TMoment& now) {
    settings = std::move(newSettings);
    Tick(now);
}

std::string TCalculatorForm::SpokenResult() const {
    // The captions of the result area (Label17, Label19, Label18, Label20, Label21) with the texts.
    const TResultTexts& r = view.Result;
    return "Slab-off OD: " + r.PrismOD + " Δ " + r.BaseOD + ". Slab-off OS: " + r.PrismOS + " Δ " + r.BaseOS +
           ". Commentaar: " + r.Comment;
}

}  // namespace form
