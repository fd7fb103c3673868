#include "form/Plausibility.h"

#include <string>

#include "calc/NumberText.h"
#include "form/MessageText.h"
#include "texts/Texts.h"

namespace form {

namespace {

/** One member of the prescription: its range, the name in the note and how the ends are written. */
struct TQuantity {
    TPlausibleRange Range;
    const char* Name;
    bool Signed;       // the ends with their sign: "−30 tot +30 D"
    const char* Unit;  // after the upper end
};

// Where the ends come from:
// - Axis: the cylinder axis is written from 0° to 180° (the TABO scale of ISO 8429); 0 and 180
//   are the same axis.
// - Sphere: the strongest spectacle prescriptions seen reach about −30 D (high myopia) and about
//   +20 D (aphakia); ±30 D leaves room for the rare lens made beyond.
// - Cylinder: corneal astigmatism in large cataract series stays below 10 D (0.00–9.61 D in 5662
//   eyes); lens suppliers make cylinders to 6 or 8 D. Beyond 10 D spectacles are not the
//   correction.
// - Addition: near additions lie between +0.50 and +3.50 D, occasionally up to +4.00; an addition
//   is never negative.
// - Reading depth: the reading point lies about 10 mm below the optical centre (8 to 12 mm as the
//   guidelines document says); a frame's depth below the centre leaves no more than about 25 mm,
//   and under 3 mm the reading point is all but at the centre.
TQuantity QuantityOf(TField field) {
    switch (field) {
        case TField::SphereOD:
        case TField::SphereOS: return {{-30, 30}, texts::kNoteSphere, true, " D"};
        case TField::CylinderOD:
        case TField::CylinderOS: return {{-10, 10}, texts::kNoteCylinder, true, " D"};
        case TField::AxisOD:
        case TField::AxisOS: return {{0, 180}, texts::kNoteAxis, false, "°"};
        case TField::AdditionOD:
        case TField::AdditionOS: return {{0, 4}, texts::kNoteAddition, true, " D"};
        case TField::ReadingDepth: break;
    }
    return {{3, 25}, texts::kNoteReadingDepth, false, " mm"};
}

/** A whole end of a range: "0", "180", "+30", "−30" (with the minus sign, not a hyphen). */
std::string EndText(double end, bool withSign) {
    const long whole = static_cast<long>(end);
    std::string text = std::to_string(whole < 0 ? -whole : whole);
    if (whole < 0) return "\u2212" + text;
    if (withSign && whole > 0) return "+" + text;
    return text;
}

/** The eye of a field, after its name: " OD", " OS", or nothing for the reading depth. */
const char* EyeOf(TField field) {
    switch (field) {
        case TField::SphereOD:
        case TField::CylinderOD:
        case TField::AxisOD:
        case TField::AdditionOD: return " OD";
        case TField::ReadingDepth: return "";
        default: return " OS";
    }
}

}  // namespace

std::string PlausibilityNote(TField field, std::string_view text, std::string_view decimalSeparator) {
    const std::optional<double> value = calc::ParseDecimal(text, decimalSeparator);
    const TQuantity quantity = QuantityOf(field);
    if (!value || (*value >= quantity.Range.Low && *value <= quantity.Range.High)) return {};
    return WithParts(texts::kNoteUnusual,
                     {std::string(quantity.Name) + EyeOf(field), EndText(quantity.Range.Low, quantity.Signed),
                      EndText(quantity.Range.High, quantity.Signed) + quantity.Unit});
}

}  // namespace form
