#include "win/form1.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "layout/label_colour.h"
#include "layout/words.h"
#include "win/accessibility.h"
#include "win/control_ids.h"
#include "win/cut_text.h"
#include "win/dpi.h"
#include "win/wide_text.h"

namespace rzy::win {
namespace {

constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED, Windows 8.1 and later

int Scale(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The outer size that gives the window's client area at this DPI.
SIZE FrameSize(UINT dpi) {
  RECT rect = {0, 0, Scale(kClientTwips.width, dpi), Scale(kClientTwips.height, dpi)};
  using AdjustFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = reinterpret_cast<AdjustFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (adjustForDpi != nullptr) {
    adjustForDpi(&rect, kFrameStyle, FALSE, 0, dpi);
  } else {
    AdjustWindowRectEx(&rect, kFrameStyle, FALSE, 0);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

bool IsOhm(const Control& control) { return std::strcmp(control.text, kOhm) == 0; }

// The control table's faces, drawn at the DPI: its sans-serif face in
// "Microsoft Sans Serif", a TrueType face that scales; the ohm sign in Arial,
// which has the Greek letters the sans-serif face lacks.
HFONT MakeFont(const FontStyle& style, bool ohm, UINT dpi) {
  const char* face = ohm ? kArial : style.face;
  const std::wstring wide = std::strcmp(face, kSansSerif) == 0 ? L"Microsoft Sans Serif" : Widen(face);
  return CreateFontW(-MulDiv(style.points, static_cast<int>(dpi), 72), 0, 0, 0,
                     style.bold ? FW_BOLD : FW_NORMAL, style.italic, FALSE, FALSE,
                     ohm ? DEFAULT_CHARSET : ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, wide.c_str());
}

bool SameStyle(const FontStyle& a, const FontStyle& b) {
  return std::strcmp(a.face, b.face) == 0 && a.points == b.points && a.bold == b.bold && a.italic == b.italic;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

Rgb ToRgb(COLORREF colour) {
  return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

bool HighContrastOn() {
  HIGHCONTRASTW contrast = {};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool IsEdit(HWND window) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  return _wcsicmp(name, L"Edit") == 0;
}

}  // namespace

bool Form1::Register(HINSTANCE instance) {
  INITCOMMONCONTROLSEX common = {sizeof common, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};  // tooltips too
  InitCommonControlsEx(&common);
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &Form1::Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExW(&windowClass) != 0;
}

HWND Form1::Create(HINSTANCE instance) {
  // The place is the system's; the size follows the DPI once the window has one.
  return CreateWindowExW(0, kWindowClass, kCaption, kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
}

void Form1::Name(HWND window) {
  auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return;
  for (const auto& [control, words] : form->unnamed_) rzy::win::Name(control, words);
  form->unnamed_.clear();
}

int Form1::Run(HWND window) {
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (got == -1) return 1;
    // Ctrl+A selects all of a box, which the edit control does not do itself.
    if (message.message == WM_KEYDOWN && message.wParam == 'A' && GetKeyState(VK_CONTROL) < 0 &&
        GetKeyState(VK_MENU) >= 0 && IsEdit(message.hwnd)) {
      SendMessageW(message.hwnd, EM_SETSEL, 0, -1);
      continue;
    }
    if (IsWindow(window) && TakeContextMenuKey(window, message)) continue;
    if (TakeDetailsMessage(message)) continue;
    // Tab and Shift+Tab through the controls, Space on a button.
    if (IsWindow(window) && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

LRESULT CALLBACK Form1::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    form = new Form1(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  const LRESULT result = form->Handle(message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete form;
  }
  return result;
}

LRESULT Form1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      Build();
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Enter and Esc come as IDs 1 and 2, which belong to no control.
      if (HIWORD(wParam) == BN_CLICKED && id >= kFirstButtonId && id < kFirstButtonId + 4) {
        Press(static_cast<Group>(id - kFirstButtonId));
      }
      return 0;
    }
    case WM_NOTIFY:
      if (AnswerCutTip(lParam)) return 0;
      break;
    case WM_CONTEXTMENU:
      ShowContextMenu(window_, reinterpret_cast<HWND>(wParam), lParam, *details_);
      return 0;
    case WM_CTLCOLORSTATIC:
      return Colours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // A new colour scheme, or High Contrast turned on or off: everything is
      // drawn again in the new colours (Colours asks each time).
      if (message == WM_SYSCOLORCHANGE) {
        for (const Child& child : children_) SendMessageW(child.window, message, wParam, lParam);
      }
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case WM_ACTIVATE:
      // Back to the control that had the focus when the window comes back.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
      }
      break;
    case WM_SETFOCUS:
      if (lastFocus_ != nullptr && IsWindow(lastFocus_)) SetFocus(lastFocus_);
      return 0;
    case kDpiChanged: {
      Place(HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      ForgetNames();
      for (const Font& font : fonts_) DeleteObject(font.handle);
      fonts_.clear();
      if (lineBrush_ != nullptr) DeleteObject(lineBrush_);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void Form1::Build() {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
  const Sheet initial;
  lineBrush_ = CreateSolidBrush(RGB(kLineGrey.red, kLineGrey.green, kLineGrey.blue));

  // Creation order is the order of the tab key and of the drawing, the first
  // on top: the lines (over the bottom edge of the labels above Line3), then
  // each box or button in tab order with its caption just before it, as
  // screen readers expect of a caption; then the other labels.
  int nextLabelId = kFirstLabelId;
  int nextLineId = kFirstLineId;
  // Each control is made where it goes and with its font, once: moving and
  // refonting 46 controls afterwards took a third of the start under Wine.
  dpi_ = DpiOf(window_);
  const auto add = [&](const wchar_t* windowClass, const std::wstring& text, DWORD style, DWORD exStyle, int id,
                       const Control* control, const Separator* line, bool trimmed) {
    const Child made = {nullptr, control, line, trimmed};
    const RECT place = PlaceOf(made, dpi_);
    const HWND child = CreateWindowExW(exStyle | WS_EX_NOPARENTNOTIFY, windowClass, text.c_str(),
                                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, place.left, place.top,
                                       place.right - place.left, place.bottom - place.top, window_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*control, dpi_)), FALSE);
    children_.push_back({child, control, line, trimmed});
    return child;
  };
  const auto addLabel = [&](const Control& label, bool trimmed) {
    const DWORD align = label.centred ? SS_CENTER : SS_LEFT;
    const HWND window = add(L"Static", Widen(label.text), align | SS_NOPREFIX, 0, nextLabelId++, &label, nullptr,
                            trimmed);
    if (IsOhm(label)) unnamed_.push_back({window, {SpokenUnit(label), ""}});
  };

  for (const Separator& line : Lines()) add(L"Static", L"", SS_LEFT, 0, nextLineId++, nullptr, &line, false);

  std::vector<const Control*> focusable;
  for (const Control& control : Controls()) {
    if (control.kind != Kind::Label) focusable.push_back(&control);
  }
  std::sort(focusable.begin(), focusable.end(),
            [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
  std::vector<const Control*> captions;
  const HWND cutTip = MakeCutTooltip(window_);
  for (const Control* control : focusable) {
    if (control->field) {
      if (const Control* caption = CaptionOf(*control)) {
        addLabel(*caption, true);
        captions.push_back(caption);
      }
      const bool locked = control->kind == Kind::LockedTextBox;
      const HWND box = add(L"Edit", Widen(initial[*control->field]),
                           WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL | (locked ? ES_READONLY : 0), WS_EX_CLIENTEDGE,
                           IdOf(*control->field), control, nullptr, false);
      SendMessageW(box, EM_SETLIMITTEXT, 0, 0);  // no limit but the system's
      MarkCuts(box, cutTip);
      unnamed_.push_back({box, WordsFor(*control->field)});
      boxes_[static_cast<std::size_t>(*control->field)] = box;
    } else {
      const HWND button = add(L"Button", Widen(control->text), WS_TABSTOP | BS_PUSHBUTTON, 0,
                              IdOf(*control->group), control, nullptr, false);
      unnamed_.push_back({button, WordsFor(*control->group)});
    }
  }
  for (const Control& control : Controls()) {
    if (control.kind == Kind::Label && std::find(captions.begin(), captions.end(), &control) == captions.end()) {
      addLabel(control, false);
    }
  }

  details_ = std::make_unique<Details>(window_, [this](const chart::ReflectionTexts& reflection) {
    SetWindowTextW(boxes_[static_cast<std::size_t>(Field::RhoMagIn)], Widen(reflection.magnitude).c_str());
    SetWindowTextW(boxes_[static_cast<std::size_t>(Field::RhoAngIn)], Widen(reflection.angle).c_str());
    Press(Group::Reflection);
  });
  Resize();
  // The first box, with its text selected so that typing replaces it.
  lastFocus_ = boxes_[static_cast<std::size_t>(Field::Zo)];
  SetFocus(lastFocus_);
  SendMessageW(lastFocus_, EM_SETSEL, 0, -1);
}

// Where a control goes at this DPI: at 96 dots per inch 15 twips are one pixel.
RECT Form1::PlaceOf(const Child& child, UINT dpi) {
  if (child.line != nullptr) {
    const Separator& line = *child.line;
    const int left = Scale(line.x1, dpi);
    const int top = Scale(line.y1, dpi);
    return {left, top, left + Scale(line.x2 - line.x1, dpi), top + std::max(1, Scale(15, dpi))};
  }
  const Control& control = *child.control;
  int width = control.width;
  // A caption that reaches into its box stops where the box begins, so that
  // the box stays whole.
  if (child.trimmed) {
    for (const Control& box : Controls()) {
      if (box.field && CaptionOf(box) == &control) width = std::min(width, box.left - control.left);
    }
  }
  const int left = Scale(control.left, dpi);
  const int top = Scale(control.top, dpi);
  return {left, top, left + Scale(width, dpi), top + Scale(control.height, dpi)};
}

// Places and fonts for a new DPI.
void Form1::Place(UINT dpi) {
  dpi_ = dpi;
  std::vector<Font> old;
  old.swap(fonts_);
  for (const Child& child : children_) {
    const RECT place = PlaceOf(child, dpi);
    MoveWindow(child.window, place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
    if (child.control != nullptr) {
      SendMessageW(child.window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*child.control, dpi)), FALSE);
    }
  }
  Resize();
  InvalidateRect(window_, nullptr, TRUE);
  for (const Font& font : old) DeleteObject(font.handle);
}

// The frame around the window's client area at the current DPI.
void Form1::Resize() {
  const SIZE frame = FrameSize(dpi_);
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// One font a style and DPI, shared by the controls that use it.
HFONT Form1::FontFor(const Control& control, UINT dpi) {
  const bool ohm = control.kind == Kind::Label && IsOhm(control);
  for (const Font& font : fonts_) {
    if (font.ohm == ohm && SameStyle(*font.style, control.font)) return font.handle;
  }
  fonts_.push_back({&control.font, ohm, MakeFont(control.font, ohm, dpi)});
  return fonts_.back().handle;
}

LRESULT Form1::Colours(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  if (id >= kFirstLineId && id < kLiveRegionId) return reinterpret_cast<LRESULT>(lineBrush_);
  // Locked boxes ask here too; they keep the window colours of every box.
  if (id < kFirstButtonId) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  }
  std::optional<Rgb> own;
  for (const Child& child : children_) {
    if (child.window == control && child.control != nullptr) own = child.control->colour;
  }
  const Rgb text = LabelColour(own, ToRgb(GetSysColor(COLOR_BTNFACE)), ToRgb(GetSysColor(COLOR_BTNTEXT)),
                               HighContrastOn());
  SetTextColor(dc, RGB(text.red, text.green, text.blue));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void Form1::Press(Group group) {
  Sheet shown;
  for (const Field field : kAllFields) shown[field] = Narrow(TextOf(boxes_[static_cast<std::size_t>(field)]));
  const Pressed pressed = rzy::Press(group, shown);
  for (const Change& change : pressed.changes) {
    SetWindowTextW(boxes_[static_cast<std::size_t>(change.field)], Widen(change.text).c_str());
  }
  details_->Follow(pressed);
  if (pressed.failure) {
    ReportFailure(*pressed.failure);
  } else {
    AnnounceResult(pressed.phrase);
  }
}

// The main results in one phrase, for a screen reader to say wherever the
// focus is: a notification where the system has them, else a live region,
// made at the first need: an empty static of no size, which draws nothing.
void Form1::AnnounceResult(const std::string& phrase) {
  if (Notify(window_, phrase)) return;
  if (liveRegion_ == nullptr) {
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    liveRegion_ = CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0,
                                  0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLiveRegionId)),
                                  instance, nullptr);
    if (liveRegion_ == nullptr) return;
    MakeLiveRegion(liveRegion_);
  }
  Announce(liveRegion_, phrase);
}

// The warning, then the field to mend with its text selected.
void Form1::ReportFailure(const Failure& failure) {
  MessageBoxW(window_, Widen(failure.reason).c_str(), kCaption, MB_OK | MB_ICONWARNING);
  const HWND box = boxes_[static_cast<std::size_t>(failure.field)];
  SetFocus(box);
  SendMessageW(box, EM_SETSEL, 0, -1);
  lastFocus_ = box;
}

}  // namespace rzy::win
