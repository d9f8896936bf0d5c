#include "win/accessible.h"

#include <initguid.h>  // defines the annotation GUIDs here, before oleacc.h

#include <oleacc.h>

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

void ForgetNames() {
  Service& service = TheService();
  if (service.annotations == nullptr) return;
  MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
  for (const HWND control : service.named) {
    service.annotations->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties, 2);
  }
  service.named.clear();
}

}  // namespace rzy::win
