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
  Group group;     // the button pressed
  Texts typed;     // on a fresh sheet
  Texts expected;  // for the fields named, after the whole press; all of them for a failure
  bool fails = false;
  Field failField = Field::Zo;  // where a failed press takes the user
  FailureKind failKind = FailureKind::None;
  std::string reason;  // the whole reason a failed press gives
};

struct PressTable {
  std::vector<std::pair<FailureKind, std::string>> reasons;  // by kind, in the table's order
  std::vector<PressCase> cases;
};

// A fresh sheet with these texts typed.
inline Sheet SheetWith(const Texts& texts) {
  Sheet sheet;
  for (const auto& [field, text] : texts) sheet[field] = text;
  return sheet;
}

// The file at `path`; throws std::runtime_error with the line that does not
// read.
PressTable ReadPressTable(const std::string& path);

// Its cases alone.
std::vector<PressCase> ReadPressCases(const std::string& path);

// The field named `name` ("RhoMagIn"), if there is one.
std::optional<Field> FieldNamed(std::string_view name);

// The group whose button is named `name` ("ReturnLoss"), if there is one.
std::optional<Group> GroupNamed(std::string_view name);

}  // namespace rzy::testing
