#pragma once
// What no prescription has: each field's range of values met in practice, and the short note
// beside a field whose value lies outside it. A note only warns: it never stops the calculation,
// never changes a result and is not printed.

#include <string>
#include <string_view>

#include "form/Fields.h"

namespace form {

/** The note for a field's text (its range, name and unit are the field's in kFields): "Ongebruikelijke as OD:
   verwacht 0 tot 180°." when the text is a number (with `decimalSeparator`) outside the field's range; empty
   for a number inside it and for a text that is no number (that text gets the input message when calculated).
 */
std::string PlausibilityNote(TField field, std::string_view text, std::string_view decimalSeparator);

}  // namespace form
