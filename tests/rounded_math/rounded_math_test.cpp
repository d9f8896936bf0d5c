// The correctly rounded functions against mpmath's values at 400 bits, and
// their fast estimates against the exact values: each within its bound.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "rounded_math/estimates.h"
#include "rounded_math/rounded_math.h"

namespace rzy::math {
namespace {

struct Reference {
  std::string function;
  double x, y, result, hi, lo;
};

double FromHex(const std::string& text) { return std::bit_cast<double>(std::stoull(text, nullptr, 16)); }

std::vector<Reference> ReadReference() {
  std::ifstream in(RZY_MATH_REFERENCE);
  std::vector<Reference> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string function, x, y, result, hi, lo;
    if (fields >> function >> x >> y >> result >> hi >> lo) {
      rows.push_back({function, FromHex(x), FromHex(y), FromHex(result), FromHex(hi), FromHex(lo)});
    }
  }
  return rows;
}

const std::vector<Reference>& Rows() {
  static const std::vector<Reference> rows = ReadReference();
  return rows;
}

std::string Describe(const Reference& row) {
  char text[160];
  std::snprintf(text, sizeof text, "%s(%a, %a): want %a", row.function.c_str(), row.x, row.y, row.result);
  return text;
}

double Public(const Reference& row) {
  if (row.function == "sin") return Sin(row.x);
  if (row.function == "cos") return Cos(row.x);
  if (row.function == "atan") return Atan(row.x);
  if (row.function == "log") return Log(row.x);
  return Pow(row.x, row.y);
}

bool Estimated(const Reference& row, detail::Estimate& estimate) {
  if (row.function == "sin") return detail::EstimateSin(row.x, estimate);
  if (row.function == "cos") return detail::EstimateCos(row.x, estimate);
  if (row.function == "atan") return detail::EstimateAtan(row.x, estimate);
  if (row.function == "log") return row.x > 0 && row.x != 1 && detail::EstimateLog(row.x, estimate);
  return row.x > 0 && row.x != 1 && detail::EstimatePow(row.x, row.y, estimate);
}

TEST(RoundedMath, EveryReferenceValueToTheBit) {
  ASSERT_GT(Rows().size(), 5000u);
  for (const Reference& row : Rows()) {
    const double got = Public(row);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(row.result)) << Describe(row) << ", got " << got;
  }
}

// The slow path alone, on the hard arguments and a spread: it rounds the
// same way where the fast one gives up.
TEST(RoundedMath, SlowPathAgrees) {
  int compared = 0;
  for (const Reference& row : Rows()) {
    if (++compared % 5 != 0 && row.function != "pow") continue;
    double got;
    if (row.function == "sin") got = detail::SlowSin(row.x);
    else if (row.function == "cos") got = detail::SlowCos(row.x);
    else if (row.function == "atan") got = detail::SlowAtan(row.x);
    else if (row.function == "log" && row.x > 0 && row.x != 1 && std::isfinite(row.x)) got = detail::SlowLog(row.x);
    else if (row.function == "pow" && row.x > 0 && row.x != 1) got = detail::SlowPow(row.x, row.y);
    else continue;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(row.result)) << Describe(row) << ", got " << got;
  }
}

// The estimates are far closer than the bound they claim: the margin is
// what makes the bound safe.
TEST(RoundedMath, EstimatesWithinTheirBound) {
  int estimated = 0;
  for (const Reference& row : Rows()) {
    detail::Estimate estimate;
    if (!Estimated(row, estimate)) continue;
    ++estimated;
    const double error = std::fabs((estimate.hi - row.hi) + (estimate.lo - row.lo));
    const double magnitude = std::fabs(row.hi);
    EXPECT_LE(error, estimate.bound * 0x1p-16) << Describe(row) << ", error " << error / magnitude;
    EXPECT_LE(error, magnitude * 0x1p-94 + 0x1p-125) << Describe(row) << ", error " << error / magnitude;
    double rounded;
    if (detail::RoundEstimate(estimate, rounded)) {
      EXPECT_EQ(rounded, row.result) << Describe(row);
    }
  }
  EXPECT_GT(estimated, 3500);
}

