// The failing rows of the shared press table: inputs at which a step would
// divide by zero or overflow. The press stops there with the table's reason
// and leaves every field as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "tests/commands/sheet_checks.h"

namespace rzy {
namespace testing {
void PrintTo(const PressCase& c, std::ostream* out);
}  // namespace testing

namespace {

using testing::PressCase;
using F = Field;

std::vector<PressCase> FailingCases() {
  std::vector<PressCase> cases;
  for (PressCase& c : testing::ReadPressCases(RZY_PRESS_CASES)) {
    if (c.fails) cases.push_back(std::move(c));
  }
  return cases;
}

class Fault : public ::testing::TestWithParam<PressCase> {};

TEST_P(Fault, StopsWithTheReasonAndNoBrokenText) {
  const PressCase& c = GetParam();
  const Sheet before = testing::SheetWith(c.typed);
  Sheet sheet = before;
  const Outcome outcome = Calculate(c.group, sheet);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.reason(), c.reason);
  EXPECT_EQ(sheet, before) << testing::Describe(sheet);
  EXPECT_EQ(testing::PressProblem(c.group, before, sheet, outcome), "") << testing::Describe(sheet);
}

TEST_P(Fault, TheNextPressWorksOnceTheInputIsMended) {
  Sheet sheet = testing::SheetWith(GetParam().typed);
  ASSERT_FALSE(Calculate(GetParam().group, sheet).ok());
  sheet[F::Zo] = "50";
  sheet[F::R_In] = "100";
  sheet[F::X_In] = "50";
  ASSERT_TRUE(Calculate(Group::Impedance, sheet).ok());
  EXPECT_EQ(sheet[F::RhoMagOut], " 0.45");
  testing::ExpectSettledSheet(sheet);
}

INSTANTIATE_TEST_SUITE_P(Commands, Fault, ::testing::ValuesIn(FailingCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace rzy
