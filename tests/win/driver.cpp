// Drives the running Windows program from outside, as another program would:
// finds its window and controls, sends them messages and checks what they
// show. Runs under Wine beside the program; the shell tests call it.
//
//   driver layout [DPI]    the window, its controls, places and start state at
//                          this DPI (96 unless given)
//   driver cases FILE      the shared press cases, each on a fresh sheet
//   driver focus           prints the name of the control with the focus
//   driver text FIELD      prints the text of a box
//   driver texts           prints every box's text: FIELD=TEXT, one a line
//   driver selected FIELD  prints the selected part of a box's text
//   driver warning         waits for the warning; prints its caption, text and place
//   driver names           prints each box's and button's accessible name; checks
//                          that each box's description says what it holds
//   driver where NAME      prints the screen point at the middle of a box or button
//   driver set FIELD TEXT  replaces the text of a box
//   driver press BUTTON    clicks a button; prints the warning, if one came
//   driver boxes           prints the client place of each box and of the Reflection
//                          button: LEFT TOP WIDTH HEIGHT
//   driver frame           prints the window's place and size on the screen and where
//                          its client area starts in it: X Y WIDTH HEIGHT CX CY
//   driver maximize        maximizes the window and checks that no control moved
//   driver close           asks the window to close, as its close button does
//   driver version EXE     prints the version block of a program file
//   driver tip             waits for the window's tooltip; prints its text
//   driver value FIELD     prints a box's value as a screen reader reads it
//   and the details window's verbs, in details_driver.cpp

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/sheet.h"
#include "layout/layout.h"
#include "layout/words.h"
#include "tests/press_cases/press_cases.h"
#include "tests/win/details_driver.h"
#include "win/control_ids.h"
#include "win/wide_text.h"

using rzy::Field;
using rzy::Group;
using rzy::win::IdOf;
using rzy::win::Narrow;
using rzy::win::Widen;

namespace {

int failures = 0;

void Fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  ++failures;
}

void Expect(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

HWND FindForm() {
  for (int i = 0; i < 200; ++i) {
    if (const HWND window = FindWindowW(rzy::win::kWindowClass, rzy::win::kCaption)) return window;
    Sleep(100);
  }
  return nullptr;
}

std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()))));
  return Narrow(text);
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return Narrow(name);
}

HWND Box(HWND form, Field field) { return GetDlgItem(form, IdOf(field)); }
HWND ButtonOf(HWND form, Group group) { return GetDlgItem(form, IdOf(group)); }

std::optional<Group> GroupNamed(const std::string& name) {
  for (const rzy::Control& control : rzy::Controls()) {
    if (control.group && name == control.name) return control.group;
  }
  return std::nullopt;
}

std::string NameOf(HWND form, HWND control) {
  if (control == nullptr) return "none";
  for (const Field field : rzy::kAllFields) {
    if (Box(form, field) == control) return std::string(rzy::FieldName(field));
  }
  for (const rzy::Control& control_ : rzy::Controls()) {
    if (control_.group && ButtonOf(form, *control_.group) == control) return control_.name;
  }
  if (control == form) return "Form1";
  const std::string inDetails = rzy::testing::DetailsControlName(control);
  return inDetails.empty() ? "other" : inDetails;
}

HWND Focus(HWND form) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info);
  return info.hwndFocus;
}

std::string Selected(HWND box) {
  DWORD start = 0, end = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = Widen(TextOf(box));
  return Narrow(text.substr(start, end - start));
}

