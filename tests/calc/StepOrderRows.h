#pragma once
// Prescriptions where the order of the extended-precision steps shows in the stored double:
// cylinders that are not zero, axes that are not multiples of 45, dioptres that are not quarters.
// Each expected value was worked out with MPFR at a 64-bit significand, every step rounded to
// nearest (the cosine correctly rounded), in the order the calculation prescribes; the value the
// other order would store is written beside it. StepOrderMpfrTest.cpp works them out again.
#include <ostream>

#include "calc/Prescription.h"

struct StepOrderPowerRow {
    const char* name;
    calc::TEyePrescription eye;  // sphere, cylinder, axis, addition
    double power;                // the stored vertical near power
};

inline const StepOrderPowerRow kStepOrderPowerRows[] = {
    // axis × (π / 180) would store -0x1.4c28f5c28f5c2p+0.
    {"axis_times_pi_before_dividing_by_180", {-4.96, 2.77, 120, 2.97}, -0x1.4c28f5c28f5c1p+0},
    // axis / 180 × π would store 0x1.35a52a24abdcbp-1.
    {"axis_divided_by_180_after_pi", {-3.01, -4.4, 82, 3.7}, 0x1.35a52a24abdcap-1},
    // cosine × (cosine × cylinder) would store 0x1.53c1dea1163a4p+3.
    {"cosine_squared_before_the_cylinder", {6.47, 5.97, 36, 0.24}, 0x1.53c1dea1163a5p+3},
    // (cos² × cylinder + sphere) + addition would store 0x1.7b33333333334p+2 (5.9250000000000007).
    {"sphere_and_addition_summed_first", {1.85, 3.66, 60, 3.16}, 0x1.7b33333333333p+2},
};

/** OD as given, OS at its start values (power 0, so d is OD's stored power); standard kind. */
struct StepOrderPrismRow {
    const char* name;
    calc::TEyePrescription od;
    double depth;
    double prismOD, prismOS;  // the stored per-eye values
};

inline const StepOrderPrismRow kStepOrderPrismRows[] = {
    // d × (depth / 10) would store 0x1.c96af79f7223dp+1.
    {"d_times_depth_before_dividing_by_10", {-8.42, -0.55, 166, 3.44}, 6.5, 0x1.c96af79f7223ep+1, 0},
    // d / 10 × depth would store 0x1.ef0a9cc05e137p+3.
    {"d_divided_by_10_after_the_depth", {7.28, 4.98, 173, 0.19}, 12.5, 0, 0x1.ef0a9cc05e136p+3},
};

inline void PrintTo(const StepOrderPowerRow& row, std::ostream* os) { *os << row.name; }
inline void PrintTo(const StepOrderPrismRow& row, std::ostream* os) { *os << row.name; }
