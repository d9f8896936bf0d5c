// The commands against the reference model and the press checks: a seeded
// table of random sheets, every case of the shared table, and sheets with one
// wrong number planted, which both must see.

#include "tests/reference/reference_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "tests/commands/press_invariants.h"
#include "tests/press_cases/press_cases.h"

namespace rzy {
namespace {

using F = Field;

std::string Describe(const Sheet& sheet) {
  std::string all;
  for (const Field field : kAllFields) all += std::string(FieldName(field)) + "=\"" + sheet[field] + "\" ";
  return all;
}

// Both checks on one press; empty when both pass.
std::string Problem(Group button, const Sheet& before, const Sheet& after, const Outcome& outcome) {
  std::string problem = testing::PressProblem(button, before, after, outcome);
  if (problem.empty()) problem = reference::PressProblem(button, before, after, outcome);
  return problem;
}

// Texts a user might type into one field: mostly plain values of the field's
// usual range with up to four decimals, some on a rounding half, some of many
// turns or orders of magnitude, some with a sign the field does not expect,
// and a few that are no number at all.
class Typist {
 public:
  explicit Typist(unsigned seed) : random_(seed) {}

  Sheet RandomSheet() {
    Sheet sheet;
    sheet[F::Zo] = Zo();
    sheet[F::RhoMagIn] = Text(0, 1.1, -2);
    sheet[F::RhoAngIn] = Angle();
    sheet[F::R_In] = Text(0, 500, -200);
    sheet[F::X_In] = Text(-500, 500, -500);
    sheet[F::G_In] = Text(0, 200, -50);
    sheet[F::B_In] = Text(-200, 200, -200);
    sheet[F::RetLossIn] = Text(0, 60, -10);
    sheet[F::RetLossAngIn] = Angle();
    return sheet;
  }

 private:
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

  std::string Format(const char* format, double value, int decimals = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, decimals, value);
    return text;
  }

  std::string Text(double low, double high, double negativeLow) {
    switch (Pick(20)) {
      case 0: return Format("%.*f", Uniform(negativeLow, 0), Pick(5));
      case 1: return Format("%.*f5", Uniform(low, high), 2);  // a half at the third decimal
      case 2: return Format("%.*e", (Pick(2) ? 1 : -1) * std::pow(10.0, Uniform(-30, 30)), Pick(8));
      case 3: {
        const char* odd[] = {"", "abc", "0", "-0", "1e-400", "-1e-400", "75 ohm", " 53.09", "-.5", "1 2 3",
                             "0.005", "0.00499999", "12,5", "1e-30", "+7", "5."};
        return odd[Pick(16)];
      }
      default: return Format("%.*f", Uniform(low, high), Pick(5));
    }
  }

  std::string Angle() {
    if (Pick(10) == 0) return Format("%.*f", (Pick(2) ? 1 : -1) * std::pow(10.0, Uniform(3, 12)), Pick(4));
    if (Pick(10) == 0) {
      const char* turns[] = {"0", "90", "-90", "180", "-180", "270", "360", "45", "179.999", "-179.999"};
      return turns[Pick(10)];
    }
    return Text(-400, 400, -400);
  }

  std::string Zo() {
    switch (Pick(8)) {
      case 0:
      case 1:
      case 2: return "50.0";
      case 3: return "75";
      case 4: return Format("%.*f", Uniform(1, 1000), Pick(3));
      case 5: return Format("%.*e", (Pick(4) ? 1 : -1) * std::pow(10.0, Uniform(-12, 12)), Pick(6));
      case 6: {
        const char* edges[] = {"1e-30", "1e-300", "4.9e-324", "-1e-25", "1e-15", "1e300", "-1e200", "1e150"};
        return edges[Pick(8)];
      }
      default: return Text(10, 300, -100);
    }
  }