// The program's message box: a dialog window owned by the form.
HWND FindWarning(HWND form) {
  struct Search {
    HWND form;
    HWND found;
  } search = {form, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetWindow(window, GW_OWNER) == s->form && ClassOf(window) == "#32770" && IsWindowVisible(window)) {
          s->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The message box's own static text.
constexpr int kMessageTextId = 0xFFFF;

struct Warning {
  std::string caption;
  std::string text;
};

// Clicks the button with BM_CLICK from a thread of its own: while a warning
// is up the click has not returned. The warning, if one comes, is read and
// closed with OK.
std::optional<Warning> Click(HWND form, HWND button) {
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](void* target) -> DWORD {
        SendMessageW(static_cast<HWND>(target), BM_CLICK, 0, 0);
        return 0;
      },
      button, 0, nullptr);
  std::optional<Warning> warning;
  for (int i = 0; i < 200; ++i) {
    if (WaitForSingleObject(thread, 25) == WAIT_OBJECT_0) break;
    if (const HWND box = FindWarning(form); box != nullptr && !warning) {
      warning = Warning{TextOf(box), TextOf(GetDlgItem(box, kMessageTextId))};
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
  }
  if (WaitForSingleObject(thread, 5000) != WAIT_OBJECT_0) Fail("the click did not return");
  CloseHandle(thread);
  return warning;
}

void SetText(HWND box, const std::string& text) {
  const std::wstring wide = Widen(text);
  SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

int Layout(HWND form, UINT dpi) {
  RECT client;
  GetClientRect(form, &client);
  std::printf("client %ldx%ld\n", client.right, client.bottom);
  std::printf("at %u dpi\n", dpi);
  Expect(client.right == MulDiv(rzy::kClientTwips.width, dpi, 1440) &&
             client.bottom == MulDiv(rzy::kClientTwips.height, dpi, 1440),
         "client area");
  Expect(TextOf(form) == "Reflection - Z - Y", "caption");

  int edits = 0, buttons = 0, statics = 0;
  for (HWND child = GetWindow(form, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::string kind = ClassOf(child);
    edits += kind == "Edit";
    buttons += kind == "Button";
    statics += kind == "Static";
  }
  std::printf("edits %d, buttons %d, labels and lines %d\n", edits, buttons, statics);
  Expect(edits == 14 && buttons == 4 && statics == 25 + 3, "the kinds of control");

  for (const rzy::Control& control : rzy::Controls()) {
    if (control.kind == rzy::Kind::Label) continue;
    const HWND window = control.field ? Box(form, *control.field) : ButtonOf(form, *control.group);
    const std::string name = NameOf(form, window);
    if (window == nullptr) {
      Fail("no control for a row of the table");
      continue;
    }
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    const auto px = [&](int twips) { return MulDiv(twips, dpi, 1440); };
    Expect(rect.left == px(control.left) && rect.top == px(control.top) &&
               rect.right - rect.left == px(control.width) && rect.bottom - rect.top == px(control.height),
           name + " is not where the table puts it");
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if (control.field) {
      Expect(TextOf(window) == rzy::Sheet()[*control.field], name + " does not start with its initial text");
      Expect(((style & ES_READONLY) != 0) == rzy::IsResult(*control.field), name + ": locked or not");
      Expect((style & ES_CENTER) != 0, name + " is not centred");
    } else {
      Expect(TextOf(window) == "Calculate", name + " caption");
      Expect((style & 0xF) == BS_PUSHBUTTON, name + " is a default button");
    }
  }
  const std::string focus = NameOf(form, Focus(form));
  std::printf("focus at start: %s\n", focus.c_str());
  Expect(focus == "Zo", "the focus at start");
  const HWND zo = Box(form, Field::Zo);
  Expect(!TextOf(zo).empty() && Selected(zo) == TextOf(zo), "Zo's text is not selected at start");
  return failures == 0 ? 0 : 1;
}

std::vector<RECT> Places(HWND form) {
  std::vector<RECT> places;
  for (HWND child = GetWindow(form, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    places.push_back(rect);
  }
  return places;
}

// Nothing reacts to a change of size.
int Maximize(HWND form) {
  const std::vector<RECT> before = Places(form);
  ShowWindow(form, SW_MAXIMIZE);
  Sleep(500);
  RECT client;
  GetClientRect(form, &client);
  std::printf("maximized: client %ldx%ld\n", client.right, client.bottom);
  Expect(IsZoomed(form), "the window is not maximized");
  const std::vector<RECT> after = Places(form);
  Expect(after.size() == before.size() &&
             std::equal(before.begin(), before.end(), after.begin(),
                        [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }),
         "a control moved as the window was maximized");
  ShowWindow(form, SW_RESTORE);
  return failures == 0 ? 0 : 1;
}

// Whether the system has UI Automation notifications (Windows 10 1709 on).
bool SystemNotifies() {
  const HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
  return core != nullptr && GetProcAddress(core, "UiaRaiseNotificationEvent") != nullptr;
}

int Cases(HWND form, const char* file) {
  const std::vector<rzy::testing::PressCase> cases = rzy::testing::ReadPressCases(file);
  const rzy::Sheet fresh;
  int passed = 0;
  for (const rzy::testing::PressCase& c : cases) {
    const int before = failures;
    for (const Field field : rzy::kAllFields) SetText(Box(form, field), fresh[field]);
    for (const auto& [field, text] : c.typed) SetText(Box(form, field), text);
    const std::optional<Warning> warning = Click(form, ButtonOf(form, c.group));

    // The same fourteen texts as the core, and those the table names.
    rzy::Sheet core = rzy::testing::SheetWith(c.typed);
    const rzy::Outcome outcome = rzy::Calculate(c.group, core);
    for (const Field field : rzy::kAllFields) {
      const std::string shown = TextOf(Box(form, field));
      Expect(shown == core[field], c.name + ": " + std::string(rzy::FieldName(field)) + " shows \"" + shown +
                                       "\", the core \"" + core[field] + "\"");
    }
    for (const auto& [field, text] : c.expected) {
      Expect(TextOf(Box(form, field)) == text, c.name + ": " + std::string(rzy::FieldName(field)));
    }

    Expect(warning.has_value() == c.fails, c.name + (c.fails ? ": no warning" : ": an unexpected warning"));
    if (warning && c.fails) {
      Expect(warning->caption == "Reflection - Z - Y", c.name + ": the warning's caption");
      Expect(warning->text == outcome.reason(), c.name + ": the warning says \"" + warning->text + "\"");
      const HWND box = Box(form, c.failField);
      Expect(Focus(form) == box, c.name + ": the focus is on " + NameOf(form, Focus(form)));
      Expect(Selected(box) == TextOf(box), c.name + ": the field's text is not selected");
    }
    if (!c.fails) {
      // Said wherever the focus is: a notification, or where the system
      // has none (Wine), the live region's text.
      const HWND region = GetDlgItem(form, rzy::win::kLiveRegionId);
      if (region != nullptr || !SystemNotifies()) {
        Expect(region != nullptr && TextOf(region) == rzy::ResultPhrase(core),
               c.name + ": the live region says \"" + (region != nullptr ? TextOf(region) : "") + "\"");
      }
    }
    if (failures == before) ++passed;
    std::printf("%s %s\n", failures == before ? "ok  " : "FAIL", c.name.c_str());
  }
  std::printf("%d of %zu press cases as the core\n", passed, cases.size());
  return failures == 0 ? 0 : 1;
}

// The window's tooltip, once it shows a text.
int Tip(HWND form) {
  struct Search {
    HWND form;
    std::string text;
  } search = {form, ""};
  for (int i = 0; i < 100 && search.text.empty(); ++i) {
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          if (GetWindow(window, GW_OWNER) == s->form && ClassOf(window) == "tooltips_class32" &&
              IsWindowVisible(window)) {
            s->text = TextOf(window);
          }
          return s->text.empty();
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.text.empty()) Sleep(100);
  }
  if (search.text.empty()) {
    Fail("no tooltip came");
    return 1;
  }
  std::printf("%s\n", search.text.c_str());
  return 0;
}

int Value(HWND box) {
  if (FAILED(CoInitialize(nullptr))) return 1;
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(box, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    Fail("the box has no accessible object");
    return 1;
  }
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  const HRESULT got = accessible->get_accValue(self, &text);
  accessible->Release();
  if (got != S_OK || text == nullptr) {
    Fail("the box has no value");
    return 1;
  }
  std::printf("%s\n", Narrow(text).c_str());
  SysFreeString(text);
  return 0;
}

// What a screen reader is told. Where the system takes the program's own
// names, a box has the name of its words; where it names a box after the
// caption just before it (as Wine does), the caption's.
int Names(HWND form) {
  if (FAILED(CoInitialize(nullptr))) return 1;
  const auto read = [](HWND window, bool description, const std::string& otherwise) {
    IAccessible* accessible = nullptr;
    std::string said = otherwise;
    if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                             reinterpret_cast<void**>(&accessible)))) {
      VARIANT self;
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      BSTR text = nullptr;
      const HRESULT got = description ? accessible->get_accDescription(self, &text) : accessible->get_accName(self, &text);
      if (got == S_OK && text != nullptr) {
        said = Narrow(text);
        SysFreeString(text);
      }
      accessible->Release();
    }
    return said;
  };
  const auto nameOf = [&](HWND window) { return read(window, false, "(none)"); };
  const auto descriptionOf = [&](HWND window) { return read(window, true, ""); };
  // What each box holds, in the words its description must have.
  const auto holds = [](Field field) -> std::vector<const char*> {
    switch (field) {
      case Field::Zo: return {"impedance", "ohms"};
      case Field::RhoMagIn:
      case Field::RhoMagOut: return {"Magnitude", "reflection"};
      case Field::RhoAngIn:
      case Field::RhoAngOut:
      case Field::RetLossAngIn: return {"ngle", "degrees"};
      case Field::R_In:
      case Field::R_Out: return {"Resistance", "ohms"};
      case Field::X_In:
      case Field::X_Out: return {"Reactance", "ohms"};
      case Field::G_In: return {"Conductance", "millisiemens"};
      case Field::B_In: return {"Susceptance", "millisiemens"};
      case Field::RetLossIn:
      case Field::RetLossOut: return {"eturn loss", "decibels"};
    }
    return {};
  };
  bool served = false;
  for (const Field field : rzy::kAllFields) {
    const HWND box = Box(form, field);
    // The system's description where it serves the program's (Windows);
    // Wine's annotation service keeps none, so there the words the program
    // gives it.
    std::string description = descriptionOf(box);
    served = served || !description.empty();
    if (description.empty()) description = rzy::WordsFor(field).description;
    for (const char* word : holds(field)) {
      Expect(description.find(word) != std::string::npos,
             std::string(rzy::FieldName(field)) + "'s description \"" + description + "\" lacks \"" + word + "\"");
    }
    const std::string name = nameOf(box);
    const HWND before = GetWindow(box, GW_HWNDPREV);
    const std::string caption = before != nullptr && ClassOf(before) == "Static" ? TextOf(before) : "";
    std::printf("%s: %s\n", std::string(rzy::FieldName(field)).c_str(), name.c_str());
    // The words of a box begin with its caption.
    const std::string words = rzy::WordsFor(field).name;
    Expect(name == words || (!caption.empty() && name == caption && words.rfind(caption, 0) == 0),
           std::string(rzy::FieldName(field)) + " is named \"" + name + "\"");
  }
  for (const rzy::Control& control : rzy::Controls()) {
    if (!control.group) continue;
    const std::string name = nameOf(ButtonOf(form, *control.group));
    std::printf("%s: %s\n", control.name, name.c_str());
    Expect(name == rzy::WordsFor(*control.group).name || name == "Calculate", std::string(control.name) + " name");
  }
  std::printf("descriptions: %s\n", served ? "as the system serves them" : "none served; the program's words checked");
  return failures == 0 ? 0 : 1;
}

