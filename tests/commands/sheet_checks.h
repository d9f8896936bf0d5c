#pragma once

// Sheet set-up and the checks that hold after every successful press.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "core/number_text.h"
#include "core/sheet.h"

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
inline void ExpectSettledSheet(const Sheet& sheet) {
  static const std::regex kDisplay(R"( -?\d+\.\d\d)");
  EXPECT_EQ(PlainText(ReadStrict(sheet[Field::Zo])), sheet[Field::Zo]);
  for (const Field field : kAllFields) {
    if (field == Field::Zo) continue;
    EXPECT_TRUE(std::regex_match(sheet[field], kDisplay)) << FieldName(field) << ": \"" << sheet[field] << '"';
  }
  EXPECT_EQ(sheet[Field::RhoMagIn], sheet[Field::RhoMagOut]);
  EXPECT_EQ(sheet[Field::RhoAngIn], sheet[Field::RhoAngOut]);
  EXPECT_EQ(sheet[Field::RetLossAngIn], sheet[Field::RhoAngOut]);
  EXPECT_EQ(sheet[Field::RetLossIn], sheet[Field::RetLossOut]);
  EXPECT_EQ(sheet[Field::R_Out], sheet[Field::R_In]);
  EXPECT_EQ(sheet[Field::X_Out], sheet[Field::X_In]);
}

}  // namespace rzy::testing