  std::mt19937 random_;
};

TEST(Reference, AgreesWithTheCommandsOnRandomSheets) {
  constexpr int kSheets = 10000;
  Typist typist(20261222);
  int presses = 0, failures = 0, problems = 0;
  for (int i = 0; i < kSheets; ++i) {
    const Sheet before = typist.RandomSheet();
    for (const Group button : kAllGroups) {
      Sheet after = before;
      const Outcome outcome = Calculate(button, after);
      ++presses;
      failures += outcome.ok() ? 0 : 1;
      const std::string problem = Problem(button, before, after, outcome);
      if (!problem.empty() && ++problems <= 10) {
        ADD_FAILURE() << "sheet " << i << ", " << GroupName(button) << ": " << problem << "\n  before: "
                      << Describe(before) << "\n  after:  " << Describe(after);
      }
    }
  }
  EXPECT_EQ(problems, 0) << "of " << presses << " presses";
  // Most presses have a result to compare.
  EXPECT_LT(failures, presses / 5);
}

TEST(Reference, AgreesWithEveryCaseOfTheSharedTable) {
  for (const testing::PressCase& c : testing::ReadPressCases(RZY_PRESS_CASES)) {
    const Sheet before = testing::SheetWith(c.typed);
    Sheet after = before;
    const Outcome outcome = Calculate(c.group, after);
    EXPECT_EQ(Problem(c.group, before, after, outcome), "") << c.name << ": " << Describe(after);
  }
}

// One wrong number planted in a sheet the commands made, with its copies,
// as a slip in a command would leave it. `physics` when the press checks see
// it on their own; the reference model sees every one.
struct Planted {
  const char* name;
  Group button;
  testing::Texts typed;
  Field field;
  std::string wrong;
  bool physics;
};

void PrintTo(const Planted& p, std::ostream* out) { *out << p.name; }

class WrongNumber : public ::testing::TestWithParam<Planted> {};

TEST_P(WrongNumber, IsSeen) {
  const Planted& p = GetParam();
  const Sheet before = testing::SheetWith(p.typed);
  Sheet after = before;
  const Outcome outcome = Calculate(p.button, after);
  ASSERT_TRUE(outcome.ok()) << outcome.reason();
  ASSERT_EQ(Problem(p.button, before, after, outcome), "");
  ASSERT_NE(after[p.field], p.wrong);
  const std::pair<Field, Field> copies[] = {{F::RhoMagOut, F::RhoMagIn}, {F::RhoAngOut, F::RhoAngIn},
                                            {F::RhoAngOut, F::RetLossAngIn}, {F::RetLossOut, F::RetLossIn},
                                            {F::R_In, F::R_Out}, {F::X_In, F::X_Out}};
  after[p.field] = p.wrong;
  for (const auto& [original, copy] : copies) {
    if (original == p.field) after[copy] = p.wrong;
  }
  EXPECT_NE(reference::PressProblem(p.button, before, after, outcome), "") << Describe(after);
  if (p.physics) {
    EXPECT_NE(testing::PressProblem(p.button, before, after, outcome), "") << Describe(after);
  }
}

const Planted kPlanted[] = {
    {"SusceptanceSign", Group::Impedance, {{F::R_In, "100"}, {F::X_In, "50"}}, F::B_In, " 4.00", true},
    {"TenInsteadOfTwentyLog", Group::Impedance, {{F::R_In, "100"}, {F::X_In, "50"}}, F::RetLossOut, " 3.49", true},
    {"InvertedMagnitude", Group::Impedance, {{F::R_In, "100"}, {F::X_In, "50"}}, F::RhoMagOut, " 2.24", true},
    {"AngleOffByAHundredth", Group::Reflection, {{F::RhoMagIn, "0.5"}, {F::RhoAngIn, "30"}}, F::RhoAngOut, " 30.05",
     false},
    {"UncappedMagnitude", Group::Reflection, {{F::RhoMagIn, "1.5"}, {F::RhoAngIn, "0"}}, F::R_In, " 250.00", false},
    {"HalfRoundedDown", Group::Impedance, {{F::R_In, "2.675"}, {F::X_In, "1"}}, F::R_In, " 2.67", false},
    {"HandedOnMagnitude", Group::ReturnLoss, {{F::RetLossIn, "15"}, {F::RetLossAngIn, "0"}}, F::R_In, " 71.37",
     false},
    {"ConductanceOfAnotherLoad", Group::Admittance, {{F::G_In, "10"}, {F::B_In, "10"}}, F::R_In, " 50.01", false},
};

INSTANTIATE_TEST_SUITE_P(Checks, WrongNumber, ::testing::ValuesIn(kPlanted),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rzy
