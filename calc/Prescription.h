#pragma once
// The prescription form as the calculation sees it: the numbers, the texts the user typed (the
// same shape), and the nine fields in the order they are converted.

#include <array>
#include <string>

namespace calc {

/** One eye's spectacle prescription. Powers in dioptres, axis in degrees. */
struct TEyePrescription {
    double Sphere = 0.0;
    double Cylinder = 0.0;  // either sign
    double Axis = 180.0;    // any number of degrees; not reduced
    double Addition = 0.0;
};

/** Which lens gets the slab-off prism, and with which base. */
enum class TSlabOffKind {
    skStandard,  // all of it, base up, on the lens with the lower vertical near power
    skOpposite,  // all of it, base down, on the lens with the higher vertical near power
    skBoth,      // half on each lens
};
using enum TSlabOffKind;

/** The whole input of one calculation. */
struct TPrescription {
    TEyePrescription OD;  // right eye
    TEyePrescription OS;  // left eye
    /** Reading depth in millimetres; its sign does not matter. */
    double ReadingDepth = 10.0;
    TSlabOffKind Kind = skStandard;
};

/** One eye's field texts as the user typed them; the start texts are those of an empty form. */
struct TEyePrescriptionTexts {
    std::string Sphere = "0";
    std::string Cylinder = "0";
    std::string Axis = "180";
    std::string Addition = "0";
};

/** The nine field texts, in the shape of TPrescription. */
struct TPrescriptionTexts {
    TEyePrescriptionTexts OD;
    TEyePrescriptionTexts OS;
    std::string ReadingDepth = "10";
};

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

/** The order in which the fields are converted: the first that fails is the one reported. */
inline constexpr std::array<TField, 9> kConversionOrder = {
    TField::SphereOD, TField::SphereOS,   TField::CylinderOD, TField::CylinderOS,  TField::AxisOD,
    TField::AxisOS,   TField::AdditionOD, TField::AdditionOS, TField::ReadingDepth};

/** The member of an eye, or of the whole prescription, that a field stands for. Works on the
    numbers and on the texts alike, since both have the same shape. */
template <typename Prescription>
auto& FieldOf(Prescription& p, TField field) {
    switch (field) {
        case TField::SphereOD: return p.OD.Sphere;
        case TField::SphereOS: return p.OS.Sphere;
        case TField::CylinderOD: return p.OD.Cylinder;
        case TField::CylinderOS: return p.OS.Cylinder;
        case TField::AxisOD: return p.OD.Axis;
        case TField::AxisOS: return p.OS.Axis;
        case TField::AdditionOD: return p.OD.Addition;
        case TField::AdditionOS: return p.OS.Addition;
        case TField::ReadingDepth: break;
    }
    return p.ReadingDepth;
}

}  // namespace calc
