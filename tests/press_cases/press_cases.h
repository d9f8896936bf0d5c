#pragma once

// The table of press cases in press_cases.txt, read once and shared by the
// core's tests and every front end's, so that all of them check one thing.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "commands/outcome.h"
#include "core/sheet.h"

namespace rzy::testing {

using Texts = std::vector<std::pair<Field, std::string>>;

struct PressCase {
  std::string name;
  std::string button;  // "Reflection", "Impedance", "ReturnLoss" or "Admittance"
  Texts typed;         // on a fresh sheet
  Texts expected;      // for the fields named, after the whole press
  bool fails = false;
  std::optional<Field> failField;  // where a failed press takes the user
};

// A fresh sheet with these texts typed.
inline Sheet SheetWith(const Texts& texts) {
  Sheet sheet;
  for (const auto& [field, text] : texts) sheet[field] = text;
  return sheet;
}

// The cases of the file at `path`; throws std::runtime_error with the line
// that does not read.
std::vector<PressCase> ReadPressCases(const std::string& path);

// The field named `name` ("RhoMagIn"), if there is one.
std::optional<Field> FieldNamed(std::string_view name);

// Runs the command of the button named `button` on the sheet.
Outcome PressButton(std::string_view button, Sheet& sheet);

}  // namespace rzy::testing
