#pragma once

// What must hold after every press, whatever was typed: used by the unit
// tests, the fuzzer and the window's soak test.

#include <string>

#include "core/sheet.h"

namespace rzy::testing {

// After a successful press: Zo holds a plain text, every other field a
// display text, and the copies among the fields are exact. Empty when all
// holds, else what does not.
std::string SettledSheetProblem(const Sheet& sheet);

// Any press: a failure has a reason, and every field it changed is empty
// (G_In and B_In only) or a number text that both readers read back alike;
// a success leaves a settled sheet, on which one Impedance press succeeds
// and a second one changes nothing. Empty when all holds.
std::string PressProblem(const Sheet& before, const Sheet& after, bool ok, const std::string& reason);

}  // namespace rzy::testing
