// libFuzzer target over the Qt-free core: arbitrary typed texts and presses.
//
// Input: the texts of the nine typed fields (Zo, RhoMagIn, RhoAngIn, R_In,
// X_In, G_In, B_In, RetLossIn, RetLossAngIn), each ended by a NUL byte, then
// one byte per step: below 0xF0 a press of button (byte % 4: Reflection,
// Impedance, ReturnLoss, Admittance); from 0xF0 a new text, up to the next
// NUL, typed into typed field (byte - 0xF0) % 9. Missing texts keep the fresh
// sheet's; no steps at all press the four buttons in turn.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/commands.h"
#include "tests/commands/press_invariants.h"

namespace {

using Command = rzy::Outcome (*)(rzy::Sheet&);
constexpr Command kButtons[] = {rzy::CalcReflection, rzy::CalcImpedance, rzy::CalcReturnLoss, rzy::CalcAdmittance};
constexpr int kTypedFields = 9;  // the first nine fields of the sheet

std::string_view TakeText(std::string_view& input) {
  const auto end = input.find('\0');
  const std::string_view text = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return text;
}

void Press(rzy::Sheet& sheet, int button) {
  const rzy::Sheet before = sheet;
  const rzy::Outcome outcome = kButtons[button](sheet);
  const std::string problem = rzy::testing::PressProblem(before, sheet, outcome.ok(), outcome.reason());
  if (!problem.empty()) {
    std::fprintf(stderr, "button %d: %s\n", button, problem.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  rzy::Sheet sheet;
  for (int i = 0; i < kTypedFields && !input.empty(); ++i) sheet[static_cast<rzy::Field>(i)] = TakeText(input);

  if (input.empty()) {
    for (int button = 0; button < 4; ++button) Press(sheet, button);
    return 0;
  }
  while (!input.empty()) {
    const auto step = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    if (step >= 0xF0) {
      sheet[static_cast<rzy::Field>((step - 0xF0) % kTypedFields)] = TakeText(input);
    } else {
      Press(sheet, step % 4);
    }
  }
  return 0;
}
