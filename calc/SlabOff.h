#pragma once
// The slab-off calculation: vertical prismatic imbalance at the reading level by Prentice's rule,
// and how much slab-off prism goes on which lens with which base.

#include <string_view>

#include "Prescription.h"

namespace calc {

/** The power of one lens in its vertical meridian at near, in dioptres:
    cos²(axis) × cylinder + (sphere + addition), computed at extended precision and rounded to
    double once. Sets `overflow` when the result lies beyond the double range. */
double VerticalNearPower(const TEyePrescription& eye, bool& overflow);

/** The slab-off advice for a prescription whose numbers are already known. */
TSlabOffOutcome ComputeSlabOff(const TPrescription& prescription, std::string_view decimalSeparator);

/** The whole request: converts the nine texts with `decimalSeparator` (sphere OD, sphere OS,
    cylinder OD, cylinder OS, axis OD, axis OS, addition OD, addition OS, reading depth; the first
    that does not convert is an input failure) and computes the advice for `kind`. */
TSlabOffOutcome ComputeSlabOff(const TPrescriptionTexts& texts, TSlabOffKind kind,
                               std::string_view decimalSeparator);

}  // namespace calc
