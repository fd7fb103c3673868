#pragma once
// The calculator window's controls in tables, the one place for what each one is: the nine
// fields (which member of the prescription each one holds, its name as the edit box's object
// name on the desktop and the input's id in the page, its name in a link, its eye, its row head,
// unit and spoken name, its start text, the range of values met in practice), the slab-off kinds
// and the result area's labels. Both windows, their tests and anything else that fills or reads
// the form go through these tables; the texts themselves are the program's (texts/Texts.h).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/Prescription.h"
#include "texts/Texts.h"

namespace form {

/** The nine fields of the form. */
enum class TField {
    SphereOD,
    SphereOS,
    CylinderOD,
    CylinderOS,
    AxisOD,
    AxisOS,
    AdditionOD,
    AdditionOS,
    ReadingDepth
};

/** The member of an eye, or of the whole prescription, that a field holds. */
enum class TMember { Sphere, Cylinder, Axis, Addition, ReadingDepth };

/** The eye a field belongs to; the reading depth belongs to both. */
enum class TEye { Right, Left, Both };

/** What the fields of one member share: the same row head, unit, range and start text. */
struct TQuantity {
    TMember Member;
    const char* Label;       // the row head (the reading depth's label)
    const char* LabelName;   // its control: the desktop's label, the page's element
    const char* Unit;        // as written beside the field
    const char* SpokenUnit;  // as a screen reader says it (the field's description)
    const char* UnitName;    // the control that writes the unit (the page's description)
    const char* SpokenName;  // in a note on an unusual value: "Ongebruikelijke as OD: ..."
    const char* NoteUnit;    // after the upper end in that note: "verwacht 0 tot 180°."
    bool Signed;             // may be negative: a sign key beside it; a note's ends with their sign
    double Low;              // the values met in real prescriptions, both ends included
    double High;
    const char* StartText;  // in the field as the window starts and after clearing
};

// Where the ends of the ranges come from:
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
inline constexpr TQuantity kSphere = {.Member = TMember::Sphere,
                                      .Label = texts::kLabelSphere,
                                      .LabelName = "Label5",
                                      .Unit = texts::kUnitDioptre,
                                      .SpokenUnit = texts::kSpokenDioptre,
                                      .UnitName = "Label10",
                                      .SpokenName = texts::kNoteSphere,
                                      .NoteUnit = texts::kNoteUnitDioptre,
                                      .Signed = true,
                                      .Low = -30,
                                      .High = 30,
                                      .StartText = "0"};
inline constexpr TQuantity kCylinder = {.Member = TMember::Cylinder,
                                        .Label = texts::kLabelCylinder,
                                        .LabelName = "Label6",
                                        .Unit = texts::kUnitDioptre,
                                        .SpokenUnit = texts::kSpokenDioptre,
                                        .UnitName = "Label11",
                                        .SpokenName = texts::kNoteCylinder,
                                        .NoteUnit = texts::kNoteUnitDioptre,
                                        .Signed = true,
                                        .Low = -10,
                                        .High = 10,
                                        .StartText = "0"};
inline constexpr TQuantity kAxis = {.Member = TMember::Axis,
                                    .Label = texts::kLabelAxis,
                                    .LabelName = "Label7",
                                    .Unit = texts::kUnitDegrees,
                                    .SpokenUnit = texts::kSpokenDegrees,
                                    .UnitName = "Label12",
                                    .SpokenName = texts::kNoteAxis,
                                    .NoteUnit = texts::kNoteUnitDegrees,
                                    .Signed = false,
                                    .Low = 0,
                                    .High = 180,
                                    .StartText = "180"};
inline constexpr TQuantity kAddition = {.Member = TMember::Addition,
                                        .Label = texts::kLabelAddition,
                                        .LabelName = "Label8",
                                        .Unit = texts::kUnitDioptre,
                                        .SpokenUnit = texts::kSpokenDioptre,
                                        .UnitName = "Label13",
                                        .SpokenName = texts::kNoteAddition,
                                        .NoteUnit = texts::kNoteUnitDioptre,
                                        .Signed = true,
                                        .Low = 0,
                                        .High = 4,
                                        .StartText = "0"};
inline constexpr TQuantity kReadingDepth = {.Member = TMember::ReadingDepth,
                                            .Label = texts::kLabelReadingDepth,
                                            .LabelName = "Label14",
                                            .Unit = texts::kUnitMillimetre,
                                            .SpokenUnit = texts::kSpokenMillimetre,
                                            .UnitName = "Label15",
                                            .SpokenName = texts::kNoteReadingDepth,
                                            .NoteUnit = texts::kNoteUnitMillimetre,
                                            .Signed = false,
                                            .Low = 3,
                                            .High = 25,
                                            .StartText = "10"};

/** One eye's field texts as the user typed them; the start texts are those of an empty form. */
struct TEyePrescriptionTexts {
    std::string Sphere = kSphere.StartText;
    std::string Cylinder = kCylinder.StartText;
    std::string Axis = kAxis.StartText;
    std::string Addition = kAddition.StartText;
};

/** The nine field texts, in the shape of calc::TPrescription. */
struct TPrescriptionTexts {
    TEyePrescriptionTexts OD;
    TEyePrescriptionTexts OS;
    std::string ReadingDepth = kReadingDepth.StartText;
};

/** The order in which the fields are converted: the first that fails is the one reported. */
inline constexpr std::array<TField, 9> kConversionOrder = {
    TField::SphereOD, TField::SphereOS,   TField::CylinderOD, TField::CylinderOS,  TField::AxisOD,
    TField::AxisOS,   TField::AdditionOD, TField::AdditionOS, TField::ReadingDepth};

/** One field, a row of kFields. */
struct TFieldName {
    TField Field;
    const char* Name;           // the edit box's object name, the page's input id
    const char* LinkName;       // its name in a link with a prescription (form/Link.h)
    TEye Eye;                   // after the row head in its accessible name and its note
    const TQuantity* Quantity;  // the row head, unit, range and start text it shares
};

/** The fields in the window's order. */
inline constexpr std::array<TFieldName, 9> kFields = {{
    {TField::SphereOD, "ESOD", "od.sph", TEye::Right, &kSphere},
    {TField::CylinderOD, "ECOD", "od.cyl", TEye::Right, &kCylinder},
    {TField::AxisOD, "EAsOD", "od.ax", TEye::Right, &kAxis},
    {TField::AdditionOD, "EAOD", "od.add", TEye::Right, &kAddition},
    {TField::SphereOS, "ESOS", "os.sph", TEye::Left, &kSphere},
    {TField::CylinderOS, "ECOS", "os.cyl", TEye::Left, &kCylinder},
    {TField::AxisOS, "EAsOS", "os.ax", TEye::Left, &kAxis},
    {TField::AdditionOS, "EAOS", "os.add", TEye::Left, &kAddition},
    {TField::ReadingDepth, "Eh", "depth", TEye::Both, &kReadingDepth},
}};

/** Each field's place in the window's order (kFields), by the field's number: found once, when
    the program is compiled, not on every reading of a field. */
inline constexpr std::array<std::size_t, kFields.size()> kPositions = [] {
    std::array<std::size_t, kFields.size()> positions{};
    std::array<bool, kFields.size()> seen{};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const auto number = static_cast<std::size_t>(kFields[i].Field);
        if (number >= kFields.size() || seen[number]) throw "each field has one row in kFields";
        seen[number] = true;
        positions[number] = i;
    }
    return positions;
}();

