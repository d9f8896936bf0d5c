// The driver's verbs for the details window (see driver.cpp):
//
//   driver details          prints "open" or "closed"
//   driver details-frame    as driver frame, for the details window
//   driver figures          prints each figure's name, caption and text, the
//                           frequency's message and the chart's name
//   driver frequency TEXT   replaces the frequency box's text
//   driver figure-cases FILE  the shared figure table through the window: the
//                           load typed in the main window, the frequency in
//                           the details, a press from impedance, every text
//   driver chart            prints the chart's place on the screen, X Y SIZE,
//                           and where the load should be drawn: its point
//                           PX PY and its constant-VSWR circle's radius, in
//                           pixels from the chart's corner, from Zo, R and X as the boxes show;
//                           and the highlight colour it is drawn in, RRGGBB
//   driver chart-point RE IM  prints the screen point of a reflection on the chart
//   driver press-times N    N presses from reflection, two loads in turn; prints
//                           each one's microseconds from the click until the
//                           main window has drawn its results, and until the
//                           details have too (if open)
//   driver menu             waits for the context menu; prints its place,
//                           LEFT TOP RIGHT BOTTOM (its items are the
//                           program's, which Wine gives no other process)

#include "tests/win/details_driver.h"

#include <windows.h>

#include <oleacc.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "figures/figures.h"
#include "figures/smith_chart.h"
#include "layout/words.h"
#include "tests/figures/figure_cases.h"
#include "win/control_ids.h"
#include "win/details.h"
#include "win/wide_text.h"

namespace rzy::testing {
namespace {

using win::Narrow;
using win::Widen;

std::string Text(HWND window) {
  std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()))));
  return Narrow(text);
}

void SetText(HWND window, const std::string& text) {
  const std::wstring wide = Widen(text);
  SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

HWND FindDetails() { return FindWindowW(win::kDetailsClass, win::DetailsCaption().c_str()); }

HWND Value(HWND details, Figure figure) { return GetDlgItem(details, win::kFigureValueId + static_cast<int>(figure)); }

// Where the window's reflection puts the load, from its boxes' texts alone.
std::complex<double> GammaOf(HWND form) {
  const auto number = [&](Field field) { return std::strtod(Text(GetDlgItem(form, win::IdOf(field))).c_str(), nullptr); };
  const std::complex<double> z(number(Field::R_In), number(Field::X_In));
  const double zo = number(Field::Zo);
  return (z - zo) / (z + zo);
}

struct ChartPlace {
  double left, top, size, scale;
  // The pixel that holds the point.
  POINT At(double re, double im) const {
    return {static_cast<LONG>(std::floor(left + size / 2 + re * scale)),
            static_cast<LONG>(std::floor(top + size / 2 - im * scale))};
  }
};

ChartPlace PlaceOfChart(HWND details) {
  RECT rect;
  GetWindowRect(GetDlgItem(details, win::kChartId), &rect);
  const double size = rect.right - rect.left;
  return {static_cast<double>(rect.left), static_cast<double>(rect.top), size, size / 2 / chart::kChartExtent};
}

// The accessible name and value a screen reader gets for a control.
std::string Said(HWND control, bool value) {
  IAccessible* accessible = nullptr;
  std::string said;
  if (SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                           reinterpret_cast<void**>(&accessible)))) {
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if ((value ? accessible->get_accValue(self, &text) : accessible->get_accName(self, &text)) == S_OK &&
        text != nullptr) {
      said = Narrow(text);
      SysFreeString(text);
    }
    accessible->Release();
  }
  return said;
}

int FigureCases(HWND form, HWND details, const char* file, int& failures) {
  const std::vector<FigureCase> cases = ReadFigureCases(file);
  int passed = 0;
  for (const FigureCase& c : cases) {
    int wrong = 0;
    SetText(GetDlgItem(form, win::IdOf(Field::Zo)), c.zo);
    SetText(GetDlgItem(form, win::IdOf(Field::R_In)), c.r);
    SetText(GetDlgItem(form, win::IdOf(Field::X_In)), c.x);
    SetText(GetDlgItem(details, win::kFrequencyBoxId), c.frequency);
    DWORD_PTR ignored = 0;
    if (SendMessageTimeoutW(GetDlgItem(form, win::IdOf(Group::Impedance)), BM_CLICK, 0, 0, SMTO_NORMAL, 10000,
                            &ignored) == 0) {
      std::printf("FAIL: %s: the press did not return (a warning?)\n", c.name.c_str());
      ++failures;
      return 1;
    }
    for (const auto& [name, text] : c.figures) {
      const std::optional<Figure> figure = FigureNamed(name);
      const std::string shown = figure ? Text(Value(details, *figure)) : "(no such figure)";
      if (shown != text) {
        std::printf("FAIL: %s: %s shows \"%s\", the table \"%s\"\n", c.name.c_str(), name.c_str(), shown.c_str(),
                    text.c_str());
        ++wrong;
      }
    }
    failures += wrong;
    passed += wrong == 0;
  }
  std::printf("%d of %zu figure cases as the table\n", passed, cases.size());
  return failures == 0 ? 0 : 1;
}