int Version(const char* file) {
  const std::wstring path = Widen(file);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0) {
    Fail("no version block");
    return 1;
  }
  std::vector<char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
    Fail("the version block does not read");
    return 1;
  }
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed != nullptr) {
    std::printf("FixedFileVersion=%d.%d.%d.%d\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    std::printf("FixedProductVersion=%d.%d.%d.%d\n", HIWORD(fixed->dwProductVersionMS),
                LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
                LOWORD(fixed->dwProductVersionLS));
  }
  for (const wchar_t* key : {L"CompanyName", L"FileVersion", L"ProductVersion", L"ProductName", L"FileDescription",
                             L"LegalCopyright"}) {
    wchar_t* value = nullptr;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
    if (VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) && value != nullptr) {
      std::printf("%s=%s\n", Narrow(key).c_str(), Narrow(value).c_str());
    }
  }
  return 0;
}

int Main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "version" && argc == 3) return Version(argv[2]);
  const HWND form = FindForm();
  if (form == nullptr) {
    Fail("no window \"Reflection - Z - Y\"");
    return 1;
  }
  if (command == "layout") return Layout(form, argc > 2 ? static_cast<UINT>(std::atoi(argv[2])) : 96);
  if (command == "cases" && argc == 3) return Cases(form, argv[2]);
  if (command == "names") return Names(form);
  if (command == "where" && argc == 3) {
    const std::optional<Field> field = rzy::testing::FieldNamed(argv[2]);
    const std::optional<Group> group = GroupNamed(argv[2]);
    const HWND control = field ? Box(form, *field) : group ? ButtonOf(form, *group) : nullptr;
    if (control == nullptr) return 2;
    RECT rect;
    GetWindowRect(control, &rect);
    std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return 0;
  }
  if (command == "set" && argc == 4) {
    const std::optional<Field> field = rzy::testing::FieldNamed(argv[2]);
    if (!field) return 2;
    SetText(Box(form, *field), argv[3]);
    return 0;
  }
  if (command == "press" && argc == 3) {
    const std::optional<Group> group = GroupNamed(argv[2]);
    if (!group) return 2;
    if (const std::optional<Warning> warning = Click(form, ButtonOf(form, *group))) {
      std::printf("%s\n", warning->text.c_str());
    }
    return 0;
  }
  if (command == "boxes") {
    // The client places of the fourteen boxes and the Reflection button.
    std::vector<HWND> controls;
    for (const Field field : rzy::kAllFields) controls.push_back(Box(form, field));
    controls.push_back(ButtonOf(form, Group::Reflection));
    for (const HWND control : controls) {
      RECT rect;
      GetWindowRect(control, &rect);
      MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
      std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    return 0;
  }
  if (command == "frame") {
    RECT frame;
    GetWindowRect(form, &frame);
    POINT client = {0, 0};
    ClientToScreen(form, &client);
    std::printf("%ld %ld %ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                client.x - frame.left, client.y - frame.top);
    return 0;
  }
  if (command == "texts") {
    for (const Field field : rzy::kAllFields) {
      std::printf("%s=%s\n", std::string(rzy::FieldName(field)).c_str(), TextOf(Box(form, field)).c_str());
    }
    return 0;
  }
  if (const std::optional<int> status = rzy::testing::DetailsCommand(form, argc, argv, failures)) return *status;
  if (command == "maximize") return Maximize(form);
  if (command == "tip") return Tip(form);
  if (command == "value" && argc == 3) {
    const std::optional<Field> field = rzy::testing::FieldNamed(argv[2]);
    if (!field) return 2;
    return Value(Box(form, *field));
  }
  if (command == "close") return PostMessageW(form, WM_CLOSE, 0, 0) ? 0 : 1;
  if (command == "focus") {
    std::printf("%s\n", NameOf(form, Focus(form)).c_str());
    return 0;
  }
  if ((command == "text" || command == "selected") && argc == 3) {
    const std::optional<Field> field = rzy::testing::FieldNamed(argv[2]);
    if (!field) return 2;
    const HWND box = Box(form, *field);
    std::printf("%s\n", (command == "text" ? TextOf(box) : Selected(box)).c_str());
    return 0;
  }
  if (command == "warning") {
    for (int i = 0; i < 100; ++i) {
      if (const HWND box = FindWarning(form)) {
        RECT rect;
        GetWindowRect(box, &rect);
        std::printf("%s\n%s\n%ld %ld %ld %ld\n", TextOf(box).c_str(), TextOf(GetDlgItem(box, kMessageTextId)).c_str(),
                    rect.left, rect.top, rect.right, rect.bottom);
        return 0;
      }
      Sleep(100);
    }
    std::printf("none\n");
    return 1;
  }
  std::fprintf(stderr, "usage: driver layout|cases FILE|focus|text FIELD|texts|selected FIELD|warning|names|close|version EXE|tip|value FIELD\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::exception& error) {
    std::printf("FAIL: %s\n", error.what());
    return 1;
  }
}
