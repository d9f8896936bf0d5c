#pragma once

// A second, independent account of what a press should show: the four
// conversions written again from their formulas with std::complex<long
// double> (Γ = (Z - Zo) / (Z + Zo), Z = Zo (1 + Γ) / (1 - Γ), |Γ| = 10^(-L/20),
// Z = 1000 / Y), and the texts read and written with the C library. It shares
// nothing with the commands but the sheet, and it is used to check their
// sheets: by its tests on a seeded table of random sheets and by the fuzzer.

#include <string>

#include "commands/outcome.h"
#include "core/sheet.h"
#include "tests/commands/press_invariants.h"

namespace rzy::reference {

// Empty when the press of `button` that turned `before` into `after`, with
// this outcome, agrees with the formulas; else what differs. A number shown
// may differ from the model's only by the rounding to two decimals of a value
// that the double arithmetic of the commands and the long double arithmetic
// of the model place on either side of a rounding point. A failure must be
// one the formulas call for: Zo of 0, a typed number beyond range, a short
// circuit, R = -Zo with X = 0, or a quantity at the edge of the double range;
// it is judged by the texts the group's command wrote before it stopped.
std::string PressProblem(Group button, const Sheet& before, const Sheet& after, const Outcome& outcome);

}  // namespace rzy::reference
