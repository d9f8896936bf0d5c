#pragma once

// The four conversion commands, one per input group. Each works on the sheet
// alone, follows its steps in order (the order of the operations is part of
// the result), and ends by running the next command of its chain:
//   CalcReflection -> CalcImpedance
//   CalcAdmittance -> CalcImpedance
//   CalcReturnLoss -> CalcReflection -> CalcImpedance, then CalcImpedance again
// CalcImpedance rewrites all fourteen fields, so the sheet after a press is
// what it computes from Zo, R_In and X_In.

#include "commands/outcome.h"
#include "core/sheet.h"

namespace rzy {

// Z = R + jX in R_In, X_In -> reflection coefficient, return loss, admittance.
Outcome CalcImpedance(Sheet& sheet);

// Reflection coefficient (RhoMagIn, RhoAngIn in degrees) -> R_In, X_In.
Outcome CalcReflection(Sheet& sheet);

// Return loss (RetLossIn in dB, RetLossAngIn in degrees) -> RhoMagIn, RhoAngIn.
Outcome CalcReturnLoss(Sheet& sheet);

// Admittance (G_In, B_In in millisiemens) -> R_In, X_In.
Outcome CalcAdmittance(Sheet& sheet);

}  // namespace rzy
