// Inputs at which a step would divide by zero or overflow: the command stops
// there with a reason, keeps what it wrote before and writes nothing after.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "tests/commands/sheet_checks.h"

namespace rzy {
namespace {

using testing::Command;
using testing::Texts;
using F = Field;

const std::string kZoIsZero = "The reference impedance Zo must not be 0.";
const std::string kShortCircuit = "Short circuit: R and X are both 0, so the admittance is infinite.";
const std::string kInfiniteReflection = "R equals -Zo with X = 0: this load has no finite reflection coefficient.";
const std::string kTooLarge =
    "The values are too large: the calculation goes beyond the largest number this calculator can "
    "work with (about 1.8E+308).";

struct FaultCase {
  const char* name;
  Command command;
  Texts typed;
  std::string reason;        // the whole reason, or its start for a typed number out of range
  std::optional<Field> field;
  Texts expected;            // texts after the press; every other field is checked below
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class Fault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Fault, StopsWithAReasonAndNoBrokenText) {
  const FaultCase& c = GetParam();
  const Sheet before = testing::SheetWith(c.typed);
  Sheet sheet = before;
  const Outcome outcome = c.command(sheet);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.reason().substr(0, c.reason.size()), c.reason);
  EXPECT_EQ(outcome.field(), c.field);
  for (const auto& [field, text] : c.expected) {
    EXPECT_EQ(sheet[field], text) << FieldName(field) << " in " << testing::Describe(sheet);
  }
  // Every field is as it was, emptied, or a number text that reads back.
  EXPECT_EQ(testing::PressProblem(before, sheet, false, outcome.reason()), "") << testing::Describe(sheet);
}

TEST_P(Fault, TheNextPressWorksOnceTheInputIsMended) {
  Sheet sheet = testing::SheetWith(GetParam().typed);
  ASSERT_FALSE(GetParam().command(sheet).ok());
  sheet[F::Zo] = "50";
  sheet[F::R_In] = "100";
  sheet[F::X_In] = "50";
  ASSERT_TRUE(CalcImpedance(sheet).ok());
  EXPECT_EQ(sheet[F::RhoMagOut], " 0.45");
  testing::ExpectSettledSheet(sheet);
}

const std::vector<FaultCase> kFaults = {
    // Zo reads 0: Impedance divides by it after normalising its three inputs.
    {"ZoZero", CalcImpedance, {{F::Zo, "0"}, {F::R_In, "75"}}, kZoIsZero, F::Zo,
     {{F::Zo, "0"}, {F::R_In, "75"}, {F::X_In, "0"}, {F::RhoMagOut, "0.0"}, {F::G_In, "0.0"}}},
    {"ZoEmpty", CalcImpedance, {{F::Zo, ""}}, kZoIsZero, F::Zo, {{F::Zo, "0"}}},
    {"ZoLetters", CalcAdmittance, {{F::Zo, "ohms"}, {F::G_In, "20"}}, kZoIsZero, F::Zo,
     {{F::Zo, "0"}, {F::R_In, "50"}, {F::X_In, "0"}, {F::RetLossOut, "0.0"}}},
    {"ZoZeroViaReflection", CalcReflection, {{F::Zo, "0.0"}, {F::RhoMagIn, "0.5"}}, kZoIsZero, F::Zo,
     {{F::R_In, "0"}, {F::X_In, "0"}, {F::R_Out, " 0.00"}, {F::RhoMagIn, "0.5"}}},

    // A short circuit reaches the admittance step: G and B are emptied, the
    // rest shows the fresh reflection results.
    {"FreshSheetImpedance", CalcImpedance, {}, kShortCircuit, std::nullopt,
     {{F::RhoMagOut, " 1.00"}, {F::RhoAngOut, " 180.00"}, {F::RetLossOut, " 0.00"}, {F::R_In, " 0.00"},
      {F::R_Out, " 0.00"}, {F::RhoAngIn, " 180.00"}, {F::G_In, ""}, {F::B_In, ""}}},
    {"ReflectionNearMinusOne", CalcReflection, {{F::RhoMagIn, "0.9999"}, {F::RhoAngIn, "180"}},
     kShortCircuit, std::nullopt, {{F::R_In, " 0.00"}, {F::X_In, " 0.00"}, {F::G_In, ""}, {F::B_In, ""}}},
    {"ReflectionAtMinusOne", CalcReflection, {{F::RhoMagIn, "1"}, {F::RhoAngIn, "-180"}}, kShortCircuit,
     std::nullopt, {{F::G_In, ""}}},
    {"ZeroDecibelsAt180", CalcReturnLoss, {{F::RetLossIn, "0"}, {F::RetLossAngIn, "180"}}, kShortCircuit,
     std::nullopt, {{F::RhoMagOut, " 1.00"}, {F::G_In, ""}}},
    {"HugeConductance", CalcAdmittance, {{F::G_In, "300000"}, {F::B_In, "0"}}, kShortCircuit,
     std::nullopt, {{F::R_In, " 0.00"}, {F::B_In, ""}}},

    {"RMinusZo", CalcImpedance, {{F::R_In, "-50"}, {F::X_In, "0"}}, kInfiniteReflection, std::nullopt,
     {{F::Zo, "50"}, {F::R_In, "-50"}, {F::X_In, "0"}, {F::RetLossOut, "0.0"}, {F::R_Out, "0.0"}}},

    // A typed number beyond range stays as typed; the fields before it are normalised.
    {"TypedOverflowInR", CalcImpedance, {{F::Zo, "50.0"}, {F::R_In, "1e999"}, {F::X_In, "3.0"}},
     "The resistance R is too large a number", F::R_In, {{F::Zo, "50"}, {F::R_In, "1e999"}, {F::X_In, "3.0"}}},
    {"TypedOverflowInZo", CalcReflection, {{F::Zo, "-1e400"}, {F::RhoMagIn, "0.5"}},
     "The reference impedance Zo is too large a number", F::Zo, {{F::Zo, "-1e400"}, {F::RhoMagIn, "0.5"}}},
    {"TypedOverflowInAngle", CalcReturnLoss, {{F::RetLossIn, "3"}, {F::RetLossAngIn, "9e999"}},
     "The reflection angle of the return loss is too large a number", F::RetLossAngIn,
     {{F::RetLossIn, "3"}, {F::RetLossAngIn, "9e999"}, {F::RhoMagIn, "0.0"}}},
    {"TypedOverflowInB", CalcAdmittance, {{F::B_In, "1e309"}}, "The susceptance B is too large a number",
     F::B_In, {{F::G_In, "0"}, {F::B_In, "1e309"}}},

    // Values so large that a step leaves the double range.
    {"SquareOfR", CalcImpedance, {{F::R_In, "1e200"}}, kTooLarge, std::nullopt, {{F::R_In, "1E+200"}}},
    {"QuotientByTinyZo", CalcImpedance, {{F::Zo, "1e-300"}, {F::R_In, "1e100"}}, kTooLarge, std::nullopt,
     {{F::RetLossOut, "0.0"}}},
    {"AdmittanceOfAHugeR", CalcImpedance, {{F::Zo, "1e150"}, {F::R_In, "2e154"}}, kTooLarge, std::nullopt,
     {{F::R_In, " 2" + std::string(154, '0') + ".00"},
      {F::RhoMagOut, " 1.00"}, {F::G_In, ""}, {F::B_In, ""}}},
    {"AngleTimesPi", CalcReflection, {{F::RhoMagIn, "0.5"}, {F::RhoAngIn, "1e308"}}, kTooLarge, F::RhoAngIn,
     {{F::RhoAngIn, "1E+308"}, {F::R_In, "0.0"}}},
    {"HugeNegativeMagnitude", CalcReflection, {{F::RhoMagIn, "-1e200"}}, kTooLarge, F::RhoMagIn,
     {{F::R_Out, "0.0"}}},
    {"ZoTimesOpenCircuit", CalcReflection, {{F::Zo, "1e300"}, {F::RhoMagIn, "1"}}, kTooLarge, F::Zo,
     {{F::Zo, "1E+300"}, {F::R_In, "0.0"}}},
    {"LossFarBelowZero", CalcReturnLoss, {{F::RetLossIn, "-7000"}}, kTooLarge, F::RetLossIn,
     {{F::RetLossIn, "-7000"}, {F::RhoMagIn, "0.0"}}},
    {"HugeConductanceSquared", CalcAdmittance, {{F::G_In, "1e200"}}, kTooLarge, std::nullopt,
     {{F::G_In, "1E+200"}, {F::R_In, "0.0"}}},
    {"ReflectionOverflowsLater", CalcReflection, {{F::Zo, "1e140"}, {F::RhoMagIn, "1"}}, kTooLarge,
     std::nullopt, {{F::G_In, ""}, {F::RhoMagOut, " 1.00"}}},
};

INSTANTIATE_TEST_SUITE_P(Commands, Fault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rzy
