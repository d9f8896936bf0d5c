#pragma once

#include <windows.h>

#include "layout/words.h"

namespace rzy::win {

// Gives a control the name and description that screen readers announce, in
// place of what they would make of it (every button would be "Calculate").
// Does nothing where the system has no annotation service.
void Name(HWND control, const Words& words);

// Drops every name given; before the window goes.
void ForgetNames();

}  // namespace rzy::win
