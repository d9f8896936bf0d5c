// Inputs at which a step would divide by zero or overflow: the press stops
// there with a reason and leaves every field as it was.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "tests/commands/sheet_checks.h"

namespace rzy {
namespace {

using testing::Texts;
using F = Field;
using K = FailureKind;

const std::string kZoIsZero = "The reference impedance Zo must not be 0.";
const std::string kShortCircuit = "Short circuit: R and X are both 0, so the admittance is infinite.";
const std::string kInfiniteReflection = "R equals -Zo with X = 0: this load has no finite reflection coefficient.";
const std::string kTooLarge =
    "The values are too large: the calculation goes beyond the largest number this calculator can "
    "work with (about 1.8E+308).";

struct FaultCase {
  const char* name;
  Group group;  // the button pressed
  Texts typed;
  std::string reason;  // the whole reason, or its start for a typed number out of range
  FailureKind kind;
  Field field;  // where the press takes the user
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class Fault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Fault, StopsWithAReasonAndNoBrokenText) {
  const FaultCase& c = GetParam();
  const Sheet before = testing::SheetWith(c.typed);
  Sheet sheet = before;
  const Outcome outcome = Calculate(c.group, sheet);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.reason().substr(0, c.reason.size()), c.reason);
  EXPECT_EQ(std::string(FailureKindName(outcome.kind())), FailureKindName(c.kind));
  EXPECT_EQ(outcome.field(), c.field) << FieldName(*outcome.field());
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

const std::vector<FaultCase> kFaults = {
    // Zo reads 0: Impedance divides by it after normalising its three inputs.
    {"ZoZero", Group::Impedance, {{F::Zo, "0"}, {F::R_In, "75"}}, kZoIsZero, K::ZoIsZero, F::Zo},
    {"ZoEmpty", Group::Impedance, {{F::Zo, ""}}, kZoIsZero, K::ZoIsZero, F::Zo},
    {"ZoLetters", Group::Admittance, {{F::Zo, "ohms"}, {F::G_In, "20"}}, kZoIsZero, K::ZoIsZero, F::Zo},
    {"ZoZeroViaReflection", Group::Reflection, {{F::Zo, "0.0"}, {F::RhoMagIn, "0.5"}}, kZoIsZero, K::ZoIsZero, F::Zo},

    // A short circuit reaches the admittance step.
    {"FreshSheetImpedance", Group::Impedance, {}, kShortCircuit, K::ShortCircuit, F::R_In},
    {"ReflectionNearMinusOne", Group::Reflection, {{F::RhoMagIn, "0.9999"}, {F::RhoAngIn, "180"}},
     kShortCircuit, K::ShortCircuit, F::RhoMagIn},
    {"ReflectionAtMinusOne", Group::Reflection, {{F::RhoMagIn, "1"}, {F::RhoAngIn, "-180"}}, kShortCircuit,
     K::ShortCircuit, F::RhoMagIn},
    {"ZeroDecibelsAt180", Group::ReturnLoss, {{F::RetLossIn, "0"}, {F::RetLossAngIn, "180"}}, kShortCircuit,
     K::ShortCircuit, F::RetLossIn},
    {"HugeConductance", Group::Admittance, {{F::G_In, "300000"}, {F::B_In, "0"}}, kShortCircuit,
     K::ShortCircuit, F::G_In},

    {"RMinusZo", Group::Impedance, {{F::R_In, "-50"}, {F::X_In, "0"}}, kInfiniteReflection, K::InfiniteReflection, F::R_In},

    // A typed number beyond range.
    {"TypedOverflowInR", Group::Impedance, {{F::Zo, "50.0"}, {F::R_In, "1e999"}, {F::X_In, "3.0"}},
     "The resistance R is too large a number", K::NumberTooLarge, F::R_In},
    {"TypedOverflowInZo", Group::Reflection, {{F::Zo, "-1e400"}, {F::RhoMagIn, "0.5"}},
     "The reference impedance Zo is too large a number", K::NumberTooLarge, F::Zo},
    {"TypedOverflowInAngle", Group::ReturnLoss, {{F::RetLossIn, "3"}, {F::RetLossAngIn, "9e999"}},
     "The reflection angle of the return loss is too large a number", K::NumberTooLarge, F::RetLossAngIn},
    {"TypedOverflowInB", Group::Admittance, {{F::B_In, "1e309"}}, "The susceptance B is too large a number",
     K::NumberTooLarge, F::B_In},

    // Values so large that a step leaves the double range.
    {"SquareOfR", Group::Impedance, {{F::R_In, "1e200"}}, kTooLarge, K::ResultTooLarge, F::R_In},
    {"QuotientByTinyZo", Group::Impedance, {{F::Zo, "1e-300"}, {F::R_In, "1e100"}}, kTooLarge, K::ResultTooLarge, F::R_In},
    {"AdmittanceOfAHugeR", Group::Impedance, {{F::Zo, "1e150"}, {F::R_In, "2e154"}}, kTooLarge, K::ResultTooLarge, F::R_In},
    {"AngleTimesPi", Group::Reflection, {{F::RhoMagIn, "0.5"}, {F::RhoAngIn, "1e308"}}, kTooLarge, K::ResultTooLarge, F::RhoAngIn},
    {"HugeNegativeMagnitude", Group::Reflection, {{F::RhoMagIn, "-1e200"}}, kTooLarge, K::ResultTooLarge, F::RhoMagIn},
    {"ZoTimesOpenCircuit", Group::Reflection, {{F::Zo, "1e300"}, {F::RhoMagIn, "1"}}, kTooLarge, K::ResultTooLarge, F::Zo},
    {"LossFarBelowZero", Group::ReturnLoss, {{F::RetLossIn, "-7000"}}, kTooLarge, K::ResultTooLarge, F::RetLossIn},
    {"HugeConductanceSquared", Group::Admittance, {{F::G_In, "1e200"}}, kTooLarge, K::ResultTooLarge, F::G_In},
    {"ReflectionOverflowsLater", Group::Reflection, {{F::Zo, "1e140"}, {F::RhoMagIn, "1"}}, kTooLarge,
     K::ResultTooLarge, F::Zo},
};

INSTANTIATE_TEST_SUITE_P(Commands, Fault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rzy
