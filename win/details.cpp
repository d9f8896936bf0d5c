#include "win/details.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "figures/frequency.h"
#include "layout/words.h"
#include "win/accessibility.h"
#include "win/control_ids.h"
#include "win/dpi.h"
#include "win/wide_text.h"

namespace rzy::win {
namespace {

constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The window's layout in pixels at 96 dpi.
constexpr int kMargin = 12;
constexpr int kCaptionWidth = 120;
constexpr int kValueWidth = 230;
constexpr int kRowHeight = 22;
constexpr int kBoxWidth = 110;
constexpr int kBoxHeight = 21;
constexpr int kFiguresTop = kMargin + kBoxHeight + 2 * kRowHeight + 8;
constexpr int kChartLeft = kMargin + kCaptionWidth + kValueWidth + kMargin;
constexpr int kChartSize = 340;
constexpr int kClientWidth = kChartLeft + kChartSize + kMargin;
constexpr int kClientHeight = kMargin + kChartSize + kMargin;

int Px(int pixels96, UINT dpi) { return MulDiv(pixels96, static_cast<int>(dpi), 96); }

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

void SetText(HWND window, const std::wstring& text) {
  if (TextOf(window) != text) SetWindowTextW(window, text.c_str());
}

bool IsEdit(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return _wcsicmp(name, L"Edit") == 0;
}

// Microsoft Sans Serif, as the main window's boxes, `pixels` high.
HFONT MakeFont(int pixels) {
  return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, L"Microsoft Sans Serif");
}

// Relative luminance and contrast ratio of two colours, for choosing the
// chart's colours from the system's.
double Luminance(COLORREF colour) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
         0.0722 * channel(GetBValue(colour));
}

double Contrast(COLORREF a, COLORREF b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

COLORREF Mix(COLORREF a, COLORREF b, double share) {
  const auto mix = [share](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * share)); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// The chart's colours: the grid a step towards the background from the text,
// the load in the highlight colour, each at least 3 : 1 against the
// background (else the text's colour).
struct Palette {
  COLORREF background, text, grid, load;
};

Palette ChartPalette() {
  const COLORREF background = GetSysColor(COLOR_WINDOW);
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  const auto atLeast3 = [&](COLORREF colour) { return Contrast(colour, background) >= 3.0 ? colour : text; };
  COLORREF grid = text;
  for (double share = 0.6; share > 0.0; share -= 0.1) {
    const COLORREF mixed = Mix(text, background, share);
    if (Contrast(mixed, background) >= 3.0) {
      grid = mixed;
      break;
    }
  }
  return {background, text, grid, atLeast3(GetSysColor(COLOR_HIGHLIGHT))};
}

void SetMenuItem(HMENU menu, UINT id, const wchar_t* text, bool enabled) {
  AppendMenuW(menu, MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED), id, text);
}

enum EditCommand : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };

}  // namespace

std::wstring DetailsCaption() { return std::wstring(L"Details - ") + kCaption; }

Details::Details(HWND main, PressReflection press) : main_(main), press_(std::move(press)) {}

Details::~Details() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void Details::Toggle() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  } else {
    Open();
  }
}

void Details::Follow(const Pressed& pressed) {
  if (pressed.ok()) {
    sheet_ = pressed.sheet;
  } else {
    sheet_.reset();
  }
  Update();
  cursor_ = load_ ? load_->point : chart::Point{};
  if (cursorShown_) InvalidateRect(chart_, nullptr, FALSE);  // the keyboard's point, to the load
}