TEST(RoundedMath, RoundsOnlyWhatIsCertain) {
  struct Case {
    detail::Estimate estimate;
    bool certain;
    double result;
  };
  const Case cases[] = {
      {{1.0, 0x1p-60, 0x1p-80}, true, 1.0},
      {{1.0, 0x1p-53, 0x1p-80}, false, 0},             // on the midpoint above 1
      {{1.0, 0x1p-53 - 0x1p-81, 0x1p-80}, false, 0},   // within the bound of it
      {{1.0, 0x1p-53 - 0x1p-77, 0x1p-80}, true, 1.0},  // clear of it
      {{1.0, -0x1p-54 + 0x1p-77, 0x1p-80}, true, 1.0}, // below 1 the step halves
      {{1.0, -0x1p-54, 0x1p-80}, false, 0},
      {{0x1p-1022, 0, 0x1p-1074}, false, 0},            // the smallest bound there is a step
  };
  for (const Case& c : cases) {
    double result = 0;
    EXPECT_EQ(detail::RoundEstimate(c.estimate, result), c.certain) << c.estimate.hi << " + " << c.estimate.lo;
    if (c.certain) {
      EXPECT_EQ(result, c.result);
    }
  }
}

TEST(RoundedMath, SpecialArguments) {
  const double inf = INFINITY;
  EXPECT_TRUE(std::isnan(Sin(inf)) && std::isnan(Cos(-inf)) && std::isnan(Sin(NAN)));
  EXPECT_TRUE(std::signbit(Sin(-0.0)) && std::signbit(Atan(-0.0)));
  EXPECT_EQ(Cos(0.0), 1.0);
  EXPECT_EQ(Atan(inf), 0x1.921fb54442d18p+0);
  EXPECT_EQ(Atan(-inf), -0x1.921fb54442d18p+0);
  EXPECT_EQ(Log(0.0), -inf);
  EXPECT_EQ(Log(inf), inf);
  EXPECT_EQ(Log(1.0), 0.0);
  EXPECT_TRUE(std::isnan(Log(-1.0)));
  EXPECT_EQ(Pow(-2.0, 3.0), -8.0);
  EXPECT_EQ(Pow(-1.0, 1e300), 1.0);
  EXPECT_TRUE(std::isnan(Pow(-2.0, 0.5)) && std::isnan(Pow(-8.0, 1.0 / 3)));
  EXPECT_EQ(Pow(0.0, -1.0), inf);
  EXPECT_EQ(Pow(10.0, 400.0), inf);
  EXPECT_EQ(Pow(10.0, -400.0), 0.0);
  EXPECT_EQ(Pow(3.0, 0.5), std::sqrt(3.0));
  EXPECT_EQ(Pow(0.1, 2.0), 0.1 * 0.1);
}

// Two presses whose R glibc's cosine and sine misround in its last
// hundredths.
TEST(RoundedMath, PressesOfHugeImpedance) {
  struct Case {
    const char *zo, *magnitude, *angle, *r;
  };
  for (const Case& c : {Case{"123456789012345", "0.859419", "205.9199642708063", " 9825285664452.67"},
                        Case{"1e15", "0.999999", "673.80983578062887", " 3249572576.81"}}) {
    Sheet sheet;
    sheet[Field::Zo] = c.zo;
    sheet[Field::RhoMagIn] = c.magnitude;
    sheet[Field::RhoAngIn] = c.angle;
    ASSERT_TRUE(Calculate(Group::Reflection, sheet)) << c.angle;
    EXPECT_EQ(sheet[Field::R_Out], c.r) << c.angle;
  }
}

}  // namespace
}  // namespace rzy::math
