#pragma once

// The window's control IDs, also used by the tests that drive it. They start
// at 100: IsDialogMessage sends the IDs 1 and 2 for Enter and Esc, which must
// reach no control.

#include "core/sheet.h"
#include "layout/layout.h"
#include "layout/product.h"

namespace rzy::win {

inline constexpr int kFirstBoxId = 100;     // + the field's number
inline constexpr int kFirstButtonId = 200;  // + the group's number
inline constexpr int kFirstLabelId = 300;
inline constexpr int kFirstLineId = 400;
inline constexpr int kLiveRegionId = 500;  // where the system has no notifications

constexpr int IdOf(Field field) { return kFirstBoxId + static_cast<int>(field); }
constexpr int IdOf(Group group) { return kFirstButtonId + static_cast<int>(group); }

// The window's class name and caption; the caption also titles its messages.
inline constexpr const wchar_t* kWindowClass = L"Form1";
inline constexpr const wchar_t* kCaption = kWindowNameWide;

}  // namespace rzy::win
