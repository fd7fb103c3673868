#pragma once
// Which edit box of the calculator window holds which field of the prescription, in the window's
// order (OD: sphere, cylinder, axis, addition; then OS; then the reading depth). The window, its
// tests and anything else that fills or reads the form go through this one table; the edit
// boxes themselves (and their accessible names) are in UMain.ui.

#include <array>

#include "calc/Prescription.h"

namespace ui {

struct TFieldBinding {
    calc::TField Field;
    const char* EditName;  // object name of the edit box in UMain.ui
};

inline constexpr std::array<TFieldBinding, 9> kFieldBindings = {{
    {calc::TField::SphereOD, "ESOD"},
    {calc::TField::CylinderOD, "ECOD"},
    {calc::TField::AxisOD, "EAsOD"},
    {calc::TField::AdditionOD, "EAOD"},
    {calc::TField::SphereOS, "ESOS"},
    {calc::TField::CylinderOS, "ECOS"},
    {calc::TField::AxisOS, "EAsOS"},
    {calc::TField::AdditionOS, "EAOS"},
    {calc::TField::ReadingDepth, "Eh"},
}};

}  // namespace ui
