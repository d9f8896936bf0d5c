#pragma once

// The details window: a second top-level window beside the main one, with
// the figures of the load the main window shows, the frequency box they
// read, and a Smith chart that can set the load. It is opened and closed
// from the main window's context menu and follows every press there.

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "commands/press.h"
#include "core/sheet.h"
#include "figures/figures.h"
#include "figures/smith_chart.h"

namespace rzy::win {

// The details window's class and control IDs, also used by the tests.
inline constexpr const wchar_t* kDetailsClass = L"RzyDetails";
inline constexpr const wchar_t* kChartClass = L"RzySmithChart";
inline constexpr int kFigureCaptionId = 600;  // + the figure's number
inline constexpr int kFigureValueId = 620;    // + the figure's number
inline constexpr int kFrequencyCaptionId = 640;
inline constexpr int kFrequencyBoxId = 641;
inline constexpr int kFrequencyMessageId = 642;
inline constexpr int kChartId = 650;
// The context menu's item that opens and closes the details.
inline constexpr int kDetailsCommand = 700;

// The window's caption.
std::wstring DetailsCaption();

class Details {
 public:
  // Puts a point's reflection into the main window's Reflection boxes and
  // presses Calculate from reflection there.
  using PressReflection = std::function<void(const chart::ReflectionTexts&)>;

  Details(HWND main, PressReflection press);
  ~Details();
  Details(const Details&) = delete;
  Details& operator=(const Details&) = delete;

  bool IsOpen() const { return window_ != nullptr; }
  // Opens the window beside the main one, or closes it.
  void Toggle();

  // After each press in the main window: the sheet as it now stands (after a
  // failed press the figures are empty).
  void Follow(const Pressed& pressed);

 private:
  struct Chart;

  static Details* Attach(HWND window, UINT message, LPARAM lParam, HWND Details::*slot);
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ChartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleChart(UINT message, WPARAM wParam, LPARAM lParam);

  void Open();
  void Build();
  void Place(UINT dpi);
  void Update();
  void PaintChart(HDC dc, const RECT& client, bool grid);
  RECT LoadBounds() const;
  void DropGrid();
  void PressAt(chart::Point point);
  chart::Point GammaAt(POINT pixel) const;
  POINT PixelOf(chart::Point gamma) const;

  HWND main_;
  PressReflection press_;
  HWND window_ = nullptr;
  HWND chart_ = nullptr;
  HWND frequencyBox_ = nullptr;
  HWND frequencyMessage_ = nullptr;
  std::array<HWND, kFigureCount> values_{};
  HFONT font_ = nullptr;
  HFONT chartFont_ = nullptr;
  HBITMAP grid_ = nullptr;  // the chart's grid, drawn once for its size and colours
  HDC gridDc_ = nullptr;    // holds it
  HGDIOBJ gridOld_ = nullptr;
  UINT dpi_ = 96;

  // What the window shows: the last press's sheet, if it worked.
  std::optional<Sheet> sheet_;
  std::wstring frequencyText_;  // kept while the window is closed
  std::optional<chart::Load> load_;
  chart::Point cursor_;  // the keyboard's point on the chart
  bool cursorShown_ = false;
  RECT drawn_{};  // where the load was last drawn on the chart
};

// The main window's context menu, for a WM_CONTEXTMENU from `from` (the main
// window or one of its controls) at the screen point in lParam, or at the
// focused control when lParam is -1 (Shift+F10, the Menu key). On a box it
// has the box's own editing commands too.
void ShowContextMenu(HWND main, HWND from, LPARAM lParam, Details& details);

// For the message loop: a right click, Shift+F10 or the Menu key in the
// main window or any of its controls opens the main window's context menu
// (the boxes would show only their own). True if the message was taken.
bool TakeContextMenuKey(HWND main, const MSG& message);

// For the message loop: Tab and Shift+Tab in the details window. True if the
// message was taken.
bool TakeDetailsMessage(MSG& message);

}  // namespace rzy::win
