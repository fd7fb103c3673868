#pragma once
// The presentation step: the advice's values become the texts of the result area, in the
// result that the window shows.

#include <optional>
#include <string>
#include <string_view>

#include "calc/SlabOff.h"

namespace calc {

/** What a successful calculation yields. Prism values in prism dioptres, never negative; the
    texts are what the window shows. */
struct TSlabOffResult {
    double PrismOD = 0.0;
    double PrismOS = 0.0;
    std::string BaseOD;
    std::string BaseOS;
    std::string Comment;
    std::string PrismODText;
    std::string PrismOSText;
};

/** Either a result, or the reason there is none. No partial result is ever returned. */
struct TSlabOffOutcome {
    TSlabOffFailure Failure = TSlabOffFailure::None;
    std::optional<TSlabOffResult> Result;
    std::string Message;                // the overflow text for an overflow, empty otherwise
    std::optional<TField> FailedField;  // the field that did not convert, for an input failure

    bool Ok() const { return Failure == TSlabOffFailure::None; }
};

/** The texts of an advice: prisms written by FormatPrism with `decimalSeparator`, the base
    directions and the comment from the program's texts. */
TSlabOffResult PresentSlabOff(const TSlabOffAdvice& advice, std::string_view decimalSeparator);

/** Advice and presentation in one: what the window asks for. */
TSlabOffOutcome ComputeSlabOff(const TPrescription& prescription, std::string_view decimalSeparator);
TSlabOffOutcome ComputeSlabOff(const TPrescriptionTexts& texts, TSlabOffKind kind,
                               std::string_view decimalSeparator);

}  // namespace calc
