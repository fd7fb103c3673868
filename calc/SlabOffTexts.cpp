#include "calc/SlabOffTexts.h"

#include "calc/NumberText.h"
#include "texts/Texts.h"

namespace calc {

namespace {

const char* BaseText(TBase base) { return base == TBase::Up ? texts::kBaseUp : texts::kBaseDown; }

const char* CommentText(TComment comment) {
    switch (comment) {
        case TComment::NoSlabOff: return texts::kCommentNoSlabOff;
        case TComment::ChooseBoth: return texts::kCommentChooseBoth;
        case TComment::None: break;
    }
    return texts::kCommentNone;
}

TSlabOffOutcome Present(const TAdviceOutcome& advice, std::string_view decimalSeparator) {
    TSlabOffOutcome out;
    out.Failure = advice.Failure;
    out.FailedField = advice.FailedField;
    if (advice.Failure == TSlabOffFailure::Overflow) out.Message = texts::kOverflowMessage;
    if (advice.Advice) out.Result = PresentSlabOff(*advice.Advice, decimalSeparator);
    return out;
}

}  // namespace

TSlabOffResult PresentSlabOff(const TSlabOffAdvice& a, std::string_view decimalSeparator) {
    TSlabOffResult r;
    r.PrismOD = a.PrismOD;
    r.PrismOS = a.PrismOS;
    r.BaseOD = BaseText(a.BaseOD);
    r.BaseOS = BaseText(a.BaseOS);
    r.Comment = CommentText(a.Comment);
    r.PrismODText = FormatPrism(a.PrismOD, decimalSeparator);
    r.PrismOSText = FormatPrism(a.PrismOS, decimalSeparator);
    return r;
}

TSlabOffOutcome ComputeSlabOff(const TPrescription& prescription, std::string_view decimalSeparator) {
    return Present(AdviseSlabOff(prescription), decimalSeparator);
}

TSlabOffOutcome ComputeSlabOff(const TPrescriptionTexts& texts, TSlabOffKind kind,
                               std::string_view decimalSeparator) {
    return Present(AdviseSlabOff(texts, kind, decimalSeparator), decimalSeparator);
}

}  // namespace calc
