// The field texts after one press of a button, compared as texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "tests/commands/sheet_checks.h"

namespace rzy {
namespace testing {
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }
}  // namespace testing

namespace {

using F = Field;

using testing::PressCase;

const std::vector<PressCase>& AllCases() {
  static const std::vector<PressCase> cases = testing::ReadPressCases(RZY_PRESS_CASES);
  return cases;
}

std::vector<PressCase> SuccessfulCases() {
  std::vector<PressCase> cases;
  for (const PressCase& c : AllCases()) {
    if (!c.fails) cases.push_back(c);
  }
  return cases;
}

class Press : public ::testing::TestWithParam<PressCase> {};
class SettledPress : public ::testing::TestWithParam<PressCase> {};

// The shared table: the same cases every front end is checked against.
TEST_P(Press, ShowsTheExpectedTexts) {
  const PressCase& c = GetParam();
  Sheet sheet = testing::SheetWith(c.typed);
  const Outcome outcome = Calculate(c.group, sheet);
  ASSERT_EQ(outcome.ok(), !c.fails) << outcome.reason();
  if (c.fails) {
    EXPECT_EQ(std::string(FailureKindName(outcome.kind())), FailureKindName(c.failKind)) << outcome.reason();
    EXPECT_EQ(outcome.field(), c.failField) << FieldName(*outcome.field());
  }
  for (const auto& [field, text] : c.expected) {
    EXPECT_EQ(sheet[field], text) << FieldName(field) << " in " << testing::Describe(sheet);
  }
  if (!c.fails) testing::ExpectSettledSheet(sheet);
}

// Once a press has settled, Impedance works from the two-decimal R and X and
// writes the same texts again.
TEST_P(SettledPress, ThenImpedanceTwiceChangesNothing) {
  const PressCase& c = GetParam();
  Sheet sheet = testing::SheetWith(c.typed);
  ASSERT_TRUE(Calculate(c.group, sheet).ok());
  ASSERT_TRUE(CalcImpedance(sheet).ok());
  const Sheet settled = sheet;
  ASSERT_TRUE(CalcImpedance(sheet).ok());
  EXPECT_EQ(sheet, settled) << testing::Describe(sheet);
}

const auto kCaseName = [](const auto& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Commands, Press, ::testing::ValuesIn(AllCases()), kCaseName);
INSTANTIATE_TEST_SUITE_P(Commands, SettledPress, ::testing::ValuesIn(SuccessfulCases()), kCaseName);

TEST(Impedance, SecondPressWorksFromTheRoundedValues) {
  Sheet sheet = testing::SheetWith({{F::R_In, "50"}, {F::X_In, "0.00001"}});
  ASSERT_TRUE(CalcImpedance(sheet).ok());
  EXPECT_EQ(sheet[F::RetLossOut], " 140.00");
  ASSERT_TRUE(CalcImpedance(sheet).ok());
  EXPECT_EQ(sheet[F::RetLossOut], " 400.00");
  EXPECT_EQ(sheet[F::RhoAngOut], " 0.00");
}

TEST(ReturnLoss, WorkedExampleSecondPressChangesNothing) {
  Sheet sheet = testing::SheetWith({{F::RetLossIn, "30"}, {F::RetLossAngIn, "0"}});
  ASSERT_TRUE(CalcReturnLoss(sheet).ok());
  const Sheet first = sheet;
  ASSERT_TRUE(CalcReturnLoss(sheet).ok());
  EXPECT_EQ(sheet, first) << testing::Describe(sheet);
}

// What CalcReturnLoss hands on is seen through the sheet a Reflection press
// makes of the same two-decimal magnitude and angle.
TEST(ReturnLoss, HandsOnTheRoundedMagnitudeAndAngle) {
  struct Case {
    const char* loss;
    const char* angle;
    const char* magnitude;
    const char* handedAngle;
  };
  const std::vector<Case> cases = {
      {"20", "0", "0.10", "0.00"},  {"15", "0", "0.18", "0.00"},  {"3", "45", "0.71", "45.00"},
      {"46", "0", "0.01", "0.00"},  {"47", "0", "0.00", "0.00"},  {"-6", "0", "2.00", "0.00"},
      {"", "0", "1.00", "0.00"},    {"dB", "", "1.00", "0.00"},   {"6", "-45.678", "0.50", "-45.68"},
      {"10", "45.005", "0.32", "45.01"},
  };
  for (const Case& c : cases) {
    Sheet viaLoss = testing::SheetWith({{F::RetLossIn, c.loss}, {F::RetLossAngIn, c.angle}});
    Sheet viaReflection = testing::SheetWith({{F::RhoMagIn, c.magnitude}, {F::RhoAngIn, c.handedAngle}});
    ASSERT_TRUE(CalcReturnLoss(viaLoss).ok()) << c.loss;
    ASSERT_TRUE(CalcReflection(viaReflection).ok()) << c.magnitude;
    EXPECT_EQ(viaLoss, viaReflection) << c.loss << " dB at " << c.angle << '\n'
                                      << testing::Describe(viaLoss) << '\n'
                                      << testing::Describe(viaReflection);
  }
}

}  // namespace
}  // namespace rzy
