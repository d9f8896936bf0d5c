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
#include "tests/press_cases/press_cases.h"

namespace rzy::testing {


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
