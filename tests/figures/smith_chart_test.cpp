#include "figures/smith_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "commands/commands.h"
#include "layout/words.h"

namespace rzy::chart {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The normalised impedance at a point of the chart.
std::complex<double> ZAt(double x, double y) {
  const std::complex<double> gamma(x, y);
  return (1.0 + gamma) / (1.0 - gamma);
}

// Points along each grid line have the r or x the line stands for, and every
// reactance arc ends on the unit circle and at Γ = 1.
TEST(SmithChart, GridLinesAreTheirCircles) {
  const Grid& grid = StandardGrid();
  const double values[] = {0.2, 0.5, 1, 2, 5};
  ASSERT_EQ(grid.resistance.size(), 5U);
  for (std::size_t i = 0; i < 5; ++i) {
    const Circle& c = grid.resistance[i];
    for (const double degrees : {10.0, 90.0, 200.0, 300.0}) {
      const double x = c.centre.x + c.radius * std::cos(degrees * kDegree);
      const double y = c.centre.y + c.radius * std::sin(degrees * kDegree);
      EXPECT_NEAR(ZAt(x, y).real(), values[i], 1e-9);
    }
  }
  ASSERT_EQ(grid.reactance.size(), 10U);
  for (std::size_t i = 0; i < 10; ++i) {
    const Arc& arc = grid.reactance[i];
    const double value = i < 5 ? values[i] : -values[i - 5];
    for (const double part : {0.1, 0.5, 0.9}) {
      const double degrees = arc.start + part * arc.sweep;
      const double x = arc.centre.x + arc.radius * std::cos(degrees * kDegree);
      const double y = arc.centre.y + arc.radius * std::sin(degrees * kDegree);
      EXPECT_LT(std::hypot(x, y), 1) << value;  // the clipped part
      EXPECT_NEAR(ZAt(x, y).imag(), value, 1e-9);
    }
    const Point one = value > 0 ? arc.to : arc.from;
    const Point edge = value > 0 ? arc.from : arc.to;
    EXPECT_NEAR(one.x, 1, 1e-12);
    EXPECT_NEAR(one.y, 0, 1e-12);
    EXPECT_NEAR(std::hypot(edge.x, edge.y), 1, 1e-12);
  }
  for (const Label& label : grid.labels) {
    EXPECT_LE(std::hypot(label.at.x, label.at.y), kChartExtent);
    EXPECT_FALSE(label.text.empty());
  }
}

// The load's point is Γ, its circle has radius |Γ|, and a click there gives
// back the Reflection boxes' texts the window shows for it.
TEST(SmithChart, LoadPointAndClickRoundTrip) {
  const auto figures = FiguresOf(50, 97.66, 65.11);
  ASSERT_TRUE(figures);
  const auto load = LoadOf(*figures);
  ASSERT_TRUE(load);
  EXPECT_NEAR(load->point.x, 0.5 * std::cos(30 * kDegree), 5e-4);
  EXPECT_NEAR(load->point.y, 0.5 * std::sin(30 * kDegree), 5e-4);
  EXPECT_NEAR(load->vswr.radius, 0.5, 5e-4);
  EXPECT_EQ(load->vswr.centre.x, 0);
  EXPECT_EQ(load->z.text, "z = 1.953 + j1.302");
  const auto texts = ReflectionAt(load->point);
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->magnitude, "0.50");
  EXPECT_EQ(texts->angle, "30.00");

  const auto left = ReflectionAt({-0.3, 0});
  ASSERT_TRUE(left);
  EXPECT_EQ(left->angle, "180.00");
  EXPECT_EQ(ReflectionAt({0, 0})->magnitude, "0.00");
  EXPECT_FALSE(ReflectionAt({0.8, 0.61}));
  EXPECT_FALSE(LoadOf(*FiguresOf(50, -20, 10)));  // an active load lies off the chart
}

TEST(SmithChart, ArrowStepsStayOnTheChart) {
  const Point moved = Step({0.5, 0.5}, 1, -2);
  EXPECT_NEAR(moved.x, 0.51, 1e-12);
  EXPECT_NEAR(moved.y, 0.48, 1e-12);
  Point p{0.99, 0};
  for (int i = 0; i < 5; ++i) p = Step(p, 1, 0);
  EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-12);
  EXPECT_TRUE(ReflectionAt(p));
}

TEST(SmithChart, AccessibleNameStatesTheLoad) {
  Sheet sheet;
  sheet[Field::RhoMagIn] = "0.5";
  sheet[Field::RhoAngIn] = "30";
  ASSERT_TRUE(Calculate(Group::Reflection, sheet).ok());
  EXPECT_EQ(ChartName(sheet), "Smith chart: reflection 0.50 at 30.00 degrees, VSWR 3.00");
}

}  // namespace
}  // namespace rzy::chart
