// The field texts after one press of a button, compared as texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "tests/commands/sheet_checks.h"

namespace rzy {
namespace {

using testing::Command;
using testing::Texts;
using F = Field;

struct PressCase {
  const char* name;
  Command command;
  Texts typed;     // on a fresh sheet
  Texts expected;  // the texts after the whole press, for the fields named
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class Press : public ::testing::TestWithParam<PressCase> {};

TEST_P(Press, ShowsTheExpectedTexts) {
  const PressCase& c = GetParam();
  Sheet sheet = testing::SheetWith(c.typed);
  const Outcome outcome = c.command(sheet);
  ASSERT_TRUE(outcome.ok()) << outcome.reason();
  for (const auto& [field, text] : c.expected) {
    EXPECT_EQ(sheet[field], text) << FieldName(field) << " in " << testing::Describe(sheet);
  }
  testing::ExpectSettledSheet(sheet);
}

// Once a press has settled, Impedance works from the two-decimal R and X and
// writes the same texts again.
TEST_P(Press, ThenImpedanceTwiceChangesNothing) {
  Sheet sheet = testing::SheetWith(GetParam().typed);
  ASSERT_TRUE(GetParam().command(sheet).ok());
  ASSERT_TRUE(CalcImpedance(sheet).ok());
  const Sheet settled = sheet;
  ASSERT_TRUE(CalcImpedance(sheet).ok());
  EXPECT_EQ(sheet, settled) << testing::Describe(sheet);
}

const std::vector<PressCase> kImpedance = {
    {"R100_X50", CalcImpedance, {{F::R_In, "100"}, {F::X_In, "50"}},
     {{F::RhoMagOut, " 0.45"}, {F::RhoAngOut, " 26.57"}, {F::RetLossOut, " 6.99"}, {F::G_In, " 8.00"},
      {F::B_In, " -4.00"}, {F::R_Out, " 100.00"}, {F::X_Out, " 50.00"}, {F::Zo, "50"}}},
    {"R25_HalfTurnStaysPositive", CalcImpedance, {{F::R_In, "25"}, {F::X_In, "0"}},
     {{F::RhoAngOut, " 180.00"}, {F::RhoMagOut, " 0.33"}, {F::RetLossOut, " 9.54"}, {F::G_In, " 40.00"}}},
    {"R20_TinyPositiveX", CalcImpedance, {{F::R_In, "20"}, {F::X_In, "0.0001"}},
     {{F::RhoAngOut, " 180.00"}, {F::X_In, " 0.00"}}},
    {"R20_TinyNegativeX", CalcImpedance, {{F::R_In, "20"}, {F::X_In, "-0.0001"}},
     {{F::RhoAngOut, " -180.00"}}},
    {"MatchedLoad", CalcImpedance, {{F::R_In, "50"}, {F::X_In, "0"}},
     {{F::RetLossOut, " 400.00"}, {F::RhoMagOut, " 0.00"}, {F::RhoAngOut, " 0.00"}, {F::G_In, " 20.00"},
      {F::B_In, " 0.00"}}},
    {"PureReactance", CalcImpedance, {{F::R_In, "0"}, {F::X_In, "50"}},
     {{F::RhoMagOut, " 1.00"}, {F::RhoAngOut, " 90.00"}, {F::RetLossOut, " 0.00"}, {F::G_In, " 0.00"},
      {F::B_In, " -20.00"}}},
    {"PureNegativeReactance", CalcImpedance, {{F::R_In, "0"}, {F::X_In, "-50"}},
     {{F::RhoAngOut, " -90.00"}, {F::B_In, " 20.00"}}},
    {"MoreThanTwoDecimalsInX", CalcImpedance, {{F::R_In, "50"}, {F::X_In, "0.00001"}},
     {{F::RetLossOut, " 140.00"}, {F::RhoAngOut, " 90.00"}, {F::X_In, " 0.00"}, {F::B_In, " 0.00"}}},
    {"UnitAfterTheNumber", CalcImpedance, {{F::R_In, "75 ohm"}, {F::X_In, ""}},
     {{F::R_In, " 75.00"}, {F::R_Out, " 75.00"}, {F::X_In, " 0.00"}, {F::RhoMagOut, " 0.20"},
      {F::RetLossOut, " 13.98"}, {F::G_In, " 13.33"}}},
    {"ZoWithUnit", CalcImpedance, {{F::Zo, "75.0 ohms"}, {F::R_In, "75"}},
     {{F::Zo, "75"}, {F::RetLossOut, " 400.00"}}},

    {"FreshReflection", CalcReflection, {},
     {{F::R_In, " 50.00"}, {F::R_Out, " 50.00"}, {F::X_In, " 0.00"}, {F::RetLossOut, " 400.00"},
      {F::RhoMagOut, " 0.00"}, {F::G_In, " 20.00"}}},
    {"Half_At30", CalcReflection, {{F::RhoMagIn, "0.5"}, {F::RhoAngIn, "30"}},
     {{F::R_In, " 97.66"}, {F::X_In, " 65.11"}, {F::RhoMagIn, " 0.50"}, {F::RhoAngIn, " 30.00"},
      {F::RetLossOut, " 6.02"}, {F::G_In, " 7.09"}, {F::B_In, " -4.73"}}},
    {"MagnitudeAboveOneIsLimited", CalcReflection, {{F::RhoMagIn, "1.5"}, {F::RhoAngIn, "0"}},
     {{F::R_In, " 10000000000000000000000.00"}, {F::R_Out, " 10000000000000000000000.00"},
      {F::RhoMagIn, " 1.00"}, {F::G_In, " 0.00"}, {F::RetLossOut, " 0.00"}}},
    {"OpenCircuit", CalcReflection, {{F::RhoMagIn, "1"}, {F::RhoAngIn, "0"}},
     {{F::R_In, " 10000000000000000000000.00"}, {F::RhoMagIn, " 1.00"}, {F::G_In, " 0.00"}}},
    {"NearlyOpen", CalcReflection, {{F::RhoMagIn, "0.999"}, {F::RhoAngIn, "0"}},
     {{F::R_In, " 99950.00"}, {F::RetLossOut, " 0.01"}}},
    {"One_At90", CalcReflection, {{F::RhoMagIn, "1"}, {F::RhoAngIn, "90"}},
     {{F::R_In, " 0.00"}, {F::X_In, " 50.00"}, {F::RhoAngIn, " 90.00"}, {F::B_In, " -20.00"}}},
    {"Half_AtMinus90", CalcReflection, {{F::RhoMagIn, "0.5"}, {F::RhoAngIn, "-90"}},
     {{F::R_In, " 30.00"}, {F::X_In, " -40.00"}, {F::G_In, " 12.00"}, {F::B_In, " 16.00"}}},
    {"Half_At180", CalcReflection, {{F::RhoMagIn, "0.5"}, {F::RhoAngIn, "180"}},
     {{F::R_In, " 16.67"}, {F::X_In, " 0.00"}, {F::RhoMagIn, " 0.50"}, {F::RhoAngIn, " 180.00"},
      {F::G_In, " 59.99"}}},
    {"MinusHalf_At0", CalcReflection, {{F::RhoMagIn, "-0.5"}, {F::RhoAngIn, "0"}},
     {{F::R_In, " 16.67"}, {F::X_In, " 0.00"}, {F::RhoMagIn, " 0.50"}, {F::RhoAngIn, " 180.00"},
      {F::G_In, " 59.99"}}},
    {"NegativeMagnitudeIsNotLimited", CalcReflection, {{F::RhoMagIn, "-3"}, {F::RhoAngIn, "0"}},
     {{F::R_In, " 25.00"}, {F::X_In, " 0.00"}, {F::RhoMagIn, " 0.33"}, {F::RhoAngIn, " 180.00"}}},
    {"Angle390", CalcReflection, {{F::RhoMagIn, "0.5"}, {F::RhoAngIn, "390"}},
     {{F::R_In, " 97.66"}, {F::X_In, " 65.11"}, {F::RhoAngIn, " 30.00"}}},
    {"LettersAsMagnitude", CalcReflection, {{F::RhoMagIn, "abc"}, {F::RhoAngIn, "45"}},
     {{F::R_In, " 50.00"}, {F::X_In, " 0.00"}}},
    {"LettersAsAngle", CalcReflection, {{F::RhoMagIn, "0.5"}, {F::RhoAngIn, "abc"}},
     {{F::R_In, " 150.00"}, {F::G_In, " 6.67"}}},
    {"UnitsAfterTheNumbers", CalcReflection, {{F::RhoMagIn, "0.5 "}, {F::RhoAngIn, "30 deg"}},
     {{F::R_In, " 97.66"}, {F::X_In, " 65.11"}, {F::RhoAngIn, " 30.00"}}},
    {"TinyMagnitude", CalcReflection, {{F::RhoMagIn, "1e-30"}, {F::RhoAngIn, "77"}},
     {{F::R_In, " 50.00"}, {F::X_In, " 0.00"}}},
    {"Zo75_At120", CalcReflection, {{F::Zo, "75"}, {F::RhoMagIn, "0.2"}, {F::RhoAngIn, "120"}},
     {{F::R_In, " 58.06"}, {F::X_In, " 20.95"}, {F::RhoMagIn, " 0.20"}, {F::RhoAngIn, " 120.01"}}},
    {"ComesBackRecomputed", CalcReflection, {{F::RhoMagIn, "0.001"}, {F::RhoAngIn, "45"}},
     {{F::RhoMagIn, " 0.00"}, {F::RhoAngIn, " 44.96"}}},
    {"UnitMagnitudeNear180IsAReactance", CalcReflection, {{F::RhoMagIn, "1"}, {F::RhoAngIn, "179"}},
     {{F::R_In, " 0.00"}, {F::X_In, " 0.44"}, {F::RhoMagIn, " 1.00"}}},

    {"WorkedExample30dB", CalcReturnLoss, {{F::RetLossIn, "30"}, {F::RetLossAngIn, "0"}},
     {{F::RetLossIn, " 30.47"}, {F::RetLossOut, " 30.47"}, {F::RhoMagIn, " 0.03"}, {F::RhoMagOut, " 0.03"},
      {F::RhoAngIn, " 0.00"}, {F::RhoAngOut, " 0.00"}, {F::RetLossAngIn, " 0.00"}, {F::X_In, " 0.00"},
      {F::X_Out, " 0.00"}, {F::R_In, " 53.09"}, {F::R_Out, " 53.09"}, {F::G_In, " 18.84"}, {F::B_In, " 0.00"},
      {F::Zo, "50"}}},
    {"20dB", CalcReturnLoss, {{F::RetLossIn, "20"}, {F::RetLossAngIn, "0"}},
     {{F::R_In, " 61.11"}, {F::X_In, " 0.00"}, {F::RetLossIn, " 20.00"}}},
    {"15dBComesBackAsTheRoundedMagnitude", CalcReturnLoss, {{F::RetLossIn, "15"}, {F::RetLossAngIn, "0"}},
     {{F::RhoMagIn, " 0.18"}, {F::RetLossIn, " 14.89"}}},
    {"Above46dBIsAMatch", CalcReturnLoss, {{F::RetLossIn, "46.03"}, {F::RetLossAngIn, "0"}},
     {{F::R_In, " 50.00"}, {F::X_In, " 0.00"}, {F::RetLossOut, " 400.00"}}},
    {"HugeLossPowerUnderflows", CalcReturnLoss, {{F::RetLossIn, "1e300"}, {F::RetLossAngIn, "0"}},
     {{F::R_In, " 50.00"}, {F::RetLossOut, " 400.00"}}},
    {"NegativeAngle", CalcReturnLoss, {{F::RetLossIn, "3"}, {F::RetLossAngIn, "-45"}},
     {{F::RhoMagIn, " 0.71"}, {F::RhoAngIn, " -45.00"}}},

    {"MatchedAdmittance", CalcAdmittance, {{F::G_In, "20"}, {F::B_In, "0"}},
     {{F::R_In, " 50.00"}, {F::X_In, " 0.00"}, {F::G_In, " 20.00"}, {F::RetLossOut, " 400.00"}}},
    {"G10_B10", CalcAdmittance, {{F::G_In, "10"}, {F::B_In, "10"}},
     {{F::R_In, " 50.00"}, {F::X_In, " -50.00"}}},
    {"G150ComesBackFromRoundedR", CalcAdmittance, {{F::G_In, "150"}, {F::B_In, "0"}},
     {{F::R_In, " 6.67"}, {F::G_In, " 149.93"}}},
    {"FreshAdmittanceIsAnOpenCircuit", CalcAdmittance, {},
     {{F::R_In, " 100000000000000000000000.00"}, {F::X_In, " 0.00"}, {F::G_In, " 0.00"}}},
    {"NegativeConductanceIsFloored", CalcAdmittance, {{F::G_In, "-5"}, {F::B_In, "10"}},
     {{F::R_In, " 0.00"}, {F::X_In, " -100.00"}}},
    {"LettersAsConductance", CalcAdmittance, {{F::G_In, "mS"}, {F::B_In, "10"}},
     {{F::R_In, " 0.00"}, {F::X_In, " -100.00"}}},
};

INSTANTIATE_TEST_SUITE_P(Commands, Press, ::testing::ValuesIn(kImpedance),
                         [](const auto& info) { return std::string(info.param.name); });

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
