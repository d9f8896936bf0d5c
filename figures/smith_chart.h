#pragma once

// The Smith chart's geometry in the plane of Γ: the unit circle is |Γ| = 1,
// x = Re Γ to the right, y = Im Γ upwards. Each front end scales it into its
// own box (and flips y where its y grows downwards). A square of half-side
// kChartExtent about the centre holds the grid and its labels' texts, at a
// font of 0.08 (in units of the unit circle's radius).

#include <optional>
#include <string>
#include <vector>

#include "figures/figures.h"

namespace rzy::chart {

inline constexpr double kChartExtent = 1.35;

// One arrow-key press moves the keyboard's point by this much in Re Γ (left,
// right) or Im Γ (up, down).
inline constexpr double kStep = 0.01;

struct Point {
  double x = 0;
  double y = 0;
};

struct Circle {
  Point centre;
  double radius = 0;
};

// An arc drawn counter-clockwise (in the plane of Γ) from `from` to `to`:
// start and sweep in degrees from the +x direction, sweep in (0, 360).
struct Arc {
  Point centre;
  double radius = 0;
  double start = 0;
  double sweep = 0;
  Point from;
  Point to;
};

// Where a text goes: `at` is its vertical middle and, by the anchor, its
// left end (Start), its middle, or its right end (End).
enum class Anchor { Start, Middle, End };

struct Label {
  Point at;
  std::string text;
  Anchor anchor = Anchor::Start;
};

struct Grid {
  Circle unit;                    // r = 0, |Γ| = 1
  std::vector<Circle> resistance;  // r = 0.2, 0.5, 1, 2, 5
  Point axisFrom, axisTo;          // x = 0, the real axis
  std::vector<Arc> reactance;      // x = 0.2, 0.5, 1, 2, 5, -0.2, … -5, inside the unit circle
  std::vector<Label> labels;       // the r values on the axis, the x values outside the circle
};

// The grid, the same for every load.
const Grid& StandardGrid();

struct Load {
  Point point;     // Γ
  Circle vswr;     // constant VSWR: |Γ| about the centre
  Label z;         // the normalised z beside the point
};

// The load on the chart; empty for an active load, whose Γ lies outside it.
std::optional<Load> LoadOf(const Figures& figures);

struct ReflectionTexts {
  std::string magnitude;  // two decimals, "0.50"
  std::string angle;      // degrees, two decimals, in (-180, 180]: "30.00"
};

// The Reflection boxes' texts for a point of the chart (a click or a tap);
// empty outside the unit circle.
std::optional<ReflectionTexts> ReflectionAt(Point point);

// The point moved by `right` and `up` steps of kStep, kept within the unit
// circle (a step outward from its edge slides along it).
Point Step(Point point, int right, int up);

}  // namespace rzy::chart
