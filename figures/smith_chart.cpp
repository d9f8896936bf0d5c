#include "figures/smith_chart.h"

#include <array>
#include <cmath>
#include <numbers>

namespace rzy::chart {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

double AngleOf(Point from, Point to) {
  const double angle = AngleDegrees(to.y - from.y, to.x - from.x);
  return angle < 0 ? angle + 360 : angle;
}

Point OnCircle(Point centre, double radius, double degrees) {
  return {centre.x + radius * std::cos(degrees * kDegree), centre.y + radius * std::sin(degrees * kDegree)};
}

std::string ValueText(double value) {
  std::string text = FixedText(value, 1);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

Grid MakeGrid() {
  Grid grid;
  grid.unit = {{0, 0}, 1};
  grid.axisFrom = {-1, 0};
  grid.axisTo = {1, 0};
  constexpr std::array kValues = {0.2, 0.5, 1.0, 2.0, 5.0};
  for (const double r : kValues) {
    grid.resistance.push_back({{r / (1 + r), 0}, 1 / (1 + r)});
    // Above the axis, just right of where the circle crosses it.
    grid.labels.push_back({{(r - 1) / (r + 1) + 0.015, 0.04}, ValueText(r), Anchor::Start});
  }
  for (const double sign : {1.0, -1.0}) {
    for (const double magnitude : kValues) {
      const double x = sign * magnitude;
      const Point centre{1, 1 / x};
      const double radius = 1 / magnitude;
      // Where z = jx meets the unit circle.
      const Point edge{(x * x - 1) / (x * x + 1), 2 * x / (x * x + 1)};
      Arc arc;
      arc.centre = centre;
      arc.radius = radius;
      // The arc inside the circle runs between that point and Γ = 1.
      const double atEdge = AngleOf(centre, edge);
      const double atOne = x > 0 ? 270 : 90;
      arc.start = x > 0 ? atEdge : atOne;
      arc.sweep = x > 0 ? atOne - atEdge : atEdge - atOne;
      arc.from = OnCircle(centre, radius, arc.start);
      arc.to = OnCircle(centre, radius, arc.start + arc.sweep);
      grid.reactance.push_back(arc);
      const Anchor anchor = std::fabs(edge.x) < 0.3 ? Anchor::Middle : edge.x > 0 ? Anchor::Start : Anchor::End;
      grid.labels.push_back({{1.07 * edge.x, 1.07 * edge.y}, (x < 0 ? "-j" : "j") + ValueText(magnitude), anchor});
    }
  }
  return grid;
}

}  // namespace

const Grid& StandardGrid() {
  static const Grid grid = MakeGrid();
  return grid;
}

std::optional<Load> LoadOf(const Figures& figures) {
  if (figures.active || !(figures.gammaMagnitude <= 1)) return std::nullopt;
  Load load;
  load.point = {figures.gammaRe, figures.gammaIm};
  load.vswr = {{0, 0}, figures.gammaMagnitude};
  // Beside the point, on the side towards the centre, so that it stays on the chart.
  const bool left = load.point.x > 0.3;
  const bool below = load.point.y > 0.8;
  load.z.at = {load.point.x + (left ? -0.05 : 0.05), load.point.y + (below ? -0.07 : 0.07)};
  load.z.anchor = left ? Anchor::End : Anchor::Start;
  load.z.text = "z = " + TextOf(TextsOf(figures), Figure::ZNormalised);
  return load;
}

std::optional<ReflectionTexts> ReflectionAt(Point point) {
  const double magnitude = Magnitude(point.x, point.y);
  if (!(magnitude <= 1)) return std::nullopt;
  return ReflectionTexts{FixedText(magnitude, 2), FixedText(AngleDegrees(point.y, point.x), 2)};
}

Point Step(Point point, int right, int up) {
  Point moved{point.x + right * kStep, point.y + up * kStep};
  const double magnitude = Magnitude(moved.x, moved.y);
  if (magnitude > 1) moved = {moved.x / magnitude, moved.y / magnitude};
  return moved;
}

}  // namespace rzy::chart
