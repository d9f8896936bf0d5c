#pragma once

// What must hold after every press, whatever was typed: used by the unit
// tests, the fuzzer and the window's soak test.

#include <string>
#include <string_view>

#include "commands/outcome.h"
#include "core/sheet.h"

namespace rzy::testing {

// After a successful press: Zo holds a plain text, every other field a
// display text, and the copies among the fields are exact. Empty when all
// holds, else what does not.
std::string SettledSheetProblem(const Sheet& sheet);

// The numbers of a settled sheet against the physics of a passive line and
// against each other: |Γ| >= 0, |angle| <= 180, a return loss of at most
// 400 dB; |Γ| <= 1 and a return loss >= 0 when R and Zo have one sign (and
// the reverse when they differ); the return loss -20 log10 of the shown
// magnitude and G + jB 1000 / (R + jX) of the shown R and X, each within the
// rounding to two decimals. Empty when all holds.
std::string PhysicsProblem(const Sheet& sheet);

// Any press of `group`'s button that turned `before` into `after`:
// - a failure has a kind that the input calls for (Zo reads 0, R and X both
//   show 0.00, R = -Zo with X = 0, a typed number beyond range, or numbers
//   large enough to leave the range) and a reason, names Zo or a field of
//   the pressed group, and leaves every field as it was (the command
//   alone, which the check runs again, writes only number texts before
//   its failing step);
// - a success leaves a settled sheet that passes PhysicsProblem, on which an
//   Impedance press changes nothing after a chained button (Reflection,
//   ReturnLoss, Admittance); after Impedance itself, which may have read more
//   than two decimals, the next press either fails as its two-decimal R and X
//   call for or is followed by one that changes nothing.
// Empty when all holds.
std::string PressProblem(Group group, const Sheet& before, const Sheet& after, const Outcome& outcome);

}  // namespace rzy::testing
