#pragma once

// What the four commands share: their arithmetic primitives and their reasons
// for stopping.

#include <initializer_list>

#include "rounded_math/rounded_math.h"
#include "commands/outcome.h"
#include "core/number_text.h"
#include "core/sheet.h"

namespace rzy::steps {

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

// NormalizeField on each field in turn, stopping at the first whose number
// is beyond range (that field keeps what the user typed).
Outcome Normalize(Sheet& sheet, std::initializer_list<Field> fields);

Outcome ZoIsZero();
Outcome ShortCircuit();
Outcome InfiniteReflection();
// A step's result leaves the range of numbers; field is where to look, if known.
Outcome TooLarge(std::optional<Field> field = std::nullopt);

}  // namespace rzy::steps
