#pragma once

#include <windows.h>

#include <string>

#include "layout/words.h"

namespace rzy::win {

// Gives a control the name and description that screen readers announce, in
// place of what they would make of it (every button would be "Calculate").
// Does nothing where the system has no annotation service.
void Name(HWND control, const Words& words);

// Gives a control a name, a value and a description, again whenever they
// change (a figure's caption and its text; the chart's load). An empty value
// is cleared.
void Describe(HWND control, const std::string& name, const std::string& value, const std::string& description);

// Has the system say the phrase, wherever the focus is, as a UI Automation
// notification from the window; false where the system has none (before
// Windows 10 1709, and under Wine).
bool Notify(HWND window, const std::string& phrase);

// Makes a control a polite live region, where Notify cannot: Announce then
// puts the phrase in it and tells the screen reader.
void MakeLiveRegion(HWND region);
void Announce(HWND region, const std::string& phrase);

// Drops every name given; before the window goes.
void ForgetNames();

}  // namespace rzy::win