/** The place of a field in the window's order (kFields). */
constexpr std::size_t PositionOf(TField field) { return kPositions[static_cast<std::size_t>(field)]; }

/** The row of a field. */
constexpr const TFieldName& RowOf(TField field) { return kFields[PositionOf(field)]; }

/** The name of a field. */
constexpr const char* NameOf(TField field) { return RowOf(field).Name; }

/** The field of a name; none for a name that is no field's. */
constexpr std::optional<TField> FieldNamed(std::string_view name) {
    for (const TFieldName& f : kFields)
        if (name == f.Name) return f.Field;
    return std::nullopt;
}

/** The eye as written after a field's row head: "OD", "OS"; empty for both. */
constexpr const char* EyeText(TEye eye) {
    switch (eye) {
        case TEye::Right: return texts::kEyeRight;
        case TEye::Left: return texts::kEyeLeft;
        case TEye::Both: break;
    }
    return "";
}

/** `name` followed by the field's eye: "Sferische sterkte OD", "as OS"; the reading depth's
    name alone. */
inline std::string WithEye(const TFieldName& field, std::string_view name) {
    const std::string_view eye = EyeText(field.Eye);
    return eye.empty() ? std::string(name) : std::string(name) + " " + std::string(eye);
}

/** What a screen reader calls the field: its row head and its eye ("Sferische sterkte OD"). */
inline std::string AccessibleNameOf(const TFieldName& field) { return WithEye(field, field.Quantity->Label); }

/** The member of an eye, or of the whole prescription, that a field stands for. Works on the
    numbers (calc::TPrescription) and on the texts alike, since both have the same shape. */
template <typename Prescription>
auto& FieldOf(Prescription& p, TField field) {
    const TFieldName& row = RowOf(field);
    auto& eye = row.Eye == TEye::Left ? p.OS : p.OD;
    switch (row.Quantity->Member) {
        case TMember::Sphere: return eye.Sphere;
        case TMember::Cylinder: return eye.Cylinder;
        case TMember::Axis: return eye.Axis;
        case TMember::Addition: return eye.Addition;
        case TMember::ReadingDepth: break;
    }
    return p.ReadingDepth;
}

/** One slab-off kind, a row of kKinds: its number (the page's radio value and the binding's),
    its choice's name (RB1 to RB3), its name in a link, and its caption in the copied advice. */
struct TKindName {
    calc::TSlabOffKind Kind;
    int Number;
    const char* Name;
    const char* LinkName;
    const char* Caption;
};

/** The kinds in the window's order. */
inline constexpr std::array<TKindName, 3> kKinds = {{
    {calc::skStandard, 0, "RB1", "standard", texts::kKindStandard},
    {calc::skOpposite, 1, "RB2", "opposite", texts::kKindOpposite},
    {calc::skBoth, 2, "RB3", "both", texts::kKindBoth},
}};

/** The row of a kind. */
constexpr const TKindName& RowOf(calc::TSlabOffKind kind) {
    for (const TKindName& k : kKinds)
        if (k.Kind == kind) return k;
    return kKinds[0];
}

/** The result area: the prism of each eye (LSlabOD, LSlabOS), the base directions (LBaseOD,
    LBaseOS) and the comment (LCommentaar). */
struct TResultTexts {
    std::string PrismOD;
    std::string PrismOS;
    std::string BaseOD;
    std::string BaseOS;
    std::string Comment;
};

/** One label of the result area: its name (the desktop's label, the page's element) and the
    text it shows. */
struct TResultName {
    const char* Name;
    std::string TResultTexts::*Text;
};

/** The result area's labels, in the window's order. */
inline constexpr std::array<TResultName, 5> kResults = {{
    {"LSlabOD", &TResultTexts::PrismOD},
    {"LBaseOD", &TResultTexts::BaseOD},
    {"LSlabOS", &TResultTexts::PrismOS},
    {"LBaseOS", &TResultTexts::BaseOS},
    {"LCommentaar", &TResultTexts::Comment},
}};

}  // namespace form
