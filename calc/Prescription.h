#pragma once
// The prescription model and the slab-off result: the input and output of the calculation.

#include <optional>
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

/** The nine field texts as the user typed them. */
struct TPrescriptionTexts {
    std::string SphereOD = "0", SphereOS = "0";
    std::string CylinderOD = "0", CylinderOS = "0";
    std::string AxisOD = "180", AxisOS = "180";
    std::string AdditionOD = "0", AdditionOS = "0";
    std::string ReadingDepth = "10";
};

inline constexpr const char* kBaseUp = "base up";
inline constexpr const char* kBaseDown = "base down";

inline constexpr const char* kCommentNoSlabOff =
    "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig.";
inline constexpr const char* kCommentNone = "Geen commentaar";
inline constexpr const char* kCommentChooseBoth =
    "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off.";

/** What a successful calculation yields. Prism values in prism dioptres, never negative. */
struct TSlabOffResult {
    double PrismOD = 0.0;
    double PrismOS = 0.0;
    std::string BaseOD;
    std::string BaseOS;
    std::string Comment;
    std::string PrismODText;
    std::string PrismOSText;
};

enum class TSlabOffFailure {
    None,
    Input,     // a field text is not a number
    Overflow,  // a stored value lies beyond the double range
};

inline constexpr const char* kOverflowMessage = "Floating point overflow";

/** Either a result, or the reason there is none. No partial result is ever returned. */
struct TSlabOffOutcome {
    TSlabOffFailure Failure = TSlabOffFailure::None;
    std::optional<TSlabOffResult> Result;
    std::string Message;  // kOverflowMessage for an overflow, empty otherwise

    bool Ok() const { return Failure == TSlabOffFailure::None; }
};

}  // namespace calc