void Details::Open() {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(main_, GWLP_HINSTANCE));
  static const bool registered = [this, instance] {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Details::Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = reinterpret_cast<HICON>(GetClassLongPtrW(main_, GCLP_HICON));
    windowClass.hIconSm = reinterpret_cast<HICON>(GetClassLongPtrW(main_, GCLP_HICONSM));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kDetailsClass;
    WNDCLASSEXW chartClass = windowClass;
    chartClass.lpfnWndProc = &Details::ChartProcedure;
    chartClass.hbrBackground = nullptr;  // painted whole
    chartClass.style = CS_HREDRAW | CS_VREDRAW;
    chartClass.lpszClassName = kChartClass;
    return RegisterClassExW(&windowClass) != 0 && RegisterClassExW(&chartClass) != 0;
  }();
  if (!registered) return;

  // Beside the main window: to its right where the screen has room, else to its left.
  dpi_ = DpiOf(main_);
  RECT frame = {0, 0, Px(kClientWidth, dpi_), Px(kClientHeight, dpi_)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  RECT mainFrame;
  GetWindowRect(main_, &mainFrame);
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(main_, MONITOR_DEFAULTTONEAREST), &monitor);
  int left = mainFrame.right;
  if (left + width > monitor.rcWork.right) left = std::max(monitor.rcWork.left, mainFrame.left - width);
  const int top = std::clamp(static_cast<int>(mainFrame.top), static_cast<int>(monitor.rcWork.top),
                             std::max(static_cast<int>(monitor.rcWork.top), static_cast<int>(monitor.rcWork.bottom) - height));

  const std::wstring caption = DetailsCaption();
  window_ = CreateWindowExW(0, kDetailsClass, caption.c_str(), kStyle, left, top, width, height, main_, nullptr,
                            instance, this);
  if (window_ == nullptr) return;
  // The DPI of where it landed, which may be another monitor's.
  if (const UINT dpi = DpiOf(window_); dpi != dpi_) Place(dpi);
  Update();
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  SetFocus(frequencyBox_);
}

// The Details a window of the class belongs to, given at its creation, where
// `slot` keeps the window.
Details* Details::Attach(HWND window, UINT message, LPARAM lParam, HWND Details::*slot) {
  if (message == WM_NCCREATE) {
    auto* details = static_cast<Details*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    details->*slot = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(details));
  }
  return reinterpret_cast<Details*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK Details::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Details* details = Attach(window, message, lParam, &Details::window_);
  if (details == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    details->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return details->Handle(message, wParam, lParam);
}

