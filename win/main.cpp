// Start-up: the window, painted, then the names for screen readers and the
// message loop, nothing else. No command runs until a button is pressed;
// closing the window ends the program.

#include <windows.h>

#include "win/form1.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  if (!rzy::win::Form1::Register(instance)) return 1;
  const HWND window = rzy::win::Form1::Create(instance);
  if (window == nullptr) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);
  rzy::win::Form1::Name(window);
  return rzy::win::Form1::Run(window);
}