// The visible popup menu of the program's thread.
HWND FindMenu(HWND form) {
  struct Search {
    DWORD thread;
    HWND found;
  } search = {GetWindowThreadProcessId(form, nullptr), nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (wcscmp(name, L"#32768") == 0 && IsWindowVisible(window) &&
            GetWindowThreadProcessId(window, nullptr) == s->thread) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

std::optional<int> DetailsCommand(HWND form, int argc, char** argv, int& failures) {
  const std::string command = argv[1];
  if (command == "details") {
    const HWND details = FindDetails();
    std::printf("%s\n", details != nullptr && IsWindowVisible(details) ? "open" : "closed");
    return 0;
  }
  if (command == "press-times" && argc == 3) {
    const HWND details = FindDetails();
    LARGE_INTEGER frequency, start, main, end;
    QueryPerformanceFrequency(&frequency);
    const char* angles[] = {"30", "-60"};
    for (int i = 0; i < std::atoi(argv[2]); ++i) {
      SetText(GetDlgItem(form, win::IdOf(Field::RhoMagIn)), "0.5");
      SetText(GetDlgItem(form, win::IdOf(Field::RhoAngIn)), angles[i % 2]);
      RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      QueryPerformanceCounter(&start);
      SendMessageW(GetDlgItem(form, win::IdOf(Group::Reflection)), BM_CLICK, 0, 0);
      // Drawn: each window's pending paints done, as they are sent now; the
      // main window's results first.
      RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      QueryPerformanceCounter(&main);
      if (details != nullptr) RedrawWindow(details, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      QueryPerformanceCounter(&end);
      std::printf("%lld %lld\n", (main.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart,
                  (end.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart);
    }
    return 0;
  }
  if (command == "menu") {
    for (int i = 0; i < 100; ++i) {
      if (const HWND menu = FindMenu(form)) {
        RECT rect;
        GetWindowRect(menu, &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
        return 0;
      }
      Sleep(50);
    }
    std::printf("none\n");
    return 1;
  }
  if (command != "details-frame" && command != "figures" && command != "frequency" && command != "figure-cases" && command != "chart" &&
      command != "chart-point") {
    return std::nullopt;
  }
  const HWND details = FindDetails();
  if (details == nullptr) {
    std::printf("FAIL: the details window is not open\n");
    ++failures;
    return 1;
  }
  if (command == "figures") {
    // The caption is the static just before the value, as a screen reader
    // without the program's names takes it; where the system serves them,
    // the value's own name and value.
    for (const Figure figure : kAllFigures) {
      const HWND value = Value(details, figure);
      const std::string caption = Text(GetWindow(value, GW_HWNDPREV));
      const std::string name = Said(value, false), said = Said(value, true);
      std::printf("%s\t%s\t%s\n", std::string(FigureName(figure)).c_str(), caption.c_str(), Text(value).c_str());
      if (caption != WordsFor(figure).caption) {
        std::printf("FAIL: %s's caption is \"%s\"\n", std::string(FigureName(figure)).c_str(), caption.c_str());
        ++failures;
      }
      if (name != caption && name != Text(value)) {
        std::printf("FAIL: %s is read as \"%s\"\n", std::string(FigureName(figure)).c_str(), name.c_str());
        ++failures;
      }
      if (name == caption && said != Text(value)) {
        std::printf("FAIL: %s's value is read as \"%s\"\n", std::string(FigureName(figure)).c_str(), said.c_str());
        ++failures;
      }
    }
    std::printf("message\t%s\n", Text(GetDlgItem(details, win::kFrequencyMessageId)).c_str());
    std::printf("chart\t%s\n", Text(GetDlgItem(details, win::kChartId)).c_str());
    return failures == 0 ? 0 : 1;
  }
  if (command == "details-frame") {
    RECT frame;
    GetWindowRect(details, &frame);
    POINT client = {0, 0};
    ClientToScreen(details, &client);
    std::printf("%ld %ld %ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left,
                frame.bottom - frame.top, client.x - frame.left, client.y - frame.top);
    return 0;
  }
  if (command == "frequency" && argc == 3) {
    SetText(GetDlgItem(details, win::kFrequencyBoxId), argv[2]);
    return 0;
  }
  if (command == "figure-cases" && argc == 3) return FigureCases(form, details, argv[2], failures);
  if (command == "chart") {
    const ChartPlace place = PlaceOfChart(details);
    const std::complex<double> gamma = GammaOf(form);
    const COLORREF load = GetSysColor(COLOR_HIGHLIGHT);
    std::printf("%.0f %.0f %.0f %.2f %.2f %.2f %02X%02X%02X\n", place.left, place.top, place.size,
                place.size / 2 + gamma.real() * place.scale, place.size / 2 - gamma.imag() * place.scale,
                std::abs(gamma) * place.scale, GetRValue(load), GetGValue(load), GetBValue(load));
    return 0;
  }
  if (command == "chart-point" && argc == 4) {
    const POINT point = PlaceOfChart(details).At(std::atof(argv[2]), std::atof(argv[3]));
    std::printf("%ld %ld\n", point.x, point.y);
    return 0;
  }
  return std::nullopt;
}

std::string DetailsControlName(HWND control) {
  const HWND root = GetAncestor(control, GA_ROOT);
  if (root == nullptr || root != FindDetails()) return "";
  if (control == root) return "Details";
  switch (GetDlgCtrlID(control)) {
    case win::kFrequencyBoxId: return "Frequency";
    case win::kChartId: return "Chart";
    default: return "other in details";
  }
}

}  // namespace rzy::testing
