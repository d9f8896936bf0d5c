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

// One press of the group's Calculate button: runs the group's command, with
// its chain (Press, in press.h, adds what a window shows). A failed press leaves
// every field as it was, the typed texts as typed; the outcome then always
// names the field to mend, one the user types for that group or Zo:
//   - Zo of 0: Zo;
//   - a typed number beyond range: that field;
//   - a short circuit or an infinite reflection: the box that sets the
//     load's size (RhoMagIn, R_In, RetLossIn; for Admittance the larger of
//     G_In and B_In as typed, B_In on a tie, as it comes first);
//   - a result too large: the field the failing step points at where it
//     knows, else the largest in magnitude, as typed, of the group's two
//     boxes and Zo (the group's boxes first on a tie).
Outcome Calculate(Group group, Sheet& sheet);

// The group's command alone, with its chain: on failure the fields it wrote
// before the failing step keep their new texts. Calculate puts them back.
Outcome RunCommand(Group group, Sheet& sheet);

// Z = R + jX in R_In, X_In -> reflection coefficient, return loss, admittance.
Outcome CalcImpedance(Sheet& sheet);

// Reflection coefficient (RhoMagIn, RhoAngIn in degrees) -> R_In, X_In.
Outcome CalcReflection(Sheet& sheet);

// Return loss (RetLossIn in dB, RetLossAngIn in degrees) -> RhoMagIn, RhoAngIn.
Outcome CalcReturnLoss(Sheet& sheet);

// Admittance (G_In, B_In in millisiemens) -> R_In, X_In.
Outcome CalcAdmittance(Sheet& sheet);

}  // namespace rzy