LRESULT Details::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Build();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kFrequencyBoxId && HIWORD(wParam) == EN_CHANGE) Update();
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(window_);  // Esc closes the details
      return 0;
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_CONTEXTMENU:
      // The same menu as the main window's, so that the details close as they opened.
      ShowContextMenu(main_, window_, lParam, *this);
      return 0;
    case WM_SYSCOLORCHANGE:
      DropGrid();
      InvalidateRect(window_, nullptr, TRUE);
      return 0;
    case kDpiChanged: {
      Place(HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      frequencyText_ = TextOf(frequencyBox_);
      if (font_ != nullptr) DeleteObject(font_);
      if (chartFont_ != nullptr) DeleteObject(chartFont_);
      font_ = chartFont_ = nullptr;
      DropGrid();
      chart_ = frequencyBox_ = frequencyMessage_ = nullptr;
      values_ = {};
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

// The controls, in tab order: the frequency box, then the chart; each
// caption just before what it names, as screen readers expect.
void Details::Build() {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
  const auto add = [&](const wchar_t* windowClass, const std::wstring& text, DWORD style, DWORD exStyle, int id) {
    return CreateWindowExW(exStyle | WS_EX_NOPARENTNOTIFY, windowClass, text.c_str(),
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
  };
  const Words frequency = FrequencyWords();
  add(L"Static", Widen(frequency.name), SS_LEFT | SS_NOPREFIX, 0, kFrequencyCaptionId);
  frequencyBox_ = add(L"Edit", frequencyText_, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kFrequencyBoxId);
  Name(frequencyBox_, frequency);
  frequencyMessage_ = add(L"Static", L"", SS_LEFT | SS_NOPREFIX, 0, kFrequencyMessageId);
  for (const Figure figure : kAllFigures) {
    const auto index = static_cast<int>(figure);
    add(L"Static", Widen(WordsFor(figure).caption), SS_LEFT | SS_NOPREFIX, 0, kFigureCaptionId + index);
    const HWND value = add(L"Static", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, kFigureValueId + index);
    const FigureWords words = WordsFor(figure);
    Describe(value, words.caption, "", words.description);
    values_[static_cast<std::size_t>(index)] = value;
  }
  chart_ = add(kChartClass, L"", WS_TABSTOP, 0, kChartId);
  Describe(chart_, kChartNameEmpty, "",
           "Click a point inside the circle, or move with the arrow keys and press Enter, to calculate from that "
           "reflection");
  Place(dpi_);
}

void Details::Place(UINT dpi) {
  dpi_ = dpi;
  const HFONT oldFont = font_, oldChartFont = chartFont_;
  font_ = MakeFont(MulDiv(10, static_cast<int>(dpi), 72));
  // The chart's labels at 0.08 of the unit circle's radius, as the grid leaves room for.
  chartFont_ = MakeFont(static_cast<int>(std::lround(0.08 * Px(kChartSize, dpi) / 2 / chart::kChartExtent)));
  const auto put = [&](int id, int left, int top, int width, int height) {
    const HWND control = GetDlgItem(window_, id);
    MoveWindow(control, Px(left, dpi), Px(top, dpi), Px(width, dpi), Px(height, dpi), FALSE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  };
  put(kFrequencyCaptionId, kMargin, kMargin + 3, kCaptionWidth, kBoxHeight);
  put(kFrequencyBoxId, kMargin + kCaptionWidth, kMargin, kBoxWidth, kBoxHeight);
  // The message under the box, in the values' column.
  put(kFrequencyMessageId, kMargin + kCaptionWidth, kMargin + kBoxHeight + 4, kValueWidth, 2 * kRowHeight);
  for (const Figure figure : kAllFigures) {
    const int index = static_cast<int>(figure);
    const int top = kFiguresTop + index * kRowHeight;
    put(kFigureCaptionId + index, kMargin, top, kCaptionWidth, kRowHeight);
    put(kFigureValueId + index, kMargin + kCaptionWidth, top, kValueWidth, kRowHeight);
  }
  put(kChartId, kChartLeft, kMargin, kChartSize, kChartSize);
  DropGrid();
  RECT frame = {0, 0, Px(kClientWidth, dpi), Px(kClientHeight, dpi)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window_, nullptr, TRUE);
  if (oldFont != nullptr) DeleteObject(oldFont);
  if (oldChartFont != nullptr) DeleteObject(oldChartFont);
}

// The figures, the frequency's message and the chart for the current sheet
// and frequency box.
void Details::Update() {
  const FrequencyReading reading = ReadFrequency(Narrow(window_ != nullptr ? TextOf(frequencyBox_) : frequencyText_));
  std::optional<double> hertz;
  if (reading.state == FrequencyReading::State::Read) hertz = reading.hertz;
  const std::optional<Figures> figures = sheet_ ? FiguresOf(*sheet_, hertz) : std::nullopt;
  load_ = figures ? chart::LoadOf(*figures) : std::nullopt;
  if (window_ == nullptr) return;

  SetText(frequencyMessage_, reading.state == FrequencyReading::State::Refused ? Widen(reading.message) : L"");
  const FigureTexts texts = figures ? TextsOf(*figures) : FigureTexts{};
  for (const Figure figure : kAllFigures) {
    const auto index = static_cast<std::size_t>(figure);
    SetText(values_[index], Widen(texts[index]));
    Describe(values_[index], "", texts[index], "");  // the name and description stay
  }
  const std::string chartName = figures ? ChartName(*sheet_) : std::string(kChartNameEmpty);
  SetText(chart_, Widen(chartName));
  Describe(chart_, chartName, "", "");
  // Only where the load was and now is: the grid stays.
  InvalidateRect(chart_, &drawn_, FALSE);
  drawn_ = LoadBounds();
  InvalidateRect(chart_, &drawn_, FALSE);
}

// Where the load is drawn on the chart: its circle, its point and its z.
RECT Details::LoadBounds() const {
  RECT bounds = {};
  if (!load_) return bounds;
  RECT client;
  GetClientRect(chart_, &client);
  const double scale = client.right / 2.0 / chart::kChartExtent;
  const int pen = Px(4, dpi_);
  const POINT centre = PixelOf(load_->vswr.centre), point = PixelOf(load_->point);
  const int r = static_cast<int>(std::lround(load_->vswr.radius * scale)) + pen;
  const int dot = Px(4, dpi_) + pen;
  bounds = {centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1};
  const RECT around = {point.x - dot, point.y - dot, point.x + dot + 1, point.y + dot + 1};
  UnionRect(&bounds, &bounds, &around);
  // The z label's text, measured with the chart's font.
  const HDC dc = GetDC(chart_);
  const HGDIOBJ old = SelectObject(dc, chartFont_);
  const std::wstring text = Widen(load_->z.text);
  SIZE size;
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(chart_, dc);
  const POINT at = PixelOf(load_->z.at);
  const int left = at.x - (load_->z.anchor == chart::Anchor::Middle ? size.cx / 2
                           : load_->z.anchor == chart::Anchor::End  ? size.cx
                                                                    : 0);
  const RECT label = {left - 2, at.y - size.cy / 2 - 2, left + size.cx + 2, at.y + size.cy / 2 + 2};
  UnionRect(&bounds, &bounds, &label);
  return bounds;
}

// ---- The chart ----

void Details::DropGrid() {
  if (grid_ == nullptr) return;
  SelectObject(gridDc_, gridOld_);
  DeleteDC(gridDc_);
  DeleteObject(grid_);
  grid_ = nullptr;
  gridDc_ = nullptr;
}

LRESULT CALLBACK Details::ChartProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Details* details = Attach(window, message, lParam, &Details::chart_);
  if (details == nullptr || message == WM_NCDESTROY) return DefWindowProcW(window, message, wParam, lParam);
  return details->HandleChart(message, wParam, lParam);
}

LRESULT Details::HandleChart(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(chart_, &paint);
      RECT client;
      GetClientRect(chart_, &client);
      // The grid is drawn once, into a bitmap: a press draws only the load
      // over a copy of the part it repaints.
      if (grid_ == nullptr) {
        gridDc_ = CreateCompatibleDC(dc);
        grid_ = CreateCompatibleBitmap(dc, client.right, client.bottom);
        gridOld_ = SelectObject(gridDc_, grid_);
        PaintChart(gridDc_, client, true);
      }
      const RECT& part = paint.rcPaint;
      BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, gridDc_, part.left, part.top,
             SRCCOPY);
      PaintChart(dc, client, false);
      EndPaint(chart_, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE: {
      // The arrows move the point and Enter presses; Tab still leaves.
      const MSG* msg = reinterpret_cast<const MSG*>(lParam);
      LRESULT code = DLGC_WANTARROWS;
      if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      cursorShown_ = message == WM_SETFOCUS;
      InvalidateRect(chart_, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(chart_);
      PressAt(GammaAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
      return 0;
    case WM_KEYDOWN: {
      int right = 0, up = 0;
      switch (wParam) {
        case VK_LEFT: right = -1; break;
        case VK_RIGHT: right = 1; break;
        case VK_UP: up = 1; break;
        case VK_DOWN: up = -1; break;
        case VK_RETURN:
          PressAt(cursor_);
          return 0;
        default:
          return DefWindowProcW(chart_, message, wParam, lParam);
      }
      cursor_ = chart::Step(cursor_, right, up);
      InvalidateRect(chart_, nullptr, FALSE);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(chart_, message, wParam, lParam);
}

void Details::PressAt(chart::Point point) {
  if (const std::optional<chart::ReflectionTexts> texts = chart::ReflectionAt(point)) press_(*texts);
}

// The chart's box holds the plane of Γ from -kChartExtent to kChartExtent
// both ways, y upwards.
chart::Point Details::GammaAt(POINT pixel) const {
  RECT client;
  GetClientRect(chart_, &client);
  const double half = client.right / 2.0, scale = half / chart::kChartExtent;
  return {(pixel.x + 0.5 - half) / scale, (client.bottom / 2.0 - pixel.y - 0.5) / scale};
}

POINT Details::PixelOf(chart::Point gamma) const {
  RECT client;
  GetClientRect(chart_, &client);
  const double half = client.right / 2.0, scale = half / chart::kChartExtent;
  return {static_cast<LONG>(std::lround(half + gamma.x * scale - 0.5)),
          static_cast<LONG>(std::lround(client.bottom / 2.0 - gamma.y * scale - 0.5))};
}

// The grid, or the load and the keyboard's point over it.
void Details::PaintChart(HDC dc, const RECT& client, bool grid) {
  const Palette colours = ChartPalette();
  const double scale = client.right / 2.0 / chart::kChartExtent;
  const int thin = std::max(1, Px(1, dpi_));
  const HPEN gridPen = CreatePen(PS_SOLID, thin, colours.grid);
  const HPEN edgePen = CreatePen(PS_SOLID, thin, colours.text);
  const HPEN loadPen = CreatePen(PS_SOLID, std::max(2, Px(2, dpi_)), colours.load);
  const HGDIOBJ oldPen = SelectObject(dc, gridPen);
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const HGDIOBJ oldFont = SelectObject(dc, chartFont_);
  SetBkMode(dc, TRANSPARENT);

  const auto circle = [&](const chart::Circle& c) {
    const POINT centre = PixelOf(c.centre);
    const int r = static_cast<int>(std::lround(c.radius * scale));
    Ellipse(dc, centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1);
  };
  const auto label = [&](const chart::Label& l, COLORREF colour) {
    const std::wstring text = Widen(l.text);
    SIZE size;
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    const POINT at = PixelOf(l.at);
    int left = at.x;
    if (l.anchor == chart::Anchor::Middle) left -= size.cx / 2;
    if (l.anchor == chart::Anchor::End) left -= size.cx;
    SetTextColor(dc, colour);
    TextOutW(dc, left, at.y - size.cy / 2, text.c_str(), static_cast<int>(text.size()));
  };
  if (grid) {
    const HBRUSH background = CreateSolidBrush(colours.background);
    FillRect(dc, &client, background);
    DeleteObject(background);
    const chart::Grid& lines = chart::StandardGrid();
    for (const chart::Circle& c : lines.resistance) circle(c);
    for (const chart::Arc& arc : lines.reactance) {
      // Counter-clockwise as seen: the plane drawn y upwards looks the same.
      const POINT centre = PixelOf(arc.centre);
      const int r = static_cast<int>(std::lround(arc.radius * scale));
      const POINT from = PixelOf(arc.from), to = PixelOf(arc.to);
      SetArcDirection(dc, AD_COUNTERCLOCKWISE);
      Arc(dc, centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1, from.x, from.y, to.x, to.y);
    }
    SelectObject(dc, edgePen);
    circle(lines.unit);
    const POINT axisFrom = PixelOf(lines.axisFrom), axisTo = PixelOf(lines.axisTo);
    MoveToEx(dc, axisFrom.x, axisFrom.y, nullptr);
    LineTo(dc, axisTo.x, axisTo.y);

    for (const chart::Label& l : lines.labels) label(l, colours.text);
  } else if (load_) {
    SelectObject(dc, loadPen);
    circle(load_->vswr);
    const HBRUSH dot = CreateSolidBrush(colours.load);
    SelectObject(dc, dot);
    SelectObject(dc, GetStockObject(NULL_PEN));
    const POINT point = PixelOf(load_->point);
    const int r = Px(4, dpi_);
    Ellipse(dc, point.x - r, point.y - r, point.x + r + 1, point.y + r + 1);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    DeleteObject(dot);
    label(load_->z, colours.text);
  }
  if (!grid && cursorShown_) {
    // The keyboard's point: a cross in the text's colour.
    SelectObject(dc, edgePen);
    const POINT point = PixelOf(cursor_);
    const int r = Px(7, dpi_);
    MoveToEx(dc, point.x - r, point.y, nullptr);
    LineTo(dc, point.x + r + 1, point.y);
    MoveToEx(dc, point.x, point.y - r, nullptr);
    LineTo(dc, point.x, point.y + r + 1);
    RECT focus = client;
    InflateRect(&focus, -1, -1);
    SetTextColor(dc, colours.text);
    SetBkColor(dc, colours.background);
    DrawFocusRect(dc, &focus);
  }
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(gridPen);
  DeleteObject(edgePen);
  DeleteObject(loadPen);
}

// ---- The context menu ----

void ShowContextMenu(HWND main, HWND from, LPARAM lParam, Details& details) {
  POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (lParam == -1) {
    // From the keyboard: at the focused control, else the window's corner.
    const HWND focus = GetFocus();
    RECT place;
    GetWindowRect(focus != nullptr && (focus == from || IsChild(from, focus)) ? focus : from, &place);
    at = {place.left + 2, place.bottom};
  }
  const HWND box = IsEdit(from) ? from : nullptr;
  const HMENU menu = CreatePopupMenu();
  if (box != nullptr) {
    // The box's own commands, as its own menu has them.
    DWORD start = 0, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selected = end > start;
    const bool writable = (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) == 0;
    SetMenuItem(menu, kUndo, L"&Undo", writable && SendMessageW(box, EM_CANUNDO, 0, 0) != 0);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    SetMenuItem(menu, kCut, L"Cu&t", writable && selected);
    SetMenuItem(menu, kCopy, L"&Copy", selected);
    SetMenuItem(menu, kPaste, L"&Paste", writable && IsClipboardFormatAvailable(CF_UNICODETEXT));
    SetMenuItem(menu, kDelete, L"&Delete", writable && selected);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    SetMenuItem(menu, kSelectAll, L"Select &All", GetWindowTextLengthW(box) > 0);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  }
  AppendMenuW(menu, MF_STRING | (details.IsOpen() ? MF_CHECKED : MF_UNCHECKED), kDetailsCommand, L"D&etails");
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, main, nullptr));
  DestroyMenu(menu);
  switch (chosen) {
    case kDetailsCommand: details.Toggle(); break;
    case kUndo: SendMessageW(box, WM_UNDO, 0, 0); break;
    case kCut: SendMessageW(box, WM_CUT, 0, 0); break;
    case kCopy: SendMessageW(box, WM_COPY, 0, 0); break;
    case kPaste: SendMessageW(box, WM_PASTE, 0, 0); break;
    case kDelete: SendMessageW(box, WM_CLEAR, 0, 0); break;
    case kSelectAll: SendMessageW(box, EM_SETSEL, 0, -1); break;
    default: break;
  }
}

bool TakeContextMenuKey(HWND main, const MSG& message) {
  // The kind of message first: it is looked at for every one.
  const bool menuKey = (message.message == WM_KEYDOWN || message.message == WM_KEYUP) && message.wParam == VK_APPS;
  const bool f10 = (message.message == WM_SYSKEYDOWN || message.message == WM_SYSKEYUP) && message.wParam == VK_F10;
  if (!menuKey && !f10 && message.message != WM_RBUTTONUP) return false;
  if (message.hwnd != main && !IsChild(main, message.hwnd)) return false;
  const bool shiftF10 = f10 && GetKeyState(VK_SHIFT) < 0;
  if (message.message == WM_RBUTTONUP) {
    SendMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(message.hwnd),
                 MAKELPARAM(message.pt.x, message.pt.y));
    return true;
  }
  if (!menuKey && !shiftF10) return false;
  // One menu a press: on the Menu key's release, on Shift+F10's press.
  if ((menuKey && message.message == WM_KEYUP) || (shiftF10 && message.message == WM_SYSKEYDOWN)) {
    const HWND focus = GetFocus();
    SendMessageW(main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(focus != nullptr ? focus : main), -1);
  }
  return true;
}

bool TakeDetailsMessage(MSG& message) {
  // Only the keys move between its controls.
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  const HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root == nullptr) return false;
  wchar_t name[32] = {};
  GetClassNameW(root, name, 32);
  return wcscmp(name, kDetailsClass) == 0 && IsDialogMessageW(root, &message);
}

}  // namespace rzy::win
