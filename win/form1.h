#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/press.h"
#include "core/sheet.h"
#include "layout/layout.h"
#include "layout/words.h"
#include "win/details.h"

namespace rzy::win {

// The one window, built from the control table. Its fourteen edit boxes are
// the sheet: a press reads their texts and writes back every text it changed.
class Form1 {
 public:
  // Registers the window class; false if that fails.
  static bool Register(HINSTANCE instance);

  // Creates the window, hidden; null if that fails.
  static HWND Create(HINSTANCE instance);

  // Gives the controls the names and descriptions that screen readers
  // announce. After the first paint, since the annotation service takes a
  // while to start; before the first message is handled, since a screen
  // reader asks through messages.
  static void Name(HWND window);

  // Runs the message loop until the window is gone; returns the exit status.
  static int Run(HWND window);

 private:
  explicit Form1(HWND window) : window_(window) {}
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void Build();
  void Place(UINT dpi);
  void Resize();
  void Press(Group group);
  void ReportFailure(const Failure& failure);
  void AnnounceResult(const std::string& phrase);
  LRESULT Colours(HDC dc, HWND control);
  HFONT FontFor(const Control& control, UINT dpi);

  struct Child {
    HWND window;
    const Control* control;    // null for a line
    const Separator* line;     // null for a control
    bool trimmed;              // a caption that stops where its box begins
  };

  static RECT PlaceOf(const Child& child, UINT dpi);

  HWND window_;
  std::vector<Child> children_;
  std::array<HWND, kFieldCount> boxes_{};
  struct Font {
    const FontStyle* style;
    bool ohm;  // the ohm sign's face
    HFONT handle;
  };
  std::vector<Font> fonts_;  // for the current DPI
  std::vector<std::pair<HWND, Words>> unnamed_;
  HBRUSH lineBrush_ = nullptr;
  HWND lastFocus_ = nullptr;
  HWND liveRegion_ = nullptr;
  UINT dpi_ = 96;
  std::unique_ptr<Details> details_;  // the details window, opened from the context menu
};

}  // namespace rzy::win
