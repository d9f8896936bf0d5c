#pragma once

// Sheet set-up and the checks that hold after every successful press.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "core/number_text.h"
#include "core/sheet.h"
#include "tests/commands/press_invariants.h"

namespace rzy::testing {

using Texts = std::vector<std::pair<Field, std::string>>;
using Command = Outcome (*)(Sheet&);

inline Sheet SheetWith(const Texts& texts) {
  Sheet sheet;
  for (const auto& [field, text] : texts) sheet[field] = text;
  return sheet;
}

inline std::string Describe(const Sheet& sheet) {
  std::string all;
  for (const Field field : kAllFields) {
    all += std::string(FieldName(field)) + "=\"" + sheet[field] + "\" ";
  }
  return all;
}

// After a successful press: Zo plain, every other field a display text, and
// the copies among the fields exact.
inline void ExpectSettledSheet(const Sheet& sheet) { EXPECT_EQ(SettledSheetProblem(sheet), "") << Describe(sheet); }

}  // namespace rzy::testing
