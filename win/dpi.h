#pragma once

#include <windows.h>

namespace rzy::win {

// The window's DPI: its monitor's where Windows has per-monitor DPI (10,
// version 1607 on), else the system's.
UINT DpiOf(HWND window);

}  // namespace rzy::win
