#pragma once

// The driver's verbs for the details window; see details_driver.cpp.

#include <windows.h>

#include <optional>
#include <string>

namespace rzy::testing {

// Runs the details verb in argv[1]; empty if it is none of them. Counts
// each failed check in `failures`.
std::optional<int> DetailsCommand(HWND form, int argc, char** argv, int& failures);

// The name of a control of the details window ("Frequency", "Chart"), or
// empty for a control elsewhere.
std::string DetailsControlName(HWND control);

}  // namespace rzy::testing
