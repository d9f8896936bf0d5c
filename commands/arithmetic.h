#pragma once

// The arithmetic the four commands share: their constants and primitives.

#include <initializer_list>

#include "core/number_text.h"
#include "rounded_math/rounded_math.h"

namespace rzy {

// π as the commands use it, for degrees to radians and back and for the
// half-turn correction: the double nearest 3.141592654, on purpose not M_PI.
inline constexpr double kPi = 3.141592654;

// What a guard puts in place of a quantity too close to zero.
inline constexpr double kFloor = 1e-20;

namespace steps {

// Squares and square roots go through the general power function: the
// results are compared with the conversions' own, to the last bit.
inline double Sq(double value) { return math::Pow(value, 2.0); }
inline double Root(double value) { return math::Pow(value, 0.5); }

inline bool AllInRange(std::initializer_list<double> values) {
  for (const double value : values) {
    if (!InRange(value)) return false;
  }
  return true;
}

}  // namespace steps
}  // namespace rzy
