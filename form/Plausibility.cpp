#include "form/Plausibility.h"

#include <string>

#include "calc/NumberText.h"
#include "form/MessageText.h"
#include "texts/Texts.h"

namespace form {

namespace {

/** A whole end of a range: "0", "180", "+30", "−30" (with the minus sign, not a hyphen). */
std::string EndText(double end, bool withSign) {
    const long whole = static_cast<long>(end);
    std::string text = std::to_string(whole < 0 ? -whole : whole);
    if (whole < 0) return "\u2212" + text;
    if (withSign && whole > 0) return "+" + text;
    return text;
}

}  // namespace

std::string PlausibilityNote(TField field, std::string_view text, std::string_view decimalSeparator) {
    const std::optional<double> value = calc::ParseDecimal(text, decimalSeparator);
    const TFieldName& row = RowOf(field);
    const TQuantity& quantity = *row.Quantity;
    if (!value || (*value >= quantity.Low && *value <= quantity.High)) return {};
    return WithParts(texts::kNoteUnusual,
                     {WithEye(row, quantity.SpokenName), EndText(quantity.Low, quantity.Signed),
                      EndText(quantity.High, quantity.Signed) + quantity.NoteUnit});
}

}  // namespace form
