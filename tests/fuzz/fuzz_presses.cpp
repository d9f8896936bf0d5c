// libFuzzer target over the Qt-free core: arbitrary typed texts and presses.
//
// Input: the texts of the nine typed fields (Zo, RhoMagIn, RhoAngIn, R_In,
// X_In, G_In, B_In, RetLossIn, RetLossAngIn), each ended by a NUL byte, then
// one byte per step: below 0xF0 a press of button (byte % 4: Reflection,
// Impedance, ReturnLoss, Admittance); from 0xF0 a new text, up to the next
// NUL, typed into typed field (byte - 0xF0) % 9. Missing texts keep the fresh
// sheet's; no steps at all press the four buttons in turn.
//
// After every press the shared press checks and the reference model must
// find nothing. At exit it prints how many presses it made, since the inputs
// grow over a long run and executions per second say little.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "commands/commands.h"
#include "tests/commands/press_invariants.h"
#include "tests/reference/reference_model.h"

namespace {

using rzy::Group;

// The seeds' step bytes name the buttons in this order.
constexpr std::array<Group, 4> kButtons = {Group::Reflection, Group::Impedance, Group::ReturnLoss, Group::Admittance};

constexpr int kTypedFields = 9;  // the first nine fields of the sheet

std::uint64_t presses = 0;
std::chrono::steady_clock::time_point start;

void ReportPresses() {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "presses: %llu in %.0f s, %.0f per second\n", static_cast<unsigned long long>(presses),
               seconds, seconds > 0 ? static_cast<double>(presses) / seconds : 0.0);
}

std::string_view TakeText(std::string_view& input) {
  const auto end = input.find('\0');
  const std::string_view text = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return text;
}

void Press(rzy::Sheet& sheet, Group button) {
  ++presses;
  const rzy::Sheet before = sheet;
  const rzy::Outcome outcome = rzy::Calculate(button, sheet);
  std::string problem = rzy::testing::PressProblem(button, before, sheet, outcome);
  if (problem.empty()) problem = rzy::reference::PressProblem(button, before, sheet, outcome);
  if (!problem.empty()) {
    std::fprintf(stderr, "%s: %s\n", std::string(rzy::GroupName(button)).c_str(), problem.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  start = std::chrono::steady_clock::now();
  std::atexit(ReportPresses);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  rzy::Sheet sheet;
  for (int i = 0; i < kTypedFields && !input.empty(); ++i) sheet[static_cast<rzy::Field>(i)] = TakeText(input);

  if (input.empty()) {
    for (const Group button : kButtons) Press(sheet, button);
    return 0;
  }
  while (!input.empty()) {
    const auto step = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    if (step >= 0xF0) {
      sheet[static_cast<rzy::Field>((step - 0xF0) % kTypedFields)] = TakeText(input);
    } else {
      Press(sheet, kButtons[step % 4]);
    }
  }
  return 0;
}
