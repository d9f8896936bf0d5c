#include "win/cut_text.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace rzy::win {
namespace {

constexpr wchar_t kEllipsis = L'\x2026';
constexpr UINT_PTR kSubclassId = 1;

std::wstring TextOf(HWND box) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The place the edit control draws its line in.
RECT TextPlace(HWND box) {
  RECT place = {};
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&place));
  return place;
}

// How many characters of the text go before the ellipsis, or the whole
// length where the text fits. Measured in the box's font on `dc`.
int Fitting(HDC dc, const std::wstring& text, int width) {
  SIZE whole = {};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &whole);
  if (whole.cx <= width) return static_cast<int>(text.size());
  SIZE mark = {};
  GetTextExtentPoint32W(dc, &kEllipsis, 1, &mark);
  int fit = 0;
  SIZE ignored = {};
  GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), std::max(0, width - static_cast<int>(mark.cx)), &fit,
                        nullptr, &ignored);
  return fit;
}

bool IsCut(HWND box) {
  const std::wstring text = TextOf(box);
  const HDC dc = GetDC(box);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
  const RECT place = TextPlace(box);
  const bool cut = Fitting(dc, text, place.right - place.left) < static_cast<int>(text.size());
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  return cut;
}

// Draws the start of the text and the ellipsis in the colours the window
// gives the box, where the edit control draws its text.
void PaintCut(HWND box) {
  const std::wstring text = TextOf(box);
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(box, &paint);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
  const RECT place = TextPlace(box);
  const int fit = Fitting(dc, text, place.right - place.left);
  const bool locked = (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) != 0;
  auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(box), locked ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
  if (brush == nullptr) brush = GetSysColorBrush(COLOR_WINDOW);
  RECT client;
  GetClientRect(box, &client);
  FillRect(dc, &client, brush);
  SetBkMode(dc, TRANSPARENT);
  const std::wstring shown = text.substr(0, static_cast<std::size_t>(fit)) + kEllipsis;
  ExtTextOutW(dc, place.left, place.top, ETO_CLIPPED, &place, shown.c_str(), static_cast<UINT>(shown.size()),
              nullptr);
  SelectObject(dc, old);
  EndPaint(box, &paint);
}

LRESULT CALLBACK BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  switch (message) {
    case WM_PAINT:
      if (GetFocus() == box || !IsCut(box)) break;
      PaintCut(box);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_SIZE: {
      // Between the marked start and the edit control's own view.
      const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
      InvalidateRect(box, nullptr, TRUE);
      return result;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(box, &BoxProcedure, kSubclassId);
      break;
    default:
      break;
  }
  return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

HWND MakeCutTooltip(HWND window) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance,
                         nullptr);
}

void MarkCuts(HWND box, HWND tooltip) {
  SetWindowSubclass(box, &BoxProcedure, kSubclassId, 0);
  if (tooltip == nullptr) return;
  TTTOOLINFOW tool = {};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(box);
  tool.uId = reinterpret_cast<UINT_PTR>(box);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool AnswerCutTip(LPARAM notification) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(notification);
  if (info->hdr.code != TTN_GETDISPINFOW) return false;
  static std::wstring tip;  // lives until the next question
  const HWND box = reinterpret_cast<HWND>(info->hdr.idFrom);
  tip = IsWindow(box) && IsCut(box) ? TextOf(box) : std::wstring();
  info->lpszText = tip.data();
  info->szText[0] = L'\0';
  info->hinst = nullptr;
  return true;
}

}  // namespace rzy::win
