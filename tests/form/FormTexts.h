#pragma once
// What the form shows, as the window's texts: the nine fields and the five result labels.
#include <string>
#include <vector>

#include "form/CalculatorForm.h"

namespace form::testing_texts {

using TTexts = std::vector<std::string>;

/** The nine field texts, in the window's order. */
inline TTexts Fields(const TCalculatorForm& form) {
    TTexts out;
    for (const TFieldName& f : kFields) out.push_back(FieldOf(form.View().Fields, f.Field));
    return out;
}

/** LSlabOD, LBaseOD, LSlabOS, LBaseOS, LCommentaar. */
inline TTexts Results(const TCalculatorForm& form) {
    const TResultTexts& r = form.View().Result;
    return {r.PrismOD, r.BaseOD, r.PrismOS, r.BaseOS, r.Comment};
}

}  // namespace form::testing_texts
