#include "win/accessibility.h"

#include <initguid.h>  // defines the annotation GUIDs here, before oleacc.h

#include <oleacc.h>

#include <algorithm>
#include <vector>

#include "win/wide_text.h"

namespace rzy::win {
namespace {

struct Service {
  IAccPropServices* annotations = nullptr;
  std::vector<HWND> named;

  Service() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return;
    CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                     reinterpret_cast<void**>(&annotations));
  }
};

Service& TheService() {
  static Service service;
  return service;
}

// UI Automation's live setting (its property GUID; mingw-w64 lacks the
// header), and its value "polite".
constexpr GUID kLiveSetting = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;
constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8 and later

// UiaRaiseNotificationEvent (Windows 10 1709 and later) and what it needs,
// looked up when first wanted, so that older systems still start.
struct Notifier {
  using HostFn = HRESULT(WINAPI*)(HWND, IUnknown**);
  using RaiseFn = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
  using AllocFn = BSTR(WINAPI*)(const OLECHAR*);
  using FreeFn = void(WINAPI*)(BSTR);
  HostFn host = nullptr;
  RaiseFn raise = nullptr;
  AllocFn alloc = nullptr;  // the strings' functions too: no oleaut32 at start
  FreeFn release = nullptr;

  Notifier() {
    const HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const HMODULE automation = LoadLibraryExW(L"oleaut32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (core == nullptr || automation == nullptr) return;
    host = Find<HostFn>(core, "UiaHostProviderFromHwnd");
    raise = Find<RaiseFn>(core, "UiaRaiseNotificationEvent");
    alloc = Find<AllocFn>(automation, "SysAllocString");
    release = Find<FreeFn>(automation, "SysFreeString");
  }
  bool ok() const { return host != nullptr && raise != nullptr && alloc != nullptr && release != nullptr; }

  template <typename Fn>
  static Fn Find(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
};

void Set(IAccPropServices* annotations, HWND control, const MSAAPROPID& property, const char* text) {
  if (text == nullptr || *text == '\0') return;
  const std::wstring wide = Widen(text);
  annotations->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, wide.c_str());
}

}  // namespace

void Name(HWND control, const Words& words) {
  Service& service = TheService();
  if (service.annotations == nullptr) return;
  Set(service.annotations, control, PROPID_ACC_NAME, words.name);
  Set(service.annotations, control, PROPID_ACC_DESCRIPTION, words.description);
  service.named.push_back(control);
}

void Describe(HWND control, const std::string& name, const std::string& value, const std::string& description) {
  Service& service = TheService();
  if (service.annotations == nullptr) return;
  Set(service.annotations, control, PROPID_ACC_NAME, name.c_str());
  Set(service.annotations, control, PROPID_ACC_DESCRIPTION, description.c_str());
  if (value.empty()) {
    MSAAPROPID property = PROPID_ACC_VALUE;
    service.annotations->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
  } else {
    Set(service.annotations, control, PROPID_ACC_VALUE, value.c_str());
  }
  if (std::find(service.named.begin(), service.named.end(), control) == service.named.end()) {
    service.named.push_back(control);
  }
}

bool Notify(HWND window, const std::string& phrase) {
  static const Notifier notifier;
  if (!notifier.ok()) return false;
  IUnknown* provider = nullptr;
  if (FAILED(notifier.host(window, &provider)) || provider == nullptr) return false;
  const std::wstring wide = Widen(phrase);
  BSTR text = notifier.alloc(wide.c_str());
  BSTR activity = notifier.alloc(L"result");
  // NotificationKind_ActionCompleted, NotificationProcessing_ImportantMostRecent.
  const HRESULT raised = notifier.raise(provider, 2, 1, text, activity);
  notifier.release(text);
  notifier.release(activity);
  provider->Release();
  return SUCCEEDED(raised);
}

void MakeLiveRegion(HWND region) {
  Service& service = TheService();
  if (service.annotations == nullptr) return;
  VARIANT polite;
  polite.vt = VT_I4;
  polite.lVal = kPolite;
  service.annotations->SetHwndProp(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSetting, polite);
  service.named.push_back(region);
}

void Announce(HWND region, const std::string& phrase) {
  SetWindowTextW(region, Widen(phrase).c_str());
  NotifyWinEvent(kLiveRegionChanged, region, OBJID_CLIENT, CHILDID_SELF);
}

void ForgetNames() {
  Service& service = TheService();
  if (service.annotations == nullptr) return;
  MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_VALUE, kLiveSetting};
  for (const HWND control : service.named) {
    service.annotations->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties, 4);
  }
  service.named.clear();
}

}  // namespace rzy::win
